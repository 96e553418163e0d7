#pragma once

#include <vector>

#include <wx/string.h>

class BackupDocument;
class SectionData;

// One selected node of the section tree as the context menu sees it: its label, its
// parent's label (empty for the root) and what MainFrame::FindSectionForItem reported
// for it (the section, or null, and the kind, 20 when nothing matched).
struct TreeNodeInfo
{
    wxString itemText;
    wxString parentText;
    const SectionData* section = nullptr;
    int kind = 20;
};

// One entry of a context menu. A separator has id 0 and an empty label. `bold` is kept
// for the model although GTK menus cannot draw bold items.
struct TreeMenuItem
{
    int id = 0;
    wxString label;
    bool bold = false;

    bool IsSeparator() const { return id == 0; }
};

// The context menu for the tree's selection, in the order the items are shown; empty
// when no menu is to be shown. `document` may be null (no file open or created);
// `path` is the open file's path (its extension "csv" offers "&Plot" on "DataStorage").
std::vector<TreeMenuItem> BuildTreeMenu(const std::vector<TreeNodeInfo>& selection,
                                        const BackupDocument* document, const wxString& path);
