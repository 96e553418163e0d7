/*
 * Starts the application. OnInit installs the file configuration and the prompt seam, creates and
 * shows the main window, makes it the top window, then opens the first command-line argument.
 * main() stores the raw argv through SetRawArguments before OnInit runs, so FirstArgument can
 * decode the name with the file-name converter instead of the locale.
 */
#include "RoventaApp.h"

#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/strconv.h>

#include "GuiPrompt.h"
#include "MainFrame.h"

namespace
{
int g_rawArgc = 0;
char** g_rawArgv = nullptr;
}  // namespace

RoventaApp::~RoventaApp() = default;

void RoventaApp::SetRawArguments(int argc, char** argv)
{
    g_rawArgc = argc;
    g_rawArgv = argv;
}

wxConfigBase* RoventaApp::InstallConfig()
{
    auto* config = new wxFileConfig(_("Velmora"), wxEmptyString, wxEmptyString, wxEmptyString,
                                    wxCONFIG_USE_LOCAL_FILE);
    // wxConfigBase::Set returns the previous global object; deleting it here keeps repeated calls
    // from leaking one object each time.
    delete wxConfigBase::Set(config);
    return config;
}

MainFrame* RoventaApp::CreateMainFrame()
{
    auto* frame = new MainFrame(nullptr, wxID_ANY, _("Roventa Studio"), wxDefaultPosition,
                                wxSize(800, 480), wxDEFAULT_FRAME_STYLE);
    frame->CreateStatusBar(1, wxSTB_DEFAULT_STYLE, wxID_ANY, wxS("status_line"));
    return frame;
}

wxString RoventaApp::FirstArgument()
{
    // File names are bytes: decode them the way the toolkit encodes file names back.
    if (g_rawArgv && g_rawArgc > 1 && g_rawArgv[1])
        return wxString(g_rawArgv[1], *wxConvFileName);
    return wxString();
}

bool RoventaApp::OnInit()
{
    InstallConfig();
    GuiPrompt::Install();

    MainFrame* frame = CreateMainFrame();
    frame->Show(true);
    SetTopWindow(frame);

    // The count alone decides. If argv[1] is null, FirstArgument gives an empty name and OpenFile
    // still receives it.
    if (g_rawArgc > 1)
        frame->OpenFile(FirstArgument());
    return true;
}
