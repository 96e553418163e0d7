// The main window's switchboard between requests and notebook pages: tree activation,
// the editor's notices, and the question before a page closes.

#include "StyledTextCtrl.h"  // first: see there

#include <algorithm>

#include <wx/display.h>
#include <wx/panel.h>

#include "BackupDocument.h"
#include "CommandScope.h"
#include "EditPages.h"
#include "EditPanel.h"
#include "EditPanelSig.h"
#include "FindDlg.h"
#include "MainFrame.h"
#include "PageInput.h"
#include "ProgramDropTarget.h"
#include "Preferences.h"
#include "SectionTree.h"
#include "TextCodec.h"
#include "UserPrompt.h"

namespace
{
// Sections that are shown, not edited: the header and the controller's data and logs.
bool IsReadOnlyKind(int kind)
{
    switch (kind)
    {
    case SectionKind::Header:
    case SectionKind::Robot:
    case SectionKind::Aux:
    case SectionKind::Sys:
    case SectionKind::CBS:
    case SectionKind::Log:
    case SectionKind::Condition:
    case SectionKind::OpeInfo:
        return true;
    default:
        return false;
    }
}
}  // namespace

void MainFrame::OpenEditPage(SectionData* section)
{
    if (!section)
        return;
    const wxString caption = SectionCaption(*section, *m_prefs);

    // A page is found by the section it shows, not by its caption: two programs whose
    // lines agree up to ";" are still two pages.
    bool designerOpen = false;
    int found = wxNOT_FOUND;
    for (size_t i = 0; i < m_notebook->GetPageCount(); ++i)
    {
        if (m_notebook->GetPageText(i) == _("Interface Panel"))
            designerOpen = true;
        auto* edit = dynamic_cast<wxEditPanel*>(m_notebook->GetPage(i));
        if (edit && edit->GetSection() == section)
            found = static_cast<int>(i);
    }
    if (found != wxNOT_FOUND)
    {
        m_notebook->SetSelection(found);
        FocusSelectedPage();
        return;
    }

    // The page class goes by the section's kind, so ".SIG_COMMENTLOG" (a log) stays a
    // plain, read-only page.
    wxEditPanel* page = section->m_kind == SectionKind::SigComment
                            ? new wxEditPanel_Sig(m_notebook, this, wxID_ANY)
                            : new wxEditPanel(m_notebook, this, wxID_ANY);
    m_notebook->AddPage(page, caption, true);
    page->LoadSection(section);
    page->SetTextDropHandler([this](const wxString& text) { return DropTextOnPage(text); });
    // Sections dragged from another window onto the page take the window's own route.
    InstallPageDropTarget(page->GetTextCtrl(),
                          [this](const DropOffer& offer) { return m_dropTarget && m_dropTarget->Deliver(offer); });
    page->SetOverwriteCheck([this, page] { return AskOverwriteSection(*page); });
    const bool panelUnderDesigner = designerOpen && section->m_kind == SectionKind::InterPanel;
    if (section->m_kind != SectionKind::SigComment && (IsReadOnlyKind(section->m_kind) || panelUnderDesigner))
        page->SetEditDisabled(true);
    FocusSelectedPage();
}

void MainFrame::ReloadPagesOfRewrittenSections()
{
    for (size_t i = 0; i < m_notebook->GetPageCount(); ++i)
    {
        auto* edit = dynamic_cast<wxEditPanel*>(m_notebook->GetPage(i));
        if (!edit || edit->IsModified() || !edit->SectionChangedElsewhere())
            continue;
        wxStyledTextCtrl* stc = edit->GetTextCtrl();
        const int top = stc->GetFirstVisibleLine();
        const int line = stc->GetCurrentLine();
        const int column = stc->GetColumn(stc->GetCurrentPos());
        edit->LoadSection(edit->GetSection());
        stc->GotoPos(stc->FindColumn(std::min(line, stc->GetLineCount() - 1), column));
        stc->SetFirstVisibleLine(top);
    }
}

