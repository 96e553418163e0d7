// Mouse editing of the designer as plain operations: hit test, drops, moves, copies,
// deletes, string windows and the one-step undo.

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <memory>

#include "IFControl.h"
#include "PanelEditing.h"

namespace
{
using namespace IFLocation;

// A designer's controls without windows: 224 cells, the holder and 13 toolbox samples.
class Panel
{
public:
    // The editor is built last and keeps pointers into the three arrays, which are members, so the
    // pointers hold for as long as this Panel lives.
    Panel()
    {
        std::vector<IFControl*> cells;
        for (auto& c : m_cells)
            cells.push_back(&c);
        std::vector<IFControl*> toolbox;
        for (auto& t : m_toolbox)
            toolbox.push_back(&t);
        // Toolbox code 1000 + i drops sample i: ToolboxDrops gets a pilot light from 1000 and a
        // three-position switch from 1004. Sample 8 is a one-block string window. The other
        // samples keep their default IFControl state.
        m_toolbox[0].SetKind(IFControlKind::PilotLight, 0, 2);
        m_toolbox[0].SetCaptions(wxS("  Pilot"), wxS("  Light"), wxS(" "), wxS(" "), -1);
        m_toolbox[4].SetKind(IFControlKind::Switch3Pos, 1, 3);
        m_toolbox[8].SetKind(IFControlKind::StringWindow, 0, 1);
        m_toolbox[8].SetWindowCount(1);
        m_toolbox[8].SetWindowNumber(1);
        editor = std::make_unique<IFPanelEditor>(cells, &m_holder, toolbox);
    }

    IFControl& Cell(int code) { return m_cells[code]; }
    IFControl& Holder() { return m_holder; }

    // A control of `kind` with caption line 0 `name`, so that tests can tell controls apart.
    void Put(int code, int kind, const wxString& name)
    {
        // kHolder selects the temporary holder and any other code selects a grid cell. The toolbox
        // samples cannot be reached through Put.
        IFControl& c = code == kHolder ? m_holder : m_cells[code];
        c.SetKind(kind, kind == IFControlKind::Switch3Pos ? 1 : 0, IFControlKind::StateCount(kind));
        c.SetCaption(0, name);
    }

    // Lays a window out the way the checks expect it. The head carries the count and number, and
    // each later block copies the head's settings, then blanks its captions and gets count 0.
    // Nothing checks bounds, so head + count - 1 must stay inside the head's row for the panel to
    // be sound.
    void PutWindow(int head, int count, int number = 1)
    {
        IFControl& h = m_cells[head];
        h.SetKind(IFControlKind::StringWindow, 0, 1);
        h.SetWindowCount(count);
        h.SetWindowNumber(number);
        h.SetBackColour(4);
        for (int i = 1; i < count; ++i)
        {
            m_cells[head + i].CopySettings(&h);
            m_cells[head + i].SetCaptions(wxS(" "), wxS(" "), wxS(" "), wxS(" "), -1);
            // Count 0 is what marks a later block: Row prints it as "w", and WindowFault requires
            // it.
            m_cells[head + i].SetWindowCount(0);
        }
    }

    wxString Name(int code) { return (code == kHolder ? m_holder : m_cells[code]).GetCaption(0); }
    int Kind(int code) { return (code == kHolder ? m_holder : m_cells[code]).GetKind(); }
    // Reads grid cells only, unlike Name and Kind, which also accept kHolder.
    int Count(int code) { return m_cells[code].GetWindowCount(); }

    // A press that answers with a message, such as on a later block, returns at once without a
    // release, so the caller sees the refusal from the press. With ctrl set, the release copies
    // instead of moving.
    IFEditResult Drag(int from, int to, bool ctrl = false)
    {
        IFEditResult pressed = editor->Press(from);
        if (!pressed.message.empty())
            return pressed;
        return editor->Release(to, ctrl);
    }

    std::unique_ptr<IFPanelEditor> editor;

private:
    std::array<IFControl, kCells> m_cells;
    IFControl m_holder;
    std::array<IFControl, kToolboxCount> m_toolbox;
};

// "W" for a window head, "w" for a later block, "." for an empty cell, else caption 0.
std::string Row(Panel& p, int first)
{
    std::string s;
    for (int c = first; c < first + kColumns; ++c)
    {
        if (p.Kind(c) == IFControlKind::StringWindow)
            s += p.Count(c) > 0 ? "W" : "w";
        else if (p.Kind(c) == IFControlKind::Empty)
            s += ".";
        else
            s += p.Name(c).utf8_string();
    }
    return s;
}
}  // namespace

