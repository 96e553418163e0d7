// Tests of the harness itself: the responder answers and records every kind of dialog,
// WaitFor sees posted events, leftover windows are cleaned up.

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

#include <gtest/gtest-spi.h>

#include "GuiTest.h"
#include "UserPrompt.h"

namespace
{
// An empty fixture: each test gets GuiTest's responder reset, its check for unused answers, and
// its window cleanup.
class HarnessTest : public GuiTest {};

// wxFD_FILE_MUST_EXIST makes the dialog refuse a path to a missing file. Building the dialog here
// lets a failure check call it as a single statement.
int ShowOpenDialog()
{
    wxFileDialog open(TestParent(), wxS("Open file"), wxString(), wxString(), wxS("*.vq"),
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    return open.ShowModal();
}

TEST_F(HarnessTest, MessageBoxesAreAnsweredInOrderAndRecorded)
{
    // Answers are used in the order they are queued. The same wxID_ values come back from
    // wxMessageBox as wxYES, wxNO and wxCANCEL.
    Dialogs().AnswerMessage(wxID_YES);
    Dialogs().AnswerMessage(wxID_NO);
    Dialogs().AnswerMessage(wxID_CANCEL);
    EXPECT_EQ(wxMessageBox(wxS("First?"), wxS("Question"), wxYES_NO | wxCANCEL), wxYES);
    EXPECT_EQ(UserPrompt::Show(wxS("Second?"), wxS("Question"), wxYES_NO), wxNO);
    EXPECT_EQ(UserPrompt::Show(wxS("Third?"), wxS("Confirm"), wxYES_NO | wxCANCEL), wxCANCEL);

    // Each shown dialog appends exactly one record, so Records()[1] is the second dialog.
    ASSERT_EQ(Dialogs().Count(), 3u);
    const DialogRecord& second = Dialogs().Records()[1];
    EXPECT_EQ(second.kind, DialogKind::Message);
    EXPECT_EQ(second.message, wxS("Second?"));
    EXPECT_EQ(second.caption, wxS("Question"));
    EXPECT_TRUE(second.style & wxYES_NO);
    EXPECT_EQ(Dialogs().Last().caption, wxS("Confirm"));
}

TEST_F(HarnessTest, FileDialogGetsThePath)
{
    // CreateTempFileName creates the file, so the open dialog can take its path; the file is
    // removed at the end.
    const wxString path = wxFileName::CreateTempFileName(wxS("roventa"));
    Dialogs().AnswerFile(path);
    wxFileDialog open(TestParent(), wxS("Open file"), wxString(), wxString(),
                      wxS("Robot Files (*.vq)|*.vq"), wxFD_OPEN);
    EXPECT_EQ(open.ShowModal(), wxID_OK);
    EXPECT_EQ(open.GetPath(), path);

    // A save dialog takes a path that does not exist yet, including one with a space in its name.
    const wxString target = wxFileName::GetTempDir() + wxS("/new file.vq");
    Dialogs().AnswerFile(target);
    wxFileDialog save(TestParent(), wxS("Save As"), wxString(), wxString(), wxS("*.vq"),
                      wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    EXPECT_EQ(save.ShowModal(), wxID_OK);
    EXPECT_EQ(save.GetPath(), target);

    ASSERT_EQ(Dialogs().Count(), 2u);
    EXPECT_EQ(Dialogs().Records()[0].kind, DialogKind::File);
    EXPECT_EQ(Dialogs().Records()[0].message, wxS("Open file"));
    wxRemoveFile(path);
}

TEST_F(HarnessTest, OpenDialogRefusesAFileThatDoesNotExist)
{
    Dialogs().AnswerFile(wxFileName::GetTempDir() + wxS("/no such file.vq"));
    static int answer = 0;  // the failure check takes no local variables
    // The responder reports this message when the dialog never shows the queued path within its
    // wait, and then answers Cancel.
    EXPECT_NONFATAL_FAILURE({ answer = ShowOpenDialog(); }, "did not take the path");
    EXPECT_EQ(answer, wxID_CANCEL);
}

TEST_F(HarnessTest, TextEntryGetsTheText)
{
    Dialogs().AnswerText(wxS("newprog"));
    wxTextEntryDialog entry(TestParent(), wxS("Program name:"), wxS("New Program"), wxS("old"));
    EXPECT_EQ(entry.ShowModal(), wxID_OK);
    EXPECT_EQ(entry.GetValue(), wxS("newprog"));
    ASSERT_EQ(Dialogs().Count(), 1u);
    EXPECT_EQ(Dialogs().Last().kind, DialogKind::TextEntry);
    EXPECT_EQ(Dialogs().Last().caption, wxS("New Program"));
    EXPECT_EQ(Dialogs().Last().message, wxS("Program name:"));
    // The record is taken before the answer is applied, so it keeps the initial value "old" rather
    // than "newprog".
    EXPECT_EQ(Dialogs().Last().value, wxS("old"));
}

TEST_F(HarnessTest, CancelAnswersAnyKind)
{
    // A Cancel answer accepts any kind of dialog, so one answer serves the text entry and the
    // other serves the message box.
    Dialogs().AnswerCancel();
    Dialogs().AnswerCancel();
    wxTextEntryDialog entry(TestParent(), wxS("Name:"), wxS("Rename"));
    EXPECT_EQ(entry.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(wxMessageBox(wxS("Sure?"), wxS("Question"), wxYES_NO | wxCANCEL), wxCANCEL);
}

TEST_F(HarnessTest, UnansweredDialogFailsTheTestAndIsCancelled)
{
    static int answer = 0;  // the failure check takes no local variables
    EXPECT_NONFATAL_FAILURE(
        answer = UserPrompt::Show(wxS("Nobody answers"), wxS("Message"), wxOK),
        "unanswered message box \"Message\": \"Nobody answers\"");
    // With no answer queued, the responder records a failure and answers Cancel, which the prompt
    // returns as wxCANCEL.
    EXPECT_EQ(answer, wxCANCEL);
}

TEST_F(HarnessTest, WrongKindOfDialogFailsTheTest)
{
    // The file answer is used up even though the kinds do not match, so TearDown finds no pending
    // answer.
    Dialogs().AnswerFile(wxS("/tmp/x.vq"));
    EXPECT_NONFATAL_FAILURE(UserPrompt::Show(wxS("Hello"), wxS("Message"), wxOK),
                            "expected a file dialog, got message box");
}

TEST_F(HarnessTest, WaitForSeesPostedEvents)
{
    auto* button = new wxButton(TestParent(), wxID_ANY, wxS("x"));
    bool clicked = false;
    button->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { clicked = true; });
    // A posted event runs only when the loop processes events, so the handler has not yet run when
    // the next line checks.
    wxPostEvent(button, wxCommandEvent(wxEVT_BUTTON, button->GetId()));
    EXPECT_FALSE(clicked);
    EXPECT_TRUE(WaitFor([&] { return clicked; }));
    // A predicate that stays false makes WaitFor give up after about 50 ms.
    EXPECT_FALSE(WaitFor([] { return false; }, 50));
}

TEST_F(HarnessTest, ToolkitAssertionFailsTheTest)
{
    // Expects a toolkit assertion to appear as a nonfatal test failure carrying its message.
    EXPECT_NONFATAL_FAILURE({ wxFAIL_MSG(wxS("deliberate")); }, "deliberate");
}

// Two tests in a row: windows left by the first are gone in the second.
TEST_F(HarnessTest, LeftoverWindowsA)
{
    // A frame with no parent is a top-level window. Both windows are left in place for TearDown to
    // destroy.
    new wxFrame(nullptr, wxID_ANY, wxS("leftover frame"));
    new wxButton(TestParent(), wxID_ANY, wxS("leftover child"));
}

TEST_F(HarnessTest, LeftoverWindowsB)
{
    // This relies on running right after LeftoverWindowsA: only the hidden parent frame may
    // remain, and it must have no children.
    EXPECT_EQ(wxTopLevelWindows.GetCount(), 1u);
    EXPECT_TRUE(TestParent()->GetChildren().empty());
}
}  // namespace