bool MainFrame::AskOverwriteSection(const wxEditPanel& page)
{
    const SectionData* section = page.GetSection();
    if (!section)
        return true;
    // Beside its own edit page, a panel section is written only by the designer.
    const wxString who = section->m_kind == SectionKind::InterPanel
                             ? wxString::Format(_("the page \"%s\""), _("Interface Panel"))
                             : wxString(_("another command"));
    const wxString question = wxString::Format(
        _("The section \"%s\" was changed by %s after this page showed it.\n\n"
          "Yes = Save this page's text, replacing the changes made by %s\n"
          "No = Keep the changes made by %s (this page's text is not saved)"),
        SectionCaption(*section, *m_prefs), who, who, who);
    return UserPrompt::Show(question, _("Question"), wxYES_NO | wxICON_QUESTION, this) == wxYES;
}

bool MainFrame::FindDialogKeepsKeys() const
{
    wxWindow* focus = wxWindow::FindFocus();
    const auto* dialog = focus ? dynamic_cast<const wxFindDlg*>(wxGetTopLevelParent(focus)) : nullptr;
    wxWindow* page = m_notebook->GetCurrentPage();
    return dialog && dialog->IsShown() && page && dialog->GetShownPage() == page;
}

void MainFrame::FocusSelectedPage()
{
    // A find dialog that selected the page goes on working: its next Return or F3 goes to
    // the next hit, not into the page.
    if (IsBeingDeleted() || FindDialogKeepsKeys())
        return;
    wxWindow* page = m_notebook->GetCurrentPage();
    wxWindow* target = m_tree;
    if (auto* input = dynamic_cast<PageInput*>(page))
        target = input->GetInputControl();
    else if (page)
    {
        page->SetFocus();  // a page that names no control: its first one
        return;
    }
    if (wxWindow::FindFocus() == target)
        return;
    // A panel named as the control takes the keys itself, not its first child.
    if (auto* panel = dynamic_cast<wxPanel*>(target))
        panel->SetFocusIgnoringChildren();
    else
        target->SetFocus();
}

void MainFrame::ShowPage(wxWindow* page)
{
    const int index = m_notebook->GetPageIndex(page);
    if (index == wxNOT_FOUND)
        return;
    m_notebook->SetSelection(static_cast<size_t>(index));
    FocusSelectedPage();
}

void MainFrame::OnPageShown(wxAuiNotebookEvent& event)
{
    event.Skip();
    // The notebook focuses the page or its tab strip after this handler: the focus moves on
    // afterwards.
    CallAfter(&MainFrame::FocusSelectedPage);
}

void MainFrame::OnChildFocus(wxChildFocusEvent& event)
{
    event.Skip();
    // GTK focuses a tab strip that is clicked, and the notebook focuses it when its selected
    // page is selected again: there the arrow keys switch pages and every other key is lost.
    wxWindow* focus = wxWindow::FindFocus();
    if (focus && (focus == m_notebook || dynamic_cast<wxAuiTabCtrl*>(focus)))
        CallAfter(&MainFrame::FocusSelectedPage);
}

void MainFrame::OnCharHook(wxKeyEvent& event)
{
    // The notebook switches pages with these keys only on its tab strip, which never keeps
    // the focus.
    const int key = event.GetKeyCode();
    const bool next = key == WXK_PAGEDOWN || key == WXK_NUMPAD_PAGEDOWN;
    const bool previous = key == WXK_PAGEUP || key == WXK_NUMPAD_PAGEUP;
    if ((!next && !previous) || event.GetModifiers() != wxMOD_CONTROL || m_notebook->GetPageCount() < 2)
    {
        event.Skip();
        return;
    }
    m_notebook->AdvanceSelection(next);
}

void MainFrame::OnTreeItemActivated(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    if (item.IsOk())
    {
        if (m_tree->IsExpanded(item))
            m_tree->Collapse(item);
        else
            m_tree->Expand(item);
    }

    int kind = SectionKind::Other;
    SectionData* section = FindSectionForItem(item, kind);
    if (kind == SectionKind::InterPanel && !section)
    {
        OpenInterfacePanel();
        return;
    }
    OpenEditPage(section);
}

