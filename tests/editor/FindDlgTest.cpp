// The find dialog as a real window, with a notebook of editor pages and a document.

// The control's header must come first (see StyledTextCtrl.h).
#include "StyledTextCtrl.h"

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "BackupDocument.h"
#include "EditPages.h"
#include "EditorTestFiles.h"
#include "EditPanel.h"
#include "EditPanelSig.h"
#include "FindDlg.h"
#include "GuiTest.h"
#include "Preferences.h"
#include "SectionData.h"
#include "SectionKind.h"
#include "SectionTree.h"

namespace
{
// The dialog with its controls in reach, clicked as the user clicks them.
class FindDlgProbe : public wxFindDlg
{
public:
    using wxFindDlg::wxFindDlg;
    using wxFindDlg::m_findButton;
    using wxFindDlg::m_findText;
    using wxFindDlg::m_resultList;

    // Sends a button event straight to the dialog's handler, as a click would, with the child of
    // that id as the event object. Nothing is pumped, so the handler has run by the time Click
    // returns.
    void Click(int id)
    {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(FindWindow(id));
        GetEventHandler()->ProcessEvent(event);
    }
    // The needle is taken as UTF-8, so tests can pass accented text as byte strings.
    void SetText(const char* utf8) { m_findText->SetValue(wxString::FromUTF8(utf8)); }
    // Checks one of the two scope radio buttons and then sends its radio event, because setting
    // the value raises no event for the dialog to act on.
    void SetWholeFile(bool wholeFile)
    {
        (wholeFile ? m_wholeFile : m_currentTab)->SetValue(true);
        wxCommandEvent event(wxEVT_RADIOBUTTON, (wholeFile ? m_wholeFile : m_currentTab)->GetId());
        event.SetEventObject(wholeFile ? m_wholeFile : m_currentTab);
        GetEventHandler()->ProcessEvent(event);
    }
    void SetOptions(bool matchCase, bool wholeWord)
    {
        m_matchCase->SetValue(matchCase);
        m_wholeWord->SetValue(wholeWord);
        // Both boxes are set first, then a single checkbox event under the match-case id tells the
        // dialog the options changed.
        wxCommandEvent event(wxEVT_CHECKBOX, ID_MATCH_CASE);
        event.SetEventObject(m_matchCase);
        GetEventHandler()->ProcessEvent(event);
    }
    // Selects the row and sends a double-click event that carries the row as its int, as the list
    // box would.
    void DoubleClickRow(int row)
    {
        m_resultList->SetSelection(row);
        wxCommandEvent event(wxEVT_LISTBOX_DCLICK, ID_RESULT_LIST);
        event.SetEventObject(m_resultList);
        event.SetInt(row);
        GetEventHandler()->ProcessEvent(event);
    }
};

// Each test gets the sample document read from FindSampleFile, an empty notebook of editor pages
// on the test parent, and preferences from a temporary ini that is also the default for every
// Preferences().
class FindDlgTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        m_prefs = std::make_unique<Preferences>(m_files.Ini());
        std::istringstream in(FindSampleFile());
        m_doc.Read(in);
        m_notebook = new wxAuiNotebook(TestParent(), wxID_ANY);
        TestParent()->SetSize(900, 700);
        m_notebook->SetSize(TestParent()->GetClientSize());
    }
    void TearDown() override
    {
        GuiTest::TearDown();  // the pages go before the document
    }

    // Each dialog searches m_doc and m_notebook. The page opener lets it open a page for a hit
    // whose section has none, which WithoutAPageOpenerOnlyOpenPagesAreShown checks against.
    FindDlgProbe* MakeDialog()
    {
        auto* dialog = new FindDlgProbe(TestParent(), wxID_ANY, &m_doc, m_notebook);
        dialog->SetPageOpener([this](SectionData* section) { return Open(section); });
        return dialog;
    }
    // Opens a section's page as the main window does (captioned, signal comments in their
    // own page).
    wxEditPanel* Open(SectionData* section)
    {
        // Signal comments get wxEditPanel_Sig and every other kind the plain panel. The page is
        // added and selected before the section is loaded into it.
        wxEditPanel* page = section->m_kind == SectionKind::SigComment ? new wxEditPanel_Sig(m_notebook, TestParent())
                                                                       : new wxEditPanel(m_notebook, TestParent());
        m_notebook->AddPage(page, SectionCaption(*section, *m_prefs), true);
        page->LoadSection(section);
        return page;
    }
    // Index into m_doc.m_sections: 0 header, 1 main, 2 sub1, 3 signal comments.
    wxEditPanel* Open(int section) { return Open(m_doc.m_sections[static_cast<std::size_t>(section)]); }

    // One "<section>:<line>:<start><s|e>" word per hit, with 's' when kind is 1 and 'e' otherwise,
    // so a case also checks whether a hit came from stored lines or from page text.
    std::string Describe(const std::vector<FindResult>& hits) const
    {
        std::ostringstream s;
        for (const FindResult& h : hits)
            s << m_doc.IndexOf(h.section) << ':' << h.line << ':' << h.start << (h.kind == 1 ? 's' : 'e') << ' ';
        return s.str();
    }

    // The selected page's section index and selected text.
    std::string Shown() const
    {
        // "<section index> '<selected text>'@<selection start>" for the notebook's selected editor
        // page, or "no page" when none is selected.
        wxEditPanel* page = SelectedEditPage(m_notebook);
        if (page == nullptr)
            return "no page";
        wxStyledTextCtrl* stc = page->GetTextCtrl();
        return std::to_string(m_doc.IndexOf(page->GetSection())) + " '" +
               stc->GetSelectedText().utf8_string() + "'@" + std::to_string(stc->GetSelectionStart());
    }

    // true makes this directory's "initial.ini" the default ini for as long as the fixture lives.
    TempIniDir m_files{true};
    std::unique_ptr<Preferences> m_prefs;
    BackupDocument m_doc;
    wxAuiNotebook* m_notebook = nullptr;
};

