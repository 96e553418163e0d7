// The "File Changed" watch against commands that wait on the user: while a command's
// question or name dialog is open, a change of the file on disk and an activation of the
// window reload nothing; the check comes at the next activation after the command. A
// command that resumes after its dialog never works on contents read meanwhile.

#include "StyledTextCtrl.h"  // first: see there

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "BackupDocument.h"
#include "CommandIds.h"
#include "EditPanel.h"
#include "FrameCommandSupport.h"
#include "IFPanel.h"
#include "ProgramDropTarget.h"
#include "ProgramEvents.h"
#include "UserPrompt.h"

namespace
{
using framecmd::FileBytes;
using framecmd::TreePath;

const char* const kFile =
    ".INTER_PANEL_P\r\n1,2,3\r\n.END\r\n"
    ".INTER_PANEL_TITLE\r\n\"title\"\r\n.END\r\n"
    ".PROGRAM aaa()\r\nHOME\r\n.END\r\n"
    ".PROGRAM bbb()\r\nSPEED 10\r\n.END\r\n"
    ".TRANS\r\np1 1 2 3\r\n.END\r\n";

// The same file as another program leaves it: other sections at the same places.
const char* const kChangedFile =
    ".PROGRAM other()\r\nHOME\r\n.END\r\n"
    ".PROGRAM zzz()\r\nSPEED 5\r\n.END\r\n"
    ".TRANS\r\np9 9 9 9\r\n.END\r\n";

class MainFrameWatchTest : public framecmd::FrameCommandTest
{
protected:
    MainFrame* Open()
    {
        MainFrame* frame = OpenBytes(kFile);
        EXPECT_EQ(Dialogs().Count(), 0u);
        return frame;
    }

    // What happens while a dialog of `frame` is open: another program rewrites the file
    // and the window is activated. Nothing may be asked or read then.
    std::function<void()> ChangeFileAndActivate(MainFrame* frame)
    {
        return [this, frame] {
            m_dir.Write(wxS("robot.vq"), kChangedFile);
            const size_t dialogs = Dialogs().Count();
            const std::uint64_t generation = frame->m_document->Generation();
            EXPECT_TRUE(frame->IsBusy());
            frame->CheckFileChanged();
            EXPECT_EQ(Dialogs().Count(), dialogs) << "the watch asked under an open dialog";
            EXPECT_EQ(frame->m_document->Generation(), generation) << "the document was read again";
        };
    }

    // The activation after the command: the change is offered now; No keeps the document.
    void ExpectCheckAfterwards(MainFrame* frame)
    {
        EXPECT_FALSE(frame->IsBusy());
        Dialogs().AnswerMessage(wxID_NO);
        frame->CheckFileChanged();
        EXPECT_EQ(Dialogs().Last().caption, wxS("File Changed"));
    }

    static wxEditPanel* OpenPage(MainFrame* frame, const std::string& keywordLine, const wxString& text)
    {
        SectionData* section = frame->m_document->FindSectionExact(keywordLine);
        EXPECT_NE(section, nullptr) << keywordLine;
        frame->OpenEditPage(section);
        auto* page = dynamic_cast<wxEditPanel*>(frame->m_notebook->GetPage(frame->m_notebook->GetSelection()));
        EXPECT_NE(page, nullptr);
        if (page && !text.empty())
        {
            page->GetTextCtrl()->SetText(text);
            FlushEvents();
        }
        return page;
    }

    static std::vector<std::string> Lines(MainFrame* frame, const std::string& keywordLine)
    {
        const SectionData* section = frame->m_document->FindSectionExact(keywordLine);
        return section ? section->m_lines : std::vector<std::string>{"(missing " + keywordLine + ")"};
    }
};
}  // namespace

