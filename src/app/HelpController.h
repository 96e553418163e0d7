#pragma once

#include <functional>

#include <wx/string.h>

// Shows the help file "Roventa.chm" in the desktop's default viewer. There is no compiled
// HTML help viewer inside the toolkit on this platform, so the file is handed to whatever
// program the desktop associates with it.
class HelpController
{
public:
    // Opens a file in an outside program; true when the program was started.
    using Launcher = std::function<bool(const wxString& path)>;

    // Uses wxLaunchDefaultApplication unless a launcher is given (tests give one).
    explicit HelpController(Launcher launcher = Launcher());

    // "Roventa.chm" in the directory of the running executable.
    static wxString DefaultPath();

    // Remembers the help file. Never checks that it exists; that shows only when help is
    // asked for.
    void Initialize(const wxString& path);
    const wxString& GetPath() const { return m_path; }

    // Opens the help file in the default viewer. When the file is missing, or no program
    // could be started for it, tells the user so (UserPrompt, caption "Message", naming the
    // path) and returns false.
    bool DisplayContents();

private:
    Launcher m_launcher;
    wxString m_path;
};