TEST_F(FindDlgTest, SearchTable)
{
    // Sections: 0 header, 1 main, 2 sub1, 3 signal comments.
    const struct
    {
        const char* text;
        bool wholeFile, matchCase, wholeWord;
        std::set<int> open;  // sections open in pages (the last one selected)
        const char* hits;
    } cases[] = {
        {"sub1", false, false, false, {}, ""},  // no page: nothing to search
        {"sub1", false, false, false, {1}, "1:1:5e 1:3:30e "},
        {"SUB1", false, true, false, {1}, "1:3:30e "},
        {"sub1", true, false, false, {}, "0:0:12s 1:1:6s 1:3:7s 2:0:9s 2:1:15s 3:1:4s 3:1:8s "},
        {"sub1", true, false, true, {}, "0:0:12s 1:1:6s 1:3:7s 2:0:9s 2:1:15s "},
        {"sub", true, false, true, {}, ""},
        {"CAF\xC3\x89", true, false, false, {}, "2:2:1s 2:3:0s "},
        {"CAF\xC3\x89", true, true, false, {}, ""},
        // Open pages without edits write nothing back at Save: searched as stored.
        {"sub1", true, false, false, {0, 1}, "0:0:12s 1:1:6s 1:3:7s 2:0:9s 2:1:15s 3:1:4s 3:1:8s "},
        {"", true, false, false, {1}, ""},
        {"", false, false, false, {1}, ""},
    };
    // Every case starts from an empty notebook and a new dialog, so no page or result carries over
    // into the next case.
    for (const auto& c : cases)
    {
        while (m_notebook->GetPageCount() > 0)
            m_notebook->DeletePage(0);
        // std::set opens the pages in ascending order and AddPage selects each one, so the highest
        // index is the page the current-tab cases search.
        for (int section : c.open)
            Open(section);
        FindDlgProbe* dialog = MakeDialog();
        dialog->SetText(c.text);
        dialog->SetWholeFile(c.wholeFile);
        dialog->SetOptions(c.matchCase, c.wholeWord);
        dialog->Search();
        EXPECT_EQ(Describe(dialog->GetResults()), c.hits)
            << c.text << " whole file " << c.wholeFile << " case " << c.matchCase << " word " << c.wholeWord;
        dialog->Destroy();
    }
}

