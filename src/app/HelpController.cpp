/*
 * Opens the help file in an outside program. The path is only remembered at Initialize;
 * DisplayContents checks that the file exists, then hands it to the launcher. Each failure is
 * reported through UserPrompt and returns false.
 */
#include "HelpController.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include "UserPrompt.h"

HelpController::HelpController(Launcher launcher) : m_launcher(std::move(launcher))
{
    // An empty launcher is replaced here, so m_launcher can always be called without a check.
    if (!m_launcher)
        m_launcher = [](const wxString& path) { return wxLaunchDefaultApplication(path); };
}

wxString HelpController::DefaultPath()
{
    wxFileName name(wxStandardPaths::Get().GetExecutablePath());
    name.SetFullName(wxS("Roventa.chm"));
    return name.GetFullPath();
}

void HelpController::Initialize(const wxString& path)
{
    m_path = path;
}

bool HelpController::DisplayContents()
{
    // Existence is checked on every request, so a help file that is added or removed after start
    // is noticed. An empty path gives the same missing-file message.
    if (m_path.empty() || !wxFileName::FileExists(m_path))
    {
        UserPrompt::Show(_("The help file is missing:\n") + m_path, _("Message"),
                         wxOK | wxICON_INFORMATION);
        return false;
    }
    if (!m_launcher(m_path))
    {
        UserPrompt::Show(_("No program could be started to show the help file:\n") + m_path,
                         _("Message"), wxOK | wxICON_INFORMATION);
        return false;
    }
    return true;
}
