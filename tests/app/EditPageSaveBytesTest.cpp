// What Save writes after real keys in an edit page of the main window: the lines the
// user did not change keep their own bytes, NUL bytes included, through Undo, Redo, the
// clipboard and drags, and a changed line keeps the bytes of every character the user did
// not change (bytes its encoding could only read one by one, the second form of a
// double-byte character). Export of the page writes the same bytes, before the save and
// after it, and after the save the page shows what the file holds. Sections dropped on a
// page are merged byte for byte, as on the tree.

#include "StyledTextCtrl.h"  // first: see there

#include <functional>
#include <string>
#include <vector>

#include <wx/clipbrd.h>
#include <wx/uiaction.h>

#include "AppTestSupport.h"
#include "BackupDocument.h"
#include "CommandIds.h"
#include "FrameCommandSupport.h"
#include "EditPanel.h"
#include "Screenshot.h"
#include "TextCodec.h"

namespace
{
using framecmd::FileBytes;
using framecmd::TreePath;
using Lines = std::vector<std::string>;

std::string ProgramFile(const Lines& body)
{
    std::string text = ".PROGRAM main()\r\n";
    for (const std::string& line : body)
        text += line + "\r\n";
    return text + ".END\r\n";
}

std::string Hex(const std::string& bytes)
{
    std::string hex;
    for (unsigned char b : bytes)
    {
        char piece[4];
        std::snprintf(piece, sizeof piece, " %02X", b);
        hex += b >= 0x20 && b < 0x7F ? std::string(1, static_cast<char>(b)) : std::string(piece) + " ";
    }
    return hex;
}

// Keys as the user types them, with the caret first put on `line`.
struct Keys
{
    int line;
    std::function<void(wxUIActionSimulator&)> type;
};

void TypeAtEndOfLine(wxUIActionSimulator& keys, const char* text)
{
    keys.Char(WXK_END);
    for (const char* c = text; *c; ++c)
        keys.Char(*c);
}

// Types "3" at the end of the last line: a change beside the lines a row looks at.
void EditLastLine(wxUIActionSimulator& keys)
{
    keys.Char(WXK_END, wxMOD_CONTROL);
    TypeAtEndOfLine(keys, "3");
}

// Selects `count` whole lines from the caret's line down.
void SelectLines(wxUIActionSimulator& keys, int count)
{
    keys.Char(WXK_HOME);
    for (int i = 0; i < count; ++i)
        keys.Char(WXK_DOWN, wxMOD_SHIFT);
}

// Clicks tool `id` of the page that holds the keys, once the keys typed before are in.
void ClickTool(int id)
{
    FlushEvents();
    wxWindow* focus = wxWindow::FindFocus();
    auto* page = focus ? dynamic_cast<wxEditPanel*>(focus->GetParent()) : nullptr;
    ASSERT_NE(page, nullptr);
    wxCommandEvent click(wxEVT_TOOL, id);
    page->GetEventHandler()->ProcessEvent(click);
    FlushEvents();  // as after a click: what the tool posted is handled before the next key
}

// Drags the selected lines with the mouse to the start of line `to`, once the keys typed
// before are in; the drop must leave `moved` true.
void DragSelectionTo(int to, const std::function<bool(wxStyledTextCtrl*)>& moved)
{
    FlushEvents();
    auto* stc = dynamic_cast<wxStyledTextCtrl*>(wxWindow::FindFocus());
    ASSERT_NE(stc, nullptr);
    const int height = stc->TextHeight(0);
    const wxPoint from = stc->ClientToScreen(stc->PointFromPosition(stc->GetSelectionStart() + 2)) + wxPoint(0, height / 2);
    const wxPoint onto = stc->ClientToScreen(stc->PointFromPosition(stc->PositionFromLine(to))) + wxPoint(1, height / 2);
    ASSERT_TRUE(framecmd::DragWithMouse(from, onto, [&] { return moved(stc); })) << "the lines did not move";
    stc->SetFocus();
    FlushEvents();
}

// Waits until the typed keys made the page's last line end with `tail`, and what they
// posted is handled (after a drag the keys may come late).
void WaitForLastLineEnd(const char* tail)
{
    auto* stc = dynamic_cast<wxStyledTextCtrl*>(wxWindow::FindFocus());
    ASSERT_NE(stc, nullptr);
    ASSERT_TRUE(WaitFor([&] { return stc->GetLine(stc->GetLineCount() - 1).EndsWith(wxString::FromUTF8(tail)); }));
    FlushEvents();
}

class EditPageSaveBytesTest : public framecmd::FrameCommandTest
{
protected:
    // The page's Export tool into `path`; Yes to its question when `asks`.
    void ExportPage(wxEditPanel* page, const wxString& path, bool asks)
    {
        if (asks)
            Dialogs().AnswerMessage(wxID_YES);
        Dialogs().AnswerFile(path);
        wxCommandEvent tool(wxEVT_TOOL, wxEditPanel::ID_EXPORT);
        page->GetEventHandler()->ProcessEvent(tool);
    }