TEST_F(MainFrameWatchTest, SaveQuestionsOfSeveralPagesReloadNothing)
{
    MainFrame* frame = Open();
    OpenPage(frame, ".INTER_PANEL_P", wxS("4,5,6"));
    OpenPage(frame, ".INTER_PANEL_TITLE", wxS("\"new title\""));

    // Each interface-panel page asks before it writes; between the two questions the file
    // changes and the window is activated.
    Dialogs().AnswerMessage(wxID_YES);
    Dialogs().Then(ChangeFileAndActivate(frame));
    Dialogs().AnswerMessage(wxID_YES);
    framecmd::RunCommand(frame, ID_SAVE);

    ASSERT_EQ(Dialogs().Count(), 2u);
    EXPECT_TRUE(Dialogs().Last().message.StartsWith(wxS("The current text save would trigger refresh")));
    EXPECT_EQ(frame->m_notebook->GetPageCount(), 2u);
    const std::string saved = FileBytes(m_file);
    EXPECT_EQ(saved, std::string(".INTER_PANEL_P\r\n4,5,6\r\n.END\r\n"
                                 ".INTER_PANEL_TITLE\r\n\"new title\"\r\n.END\r\n"
                                 ".PROGRAM aaa()\r\nHOME\r\n.END\r\n"
                                 ".PROGRAM bbb()\r\nSPEED 10\r\n.END\r\n"
                                 ".TRANS\r\np1 1 2 3\r\n.END\r\n"));
    EXPECT_FALSE(frame->m_modified);
    frame->CheckFileChanged();  // the file on disk is the one just saved
    EXPECT_EQ(Dialogs().Count(), 2u);
}

TEST_F(MainFrameWatchTest, MergeQuestionsOfADropReloadNothing)
{
    MainFrame* frame = Open();
    DropOffer offer;
    offer.hasSections = true;
    offer.sectionBytes = ".PROGRAM aaa()\r\nHOME 2\r\n.END\r\n.PROGRAM bbb()\r\nSPEED 99\r\n.END\r\n";
    ASSERT_TRUE(frame->m_dropTarget->Deliver(offer));

    Dialogs().AnswerMessage(wxID_YES);
    Dialogs().Then(ChangeFileAndActivate(frame));
    Dialogs().AnswerMessage(wxID_YES);
    ASSERT_TRUE(WaitFor([&] { return Dialogs().Count() == 2 && !frame->IsBusy(); }));

    EXPECT_EQ(Lines(frame, ".PROGRAM aaa()"), (std::vector<std::string>{".PROGRAM aaa()", "HOME 2", ".END"}));
    EXPECT_EQ(Lines(frame, ".PROGRAM bbb()"), (std::vector<std::string>{".PROGRAM bbb()", "SPEED 99", ".END"}));
    EXPECT_EQ(Lines(frame, ".TRANS"), (std::vector<std::string>{".TRANS", "p1 1 2 3", ".END"}));
    EXPECT_TRUE(frame->m_modified);
    ExpectCheckAfterwards(frame);
    EXPECT_EQ(Lines(frame, ".PROGRAM bbb()")[1], "SPEED 99");
}

TEST_F(MainFrameWatchTest, PageCloseQuestionReloadsNothing)
{
    MainFrame* frame = Open();
    OpenPage(frame, ".PROGRAM bbb()", wxS("SPEED 50"));

    Dialogs().AnswerMessage(wxID_YES);
    Dialogs().Then(ChangeFileAndActivate(frame));
    wxAuiNotebookEvent event(wxEVT_AUINOTEBOOK_PAGE_CLOSE, frame->m_notebook->GetId());
    event.SetSelection(0);
    event.SetEventObject(frame->m_notebook);
    frame->m_notebook->GetEventHandler()->ProcessEvent(event);

    EXPECT_TRUE(event.IsAllowed());
    EXPECT_EQ(Dialogs().Last().message,
              wxS("Save Changes to program?\n\nYes = Save Changes\nNo = Discard Changes\nCancel = Leave Open"));
    EXPECT_EQ(Lines(frame, ".PROGRAM bbb()"), (std::vector<std::string>{".PROGRAM bbb()", "SPEED 50", ".END"}));
    ExpectCheckAfterwards(frame);
}

