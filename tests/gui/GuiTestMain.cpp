// The GUI test program: starts the toolkit with a test application, gives tests a hidden
// top-level frame to parent their windows, turns toolkit assertions into test failures,
// answers every modal dialog through the DialogResponder, and runs every test.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/log.h>

#include "GuiPrompt.h"
#include "GuiTest.h"

namespace
{
class GuiTestApp : public wxApp
{
public:
    // No command-line parsing: the arguments belong to GoogleTest.
    bool OnInit() override { return true; }
};

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_string().c_str(), line)
        << "toolkit assertion failed in " << func.utf8_string() << ": " << cond.utf8_string()
        << (msg.empty() ? std::string() : " (" + msg.utf8_string() + ")");
}
}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);

    wxApp::SetInstance(new GuiTestApp);
    if (!wxEntryStart(argc, argv))
    {
        fprintf(stderr, "The toolkit could not start (is there a display?)\n");
        return 2;
    }
    if (!wxTheApp->CallOnInit())
        return 2;

    // An active event loop, as in a running program, so that Yield and posted events work.
    wxEventLoopBase* loop = wxTheApp->GetTraits()->CreateEventLoop();
    wxEventLoopBase::SetActive(loop);

    // Errors go to the standard error stream instead of a window.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxSetAssertHandler(FailOnAssert);

    // Every UserPrompt becomes a real message box, which the responder answers.
    GuiPrompt::Install();
    DialogResponder::Get().Register();

    auto* parent = new wxFrame(nullptr, wxID_ANY, wxS("GUI tests"), wxDefaultPosition, wxSize(800, 600));
    GuiTestHarness::SetParent(parent);
    wxTheApp->SetTopWindow(parent);

    const int result = RUN_ALL_TESTS();

    GuiTestHarness::SetParent(nullptr);
    parent->Destroy();
    FlushEvents();
    DialogResponder::Get().Unregister();

    wxEventLoopBase::SetActive(nullptr);
    delete loop;
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
