// The main window as it opens: title, size, menus, encoding marks, tree, splitter,
// notebook, accelerators and the handlers that already act.

#include <vector>

#include <wx/accel.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>

#include "AppTestSupport.h"
#include "CommandIds.h"
#include "HelpController.h"
#include "Preferences.h"
#include "ProgramEvents.h"

namespace
{
// Adds nothing to MainFrameTestBase; each test builds its own window with MakeFrame and checks it
// as it stands right after construction.
class MainFrameTest : public MainFrameTestBase {};

TEST_F(MainFrameTest, OpensTitledAtItsOwnSizeWithAnEmptyStatusBar)
{
    MainFrame* frame = MakeFrame();
    EXPECT_EQ(frame->GetTitle(), wxS("Roventa Studio"));
    EXPECT_EQ(frame->GetSize(), wxSize(970, 600));
    EXPECT_EQ(frame->GetName(), wxS("frame"));
    ASSERT_NE(frame->GetStatusBar(), nullptr);
    EXPECT_EQ(frame->GetStatusBar()->GetFieldsCount(), 1);
    EXPECT_EQ(frame->GetStatusBar()->GetName(), wxS("status_line"));
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(), wxString());

    // A fresh window holds no document, no path and no unsaved change, and its CRC table is not
    // built yet.
    EXPECT_EQ(frame->m_document, nullptr);
    EXPECT_TRUE(frame->m_path.empty());
    EXPECT_FALSE(frame->m_modified);
    EXPECT_FALSE(frame->m_crcTable.ready);
    ASSERT_NE(frame->m_prefs, nullptr);
    // The preferences object reads initial.ini in the test's own directory, the same file WriteIni
    // fills in the encoding test.
    EXPECT_EQ(frame->m_prefs->GetPath(), m_dir.File(wxS("initial.ini")));
}

// One expected menu row: the label is compared after UTF-8 conversion, then the id and the kind; a
// row with a null label has only its kind checked.
struct MenuEntry
{
    const char* label;  // nullptr: a separator
    int id;
    wxItemKind kind;
};

struct MenuSpec
{
    const char* title;
    std::vector<MenuEntry> items;
};

// Shared separator row; its id 0 is never compared, because the loop skips everything after the
// kind when the label is null.
const MenuEntry Sep = {nullptr, 0, wxITEM_SEPARATOR};

TEST_F(MainFrameTest, MenusHoldTheirItemsInOrder)
{
    // Labels keep their mnemonic ampersands, and the ids are literal numbers, so moving a command
    // id fails this test and not only a label change.
    const std::vector<MenuSpec> expected = {
        {"&File",
         {{"&New", 6001, wxITEM_NORMAL}, {"&Open...", 6000, wxITEM_NORMAL},
          {"&Save", 6002, wxITEM_NORMAL}, {"&Save As...", 6003, wxITEM_NORMAL}, Sep,
          {"&Terminal", 6013, wxITEM_NORMAL}, Sep, {"E&xit", 6004, wxITEM_NORMAL}}},
        {"&Edit", {{"&Find...", 6005, wxITEM_NORMAL}}},
        {"&Encoding",
         {{"&English", 6007, wxITEM_CHECK}, {"&Japanese", 6008, wxITEM_CHECK},
          {"&Simplified Chinese", 6009, wxITEM_CHECK}, {"&Spanish", 6010, wxITEM_CHECK}, Sep}},
        {"&Help",
         {{"&Contents...", 6011, wxITEM_NORMAL}, Sep, {"&About...", 6012, wxITEM_NORMAL}}},
    };

    MainFrame* frame = MakeFrame(false);
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetMenuCount(), expected.size());
    for (size_t m = 0; m < expected.size(); ++m)
    {
        SCOPED_TRACE(expected[m].title);
        EXPECT_EQ(bar->GetMenuLabel(m), wxString::FromUTF8(expected[m].title));
        const wxMenuItemList& items = bar->GetMenu(m)->GetMenuItems();
        // ASSERT returns from the whole test, so a wrong item count in one menu skips the menus
        // after it; it also keeps i inside the expected row vector.
        ASSERT_EQ(items.size(), expected[m].items.size());
        size_t i = 0;
        for (const wxMenuItem* item : items)
        {
            const MenuEntry& want = expected[m].items[i++];
            // Traced after the increment, so a failure names the item by its 1-based position.
            SCOPED_TRACE(i);
            EXPECT_EQ(item->GetKind(), want.kind);
            if (want.label == nullptr)
                continue;
            // The label carries no shortcut text and the item no help string.
            EXPECT_EQ(item->GetItemLabel(), wxString::FromUTF8(want.label));
            EXPECT_EQ(item->GetId(), want.id);
            EXPECT_TRUE(item->GetHelp().empty());
        }
    }
}

