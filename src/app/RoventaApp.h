#pragma once

#include <wx/app.h>

class MainFrame;
class wxConfigBase;

// The application object: installs the configuration and the message-box seam, opens the
// main window and the file named on the command line.
class RoventaApp : public wxApp
{
public:
    ~RoventaApp() override;

    // Installs the configuration and the message boxes, creates and shows the main
    // window, makes it the top window and opens the first command-line argument, if any
    // (further arguments are ignored). Always returns true.
    bool OnInit() override;

    // Makes a wxFileConfig named "Velmora" (a local file in the user's home) the toolkit's
    // global configuration object and returns it; the previous one is deleted. Writers
    // flush after each write.
    static wxConfigBase* InstallConfig();

    // Creates the main window as start-up does: titled "Roventa Studio", with a status
    // bar of one field. Not shown yet.
    static MainFrame* CreateMainFrame();

    // The command line as the process received it, kept by main(), which gives the
    // toolkit only the program name: the toolkit decodes arguments by the C library's
    // locale, which garbles or drops a file name with bytes outside ASCII.
    static void SetRawArguments(int argc, char** argv);
    // The first argument after the program name, decoded as the toolkit decodes file
    // names; empty when there is none.
    static wxString FirstArgument();
};
