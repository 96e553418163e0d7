// Under encoding 0 one file may hold lines of two encodings: what every writer of typed
// text writes into a line follows how that line was read. A plain ASCII line, a new line and
// a new control take the system code page when it holds every character of the line, and
// UTF-8 only when it does not; a line read as UTF-8 stays UTF-8; a code-page line stays code
// page (what it cannot hold is refused, or, on an edit page, asked about as "_"). One table:
// each writer on each kind of line, with a character the code page holds, one it lacks and
// an ASCII one, followed by Save and the saved file's bytes.

#include "StyledTextCtrl.h"  // first: see there

#include <functional>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "BackupDocument.h"
#include "CommandIds.h"
#include "EditPanel.h"
#include "FrameCommandSupport.h"
#include "IFPanel.h"
#include "ifpanel/PropDlgDriver.h"

namespace
{
using framecmd::FileBytes;
using framecmd::Replaced;
using framecmd::RunCommand;
using framecmd::TreePath;

// "Bär" as UTF-8 and as Windows-1252.
#define BAR_UTF8 "B\xC3\xA4r"
#define BAR_CP "B\xE4r"

const std::string kFile =
    ".PROGRAM plain()\r\n"
    "; " BAR_UTF8 "\r\n"
    "A=1\r\n"
    "; " BAR_CP "\r\n"
    ".END\r\n"
    ".PROGRAM b\xE4r()\r\n"
    ".END\r\n"
    ".PROGRAM k\xC3\xA4r()\r\n"
    ".END\r\n"
    ".SIG_COMMENT\r\n"
    "CLEAR_COMMENT\r\n"
    "X0001   \"" BAR_UTF8 "\"\r\n"
    "X0002   \"Lamp\"\r\n"
    "X0003   \"" BAR_CP "\"\r\n"
    ".END\r\n"
    ".INTER_PANEL_P\r\n"
    "0,1,\"  Lamp\",\"" BAR_UTF8 "\",\" \",\" \",10,9,4,3,1001,0\r\n"
    "1,1,\"  Lamp\",\"  Ready\",\" \",\" \",10,9,4,3,1001,0\r\n"
    "2,1,\"  Lamp\",\"" BAR_CP "\",\" \",\" \",10,9,4,3,1001,0\r\n"
    "3,8,\"cnt\",\"" BAR_UTF8 "\",\" Display\",10,9,5,2,-1\r\n"
    "4,8,\"cnt\",\"  Var\",\" Display\",10,9,5,2,-1\r\n"
    "5,8,\"cnt\",\"" BAR_CP "\",\" Display\",10,9,5,2,-1\r\n"
    "6,10,\"  Home\",\"" BAR_UTF8 "\",\"   Push\",\"  Button\",10,4,3,7,\"HOME\",0\r\n"
    "7,10,\"  Home\",\" Command\",\"   Push\",\"  Button\",10,4,3,7,\"HOME\",0\r\n"
    "8,10,\"  Home\",\"" BAR_CP "\",\"   Push\",\"  Button\",10,4,3,7,\"HOME\",0\r\n"
    ".END\r\n"
    ".INTER_PANEL_TITLE\r\n"
    "\"" BAR_UTF8 "\",1\r\n"
    "\"Ready\",1\r\n"
    "\"" BAR_CP "\",1\r\n"
    "\"\",0\r\n\"\",0\r\n\"\",0\r\n\"\",0\r\n\"\",0\r\n"
    ".END\r\n"
    ".INTER_PANEL_COLOR_P\r\n"
    "182,3,224,244,28,159,252,255,251,255,0,31,2,241,52,219,\r\n"
    ".END\r\n";

// The characters typed: one the code page holds, one it lacks, an ASCII one.
const wchar_t* const kTyped[] = {L"\u00e9", L"\u03a9", L"x"};
const char* const kTypedNames[] = {"e-acute", "Omega", "x"};

enum class Writer
{
    Caption,        // caption line 1 in "Control Properties"
    VariableName,   // the variable name in "Control Properties"
    CommandString,  // the command string in "Control Properties"
    Title,          // "Title Edit" of a page
    SigComment,     // a line of the signal-comment page
    EditPage,       // a line of an edit page, Save and Export
    NewProgram,     // the tree's New program
    Rename,         // the tree's Rename
    CopyAs,         // the tree's Copy As
};

const char kCodePageRefusal[] = " is not valid.\n\"\xCE\xA9\" cannot be written in its line, which the file holds in "
                                "the Windows code page (Windows-1252).";
const char kNameRefusal[] = "The program name contains characters that cannot be stored in the file.";

struct Row
{
    const char* what;
    Writer writer;
    int target;             // cell, page, line of the page (-1 - n: a new line after line n), or unused
    int sample;             // toolbox sample dropped on the cell first, or -1
    const wchar_t* prefix;  // typed before the character (a new name, or the text kept before it)
    std::string from;       // the bytes of the file that the edit replaces; empty: it appends
    const char* to[3];      // what replaces them for each typed character; null: refused
    const char* refusal = nullptr;  // the message of a refusal (after the field's name for the designer)
    bool after = false;     // `to` goes after `from`, which stays
};

class TypedTextLineFormTest : public framecmd::FrameCommandTest
{
protected:
    static wxIFPanel* OpenDesigner(MainFrame* frame)
    {
        frame->OpenInterfacePanel();
        FlushEvents();
        return wxDynamicCast(frame->m_notebook->GetCurrentPage(), wxIFPanel);
    }

