// The main window's find dialogs between edits, page opens and page closes: what they
// find is what a plain search finds in the file that Save writes.

#include "StyledTextCtrl.h"  // first: see there

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <wx/aui/tabart.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "BackupDocument.h"
#include "CommandIds.h"
#include "EditPages.h"
#include "EditPanel.h"
#include "FindDlg.h"
#include "FrameCommandSupport.h"
#include "Screenshot.h"

namespace
{
using namespace framecmd;

const std::string kFile =
    ".PROGRAM main()\r\n"
    "CALL abab\r\n"
    ".END\r\n"
    ".PROGRAM abab()\r\n"
    "abab = 1\r\n"
    "IF abab THEN\r\n"
    "x = abab + abab\r\n"
    "END\r\n"
    ".END\r\n"
    ".PROGRAM other()\r\n"
    "y = 2 ; END of ababa\r\n"
    ".END\r\n";

// Occurrences of `needle` in `text`, each starting after the one before ends.
int Occurrences(const std::string& text, const std::string& needle)
{
    int count = 0;
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size()))
        ++count;
    return count;
}

class MainFrameFindTest : public FrameCommandTest
{
public:  // the steps of a table reach these through the fixture
    wxEditPanel* PageOf(const char* keywordLine) const
    {
        return FindEditPage(m_frame->m_notebook, m_frame->m_document->FindSectionExact(keywordLine));
    }
    wxStyledTextCtrl* TextOf(const char* keywordLine) const
    {
        wxEditPanel* page = PageOf(keywordLine);
        EXPECT_NE(page, nullptr) << keywordLine;
        return page != nullptr ? page->GetTextCtrl() : nullptr;
    }

    // Double click / Enter on the program's tree item.
    void OpenProgram(const wxString& label) const
    {
        const wxTreeItemId item = TreePath(m_frame->m_tree, {wxS("Programs"), label});
        ASSERT_TRUE(item.IsOk()) << label;
        wxTreeEvent event(wxEVT_TREE_ITEM_ACTIVATED, m_frame->m_tree, item);
        m_frame->m_tree->GetEventHandler()->ProcessEvent(event);
    }

    // The page's close button, its question answered with `answer` when it asks one.
    void ClosePage(const char* keywordLine, int answer = 0) const
    {
        wxEditPanel* page = PageOf(keywordLine);
        ASSERT_NE(page, nullptr) << keywordLine;
        if (answer != 0)
            DialogResponder::Get().AnswerMessage(answer);
        const int index = m_frame->m_notebook->GetPageIndex(page);
        ASSERT_TRUE(ClosePageAllowed(m_frame, static_cast<size_t>(index)));
        m_frame->m_notebook->DeletePage(static_cast<size_t>(index));
    }

    // A find dialog of its own (Ctrl+F) searching the whole file for `text`, case matched.
    wxFindDlg* NewFindDialog(const wxString& text) const
    {
        RunCommand(m_frame, ID_FIND);
        wxFindDlg* dialog = m_frame->m_findDlg;
        static_cast<wxTextCtrl*>(dialog->FindWindow(wxFindDlg::ID_FIND_TEXT))->SetValue(text);
        auto* matchCase = static_cast<wxCheckBox*>(dialog->FindWindow(wxFindDlg::ID_MATCH_CASE));
        matchCase->SetValue(true);
        wxCommandEvent ticked(wxEVT_CHECKBOX, wxFindDlg::ID_MATCH_CASE);
        ticked.SetEventObject(matchCase);
        dialog->GetEventHandler()->ProcessEvent(ticked);
        auto* wholeFile = dynamic_cast<wxRadioButton*>(wxWindow::FindWindowByLabel(_("Whole File"), dialog));
        wholeFile->SetValue(true);
        wxCommandEvent chosen(wxEVT_RADIOBUTTON, wholeFile->GetId());
        chosen.SetEventObject(wholeFile);
        dialog->GetEventHandler()->ProcessEvent(chosen);
        return dialog;
    }

    static void Click(wxFindDlg* dialog, int id)
    {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(dialog->FindWindow(id));
        dialog->GetEventHandler()->ProcessEvent(event);
        FlushEvents();
    }