TEST_F(MainFrameWatchTest, NameDialogsOfRenameAndCopyReloadNothing)
{
    MainFrame* frame = Open();

    Dialogs().AnswerText(wxS("ccc()"));
    Dialogs().Then(ChangeFileAndActivate(frame));
    framecmd::RunCommand(frame, ID_RENAME_PROGRAM, {TreePath(frame->m_tree, {wxS("Programs"), wxS("bbb()")})});
    EXPECT_EQ(Lines(frame, ".PROGRAM ccc()"), (std::vector<std::string>{".PROGRAM ccc()", "SPEED 10", ".END"}));
    EXPECT_EQ(Lines(frame, ".TRANS"), (std::vector<std::string>{".TRANS", "p1 1 2 3", ".END"}));

    Dialogs().AnswerText(wxS("ddd()"));
    Dialogs().Then(ChangeFileAndActivate(frame));
    framecmd::RunCommand(frame, ID_COPY_PROGRAM, {TreePath(frame->m_tree, {wxS("Programs"), wxS("aaa()")})});
    EXPECT_EQ(Lines(frame, ".PROGRAM ddd()"), (std::vector<std::string>{".PROGRAM ddd()", "HOME", ".END"}));
    EXPECT_EQ(Lines(frame, ".PROGRAM aaa()"), (std::vector<std::string>{".PROGRAM aaa()", "HOME", ".END"}));
    EXPECT_EQ(frame->m_document->m_sections.size(), 6u);
    ExpectCheckAfterwards(frame);
}

// Should anything read the file into the document while the name dialog is open, the
// command finds its section gone, even where a new section took the old one's address.
TEST_F(MainFrameWatchTest, ARenameAfterTheContentsWereReadAgainDoesNothing)
{
    MainFrame* frame = Open();
    Dialogs().AnswerText(wxS("ccc()"));
    Dialogs().Then([this, frame] {
        m_dir.Write(wxS("robot.vq"), kChangedFile);
        frame->OpenFile(m_file);
    });
    Dialogs().AnswerMessage(wxID_NO);  // "Save Changes to existing file before opening new?"
    framecmd::RunCommand(frame, ID_RENAME_PROGRAM, {TreePath(frame->m_tree, {wxS("Programs"), wxS("bbb()")})});

    EXPECT_EQ(frame->m_document->m_sections.size(), 3u);
    EXPECT_EQ(Lines(frame, ".PROGRAM other()"), (std::vector<std::string>{".PROGRAM other()", "HOME", ".END"}));
    EXPECT_EQ(Lines(frame, ".PROGRAM zzz()"), (std::vector<std::string>{".PROGRAM zzz()", "SPEED 5", ".END"}));
    EXPECT_EQ(Lines(frame, ".TRANS"), (std::vector<std::string>{".TRANS", "p9 9 9 9", ".END"}));
    EXPECT_FALSE(frame->m_modified);
}

// A file dropped on the window while a command waits on its name dialog opens only once
// the command has ended: opening would replace every section under it.
TEST_F(MainFrameWatchTest, AFileDroppedUnderADialogOpensAfterTheCommand)
{
    MainFrame* frame = Open();
    const wxString other = m_dir.Write(wxS("other.vq"), kChangedFile);
    Dialogs().AnswerText(wxS("ccc()"));
    Dialogs().Then([this, frame, other] {
        const size_t dialogs = Dialogs().Count();
        wxCommandEvent drop(wxEVT_FILE_DROPPED);
        drop.SetString(other);
        frame->GetEventHandler()->ProcessEvent(drop);
        FlushEvents();  // as the dialog's own event loop would
        EXPECT_EQ(Dialogs().Count(), dialogs) << "the drop was handled under the dialog";
        EXPECT_EQ(frame->m_path, m_file);
    });
    Dialogs().AnswerMessage(wxID_NO);  // then: "Save Changes to existing file before opening new?"
    framecmd::RunCommand(frame, ID_RENAME_PROGRAM, {TreePath(frame->m_tree, {wxS("Programs"), wxS("bbb()")})});

    ASSERT_TRUE(WaitFor([&] { return frame->m_path == other; }));
    EXPECT_TRUE(Dialogs().Last().message.StartsWith(wxS("Save Changes to existing file before opening new?")));
    EXPECT_EQ(Lines(frame, ".PROGRAM zzz()"), (std::vector<std::string>{".PROGRAM zzz()", "SPEED 5", ".END"}));
    EXPECT_EQ(FileBytes(m_file), kFile) << "the renamed program was not saved: the answer was No";
}