    // Opens "main()" in its page, types `keys` there, exports the page into `exported`
    // and presses Ctrl+S; Yes to the questions when `asks`. Returns the page.
    wxEditPanel* EditExportAndSave(MainFrame* frame, const Keys& keys, bool asks, const wxString& exported)
    {
        wxEditPanel* page = nullptr;
        EditAndSave(frame, keys, [&](wxEditPanel* edited) {
            page = edited;
            ExportPage(page, exported, asks);
            if (asks)
                Dialogs().AnswerMessage(wxID_YES);
        });
        return page;
    }

    // Opens "main()" in its page, types `keys` there and presses Ctrl+S; `beforeSave`
    // (optional) runs before the keys that save.
    static void EditAndSave(MainFrame* frame, const Keys& keys,
                            const std::function<void(wxEditPanel*)>& beforeSave = nullptr)
    {
        frame->Raise();
        const wxTreeItemId item = TreePath(frame->m_tree, {wxS("Programs"), wxS("main()")});
        ASSERT_TRUE(item.IsOk());
        wxTreeEvent activate(wxEVT_TREE_ITEM_ACTIVATED, frame->m_tree, item);
        frame->m_tree->GetEventHandler()->ProcessEvent(activate);
        auto* page = dynamic_cast<wxEditPanel*>(frame->m_notebook->GetCurrentPage());
        ASSERT_NE(page, nullptr);
        wxStyledTextCtrl* stc = page->GetTextCtrl();
        stc->SetFocus();
        ASSERT_TRUE(WaitFor([&] { return stc->HasFocus(); }));
        stc->GotoLine(keys.line);

        wxUIActionSimulator input;
        keys.type(input);
        ASSERT_TRUE(WaitFor([&] { return page->IsModified(); })) << "the keys changed nothing";
        if (beforeSave)
        {
            beforeSave(page);
            stc->SetFocus();
            ASSERT_TRUE(WaitFor([&] { return stc->HasFocus(); }));
        }
        input.Char('S', wxMOD_CONTROL);
        ASSERT_TRUE(WaitFor([&] { return !frame->m_modified && !page->IsModified(); })) << "Ctrl+S saved nothing";
    }
};

TEST_F(EditPageSaveBytesTest, SaveWritesEveryLineWithItsOwnBytes)
{
    const std::string nulLine("SOUT 1002 = 1 ; nul\0here 1001 -1", 32);
    const std::string untouched("; nul \0 in untouched", 20);
    // Lines that read alike under encoding 0 but hold other bytes.
    const std::string utf8("A=1 ; \xC3\xA9"), cp1252("A=1 ; \xE9");
    const Lines alike = {utf8, cp1252, utf8, "B=2", cp1252, "C=3"};
    const struct Row
    {
        const char* name;
        int encoding;
        Lines body;
        Keys keys;
        Lines saved;
        bool asks = false;  // characters become "_": Save and Export ask, and get Yes
    } rows[] = {
        {"a line with NUL, another line edited", 0,
         {"SPEED 10", nulLine, "JMOVE #a"},
         {0, [](wxUIActionSimulator& k) { TypeAtEndOfLine(k, "0"); }},
         {"SPEED 100", nulLine, "JMOVE #a"}},
        {"the line with NUL edited", 0,
         {"SPEED 10", nulLine, "JMOVE #a"},
         {1, [](wxUIActionSimulator& k) { TypeAtEndOfLine(k, "x"); }},
         {"SPEED 10", nulLine + "x", "JMOVE #a"}},
        {"look-alikes UTF-8 then Windows-1252, the first edited", 0,
         {"caf\xC3\xA9", "caf\xE9"},
         {0, [](wxUIActionSimulator& k) { TypeAtEndOfLine(k, "x"); }},
         {"caf\xC3\xA9x", "caf\xE9"}},
        {"look-alikes Windows-1252 then UTF-8, the first edited", 0,
         {"caf\xE9", "caf\xC3\xA9"},
         {0, [](wxUIActionSimulator& k) { TypeAtEndOfLine(k, "x"); }},
         {"caf\xE9x", "caf\xC3\xA9"}},
        {"look-alikes, the first deleted", 0,
         {"SPEED 10", "caf\xC3\xA9", "caf\xE9"},
         {1, [](wxUIActionSimulator& k) {
              k.Char(WXK_HOME);
              k.Char(WXK_DOWN, wxMOD_SHIFT);
              k.Char(WXK_DELETE);
          }},
         {"SPEED 10", "caf\xE9"}},
        {"look-alikes, the first deleted and brought back by Undo, another line edited", 0,
         {"caf\xC3\xA9", "caf\xE9", "SPEED 10"},
         {0, [](wxUIActionSimulator& k) {
              k.Char(WXK_DOWN, wxMOD_SHIFT);
              k.Char(WXK_DELETE);
              k.Char('Z', wxMOD_CONTROL);
              k.Char(WXK_DOWN);
              k.Char(WXK_DOWN);
              TypeAtEndOfLine(k, "0");
          }},
         {"caf\xC3\xA9", "caf\xE9", "SPEED 100"}},
        {"look-alikes, the second moved above the first", 0,
         {"caf\xC3\xA9", "caf\xE9", "SPEED 10"},
         {2, [](wxUIActionSimulator& k) {
              k.Char(WXK_UP);
              k.Char('T', wxMOD_CONTROL);  // the line changes place with the one above
          }},
         {"caf\xE9", "caf\xC3\xA9", "SPEED 10"}},
        {"a look-alike edited, then moved above the other", 0,
         {"x\xC3\xA9", "caf\xE9", "caf\xC3\xA9"},
         {2, [](wxUIActionSimulator& k) {
              TypeAtEndOfLine(k, "2");
              k.Char('T', wxMOD_CONTROL);
          }},
         {"x\xC3\xA9", "caf\xC3\xA9" "2", "caf\xE9"}},
        {"a line cut and pasted above its look-alike", 0,
         {"caf\xC3\xA9", "caf\xE9", "SPEED 10"},
         {1, [](wxUIActionSimulator& k) {
              k.Char('L', wxMOD_CONTROL);  // cuts the whole line
              k.Char(WXK_UP);
              k.Char(WXK_HOME);
              k.Char('V', wxMOD_CONTROL);
          }},
         {"caf\xE9", "caf\xC3\xA9", "SPEED 10"}},
        {"a line with NUL cut with the keys and pasted lower down", 0,
         {"TWAIT 1", untouched, "SPEED 10", "HOME"},
         {1, [](wxUIActionSimulator& k) {
              SelectLines(k, 1);
              k.Char('X', wxMOD_CONTROL);
              k.Char(WXK_DOWN);
              k.Char('V', wxMOD_CONTROL);
          }},
         {"TWAIT 1", "SPEED 10", untouched, "HOME"}},
        {"a line with NUL copied with the keys and pasted twice", 0,
         {"TWAIT 1", untouched, "SPEED 10", "HOME"},
         {1, [](wxUIActionSimulator& k) {
              SelectLines(k, 1);
              k.Char('C', wxMOD_CONTROL);
              k.Char(WXK_DOWN);
              k.Char('V', wxMOD_CONTROL);
              k.Char(WXK_HOME, wxMOD_CONTROL);
              k.Char('V', wxMOD_CONTROL);
          }},
         {untouched, "TWAIT 1", untouched, "SPEED 10", untouched, "HOME"}},
        {"a line with NUL cut and pasted with the tool bar", 0,
         {"TWAIT 1", untouched, "SPEED 10"},
         {1, [](wxUIActionSimulator& k) {
              SelectLines(k, 1);
              ClickTool(wxEditPanel::ID_CUT);
              k.Char(WXK_UP);
              ClickTool(wxEditPanel::ID_PASTE);
          }},
         {untouched, "TWAIT 1", "SPEED 10"}},
        {"a line with NUL copied with the tool bar, pasted at the end of a line", 0,
         {"TWAIT 1", untouched, "SPEED 10"},
         {1, [](wxUIActionSimulator& k) {
              k.Char(WXK_HOME);
              k.Char(WXK_END, wxMOD_SHIFT);
              ClickTool(wxEditPanel::ID_COPY);
              k.Char(WXK_DOWN);
              k.Char(WXK_END);
              ClickTool(wxEditPanel::ID_PASTE);
          }},
         {"TWAIT 1", untouched, "SPEED 10" + untouched}},
        {"look-alikes swapped, the swap undone, the last line edited", 0, alike,
         {1, [](wxUIActionSimulator& k) {
              k.Char('T', wxMOD_CONTROL);
              k.Char('Z', wxMOD_CONTROL);
              EditLastLine(k);
          }},
         {utf8, cp1252, utf8, "B=2", cp1252, "C=33"}},
        {"look-alikes swapped, undone and redone", 0, alike,
         {1, [](wxUIActionSimulator& k) {
              k.Char('T', wxMOD_CONTROL);
              k.Char('Z', wxMOD_CONTROL);
              k.Char('Y', wxMOD_CONTROL);
              EditLastLine(k);
          }},
         {cp1252, utf8, utf8, "B=2", cp1252, "C=33"}},
        {"look-alikes, three lines deleted and brought back by Undo", 0, alike,
         {1, [](wxUIActionSimulator& k) {
              SelectLines(k, 3);
              k.Char(WXK_DELETE);
              k.Char('Z', wxMOD_CONTROL);
              EditLastLine(k);
          }},
         {utf8, cp1252, utf8, "B=2", cp1252, "C=33"}},
        {"look-alikes, two lines deleted one by one, both undone, one redone and undone again", 0, alike,
         {2, [](wxUIActionSimulator& k) {
              SelectLines(k, 1);
              k.Char(WXK_DELETE);
              k.Char(WXK_UP);
              SelectLines(k, 1);
              k.Char(WXK_DELETE);
              k.Char('Z', wxMOD_CONTROL);
              k.Char('Z', wxMOD_CONTROL);
              k.Char('Y', wxMOD_CONTROL);
              k.Char('Z', wxMOD_CONTROL);
              EditLastLine(k);
          }},
         {utf8, cp1252, utf8, "B=2", cp1252, "C=33"}},
        {"look-alikes, a line deleted and redone after Undo", 0, alike,
         {1, [](wxUIActionSimulator& k) {
              SelectLines(k, 1);
              k.Char(WXK_DELETE);
              k.Char('Z', wxMOD_CONTROL);
              k.Char('Y', wxMOD_CONTROL);
              EditLastLine(k);
          }},
         {utf8, utf8, "B=2", cp1252, "C=33"}},
        {"look-alikes, a line cut and pasted above, then both undone", 0, alike,
         {4, [](wxUIActionSimulator& k) {
              SelectLines(k, 1);
              k.Char('X', wxMOD_CONTROL);
              k.Char(WXK_HOME, wxMOD_CONTROL);
              k.Char('V', wxMOD_CONTROL);
              k.Char('Z', wxMOD_CONTROL);
              k.Char('Z', wxMOD_CONTROL);
              EditLastLine(k);
          }},
         {utf8, cp1252, utf8, "B=2", cp1252, "C=33"}},
        {"look-alikes, a line cut and pasted at the top", 0, alike,
         {4, [](wxUIActionSimulator& k) {
              SelectLines(k, 1);
              k.Char('X', wxMOD_CONTROL);
              k.Char(WXK_HOME, wxMOD_CONTROL);
              k.Char('V', wxMOD_CONTROL);
              EditLastLine(k);
          }},
         {cp1252, utf8, cp1252, utf8, "B=2", "C=33"}},
        {"look-alikes, a UTF-8 line dragged with the mouse to the top", 0, alike,
         {2, [](wxUIActionSimulator& k) {
              SelectLines(k, 1);
              DragSelectionTo(0, [](wxStyledTextCtrl* stc) { return stc->GetModify(); });
              EditLastLine(k);
              WaitForLastLineEnd("C=33");
          }},
         {utf8, utf8, cp1252, "B=2", cp1252, "C=33"}},
        {"look-alikes, a line dragged to the top, the drag undone", 0, alike,
         {4, [](wxUIActionSimulator& k) {
              SelectLines(k, 1);
              DragSelectionTo(0, [](wxStyledTextCtrl* stc) { return stc->GetLine(4).StartsWith(wxS("B=2")); });
              k.Char('Z', wxMOD_CONTROL);
              EditLastLine(k);
              WaitForLastLineEnd("C=33");
          }},
         {utf8, cp1252, utf8, "B=2", cp1252, "C=33"}},
        {"look-alikes edited and saved, both edits undone and redone, then swapped", 0, {utf8, cp1252, "C=3"},
         {0, [](wxUIActionSimulator& k) {
              TypeAtEndOfLine(k, "x");
              k.Char(WXK_DOWN);
              TypeAtEndOfLine(k, "x");
              k.Char('S', wxMOD_CONTROL);
              k.Char('Z', wxMOD_CONTROL);
              k.Char('Z', wxMOD_CONTROL);
              k.Char('Y', wxMOD_CONTROL);
              k.Char('Y', wxMOD_CONTROL);
              k.Char('T', wxMOD_CONTROL);  // the caret is on the second line again
              EditLastLine(k);
              WaitForLastLineEnd("C=33");
          }},
         {cp1252 + "x", utf8 + "x", "C=33"}},
        {"ISO 8859-3: a byte it cannot read, its line edited", 3,
         {"\x63\x6E\x20\xD6\xD0\xCE\xC4", "SPEED 10"},
         {0, [](wxUIActionSimulator& k) { TypeAtEndOfLine(k, "x"); }},
         {"\x63\x6E\x20\xD6\xD0\xCE\xC4x", "SPEED 10"}},
        {"CP932: bytes it cannot read, their line edited", 27,
         {"\x63\x6E\x20\x82\xA0\xFD\x80\xA0\xFE", "SPEED 10"},
         {0, [](wxUIActionSimulator& k) { TypeAtEndOfLine(k, "x"); }},
         {"\x63\x6E\x20\x82\xA0\xFD\x80\xA0\xFEx", "SPEED 10"}},
        {"CP932: a byte read alone as a character it writes otherwise, its line edited", 27,
         {"\x63\x6E\x20\x86\x20\x41"},  // 86 20 is no character: 86 reads as U+2020, which is 81 F5
         {0, [](wxUIActionSimulator& k) { TypeAtEndOfLine(k, "x"); }},
         {"\x63\x6E\x20\x86\x20\x41x"}},
        {"GB2312: a byte read alone as a character it writes otherwise, its line edited", 28,
         {"\x63\x6E\x20\x96\x20\x41"},  // 96 20 is no character: 96 reads as U+2013, which is A8 43
         {0, [](wxUIActionSimulator& k) { TypeAtEndOfLine(k, "x"); }},
         {"\x63\x6E\x20\x96\x20\x41x"}},
        {"GB2312: a byte it cannot read, its line edited", 28,
         {"\x63\x6E\x20\xD6\xD0\xFF", "SPEED 10"},
         {0, [](wxUIActionSimulator& k) { TypeAtEndOfLine(k, "x"); }},
         {"\x63\x6E\x20\xD6\xD0\xFFx", "SPEED 10"}},
        {"a line with NUL and a UTF-8 line untouched, another line edited", 0,
         {"  TWAIT 1", std::string("  ; nul \0 in untouched", 22), "; \xCE\xA9 ohm"},
         {0, [](wxUIActionSimulator& k) { TypeAtEndOfLine(k, "0"); }},
         {"TWAIT 10", std::string("; nul \0 in untouched", 20), "; \xCE\xA9 ohm"}},
        {"a UTF-8 line edited", 0,
         {"; \xCE\xA9 ohm", "caf\xE9"},
         {0, [](wxUIActionSimulator& k) { TypeAtEndOfLine(k, "s"); }},
         {"; \xCE\xA9 ohms", "caf\xE9"}},
        {"CP932: lines of Japanese text untouched, another line edited", 27,
         {"\x3B\x20\x95\x5C\x8E\xA6\x83\x65\x83\x58\x83\x67", "PRINT \"\x83\x5C\x83\x74\x83\x67\x95\x5C\"", "SPEED 10"},
         {2, [](wxUIActionSimulator& k) { TypeAtEndOfLine(k, "0"); }},
         {"\x3B\x20\x95\x5C\x8E\xA6\x83\x65\x83\x58\x83\x67", "PRINT \"\x83\x5C\x83\x74\x83\x67\x95\x5C\"", "SPEED 100"}},
        {"CP932: two edits in one line, the characters between them keep their form", 27,
         {"\x3B\x20\x49\x42\x4D\x20\xFA\x40\xFA\x4A\xFA\x5C\x20\x65\x6E\x64"},
         {0, [](wxUIActionSimulator& k) {
              k.Char(WXK_HOME);
              for (int i = 0; i < 4; ++i)
                  k.Char(WXK_RIGHT);
              k.Char(WXK_DELETE);
              k.Char('x');
              k.Char(WXK_END);
              k.Char(WXK_BACK);
              k.Char('x');
          }},
         {"\x3B\x20\x49\x42\x78\x20\xFA\x40\xFA\x4A\xFA\x5C\x20\x65\x6E\x78"}},
        {"CP932: a lone lead byte before a typed letter becomes \"_\", the others keep their form", 27,
         {"\xFA\x4A\x20\x61\x62\x63\x81", "SPEED 10"},
         {0, [](wxUIActionSimulator& k) { TypeAtEndOfLine(k, "a"); }},  // 81 61 would be one character
         {"\xFA\x4A\x20\x61\x62\x63\x5F\x61", "SPEED 10"},
         true},
        {"GB2312: Chinese text untouched and edited", 28,
         {"; \xB1\xED\xCA\xBE\xB2\xE2\xCA\xD4", "PRINT \"\xD6\xD0\xCE\xC4\""},
         {1, [](wxUIActionSimulator& k) { TypeAtEndOfLine(k, "1"); }},
         {"; \xB1\xED\xCA\xBE\xB2\xE2\xCA\xD4", "PRINT \"\xD6\xD0\xCE\xC4\"1"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        WriteIni(row.encoding);
        MainFrame* frame = OpenBytes(ProgramFile(row.body));
        const wxString exported = m_dir.File(wxS("exported.pg"));
        wxRemoveFile(exported);
        wxEditPanel* page = EditExportAndSave(frame, row.keys, row.asks, exported);
        ASSERT_NE(page, nullptr);
        if (&row == rows)
            SaveScreenshot(frame, wxS("edit-page-nul"));  // the NUL shows as a mark
        const std::string saved = FileBytes(m_file);
        EXPECT_EQ(saved, ProgramFile(row.saved)) << "saved:   " << Hex(saved) << "\nexpected:" << Hex(ProgramFile(row.saved));
        // The file holds the one program: its export is the file.
        EXPECT_EQ(FileBytes(exported), saved) << "exported:" << Hex(FileBytes(exported)) << "\nsaved:   " << Hex(saved);
        EXPECT_EQ(Dialogs().Count(), row.asks ? 3u : 1u);

        // The page shows what was written, so that Export and Print agree with the file.
        const TextConverter codec(row.encoding);
        wxStyledTextCtrl* stc = page->GetTextCtrl();
        ASSERT_EQ(stc->GetLineCount(), static_cast<int>(row.saved.size()));
        for (size_t i = 0; i < row.saved.size(); ++i)
        {
            const int line = static_cast<int>(i);
            const wxCharBuffer shown = stc->GetTextRangeRaw(stc->PositionFromLine(line), stc->GetLineEndPosition(line));
            EXPECT_EQ(std::string(shown.data(), shown.length()), codec.BytesToText(row.saved[i]).utf8_string())
                << "line " << i;
        }
        EXPECT_FALSE(page->IsModified());
        wxRemoveFile(exported);
        ExportPage(page, exported, false);
        EXPECT_EQ(FileBytes(exported), saved) << "exported after the save:" << Hex(FileBytes(exported));
        frame->Destroy();
        FlushEvents();
        Dialogs().Reset();
    }
}
}  // namespace

namespace
{
// A string literal's bytes, NULs included.
template <std::size_t N>
std::string Bytes(const char (&literal)[N])
{
    return std::string(literal, N - 1);
}

// A section dragged with the mouse from another window's tree onto an open edit page is
// merged as a drop on the tree merges it: byte for byte, with the same questions, and
// the page goes on showing its own section.
TEST_F(EditPageSaveBytesTest, SectionsDroppedOnAPageMergeAsOnTheTree)
{
    const std::string main = ProgramFile({"HOME"});
    const std::string sub1 = ".PROGRAM sub1()\r\nSPEED 10\r\n.END\r\n";
    const struct Row
    {
        const char* name;
        std::string target;   // the file the page belongs to
        std::string dropped;  // the section dragged from the other window
        std::string saved;
        int questions;  // answered Yes
    } rows[] = {
        {"a line with a lone CR", main, ".PROGRAM sub1()\r\n  c=3 ;cr\rinside\r\n.END\r\n",
         main + ".PROGRAM sub1()\r\n  c=3 ;cr\rinside\r\n.END\r\n", 0},
        {"a line with a NUL", main, Bytes(".PROGRAM sub1()\r\n  TWAIT 1\r\n  ; nul \0 in untouched\r\n.END\r\n"),
         main + Bytes(".PROGRAM sub1()\r\n  TWAIT 1\r\n  ; nul \0 in untouched\r\n.END\r\n"), 0},
        {"a NUL line over a section of the same name", main + sub1,
         Bytes(".PROGRAM sub1()\r\n  ; nul \0 in untouched\r\n.END\r\n"),
         main + Bytes(".PROGRAM sub1()\r\n  ; nul \0 in untouched\r\n.END\r\n"), 1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        std::string saved[2];
        std::vector<wxString> asked[2];
        for (const bool onPage : {true, false})
        {
            SCOPED_TRACE(onPage ? "dropped on the page" : "dropped on the tree");
            Dialogs().Reset();
            MainFrame* source = OpenBytes(row.dropped, wxS("source.vq"));
            source->SetPosition(wxPoint(0, 0));
            MainFrame* target = OpenBytes(row.target);
            target->SetPosition(wxPoint(300, 350));
            FlushEvents();
            wxTreeItemId item = TreePath(target->m_tree, {wxS("Programs"), wxS("main()")});
            ASSERT_TRUE(item.IsOk());
            wxTreeEvent activate(wxEVT_TREE_ITEM_ACTIVATED, target->m_tree, item);
            target->m_tree->GetEventHandler()->ProcessEvent(activate);
            auto* page = dynamic_cast<wxEditPanel*>(target->m_notebook->GetCurrentPage());
            ASSERT_NE(page, nullptr);
            FlushEvents();

            item = TreePath(source->m_tree, {wxS("Programs"), wxS("sub1()")});
            ASSERT_TRUE(item.IsOk());
            wxRect rect;
            ASSERT_TRUE(source->m_tree->GetBoundingRect(item, rect, true));
            const wxPoint from = source->m_tree->ClientToScreen(rect.GetPosition() + wxPoint(8, rect.height / 2));
            const wxRect onto = onPage ? page->GetTextCtrl()->GetScreenRect() : target->m_tree->GetScreenRect();
            const wxPoint to = onto.GetPosition() + wxPoint(onto.width / 2, onto.height * 3 / 4);
            for (int i = 0; i < row.questions; ++i)
                Dialogs().AnswerMessage(wxID_YES);
            const std::size_t sections = target->m_document->m_sections.size();
            ASSERT_TRUE(framecmd::DragWithMouse(from, to, [&] {
                return target->m_modified &&
                       (row.questions > 0 || target->m_document->m_sections.size() > sections);
            })) << "nothing was merged";
            FlushEvents();
            EXPECT_EQ(page->GetTextCtrl()->GetText(), wxS("HOME"));
            EXPECT_FALSE(page->IsModified());
            framecmd::RunCommand(target, ID_SAVE);
            saved[onPage] = FileBytes(m_file);
            EXPECT_EQ(saved[onPage], row.saved) << "saved:   " << Hex(saved[onPage]) << "\nexpected:" << Hex(row.saved);
            for (const DialogRecord& dialog : Dialogs().Records())
                asked[onPage].push_back(dialog.message);
            EXPECT_EQ(asked[onPage].size(), static_cast<std::size_t>(row.questions));
            target->Destroy();
            source->Destroy();
            FlushEvents();
        }
        EXPECT_EQ(saved[true], saved[false]);
        EXPECT_EQ(asked[true], asked[false]);
    }
    Dialogs().Reset();
}
}  // namespace

namespace
{
// Text on the clipboard that holds `part`.
bool ClipboardHolds(const wxString& part)
{
    wxClipboardLocker locker;
    wxTextDataObject data;
    return !!locker && wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(data) &&
           data.GetText().Contains(part);
}

// The page of program `label`, opened from the tree, with the keys in its text.
wxEditPanel* OpenProgramPage(MainFrame* frame, const wxString& label)
{
    const wxTreeItemId item = TreePath(frame->m_tree, {wxS("Programs"), label});
    EXPECT_TRUE(item.IsOk()) << label;
    wxTreeEvent activate(wxEVT_TREE_ITEM_ACTIVATED, frame->m_tree, item);
    frame->m_tree->GetEventHandler()->ProcessEvent(activate);
    auto* page = dynamic_cast<wxEditPanel*>(frame->m_notebook->GetCurrentPage());
    EXPECT_NE(page, nullptr) << label;
    if (page)
    {
        page->GetTextCtrl()->SetFocus();
        EXPECT_TRUE(WaitFor([&] { return page->GetTextCtrl()->HasFocus(); }));
    }
    return page;
}

// The bytes of section `keyword` in `file`, keyword line to ".END" line end.
std::string SectionBytes(const std::string& file, const std::string& keyword)
{
    const std::size_t at = file.find(keyword + "\r\n");
    const std::size_t end = file.find(".END\r\n", at);
    return at == std::string::npos || end == std::string::npos ? std::string() : file.substr(at, end + 6 - at);
}
}  // namespace

// A line cut or copied on one page and pasted on another keeps its bytes there, as it does
// on its own page: a NUL, the form a character was read in, a byte read alone, the way a
// look-alike line was read. The same after the paste is undone and redone.
TEST_F(EditPageSaveBytesTest, LinesPastedOnAnotherPageKeepTheirBytes)
{
    const std::string nulLine = Bytes("; nul \0 in untouched end");
    const struct Row
    {
        const char* name;
        int encoding;
        std::string line;
        bool cut;
        bool closeSource;  // the page the line came from is closed before the paste
    } rows[] = {
        {"a line with NUL copied", 0, nulLine, false, false},
        {"a line with NUL cut", 0, nulLine, true, false},
        {"a line with NUL copied, its page closed", 0, nulLine, false, true},
        {"a UTF-8 line pasted where a new line goes as Windows-1252", 0, "; caf\xC3\xA9 end", false, false},
        {"CP932: characters of two forms, in the form they were read", 27, "; \xFA\x4A\xFA\x5C end", true, false},
        {"GB2312: a byte it cannot read", 28, "; \xD6\xD0\xFF end", false, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        WriteIni(row.encoding);
        const std::string main = ProgramFile({"TWAIT 1", row.line, "HOME"});
        const std::string sub = ".PROGRAM sub()\r\nSPEED 10\r\n.END\r\n";
        MainFrame* frame = OpenBytes(main + sub);
        frame->Raise();
        wxEditPanel* source = OpenProgramPage(frame, wxS("main()"));
        ASSERT_NE(source, nullptr);
        source->GetTextCtrl()->GotoLine(1);
        wxUIActionSimulator keys;
        SelectLines(keys, 1);
        keys.Char(row.cut ? 'X' : 'C', wxMOD_CONTROL);
        ASSERT_TRUE(WaitFor([] { return ClipboardHolds(wxS("end")); })) << "nothing on the clipboard";
        FlushEvents();
        if (row.closeSource)
        {
            ASSERT_TRUE(ClosePageAllowed(frame, 0));
            frame->m_notebook->DeletePage(0);
        }

        wxEditPanel* target = OpenProgramPage(frame, wxS("sub()"));
        ASSERT_NE(target, nullptr);
        target->GetTextCtrl()->GotoLine(0);
        keys.Char('V', wxMOD_CONTROL);
        ASSERT_TRUE(WaitFor([&] { return target->GetTextCtrl()->GetLineCount() == 2; })) << "nothing pasted";
        keys.Char('S', wxMOD_CONTROL);
        ASSERT_TRUE(WaitFor([&] { return !frame->m_modified && !target->IsModified(); })) << "Ctrl+S saved nothing";
        const std::string pasted = ".PROGRAM sub()\r\n" + row.line + "\r\nSPEED 10\r\n.END\r\n";
        const std::string saved = (row.cut ? ProgramFile({"TWAIT 1", "HOME"}) : main) + pasted;
        EXPECT_EQ(FileBytes(m_file), saved) << "saved:   " << Hex(FileBytes(m_file)) << "\nexpected:" << Hex(saved);
        const wxString exported = m_dir.File(wxS("exported.pg"));
        ExportPage(target, exported, false);
        EXPECT_EQ(FileBytes(exported), pasted) << "exported:" << Hex(FileBytes(exported));

        // The paste undone and saved, then redone and saved.
        keys.Char('Z', wxMOD_CONTROL);
        ASSERT_TRUE(WaitFor([&] { return target->GetTextCtrl()->GetLineCount() == 1; })) << "Undo did nothing";
        keys.Char('S', wxMOD_CONTROL);
        ASSERT_TRUE(WaitFor([&] { return SectionBytes(FileBytes(m_file), ".PROGRAM sub()") == sub; }));
        keys.Char('Y', wxMOD_CONTROL);
        ASSERT_TRUE(WaitFor([&] { return target->GetTextCtrl()->GetLineCount() == 2; })) << "Redo did nothing";
        keys.Char('S', wxMOD_CONTROL);
        ASSERT_TRUE(WaitFor([&] { return !frame->m_modified && !target->IsModified(); })) << "Ctrl+S saved nothing";
        EXPECT_EQ(FileBytes(m_file), saved) << "saved after Redo:" << Hex(FileBytes(m_file));
        EXPECT_EQ(Dialogs().Count(), 1u);  // the export's file dialog: no question
        frame->Destroy();
        FlushEvents();
        Dialogs().Reset();
    }
}