// Find Next selects each whole-file hit in order, opening pages through the opener. Once the hits
// run out, each further click reports "Search Completed!".
TEST_F(FindDlgTest, FindNextStepsThroughEveryHitThenSaysCompleted)
{
    FindDlgProbe* dialog = MakeDialog();
    dialog->SetText("sub1");
    dialog->SetWholeFile(true);
    // Stored hits are mapped onto page text. Main's leading tab is gone, so stored start 6 becomes
    // 5. Sub1's two leading blanks are gone, so stored start 15 becomes 13.
    const std::vector<std::string> expected = {
        "0 'sub1'@12",  // the header page shows its first line
        "1 'sub1'@5",   // "\tCALL sub1" is shown as "CALL sub1"
        "1 'SUB1'@30",  // "\t\tx = \"SUB1\"" is shown indented by 3 blanks
        "2 ''@0",       // the keyword line of sub1: the start of its page
        "2 'sub1'@13",
        "3 'sub1'@4",
        "3 'sub1'@8",
    };
    for (const std::string& want : expected)
    {
        dialog->Click(wxFindDlg::ID_FIND);
        EXPECT_EQ(Shown(), want);
    }
    // After the run four pages are open, captioned through SectionCaption, and no message box has
    // come up yet.
    EXPECT_EQ(dialog->m_findButton->GetLabel(), wxS("Find Next"));
    EXPECT_EQ(m_notebook->GetPageCount(), 4u);
    EXPECT_EQ(m_notebook->GetPageText(0), wxS("Version Info"));
    EXPECT_EQ(m_notebook->GetPageText(3), wxS(".SIG_COMMENT"));
    EXPECT_EQ(Dialogs().Count(), 0u);

    // One OK answer is queued for each of the two message boxes the next two clicks raise.
    Dialogs().AnswerMessage(wxID_OK);
    Dialogs().AnswerMessage(wxID_OK);
    dialog->Click(wxFindDlg::ID_FIND);
    dialog->Click(wxFindDlg::ID_FIND);
    ASSERT_EQ(Dialogs().Count(), 2u);
    EXPECT_EQ(Dialogs().Records()[0].message, wxS("Search Completed!"));
    EXPECT_EQ(Dialogs().Records()[0].caption, wxS("Message"));
    EXPECT_EQ(Dialogs().Records()[1].message, wxS("Search Completed!"));

    // A new text starts over; F3 is Find.
    dialog->SetText("SIGNAL");
    wxCommandEvent f3(wxEVT_MENU, wxFindDlg::ID_FIND);
    dialog->GetEventHandler()->ProcessEvent(f3);
    EXPECT_EQ(Shown(), "2 'SIGNAL'@0");
}

// For both an empty and an absent needle, Find ends in the not-found message and Find All in the
// no-results message, and no page is opened.
TEST_F(FindDlgTest, NothingFound)
{
    FindDlgProbe* dialog = MakeDialog();
    dialog->SetWholeFile(true);
    for (const char* text : {"", "nowhere"})
    {
        dialog->SetText(text);
        Dialogs().AnswerMessage(wxID_OK);
        dialog->Click(wxFindDlg::ID_FIND);
        EXPECT_EQ(Dialogs().Last().message, wxS("Search String Not Found!"));
        Dialogs().AnswerMessage(wxID_OK);
        dialog->Click(wxFindDlg::ID_FIND_ALL);
        EXPECT_EQ(Dialogs().Last().message, wxS("No Results Found!"));
        EXPECT_EQ(Dialogs().Last().caption, wxS("Message"));
    }
    EXPECT_EQ(m_notebook->GetPageCount(), 0u);
}

TEST_F(FindDlgTest, WithoutAPageOpenerOnlyOpenPagesAreShown)
{
    // No SetPageOpener here, so the dialog can only select hits in pages that are already open.
    auto* dialog = new FindDlgProbe(TestParent(), wxID_ANY, &m_doc, m_notebook);
    Open(2);
    dialog->SetText("sub1");
    dialog->SetWholeFile(true);
    dialog->Click(wxFindDlg::ID_FIND);  // the header: it has no page, nothing happens
    dialog->Click(wxFindDlg::ID_FIND);  // main's two hits: the same
    dialog->Click(wxFindDlg::ID_FIND);
    EXPECT_EQ(m_notebook->GetPageCount(), 1u);
    dialog->Click(wxFindDlg::ID_FIND);  // sub1 is open: its keyword line, then its body
    EXPECT_EQ(Shown(), "2 ''@0");
    dialog->Click(wxFindDlg::ID_FIND);
    EXPECT_EQ(Shown(), "2 'sub1'@13");
}

