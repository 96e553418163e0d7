// The edit page's export and printing.

// The control's header must come first (see StyledTextCtrl.h).
#include "StyledTextCtrl.h"

#include <vector>

#include <wx/aui/auibook.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/print.h>

#include "EditPanel.h"
#include "Preferences.h"
#include "Printing.h"
#include "ProgramExport.h"
#include "SafeFile.h"
#include "SectionData.h"
#include "UserPrompt.h"

wxString wxEditPanel::GetPageTitle() const
{
    for (wxWindow* parent = GetParent(); parent != nullptr; parent = parent->GetParent())
    {
        if (auto* notebook = wxDynamicCast(parent, wxAuiNotebook))
        {
            const int index = notebook->GetPageIndex(const_cast<wxEditPanel*>(this));
            if (index != wxNOT_FOUND)
                return notebook->GetPageText(static_cast<size_t>(index));
            break;
        }
    }
    return m_section ? m_prefs->BytesToText(m_section->KeywordLine()) : wxString();
}

void wxEditPanel::Export()
{
    const wxString title = GetPageTitle();
    // Unlike the original tool, asks before replacing a file: the filter offers the
    // backup files themselves, and exporting one program over a backup would lose it.
    wxFileDialog dialog(this, _("Choose a file to save as"), wxString(), wxString(),
                        _("Robot Files (*.vq, *.pg)|*.vq;*.pg"), wxFD_SAVE | wxFD_OVERWRITE_PROMPT,
                        wxDefaultPosition, wxDefaultSize, wxS("filedlg"));
    if (dialog.ShowModal() != wxID_OK)
        return;

    std::vector<wxString> lines;
    const int count = m_stc->GetLineCount();
    lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        lines.push_back(StripLineEnd(m_stc->GetLine(i)));
    int replaced = 0;
    const std::string bytes = ExportProgramBytes(title, lines, &replaced);

    // Written through a temporary file: a failed export never damages the file it was to
    // replace (which may be a backup file).
    const wxCharBuffer name = wxFileName(dialog.GetPath()).GetFullPath().fn_str();
    if (!name.data() || !WriteFileSafely(name.data(), bytes))
    {
        UserPrompt::Show(_("Unable to save file!"), _("Message"), wxOK, nullptr);
        return;
    }
    if (replaced > 0)
    {
        UserPrompt::Show(wxString::Format(_("%d character(s) have no place in the system code page and were "
                                            "exported as \"_\"."),
                                          replaced),
                         _("Message"), wxOK | wxICON_INFORMATION, this);
    }
}

void wxEditPanel::Print()
{
    // GTK's print dialog is no modal dialog of the toolkit: mark the wait so that the file
    // watch does not reload the document under the printout.
    const UserPrompt::WaitScope waiting;
    wxPrinting printout(m_stc, GetPageTitle(), 40.0f);
    if (!printout.PageSetup(false))
        return;
    wxPrintDialogData data(printout.GetPrintData());
    wxPrinter printer(&data);
    printer.Print(nullptr, &printout, true);
}
