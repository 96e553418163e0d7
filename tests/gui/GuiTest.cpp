/*
 * Implements the GUI test harness. A single DialogResponder, hooked into modal dialogs, describes
 * each dialog into a DialogRecord. It pops the next queued answer, applies it by setting a file
 * path or entry text, and returns the id that ShowModal reports. FlushEvents and WaitFor pump the
 * wx loop so posted events, idle work and delayed deletions take place. The fixture's SetUp and
 * TearDown reset the responder and destroy windows a test left behind. The hidden parent frame is
 * stored through GuiTestHarness::SetParent before TestParent is used.
 */
#include "GuiTest.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>
#include <wx/timer.h>
#include <wx/utils.h>

namespace
{
// Stays null until SetParent is called; TearDown skips child cleanup while it is null.
wxFrame* g_parent = nullptr;

// The prompt of a text-entry dialog lives only in its static texts.
wxString StaticTexts(wxWindow* window)
{
    wxString text;
    // Walks the tree depth first and joins the labels with newlines in child order, so labels
    // inside nested panels are found too.
    for (wxWindow* child : window->GetChildren())
    {
        if (auto* label = dynamic_cast<wxStaticText*>(child))
        {
            if (!text.empty())
                text += wxS("\n");
            text += label->GetLabel();
        }
        else
        {
            wxString inner = StaticTexts(child);
            if (!inner.empty())
                text += (text.empty() ? wxString() : wxString(wxS("\n"))) + inner;
        }
    }
    return text;
}

wxString ChosenPath(const wxFileDialog* dialog)
{
    // A multi-select dialog reports through GetPaths, so its first path is used, or an empty
    // string when there is none.
    if (!dialog->HasFlag(wxFD_MULTIPLE))
        return dialog->GetPath();
    wxArrayString paths;
    dialog->GetPaths(paths);
    return paths.empty() ? wxString() : paths[0];
}

// GTK's file chooser takes a path only while its main loop runs: let it run until the
// dialog reports the path.
bool SetFilePath(wxFileDialog* dialog, const wxString& path)
{
    dialog->SetPath(path);
    wxStopWatch clock;
    // Yields for at most about 1000 ms. The result is false when the dialog never reports the
    // path, as with a missing file in an open dialog.
    while (ChosenPath(dialog) != path && clock.Time() < 1000)
    {
        wxTheApp->Yield(true);
        wxMilliSleep(1);
    }
    return ChosenPath(dialog) == path;
}

DialogRecord Describe(wxDialog* dialog)
{
    DialogRecord r;
    if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
    {
        r.kind = DialogKind::Message;
        r.message = box->GetMessage();
        // An extended message is appended after a blank line, so failure texts and checks see both
        // parts.
        if (!box->GetExtendedMessage().empty())
            r.message += wxS("\n\n") + box->GetExtendedMessage();
        r.caption = box->GetCaption();
        r.style = box->GetMessageDialogStyle();
    }
    else if (auto* file = dynamic_cast<wxFileDialog*>(dialog))
    {
        r.kind = DialogKind::File;
        r.message = file->GetMessage();
        // The file dialog's message serves as its caption as well.
        r.caption = file->GetMessage();
        r.style = file->GetWindowStyle();
        r.value = file->GetWildcard();
    }
    else if (auto* entry = dynamic_cast<wxTextEntryDialog*>(dialog))
    {
        r.kind = DialogKind::TextEntry;
        r.message = StaticTexts(entry);
        r.caption = entry->GetTitle();
        r.style = entry->GetWindowStyle();
        // This reads the value before Enter applies the answer, so it is the dialog's initial
        // value.
        r.value = entry->GetValue();
    }
    else
    {
        r.kind = DialogKind::Other;
        r.message = StaticTexts(dialog);
        r.caption = dialog->GetTitle();
        r.style = dialog->GetWindowStyle();
    }
    return r;
}

std::string Quote(const DialogRecord& r)
{
    // For example, this gives message box "Message": "Nobody answers", the text that failure
    // checks match.
    return std::string(DialogKindName(r.kind)) + " \"" + r.caption.utf8_string() + "\": \"" +
           r.message.utf8_string() + "\"";
}
}  // namespace

const char* DialogKindName(DialogKind kind)
{
    switch (kind)
    {
    case DialogKind::Message: return "message box";
    case DialogKind::File: return "file dialog";
    case DialogKind::TextEntry: return "text-entry dialog";
    case DialogKind::Other: break;
    }
    // Other and any unlisted value give the plain word "dialog".
    return "dialog";
}

DialogResponder& DialogResponder::Get()
{
    // A function-local static: one responder exists for the whole run, created on first use.
    static DialogResponder responder;
    return responder;
}

void DialogResponder::AnswerMessage(int id)
{
    // Positional fields are anyKind, kind, id, text and action; an action is attached later by
    // Then.
    m_answers.push_back({false, DialogKind::Message, id, wxString(), {}});
}

void DialogResponder::AnswerFile(const wxString& path)
{
    m_answers.push_back({false, DialogKind::File, wxID_OK, path, {}});
}