TEST_F(FindDlgTest, FindAllListsTheHitsAndGoesToEach)
{
    // The appended line is only in the page, not in the stored lines, so Find All reaches it only
    // by reading the page's live text.
    wxEditPanel* main = Open(1);
    main->GetTextCtrl()->AppendText(wxS("\r\nsub1 = 2"));
    FindDlgProbe* dialog = MakeDialog();
    dialog->SetText("sub1");
    dialog->SetWholeFile(true);
    dialog->Click(wxFindDlg::ID_FIND_ALL);
    ASSERT_TRUE(dialog->m_resultList->IsShown());
    std::string lines;
    for (unsigned i = 0; i < dialog->m_resultList->GetCount(); ++i)
        lines += dialog->m_resultList->GetString(i).utf8_string() + "\n";
    EXPECT_EQ(lines,
              "VQ_1 system sub1(0): VQ_1 system sub1\n"
              ".PROGRAM main()(1): CALL sub1\n"
              ".PROGRAM main()(3):    x = \"SUB1\"\n"
              ".PROGRAM main()(5): sub1 = 2\n"
              ".PROGRAM sub1()(0): .PROGRAM sub1()\n"
              ".PROGRAM sub1()(1):   SIGNAL 1   ; sub1 marker X_END END\n"
              ".SIG_COMMENT(1): X1 \"sub1sub1\"\n"
              ".SIG_COMMENT(1): X1 \"sub1sub1\"\n");
    // The added "sub1" is at byte 42: "CALL sub1\r\nIF a THEN\r\n   x = \"SUB1\"\r\nEND" is 40
    // bytes, then comes a CR LF.
    const std::vector<std::string> expected = {"0 'sub1'@12", "1 'sub1'@5",  "1 'SUB1'@30", "1 'sub1'@42",
                                               "2 ''@0",      "2 'sub1'@13", "3 'sub1'@4",  "3 'sub1'@8"};
    for (int row = 0; row < static_cast<int>(expected.size()); ++row)
    {
        dialog->DoubleClickRow(row);
        EXPECT_EQ(Shown(), expected[static_cast<std::size_t>(row)]) << row;
    }
    // Find All and Find Next keep separate positions.
    EXPECT_EQ(dialog->GetNextResult(), 0) << "Find All does not move Find Next";
}

TEST_F(FindDlgTest, ADoubleClickOnHitsOfTextEditedSinceListsThemAgain)
{
    wxStyledTextCtrl* main = Open(1)->GetTextCtrl();
    main->AppendText(wxS("\r\nsub1 = 2"));
    FindDlgProbe* dialog = MakeDialog();
    dialog->SetText("sub1");
    dialog->SetWholeFile(true);
    dialog->Click(wxFindDlg::ID_FIND_ALL);
    ASSERT_EQ(dialog->m_resultList->GetCount(), 8u);

    // This edit makes the listed positions stale. The double-click notices, searches again and
    // lists the new hits instead of going to the old place.
    main->InsertText(0, wxS("sub1 "));
    dialog->DoubleClickRow(1);
    ASSERT_EQ(dialog->m_resultList->GetCount(), 9u) << "listed again, going nowhere";
    EXPECT_EQ(dialog->m_resultList->GetString(1), wxS(".PROGRAM main()(1): sub1 CALL sub1"));
    EXPECT_EQ(dialog->m_resultList->GetString(2), wxS(".PROGRAM main()(1): sub1 CALL sub1"));
    EXPECT_EQ(Shown(), "1 ''@0");
    dialog->DoubleClickRow(2);
    // Row 2 is the second "sub1" in "sub1 CALL sub1", at byte 10.
    EXPECT_EQ(Shown(), "1 'sub1'@10");
}

