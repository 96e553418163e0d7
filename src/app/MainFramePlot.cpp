// The main window's routes to the data plot pages: "&Plot" on a data-storage section
// opens a "Plot" page; a page's X-Y request opens an "X-Y Plot" page.

#include <climits>

#include <wx/tokenzr.h>

#include "DataPlotPanel.h"
#include "MainFrame.h"
#include "Preferences.h"
#include "SectionKind.h"
#include "UserPrompt.h"

namespace
{
void Notice(const wxString& message)
{
    UserPrompt::Show(message, _("Message"), wxOK | wxCENTRE);
}

// A piece of the request as a decimal number; false when it is none.
bool RequestNumber(const wxString& piece, long& value)
{
    return piece.ToLong(&value, 10) && value >= INT_MIN && value <= INT_MAX;
}
}  // namespace

void MainFrame::Plot(SectionData* section)
{
    if (!section)
        return;
    auto* page = new wxDataPlotPanel(m_notebook, this, 0, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    m_plotPage = page;
    m_notebook->AddPage(page, _("Plot"), true);
    if (!page->LoadStorage(section, m_prefs->GetConverter()))
        Notice(_("Input CVS is either invalid or empty!"));
    FocusSelectedPage();
}

wxDataPlotPanel* MainFrame::FindPlotSource(long requestId) const
{
    // The page that asked, while it is open; otherwise the "Plot" page opened last. Pages
    // are compared by the number they put in the request, never through a pointer that may
    // name a closed page.
    for (size_t i = 0; i < m_notebook->GetPageCount(); ++i)
    {
        auto* page = dynamic_cast<wxDataPlotPanel*>(m_notebook->GetPage(i));
        if (page && page->GetMode() == 0 && requestId != 0 && page->GetRequestId() == requestId)
            return page;
    }
    return m_plotPage;
}

void MainFrame::ForgetPlotPage(wxWindow* page)
{
    if (m_plotPage && page == static_cast<wxWindow*>(m_plotPage))
        m_plotPage = nullptr;
}

void MainFrame::OnXYPlot(wxCommandEvent& event)
{
    const wxString text = event.GetString();
    const wxArrayString pieces = wxStringTokenize(text, wxS("(,)"), wxTOKEN_STRTOK);
    long x = 0;
    if (pieces.empty() || !RequestNumber(pieces[0], x))
    {
        Notice(_("X-Y Plot fails!"));
        return;
    }
    if (x == -1)
    {
        Notice(_("Please select only 2 signals"));
        return;
    }
    long y = x;
    if (pieces.size() < 2 || !RequestNumber(pieces[1], y))
        y = x;

    wxDataPlotPanel* source = FindPlotSource(event.GetExtraLong());
    auto* page = new wxDataPlotPanel(m_notebook, this, 1, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    if (source && page->LoadXY(source, static_cast<int>(x), static_cast<int>(y)))
    {
        m_notebook->AddPage(page, _("X-Y Plot") + text, true);
        FocusSelectedPage();
    }
    else
    {
        Notice(_("Selected signals do not exist"));
        page->Destroy();
    }
}