    static wxEditPanel* OpenPage(MainFrame* frame, SectionData* section)
    {
        frame->OpenEditPage(section);
        FlushEvents();
        return dynamic_cast<wxEditPanel*>(frame->m_notebook->GetCurrentPage());
    }

    // Types `text` at `pos` of the page as the keys would put it there.
    static void TypeAt(wxEditPanel* page, int pos, const wxString& text)
    {
        wxStyledTextCtrl* stc = page->GetTextCtrl();
        stc->GotoPos(pos);
        stc->AddText(text);
        FlushEvents();
    }

    // Runs the row's edit with `typed` (after the row's prefix in a field, a name or a new
    // line; at the end of a line's text otherwise); false when a step could not be taken.
    // `refused`: the edit is refused, or asked about as "_" on a page (Yes).
    bool Edit(MainFrame* frame, const Row& row, const wxString& typed, bool refused, const wxString& exported)
    {
        switch (row.writer)
        {
        case Writer::Caption:
        case Writer::VariableName:
        case Writer::CommandString:
        {
            wxIFPanel* designer = OpenDesigner(frame);
            if (!designer)
                return false;
            if (row.sample >= 0 && !designer->CopyControl(IFLocation::kToolboxFirst + row.sample, row.target))
                return false;
            PropDlgDriver driver([&](wxIFPropDlg& d) {
                wxTextCtrl* field = row.writer == Writer::Caption        ? d.m_captionTexts[0]
                                    : row.writer == Writer::VariableName ? d.m_variableNameText
                                                                         : d.m_commandText;
                field->ChangeValue(row.prefix + typed);
                return PressOk(d) != 0 ? wxID_OK : wxID_CANCEL;
            });
            if (refused)
                Dialogs().AnswerMessage(wxID_OK);
            // A right click on the cell, as the user opens the dialog.
            wxWindow* cell = designer->GetCell(row.target);
            wxMouseEvent right(wxEVT_RIGHT_DOWN);
            right.SetPosition(cell->GetPosition() + cell->GetSize() / 2);
            designer->OnRightDown(right);
            return driver.runs == 1;
        }
        case Writer::Title:
        {
            wxIFPanel* designer = OpenDesigner(frame);
            if (!designer)
                return false;
            for (int page = 0; page < row.target; ++page)
            {
                wxCommandEvent next(wxEVT_BUTTON, ID_IFP_NEXT_PAGE);
                designer->OnCommand(next);
            }
            if (designer->GetPage() != row.target)
                return false;
            Dialogs().AnswerText(row.prefix + typed);
            if (refused)
                Dialogs().AnswerMessage(wxID_OK);
            wxCommandEvent edit(wxEVT_BUTTON, ID_IFP_TITLE_EDIT);
            designer->OnCommand(edit);
            FlushEvents();
            return true;
        }
        case Writer::SigComment:
        {
            wxEditPanel* page = OpenPage(frame, frame->m_document->m_sigComment);
            if (!page)
                return false;
            // The line of signal X0001 + target (after X0001 - 1 - target for a new line).
            wxStyledTextCtrl* stc = page->GetTextCtrl();
            const wxString signal = wxString::Format(wxS("X%04d"), (row.target < 0 ? -1 - row.target : row.target) + 1);
            int line = 0;
            while (line < stc->GetLineCount() && !stc->GetLine(line).StartsWith(signal))
                ++line;
            if (line == stc->GetLineCount())
                return false;
            if (row.target < 0)
                TypeAt(page, stc->GetLineEndPosition(line), wxString(wxS("\nX0004   \"")) + row.prefix + typed + wxS("\""));
            else
                TypeAt(page, stc->GetLineEndPosition(line) - 1, typed);  // before the closing quote
            if (refused)
                Dialogs().AnswerMessage(wxID_YES);  // "Save with _"
            return true;
        }
        case Writer::EditPage:
        {
            wxEditPanel* page = OpenPage(frame, frame->m_document->m_programs[0]);
            if (!page)
                return false;
            wxStyledTextCtrl* stc = page->GetTextCtrl();
            if (row.target < 0)
                TypeAt(page, stc->GetLineEndPosition(-1 - row.target), wxString(wxS("\n; ")) + row.prefix + typed);
            else
                TypeAt(page, stc->GetLineEndPosition(row.target), typed);
            // Export writes what Save writes; it asks first, as Save does, about "_".
            if (refused)
                Dialogs().AnswerMessage(wxID_YES);
            Dialogs().AnswerFile(exported);
            wxCommandEvent tool(wxEVT_TOOL, wxEditPanel::ID_EXPORT);
            page->GetEventHandler()->ProcessEvent(tool);
            if (refused)
                Dialogs().AnswerMessage(wxID_YES);  // "Save with _"
            return true;
        }
        case Writer::NewProgram:
        case Writer::Rename:
        case Writer::CopyAs:
        {
            const wxTreeItemId item =
                row.writer == Writer::NewProgram
                    ? TreePath(frame->m_tree, {wxS("Programs")})
                    : TreePath(frame->m_tree, {wxS("Programs"), row.target == 1   ? wxS("plain()")
                                                                : row.target == 2 ? wxString(L"b\u00e4r()")
                                                                                  : wxString(L"k\u00e4r()")});
            if (!item.IsOk())
                return false;
            Dialogs().AnswerText(row.prefix + typed);
            if (refused)
                Dialogs().AnswerMessage(wxID_OK);
            RunCommand(frame, row.writer == Writer::NewProgram ? ID_NEW_PROGRAM
                              : row.writer == Writer::Rename   ? ID_RENAME_PROGRAM
                                                               : ID_COPY_PROGRAM,
                       {item});
            return true;
        }
        }
        return false;
    }
};

// The program "plain()" as the file holds it after an edit of its lines.
std::string ProgramSection(const std::string& file)
{
    const std::size_t end = file.find(".END\r\n");
    return file.substr(0, end + 6);
}
}  // namespace

