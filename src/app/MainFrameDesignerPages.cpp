// The main window's questions to a designer page: the quiet write before the file is
// saved, unsaved changes when the window closes, and the save question when the page
// closes. Each takes any notebook page and leaves other pages alone.

#include "IFPanel.h"
#include "MainFrame.h"

void MainFrame::CommitDesignerPage(wxWindow* page)
{
    // Quiet: the save under way is no new change of the document. The page's changes are
    // the document's from now on: should the file not be written, they stay unsaved.
    auto* designer = wxDynamicCast(page, wxIFPanel);
    if (designer && designer->IsModified())
    {
        designer->Write(true);
        m_modified = true;
        // No notice follows a quiet write: pages showing its sections catch up now.
        ReloadPagesOfRewrittenSections();
    }
}

bool MainFrame::DesignerPageModified(wxWindow* page) const
{
    auto* designer = wxDynamicCast(page, wxIFPanel);
    return designer && designer->IsModified();
}

bool MainFrame::DesignerPageMayClose(wxWindow* page)
{
    auto* designer = wxDynamicCast(page, wxIFPanel);
    return !designer || designer->QuerySave();
}