TEST(PanelHitTest, ZoomOneTable)
{
    // The default geometry: on a page, the grid answers x from 200 to 759. Code 0 sits at (200,
    // 20), and (199, 20) and (760, 100) miss. Page p adds 28 per page, so (200, 20) on page 2 is
    // 56.
    IFPageGeometry g;
    struct Case
    {
        int page;
        // With this flag set, the toolbox column answers only up to 1009 in the table below, e.g.
        // (20, 420) misses. Clear, it reaches 1012 at (20, 500).
        bool four;
        int x, y;
        int code;
    } cases[] = {
        {0, true, 200, 20, 0},     {2, true, 200, 20, 56},     {1, true, 759, 339, 55},
        {0, true, 760, 100, -1},   {0, true, 300, 340, -1},    {0, true, 199, 20, -1},
        {0, false, 20, 20, 1000},  {0, false, 100, 20, 1001},  {0, false, 20, 500, 1012},
        {0, false, 100, 500, -1},  {0, true, 20, 420, -1},     {0, true, 100, 420, -1},
        {0, true, 20, 500, -1},    {0, true, 100, 340, 1009},  {0, true, 680, 385, 999},
        {0, true, 760, 465, 999},  {0, true, 761, 465, -1},    {0, true, 500, 385, 998},
        {0, true, 580, 465, 998},  {0, true, 581, 400, -1},    {0, true, 10, 10, -1},
        {7, false, 759, 339, 223},
    };
    // The bin (999) and holder (998) include their far edges: (760, 465) is still the bin, while
    // (761, 465) misses, unlike the grid's x = 760.
    for (const Case& c : cases)
        EXPECT_EQ(HitTestPage(g, c.page, c.four, c.x, c.y), c.code) << c.x << "," << c.y << " page " << c.page;
}

TEST(PanelHitTest, FollowsTheZoomedGeometry)
{
    IFPageGeometry g;
    g.cellWidth = g.cellHeight = 103;
    g.gridX = 258;
    g.gridY = 25;
    g.deleteX = 877;
    g.deleteY = 496;
    g.holderX = 644;
    g.holderY = 496;
    g.toolboxX = g.toolboxY = 25;
    // With cells 103 wide from x = 258, the last pixel of column 6 is 258 + 721 - 1 = 978, which
    // gives code 6. The next pixel lies past the seven columns and gives -1.
    EXPECT_EQ(HitTestPage(g, 0, true, 258 + 7 * 103 - 1, 25), 6);
    EXPECT_EQ(HitTestPage(g, 0, true, 258 + 7 * 103, 25), -1);
    EXPECT_EQ(HitTestPage(g, 0, true, 877 + 103, 496 + 103), 999);
    EXPECT_EQ(HitTestPage(g, 0, true, 644, 496), 998);
    // One cell right and one down from the toolbox origin gives 1003, so the toolbox holds two
    // samples per row: row 1 * 2 + column 1.
    EXPECT_EQ(HitTestPage(g, 0, true, 25 + 103, 25 + 103), 1003);
}

TEST(PanelEditing, ClickStepsTheStateWithoutModifying)
{
    Panel p;
    p.Put(3, IFControlKind::Switch3Pos, wxS("S"));
    // A press and release on the same cell steps the state through 1, 2, 0 for a three-state
    // switch, and modified stays false.
    for (int expected : {1, 2, 0})
    {
        IFEditResult r = p.Drag(3, 3);
        EXPECT_FALSE(r.modified);
        EXPECT_EQ(p.Cell(3).GetState(), expected);
    }
}

TEST(PanelEditing, ToolboxDrops)
{
    Panel p;
    IFEditResult r = p.Drag(1000, 5);
    EXPECT_TRUE(r.modified);
    EXPECT_EQ(p.Kind(5), IFControlKind::PilotLight);
    EXPECT_EQ(p.Cell(5).GetCaption(1), wxS("  Light"));

    // A drop onto an occupied cell is refused and the pilot light stays. A drop into the occupied
    // holder replaces what it held, yet modified stays false.
    r = p.Drag(1004, 5);
    EXPECT_EQ(r.message, wxS("Cannot put a new control over an existing one!\nDelete the old one first!"));
    EXPECT_FALSE(r.modified);
    EXPECT_EQ(p.Kind(5), IFControlKind::PilotLight);

    p.Put(kHolder, IFControlKind::PushButton, wxS("H"));
    r = p.Drag(1004, kHolder);
    EXPECT_FALSE(r.modified);
    EXPECT_EQ(p.Kind(kHolder), IFControlKind::Switch3Pos);
}