TEST_F(FindDlgTest, ForgetsHitsWhenTheDocumentChanges)
{
    FindDlgProbe* dialog = MakeDialog();
    dialog->SetText("sub1");
    dialog->SetWholeFile(true);
    dialog->Click(wxFindDlg::ID_FIND_ALL);
    ASSERT_EQ(dialog->GetResults().size(), 7u);
    ASSERT_EQ(dialog->m_resultList->GetCount(), 7u);

    // A section removed without telling the dialog: its hits go nowhere.
    SectionData* sub1 = m_doc.m_sections[2];
    // RemoveSection alone does not reach the dialog, which still holds hits pointing into sub1.
    ASSERT_TRUE(m_doc.RemoveSection(sub1));
    // Row 4 was sub1's keyword-line hit.
    dialog->DoubleClickRow(4);
    EXPECT_EQ(m_notebook->GetPageCount(), 0u);

    // Told: no hits, an empty list, and a fresh search of what is there now.
    dialog->SetDocument(&m_doc);
    // SetDocument drops the results and the list and clears IsSearched.
    EXPECT_TRUE(dialog->GetResults().empty());
    EXPECT_FALSE(dialog->IsSearched());
    EXPECT_EQ(dialog->m_resultList->GetCount(), 0u);
    dialog->Search();
    // With sub1 removed, the signal comments are now section 2.
    EXPECT_EQ(Describe(dialog->GetResults()), "0:0:12s 1:1:6s 1:3:7s 2:1:4s 2:1:8s ");

    // No document at all.
    dialog->SetDocument(nullptr);
    // After SetDocument(nullptr) there is nothing to search, so Find reports that nothing was
    // found.
    Dialogs().AnswerMessage(wxID_OK);
    dialog->Click(wxFindDlg::ID_FIND);
    EXPECT_EQ(Dialogs().Last().message, wxS("Search String Not Found!"));
}

TEST_F(FindDlgTest, FindAllListsAtMostItsLimit)
{
    // 201 lines of 200 'a' give 201 * 100 = 20100 non-overlapping hits of "aa", and ".MYDATA" adds
    // none. Every hit is kept as a result, but the list stops at MaxListedResults and a message
    // says so.
    SectionData* big = m_doc.CreateSection(SectionKind::Other);
    big->AddLine(".MYDATA");
    for (int i = 0; i < 201; ++i)
        big->AddLine(std::string(200, 'a'));  // 100 hits of "aa" per line
    big->AddLine(".END");
    FindDlgProbe* dialog = MakeDialog();
    dialog->SetText("aa");
    dialog->SetWholeFile(true);
    Dialogs().AnswerMessage(wxID_OK);
    dialog->Click(wxFindDlg::ID_FIND_ALL);
    EXPECT_EQ(dialog->GetResults().size(), 20100u);
    EXPECT_EQ(dialog->m_resultList->GetCount(), static_cast<unsigned>(wxFindDlg::MaxListedResults));
    EXPECT_EQ(Dialogs().Last().message, wxS("20100 results found; only the first 20000 are listed."));
}

TEST_F(FindDlgTest, CurrentTabOnTheVersionInfoPage)
{
    Open(0);
    FindDlgProbe* dialog = MakeDialog();
    dialog->SetText("system");
    dialog->Click(wxFindDlg::ID_FIND);
    EXPECT_EQ(Shown(), "0 'system'@5");
}

// A selection in the current page becomes the find text when the dialog is made. Cancel hides the
// dialog and sets the wxID_CANCEL return code.
TEST_F(FindDlgTest, TakesTheSelectionAndCancelHides)
{
    wxEditPanel* page = Open(1);
    page->GetTextCtrl()->SetSelection(0, 4);
    FindDlgProbe* dialog = MakeDialog();
    EXPECT_EQ(dialog->m_findText->GetValue(), wxS("CALL"));
    dialog->Show();
    dialog->Click(wxID_CANCEL);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(dialog->GetReturnCode(), wxID_CANCEL);
}

// A look at the dialog after "Find All", for the eye (ROVENTA_SCREENSHOTS=<dir>).
TEST_F(FindDlgTest, Screenshot)
{
    // The test is skipped unless this variable names a directory.
    const char* dir = getenv("ROVENTA_SCREENSHOTS");
    if (dir == nullptr)
        GTEST_SKIP() << "set ROVENTA_SCREENSHOTS to a directory to take the screenshot";
    TestParent()->Show();
    FindDlgProbe* dialog = MakeDialog();
    dialog->SetText("sub1");
    dialog->SetWholeFile(true);
    dialog->Show();
    dialog->Click(wxFindDlg::ID_FIND_ALL);
    dialog->DoubleClickRow(2);
    dialog->Move(420, 120);
    dialog->Raise();
    // The predicate never holds, so the call just waits its full limit before the capture.
    WaitFor([] { return false; }, 500);
    // Captures the whole screen into finddlg.png in that directory with ImageMagick's import, and
    // waits for it to finish.
    wxExecute(wxString::Format(wxS("import -window root %s/finddlg.png"), dir), wxEXEC_SYNC);
    TestParent()->Hide();
}
}
