#pragma once

#include <wx/treectrl.h>

// The main window's section tree: a tree control whose sorting follows the section
// tree's own order (CompareTreeTexts: alphabetical without regard to case), where the
// toolkit's generic tree would sort by code point.
class SectionTreeCtrl : public wxTreeCtrl
{
public:
    SectionTreeCtrl() = default;
    SectionTreeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                    const wxValidator& validator, const wxString& name)
        : wxTreeCtrl(parent, id, pos, size, style, validator, name)
    {
    }

    int OnCompareItems(const wxTreeItemId& a, const wxTreeItemId& b) override;

private:
    wxDECLARE_DYNAMIC_CLASS(SectionTreeCtrl);
};
