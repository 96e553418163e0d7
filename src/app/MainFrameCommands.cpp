// The main window's command handler: the menu bar's file, encoding and help commands, and
// the tree menus' commands (handed on to the section commands).

#include <wx/aboutdlg.h>
#include <wx/filedlg.h>
#include <wx/generic/aboutdlgg.h>

#include "BackupDocument.h"
#include "CommandIds.h"
#include "CommandScope.h"
#include "HelpController.h"
#include "MainFrame.h"
#include "MainFrameCommands.h"
#include "Preferences.h"
#include "UserPrompt.h"

namespace
{
void Notice(const wxString& message)
{
    UserPrompt::Show(message, _("Message"), wxOK | wxCENTRE);
}

void SetEncoding(MainFrame& frame, int encoding)
{
    frame.CheckEncodingItem(encoding);
    frame.m_prefs->SetEncoding(encoding);
    Notice(_("Please reload the file"));
}

// New: asks before a document with sections is thrown away, stops the simulation and closes
// every page (they show its sections) before the document goes, then starts an empty one.
void NewFile(MainFrame& frame)
{
    if (frame.m_document && !frame.m_document->m_sections.empty() &&
        UserPrompt::Show(_("Are you sure you want to create a new file?\nYou will lose any unsaved changes you have made.\n"),
                         _("Question"), UserPrompt::DiscardingQuestion, &frame) != wxYES)
        return;
    if (frame.m_document)
    {
        frame.StopSimulation();
        frame.CloseAllPages();
        frame.m_path.clear();
    }
    frame.NewDocument();
    frame.BuildTree();
}

void ShowAbout()
{
    wxAboutDialogInfo info;
    info.SetName(_("Roventa Studio"));
    info.SetVersion(wxS("1.9.000"));
    // GTK's own about box is neither modal nor a window of the toolkit: the generic one,
    // shown modally, is like every other dialog of the program.
    auto* dialog = new wxGenericAboutDialog(info, nullptr);
    dialog->ShowModal();
    dialog->Destroy();
}
}

void MainFrame::OnCommand(wxCommandEvent& event)
{
    const CommandScope busy(*this);
    const CommandContext context = CommandContext::Of(*this);
    const int id = event.GetId();
    switch (id)
    {
    case ID_OPEN:
    {
        wxFileDialog dialog(this, _("Choose a file to open"), wxString(), wxString(),
                            _("Robot Files (*.vq, *.au, *.el, *.if, *.lc, *.pg, *.rv, *.st, *.sy)|"
                              "*.vq;*.au;*.el;*.if;*.lc;*.pg;*.rv;*.st;*.sy|Data Storage files (*.csv)|*.csv"),
                            wxFD_OPEN, wxDefaultPosition, wxDefaultSize, wxS("filedlg"));
        if (dialog.ShowModal() == wxID_OK)
            OpenFile(dialog.GetPath());
        break;
    }
    case ID_NEW:
        NewFile(*this);
        break;
    case ID_SAVE:
        if (!CommitAllPages())
            break;
        if (m_path.empty())
        {
            Notice(_("This has not been saved yet, use save as to choose a file name!"));
            break;
        }
        SaveTo(m_path, _("Unable to save file, please use Save As and choose a different file name!"));
        break;
    case ID_SAVEAS:
    {
        // Without a document there is nothing to write: no file is chosen, none emptied.
        if (!m_document || !CommitAllPages())
            break;
        wxFileDialog dialog(this, _("Choose a file to save as"), wxString(), wxString(),
                            _("Robot Files (*.vq, *.pg)|*.vq;*.pg"), wxFD_SAVE, wxDefaultPosition, wxDefaultSize,
                            wxS("filedlg"));
        if (dialog.ShowModal() != wxID_OK)
            break;
        // The new path is taken only once the file is written.
        SaveTo(dialog.GetPath());
        break;
    }
    case ID_EXIT:
        Close();
        break;
    case ID_ENCODING_ENGLISH:
        SetEncoding(*this, 0);
        break;
    case ID_ENCODING_JAPANESE:
        SetEncoding(*this, 27);
        break;
    case ID_ENCODING_CHINESE:
        SetEncoding(*this, 28);
        break;
    case ID_ENCODING_SPANISH:
        SetEncoding(*this, 3);
        break;
    case ID_HELP_CONTENTS:
        m_help->DisplayContents();
        break;
    case ID_ABOUT:
        ShowAbout();
        break;
    case ID_FIND:
        ShowFindDialog();
        break;
    case ID_TERMINAL:
        OpenTerminal();
        break;
    case ID_EDIT_SECTION:
        OpenEditPage(context.section);
        break;
    case ID_EDIT_INTERFACE_PANEL:
        if (context.section)
            OpenEditPage(context.section);
        else
            OpenInterfacePanel();
        break;
    case ID_SIMULATE:
        if (context.section && context.kind == SectionKind::Logic)
            Simulate(context.section);
        break;
    case ID_PLOT:
        Plot(context.section && context.section->m_kind == SectionKind::Storage ? context.section : nullptr);
        break;
    default:
        if (id >= ID_DELETE && id <= ID_CREATE_INTERFACE_PANEL)
            RunSectionCommand(*this, id, context);
        break;
    }
}
