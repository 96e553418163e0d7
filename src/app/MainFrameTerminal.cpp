// The main window's side of the robot terminal: the "&Terminal" command and the refusal to
// close a connected terminal page.
#include "MainFrame.h"

#include "TerminalPanel.h"
#include "UserPrompt.h"

void MainFrame::OpenTerminal()
{
    for (size_t i = 0; i < m_notebook->GetPageCount(); ++i)
    {
        if (m_notebook->GetPageText(i).Left(8) == wxS("Terminal"))
        {
            m_notebook->SetSelection(i);
            FocusSelectedPage();
            return;
        }
    }
    auto* page = new wxTerminalPanel(m_notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize);
    m_notebook->AddPage(page, _("Terminal"), true);
    FocusSelectedPage();
}

bool MainFrame::RefuseTerminalClose(wxWindow* page)
{
    auto* terminal = dynamic_cast<wxTerminalPanel*>(page);
    if (!terminal || !terminal->IsConnected())
        return false;
    UserPrompt::Show(_("Disconnect from Robot before closing!"), _("Message"), wxOK | wxCENTRE, this);
    return true;
}
