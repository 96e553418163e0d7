// The main window's menu-bar commands: New, Open, Save, Save As, the encoding items,
// About, and "&Edit" from the tree menu.

#include "StyledTextCtrl.h"  // first: see there

#include <wx/menu.h>

#include "AppTestSupport.h"
#include "FrameCommandSupport.h"
#include "BackupDocument.h"
#include "CommandIds.h"
#include "EditPanel.h"
#include "Preferences.h"

namespace
{
using framecmd::FileBytes;

// Two programs with CRLF line ends. Tests that compare saved bytes expect these exact bytes back,
// so a change here changes the expected strings below.
const char* const kFile = ".PROGRAM main()\r\nHOME\r\n.END\r\n.PROGRAM zeta()\r\nSPEED 10\r\n.END\r\n";

class MainFrameCommandsTest : public framecmd::FrameCommandTest
{
protected:
    // Each call writes kFile afresh into the fixture's temporary directory and opens it in a new
    // frame. m_file then names that copy.
    MainFrame* OpenFile() { return OpenBytes(kFile); }

    // Sends the command with an empty recorded selection, as the menu bar does.
    static void Run(MainFrame* frame, int id) { framecmd::RunCommand(frame, id); }

    // Opens the edit page of the program `name` through the tree's "&Edit" command.
    static wxEditPanel* EditProgram(MainFrame* frame, const wxString& name)
    {
        // The program's tree item is recorded as the selection before the command runs, as the
        // tree's context menu would record it.
        framecmd::RunCommand(frame, ID_EDIT_SECTION,
                             {framecmd::TreePath(frame->m_tree, {wxS("Programs"), name})});
        const int selected = frame->m_notebook->GetSelection();
        // The page is read back as the notebook's selection after the command. A negative
        // selection (no page) gives null, and so does a page of another type through dynamic_cast.
        return selected < 0 ? nullptr : dynamic_cast<wxEditPanel*>(frame->m_notebook->GetPage(selected));
    }
};
}  // namespace