// The platform's print dialog is no modal dialog of the toolkit; the page marks its wait.
TEST_F(MainFrameWatchTest, AWaitOutsideTheToolkitsDialogsReloadsNothing)
{
    MainFrame* frame = Open();
    {
        const UserPrompt::WaitScope waiting;
        ChangeFileAndActivate(frame)();
    }
    ExpectCheckAfterwards(frame);
}

namespace
{
const wxChar* const kReloadQuestion =
    wxS("The current file has been changed outside this program.  Do you want to reload the file?");
const wxChar* const kReloadAnswers = wxS("\n\nYes = Reload File\nNo = Leave Open");
const wxChar* const kSectionsLost = wxS("\n\nA reload discards the unsaved changes of these sections:");

// Another program rewrites the frame's file; the window is activated and `answer` given.
void ChangeFileAndCheck(MainFrame* frame, const std::string& bytes, int answer)
{
    std::ofstream(static_cast<const char*>(frame->m_path.fn_str()), std::ios::binary | std::ios::trunc) << bytes;
    DialogResponder::Get().AnswerMessage(answer);
    frame->CheckFileChanged();
    EXPECT_EQ(DialogResponder::Get().Last().caption, wxS("File Changed"));
}

// What the question lists for fourteen dropped programs: the first twelve and a count.
wxString ManyAdded()
{
    wxString text;
    for (int i = 1; i <= 12; ++i)
        text += wxString::Format(wxS("\n    Added: .PROGRAM p%d()"), i);
    return text + wxS("\n    and 2 more");
}

std::string ManyDropped()
{
    std::string bytes;
    for (int i = 1; i <= 14; ++i)
        bytes += ".PROGRAM p" + std::to_string(i) + "()\r\nHOME\r\n.END\r\n";
    return bytes;
}
}  // namespace