    // "Find All", then its rows.
    static std::vector<std::string> FindAll(wxFindDlg* dialog)
    {
        Click(dialog, wxFindDlg::ID_FIND_ALL);
        const auto* list = static_cast<wxListBox*>(dialog->FindWindow(wxFindDlg::ID_RESULT_LIST));
        std::vector<std::string> rows;
        for (unsigned i = 0; i < list->GetCount(); ++i)
            rows.push_back(list->GetString(i).utf8_string());
        return rows;
    }

    // Rows that agree with `saved`: one per occurrence of `needle` in it, and each line
    // listed as often as it holds the needle.
    static void ExpectRowsOf(const std::vector<std::string>& rows, const std::string& needle,
                             const std::string& saved)
    {
        EXPECT_EQ(static_cast<int>(rows.size()), Occurrences(saved, needle)) << needle;
        std::map<std::string, int> listed;
        for (const std::string& row : rows)
            ++listed[row];
        for (const auto& [row, times] : listed)
        {
            const std::size_t text = row.find("): ");
            ASSERT_NE(text, std::string::npos) << row;
            EXPECT_EQ(times, Occurrences(row.substr(text + 3), needle)) << "row '" << row << "'";
        }
    }

    // The selected page's caption, selected text and the line of its caret.
    std::string Shown() const
    {
        wxEditPanel* page = SelectedEditPage(m_frame->m_notebook);
        if (page == nullptr)
            return "no page";
        wxStyledTextCtrl* stc = page->GetTextCtrl();
        return m_frame->m_notebook->GetPageText(m_frame->m_notebook->GetPageIndex(page)).utf8_string() + " '" +
               stc->GetSelectedText().utf8_string() + "' line " + std::to_string(stc->GetCurrentLine());
    }

    MainFrame* m_frame = nullptr;
};

TEST_F(MainFrameFindTest, FindAllListsWhatSaveWritesBetweenEditsOpensAndCloses)
{
    struct Step
    {
        const char* what;
        std::function<void(MainFrameFindTest&)> act;
    };
    const Step steps[] = {
        {"no page open", [](MainFrameFindTest&) {}},
        {"abab() opened, not edited", [](MainFrameFindTest& t) { t.OpenProgram(wxS("abab()")); }},
        {"abab(): its first line replaced",
         [](MainFrameFindTest& t) {
             wxStyledTextCtrl* stc = t.TextOf(".PROGRAM abab()");
             stc->SetTargetStart(stc->PositionFromLine(0));
             stc->SetTargetEnd(stc->GetLineEndPosition(0));
             stc->ReplaceTarget(wxS("zzz"));
         }},
        {"abab(): a line added at its end",
         [](MainFrameFindTest& t) { t.TextOf(".PROGRAM abab()")->AppendText(wxS("\r\nEND abab")); }},
        {"main() opened and edited",
         [](MainFrameFindTest& t) {
             t.OpenProgram(wxS("main()"));
             t.TextOf(".PROGRAM main()")->AppendText(wxS(" ; abab END"));
         }},
        {"abab() closed, its edits dropped",
         [](MainFrameFindTest& t) { t.ClosePage(".PROGRAM abab()", wxID_NO); }},
        {"main() closed, its edits kept",
         [](MainFrameFindTest& t) { t.ClosePage(".PROGRAM main()", wxID_YES); }},
        {"abab() opened again and edited at its top",
         [](MainFrameFindTest& t) {
             t.OpenProgram(wxS("abab()"));
             t.TextOf(".PROGRAM abab()")->InsertText(0, wxS("abab END\r\n"));
         }},
        {"abab(): every edit undone",
         [](MainFrameFindTest& t) {
             wxStyledTextCtrl* stc = t.TextOf(".PROGRAM abab()");
             while (stc->CanUndo())
                 stc->Undo();
         }},
        {"abab() edited and the file saved",
         [](MainFrameFindTest& t) {
             t.TextOf(".PROGRAM abab()")->AppendText(wxS("\r\nabab"));
             RunCommand(t.m_frame, ID_SAVE);
         }},
    };
    const std::string needles[] = {"abab", "END"};

    // Each step is taken on a fresh window after the steps before it, with a Find All
    // after every one of them, so that the dialogs hold the hits of the step before.
    for (std::size_t last = 0; last < std::size(steps); ++last)
    {
        SCOPED_TRACE(steps[last].what);
        m_frame = OpenBytes(kFile);
        std::vector<wxFindDlg*> dialogs;
        for (const std::string& needle : needles)
            dialogs.push_back(NewFindDialog(wxString::FromUTF8(needle)));
        std::vector<std::vector<std::string>> rows(dialogs.size());
        for (std::size_t step = 0; step <= last; ++step)
        {
            steps[step].act(*this);
            FlushEvents();
            for (std::size_t d = 0; d < dialogs.size(); ++d)
                rows[d] = FindAll(dialogs[d]);
        }

        // A dialog that searches for the first time sees the same.
        std::vector<std::vector<std::string>> fresh;
        for (const std::string& needle : needles)
            fresh.push_back(FindAll(NewFindDialog(wxString::FromUTF8(needle))));

        RunCommand(m_frame, ID_SAVE);
        const std::string saved = FileBytes(m_file);
        for (std::size_t d = 0; d < dialogs.size(); ++d)
        {
            ExpectRowsOf(rows[d], needles[d], saved);
            ExpectRowsOf(fresh[d], needles[d], saved);
            ExpectRowsOf(FindAll(dialogs[d]), needles[d], saved);  // the pages written back
        }
        m_frame->Destroy();
        FlushEvents();
    }
}

