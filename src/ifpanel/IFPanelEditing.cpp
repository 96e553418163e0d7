// The designer page's mouse editing: picking controls up and dropping them, the property
// dialog on a right click and "Undo Action". The rules live in
// IFPanelEditor; this file turns mouse events into its calls and shows what they did.

#include <wx/button.h>
#include <wx/translation.h>

#include "IFPanel.h"
#include "IFPropDlg.h"
#include "LanguageHolding.h"
#include "PanelEditing.h"
#include "UserPrompt.h"

// Turns mouse events on the designer page into IFPanelEditor calls and shows their effects.
// HitTest maps a point to a location code, and GetEditor builds the editor once and brings its
// page count up to date on every call. Each edit returns an IFEditResult, which ShowEdit applies:
// it repaints the named cells or the holder, shows any message, marks the panel modified and
// relabels the undo button. A right click on a grid cell opens the property dialog, and the
// sections can refuse that edit before or after the dialog.
int wxIFPanel::HitTest(int x, int y) const
{
    // The panel's layout fields are copied into a fresh geometry on each call, so any change to
    // them is picked up by the next hit test.
    IFPageGeometry g;
    g.gridX = m_gridX;
    g.gridY = m_gridY;
    g.cellWidth = m_cellWidth;
    g.cellHeight = m_cellHeight;
    g.gapX = m_gapX;
    g.gapY = m_gapY;
    g.deleteX = m_deleteX;
    g.deleteY = m_deleteY;
    g.holderX = m_holderX;
    g.holderY = m_holderY;
    g.toolboxX = m_toolboxX;
    g.toolboxY = m_toolboxY;
    // The last argument is true only when the panel has exactly four pages.
    return HitTestPage(g, m_page, m_pageCount == 4, x, y);
}

IFPanelEditor& wxIFPanel::GetEditor()
{
    if (!m_editor)
    {
        // The vectors copy the cell and toolbox pointers as they stand at the first call.
        m_editor = std::make_unique<IFPanelEditor>(std::vector<IFControl*>(m_cells.begin(), m_cells.end()), m_holder,
                                                   std::vector<IFControl*>(m_toolbox.begin(), m_toolbox.end()));
    }
    // The editor is built only once, so it gets the current page count here on every access.
    m_editor->SetPageCount(m_pageCount);
    return *m_editor;
}

void wxIFPanel::ShowEdit(const IFEditResult& result)
{
    for (int code : result.refreshed)
    {
        wxWindow* window = nullptr;
        // A code that is neither a cell nor the holder has no window to repaint and is skipped.
        if (IFLocation::IsCell(code))
            window = m_cells[code];
        else if (code == IFLocation::kHolder)
            window = m_holder;
        if (window)
            window->Refresh();
    }
    if (!result.message.empty())
        UserPrompt::Show(result.message, _("Message"), wxOK | wxCENTRE);
    if (result.modified)
        SetModified();
    // The undo button is brought up to date after every edit, even one that changed nothing.
    ShowUndoRecord();
}

void wxIFPanel::ShowUndoRecord()
{
    if (!m_undoButton)
        return;
    const wxString label = GetEditor().GetUndoLabel();
    // An empty label means there is nothing to undo, so the button is disabled.
    if (label.empty())
    {
        DisableButton(m_undoButton);
        return;
    }
    m_undoButton->SetLabel(label);
    m_undoButton->Enable();
}

void wxIFPanel::OnLeftDown(wxMouseEvent& event)
{
    ShowEdit(GetEditor().Press(HitTest(event.GetX(), event.GetY())));
}

void wxIFPanel::OnLeftUp(wxMouseEvent& event)
{
    // The state of the Ctrl key at release goes to the editor together with the drop location.
    ShowEdit(GetEditor().Release(HitTest(event.GetX(), event.GetY()), event.ControlDown()));
}

bool wxIFPanel::CopyControl(int from, int to)
{
    IFEditResult result;
    const bool done = GetEditor().CopyControl(from, to, result);
    ShowEdit(result);
    return done;
}

bool wxIFPanel::MoveControl(int from, int to)
{
    IFEditResult result;
    const bool done = GetEditor().MoveControl(from, to, result);
    ShowEdit(result);
    return done;
}

bool wxIFPanel::ResizeStringWindow(int loc, int oldCount, int newCount)
{
    IFEditResult result;
    GetEditor().ResizeStringWindow(loc, oldCount, newCount, result);
    ShowEdit(result);
    return true;
}

void wxIFPanel::ClearUndo()
{
    GetEditor().ClearUndo();
    ShowUndoRecord();
}

void wxIFPanel::UndoLastAction()
{
    IFPanelEditor& editor = GetEditor();
    // Yes throws the controls placed since away: No is the default.
    if (editor.UndoOverwrites())
    {
        const int answer = UserPrompt::Show(
            _("The controls to restore would cover controls placed since.\nDo you want to overwrite them?\n\nYes = "
              "Overwrite Them\nNo = Keep Them"),
            _("Question"), UserPrompt::DiscardingQuestion, this);
        if (answer != wxYES)
            return;
    }
    ShowEdit(editor.Undo());
}

void wxIFPanel::OnRightDown(wxMouseEvent& event)
{
    const int code = HitTest(event.GetX(), event.GetY());
    IFPanelEditor& editor = GetEditor();
    // Codes that the editor does not take as grid codes, such as points off the grid, are ignored.
    if (!editor.IsGridCode(code))
        return;
    // EditProperties returns false only when the sections refuse the edit.
    if (EditProperties(code))
        SetModified();
}

bool wxIFPanel::EditProperties(int code)
{
    wxIFControl* cell = GetCell(code);
    if (!cell)
        return true;
    const int kind = cell->GetKind();
    if (kind == IFControlKind::Empty || kind == IFControlKind::UndefinedControl)
        return true;
    // A string window's cells after the first hold a window count of 0, so only its left-most cell
    // opens the dialog.
    if (kind == IFControlKind::StringWindow && cell->GetWindowCount() == 0)
    {
        UserPrompt::Show(_("Please edit the left-most string window block!"), _("Message"), wxOK | wxCENTRE);
        return true;
    }
    const wxString ownRefusal = IFOwnEditRefusal(*m_sections, m_language);
    if (!ownRefusal.empty())
    {
        UserPrompt::Show(ownRefusal, _("Message"), wxOK | wxCENTRE);
        return false;
    }
    // The count and the copy are taken before the dialog changes the cell. A window that grows
    // from 2 to 4 cells, for example, reaches AfterProperties with oldCount 2.
    const int oldCount = cell->GetWindowCount();
    const IFControl before = *cell;
    wxIFPropDlg dialog(this, wxID_ANY, _("Control Properties"), wxDefaultPosition, &m_palette);
    dialog.SetControl(cell);
    dialog.SetPreferences(m_prefs.get());
    if (dialog.ShowModal() != wxID_OK)
        return true;
    const wxString refusal = IFUndoRefusedPropertyEdit(*m_sections, m_language, code, before, *cell);
    if (!refusal.empty())
    {
        // The refused cell is repainted before the message is shown.
        cell->Refresh();
        UserPrompt::Show(refusal, _("Message"), wxOK | wxCENTRE);
        return false;
    }
    // Only a string window can change how many cells it covers, so only it needs the editor
    // afterwards.
    if (cell->GetKind() == IFControlKind::StringWindow)
        ShowEdit(GetEditor().AfterProperties(code, oldCount));
    return true;
}