void MainFrame::OnOpenProgram(wxCommandEvent& event)
{
    const wxString name = event.GetString();
    if (!m_document || name.empty())
        return;
    OpenEditPage(m_document->FindSectionByTitle(wxS(".PROGRAM ") + name, m_prefs->GetEncoding()));
}

void MainFrame::OnSectionSaved(wxCommandEvent& event)
{
    if (!m_document)
        return;
    const wxString text = event.GetString();
    if (text == wxS(".SIG_COMMENT"))
    {
        if (m_document->m_sigComment)
            m_document->m_sigComment->Parse();
    }
    else if (text.find(wxS(".OPE_INFO")) != wxString::npos)
    {
        SectionData* section = m_document->FindSectionExact(SystemCodePage::Encode(text));
        if (!section)
            section = m_document->FindSectionByTitle(text, m_prefs->GetEncoding());
        if (section)
            section->Parse();
    }
    else if (text == _("Interface Panel"))
        ReloadInterfacePanel();
}

void MainFrame::OnPageClose(wxAuiNotebookEvent& event)
{
    // The page's question ("Save Changes to program?") waits with its section in hand.
    const CommandScope busy(*this);
    const int index = event.GetSelection();
    if (index < 0 || static_cast<size_t>(index) >= m_notebook->GetPageCount())
        return;
    wxWindow* page = m_notebook->GetPage(index);
    ForgetSimulationPage(page);

    ForgetPlotPage(page);
    if (RefuseTerminalClose(page))
        event.Veto();
    else if (auto* edit = dynamic_cast<wxEditPanel*>(page))
    {
        if (!edit->QuerySave())
        {
            event.Veto();
            // A tab closed from behind (a middle click) whose save the user stopped: the
            // user goes back to its text.
            if (edit->SaveStoppedByUser())
                ShowPage(edit);
        }
    }
    else if (!DesignerPageMayClose(page))
        event.Veto();
}

wxPoint MainFrame::FindDialogPosition(const wxFindDlg* dialog) const
{
    // The first one's corner at the middle of the main window; each later one 30 pixels
    // right of and below the newest one still shown, so that none hides another.
    const wxRect frame = GetRect();
    wxPoint position(frame.x + frame.width / 2, frame.y + frame.height / 2);
    const wxFindDlg* last = nullptr;
    for (const wxWindow* child : GetChildren())
    {
        const auto* other = dynamic_cast<const wxFindDlg*>(child);
        if (other && other != dialog && other->IsShown())
            last = other;
    }
    if (last)
        position = last->GetPosition() + wxPoint(30, 30);

    const int display = wxDisplay::GetFromWindow(this);
    const wxRect screen = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
    const wxSize size = dialog->GetSize();
    // Past the screen's edge the cascade starts again from its corner.
    if (position.x + size.x > screen.GetRight() + 1 || position.y + size.y > screen.GetBottom() + 1)
        position = last ? screen.GetTopLeft() : position;
    position.x = std::max(screen.x, std::min(position.x, screen.GetRight() + 1 - size.x));
    position.y = std::max(screen.y, std::min(position.y, screen.GetBottom() + 1 - size.y));
    return position;
}

void MainFrame::ShowFindDialog()
{
    // Each Find is a dialog of its own; the ones already open keep their hits.
    m_findDlg = new wxFindDlg(this, wxID_ANY, m_document, m_notebook);
    m_findDlg->SetPageOpener([this](SectionData* section) {
        OpenEditPage(section);
        return FindEditPage(m_notebook, section);
    });
    // GTK centres a dialog on its frame when it is shown unless it was moved meanwhile, and
    // the toolkit moves a window only to a place other than the one it holds: twice, then.
    const wxPoint position = FindDialogPosition(m_findDlg);
    m_findDlg->Move(position + wxPoint(1, 1));
    m_findDlg->Move(position);
    m_findDlg->Show();
    m_findDlg->Raise();
}

void MainFrame::TellFindDialog()
{
    for (wxWindow* child : GetChildren())
    {
        if (auto* dialog = dynamic_cast<wxFindDlg*>(child))
            dialog->SetDocument(m_document);
    }
}
