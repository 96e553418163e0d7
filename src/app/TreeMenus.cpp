/*
 * Builds the section tree's context menu as a plain list of items, from the selected nodes and the
 * open document. BuildTreeMenu settles empty and multiple selections itself and hands a single
 * node to SingleNodeMenu, which decides by the node's kind, its own label and its parent's label.
 * Labels are compared in their translated form, so the menus follow the tree's labels in the
 * current language. On "Robot Config", CreateItems offers one create command for each section kind
 * the document lacks.
 */
#include "TreeMenus.h"

#include <wx/filename.h>
#include <wx/translation.h>

#include "BackupDocument.h"
#include "CommandIds.h"
#include "SectionKind.h"

namespace
{
TreeMenuItem Item(int id, const wxString& label, bool bold = false)
{
    return TreeMenuItem{id, label, bold};
}

TreeMenuItem Separator()
{
    return TreeMenuItem{};
}

// Each label is translated before the comparison, so the labels here are passed untranslated and
// still match the tree in the active language.
bool IsAnyOf(const wxString& text, std::initializer_list<const char*> labels)
{
    for (const char* label : labels)
        if (text == wxGetTranslation(wxString::FromUTF8(label)))
            return true;
    return false;
}

// More than one section of the kind: the node is a category with the sections below it.
bool IsCategoryOfSeveral(const wxString& text, const BackupDocument* document)
{
    // With two RobotData sections, the "RobotData" node is a category and gets no menu; with one,
    // it falls on to the parent check in SingleNodeMenu.
    if (!document)
        return false;
    if (text == _("RobotData"))
        return document->m_robotData.size() > 1;
    if (text == _("AuxData"))
        return document->m_auxData.size() > 1;
    if (text == _("SysData"))
        return document->m_sysData.size() > 1;
    return false;
}

std::vector<TreeMenuItem> CreateItems(const BackupDocument& document)
{
    std::vector<TreeMenuItem> items;
    // An empty list or a null slot means the kind is missing, so each create command appears only
    // while its section does not exist.
    if (document.m_robotData.empty())
        items.push_back(Item(ID_CREATE_ROBOTDATA, _("Create RobotData")));
    if (document.m_sysData.empty())
        items.push_back(Item(ID_CREATE_SYSDATA, _("Create SysData")));
    if (document.m_auxData.empty())
        items.push_back(Item(ID_CREATE_AUXDATA, _("Create AuxData")));
    if (!document.m_trans)
        items.push_back(Item(ID_CREATE_TRANS, _("Create Trans")));
    if (!document.m_joints)
        items.push_back(Item(ID_CREATE_JOINTS, _("Create Joints")));
    if (!document.m_reals)
        items.push_back(Item(ID_CREATE_REALS, _("Create Reals")));
    if (!document.m_strings)
        items.push_back(Item(ID_CREATE_STRINGS, _("Create Strings")));
    if (!document.m_integers)
        items.push_back(Item(ID_CREATE_INTEGERS, _("Create Integers")));
    // Also for a file whose panel sections do not bind: the designer has no section for
    // language 1 and keeps no edit until this command makes one.
    if (!document.FindSectionExact(".INTER_PANEL_P"))
        items.push_back(Item(ID_CREATE_INTERFACE_PANEL, _("Create Interface Panel")));
    return items;
}

std::vector<TreeMenuItem> SingleNodeMenu(const TreeNodeInfo& node, const BackupDocument* document,
                                         const wxString& path)
{
    const wxString& item = node.itemText;
    const wxString& parent = node.parentText;
    // The node needs a bound section as well as the Program kind; a program node without a section
    // falls on to the label checks below.
    if (node.section && node.kind == SectionKind::Program)
        return {Item(ID_EDIT_SECTION, _("&Edit"), true), Item(ID_RENAME_PROGRAM, _("&Rename")),
                Item(ID_COPY_PROGRAM, _("&Copy As...")), Separator(), Item(ID_DELETE, _("&Delete"))};
    if (item == _("Interface Panel"))
        return {Item(ID_EDIT_INTERFACE_PANEL, _("&Edit"), true)};
    if (item == _("Programs"))
        return {Item(ID_NEW_PROGRAM, _("&New"), true)};
    // These category nodes get no menu of their own, although their children do.
    if (IsAnyOf(item, {"Logs", "Others", "ZLogic"}))
        return {};
    if (item == _("Robot Config"))
        return document ? CreateItems(*document) : std::vector<TreeMenuItem>{};
    if (IsCategoryOfSeveral(item, document))
        return {};
    // Only a node under one of these categories gets the edit menu; every other node gets none.
    if (!IsAnyOf(parent, {"Interface Panel", "Robot Config", "RobotData", "AuxData", "SysData",
                          "Others", "Logs", "ZLogic"}))
        return {};

    std::vector<TreeMenuItem> items{Item(ID_EDIT_SECTION, _("&Edit"), true)};
    // Simulate is offered only for logic sections whose label begins with one of these two
    // prefixes.
    if (node.kind == SectionKind::Logic && (item.StartsWith(wxS("lsqpg()")) || item.StartsWith(wxS("spg()"))))
        items.push_back(Item(ID_SIMULATE, _("&Simulate")));
    // The extension is compared as written: "CSV" offers no plot.
    if (item == _("DataStorage") && !path.empty() && wxFileName(path).GetExt() == wxS("csv"))
        items.push_back(Item(ID_PLOT, _("&Plot")));
    items.push_back(Separator());
    items.push_back(Item(ID_DELETE, _("&Delete")));
    return items;
}
}

std::vector<TreeMenuItem> BuildTreeMenu(const std::vector<TreeNodeInfo>& selection,
                                        const BackupDocument* document, const wxString& path)
{
    // With several nodes selected, the only command is Delete, and only if every node has the
    // Program kind; a single other node empties the menu.
    if (selection.empty())
        return {};
    if (selection.size() == 1)
        return SingleNodeMenu(selection.front(), document, path);
    for (const TreeNodeInfo& node : selection)
        if (node.kind != SectionKind::Program)
            return {};
    return {Item(ID_DELETE, _("&Delete"))};
}