// A reload replaces the whole document: besides the pages, the "File Changed" question
// names what the document's own sections lose, also after commands that leave the modified
// flag clear. No keeps every change for the next Save; after it the question is plain again.
TEST_F(MainFrameWatchTest, TheReloadQuestionNamesTheSectionsChangedSinceTheFileWasRead)
{
    const std::string file = kFile;
    const std::string bbb = ".PROGRAM bbb()\r\nSPEED 10\r\n.END\r\n";
    const struct
    {
        const char* what;
        std::function<void(MainFrame*)> act;
        wxString named;  // what the question says between its first line and its answers
        std::string saved;
    } rows[] = {
        {"Delete",
         [](MainFrame* frame) {
             DialogResponder::Get().AnswerMessage(wxID_YES);
             framecmd::RunCommand(frame, ID_DELETE, {TreePath(frame->m_tree, {wxS("Programs"), wxS("bbb()")})});
         },
         wxString(kSectionsLost) + wxS("\n    Deleted: .PROGRAM bbb()"), framecmd::Replaced(file, bbb, "")},
        {"Rename",
         [](MainFrame* frame) {
             DialogResponder::Get().AnswerText(wxS("ccc"));
             framecmd::RunCommand(frame, ID_RENAME_PROGRAM,
                                  {TreePath(frame->m_tree, {wxS("Programs"), wxS("aaa()")})});
         },
         wxString(kSectionsLost) + wxS("\n    Renamed: .PROGRAM aaa() to .PROGRAM ccc()"),
         framecmd::Replaced(file, ".PROGRAM aaa()", ".PROGRAM ccc()")},
        {"Copy As",
         [](MainFrame* frame) {
             DialogResponder::Get().AnswerText(wxS("ddd"));
             framecmd::RunCommand(frame, ID_COPY_PROGRAM, {TreePath(frame->m_tree, {wxS("Programs"), wxS("bbb()")})});
         },
         wxString(kSectionsLost) + wxS("\n    Added: .PROGRAM ddd()"),
         file + ".PROGRAM ddd()\r\nSPEED 10\r\n.END\r\n"},
        {"New program",
         [](MainFrame* frame) {
             DialogResponder::Get().AnswerText(wxS("eee"));
             framecmd::RunCommand(frame, ID_NEW_PROGRAM, {TreePath(frame->m_tree, {wxS("Programs")})});
         },
         wxString(kSectionsLost) + wxS("\n    Added: .PROGRAM eee()"), file + ".PROGRAM eee()\r\n.END\r\n"},
        {"Create Joints",
         [](MainFrame* frame) { framecmd::RunCommand(frame, ID_CREATE_JOINTS, {frame->m_tree->GetRootItem()}); },
         wxString(kSectionsLost) + wxS("\n    Added: .JOINTS"), file + ".JOINTS\r\n.END\r\n"},
        {"A merged drop that adds",
         [](MainFrame* frame) {
             DropOffer offer;
             offer.hasSections = true;
             offer.sectionBytes = ".PROGRAM fff()\r\nX=1\r\n.END\r\n";
             ASSERT_TRUE(frame->m_dropTarget->Deliver(offer));
             ASSERT_TRUE(WaitFor([&] { return frame->m_document->m_programs.size() == 3 && !frame->IsBusy(); }));
         },
         wxString(kSectionsLost) + wxS("\n    Added: .PROGRAM fff()"), file + ".PROGRAM fff()\r\nX=1\r\n.END\r\n"},
        {"A merged drop of many sections",
         [](MainFrame* frame) {
             DropOffer offer;
             offer.hasSections = true;
             for (int i = 1; i <= 14; ++i)
                 offer.sectionBytes += ".PROGRAM p" + std::to_string(i) + "()\r\nHOME\r\n.END\r\n";
             ASSERT_TRUE(frame->m_dropTarget->Deliver(offer));
             ASSERT_TRUE(WaitFor([&] { return frame->m_document->m_programs.size() == 16 && !frame->IsBusy(); }));
         },
         wxString(kSectionsLost) + ManyAdded(), file + ManyDropped()},
        {"A merged drop that overwrites",
         [](MainFrame* frame) {
             DropOffer offer;
             offer.hasSections = true;
             offer.sectionBytes = ".PROGRAM bbb()\r\nSPEED 99\r\n.END\r\n";
             DialogResponder::Get().AnswerMessage(wxID_YES);
             ASSERT_TRUE(frame->m_dropTarget->Deliver(offer));
             ASSERT_TRUE(WaitFor([&] { return DialogResponder::Get().Count() == 1 && !frame->IsBusy(); }));
         },
         wxS("\n\nA reload discards the unsaved changes of the document."),
         framecmd::Replaced(file, "SPEED 10", "SPEED 99")},
    };
    int number = 0;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        Dialogs().Reset();
        MainFrame* frame = OpenBytes(file, wxString::Format(wxS("row%d.vq"), ++number));
        row.act(frame);
        ASSERT_EQ(Dialogs().PendingAnswers(), 0u);

        ChangeFileAndCheck(frame, kChangedFile, wxID_NO);
        EXPECT_EQ(Dialogs().Last().message, kReloadQuestion + row.named + kReloadAnswers);
        EXPECT_EQ(Dialogs().Last().style & wxNO_DEFAULT, wxNO_DEFAULT) << "Yes discards the changes";

        framecmd::RunCommand(frame, ID_SAVE);
        EXPECT_EQ(FileBytes(m_file), row.saved) << "No keeps the changes";
        ChangeFileAndCheck(frame, kChangedFile, wxID_NO);
        EXPECT_EQ(Dialogs().Last().message, wxString(kReloadQuestion) + kReloadAnswers) << "all of it was saved";
        EXPECT_EQ(Dialogs().Last().style & wxNO_DEFAULT, 0) << "nothing to lose: Yes stays the default";
    }
}

