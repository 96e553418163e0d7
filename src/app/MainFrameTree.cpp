// The main window's section tree: rebuilding it from the document, and the way back from
// an item to its section.

#include <cstdint>

#include "BackupDocument.h"
#include "MainFrame.h"
#include "SectionTree.h"
#include "SectionTreeCtrl.h"
#include "ShownText.h"

wxIMPLEMENT_DYNAMIC_CLASS(SectionTreeCtrl, wxTreeCtrl);

int SectionTreeCtrl::OnCompareItems(const wxTreeItemId& a, const wxTreeItemId& b)
{
    return CompareTreeTexts(GetItemText(a), GetItemText(b));
}

namespace
{
// The section an item was built from, with the contents it belongs to: an address alone
// may be reused once those contents are read again.
class SectionItemData : public wxTreeItemData
{
public:
    SectionItemData(SectionData* section, std::uint64_t generation) : m_section(section), m_generation(generation) {}
    SectionData* m_section;
    std::uint64_t m_generation;
};

void AppendTreeNode(wxTreeCtrl* tree, const wxTreeItemId& parent, const SectionTreeNode& node,
                    std::uint64_t generation)
{
    wxTreeItemData* data = node.section ? new SectionItemData(node.section, generation) : nullptr;
    // An item's label ends at a NUL of the section's text: it shows the NUL's mark.
    const wxTreeItemId id = tree->AppendItem(parent, ShowNul(node.text), node.icon, node.icon, data);
    for (const SectionTreeNode& child : node.children)
        AppendTreeNode(tree, id, child, generation);
    if (node.expanded && !node.children.empty())
        tree->Expand(id);
}
}  // namespace

void MainFrame::BuildTree()
{
    // Item ids are pointers into the tree: none survives the rebuild.
    m_selection.Clear();

    const wxTreeItemId root = m_tree->GetRootItem();
    m_tree->Freeze();
    m_tree->DeleteChildren(root);
    const std::uint64_t generation = m_document ? m_document->Generation() : 0;
    for (const SectionTreeNode& node : BuildSectionTree(m_document, *m_prefs))
        AppendTreeNode(m_tree, root, node, generation);
    m_tree->Expand(root);
    m_tree->Thaw();

    if (!m_path.empty())
        SetTitle(wxString::Format(_("%s - %s"), m_path, _("Roventa Studio")));
    else
        SetTitle(wxString::Format(_("%s"), _("Roventa Studio")));
}

SectionData* MainFrame::FindSectionForItem(const wxTreeItemId& item, int& kind)
{
    kind = SectionKind::Other;
    if (!item.IsOk())
        return nullptr;
    const wxTreeItemId parent = m_tree->GetItemParent(item);
    const wxString parentText = parent.IsOk() ? m_tree->GetItemText(parent) : wxString();
    // The texts give the kind (a logic program counts as logic); the item gives the
    // section, so that items with equal texts each lead to their own.
    FindSectionForTreeItem(m_document, *m_prefs, m_tree->GetItemText(item), parentText, kind);
    const auto* data = dynamic_cast<const SectionItemData*>(m_tree->GetItemData(item));
    if (!data || !m_document || m_document->Generation() != data->m_generation ||
        m_document->IndexOf(data->m_section) < 0)
        return nullptr;
    return data->m_section;
}