TEST(PanelEditing, ToolboxOnTheBinDeletesNothingAndForgetsTheRecord)
{
    Panel p;
    p.Put(0, IFControlKind::PushButton, wxS("A"));
    p.Drag(0, 1);
    ASSERT_EQ(p.editor->GetUndoKind(), IFUndoKind::Move);
    // Unlike a toolbox drop onto a cell, which keeps the record
    // (UndoAsksBeforeOverwritingALaterControl), a sample dropped on the bin deletes nothing and
    // clears the Move record.
    IFEditResult r = p.Drag(1000, kDelete);
    EXPECT_FALSE(r.modified);
    EXPECT_EQ(p.editor->GetUndoKind(), IFUndoKind::None);
    EXPECT_EQ(p.Kind(1), IFControlKind::PushButton);
}

TEST(PanelEditing, LaterBlockCannotBePickedUp)
{
    Panel p;
    p.PutWindow(0, 3);
    IFEditResult r = p.editor->Press(1);
    EXPECT_EQ(r.message, wxS("Please select the left-most string window block!"));
    EXPECT_FALSE(p.editor->IsDragging());
}

TEST(PanelEditing, SwapAndUndoMove)
{
    Panel p;
    p.Put(0, IFControlKind::PushButton, wxS("A"));
    p.Put(8, IFControlKind::PilotLight, wxS("B"));
    // A move onto an occupied cell swaps the two controls. A single Undo swaps them back and
    // spends the record, so a second Undo has nothing left.
    IFEditResult r = p.Drag(0, 8);
    EXPECT_TRUE(r.modified);
    EXPECT_EQ(p.Name(0), wxS("B"));
    EXPECT_EQ(p.Name(8), wxS("A"));
    EXPECT_EQ(p.editor->GetUndoLabel(), wxS("Undo Move"));
    r = p.editor->Undo();
    EXPECT_TRUE(r.message.empty());
    EXPECT_EQ(p.Name(0), wxS("A"));
    EXPECT_EQ(p.Name(8), wxS("B"));
    EXPECT_EQ(p.editor->GetUndoKind(), IFUndoKind::None);
    EXPECT_EQ(p.editor->Undo().message, wxS("Nothing to Undo!"));
}

TEST(PanelEditing, StringWindowMovesOverItselfKeepBlocksInOrder)
{
    Panel p;
    p.PutWindow(0, 3);
    p.Put(3, IFControlKind::PushButton, wxS("X"));
    // The window moves one cell right onto 1..3, and the X it covers at 3 lands in the freed cell
    // 0. The second panel shows the same going left: Y at 0 ends up after the window.
    p.Drag(0, 1);
    EXPECT_EQ(Row(p, 0), "XWww...");
    p.editor->Undo();
    EXPECT_EQ(Row(p, 0), "WwwX...");

    Panel q;
    q.Put(0, IFControlKind::PushButton, wxS("Y"));
    q.PutWindow(1, 3);
    q.Drag(1, 0);
    EXPECT_EQ(Row(q, 0), "WwwY...");
}

TEST(PanelEditing, StringWindowNeedsRoomAndNeverSplitsAnother)
{
    Panel p;
    p.PutWindow(0, 3);
    // A head at column 5 with three blocks would need columns 5..7, and 7 is the next row. The
    // refusal leaves the panel and the undo record as they were.
    IFEditResult r = p.Drag(0, 5);
    EXPECT_EQ(r.message, wxS("Not enough room to move the String Window here!"));
    EXPECT_EQ(Row(p, 0), "Www....");
    EXPECT_EQ(p.editor->GetUndoKind(), IFUndoKind::None);

    p.PutWindow(4, 2);
    // Moving the head at 0 onto 2 would cover 2..4, and 4 is another window's head. Dropping a
    // plain control onto a later block (5) is refused the same way.
    r = p.Drag(0, 2);
    EXPECT_EQ(r.message, wxS("Cannot drag a control onto a string window!"));
    EXPECT_EQ(Row(p, 0), "Www.Ww.");

    p.Put(14, IFControlKind::PushButton, wxS("A"));
    r = p.Drag(14, 5);
    EXPECT_EQ(r.message, wxS("Cannot drag a control onto a string window!"));
}

