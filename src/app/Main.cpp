// The program's entry point.

#include <wx/app.h>
#include <wx/log.h>

#include "RoventaApp.h"

wxIMPLEMENT_APP_NO_MAIN(RoventaApp);

int main(int argc, char** argv)
{
    wxSetAssertHandler(nullptr);
    wxLog::SetLogLevel(wxLOG_Info);
    // The arguments are the program's own (a file to open); the toolkit gets only the
    // program name, so it never decodes, garbles or warns about a file name.
    RoventaApp::SetRawArguments(argc, argv);
    int toolkitArgc = 1;
    return wxEntry(toolkitArgc, argv);
}
