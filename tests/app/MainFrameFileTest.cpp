// The main window with a real backup file: the tree it shows, opening, saving, the file
// watch, the close question, and the pages that tree items open.

#include "StyledTextCtrl.h"  // first: see there

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "BackupDocument.h"
#include "EditPanel.h"
#include "EditPanelSig.h"
#include "FindDlg.h"

#include <wx/display.h>
#include <wx/utils.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include "CommandIds.h"
#include "ProgramEvents.h"

namespace
{
// Reads the whole file in binary, so CRLF line ends survive and saved bytes compare exactly. A
// file that cannot be opened gives an empty string.
std::string Slurp(const wxString& path)
{
    std::ifstream in(static_cast<const char*>(path.fn_str()), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string SampleBytes()
{
    // The sample comes from the test data directory named at build time. Each test writes its own
    // copy, so saves never touch this original.
    return Slurp(wxS(ROVENTA_TEST_DATA "/app/sample.vq"));
}

// `text` with its first `from` replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    // Unlike framecmd::Replaced, a missing `from` fails the test here. So an expected string can't
    // silently equal unchanged text.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

class MainFrameFileTest : public MainFrameTestBase
{
protected:
    // The main window with a copy of the sample file open.
    MainFrame* OpenSample()
    {
        // A fresh copy for each test. The expectation of no box pins that a good file opens
        // without any question.
        m_file = m_dir.Write(wxS("sample.vq"), SampleBytes());
        MainFrame* frame = MakeFrame();
        frame->OpenFile(m_file);
        EXPECT_EQ(Dialogs().Count(), 0u);
        return frame;
    }

    static std::vector<wxString> ChildTexts(wxTreeCtrl* tree, const wxTreeItemId& parent)
    {
        std::vector<wxString> texts;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree->GetFirstChild(parent, cookie); child.IsOk();
             child = tree->GetNextChild(parent, cookie))
            texts.push_back(tree->GetItemText(child));
        return texts;
    }

    // Returns the first child whose label matches exactly. Otherwise it records a failure and
    // returns an invalid id, which a later IsOk assert turns into a stop.
    static wxTreeItemId Child(wxTreeCtrl* tree, const wxTreeItemId& parent, const wxString& text)
    {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree->GetFirstChild(parent, cookie); child.IsOk();
             child = tree->GetNextChild(parent, cookie))
            if (tree->GetItemText(child) == text)
                return child;
        ADD_FAILURE() << "no tree item " << text;
        return wxTreeItemId();
    }

    // The item `text` under the root's child `category` (or the category itself).
    static wxTreeItemId Item(MainFrame* frame, const wxString& category, const wxString& text = wxString())
    {
        // When the category is missing, its invalid id is returned as it is and not searched
        // under.
        const wxTreeItemId node = Child(frame->m_tree, frame->m_tree->GetRootItem(), category);
        return text.empty() || !node.IsOk() ? node : Child(frame->m_tree, node, text);
    }

    // Double click / Enter on a tree item.
    static void Activate(MainFrame* frame, const wxTreeItemId& item)
    {
        ASSERT_TRUE(item.IsOk());
        // The event is handled synchronously by the tree's handler, so any page it opens exists as
        // soon as Activate returns.
        wxTreeEvent event(wxEVT_TREE_ITEM_ACTIVATED, frame->m_tree, item);
        frame->m_tree->GetEventHandler()->ProcessEvent(event);
    }

    static wxEditPanel* Page(MainFrame* frame, size_t index)
    {
        // An out-of-range index gives null, and so does a page that is no wxEditPanel.
        if (index >= frame->m_notebook->GetPageCount())
            return nullptr;
        return dynamic_cast<wxEditPanel*>(frame->m_notebook->GetPage(index));
    }

    // Replaces the text of an edit page as typing would.
    static void Type(wxEditPanel* page, const wxString& text)
    {
        page->GetTextCtrl()->SetText(text);
        // Flushing lets the control's change notifications be processed before the test goes on.
        FlushEvents();
    }

    wxString m_file;
};
}  // namespace

TEST_F(MainFrameFileTest, OpeningAFileShowsItsTree)
{
    MainFrame* frame = OpenSample();
    ASSERT_NE(frame->m_document, nullptr);
    EXPECT_EQ(frame->m_path, m_file);
    EXPECT_EQ(frame->GetTitle(), m_file + wxS(" - Roventa Studio"));
    EXPECT_FALSE(frame->m_modified);
    EXPECT_EQ(frame->m_fileCrc, frame->FileCrc32(m_file));
    // A readable file gives a nonzero checksum. The missing-file tests below show that 0 is what
    // the frame holds for a file it cannot read.
    EXPECT_NE(frame->m_fileCrc, 0u);

    wxTreeCtrl* tree = frame->m_tree;
    const std::vector<wxString> categories = {
        wxS("Version Info"), wxS("RobotData"), wxS("SysData"), wxS("AuxData"), wxS("ZLogic"),
        wxS("Arc Welding"), wxS("DataStorage"), wxS("Condition"), wxS("CBSData"), wxS("Logs"),
        wxS("Programs"), wxS("Trans"), wxS("Joints"), wxS("Reals"), wxS("Strings"),
        wxS("Integers"), wxS("Interface Panel"), wxS("Others")};
    // The root's children come in this fixed order, not sorted by label.
    EXPECT_EQ(ChildTexts(tree, tree->GetRootItem()), categories);
    EXPECT_TRUE(tree->IsExpanded(tree->GetRootItem()));

    // Zeta() comes last. A plain byte compare would put 'Z' before 'a', so the tree's order
    // ignores case.
    const std::vector<wxString> programs = {wxS("alpha(a,b)"), wxS("main() ;main task"), wxS("Zeta()")};
    EXPECT_EQ(ChildTexts(tree, Item(frame, wxS("Programs"))), programs);
    EXPECT_TRUE(tree->IsExpanded(Item(frame, wxS("Programs"))));
    const std::vector<wxString> logic = {wxS(".SIG_COMMENT"), wxS(".ZLOGIC_DATA"), wxS("lsqpg()")};
    EXPECT_EQ(ChildTexts(tree, Item(frame, wxS("ZLogic"))), logic);

    const std::vector<wxString> versions = {
        wxS("VQ Version: VQ_01000010"), wxS("Quendra No1 AMP: AMP-1.20"), wxS("Quendra App: ADU0042-"),
        wxS("Halvex A1: HXUV-A1-00000"), wxS("Halvex B1: HXUW-B1-00000"), wxS("Halvex A2: HXUV-A2-00000"),
        wxS("Model: \"RX200L\""), wxS("Axes: 7")};
    EXPECT_EQ(ChildTexts(tree, Item(frame, wxS("Version Info"))), versions);
    EXPECT_FALSE(tree->IsExpanded(Item(frame, wxS("Version Info"))));
    EXPECT_EQ(tree->GetItemImage(Item(frame, wxS("Programs"), wxS("Zeta()"))), 1);
    EXPECT_EQ(tree->GetItemImage(Item(frame, wxS("ZLogic"), wxS("lsqpg()"))), 12);
}