TEST(PanelEditing, DeleteAndUndoEveryBlock)
{
    Panel p;
    // Window number 5 at 7..9. The delete empties all three blocks, and the undo brings back every
    // block and the number.
    p.PutWindow(7, 3, 5);
    IFEditResult r = p.Drag(7, kDelete);
    EXPECT_TRUE(r.modified);
    EXPECT_EQ(Row(p, 7), ".......");
    EXPECT_EQ(p.editor->GetUndoLabel(), wxS("Undo Delete"));
    EXPECT_FALSE(p.editor->UndoOverwrites());
    p.editor->Undo();
    EXPECT_EQ(Row(p, 7), "Www....");
    EXPECT_EQ(p.Cell(7).GetWindowNumber(), 5);
}

TEST(PanelEditing, UndoAsksBeforeOverwritingALaterControl)
{
    Panel p;
    p.PutWindow(0, 3);
    p.Drag(0, kDelete);
    p.Drag(1000, 1);  // a new control where the window was: the record stays
    ASSERT_EQ(p.editor->GetUndoKind(), IFUndoKind::Delete);
    // The deleted window's cells now hold a new control, so UndoOverwrites reports that the undo
    // will replace it. The undo still restores the window.
    EXPECT_TRUE(p.editor->UndoOverwrites());
    p.editor->Undo();
    EXPECT_EQ(Row(p, 0), "Www....");
}

TEST(PanelEditing, UndoMoveAsksBeforeReplacingTheHolder)
{
    Panel p;
    p.Put(kHolder, IFControlKind::PushButton, wxS("H"));
    // The holder's control moves to cell 3, which leaves the holder empty, so the record
    // overwrites nothing yet.
    p.Drag(kHolder, 3);
    EXPECT_FALSE(p.editor->UndoOverwrites());
    p.Drag(1000, kHolder);  // a new sample in the holder: the record stays
    ASSERT_EQ(p.editor->GetUndoKind(), IFUndoKind::Move);
    EXPECT_TRUE(p.editor->UndoOverwrites());
    p.editor->Undo();
    EXPECT_EQ(p.Name(kHolder), wxS("H"));
    EXPECT_EQ(p.Kind(3), IFControlKind::Empty);
}

TEST(PanelEditing, UndoDeleteFromTheHolder)
{
    Panel p;
    p.Put(kHolder, IFControlKind::PushButton, wxS("H"));
    p.Drag(kHolder, kDelete);
    EXPECT_EQ(p.Kind(kHolder), IFControlKind::Empty);
    EXPECT_FALSE(p.editor->UndoOverwrites());
    p.editor->Undo();
    EXPECT_EQ(p.Name(kHolder), wxS("H"));
}

TEST(PanelEditing, HolderMoves)
{
    Panel p;
    p.Put(0, IFControlKind::PushButton, wxS("A"));
    p.Put(kHolder, IFControlKind::PilotLight, wxS("H"));
    // A move into the occupied holder replaces its H, and the cell empties. The undo returns A to
    // cell 0 and leaves the holder empty rather than bringing H back.
    p.Drag(0, kHolder);
    EXPECT_EQ(p.Name(kHolder), wxS("A"));
    EXPECT_EQ(p.Kind(0), IFControlKind::Empty);
    p.editor->Undo();
    EXPECT_EQ(p.Name(0), wxS("A"));
    EXPECT_EQ(p.Kind(kHolder), IFControlKind::Empty);

    p.Put(kHolder, IFControlKind::PilotLight, wxS("H"));
    IFEditResult r = p.Drag(kHolder, 0);
    EXPECT_EQ(r.message, wxS("Cannot drag a control from the temporary holder onto another control!\nPlease drag "
                             "to an empty location!"));
    // The refused drag from the holder onto an occupied cell still reports modified as true, as do
    // the refused copies in CopiesWithCtrl.
    EXPECT_TRUE(r.modified);
    p.Drag(kHolder, 1);
    EXPECT_EQ(p.Name(1), wxS("H"));

    p.PutWindow(14, 2);
    r = p.Drag(14, kHolder);
    EXPECT_EQ(r.message, wxS("Cannot put a string window into the temporary holder!\nPlease recreate it instead!"));
}

