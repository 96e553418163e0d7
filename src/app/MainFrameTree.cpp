// The main window's section tree: rebuilding it from the document, and the way back from
// an item to its section.

#include "MainFrame.h"
#include "SectionTree.h"
#include "SectionTreeCtrl.h"

wxIMPLEMENT_DYNAMIC_CLASS(SectionTreeCtrl, wxTreeCtrl);

int SectionTreeCtrl::OnCompareItems(const wxTreeItemId& a, const wxTreeItemId& b)
{
    return CompareTreeTexts(GetItemText(a), GetItemText(b));
}

namespace
{
void AppendTreeNode(wxTreeCtrl* tree, const wxTreeItemId& parent, const SectionTreeNode& node)
{
    const wxTreeItemId id = tree->AppendItem(parent, node.text, node.icon, node.icon);
    for (const SectionTreeNode& child : node.children)
        AppendTreeNode(tree, id, child);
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
    for (const SectionTreeNode& node : BuildSectionTree(m_document, *m_prefs))
        AppendTreeNode(m_tree, root, node);
    m_tree->Expand(root);
    m_tree->Thaw();

    if (!m_path.empty())
        SetTitle(wxString::Format(_("%s - %s"), m_path, _("Roventa Studio")));
    else
        SetTitle(wxString::Format(_("%s"), _("Roventa Studio")));
}

SectionData* MainFrame::FindSectionForItem(const wxString& itemText, const wxString& parentText, int& kind)
{
    return FindSectionForTreeItem(m_document, *m_prefs, itemText, parentText, kind);
}