TEST_F(MainFrameFindTest, FindNextGoesOnAfterTheLastHitThroughEdits)
{
    m_frame = OpenBytes(kFile);
    OpenProgram(wxS("abab()"));
    wxStyledTextCtrl* abab = TextOf(".PROGRAM abab()");
    abab->InsertText(0, wxS("x = 0\r\n"));
    wxFindDlg* dialog = NewFindDialog(wxS("abab"));

    const char* before[] = {
        ".PROGRAM main() 'abab' line 0",  // a closed program: its page opens
        ".PROGRAM abab() '' line 0",      // the keyword line: the top of the page
        ".PROGRAM abab() 'abab' line 1",
    };
    for (const char* want : before)
    {
        Click(dialog, wxFindDlg::ID_FIND);
        EXPECT_EQ(Shown(), want);
    }

    // Text typed before the hit shown last and a new occurrence after it: Find Next goes
    // on from the hit, through the new one.
    abab->InsertText(0, wxS("yy"));
    abab->AppendText(wxS("\r\nabab = 2"));
    const char* after[] = {
        ".PROGRAM abab() 'abab' line 2", ".PROGRAM abab() 'abab' line 3", ".PROGRAM abab() 'abab' line 3",
        ".PROGRAM abab() 'abab' line 5", ".PROGRAM other() 'abab' line 0",
    };
    for (const char* want : after)
    {
        Click(dialog, wxFindDlg::ID_FIND);
        EXPECT_EQ(Shown(), want);
    }
    DialogResponder::Get().AnswerMessage(wxID_OK);
    Click(dialog, wxFindDlg::ID_FIND);
    EXPECT_EQ(DialogResponder::Get().Last().message, wxS("Search Completed!"));

    // Every occurrence in what Save writes was shown once: 3 before the edit, 5 after.
    RunCommand(m_frame, ID_SAVE);
    EXPECT_EQ(Occurrences(FileBytes(m_file), "abab"), 8);
}
TEST_F(MainFrameFindTest, FindNextGoesOnInTheStoredLinesOfAPageClosedSince)
{
    m_frame = OpenBytes(kFile);
    OpenProgram(wxS("abab()"));
    TextOf(".PROGRAM abab()")->InsertText(0, wxS("zz\r\n"));
    wxFindDlg* dialog = NewFindDialog(wxS("abab"));
    const char* before[] = {".PROGRAM main() 'abab' line 0", ".PROGRAM abab() '' line 0",
                            ".PROGRAM abab() 'abab' line 1"};
    for (const char* want : before)
    {
        Click(dialog, wxFindDlg::ID_FIND);
        EXPECT_EQ(Shown(), want);
    }

    // Its edit dropped: the page opens again from the stored lines, one line shorter.
    ClosePage(".PROGRAM abab()", wxID_NO);
    Click(dialog, wxFindDlg::ID_FIND);
    EXPECT_EQ(Shown(), ".PROGRAM abab() 'abab' line 1");
    EXPECT_EQ(TextOf(".PROGRAM abab()")->GetCurLine(), wxS("IF abab THEN\r\n"));
}

}  // namespace

