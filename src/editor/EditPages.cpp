// The control's header must come first (see StyledTextCtrl.h).
#include "StyledTextCtrl.h"

#include "EditPages.h"

#include <wx/aui/auibook.h>

#include "EditPanel.h"
#include "EditPanelSig.h"
#include "Preferences.h"
#include "SectionData.h"
#include "SectionKind.h"

wxString SectionCaption(const SectionData& section, const Preferences& prefs)
{
    if (section.m_kind == SectionKind::Header)
        return _("Version Info");
    const wxString line = prefs.BytesToText(section.KeywordLine());
    std::size_t begin = 0;
    while (begin < line.length() && line[begin] == wxS(';'))
        ++begin;
    const std::size_t stop = line.find(wxS(';'), begin);
    return line.substr(begin, stop == wxString::npos ? wxString::npos : stop - begin);
}

wxEditPanel* FindEditPage(wxAuiNotebook* notebook, const SectionData* section)
{
    if (notebook == nullptr || section == nullptr)
        return nullptr;
    for (size_t i = 0; i < notebook->GetPageCount(); ++i)
    {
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
    if (selected == wxNOT_FOUND)
        return nullptr;
    return wxDynamicCast(notebook->GetPage(static_cast<size_t>(selected)), wxEditPanel);
}

wxEditPanel* OpenEditPage(wxAuiNotebook* notebook, SectionData* section, wxWindow* notifyWindow,
                          const Preferences& prefs)
{
    if (notebook == nullptr || section == nullptr)
        return nullptr;
    if (wxEditPanel* page = FindEditPage(notebook, section))
    {
        notebook->SetSelection(static_cast<size_t>(notebook->GetPageIndex(page)));
        return page;
    }
    const wxString caption = SectionCaption(*section, prefs);
    bool designerOpen = false;
    for (size_t i = 0; i < notebook->GetPageCount(); ++i)
        if (notebook->GetPageText(i) == wxS("Interface Panel"))
            designerOpen = true;

    const bool signalComments = caption.Contains(wxS(".SIG_COMMENT"));
    wxEditPanel* page = signalComments ? new wxEditPanel_Sig(notebook, notifyWindow)
                                       : new wxEditPanel(notebook, notifyWindow);
    notebook->AddPage(page, caption, true);
    page->LoadSection(section);
    if (!signalComments)
    {
        switch (section->m_kind)
        {
        case SectionKind::Header:
        case SectionKind::Robot:
        case SectionKind::Aux:
        case SectionKind::Sys:
        case SectionKind::CBS:
        case SectionKind::Log:
        case SectionKind::Condition:
        case SectionKind::OpeInfo:
            page->SetEditDisabled(true);
            break;
        default:
            if (designerOpen && caption.Contains(wxS("INTER_PANEL")))
                page->SetEditDisabled(true);
            break;
        }
    }
    return page;
}