TEST(PanelEditing, CopiesWithCtrl)
{
    Panel p;
    p.Put(0, IFControlKind::PushButton, wxS("A"));
    p.Put(1, IFControlKind::PushButton, wxS("B"));
    // Ctrl+drag copies: refused over an occupied cell, and accepted into an empty one. A copy into
    // the holder replaces the holder's control and leaves no undo record.
    IFEditResult r = p.Drag(0, 1, true);
    EXPECT_EQ(r.message, wxS("Cannot copy a control over an existing one!"));
    EXPECT_TRUE(r.modified);
    p.Drag(0, 2, true);
    EXPECT_EQ(Row(p, 0), "ABA....");
    p.Put(kHolder, IFControlKind::PilotLight, wxS("H"));
    p.Drag(1, kHolder, true);
    EXPECT_EQ(p.Name(kHolder), wxS("B"));
    EXPECT_EQ(p.editor->GetUndoKind(), IFUndoKind::None);

    // A string window is copied with all its blocks, only onto empty cells of one row.
    p.PutWindow(7, 3);
    // The three blocks from 7..9 are copied to 11..13. A copy onto 12 hits that copy. A copy onto
    // 19 would need 19..21, and row 2 ends at 20.
    p.Drag(7, 11, true);
    EXPECT_EQ(Row(p, 7), "Www.Www");
    r = p.Drag(7, 12, true);
    EXPECT_EQ(r.message, wxS("Cannot copy a control over an existing one!"));
    r = p.Drag(7, 19, true);
    EXPECT_EQ(r.message, wxS("Not enough room to copy the String Window here!"));
}

TEST(PanelEditing, GrowOverControlsAndUndo)
{
    Panel p;
    p.PutWindow(0, 1, 2);
    p.Put(1, IFControlKind::PushButton, wxS("A"));
    p.Put(2, IFControlKind::PilotLight, wxS("B"));
    // AfterProperties takes the window's old count, 1, while the head already holds the new count,
    // 3. The growth turns cells 1 and 2 into blank blocks over A and B, and caption 2 of the head
    // shows window number 2.
    p.Cell(0).SetWindowCount(3);  // as "Control Properties" stored it
    IFEditResult r = p.editor->AfterProperties(0, 1);
    EXPECT_TRUE(r.message.empty());
    EXPECT_EQ(Row(p, 0), "Www....");
    EXPECT_EQ(p.Cell(0).GetCaption(2), wxS("   #2"));
    EXPECT_EQ(p.Cell(1).GetCaption(0), wxS(" "));
    EXPECT_EQ(p.editor->GetUndoLabel(), wxS("Undo Resize"));
    p.editor->Undo();
    // The Resize undo brings back both covered controls and the head's old count.
    EXPECT_EQ(Row(p, 0), "WAB....");
    EXPECT_EQ(p.Count(0), 1);
}

TEST(PanelEditing, GrowthStaysInItsRowAndOffOtherWindows)
{
    Panel p;
    p.PutWindow(5, 1);
    // Growing to 3 from column 5 would reach column 7, in the next row. The refusal puts the count
    // back to 1, touches cell 7 not at all and leaves no undo record.
    p.Cell(5).SetWindowCount(3);
    IFEditResult r = p.editor->AfterProperties(5, 1);
    EXPECT_EQ(r.message, wxS("Not enough room to stretch the String Window here!"));
    EXPECT_EQ(p.Count(5), 1);
    EXPECT_EQ(p.Kind(7), IFControlKind::Empty);
    EXPECT_EQ(p.editor->GetUndoKind(), IFUndoKind::None);

    p.PutWindow(14, 1);
    // Growing the window at 14 to three blocks would cover 16, the head of another window, so it
    // is refused and both windows stay as they were.
    p.PutWindow(16, 2);
    p.Cell(14).SetWindowCount(3);
    r = p.editor->AfterProperties(14, 1);
    EXPECT_FALSE(r.message.empty());
    EXPECT_EQ(Row(p, 14), "W.Ww...");
}