// Returns the id of the single checked encoding item, or minus the number of marks otherwise: 0
// when none is checked, -2 when, for example, Japanese and Spanish are both checked. Such values
// never equal an item id, so any wrong number of marks fails.
int CheckedEncodingItem(MainFrame* frame)
{
    int checked = 0;
    int found = 0;
    for (int id : {ID_ENCODING_ENGLISH, ID_ENCODING_JAPANESE, ID_ENCODING_CHINESE, ID_ENCODING_SPANISH})
    {
        if (frame->GetMenuBar()->IsChecked(id))
        {
            checked = id;
            ++found;
        }
    }
    return found == 1 ? checked : -found;  // negative: not exactly one mark
}

TEST_F(MainFrameTest, EncodingMarkFollowsInitialIni)
{
    // Encoding values written to initial.ini and the item each must check; the values 0, 5 and -1
    // all fall back to English.
    const struct { int encoding; int item; } cases[] = {
        {27, ID_ENCODING_JAPANESE}, {28, ID_ENCODING_CHINESE}, {3, ID_ENCODING_SPANISH},
        {0, ID_ENCODING_ENGLISH},   {5, ID_ENCODING_ENGLISH},  {-1, ID_ENCODING_ENGLISH},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.encoding);
        // The ini is written before the frame is built because the frame reads it at construction;
        // destroying and flushing finishes each frame before the next case builds another.
        WriteIni(c.encoding);
        MainFrame* frame = MakeFrame(false);
        EXPECT_EQ(frame->m_prefs->GetEncoding(), c.encoding);
        EXPECT_EQ(CheckedEncodingItem(frame), c.item);
        frame->Destroy();
        FlushEvents();
    }
}

TEST_F(MainFrameTest, CheckEncodingItemMovesTheOneMark)
{
    MainFrame* frame = MakeFrame(false);
    // CheckEncodingItem takes an encoding value, not a menu id; the unknown 99 moves the mark to
    // English, as unknown values from the ini do.
    frame->CheckEncodingItem(28);
    EXPECT_EQ(CheckedEncodingItem(frame), ID_ENCODING_CHINESE);
    frame->CheckEncodingItem(3);
    EXPECT_EQ(CheckedEncodingItem(frame), ID_ENCODING_SPANISH);
    frame->CheckEncodingItem(99);
    EXPECT_EQ(CheckedEncodingItem(frame), ID_ENCODING_ENGLISH);
}

TEST_F(MainFrameTest, TreeShowsOnlyItsRootWithTheLogo)
{
    MainFrame* frame = MakeFrame();
    wxTreeCtrl* tree = frame->m_tree;
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->GetName(), wxS("treeCtrl"));
    const wxTreeItemId root = tree->GetRootItem();
    ASSERT_TRUE(root.IsOk());
    EXPECT_EQ(tree->GetItemText(root), wxS("Robot Config"));
    // The root shows image 0 in both its normal and selected states, has no children and carries
    // no item data.
    EXPECT_EQ(tree->GetItemImage(root, wxTreeItemIcon_Normal), 0);
    EXPECT_EQ(tree->GetItemImage(root, wxTreeItemIcon_Selected), 0);
    EXPECT_EQ(tree->GetChildrenCount(root), 0u);
    EXPECT_EQ(tree->GetItemData(root), nullptr);
    // Several items may be selected, no expand buttons are drawn, and the root stays visible.
    EXPECT_TRUE(tree->HasFlag(wxTR_MULTIPLE));
    EXPECT_FALSE(tree->HasFlag(wxTR_HAS_BUTTONS));
    EXPECT_FALSE(tree->HasFlag(wxTR_HIDE_ROOT));

    const wxFont font = tree->GetFont();
    EXPECT_EQ(font.GetPointSize(), 9);
    EXPECT_EQ(font.GetFamily(), wxFONTFAMILY_TELETYPE);  // "modern" is fixed-pitch
    EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_NORMAL);

    wxImageList* images = tree->GetImageList();
    ASSERT_NE(images, nullptr);
    // Fifteen images of 16 by 16 pixels; the root uses the first one.
    EXPECT_EQ(images->GetImageCount(), 15);
    int width = 0, height = 0;
    images->GetSize(0, width, height);
    EXPECT_EQ(wxSize(width, height), wxSize(16, 16));
}

TEST_F(MainFrameTest, SplitterHoldsTreeLeftAndNotebookRight)
{
    MainFrame* frame = MakeFrame();
    // The splitter is reached through the tree's parent, so this fails if the tree is ever placed
    // in another container.
    auto* splitter = dynamic_cast<wxSplitterWindow*>(frame->m_tree->GetParent());
    ASSERT_NE(splitter, nullptr);
    EXPECT_EQ(splitter->GetName(), wxS("splitter"));
    EXPECT_EQ(splitter->GetSplitMode(), wxSPLIT_VERTICAL);
    EXPECT_EQ(splitter->GetWindow1(), frame->m_tree);
    EXPECT_EQ(splitter->GetWindow2(), frame->m_notebook);
    EXPECT_EQ(splitter->GetSashPosition(), 150);
    EXPECT_EQ(splitter->GetMinimumPaneSize(), 20);

    // The sash stops 20 pixels from either edge.
    splitter->SetSashPosition(2);
    EXPECT_EQ(splitter->GetSashPosition(), 20);
    splitter->SetSashPosition(splitter->GetClientSize().x);
    EXPECT_EQ(splitter->GetSashPosition(),
              splitter->GetClientSize().x - 20 - splitter->GetSashSize());

    ASSERT_NE(frame->m_notebook, nullptr);
    // Only the default style bits must all be set; further notebook flags may be present too.
    EXPECT_EQ(frame->m_notebook->GetWindowStyleFlag() & wxAUI_NB_DEFAULT_STYLE,
              wxAUI_NB_DEFAULT_STYLE);
    EXPECT_EQ(frame->m_notebook->GetPageCount(), 0u);
}