void DialogResponder::AnswerText(const wxString& text)
{
    m_answers.push_back({false, DialogKind::TextEntry, wxID_OK, text, {}});
}

void DialogResponder::AnswerCancel()
{
    // anyKind makes the kind ignored, so this answer fits any dialog and always returns
    // wxID_CANCEL.
    m_answers.push_back({true, DialogKind::Other, wxID_CANCEL, wxString(), {}});
}

void DialogResponder::AnswerOther(int id)
{
    m_answers.push_back({false, DialogKind::Other, id, wxString(), {}});
}

void DialogResponder::Then(std::function<void()> action)
{
    // Then attaches to the answer queued last; with none queued there is nothing to attach to, so
    // the test fails.
    if (m_answers.empty())
    {
        ADD_FAILURE() << "Then without a queued answer";
        return;
    }
    m_answers.back().action = std::move(action);
}

const DialogRecord& DialogResponder::Last() const
{
    // A static empty record keeps the returned reference valid after a failure.
    static const DialogRecord none;
    if (m_records.empty())
    {
        ADD_FAILURE() << "no dialog was shown";
        return none;
    }
    return m_records.back();
}

void DialogResponder::Reset()
{
    m_answers.clear();
    m_records.clear();
}

int DialogResponder::Enter(wxDialog* dialog)
{
    // The dialog is described before any answer is applied. The result stays wxID_CANCEL unless an
    // answer of the matching kind succeeds.
    DialogRecord record = Describe(dialog);
    int result = wxID_CANCEL;
    std::function<void()> action;
    if (m_answers.empty())
    {
        ADD_FAILURE() << "unanswered " << Quote(record) << " (answered Cancel)";
    }
    else
    {
        // One answer is consumed per dialog, even when its kind does not match.
        Answer answer = m_answers.front();
        m_answers.pop_front();
        action = std::move(answer.action);
        if (!answer.anyKind && answer.kind != record.kind)
        {
            ADD_FAILURE() << "expected a " << DialogKindName(answer.kind) << ", got " << Quote(record)
                          << " (answered Cancel)";
        }
        else if (answer.anyKind)
        {
            result = wxID_CANCEL;
        }
        else if (record.kind == DialogKind::File)
        {
            if (SetFilePath(static_cast<wxFileDialog*>(dialog), answer.text))
                result = wxID_OK;
            else
                ADD_FAILURE() << "the " << Quote(record) << " did not take the path \""
                              << answer.text.utf8_string()
                              << "\" (an open dialog takes only existing files; answered Cancel)";
        }
        else if (record.kind == DialogKind::TextEntry)
        {
            static_cast<wxTextEntryDialog*>(dialog)->SetValue(answer.text);
            result = wxID_OK;
        }
        else
        {
            result = answer.id;
        }
    }
    // The record is stored before the action runs, so dialogs the action shows are recorded after
    // this one and take later answers.
    record.answer = result;
    m_records.push_back(record);
    if (action)
        action();
    return result;
}

void FlushEvents()
{
    wxApp* app = wxTheApp;
    if (!app)
        return;
    // Several rounds: one round's handlers may post more events or delete windows.
    for (int round = 0; round < 3; ++round)
    {
        // Each round yields to toolkit events, runs pending handlers, then repeats idle processing
        // while handlers ask for more. Three rounds catch the work that one round's handlers
        // queue.
        app->Yield(true);
        app->ProcessPendingEvents();
        while (app->ProcessIdle())
        {
        }
    }
}

bool WaitFor(const std::function<bool()>& done, int timeoutMs)
{
    wxStopWatch clock;
    for (;;)
    {
        // Checks before and after each flush; once the timeout passes, it checks one last time
        // before returning false.
        if (done())
            return true;
        if (clock.Time() > timeoutMs)
            return done();
        FlushEvents();
        if (done())
            return true;
        wxMilliSleep(2);  // give the display server and worker threads a moment
    }
}

wxFrame* TestParent()
{
    return g_parent;
}

void GuiTestHarness::SetParent(wxFrame* frame)
{
    g_parent = frame;
}

void GuiTest::SetUp()
{
    Dialogs().Reset();
}

void GuiTest::TearDown()
{
    // Answers left in the queue mean an expected dialog never appeared.
    EXPECT_EQ(Dialogs().PendingAnswers(), 0u) << "dialog answers were queued but never asked for";
    Dialogs().Reset();

    // Copies: destroying a window changes these lists. Child windows go at once,
    // top-level windows at the next idle time (FlushEvents).
    std::vector<wxWindow*> windows;
    if (g_parent)
        windows.assign(g_parent->GetChildren().begin(), g_parent->GetChildren().end());
    for (wxWindow* window : windows)
    {
        if (!window->IsTopLevel())
            window->Destroy();
    }
    // The top-level windows other than the parent, and ones not already being deleted, are
    // destroyed at the next idle time, which FlushEvents provides.
    windows.assign(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
    for (wxWindow* window : windows)
    {
        if (window != g_parent && !window->IsBeingDeleted())
            window->Destroy();
    }
    FlushEvents();
}