TEST(PanelEditing, ShrinkAndUndoOverALaterControl)
{
    Panel p;
    p.PutWindow(0, 4);
    // Shrinking from 4 to 2 frees cells 2 and 3. A later drop on 3 makes the Resize undo an
    // overwrite, and the undo restores all four blocks over it.
    p.Cell(0).SetWindowCount(2);
    p.editor->AfterProperties(0, 4);
    EXPECT_EQ(Row(p, 0), "Ww.....");
    p.Drag(1000, 3);
    EXPECT_TRUE(p.editor->UndoOverwrites());
    p.editor->Undo();
    EXPECT_EQ(Row(p, 0), "Wwww...");
}

TEST(PanelEditing, SameCountPassesSettingsToTheBlocks)
{
    Panel p;
    p.PutWindow(0, 3);
    p.Cell(0).SetBackColour(7);
    // With the count unchanged, the head's settings, such as back colour 7, pass to its blocks,
    // which keep count 0 and blank captions. No undo record is made.
    p.editor->AfterProperties(0, 3);
    EXPECT_EQ(p.Cell(2).GetBackColour(), 7);
    EXPECT_EQ(p.Cell(2).GetWindowCount(), 0);
    EXPECT_EQ(p.Cell(2).GetCaption(1), wxS(" "));
    EXPECT_EQ(p.editor->GetUndoKind(), IFUndoKind::None);
}

TEST(PanelEditing, UndefinedControlTakesItsLinesAlong)
{
    Panel p;
    p.Cell(4).SetKind(IFControlKind::UndefinedControl, 0, 0);
    // An UndefinedControl keeps its text in raw lines. These travel with a move and through the
    // holder, the source's lines are emptied, and the undo restores them.
    p.Cell(4).SetRawLine(wxS("4,12,\"a\",7"), 0);
    p.Cell(4).SetRawLine(wxS("4,12,\"b\",7"), 2);
    p.Drag(4, 9);
    EXPECT_EQ(p.Cell(9).GetRawLine(0), wxS("4,12,\"a\",7"));
    EXPECT_EQ(p.Cell(9).GetRawLine(2), wxS("4,12,\"b\",7"));
    EXPECT_EQ(p.Cell(4).GetRawLine(0), wxS(""));
    p.editor->Undo();
    EXPECT_EQ(p.Cell(4).GetRawLine(2), wxS("4,12,\"b\",7"));
    p.Drag(4, kHolder);
    p.Drag(kHolder, 10);
    EXPECT_EQ(p.Cell(10).GetKind(), IFControlKind::UndefinedControl);
    EXPECT_EQ(p.Cell(10).GetRawLine(0), wxS("4,12,\"a\",7"));
}

TEST(PanelEditing, CellsBeyondThePageCountAreNoGridCodes)
{
    Panel p;
    p.Put(120, IFControlKind::PushButton, wxS("A"));
    // Cell 120 lies beyond the default page count, so it is no grid code. The drag changes nothing
    // and reports no modification.
    IFEditResult r = p.Drag(120, 0);
    EXPECT_FALSE(r.modified);
    EXPECT_EQ(p.Kind(0), IFControlKind::Empty);
    // Nor can a string window there be stretched, read-only or not.
    p.PutWindow(130, 1);
    // Both with no refusal set and with read-only set, the resize of window 130 leaves it and cell
    // 131 alone and refreshes nothing.
    for (const wxString& refusal : {wxString(), wxString(wxS("read-only"))})
    {
        p.editor->SetReadOnly(refusal);
        p.editor->ResizeStringWindow(130, 1, 3, r);
        EXPECT_EQ(p.Count(130), 1);
        EXPECT_EQ(p.Kind(131), IFControlKind::Empty);
        EXPECT_TRUE(r.refreshed.empty());
    }
    p.editor->SetReadOnly(wxString());
    // With eight pages, 120 and 130 become grid codes, and the same drag and resize succeed.
    p.editor->SetPageCount(8);
    p.Drag(120, 0);
    EXPECT_EQ(p.Name(0), wxS("A"));
    p.editor->ResizeStringWindow(130, 1, 3, r);
    EXPECT_EQ(p.Count(130), 3);
    EXPECT_EQ(p.Kind(132), IFControlKind::StringWindow);
}

