#pragma once

// Start and end of the toolkit for the benchmarks that open windows. There is no main loop:
// each benchmark creates its windows, lets them paint with Yield and destroys them. The
// windows need a display (run under xvfb-run); without one the window benchmarks skip.

#include <wx/app.h>
#include <wx/init.h>

namespace benchkit
{
class App : public wxApp
{
public:
    bool OnInit() override { return true; }
};

// Starts the toolkit as the program `program`; false when no display can be opened.
inline bool StartToolkit(char* program)
{
    wxApp::SetInstance(new App);
    int argc = 1;
    char* argv[] = {program, nullptr};
    return wxEntryStart(argc, argv) && wxTheApp->CallOnInit();
}

// Ends what StartToolkit started; call only after it returned true.
inline void EndToolkit()
{
    wxTheApp->OnExit();
    wxEntryCleanup();
}
}  // namespace benchkit