// A key-down event with Ctrl as the only modifier, the form in which the table's Ctrl entries are
// looked up.
wxKeyEvent CtrlKey(int key)
{
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = key;
    event.m_controlDown = true;
    return event;
}

TEST_F(MainFrameTest, OnlyFourCtrlKeysAreAccelerators)
{
    MainFrame* frame = MakeFrame(false);
    wxAcceleratorTable* table = frame->GetAcceleratorTable();
    ASSERT_TRUE(table && table->IsOk());
    // Every letter from A to Z is tried with Ctrl; only O, N, S and F map to commands, and any
    // other letter, Ctrl+T for Terminal included, must give -1.
    for (int key = 'A'; key <= 'Z'; ++key)
    {
        SCOPED_TRACE(static_cast<char>(key));
        int expected = -1;
        switch (key)
        {
        case 'O': expected = ID_OPEN; break;
        case 'N': expected = ID_NEW; break;
        case 'S': expected = ID_SAVE; break;
        case 'F': expected = ID_FIND; break;
        }
        EXPECT_EQ(table->GetCommand(CtrlKey(key)), expected);
    }
}

TEST_F(MainFrameTest, CtrlKeysTypedInTheTreeArriveAsCommands)
{
    MainFrame* frame = MakeFrame();
    std::vector<int> commands;
    // Runs before the frame's own table and passes every command on to OnCommand.
    frame->Bind(wxEVT_MENU, [&](wxCommandEvent& event) {
        commands.push_back(event.GetId());
        event.Skip();
    });
    frame->Raise();
    frame->m_tree->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return frame->m_tree->HasFocus(); }));

    // The commands run: Open shows its file dialog, Save finds no file name yet.
    Dialogs().AnswerCancel();
    Dialogs().AnswerMessage(wxID_OK);
    wxUIActionSimulator keys;
    const wxRect tree = frame->m_tree->GetScreenRect();
    keys.MouseMove(tree.GetPosition() + wxPoint(tree.width / 2, tree.height / 2));
    // Ctrl+E comes last and must raise no command, so the expected list stays at four ids.
    for (int key : {'O', 'N', 'S', 'F', 'E'})
    {
        keys.Char(key, wxMOD_CONTROL);
        FlushEvents();
    }
    // Waits until four commands have arrived, then flushes once more so that a late fifth command
    // from Ctrl+E would show up and fail the comparison.
    ASSERT_TRUE(WaitFor([&] { return commands.size() >= 4; }));
    FlushEvents();
    EXPECT_EQ(commands, (std::vector<int>{ID_OPEN, ID_NEW, ID_SAVE, ID_FIND}));
}

TEST_F(MainFrameTest, DocumentModifiedEventSetsTheFlag)
{
    MainFrame* frame = MakeFrame();
    wxCommandEvent event(wxEVT_DOCUMENT_MODIFIED, 0);
    wxPostEvent(frame, event);
    // Posting only queues the event, so the flag changes once the queue is processed while WaitFor
    // polls.
    EXPECT_FALSE(frame->m_modified);  // posted, not yet handled
    EXPECT_TRUE(WaitFor([&] { return frame->m_modified; }));
}

TEST_F(MainFrameTest, HelpLooksBesideTheExecutable)
{
    MainFrame* frame = MakeFrame(false);
    ASSERT_NE(frame->m_help, nullptr);
    EXPECT_EQ(frame->m_help->GetPath(), HelpController::DefaultPath());
    // The default help path must end in the help file name with a forward slash before it.
    EXPECT_TRUE(HelpController::DefaultPath().EndsWith(wxS("/Roventa.chm")));
}

TEST_F(MainFrameTest, ClosingDestroysTheWindow)
{
    MainFrame* frame = MakeFrame();
    bool destroyed = false;
    frame->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& event) {
        // Only the frame's own destroy event counts; the event is skipped so default handling
        // still runs.
        if (event.GetEventObject() == frame)
            destroyed = true;
        event.Skip();
    });
    // Close returns true because nothing vetoes it; destruction completes later, hence the wait
    // for the destroy event.
    EXPECT_TRUE(frame->Close());
    EXPECT_TRUE(WaitFor([&] { return destroyed; }));
}
}  // namespace