namespace
{
// Every string window lies in its row with exactly its blocks after its left-most one.
std::string WindowFault(Panel& p)
{
    // Within a row, the column jumps past a whole window at its head. A later block reached on its
    // own therefore has no head before it, and a block run that is cut short or crosses the row's
    // end is found. Returns the first fault, or empty when the panel is sound.
    for (int row = 0; row < kCells / kColumns; ++row)
    {
        for (int column = 0; column < kColumns;)
        {
            const int code = row * kColumns + column;
            if (p.Kind(code) != IFControlKind::StringWindow)
            {
                ++column;
                continue;
            }
            const int count = p.Count(code);
            if (count <= 0)
                return "a block without its left-most one at " + std::to_string(code);
            if (column + count > kColumns)
                return "a window past its row at " + std::to_string(code);
            for (int i = 1; i < count; ++i)
                if (p.Kind(code + i) != IFControlKind::StringWindow || p.Count(code + i) != 0)
                    return "a window missing block " + std::to_string(i) + " at " + std::to_string(code);
            column += count;
        }
    }
    return std::string();
}
}  // namespace

// Long random runs of drops, copies, resizes and undos from a sound panel leave it sound.
TEST(PanelEditing, RandomEditingKeepsStringWindowsWhole)
{
    Panel p;
    p.editor->SetPageCount(8);
    p.PutWindow(2, 3);
    p.PutWindow(29, 2);
    p.Put(0, IFControlKind::PushButton, wxS("A"));
    unsigned state = 12345;
    auto next = [&state](int n) {
        // Unsigned arithmetic wraps modulo 2^32, so the fixed seed gives the same 20000 steps on
        // every run. Bits 16 and up are used because the low bits of this generator repeat
        // quickly.
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) % static_cast<unsigned>(n));
    };
    // 10% the holder, 10% the bin, 10% a toolbox sample, 70% a cell of the first two pages.
    auto place = [&] {
        switch (next(10))
        {
        case 0: return static_cast<int>(kHolder);
        case 1: return static_cast<int>(kDelete);
        case 2: return kToolboxFirst + next(kToolboxCount);
        default: return next(2 * kPerPage);  // the first two pages, to meet often
        }
    };
    for (int step = 0; step < 20000; ++step)
    {
        // Actions 0..7 are drags, and 7 makes the drag a copy. Action 8 is an undo, and 9..11
        // resize a head to 1..7 blocks.
        const int action = next(12);
        if (action < 8)
            p.Drag(place(), place(), action == 7);
        else if (action == 8)
        {
            // Half the undos that would overwrite are skipped, as a user could decline them.
            if (p.editor->UndoOverwrites() && next(2) == 0)
                continue;
            p.editor->Undo();
        }
        else
        {
            const int code = next(2 * kPerPage);
            if (p.Kind(code) == IFControlKind::StringWindow && p.Count(code) > 0)
            {
                const int old = p.Count(code);
                p.Cell(code).SetWindowCount(1 + next(7));
                p.editor->AfterProperties(code, old);
            }
        }
        // Checked after every step, so the first step that breaks a window stops the test and is
        // named.
        const std::string fault = WindowFault(p);
        ASSERT_EQ(fault, "") << "after step " << step;
    }
    int heads = 0;
    for (int code = 0; code < kCells; ++code)
        heads += p.Kind(code) == IFControlKind::StringWindow && p.Count(code) > 0;
    // The run starts with two heads, so more than two shows that copies of windows took place.
    EXPECT_GT(heads, 2) << "the run should have copied string windows around";
}