// Unsaved pages and sections are named side by side; Yes then reads the file, and the
// next question has nothing to name.
TEST_F(MainFrameWatchTest, TheReloadQuestionNamesPagesAndSectionsTogether)
{
    MainFrame* frame = Open();
    OpenPage(frame, ".PROGRAM aaa()", wxS("HOME 2"));
    Dialogs().AnswerMessage(wxID_YES);
    framecmd::RunCommand(frame, ID_DELETE, {TreePath(frame->m_tree, {wxS("Programs"), wxS("bbb()")})});
    Dialogs().AnswerText(wxS("ggg"));
    framecmd::RunCommand(frame, ID_NEW_PROGRAM, {TreePath(frame->m_tree, {wxS("Programs")})});
    Dialogs().AnswerMessage(wxID_YES);
    framecmd::RunCommand(frame, ID_DELETE, {TreePath(frame->m_tree, {wxS("Trans")})});

    ChangeFileAndCheck(frame, kChangedFile, wxID_NO);
    const wxString named = wxString(wxS("\n\nA reload discards the unsaved changes of these pages:")) +
                           wxS("\n    .PROGRAM aaa()") + kSectionsLost +
                           wxS("\n    Deleted: .PROGRAM bbb()\n    Deleted: .TRANS\n    Added: .PROGRAM ggg()");
    EXPECT_EQ(Dialogs().Last().message, kReloadQuestion + named + kReloadAnswers);
    EXPECT_EQ(frame->m_notebook->GetPageCount(), 1u);

    ChangeFileAndCheck(frame, kFile, wxID_YES);
    EXPECT_EQ(Dialogs().Last().message, kReloadQuestion + named + kReloadAnswers);
    EXPECT_EQ(frame->m_notebook->GetPageCount(), 0u);
    EXPECT_EQ(Lines(frame, ".PROGRAM bbb()"), (std::vector<std::string>{".PROGRAM bbb()", "SPEED 10", ".END"}));

    ChangeFileAndCheck(frame, kChangedFile, wxID_NO);
    EXPECT_EQ(Dialogs().Last().message, wxString(kReloadQuestion) + kReloadAnswers);
}

// The question's default button: Yes while a reload loses nothing, No as soon as it would
// discard unsaved work (a page's edits, the designer's changes, a section command), so that
// a Return meant for another window never throws the work away.
TEST_F(MainFrameWatchTest, TheReloadQuestionDefaultsToNoWhenItDiscardsWork)
{
    const struct
    {
        const char* what;
        std::function<void(MainFrame*)> act;
        bool discards;
    } rows[] = {
        {"nothing changed", [](MainFrame*) {}, false},
        {"a page opened, not changed", [](MainFrame* frame) { OpenPage(frame, ".PROGRAM bbb()", wxString()); }, false},
        {"a page with unsaved text",
         [](MainFrame* frame) { OpenPage(frame, ".PROGRAM bbb()", wxS("SPEED 10 ; my unsaved work")); }, true},
        {"the designer with unsaved changes",
         [](MainFrame* frame) {
             DialogResponder::Get().AnswerMessage(wxID_OK);  // the file's panel section is not read whole
             frame->OpenInterfacePanel();
             FlushEvents();
             auto* designer = wxDynamicCast(frame->m_notebook->GetCurrentPage(), wxIFPanel);
             ASSERT_NE(designer, nullptr);
             designer->SetModified();
         },
         true},
        {"a section deleted",
         [](MainFrame* frame) {
             DialogResponder::Get().AnswerMessage(wxID_YES);
             framecmd::RunCommand(frame, ID_DELETE, {TreePath(frame->m_tree, {wxS("Programs"), wxS("bbb()")})});
         },
         true},
        {"the document modified",
         [](MainFrame* frame) { frame->m_modified = true; }, true},
    };
    int number = 0;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        Dialogs().Reset();
        MainFrame* frame = OpenBytes(kFile, wxString::Format(wxS("default%d.vq"), ++number));
        row.act(frame);
        ASSERT_EQ(Dialogs().PendingAnswers(), 0u);
        ChangeFileAndCheck(frame, kChangedFile, wxID_NO);
        EXPECT_EQ(Dialogs().Last().style & (wxYES_NO | wxICON_QUESTION), wxYES_NO | wxICON_QUESTION);
        EXPECT_EQ((Dialogs().Last().style & wxNO_DEFAULT) != 0, row.discards) << Dialogs().Last().message;
    }
}