TEST_F(MainFrameCommandsTest, EditOpensThePageOnce)
{
    MainFrame* frame = OpenFile();
    wxEditPanel* page = EditProgram(frame, wxS("zeta()"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetSection(), frame->m_document->FindSectionExact(".PROGRAM zeta()"));
    // A second Edit of the same program selects the page it already has instead of adding one, so
    // the same pointer comes back and the count stays 1.
    EXPECT_EQ(EditProgram(frame, wxS("zeta()")), page);
    EXPECT_EQ(frame->m_notebook->GetPageCount(), 1u);
}

TEST_F(MainFrameCommandsTest, NewAsksThenClosesEveryPageBeforeTheDocumentGoes)
{
    MainFrame* frame = OpenFile();
    ASSERT_NE(EditProgram(frame, wxS("main()")), nullptr);
    BackupDocument* old = frame->m_document;

    // No keeps everything: the document pointer, the path and the open page are unchanged.
    Dialogs().AnswerMessage(wxID_NO);
    Run(frame, ID_NEW);
    EXPECT_EQ(Dialogs().Last().message,
              wxS("Are you sure you want to create a new file?\nYou will lose any unsaved changes you have made.\n"));
    EXPECT_EQ(frame->m_document, old);
    EXPECT_EQ(frame->m_path, m_file);
    EXPECT_EQ(frame->m_notebook->GetPageCount(), 1u);

    // Yes replaces the document with an empty one, clears the path, closes every page and resets
    // the title.
    Dialogs().AnswerMessage(wxID_YES);
    Run(frame, ID_NEW);
    ASSERT_NE(frame->m_document, nullptr);
    EXPECT_TRUE(frame->m_document->m_sections.empty());
    EXPECT_TRUE(frame->m_path.empty());
    EXPECT_EQ(frame->m_notebook->GetPageCount(), 0u);
    EXPECT_EQ(frame->GetTitle(), wxS("Roventa Studio"));

    // An empty document is replaced without a question.
    Run(frame, ID_NEW);
    // The third New meets an empty document, so no box appears and the count stays at the two
    // questions answered above.
    EXPECT_EQ(Dialogs().Count(), 2u);
}

TEST_F(MainFrameCommandsTest, SaveWritesThePagesEdits)
{
    MainFrame* frame = OpenFile();
    wxEditPanel* page = EditProgram(frame, wxS("zeta()"));
    ASSERT_NE(page, nullptr);
    // SetText replaces the page body. FlushEvents lets the change notifications be processed
    // before Save writes the page's edit.
    page->GetTextCtrl()->SetText(wxS("SPEED 20"));
    FlushEvents();
    Run(frame, ID_SAVE);
    EXPECT_EQ(FileBytes(m_file), ".PROGRAM main()\r\nHOME\r\n.END\r\n.PROGRAM zeta()\r\nSPEED 20\r\n.END\r\n");
    EXPECT_FALSE(frame->m_modified);
    // The stored checksum is the new file's, so a later check for outside changes finds this file
    // unchanged.
    EXPECT_EQ(frame->m_fileCrc, frame->FileCrc32(m_file));
}

TEST_F(MainFrameCommandsTest, SaveWithoutAFileNameSaysSo)
{
    MainFrame* frame = MakeFrame();
    Run(frame, ID_NEW);
    Dialogs().AnswerMessage(wxID_OK);
    Run(frame, ID_SAVE);
    EXPECT_EQ(Dialogs().Last().message, wxS("This has not been saved yet, use save as to choose a file name!"));
}

TEST_F(MainFrameCommandsTest, SaveAsThatFailsKeepsPathAndFlag)
{
    MainFrame* frame = OpenFile();
    frame->m_modified = true;
    // A name longer than the file system takes: the file cannot be written.
    Dialogs().AnswerFile(m_dir.File(wxString(wxS('a'), 300) + wxS(".vq")));
    // Answers are used in the order the boxes appear: the file dialog takes the long name, then
    // the failure message takes OK.
    Dialogs().AnswerMessage(wxID_OK);
    Run(frame, ID_SAVEAS);
    // Records()[0] is the file dialog: its message is the prompt and its value the wildcard
    // filter.
    EXPECT_EQ(Dialogs().Records()[0].message, wxS("Choose a file to save as"));
    EXPECT_EQ(Dialogs().Records()[0].value, wxS("Robot Files (*.vq, *.pg)|*.vq;*.pg"));
    EXPECT_EQ(Dialogs().Last().message, wxS("Unable to save file!"));
    EXPECT_EQ(frame->m_path, m_file);
    EXPECT_TRUE(frame->m_modified);

    // A second Save As to a writable name succeeds. The path moves, the flag clears, and the bytes
    // equal the opened file because nothing was edited.
    const wxString other = m_dir.File(wxS("other.vq"));
    Dialogs().AnswerFile(other);
    Run(frame, ID_SAVEAS);
    EXPECT_EQ(frame->m_path, other);
    EXPECT_FALSE(frame->m_modified);
    EXPECT_EQ(FileBytes(other), kFile);
}

TEST_F(MainFrameCommandsTest, OpenAsksAboutTheOpenFileBeforeAnyPageCloses)
{
    MainFrame* frame = OpenFile();
    wxEditPanel* page = EditProgram(frame, wxS("zeta()"));
    ASSERT_NE(page, nullptr);
    page->GetTextCtrl()->SetText(wxS("SPEED 30"));
    FlushEvents();
    const wxString second = m_dir.Write(wxS("second.pg"), ".PROGRAM other()\r\n.END\r\n");

    // Cancel on the file dialog stops Open before any question, so the edited page stays.
    Dialogs().AnswerCancel();  // the file dialog
    Run(frame, ID_OPEN);
    EXPECT_EQ(Dialogs().Last().message, wxS("Choose a file to open"));
    EXPECT_EQ(frame->m_notebook->GetPageCount(), 1u);

    Dialogs().AnswerFile(second);
    // Cancel on the save question leaves the old path and the edited page in place.
    Dialogs().AnswerMessage(wxID_CANCEL);
    Run(frame, ID_OPEN);
    EXPECT_EQ(frame->m_path, m_file);
    ASSERT_EQ(frame->m_notebook->GetPageCount(), 1u);
    EXPECT_TRUE(page->IsModified());

    Dialogs().AnswerFile(second);
    // Yes saves the page's edit into the old file first, then opens the chosen file and closes
    // every page.
    Dialogs().AnswerMessage(wxID_YES);
    Run(frame, ID_OPEN);
    EXPECT_EQ(FileBytes(m_file), ".PROGRAM main()\r\nHOME\r\n.END\r\n.PROGRAM zeta()\r\nSPEED 30\r\n.END\r\n");
    EXPECT_EQ(frame->m_path, second);
    EXPECT_EQ(frame->m_notebook->GetPageCount(), 0u);
}

TEST_F(MainFrameCommandsTest, EncodingItemsRewriteTheIniAndAskForAReload)
{
    MainFrame* frame = OpenFile();
    Dialogs().AnswerMessage(wxID_OK);
    // The item writes initial.ini in the test directory with its encoding number, checks its own
    // menu item, unchecks the other one and updates the preferences. It then asks for a reload
    // without marking the document modified.
    Run(frame, ID_ENCODING_JAPANESE);
    EXPECT_EQ(Dialogs().Last().message, wxS("Please reload the file"));
    EXPECT_EQ(FileBytes(m_dir.File(wxS("initial.ini"))), "[ENCODE] 27");
    EXPECT_TRUE(frame->GetMenuBar()->IsChecked(ID_ENCODING_JAPANESE));
    EXPECT_FALSE(frame->GetMenuBar()->IsChecked(ID_ENCODING_ENGLISH));
    EXPECT_EQ(frame->m_prefs->GetEncoding(), 27);

    Dialogs().AnswerMessage(wxID_OK);
    Run(frame, ID_ENCODING_SPANISH);
    EXPECT_EQ(FileBytes(m_dir.File(wxS("initial.ini"))), "[ENCODE] 3");
    EXPECT_FALSE(frame->m_modified);
}

TEST_F(MainFrameCommandsTest, AboutShowsAModalBox)
{
    MainFrame* frame = MakeFrame();
    Dialogs().AnswerOther(wxID_OK);
    Run(frame, ID_ABOUT);
    ASSERT_EQ(Dialogs().Count(), 1u);
    EXPECT_EQ(Dialogs().Last().kind, DialogKind::Other);
    EXPECT_EQ(Dialogs().Last().caption, wxS("About Roventa Studio"));
}

TEST_F(MainFrameCommandsTest, UnknownAndUnusedIdentifiersDoNothing)
{
    MainFrame* frame = OpenFile();
    // Identifiers with no handler, and ID_SIMULATE, go through the same dispatch. None of them
    // shows a box, opens a page or marks the document.
    for (int id : {6006, 5999, 6031, static_cast<int>(ID_SIMULATE)})
        Run(frame, id);
    EXPECT_EQ(Dialogs().Count(), 0u);
    EXPECT_EQ(frame->m_notebook->GetPageCount(), 0u);
    EXPECT_FALSE(frame->m_modified);
}
