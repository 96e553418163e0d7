// The main window's tree context menu and the commands that change which sections the
// document holds: delete, new program, rename, copy, and the "Create ..." commands.

#include <cstdint>
#include <memory>

#include <wx/menu.h>

#include "BackupDocument.h"
#include "EditPanel.h"
#include "CommandIds.h"
#include "CommandScope.h"
#include "MainFrame.h"
#include "MainFrameCommands.h"
#include "OneLineEntryDialog.h"
#include "SectionCommands.h"
#include "TreeMenus.h"
#include "UserPrompt.h"

namespace
{
void ShowMessages(const std::vector<wxString>& messages)
{
    for (const wxString& message : messages)
        UserPrompt::Show(message, _("Message"), wxOK | wxCENTRE);
}

// Asks for a program name; false when the dialog was not answered with OK, or when the
// document or `section` went away meanwhile. The name goes into the program's keyword line:
// its field takes one line of what is pasted or dropped (OneLineField).
bool AskProgramName(MainFrame& frame, const wxString& initial, wxString& name, const SectionData* section = nullptr)
{
    BackupDocument* document = frame.m_document;
    const std::uint64_t generation = document ? document->Generation() : 0;
    OneLineEntryDialog dialog(&frame, _("Please enter the new program name:"), _("Enter Program Name"), initial,
                              _("Program name"), _("Message"), wxOK | wxCANCEL | wxCENTRE);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    name = dialog.GetValue();
    // Contents read again meanwhile may hold a new section at the old one's address: only
    // the same generation of the same document still holds `section`.
    return document && frame.m_document == document && document->Generation() == generation &&
           (!section || document->IndexOf(section) >= 0);
}

TreeNodeInfo NodeOf(MainFrame& frame, const wxTreeItemId& item)
{
    TreeNodeInfo node;
    node.itemText = frame.m_tree->GetItemText(item);
    const wxTreeItemId parent = frame.m_tree->GetItemParent(item);
    if (parent.IsOk())
        node.parentText = frame.m_tree->GetItemText(parent);
    int kind = SectionKind::Other;
    node.section = frame.FindSectionForItem(item, kind);
    node.kind = kind;
    return node;
}
}

CommandContext CommandContext::Of(MainFrame& frame)
{
    CommandContext context;
    if (frame.m_selection.size() != 1 || !frame.m_selection[0].IsOk())
        return context;
    const TreeNodeInfo node = NodeOf(frame, frame.m_selection[0]);
    context.itemText = node.itemText;
    context.parentText = node.parentText;
    context.section = const_cast<SectionData*>(node.section);
    context.kind = node.kind;
    return context;
}

wxString PageShowingSection(MainFrame& frame, const SectionData& section)
{
    for (size_t i = 0; i < frame.m_notebook->GetPageCount(); ++i)
    {
        const wxString page = frame.m_notebook->GetPageText(i);
        if (auto* edit = dynamic_cast<wxEditPanel*>(frame.m_notebook->GetPage(i)))
        {
            if (edit->GetSection() == &section)
                return page;
            continue;
        }
        // The designer and the plot pages keep pointers to the sections they show.
        if (section.m_kind == SectionKind::InterPanel && page == _("Interface Panel"))
            return page;
        if (section.m_kind == SectionKind::Storage && (page == _("Plot") || page.StartsWith(_("X-Y Plot"))))
            return page;
    }
    return wxString();
}

void MainFrame::OnTreeItemMenu(wxTreeEvent& WXUNUSED(event))
{
    const CommandScope busy(*this);
    m_selection.Clear();
    m_tree->GetSelections(m_selection);
    std::vector<TreeNodeInfo> nodes;
    for (const wxTreeItemId item : m_selection)
        nodes.push_back(NodeOf(*this, item));
    const std::vector<TreeMenuItem> items = BuildTreeMenu(nodes, m_document, m_path);
    if (items.empty())
        return;
    wxMenu menu;
    for (const TreeMenuItem& item : items)
    {
        if (item.IsSeparator())
            menu.AppendSeparator();
        else
            menu.Append(item.id, item.label);
    }
    wxWindow* const pageBefore = m_notebook->GetCurrentPage();
    PopupMenu(&menu);  // the chosen command has run when this returns
    ReturnFocusAfterTreeMenu(pageBefore);
}

void MainFrame::ReturnFocusAfterTreeMenu(const wxWindow* pageBefore)
{
    // The window that held the focus may be gone (the pages of a document that a New
    // closed) or hidden behind the page a command opened: GTK then sends the keys nowhere
    // and Ctrl+S is lost until the user clicks into the window.
    wxWindow* page = m_notebook->GetCurrentPage();
    if (page && page != pageBefore)
    {
        FocusSelectedPage();
        return;
    }
    m_tree->SetFocus();
}

void RunSectionCommand(MainFrame& frame, int id, const CommandContext& context)
{
    BackupDocument* document = frame.m_document;
    if (!document)
        return;
    SectionCommandResult result;
    wxString name;
    switch (id)
    {
    case ID_DELETE:
    {
        if (frame.m_selection.empty())
            return;
        if (UserPrompt::Show(_("Really Delete?"), _("Question"), UserPrompt::DiscardingQuestion, &frame) != wxYES)
            return;
        // What the question's own event loop ran (a dropped file) may have replaced the
        // document and emptied the selection: the sections are looked up now.
        document = frame.m_document;
        if (!document)
            return;
        std::vector<SectionData*> sections;
        for (const wxTreeItemId item : frame.m_selection)
            if (item.IsOk())
                sections.push_back(const_cast<SectionData*>(NodeOf(frame, item).section));
        result = DeleteSections(*document, sections,
                                [&frame](const SectionData& section) { return PageShowingSection(frame, section); });
        break;
    }
    case ID_NEW_PROGRAM:
        if (context.itemText != _("Programs") || !AskProgramName(frame, wxString(), name))
            return;
        result = NewProgram(*document, *frame.m_prefs, name);
        break;
    case ID_RENAME_PROGRAM:
        if (!context.section || context.kind != SectionKind::Program)
            return;
        if (!PageShowingSection(frame, *context.section).empty())
        {
            ShowMessages({_("Please close the program edit page before rename it.")});
            return;
        }
        if (!AskProgramName(frame, context.itemText, name, context.section))
            return;
        result = RenameProgram(*document, *frame.m_prefs, *context.section, name);
        break;
    case ID_COPY_PROGRAM:
        if (!context.section || context.kind != SectionKind::Program ||
            !AskProgramName(frame, context.itemText, name, context.section))
            return;
        result = CopyProgram(*document, *frame.m_prefs, *context.section, name);
        break;
    case ID_CREATE_INTERFACE_PANEL:
        result = CreateInterfacePanel(*document);
        break;
    default:
        result = CreateDataSection(*document, id);
        break;
    }
    ShowMessages(result.messages);
    if (result.modified)
        frame.m_modified = true;
    if (result.changed)
    {
        frame.TellFindDialog();
        frame.BuildTree();
    }
}
