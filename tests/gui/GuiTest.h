#pragma once

// The GUI test harness: one hidden top-level frame to parent test windows, a modal-dialog
// responder that answers every dialog from a queue, and waiting on the event loop.
//
//   class MyPageTest : public GuiTest {};
//   TEST_F(MyPageTest, AsksBeforeDiscarding)
//   {
//       auto* page = new MyPage(TestParent());                 // destroyed after the test
//       Dialogs().AnswerMessage(wxID_NO);                      // the next dialog is a message box
//       page->Close();
//       ASSERT_TRUE(WaitFor([&] { return Dialogs().Count() == 1; }));
//       EXPECT_EQ(Dialogs().Last().caption, wxS("Question"));
//   }
//
// A dialog that arrives with no answer queued, or of another kind than the queued answer,
// fails the test (the failure names the dialog and its message) and is answered Cancel;
// no test ever blocks on a dialog.

#include <deque>
#include <functional>
#include <vector>

#include <gtest/gtest.h>
#include <wx/modalhook.h>
#include <wx/string.h>

class wxDialog;
class wxFrame;

enum class DialogKind
{
    Message,    // wxMessageDialog (wxMessageBox, UserPrompt)
    File,       // wxFileDialog
    TextEntry,  // wxTextEntryDialog (wxGetTextFromUser)
    Other       // any other modal dialog
};

const char* DialogKindName(DialogKind kind);

// One modal dialog as it was shown, and how it was answered.
struct DialogRecord
{
    DialogKind kind = DialogKind::Other;
    wxString message;   // message box text / file dialog's message / text-entry prompt
    wxString caption;   // title bar
    long style = 0;     // message box style (wxYES_NO, wxICON_*...) or the dialog's style
    wxString value;     // text entry: its initial value; file dialog: its wildcard
    int answer = 0;     // the id returned from ShowModal
};

// Answers modal dialogs from a queue of answers, in order, and records every dialog.
// Installed for the whole test run by the test program.
class DialogResponder : public wxModalDialogHook
{
public:
    static DialogResponder& Get();

    // The next dialog is a message box; answer with wxID_YES, wxID_NO, wxID_CANCEL or
    // wxID_OK (wxMessageBox turns these into wxYES, wxNO, wxCANCEL, wxOK).
    void AnswerMessage(int id);
    // The next dialog is a file dialog: it gets `path` (SetPath) and returns wxID_OK.
    void AnswerFile(const wxString& path);
    // The next dialog is a text-entry dialog: it gets `text` (SetValue) and returns wxID_OK.
    void AnswerText(const wxString& text);
    // The next dialog, of whatever kind, returns wxID_CANCEL.
    void AnswerCancel();
    // The next dialog is some other modal dialog; it returns `id`.
    void AnswerOther(int id);
    // Runs `action` when the dialog of the answer queued last is answered, before its
    // caller gets the answer: what happens while a dialog is open (a file changed on disk,
    // the window activated) happens there. Dialogs shown by `action` take the answers
    // queued after this one.
    void Then(std::function<void()> action);

    const std::vector<DialogRecord>& Records() const { return m_records; }
    size_t Count() const { return m_records.size(); }
    // The last dialog shown; fails the test (and returns an empty record) when none was.
    const DialogRecord& Last() const;
    size_t PendingAnswers() const { return m_answers.size(); }

    // Forgets every record and every answer not used yet.
    void Reset();

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}

private:
    struct Answer
    {
        bool anyKind = false;
        DialogKind kind = DialogKind::Message;
        int id = 0;
        wxString text;
        std::function<void()> action;
    };

    std::deque<Answer> m_answers;
    std::vector<DialogRecord> m_records;
};

// Runs the event loop (posted events, toolkit events, idle handlers, delayed deletions)
// until `done` returns true; false when `timeoutMs` passed first.
bool WaitFor(const std::function<bool()>& done, int timeoutMs = 5000);

// Processes whatever is pending now, without waiting for anything.
void FlushEvents();

// The hidden top-level frame that test windows take as parent.
wxFrame* TestParent();

// Base fixture of GUI tests. SetUp empties the responder; TearDown fails the test for
// answers left unused, destroys every window left under TestParent() and every other
// top-level window, and flushes.
class GuiTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    DialogResponder& Dialogs() { return DialogResponder::Get(); }
};

// Installed by the test program's main(); not for tests.
namespace GuiTestHarness
{
void SetParent(wxFrame* frame);
}