TEST_F(MainFrameFileTest, TheTreeSortsAsItsOwnOrderSays)
{
    MainFrame* frame = OpenSample();
    const wxTreeItemId programs = Item(frame, wxS("Programs"));
    // After SortChildren, beta() goes between alpha(a,b) and main(): alpha < beta < main < Zeta
    // when case is ignored.
    frame->m_tree->AppendItem(programs, wxS("beta()"));
    frame->m_tree->SortChildren(programs);
    const std::vector<wxString> sorted = {wxS("alpha(a,b)"), wxS("beta()"), wxS("main() ;main task"), wxS("Zeta()")};
    EXPECT_EQ(ChildTexts(frame->m_tree, programs), sorted);
}

TEST_F(MainFrameFileTest, RebuildForgetsTheRecordedSelection)
{
    MainFrame* frame = OpenSample();
    frame->m_selection.Add(Item(frame, wxS("Programs"), wxS("Zeta()")));
    frame->BuildTree();
    // A rebuild replaces the tree items, so any recorded id would name an item that no longer
    // exists. BuildTree empties m_selection.
    EXPECT_TRUE(frame->m_selection.empty());
}

TEST_F(MainFrameFileTest, EditedProgramIsSavedWithExactBytes)
{
    MainFrame* frame = OpenSample();
    Activate(frame, Item(frame, wxS("Programs"), wxS("Zeta()")));
    wxEditPanel* page = Page(frame, 0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(frame->m_notebook->GetPageText(0), wxS(".PROGRAM Zeta()"));
    EXPECT_FALSE(page->IsEditDisabled());

    Type(page, wxS("SPEED 20\nHOME"));
    // The modified flag is set through events, so WaitFor processes them until it is set.
    ASSERT_TRUE(WaitFor([&] { return frame->m_modified; }));
    // CommitAllPages copies page text into the sections, and SaveTo writes what the sections hold.
    frame->CommitAllPages();
    ASSERT_TRUE(frame->SaveTo(frame->m_path));

    // The page body replaces the section's body line. "  SPEED 10" with two leading blanks becomes
    // two lines, and the typed LF becomes CRLF in the file.
    EXPECT_EQ(Slurp(m_file), Replaced(SampleBytes(), "  SPEED 10\r\n", "SPEED 20\r\nHOME\r\n"));
    EXPECT_FALSE(frame->m_modified);
    EXPECT_EQ(frame->m_fileCrc, frame->FileCrc32(m_file));
    EXPECT_EQ(Dialogs().Count(), 0u);
}

TEST_F(MainFrameFileTest, ViewedPagesDoNotChangeTheFile)
{
    MainFrame* frame = OpenSample();
    // Version info and robot data pages open read-only, while program and signal-comment pages are
    // editable. Committing the unedited pages must leave the file byte for byte the same.
    Activate(frame, Item(frame, wxS("Version Info")));
    Activate(frame, Item(frame, wxS("RobotData"), wxS(".ROBOTDATA1")));
    Activate(frame, Item(frame, wxS("Programs"), wxS("main() ;main task")));
    Activate(frame, Item(frame, wxS("ZLogic"), wxS(".SIG_COMMENT")));
    ASSERT_EQ(frame->m_notebook->GetPageCount(), 4u);
    EXPECT_TRUE(Page(frame, 0)->IsEditDisabled());
    EXPECT_TRUE(Page(frame, 1)->IsEditDisabled());
    EXPECT_FALSE(Page(frame, 2)->IsEditDisabled());
    EXPECT_FALSE(Page(frame, 3)->IsEditDisabled());

    frame->CommitAllPages();
    ASSERT_TRUE(frame->SaveTo(frame->m_path));
    EXPECT_EQ(Slurp(m_file), SampleBytes());
}

TEST_F(MainFrameFileTest, ASaveThatFailsKeepsFileFlagAndPath)
{
    MainFrame* frame = OpenSample();
    frame->m_modified = true;
    const std::uint32_t crc = frame->m_fileCrc;
    Dialogs().AnswerMessage(wxID_OK);
    // No file can be created under a path whose parent is a regular file, so the write fails. The
    // frame keeps its flag, path and checksum, and the original stays untouched.
    EXPECT_FALSE(frame->SaveTo(m_file + wxS("/cannot.vq")));  // a file is no directory
    EXPECT_EQ(Dialogs().Last().message, wxS("Unable to save file!"));
    EXPECT_EQ(Dialogs().Last().caption, wxS("Message"));
    EXPECT_TRUE(frame->m_modified);
    EXPECT_EQ(frame->m_path, m_file);
    EXPECT_EQ(frame->m_fileCrc, crc);
    EXPECT_EQ(Slurp(m_file), SampleBytes());
}

TEST_F(MainFrameFileTest, SaveAsMovesThePath)
{
    MainFrame* frame = OpenSample();
    const wxString other = m_dir.File(wxS("copy.vq"));
    // SaveTo with another path acts as Save As: the path and the title follow the new file.
    ASSERT_TRUE(frame->SaveTo(other));
    EXPECT_EQ(frame->m_path, other);
    EXPECT_EQ(frame->GetTitle(), other + wxS(" - Roventa Studio"));
    EXPECT_EQ(Slurp(other), SampleBytes());
}

TEST_F(MainFrameFileTest, SignalCommentEditReachesTheFileAtTheFirstSave)
{
    MainFrame* frame = OpenSample();
    Activate(frame, Item(frame, wxS("ZLogic"), wxS(".SIG_COMMENT")));
    wxEditPanel* page = Page(frame, 0);
    ASSERT_NE(page, nullptr);
    // Typed with Y0002 before X0001. The writer sorts the comment lines, as the expected bytes
    // show.
    Type(page, wxS("CLEAR_COMMENT\nY0002   \"lamp\"\nX0001   \"start button\""));
    frame->CommitAllPages();
    ASSERT_TRUE(frame->SaveTo(frame->m_path));
    EXPECT_NE(Slurp(m_file).find(".SIG_COMMENT\r\nCLEAR_COMMENT\r\nX0001   \"start button\"\r\nY0002   \"lamp\"\r\n.END\r\n"),
              std::string::npos);

    // The writer sorted the comments: the page shows what the file got, so that its next
    // edit goes over the section without a question.
    EXPECT_EQ(page->GetTextCtrl()->GetText(), wxS("CLEAR_COMMENT\r\nX0001   \"start button\"\r\nY0002   \"lamp\""));
    // The refreshed page counts as unmodified. Its next edit then starts from what the file holds,
    // and no question comes.
    EXPECT_FALSE(page->IsModified());
    // "stop" is typed without quotes, and the expected bytes show the writer adds them.
    Type(page, page->GetTextCtrl()->GetText() + wxS("\nX0003   stop"));
    frame->CommitAllPages();
    ASSERT_TRUE(frame->SaveTo(frame->m_path));
    EXPECT_EQ(Dialogs().Count(), 0u);
    EXPECT_NE(Slurp(m_file).find(".SIG_COMMENT\r\nCLEAR_COMMENT\r\nX0001   \"start button\"\r\nX0003   \"stop\"\r\n"
                                 "Y0002   \"lamp\"\r\n.END\r\n"),
              std::string::npos)
        << Slurp(m_file);
}

// The writer gives the signal comments their sorted form at every save. A signal-comment
// page whose save the user stopped (characters kept from becoming "_") still holds only
// the user's changes over what it showed: its next save asks nothing about that sort.
TEST_F(MainFrameFileTest, ASignalCommentPageNotSavedYetIsNotAskedAboutTheSortOfItsSection)
{
    // WriteIni sets the encoding the frame reads. The character typed below can't be written in
    // it, so the save asks about "_".
    WriteIni(27);
    const std::string head = ".PROGRAM main()\r\nHOME\r\n.END\r\n.SIG_COMMENT\r\nCLEAR_COMMENT\r\n";
    // The file holds its comments unsorted, Y before X, so the writer's sort shows in the saved
    // bytes.
    m_file = m_dir.Write(wxS("sig.vq"), head + "Y0002 \"b\"\r\nX0001 \"a\"\r\n.END\r\n");
    MainFrame* frame = MakeFrame();
    frame->OpenFile(m_file);
    frame->OpenEditPage(frame->m_document->FindSectionExact(".SIG_COMMENT"));
    wxEditPanel* page = Page(frame, 0);
    ASSERT_NE(page, nullptr);
    Type(page, wxString::FromUTF8("CLEAR_COMMENT\nY0002 \"b\"\nX0001 \"a\"\nX0003   \"\xC5\xB5\""));  // no CP932 character
    Dialogs().AnswerMessage(wxID_NO);  // "Save with _": no, the page keeps its text
    frame->CommitAllPages();
    // The save still goes through: the section is written sorted from what it held, without the
    // X0003 line the page kept.
    ASSERT_TRUE(frame->SaveTo(frame->m_path));
    EXPECT_EQ(Slurp(m_file), head + "X0001   \"a\"\r\nY0002   \"b\"\r\n.END\r\n");
    // The page stays modified because its text was not written.
    EXPECT_TRUE(page->IsModified());

    // Once the unwritable character is replaced, this save must ask nothing about the sort, so the
    // count stays at the earlier "_" question.
    Type(page, wxS("CLEAR_COMMENT\nY0002 \"b\"\nX0001 \"a\"\nX0003   \"w\""));
    frame->CommitAllPages();
    ASSERT_TRUE(frame->SaveTo(frame->m_path));
    EXPECT_EQ(Dialogs().Count(), 1u) << Dialogs().Last().message;
    EXPECT_EQ(Slurp(m_file), head + "X0001   \"a\"\r\nX0003   \"w\"\r\nY0002   \"b\"\r\n.END\r\n");
    // After a full save the page shows the sorted form the writer produced, with CRLF, and is
    // unmodified.
    EXPECT_EQ(page->GetTextCtrl()->GetText(), wxS("CLEAR_COMMENT\r\nX0001   \"a\"\r\nX0003   \"w\"\r\nY0002   \"b\""));
    EXPECT_FALSE(page->IsModified());
}

TEST_F(MainFrameFileTest, OpeningAnotherFileAsksFirst)
{
    MainFrame* frame = OpenSample();
    const wxString second = m_dir.Write(wxS("second.pg"), ".PROGRAM other()\r\nHOME\r\n.END\r\n");
    Activate(frame, Item(frame, wxS("Programs"), wxS("Zeta()")));
    Type(Page(frame, 0), wxS("SPEED 30"));

    // Cancel: nothing changes, the page keeps its text.
    Dialogs().AnswerMessage(wxID_CANCEL);
    frame->OpenFile(second);
    // Open asks before doing anything else, with three answers, and Cancel leaves the path, the
    // page and its edit as they were.
    EXPECT_EQ(Dialogs().Last().caption, wxS("Question"));
    EXPECT_EQ(Dialogs().Last().message,
              wxS("Save Changes to existing file before opening new?\n\nYes = Save Changes\nNo = Discard "
                  "Changes\nCancel = Leave Open, Don't Open New File"));
    EXPECT_EQ(frame->m_path, m_file);
    ASSERT_EQ(frame->m_notebook->GetPageCount(), 1u);
    EXPECT_TRUE(Page(frame, 0)->IsModified());

    // Yes: the page's edit is saved into the old file, then the new one opens.
    Dialogs().AnswerMessage(wxID_YES);
    frame->OpenFile(second);
    // Yes commits the page and saves it into the old file before the new one opens and the pages
    // close.
    EXPECT_EQ(Slurp(m_file), Replaced(SampleBytes(), "  SPEED 10\r\n", "SPEED 30\r\n"));
    EXPECT_EQ(frame->m_path, second);
    EXPECT_EQ(frame->m_notebook->GetPageCount(), 0u);
    const std::vector<wxString> programs = {wxS("other()")};
    EXPECT_EQ(ChildTexts(frame->m_tree, Item(frame, wxS("Programs"))), programs);
    EXPECT_FALSE(frame->m_modified);

    // No: the new file opens, the old one stays as it is on disk.
    Dialogs().AnswerMessage(wxID_NO);
    // The queued No answers the save question, and the old file opens again.
    frame->OpenFile(m_file);
    EXPECT_EQ(frame->m_path, m_file);
}

// A page whose save the user stopped to keep its characters from becoming "_" would be
// closed with its text by the file opened next: Open goes no further, nothing is written.
TEST_F(MainFrameFileTest, OpeningAnotherFileStopsWhereAPageKeptItsText)
{
    WriteIni(27);
    MainFrame* frame = OpenSample();
    const wxString second = m_dir.Write(wxS("second.pg"), ".PROGRAM other()\r\nHOME\r\n.END\r\n");
    Activate(frame, Item(frame, wxS("Programs"), wxS("Zeta()")));
    // The second page is read-only, so only the first holds an edit.
    Activate(frame, Item(frame, wxS("Version Info")));
    const wxString typed = wxString::FromUTF8("SPEED \xC5\xB5");  // no CP932 character
    Type(Page(frame, 0), typed);

    // Two answers queued in order: the save question, then the question about writing "_".
    Dialogs().AnswerMessage(wxID_YES);  // save changes first
    Dialogs().AnswerMessage(wxID_NO);   // not with "_"
    frame->OpenFile(second);
    EXPECT_TRUE(Dialogs().Last().message.StartsWith(wxS("Some characters cannot be written"))) << Dialogs().Last().message;
    // Open stops here: the path is unchanged, the file is not written, both pages remain, and the
    // page with the unsaved text is the selected one.
    EXPECT_EQ(frame->m_path, m_file);
    EXPECT_EQ(Slurp(m_file), SampleBytes());
    ASSERT_EQ(frame->m_notebook->GetPageCount(), 2u);
    EXPECT_EQ(frame->m_notebook->GetCurrentPage(), Page(frame, 0));
    EXPECT_EQ(Page(frame, 0)->GetTextCtrl()->GetText(), typed);
    EXPECT_TRUE(Page(frame, 0)->IsModified());
}

TEST_F(MainFrameFileTest, AnEditedNewDocumentIsAskedAboutToo)
{
    MainFrame* frame = MakeFrame();
    // NewDocument and BuildTree give an unsaved document with no path, and m_modified is set by
    // hand.
    frame->NewDocument();
    frame->BuildTree();
    frame->m_modified = true;
    const wxString file = m_dir.Write(wxS("a.pg"), ".PROGRAM a()\r\n.END\r\n");

    Dialogs().AnswerMessage(wxID_CANCEL);
    frame->OpenFile(file);
    // Cancel keeps the new document, so the path stays empty.
    EXPECT_TRUE(frame->m_path.empty());

    // Yes asks where to save it.
    const wxString saved = m_dir.File(wxS("new.vq"));
    Dialogs().AnswerMessage(wxID_YES);
    // Yes on a document without a path goes through Save As. The file dialog takes `saved`, the
    // document is written there, and then `file` opens.
    Dialogs().AnswerFile(saved);
    frame->OpenFile(file);
    EXPECT_EQ(Dialogs().Last().caption, wxS("Choose a file to save as"));
    EXPECT_TRUE(wxFileExists(saved));
    EXPECT_EQ(frame->m_path, file);
}

TEST_F(MainFrameFileTest, AMissingFileIsReportedAndTheDocumentKept)
{
    MainFrame* frame = OpenSample();
    BackupDocument* document = frame->m_document;
    const size_t sections = document->m_sections.size();
    Activate(frame, Item(frame, wxS("Programs"), wxS("Zeta()")));
    const wxString missing = m_dir.File(wxS("missing.vq"));

    // Answers are used in the order the boxes come: the save question first, then the failure
    // message.
    Dialogs().AnswerMessage(wxID_NO);   // the save question
    Dialogs().AnswerMessage(wxID_OK);   // the failure
    frame->OpenFile(missing);
    EXPECT_EQ(Dialogs().Last().message, wxS("Unable To Open File: ") + missing);
    EXPECT_EQ(Dialogs().Last().caption, wxS("Message"));
    EXPECT_EQ(frame->m_path, m_file);
    // The failed open keeps the same document object and its sections. Pages are closed all the
    // same, because closing comes before the read fails.
    EXPECT_EQ(frame->m_document, document);
    EXPECT_EQ(document->m_sections.size(), sections);
    EXPECT_EQ(frame->m_notebook->GetPageCount(), 0u);
    EXPECT_EQ(ChildTexts(frame->m_tree, Item(frame, wxS("Programs"))).size(), 3u);
}

TEST_F(MainFrameFileTest, AChangedFileIsOfferedForReloadOnce)
{
    MainFrame* frame = OpenSample();
    // CheckFileChanged compares the file's current checksum with m_fileCrc, and an equal value
    // asks nothing.
    frame->CheckFileChanged();
    EXPECT_EQ(Dialogs().Count(), 0u) << "an unchanged file asks nothing";

    Activate(frame, Item(frame, wxS("Programs"), wxS("Zeta()")));
    // Renaming a program changes the file's checksum.
    m_dir.Write(wxS("sample.vq"), Replaced(SampleBytes(), ".PROGRAM Zeta()", ".PROGRAM Omega()"));
    Dialogs().AnswerMessage(wxID_YES);
    frame->CheckFileChanged();
    EXPECT_EQ(Dialogs().Last().caption, wxS("File Changed"));
    EXPECT_EQ(Dialogs().Last().message,
              wxS("The current file has been changed outside this program.  Do you want to reload the "
                  "file?\n\nYes = Reload File\nNo = Leave Open"));
    // Yes reloads: every page closes and the tree is rebuilt from the new bytes.
    EXPECT_EQ(frame->m_notebook->GetPageCount(), 0u);
    const std::vector<wxString> programs = {wxS("alpha(a,b)"), wxS("main() ;main task"), wxS("Omega()")};
    EXPECT_EQ(ChildTexts(frame->m_tree, Item(frame, wxS("Programs"))), programs);
    EXPECT_FALSE(frame->m_askingReload);

    // No keeps the document and is not asked again for the same change.
    m_dir.Write(wxS("sample.vq"), SampleBytes());
    // No keeps the document, and the new checksum is remembered. So the next check of the same
    // bytes asks nothing, and the count stays 2.
    Dialogs().AnswerMessage(wxID_NO);
    frame->CheckFileChanged();
    EXPECT_EQ(Dialogs().Count(), 2u);
    EXPECT_EQ(ChildTexts(frame->m_tree, Item(frame, wxS("Programs"))), programs);
    frame->CheckFileChanged();
    EXPECT_EQ(Dialogs().Count(), 2u);

    // A file that disappeared is reported once; Yes finds nothing and changes nothing.
    wxRemoveFile(m_file);
    // A deleted file is reported once and m_fileCrc becomes 0. The reload finds nothing, so the
    // tree keeps the old programs, and later checks of the still-missing file ask nothing.
    Dialogs().AnswerMessage(wxID_YES);
    frame->CheckFileChanged();
    EXPECT_EQ(Dialogs().Count(), 3u);
    EXPECT_EQ(frame->m_fileCrc, 0u);
    EXPECT_EQ(ChildTexts(frame->m_tree, Item(frame, wxS("Programs"))), programs);
    frame->CheckFileChanged();
    EXPECT_EQ(Dialogs().Count(), 3u);
}

// Yes to "File Changed" closes every page: the question names the pages whose edits that
// discards, and only those.
TEST_F(MainFrameFileTest, TheReloadQuestionNamesThePagesWithUnsavedEdits)
{
    const wxString question =
        wxS("The current file has been changed outside this program.  Do you want to reload the file?");
    const wxString answers = wxS("\n\nYes = Reload File\nNo = Leave Open");
    MainFrame* frame = OpenSample();
    Activate(frame, Item(frame, wxS("Programs"), wxS("Zeta()")));
    Activate(frame, Item(frame, wxS("Programs"), wxS("main() ;main task")));
    Activate(frame, Item(frame, wxS("Programs"), wxS("alpha(a,b)")));
    ASSERT_EQ(frame->m_notebook->GetPageCount(), 3u);

    // Viewed pages lose nothing: the question is the plain one.
    m_dir.Write(wxS("sample.vq"), Replaced(SampleBytes(), "  SPEED 10", "  SPEED 11"));
    // Only viewed pages are open, so the question carries no page list.
    Dialogs().AnswerMessage(wxID_NO);
    frame->CheckFileChanged();
    EXPECT_EQ(Dialogs().Last().message, question + answers);

    Type(Page(frame, 0), wxS("SPEED 40"));
    // Pages 0 (Zeta) and 2 (alpha) are edited, page 1 is not. The list names just those two, in
    // page order.
    Type(Page(frame, 2), wxS("HOME 2"));
    m_dir.Write(wxS("sample.vq"), Replaced(SampleBytes(), "  SPEED 10", "  SPEED 12"));
    Dialogs().AnswerMessage(wxID_NO);
    frame->CheckFileChanged();
    EXPECT_EQ(Dialogs().Last().caption, wxS("File Changed"));
    // No is the default button because Yes discards the named edits.
    EXPECT_EQ(Dialogs().Last().style, wxYES_NO | wxICON_QUESTION | wxNO_DEFAULT) << "Yes discards the edits";
    const wxString named = wxS("\n\nA reload discards the unsaved changes of these pages:\n    .PROGRAM Zeta()\n"
                               "    .PROGRAM alpha(a,b)");
    EXPECT_EQ(Dialogs().Last().message, question + named + answers);
    // No leaves every page and its text in place.
    ASSERT_EQ(frame->m_notebook->GetPageCount(), 3u);
    EXPECT_EQ(Page(frame, 0)->GetTextCtrl()->GetText(), wxS("SPEED 40"));

    m_dir.Write(wxS("sample.vq"), Replaced(SampleBytes(), "  SPEED 10", "  SPEED 13"));
    Dialogs().AnswerMessage(wxID_YES);
    frame->CheckFileChanged();
    EXPECT_EQ(Dialogs().Last().message, question + named + answers);
    EXPECT_EQ(frame->m_notebook->GetPageCount(), 0u);
    // Yes closed the pages and read the new bytes, so the section now holds the file's SPEED 13.
    EXPECT_EQ(frame->m_document->FindSectionExact(".PROGRAM Zeta()")->m_lines[1], "  SPEED 13");
}

TEST_F(MainFrameFileTest, ANewDocumentIsNotWatched)
{
    MainFrame* frame = MakeFrame();
    frame->NewDocument();
    // A document without a path is never checked, even with a nonzero stored checksum.
    frame->m_fileCrc = 1234;
    frame->CheckFileChanged();
    EXPECT_EQ(Dialogs().Count(), 0u);
}

TEST_F(MainFrameFileTest, ClosingWithChangesAsks)
{
    MainFrame* frame = OpenSample();
    Activate(frame, Item(frame, wxS("Programs"), wxS("Zeta()")));
    Type(Page(frame, 0), wxS("SPEED 40"));

    Dialogs().AnswerMessage(wxID_NO);
    // On No, Close returns false, the frame is not queued for deletion, and the page keeps its
    // text.
    EXPECT_FALSE(frame->Close());
    EXPECT_EQ(Dialogs().Last().caption, wxS("Close without saving?"));
    EXPECT_EQ(Dialogs().Last().message,
              wxS("You have unsaved changes, do you want to exit without saving?\n\nYes = Exit, Discarding "
                  "Changes\nNo = Leave Open"));
    EXPECT_FALSE(wxPendingDelete.Member(frame));
    ASSERT_EQ(frame->m_notebook->GetPageCount(), 1u);
    EXPECT_EQ(Page(frame, 0)->GetTextCtrl()->GetText(), wxS("SPEED 40"));

    Dialogs().AnswerMessage(wxID_YES);
    // On Yes the frame is queued for deletion without writing, so the file keeps its original
    // bytes.
    EXPECT_TRUE(frame->Close());
    EXPECT_TRUE(wxPendingDelete.Member(frame)) << "the window is going";
    EXPECT_EQ(Slurp(m_file), SampleBytes());
}

TEST_F(MainFrameFileTest, ClosingWithoutChangesAsksNothing)
{
    MainFrame* frame = OpenSample();
    Activate(frame, Item(frame, wxS("Version Info")));
    EXPECT_TRUE(frame->Close());
    EXPECT_EQ(Dialogs().Count(), 0u);
    EXPECT_TRUE(wxPendingDelete.Member(frame)) << "the window is going";
}

TEST_F(MainFrameFileTest, ActivatingAnItemTwiceOpensOnePage)
{
    MainFrame* frame = OpenSample();
    Activate(frame, Item(frame, wxS("Programs"), wxS("Zeta()")));
    Activate(frame, Item(frame, wxS("Version Info")));
    // A second activation of Version Info selects its page instead of adding one.
    Activate(frame, Item(frame, wxS("Version Info")));
    ASSERT_EQ(frame->m_notebook->GetPageCount(), 2u);
    EXPECT_EQ(frame->m_notebook->GetPageText(1), wxS("Version Info"));
    Activate(frame, Item(frame, wxS("Programs"), wxS("Zeta()")));
    EXPECT_EQ(frame->m_notebook->GetPageCount(), 2u);
    // Activating Zeta() again selects its existing page 0.
    EXPECT_EQ(frame->m_notebook->GetSelection(), 0);

    // Nodes that stand for no section only open or close.
    const wxTreeItemId programs = Item(frame, wxS("Programs"));
    // Programs starts expanded, so the first activation collapses it and the second expands it
    // again.
    Activate(frame, programs);
    EXPECT_FALSE(frame->m_tree->IsExpanded(programs));
    Activate(frame, programs);
    EXPECT_TRUE(frame->m_tree->IsExpanded(programs));
    // The root stands for no section and opens no page.
    Activate(frame, frame->m_tree->GetRootItem());
    EXPECT_EQ(frame->m_notebook->GetPageCount(), 2u);

    // The "Interface Panel" node opens the designer once (the sample's panel line is short).
    Dialogs().AnswerMessage(wxID_OK);
    // The message about the short panel line is answered OK, and the designer page still opens.
    Activate(frame, Item(frame, wxS("Interface Panel")));
    ASSERT_EQ(frame->m_notebook->GetPageCount(), 3u);
    EXPECT_EQ(frame->m_notebook->GetPageText(2), wxS("Interface Panel"));
    frame->m_notebook->SetSelection(0);
    Activate(frame, Item(frame, wxS("Interface Panel")));
    // A second activation selects the designer's existing page instead of adding one.
    EXPECT_EQ(frame->m_notebook->GetPageCount(), 3u);
    EXPECT_EQ(frame->m_notebook->GetSelection(), 2);
}

TEST_F(MainFrameFileTest, PagesOpenReadOnlyBySectionKind)
{
    // A log, signal comments, a condition, and two programs whose headers differ only in their
    // comments.
    m_file = m_dir.Write(wxS("kinds.vq"),
                         ".SIG_COMMENTLOG\r\nline\r\n.END\r\n.SIG_COMMENT\r\nX1 \"a\"\r\n.END\r\n"
                         ".CONDITION\r\nc\r\n.END\r\n.PROGRAM dup() ;first\r\nA\r\n.END\r\n"
                         ".PROGRAM dup() ;second\r\nB\r\n.END\r\n");
    MainFrame* frame = MakeFrame();
    frame->OpenFile(m_file);
    Activate(frame, Item(frame, wxS("Logs"), wxS(".SIG_COMMENTLOG")));
    Activate(frame, Item(frame, wxS("ZLogic"), wxS(".SIG_COMMENT")));
    Activate(frame, Item(frame, wxS("Condition"), wxS(".CONDITION")));
    Activate(frame, Item(frame, wxS("Programs"), wxS("dup() ;first")));
    Activate(frame, Item(frame, wxS("Programs"), wxS("dup() ;second")));
    ASSERT_EQ(frame->m_notebook->GetPageCount(), 5u);
    EXPECT_TRUE(Page(frame, 0)->IsEditDisabled()) << "a log stays read-only";
    EXPECT_EQ(dynamic_cast<wxEditPanel_Sig*>(Page(frame, 0)), nullptr) << "a log is a plain page";
    EXPECT_FALSE(Page(frame, 1)->IsEditDisabled());
    EXPECT_NE(dynamic_cast<wxEditPanel_Sig*>(Page(frame, 1)), nullptr) << "the signal-comment page";
    EXPECT_TRUE(Page(frame, 2)->IsEditDisabled());
    // Two programs whose captions agree are still two pages, each with its own text.
    EXPECT_EQ(frame->m_notebook->GetPageText(3), wxS(".PROGRAM dup() "));
    EXPECT_EQ(frame->m_notebook->GetPageText(4), wxS(".PROGRAM dup() "));
    EXPECT_EQ(Page(frame, 3)->GetSection(), frame->m_document->m_programs[0]);
    EXPECT_EQ(Page(frame, 4)->GetSection(), frame->m_document->m_programs[1]);
}

TEST_F(MainFrameFileTest, CalledProgramOpensByName)
{
    MainFrame* frame = OpenSample();
    // The event carries only a program name without parameters. "nothing" matches no program and
    // opens nothing, while "alpha" opens alpha(a,b). Both are posted, and WaitFor processes them.
    wxCommandEvent event(wxEVT_OPEN_PROGRAM, 0);
    event.SetString(wxS("nothing"));
    wxPostEvent(frame, event);
    event.SetString(wxS("alpha"));
    wxPostEvent(frame, event);
    ASSERT_TRUE(WaitFor([&] { return frame->m_notebook->GetPageCount() == 1; }));
    EXPECT_EQ(frame->m_notebook->GetPageText(0), wxS(".PROGRAM alpha(a,b)"));
}

TEST_F(MainFrameFileTest, ClosingAModifiedPageAsksThePageQuestion)
{
    MainFrame* frame = OpenSample();
    Activate(frame, Item(frame, wxS("Programs"), wxS("Zeta()")));
    Activate(frame, Item(frame, wxS("Version Info")));
    // ClosePageAllowed says whether a page close may go ahead.
    EXPECT_TRUE(ClosePageAllowed(frame, 1)) << "an unchanged page closes without a question";
    Type(Page(frame, 0), wxS("SPEED 50"));

    Dialogs().AnswerMessage(wxID_CANCEL);
    // Cancel keeps the page open.
    EXPECT_FALSE(ClosePageAllowed(frame, 0));
    EXPECT_EQ(Dialogs().Last().message,
              wxS("Save Changes to program?\n\nYes = Save Changes\nNo = Discard Changes\nCancel = Leave Open"));
    Dialogs().AnswerMessage(wxID_YES);
    // Yes commits the page's text into its section before allowing the close. Here that section is
    // the file's first program.
    EXPECT_TRUE(ClosePageAllowed(frame, 0));
    EXPECT_EQ(frame->m_document->m_programs[0]->m_lines[1], "SPEED 50");
}

TEST_F(MainFrameFileTest, CloseAllPagesForgetsThePagePointers)
{
    MainFrame* frame = OpenSample();
    Activate(frame, Item(frame, wxS("Programs"), wxS("Zeta()")));
    wxWindow* stand = frame->m_notebook->GetPage(0);
    // Any page will do as the remembered plot page: only the pointer matters here.
    frame->m_plotPage = reinterpret_cast<wxDataPlotPanel*>(stand);
    // CloseAllPages also clears every remembered special-page pointer, so none is left naming a
    // destroyed page.
    frame->CloseAllPages();
    EXPECT_EQ(frame->m_notebook->GetPageCount(), 0u);
    EXPECT_EQ(frame->m_plotPage, nullptr);
    EXPECT_EQ(frame->m_ladderPage, nullptr);
    EXPECT_EQ(frame->m_textPage, nullptr);
    EXPECT_EQ(frame->m_ioPage, nullptr);
}

TEST_F(MainFrameFileTest, FindCommandSearchesTheFileAndForgetsHitsOfAReplacedDocument)
{
    MainFrame* frame = OpenSample();
    wxCommandEvent find(wxEVT_MENU, ID_FIND);
    frame->GetEventHandler()->ProcessEvent(find);
    // Find opens a dialog that is shown and bound to the frame's current document.
    ASSERT_NE(frame->m_findDlg, nullptr);
    EXPECT_TRUE(frame->m_findDlg->IsShown());
    EXPECT_EQ(frame->m_findDlg->GetDocument(), frame->m_document);

    static_cast<wxTextCtrl*>(wxWindow::FindWindowById(wxFindDlg::ID_FIND_TEXT, frame->m_findDlg))
        ->ChangeValue(wxS("Zeta"));
    auto* wholeFile = dynamic_cast<wxRadioButton*>(
        wxWindow::FindWindowByLabel(_("Whole File"), frame->m_findDlg));
    ASSERT_NE(wholeFile, nullptr);
    // The Whole File scope searches every section.
    wholeFile->SetValue(true);
    frame->m_findDlg->Search();
    EXPECT_FALSE(frame->m_findDlg->GetResults().empty());
    // Going to a hit opens its section as a page.
    frame->m_findDlg->GoToResult(0);
    EXPECT_EQ(frame->m_notebook->GetPageCount(), 1u) << "going to a hit opens its section";

    // Another file replaces the document: the dialog forgets every hit at once.
    const wxString other = m_dir.Write(wxS("other.vq"), ".PROGRAM only()\r\nX\r\n.END\r\n");
    Dialogs().AnswerMessage(wxID_NO);
    frame->OpenFile(other);
    // Opening a file drops every hit at once and rebinds the dialog to the new document.
    // GoToResult(0) on the empty list then opens nothing.
    EXPECT_TRUE(frame->m_findDlg->GetResults().empty());
    EXPECT_EQ(frame->m_findDlg->GetDocument(), frame->m_document);
    frame->m_findDlg->GoToResult(0);  // nothing left to go to
    EXPECT_EQ(frame->m_notebook->GetPageCount(), 0u);

    // Each Ctrl+F is a dialog of its own; the one open is not reused.
    wxFindDlg* first = frame->m_findDlg;
    // A second Find makes a new dialog, and the first stays shown.
    frame->GetEventHandler()->ProcessEvent(find);
    ASSERT_NE(frame->m_findDlg, nullptr);
    EXPECT_NE(frame->m_findDlg, first);
    EXPECT_TRUE(first->IsShown());
    EXPECT_EQ(frame->m_findDlg->GetDocument(), frame->m_document);
}

TEST_F(MainFrameFileTest, EachFindDialogOpensBesideTheLastAndOnTheScreen)
{
    MainFrame* frame = OpenSample();
    frame->SetSize(100, 80, 800, 600);
    FlushEvents();
    // The first display's client area: every dialog must fit inside it.
    const wxRect screen = wxDisplay(0u).GetClientArea();
    // The frame's rectangle is read back because a window manager may have placed it elsewhere.
    const wxRect rect = frame->GetRect();  // a window manager may have placed it elsewhere
    wxCommandEvent find(wxEVT_MENU, ID_FIND);
    std::vector<wxFindDlg*> dialogs;
    for (int i = 0; i < 3; ++i)
    {
        frame->GetEventHandler()->ProcessEvent(find);
        dialogs.push_back(frame->m_findDlg);
    }
    FlushEvents();
    // The first one's corner in the frame's middle.
    EXPECT_EQ(dialogs[0]->GetPosition(), wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
    EXPECT_EQ(dialogs[1]->GetPosition(), dialogs[0]->GetPosition() + wxPoint(30, 30));
    EXPECT_EQ(dialogs[2]->GetPosition(), dialogs[1]->GetPosition() + wxPoint(30, 30));

    // Near the screen's corner: the first one is moved onto the screen, the next starts the
    // cascade again from the screen's corner.
    for (wxFindDlg* dialog : dialogs)
        dialog->Hide();
    // With the 800x600 size, the frame's centre lands at (right-100, bottom). A dialog cornered
    // there would stand off the screen.
    frame->Move(screen.GetRight() - 500, screen.GetBottom() - 300);
    FlushEvents();
    for (int i = 0; i < 2; ++i)
    {
        frame->GetEventHandler()->ProcessEvent(find);
        dialogs.push_back(frame->m_findDlg);
    }
    FlushEvents();
    for (size_t i = 3; i < dialogs.size(); ++i)
        EXPECT_TRUE(screen.Contains(dialogs[i]->GetRect())) << i << ": " << dialogs[i]->GetPosition().x << ","
                                                            << dialogs[i]->GetPosition().y;
    // The two dialogs do not share one position.
    EXPECT_NE(dialogs[3]->GetPosition(), dialogs[4]->GetPosition());
}

TEST_F(MainFrameFileTest, FindHitsSurviveASaveAndGoWhenSectionsChange)
{
    MainFrame* frame = OpenSample();
    wxCommandEvent find(wxEVT_MENU, ID_FIND);
    std::vector<wxFindDlg*> dialogs;
    for (int i = 0; i < 2; ++i)
    {
        frame->GetEventHandler()->ProcessEvent(find);
        wxFindDlg* dialog = frame->m_findDlg;
        static_cast<wxTextCtrl*>(wxWindow::FindWindowById(wxFindDlg::ID_FIND_TEXT, dialog))->ChangeValue(wxS("Zeta"));
        dynamic_cast<wxRadioButton*>(wxWindow::FindWindowByLabel(_("Whole File"), dialog))->SetValue(true);
        dialog->Search();
        // Both dialogs hold hits for "Zeta" in the whole file.
        ASSERT_FALSE(dialog->GetResults().empty());
        dialogs.push_back(dialog);
    }
    ASSERT_NE(dialogs[0], dialogs[1]);
    const std::size_t hits = dialogs[0]->GetResults().size();

    // A page with a change, then Save: the sections stay what they were, so do the hits.
    Activate(frame, Item(frame, wxS("Programs"), wxS("Zeta()")));
    auto* page = dynamic_cast<wxEditPanel*>(frame->m_notebook->GetPage(0));
    ASSERT_NE(page, nullptr);
    // AppendText changes the page, and the Save command commits and writes it.
    page->GetTextCtrl()->AppendText(wxS("\r\nX=1"));
    wxCommandEvent save(wxEVT_MENU, ID_SAVE);
    frame->GetEventHandler()->ProcessEvent(save);
    EXPECT_FALSE(frame->m_modified);
    // Save keeps the same section objects, so each dialog keeps the same number of hits.
    for (wxFindDlg* dialog : dialogs)
        EXPECT_EQ(dialog->GetResults().size(), hits);

    // A reload replaces every section: every dialog forgets its hits.
    Dialogs().AnswerMessage(wxID_NO);
    // Reopening the same path replaces every section. Every dialog, not only the newest, drops its
    // hits and follows the new document.
    frame->OpenFile(frame->m_path);
    for (wxFindDlg* dialog : dialogs)
    {
        EXPECT_TRUE(dialog->GetResults().empty());
        EXPECT_EQ(dialog->GetDocument(), frame->m_document);
    }
}

// Sends a text drop to the page's control as the control announces one before it
// inserts the text; returns the drop result the page leaves (copy: the text goes in).
wxDragResult DropOnPage(wxEditPanel* page, const wxString& text)
{
    // The event is built the way the control announces a drop, at the end of its text. The page's
    // handler may set the result to wxDragNone to keep the text out.
    wxStyledTextCtrl* stc = page->GetTextCtrl();
    wxStyledTextEvent drop(wxEVT_STC_DO_DROP, stc->GetId());
    drop.SetEventObject(stc);
    drop.SetDragText(text);
    drop.SetDragResult(wxDragCopy);
    drop.SetPosition(stc->GetLength());
    stc->GetEventHandler()->ProcessEvent(drop);
    return drop.GetDragResult();
}

TEST_F(MainFrameFileTest, SectionLinesTypedOrDroppedIntoAPageStayInItsSection)
{
    MainFrame* frame = OpenSample();
    Activate(frame, Item(frame, wxS("Programs"), wxS("Zeta()")));
    wxEditPanel* page = Page(frame, 0);
    ASSERT_NE(page, nullptr);

    // Sections dropped on the page are merged as on the window, not typed into the text.
    EXPECT_EQ(DropOnPage(page, wxS(".PROGRAM dropped()\r\nJMOVE p1\r\n.END\r\n")), wxDragNone);
    EXPECT_TRUE(WaitFor([&] { return frame->m_document->FindSectionExact(".PROGRAM dropped()") != nullptr; }));
    EXPECT_EQ(page->GetTextCtrl()->GetText().Find(wxS("dropped")), wxNOT_FOUND);
    // Other text stays an ordinary drop.
    EXPECT_EQ(DropOnPage(page, wxS("LMOVE p2")), wxDragCopy);

    // Lines typed (or pasted) that would read back as section bounds.
    wxStyledTextCtrl* stc = page->GetTextCtrl();
    stc->GotoPos(stc->GetLength());
    // Three typed lines begin with a section keyword (.END, .PROGRAM, .TRANS), so the save reports
    // 3 lines.
    stc->AddText(wxS("\r\n.END\r\n.PROGRAM typed()\r\nSPEED 20\r\n.TRANS\r\nlast"));
    Dialogs().AnswerMessage(wxID_OK);
    wxCommandEvent save(wxEVT_MENU, ID_SAVE);
    frame->GetEventHandler()->ProcessEvent(save);
    ASSERT_GE(Dialogs().Count(), 1u);
    EXPECT_EQ(Dialogs().Last().caption, wxS("Message"));
    EXPECT_TRUE(Dialogs().Last().message.StartsWith(wxS("3 line(s) began like a section keyword")))
        << Dialogs().Last().message;
    // The count is kept so that the next save can show it adds no report.
    const std::size_t told = Dialogs().Count();

    // Read again: every line is still in its section, the dropped program is one of its own.
    BackupDocument again;
    std::istringstream in(Slurp(frame->m_path));
    again.Read(in);
    const SectionData* zeta = again.FindSectionExact(".PROGRAM Zeta()");
    ASSERT_NE(zeta, nullptr);
    // Read back, the three lines carry a leading blank. They stay body lines of Zeta, "typed()" is
    // no section, and the section count matches the document in memory.
    EXPECT_EQ(zeta->m_lines, (std::vector<std::string>{".PROGRAM Zeta()", "SPEED 10", " .END", " .PROGRAM typed()",
                                                       "SPEED 20", " .TRANS", "last", ".END"}));
    EXPECT_EQ(again.FindSectionExact(".PROGRAM typed()"), nullptr);
    EXPECT_EQ(again.m_sections.size(), frame->m_document->m_sections.size());
    const SectionData* dropped = again.FindSectionExact(".PROGRAM dropped()");
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(dropped->m_lines, (std::vector<std::string>{".PROGRAM dropped()", "JMOVE p1", ".END"}));

    // Saved again, the page tells nothing more: the lines already stand behind their blank.
    stc->AppendText(wxS("\r\nmore"));
    // The lines already start with their blank, so this save reports nothing new.
    frame->GetEventHandler()->ProcessEvent(save);
    EXPECT_EQ(Dialogs().Count(), told);
}

// With ROVENTA_SHOTS=<dir>: the whole screen (pop-ups included) as <dir>/<name>.
void ShootScreen(const char* name)
{
    wxString dir;
    // Without the variable nothing is taken, so normal runs skip the pictures.
    if (!wxGetEnv(wxS("ROVENTA_SHOTS"), &dir))
        return;
    // Only for the picture: let the display server draw what changed, then take what it
    // shows (pop-ups included).
    WaitFor([] { return false; }, 300);
    wxArrayString out, errors;
    // ImageMagick's import grabs the root window. It runs synchronously, so the picture exists
    // before the test goes on.
    wxExecute(wxS("import -window root ") + dir + wxS("/") + wxString::FromUTF8(name), out, errors, wxEXEC_SYNC);
}

TEST_F(MainFrameFileTest, TheLongCommentTipGoesWithItsTab)
{
    MainFrame* frame = OpenSample();
    frame->Show();
    Activate(frame, Item(frame, wxS("ZLogic"), wxS(".SIG_COMMENT")));
    auto* sig = dynamic_cast<wxEditPanel_Sig*>(Page(frame, 0));
    ASSERT_NE(sig, nullptr);
    wxStyledTextCtrl* stc = sig->GetTextCtrl();
    stc->GotoPos(stc->GetLength());
    // A 32-character comment is added and the caret placed inside it. CheckCaretLine then shows
    // the call tip the assert expects.
    stc->AddText(wxS("\r\nX0002   \"") + wxString(wxS('c'), 32) + wxS("\""));
    stc->GotoPos(stc->GetLength() - 1);
    sig->CheckCaretLine();
    ASSERT_TRUE(stc->CallTipActive());
    ShootScreen("tip-shown.png");

    // Another tab: the notebook hides the page, and the tip goes with it.
    Activate(frame, Item(frame, wxS("Programs"), wxS("Zeta()")));
    ASSERT_EQ(frame->m_notebook->GetSelection(), 1);
    EXPECT_FALSE(sig->IsShown());
    // Another tab hides the signal page, and its call tip closes with it.
    EXPECT_FALSE(stc->CallTipActive());
    ShootScreen("tip-other-tab.png");

    // Back on the signal comments, the caret on the long comment: the tip is back.
    frame->m_notebook->SetSelection(0);
    stc->SetFocus();
    // Back on the page with the caret on the long line, CheckCaretLine shows the tip again.
    sig->CheckCaretLine();
    EXPECT_TRUE(stc->CallTipActive());
    ShootScreen("tip-back.png");
}

TEST_F(MainFrameFileTest, TerminalCommandOpensTheTerminalPage)
{
    MainFrame* frame = OpenSample();
    Activate(frame, Item(frame, wxS("Programs"), wxS("Zeta()")));
    // Deleting the program page leaves the terminal as the only page, at index 0.
    frame->m_notebook->DeletePage(0);
    wxCommandEvent terminal(wxEVT_MENU, ID_TERMINAL);
    frame->GetEventHandler()->ProcessEvent(terminal);
    ASSERT_EQ(frame->m_notebook->GetPageCount(), 1u);
    EXPECT_EQ(frame->m_notebook->GetPageText(0), wxS("Terminal"));
}
