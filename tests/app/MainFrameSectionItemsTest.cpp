// Section commands on files whose tree shows equal or look-alike labels: each item leads to
// its own section, names are compared as the tree shows them, and a typed name is stored so
// that it reads back as typed. Every command is followed by Save and a look at the bytes.

#include "StyledTextCtrl.h"  // first: see there

#include <string>

#include "AppTestSupport.h"
#include "FrameCommandSupport.h"
#include "CommandIds.h"
#include "EditPanel.h"
#include "TextPanel.h"

namespace
{
using framecmd::FileBytes;
using framecmd::Replaced;
using framecmd::TreePath;

// Two programs and two logs with equal keyword lines, the second of each last in the tree's
// sort of equal texts as in the file.
const std::string kEqual =
    ".PROGRAM dup()\r\nA=1\r\n.END\r\n.ERRLOG\r\nE=1\r\n.END\r\n"
    ".PROGRAM dup()\r\nB=2\r\n.END\r\n.ERRLOG\r\nE=2\r\n.END\r\n";
const std::string kSecondDup = ".PROGRAM dup()\r\nB=2\r\n.END\r\n";
const std::string kSecondLog = ".ERRLOG\r\nE=2\r\n.END\r\n";

const std::string kTwoSpg =
    ".PROGRAM spg()\r\nSOUT 2001 = 1001\r\n.END\r\n.PROGRAM spg()\r\nSOUT 2002 = 1002\r\n.END\r\n";

// "grüße" stored as UTF-8; the tree shows it as "grüße()".
const std::string kGrusseLine = ".PROGRAM gr\xC3\xBC\xC3\x9F" "e()";
const std::string kLookAlike = kGrusseLine + "\r\nA=1\r\n.END\r\n.PROGRAM other()\r\nB=2\r\n.END\r\n";
const std::string kOther = ".PROGRAM other()\r\nB=2\r\n.END\r\n";

// CP932: FA 4A reads as "\u2160" (Roman numeral one), B6 C5 as half-width kana.
const std::string kJapanese = ".PROGRAM \xFA\x4A()\r\n.END\r\n.PROGRAM kana\xB6\xC5()\r\nA=1\r\n.END\r\n";

const wchar_t kGrusse[] = L"gr\u00fc\u00dfe";
const wchar_t kMassDeg[] = L"Ma\u00df\u00b0";  // as Windows-1252 "DF B0": UTF-8 for U+07F0

const char kExists[] = "A program with that name already exists!";
const char kUnstorable[] = "The program name contains characters that cannot be stored in the file.";

std::string Without(const std::string& text, const std::string& piece)
{
    return Replaced(text, piece, std::string());
}

// The `nth` (from 1) child of `category` whose label is `label`.
wxTreeItemId NthItem(wxTreeCtrl* tree, const wxString& category, const wxString& label, int nth)
{
    const wxTreeItemId parent = TreePath(tree, {category});
    if (!parent.IsOk() || label.empty())
        return parent;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = tree->GetFirstChild(parent, cookie); c.IsOk(); c = tree->GetNextChild(parent, cookie))
        if (tree->GetItemText(c) == label && --nth == 0)
            return c;
    return wxTreeItemId();
}

class MainFrameSectionItemsTest : public framecmd::FrameCommandTest
{
};
}  // namespace

