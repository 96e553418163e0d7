// The control's header must come first (see StyledTextCtrl.h).
#include "StyledTextCtrl.h"

#include "EditPages.h"

#include <wx/aui/auibook.h>

#include "EditPanel.h"
#include "SectionData.h"

wxEditPanel* FindEditPage(wxAuiNotebook* notebook, const SectionData* section)
{
    if (notebook == nullptr || section == nullptr)
        return nullptr;
    for (size_t i = 0; i < notebook->GetPageCount(); ++i)
    {
        // wxDynamicCast gives null for a page that is not a wxEditPanel or derived from one, so
        // other tabs are passed over.
        auto* page = wxDynamicCast(notebook->GetPage(i), wxEditPanel);
        if (page != nullptr && page->GetSection() == section)
            return page;
    }
    return nullptr;
}

wxEditPanel* SelectedEditPage(wxAuiNotebook* notebook)
{
    if (notebook == nullptr)
        return nullptr;
    const int selected = notebook->GetSelection();
    // With no page selected the notebook gives wxNOT_FOUND; checking first keeps -1 from being
    // cast to size_t.
    if (selected == wxNOT_FOUND)
        return nullptr;
    return wxDynamicCast(notebook->GetPage(static_cast<size_t>(selected)), wxEditPanel);
}