// A read-only grid refuses every change of a grid cell with its message and changes
// nothing; a state click and the holder's own steps stay.
TEST(PanelEditing, ReadOnlyGridRefusesEveryChange)
{
    Panel p;
    p.Put(0, IFControlKind::Switch3Pos, wxS("A"));
    p.Put(kHolder, IFControlKind::PushButton, wxS("H"));
    p.PutWindow(7, 2);
    // Two moves make a Move record before read-only is set, so the test can show that the refusal
    // keeps it.
    p.Drag(0, 1);  // an undo record from before
    p.Drag(1, 0);
    ASSERT_EQ(p.editor->GetUndoKind(), IFUndoKind::Move);
    const wxString refusal = wxS("Language 2 cannot be changed.");
    // A non-empty string turns read-only on and becomes the message of every refusal. SetReadOnly
    // with an empty string turns it off again.
    p.editor->SetReadOnly(refusal);

    const std::string before = Row(p, 0) + Row(p, 7);
    struct Case
    {
        int from, to;
        bool ctrl;
    } drags[] = {
        {1000, 5, false}, {0, 5, false}, {0, 5, true}, {0, kDelete, false}, {0, kHolder, false},
        {kHolder, 5, false}, {kHolder, 5, true}, {7, 20, false}, {7, kDelete, false},
    };
    // Every drag is answered with the refusal, without a modification or a refreshed cell, and
    // both rows stay exactly as before.
    for (const Case& c : drags)
    {
        const IFEditResult r = p.Drag(c.from, c.to, c.ctrl);
        EXPECT_EQ(r.message, refusal) << c.from << " -> " << c.to;
        EXPECT_FALSE(r.modified) << c.from << " -> " << c.to;
        EXPECT_TRUE(r.refreshed.empty()) << c.from << " -> " << c.to;
        EXPECT_EQ(Row(p, 0) + Row(p, 7), before) << c.from << " -> " << c.to;
    }
    IFEditResult r;
    // Called directly, the edit methods refuse too: copy and move return false, and delete and
    // resize set the refusal message.
    EXPECT_FALSE(p.editor->CopyControl(0, 5, r));
    EXPECT_FALSE(p.editor->MoveControl(0, 5, r));
    p.editor->DeleteControl(0, r);
    p.editor->ResizeStringWindow(7, 2, 4, r);
    EXPECT_EQ(r.message, refusal);
    EXPECT_FALSE(p.editor->UndoOverwrites());
    // An undo is refused as well and keeps the Move record from before.
    EXPECT_EQ(p.editor->Undo().message, refusal);
    EXPECT_EQ(p.editor->GetUndoKind(), IFUndoKind::Move);
    EXPECT_EQ(Row(p, 0) + Row(p, 7), before);
    EXPECT_EQ(p.Kind(kHolder), IFControlKind::PushButton);

    // What does not touch the grid stays.
    EXPECT_TRUE(p.Drag(0, 0).message.empty());
    // A click on a cell's state still steps it, and a toolbox drop into the holder is still taken,
    // since neither changes a grid cell.
    EXPECT_EQ(p.Cell(0).GetState(), 1);
    EXPECT_TRUE(p.Drag(1004, kHolder).message.empty());
    EXPECT_EQ(p.Kind(kHolder), IFControlKind::Switch3Pos);

    p.editor->SetReadOnly(wxString());
    EXPECT_TRUE(p.Drag(0, 5).message.empty());
    EXPECT_EQ(p.Name(5), wxS("A"));
}

// Cell counts are compared without overflow: a window count near INT_MAX is refused room,
// never walked.
TEST(PanelEditing, HugeWindowCountNeverOverflows)
{
    for (int count : {INT_MAX, INT_MAX - 3})
    {
        Panel p;
        p.PutWindow(3, 1);
        // The head sits at column 3, so column + count would pass INT_MAX. Each room check must
        // refuse without that sum wrapping.
        p.Cell(3).SetWindowCount(count);
        IFEditResult r;
        EXPECT_FALSE(p.editor->MoveControl(3, 10, r));
        EXPECT_EQ(r.message, wxS("Not enough room to move the String Window here!"));
        // r is reset before each call, so each check sees only that call's result.
        r = IFEditResult();
        EXPECT_FALSE(p.editor->CopyControl(3, 50, r));
        EXPECT_EQ(r.message, wxS("Not enough room to copy the String Window here!"));
        p.Put(1, IFControlKind::PushButton, wxS("B"));
        r = IFEditResult();
        // A move of cells before the window still works, since the huge count does not block them.
        EXPECT_TRUE(p.editor->MoveControl(1, 2, r));
        EXPECT_TRUE(r.message.empty());
        r = p.editor->AfterProperties(3, 1);
        EXPECT_EQ(r.message, wxS("Not enough room to stretch the String Window here!"));
        // The refused stretch put the count back to 1, so the huge count is set again for the
        // same-count case.
        p.Cell(3).SetWindowCount(count);
        r = p.editor->AfterProperties(3, count);
        // Passing settings stops at the end of the head's row (0..6), so only cells 4, 5 and 6 are
        // touched. The delete likewise refreshes 3..6 only.
        EXPECT_EQ(r.refreshed, (std::vector<int>{4, 5, 6}));  // never past its row
        r = IFEditResult();
        p.editor->DeleteControl(3, r);
        EXPECT_EQ(r.refreshed, (std::vector<int>{3, 4, 5, 6}));
    }
}