TEST_F(MainFrameSectionItemsTest, EachItemLeadsToItsOwnSectionAndNamesReadBackAsTyped)
{
    const struct
    {
        const char* what;
        int encoding;
        std::string file;
        int command;
        const wchar_t* category;
        const wchar_t* label;  // empty: the category node itself
        int nth;               // which of the items with that label
        const wchar_t* typed;  // the name dialog's answer, or the edit page's new text
        const char* refusal;   // the message that refuses the command, or null
        const wchar_t* shows;  // a label under "Programs" afterwards, or the text of the page opened
        std::string saved;
    } rows[] = {
        {"Delete the second of two equal programs", 0, kEqual, ID_DELETE, L"Programs", L"dup()", 2, nullptr,
         nullptr, nullptr, Without(kEqual, kSecondDup)},
        {"Delete the second of two equal logs", 0, kEqual, ID_DELETE, L"Logs", L".ERRLOG", 2, nullptr, nullptr,
         nullptr, Without(kEqual, kSecondLog)},
        {"Rename the second of two equal programs", 0, kEqual, ID_RENAME_PROGRAM, L"Programs", L"dup()", 2,
         L"moved", nullptr, L"moved()", Replaced(kEqual, kSecondDup, ".PROGRAM moved()\r\nB=2\r\n.END\r\n")},
        {"Copy the second of two equal programs", 0, kEqual, ID_COPY_PROGRAM, L"Programs", L"dup()", 2, L"copy",
         nullptr, L"copy()", kEqual + ".PROGRAM copy()\r\nB=2\r\n.END\r\n"},
        {"Edit the second of two equal programs", 0, kEqual, ID_EDIT_SECTION, L"Programs", L"dup()", 2, L"B=3",
         nullptr, L"B=2", Replaced(kEqual, "B=2", "B=3")},
        {"Simulate the second of two spg() programs", 0, kTwoSpg, ID_SIMULATE, L"ZLogic", L"spg()", 2, nullptr,
         nullptr, L"SOUT 2002 = 1002", kTwoSpg},
        {"New with a name shown by a UTF-8 line", 0, kLookAlike, ID_NEW_PROGRAM, L"Programs", L"", 1, kGrusse,
         kExists, nullptr, kLookAlike},
        {"Rename to a name shown by a UTF-8 line", 0, kLookAlike, ID_RENAME_PROGRAM, L"Programs", L"other()", 1,
         kGrusse, kExists, nullptr, kLookAlike},
        {"Copy under a name shown by a UTF-8 line", 0, kLookAlike, ID_COPY_PROGRAM, L"Programs", L"other()", 1,
         kGrusse, kExists, nullptr, kLookAlike},
        {"New with a name whose code-page bytes read as UTF-8", 0, kLookAlike, ID_NEW_PROGRAM, L"Programs", L"", 1,
         kMassDeg, nullptr, L"Ma\u00df\u00b0()", kLookAlike + ".PROGRAM Ma\xC3\x9F\xC2\xB0()\r\n.END\r\n"},
        {"Rename to a name whose code-page bytes read as UTF-8", 0, kLookAlike, ID_RENAME_PROGRAM, L"Programs",
         L"other()", 1, kMassDeg, nullptr, L"Ma\u00df\u00b0()",
         Replaced(kLookAlike, ".PROGRAM other()", ".PROGRAM Ma\xC3\x9F\xC2\xB0()")},
        {"Copy under a name whose code-page bytes read as UTF-8", 0, kLookAlike, ID_COPY_PROGRAM, L"Programs",
         L"gr\u00fc\u00dfe()", 1, L"Ma\u00df\u00b0(A)", nullptr, L"ma\u00df\u00b0(a)",
         kLookAlike + ".PROGRAM ma\xC3\x9F\xC2\xB0(a)\r\nA=1\r\n.END\r\n"},
        {"New with a name that differs in case: code-page bytes", 0, kLookAlike, ID_NEW_PROGRAM, L"Programs", L"",
         1, L"Gr\u00fc\u00dfe", nullptr, L"Gr\u00fc\u00dfe()", kLookAlike + ".PROGRAM Gr\xFC\xDF" "e()\r\n.END\r\n"},
        {"New under ISO-8859-3: code-page bytes that read back", 3, kOther, ID_NEW_PROGRAM, L"Programs", L"", 1,
         kMassDeg, nullptr, L"Ma\u00df\u00b0()", kOther + ".PROGRAM Ma\xDF\xB0()\r\n.END\r\n"},
        {"New under CP932: the encoding's own bytes", 27, kOther, ID_NEW_PROGRAM, L"Programs", L"", 1,
         L"deg\u00b0", nullptr, L"deg\u00b0()", kOther + ".PROGRAM deg\x81\x8B()\r\n.END\r\n"},
        {"New under CP932 with kana", 27, kJapanese, ID_NEW_PROGRAM, L"Programs", L"", 1, L"\u30ab\u30ca",
         nullptr, L"\u30ab\u30ca()", kJapanese + ".PROGRAM \x83\x4A\x83\x69()\r\n.END\r\n"},
        {"Rename under CP932 to a name shown by FA 4A", 27, kJapanese, ID_RENAME_PROGRAM, L"Programs",
         L"kana\uff76\uff85()", 1, L"\u2160", kExists, nullptr, kJapanese},
        {"Copy under CP932 as a Roman numeral", 27, kJapanese, ID_COPY_PROGRAM, L"Programs", L"\u2160()", 1,
         L"\u2161", nullptr, L"\u2161()", kJapanese + ".PROGRAM \x87\x55()\r\n.END\r\n"},
        {"New under CP932: a name no bytes of which read back", 27, kOther, ID_NEW_PROGRAM, L"Programs", L"", 1,
         kMassDeg, kUnstorable, nullptr, kOther},
    };

    int number = 0;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        Dialogs().Reset();
        WriteIni(row.encoding);
        MainFrame* frame = OpenBytes(row.file, wxString::Format(wxS("row%d.vq"), ++number));
        const wxTreeItemId item = NthItem(frame->m_tree, row.category, row.label, row.nth);
        ASSERT_TRUE(item.IsOk());

        if (row.command == ID_DELETE)
            Dialogs().AnswerMessage(wxID_YES);
        else if (row.typed && row.command != ID_EDIT_SECTION)
            Dialogs().AnswerText(row.typed);
        if (row.refusal)
            Dialogs().AnswerMessage(wxID_OK);
        framecmd::RunCommand(frame, row.command, {item});
        EXPECT_EQ(Dialogs().PendingAnswers(), 0u);
        if (row.refusal)
        {
            EXPECT_EQ(Dialogs().Last().message.utf8_string(), row.refusal);
        }

        if (row.command == ID_EDIT_SECTION)
        {
            auto* page = dynamic_cast<wxEditPanel*>(frame->m_notebook->GetCurrentPage());
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(page->GetTextCtrl()->GetText(), wxString(row.shows));
            page->GetTextCtrl()->SetText(row.typed);
            FlushEvents();
        }
        else if (row.command == ID_SIMULATE)
        {
            ASSERT_NE(frame->m_textPage, nullptr);
            EXPECT_NE(frame->m_textPage->GetText().find(row.shows), wxString::npos) << frame->m_textPage->GetText();
        }
        else if (row.shows)
        {
            EXPECT_TRUE(TreePath(frame->m_tree, {wxS("Programs"), row.shows}).IsOk());
        }

        framecmd::RunCommand(frame, ID_SAVE);
        EXPECT_EQ(FileBytes(m_file), row.saved);
        frame->StopSimulation();
    }
}
