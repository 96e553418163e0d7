// The main window's side of the interface-panel designer: opening the "Interface Panel"
// page and reloading it after an edit page rewrote the panel sections.
#include <wx/aui/auibook.h>

#include "IFPanel.h"
#include "MainFrame.h"
#include "UserPrompt.h"

void MainFrame::OpenInterfacePanel()
{
    for (size_t i = 0; i < m_notebook->GetPageCount(); ++i)
    {
        if (m_notebook->GetPageText(i) == _("Interface Panel"))
        {
            m_notebook->SetSelection(i);
            FocusSelectedPage();
            return;
        }
    }
    auto* page = new wxIFPanel(m_notebook, this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxTAB_TRAVERSAL | wxNO_BORDER);
    m_notebook->AddPage(page, _("Interface Panel"), true);
    page->SetDocument(m_document);
    FocusSelectedPage();
}

void MainFrame::ReloadInterfacePanel()
{
    for (size_t i = 0; i < m_notebook->GetPageCount(); ++i)
    {
        if (m_notebook->GetPageText(i) != _("Interface Panel"))
            continue;
        if (auto* designer = wxDynamicCast(m_notebook->GetPage(i), wxIFPanel))
        {
            designer->SetDocument(m_document);
            UserPrompt::Show(_("Direct text change has been apply to the IFP designer."), _("Message"), wxOK, this);
        }
        return;
    }
}