TEST_F(TypedTextLineFormTest, EveryWriterFollowsTheFormOfItsLine)
{
    const std::string capUtf8 = "0,1,\"  Lamp\",\"" BAR_UTF8 "\"";
    const std::string capPlain = "1,1,\"  Lamp\",\"  Ready\"";
    const std::string capCp = "2,1,\"  Lamp\",\"" BAR_CP "\"";
    const std::string lastCell = "8,10,\"  Home\",\"" BAR_CP "\",\"   Push\",\"  Button\",10,4,3,7,\"HOME\",0\r\n";
    const std::string sigLast = "X0003   \"" BAR_CP "\"\r\n";
    const Row rows[] = {
        {"caption, UTF-8 line", Writer::Caption, 0, -1, L"L", capUtf8,
         {"0,1,\"L\xC3\xA9\",\"" BAR_UTF8 "\"", "0,1,\"L\xCE\xA9\",\"" BAR_UTF8 "\"", "0,1,\"Lx\",\"" BAR_UTF8 "\""}},
        {"caption, plain line", Writer::Caption, 1, -1, L"L", capPlain,
         {"1,1,\"L\xE9\",\"  Ready\"", "1,1,\"L\xCE\xA9\",\"  Ready\"", "1,1,\"Lx\",\"  Ready\""}},
        {"caption, code-page line", Writer::Caption, 2, -1, L"L", capCp,
         {"2,1,\"L\xE9\",\"" BAR_CP "\"", nullptr, "2,1,\"Lx\",\"" BAR_CP "\""}, "Caption line 1"},
        {"caption, new control", Writer::Caption, 20, 0, L"L", lastCell,
         {"20,1,\"L\xE9\",\"  Light\",\" \",\" \",10,9,4,3,0,0\r\n",
          "20,1,\"L\xCE\xA9\",\"  Light\",\" \",\" \",10,9,4,3,0,0\r\n",
          "20,1,\"Lx\",\"  Light\",\" \",\" \",10,9,4,3,0,0\r\n"},
         nullptr, true},
        {"variable name, UTF-8 line", Writer::VariableName, 3, -1, L"n", "3,8,\"cnt\"",
         {"3,8,\"n\xC3\xA9\"", "3,8,\"n\xCE\xA9\"", "3,8,\"nx\""}},
        {"variable name, plain line", Writer::VariableName, 4, -1, L"n", "4,8,\"cnt\"",
         {"4,8,\"n\xE9\"", "4,8,\"n\xCE\xA9\"", "4,8,\"nx\""}},
        {"variable name, code-page line", Writer::VariableName, 5, -1, L"n", "5,8,\"cnt\"",
         {"5,8,\"n\xE9\"", nullptr, "5,8,\"nx\""}, "Variable Name"},
        {"variable name, new control", Writer::VariableName, 21, 7, L"n", lastCell,
         {"21,8,\"n\xE9\",\"Variable\",\" Display\",10,9,2,0,0\r\n",
          "21,8,\"n\xCE\xA9\",\"Variable\",\" Display\",10,9,2,0,0\r\n",
          "21,8,\"nx\",\"Variable\",\" Display\",10,9,2,0,0\r\n"},
         nullptr, true},
        {"command string, UTF-8 line", Writer::CommandString, 6, -1, L"H", "7,\"HOME\",0\r\n7,",
         {"7,\"H\xC3\xA9\",0\r\n7,", "7,\"H\xCE\xA9\",0\r\n7,", "7,\"Hx\",0\r\n7,"}},
        {"command string, plain line", Writer::CommandString, 7, -1, L"H", "7,\"HOME\",0\r\n8,",
         {"7,\"H\xE9\",0\r\n8,", "7,\"H\xCE\xA9\",0\r\n8,", "7,\"Hx\",0\r\n8,"}},
        {"command string, code-page line", Writer::CommandString, 8, -1, L"H", "7,\"HOME\",0\r\n.END",
         {"7,\"H\xE9\",0\r\n.END", nullptr, "7,\"Hx\",0\r\n.END"}, "Command String"},
        {"command string, new control", Writer::CommandString, 22, 9, L"H", lastCell,
         {"22,10,\" Monitor\",\" Command\",\"   Push\",\"  Button\",10,4,3,1,\"H\xE9\",0\r\n",
          "22,10,\" Monitor\",\" Command\",\"   Push\",\"  Button\",10,4,3,1,\"H\xCE\xA9\",0\r\n",
          "22,10,\" Monitor\",\" Command\",\"   Push\",\"  Button\",10,4,3,1,\"Hx\",0\r\n"},
         nullptr, true},
        {"title, UTF-8 line", Writer::Title, 0, -1, L"B\u00e4r", "\"" BAR_UTF8 "\",1",
         {"\"" BAR_UTF8 "\xC3\xA9\",1", "\"" BAR_UTF8 "\xCE\xA9\",1", "\"" BAR_UTF8 "x\",1"}},
        {"title, plain line", Writer::Title, 1, -1, L"Ready", "\"Ready\",1",
         {"\"Ready\xE9\",1", "\"Ready\xCE\xA9\",1", "\"Readyx\",1"}},
        {"title, code-page line", Writer::Title, 2, -1, L"B\u00e4r", "\"" BAR_CP "\",1",
         {"\"" BAR_CP "\xE9\",1", nullptr, "\"" BAR_CP "x\",1"}, "Page title"},
        {"title, untitled page", Writer::Title, 3, -1, L"", "\"" BAR_CP "\",1\r\n\"\",0",
         {"\"" BAR_CP "\",1\r\n\"\xE9\",1", "\"" BAR_CP "\",1\r\n\"\xCE\xA9\",1", "\"" BAR_CP "\",1\r\n\"x\",1"}},
        {"signal comment, UTF-8 line", Writer::SigComment, 0, -1, L"", "\"" BAR_UTF8 "\"\r\nX0002",
         {"\"" BAR_UTF8 "\xC3\xA9\"\r\nX0002", "\"" BAR_UTF8 "\xCE\xA9\"\r\nX0002", "\"" BAR_UTF8 "x\"\r\nX0002"}},
        {"signal comment, plain line", Writer::SigComment, 1, -1, L"", "\"Lamp\"",
         {"\"Lamp\xE9\"", "\"Lamp\xCE\xA9\"", "\"Lampx\""}},
        {"signal comment, code-page line", Writer::SigComment, 2, -1, L"", sigLast,
         {"X0003   \"" BAR_CP "\xE9\"\r\n", "X0003   \"" BAR_CP "_\"\r\n", "X0003   \"" BAR_CP "x\"\r\n"}},
        {"signal comment, new line after the plain line", Writer::SigComment, -2, -1, L"N", sigLast,
         {"X0004   \"N\xE9\"\r\n", "X0004   \"N\xCE\xA9\"\r\n", "X0004   \"Nx\"\r\n"}, nullptr, true},
        {"edit page, UTF-8 line", Writer::EditPage, 0, -1, L"", "; " BAR_UTF8 "\r\n",
         {"; " BAR_UTF8 "\xC3\xA9\r\n", "; " BAR_UTF8 "\xCE\xA9\r\n", "; " BAR_UTF8 "x\r\n"}},
        {"edit page, plain line after a UTF-8 line", Writer::EditPage, 1, -1, L"", "A=1\r\n",
         {"A=1\xE9\r\n", "A=1\xCE\xA9\r\n", "A=1x\r\n"}},
        {"edit page, code-page line", Writer::EditPage, 2, -1, L"", "; " BAR_CP "\r\n",
         {"; " BAR_CP "\xE9\r\n", "; " BAR_CP "_\r\n", "; " BAR_CP "x\r\n"}},
        {"edit page, new line after the plain line", Writer::EditPage, -2, -1, L"N", "A=1\r\n",
         {"A=1\r\n; N\xE9\r\n", "A=1\r\n; N\xCE\xA9\r\n", "A=1\r\n; Nx\r\n"}},
        {"edit page, new line after the UTF-8 line", Writer::EditPage, -1, -1, L"N", "A=1\r\n",
         {"; N\xC3\xA9\r\nA=1\r\n", "; N\xCE\xA9\r\nA=1\r\n", "; Nx\r\nA=1\r\n"}},
        {"New program", Writer::NewProgram, 0, -1, L"n", "",
         {".PROGRAM n\xE9()\r\n.END\r\n", nullptr, ".PROGRAM nx()\r\n.END\r\n"}, kNameRefusal},
        {"Rename a plain line", Writer::Rename, 1, -1, L"plain", ".PROGRAM plain()",
         {".PROGRAM plain\xE9()", nullptr, ".PROGRAM plainx()"}, kNameRefusal},
        {"Rename a code-page line", Writer::Rename, 2, -1, L"b\u00e4r", ".PROGRAM b\xE4r()",
         {".PROGRAM b\xE4r\xE9()", nullptr, ".PROGRAM b\xE4rx()"}, kNameRefusal},
        {"Rename a UTF-8 line", Writer::Rename, 3, -1, L"k\u00e4r", ".PROGRAM k\xC3\xA4r()",
         {".PROGRAM k\xC3\xA4r\xC3\xA9()", nullptr, ".PROGRAM k\xC3\xA4rx()"}, kNameRefusal},
        {"Copy As from a UTF-8 line", Writer::CopyAs, 3, -1, L"k\u00e4r", "",
         {".PROGRAM k\xE4r\xE9()\r\n.END\r\n", nullptr, ".PROGRAM k\xE4rx()\r\n.END\r\n"}, kNameRefusal},
    };

    int number = 0;
    for (const Row& row : rows)
    {
        for (int c = 0; c < 3; ++c)
        {
            SCOPED_TRACE(std::string(row.what) + ", typed " + kTypedNames[c]);
            Dialogs().Reset();
            // A page does not refuse: a character its line cannot hold is asked about as "_".
            const bool refused = row.to[c] == nullptr;
            const bool asksUnderscore = !refused && std::string(row.to[c]).find('_') != std::string::npos;
            MainFrame* frame = OpenBytes(kFile, wxString::Format(wxS("row%d.vq"), ++number));
            // Each row's window goes when the row ends: ninety designers would slow the rest.
            struct Closer
            {
                MainFrame* frame;
                ~Closer()
                {
                    frame->Destroy();
                    FlushEvents();
                }
            } closer{frame};
            ASSERT_EQ(FileBytes(m_file), kFile);
            const wxString exported = m_dir.File(wxString::Format(wxS("row%d.pg"), number));
            ASSERT_TRUE(Edit(frame, row, kTyped[c], refused || asksUnderscore, exported));
            RunCommand(frame, ID_SAVE);
            FlushEvents();
            EXPECT_EQ(Dialogs().PendingAnswers(), 0u);

            const std::string saved = FileBytes(m_file);
            std::vector<std::string> messages;
            for (const DialogRecord& r : Dialogs().Records())
                if (r.kind == DialogKind::Message)
                    messages.push_back(r.message.utf8_string());
            if (refused)
            {
                const std::string refusal = row.writer >= Writer::NewProgram ? std::string(row.refusal)
                                                                             : row.refusal + std::string(kCodePageRefusal);
                EXPECT_EQ(messages, std::vector<std::string>{refusal});
                EXPECT_EQ(saved, kFile);
                continue;
            }
            const std::string to = row.to[c];
            std::string expected = kFile + to;
            if (!row.from.empty())
            {
                ASSERT_NE(kFile.find(row.from), std::string::npos);
                expected = Replaced(kFile, row.from, row.after ? row.from + to : to);
            }
            EXPECT_EQ(saved, expected);
            EXPECT_EQ(messages.size(), asksUnderscore ? 1u + (row.writer == Writer::EditPage) : 0u);
            for (const std::string& message : messages)
                EXPECT_NE(message.find("would be"), std::string::npos) << message;
            if (row.writer == Writer::EditPage)
            {
                EXPECT_EQ(FileBytes(exported), ProgramSection(saved));
            }
        }
    }
}