namespace
{
// A tab drawn by `art` for a page with `caption`, as an image.
wxImage DrawnTab(wxAuiTabArt& art, wxWindow* window, const wxString& caption)
{
    wxBitmap bitmap(400, 40);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    wxAuiNotebookPage page;
    page.caption = caption;
    page.active = true;
    wxRect tab, button;
    int extent = 0;
    art.DrawTab(dc, window, page, wxRect(0, 0, 400, 40), wxAUI_BUTTON_STATE_HIDDEN, &tab, &button, &extent);
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

bool SameImage(const wxImage& a, const wxImage& b)
{
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}
}  // namespace

// A NUL in a section's text is shown, with what follows it, as the mark "<NUL>" where no
// control can draw it: the tree item, the page's tab and the Find All rows. The text
// itself keeps its NUL.
TEST_F(MainFrameFindTest, ANulShowsAsItsMarkInTheTreeTheTabAndFindAll)
{
    m_frame = OpenBytes(std::string(".PROGRAM nu\0ll()\r\n; a\0MARK b MARK\r\n.END\r\n", 39));
    const wxTreeItemId item = TreePath(m_frame->m_tree, {wxS("Programs"), wxS("nu<NUL>ll()")});
    ASSERT_TRUE(item.IsOk()) << "the tree shows: " << Labels(m_frame->m_tree, TreePath(m_frame->m_tree, {wxS("Programs")}))[0];

    OpenProgram(wxS("nu<NUL>ll()"));
    wxEditPanel* page = SelectedEditPage(m_frame->m_notebook);
    ASSERT_NE(page, nullptr);
    const wxString caption = m_frame->m_notebook->GetPageText(m_frame->m_notebook->GetPageIndex(page));
    EXPECT_EQ(caption, wxString(L".PROGRAM nu\0ll()", 16));  // the section's own text
    wxAuiTabArt* art = m_frame->m_notebook->GetArtProvider();
    wxAuiDefaultTabArt plain;
    EXPECT_TRUE(SameImage(DrawnTab(*art, m_frame->m_notebook, caption),
                          DrawnTab(plain, m_frame->m_notebook, wxS(".PROGRAM nu<NUL>ll()"))));
    EXPECT_FALSE(SameImage(DrawnTab(*art, m_frame->m_notebook, caption),
                           DrawnTab(plain, m_frame->m_notebook, wxS(".PROGRAM nu"))));

    wxFindDlg* dialog = NewFindDialog(wxS("MARK"));
    const std::vector<std::string> rows = FindAll(dialog);
    EXPECT_EQ(rows, (std::vector<std::string>{".PROGRAM nu<NUL>ll()(1): ; a<NUL>MARK b MARK",
                                              ".PROGRAM nu<NUL>ll()(1): ; a<NUL>MARK b MARK"}));
    // Rows of hits in a page's text (an edited page, or the page of "Current Tab") show
    // the whole line the page holds, as rows of stored lines do.
    page->GetTextCtrl()->AppendText(wxS(" z"));
    EXPECT_EQ(FindAll(dialog), (std::vector<std::string>{".PROGRAM nu<NUL>ll()(1): ; a<NUL>MARK b MARK z",
                                                         ".PROGRAM nu<NUL>ll()(1): ; a<NUL>MARK b MARK z"}));
    auto* currentTab = dynamic_cast<wxRadioButton*>(wxWindow::FindWindowByLabel(_("Current Tab"), dialog));
    ASSERT_NE(currentTab, nullptr);
    currentTab->SetValue(true);
    wxCommandEvent chosen(wxEVT_RADIOBUTTON, currentTab->GetId());
    chosen.SetEventObject(currentTab);
    dialog->GetEventHandler()->ProcessEvent(chosen);
    while (page->GetTextCtrl()->CanUndo())
        page->GetTextCtrl()->Undo();
    EXPECT_FALSE(page->IsModified());
    EXPECT_EQ(FindAll(dialog), rows);
    m_frame->m_findDlg->Move(m_frame->GetScreenRect().GetRight() - m_frame->m_findDlg->GetSize().x,
                             m_frame->GetScreenRect().GetBottom() - m_frame->m_findDlg->GetSize().y);
    SaveScreenshot(m_frame, wxS("nul-tree-tab"));
    m_frame->m_findDlg->Raise();
    SaveScreenshot(m_frame->m_findDlg, wxS("nul-find-all"));
}
