#pragma once

// Start and end of the toolkit for the benchmarks that open windows. There is no main loop:
// each benchmark creates its windows, lets them paint with Yield and destroys them. The
// windows need a display (run under xvfb-run); without one the window benchmarks skip.

#include <fstream>

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>

#include "Preferences.h"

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

// A new private folder holding an "initial.ini" of encoding 0, made the pages' default so
// that no benchmark reads or writes the user's own; returns the folder (remove it at the end).
inline wxString MakePrivateIniDir()
{
    const wxString dir = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + wxS("/roventa-bench-"));
    wxRemoveFile(dir);
    wxFileName::Mkdir(dir, 0700);
    const wxString ini = dir + wxS("/initial.ini");
    std::ofstream(static_cast<const char*>(ini.fn_str())) << "[ENCODE] 0";
    Preferences::SetDefaultIniPath(ini);
    return dir;
}

// Ends what StartToolkit started; call only after it returned true.
inline void EndToolkit()
{
    wxTheApp->OnExit();
    wxEntryCleanup();
}
}  // namespace benchkit
