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
#include "TextCodec.h"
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

std::string wxEditPanel::TitleBytes(const wxString& title) const
{
    // The title is the keyword line, or the start of it: the characters it shares with the
    // line keep their bytes; under encoding 0 it takes the form the line was read in (an
    // ASCII line the code page, or UTF-8 for a title that the code page cannot hold).
    const std::string keyword = m_section ? m_section->KeywordLine() : std::string();
    bool lossless = true;
    if (m_prefs->GetEncoding() == 0)
    {
        const std::string bytes = EncodeInLineForm(title, LineFormOf(keyword), &lossless);
        return lossless ? bytes : title.utf8_string();
    }
    return m_prefs->EditedTextToBytes(keyword, title, &lossless);
}

void wxEditPanel::Export()
{
    const wxString title = GetPageTitle();
    // What Save would write for these lines; asked before the file is chosen when some
    // characters cannot be written.
    const WrittenText written = EncodeText();
    if (!written.unwritable.empty() && !AskWriteUnwritable(written.shown, written.unwritable, true))
        return;

    // Unlike the original tool, asks before replacing a file: the filter offers the
    // backup files themselves, and exporting one program over a backup would lose it.
    wxFileDialog dialog(this, _("Choose a file to save as"), wxString(), wxString(),
                        _("Robot Files (*.vq, *.pg)|*.vq;*.pg"), wxFD_SAVE | wxFD_OVERWRITE_PROMPT,
                        wxDefaultPosition, wxDefaultSize, wxS("filedlg"));
    if (dialog.ShowModal() != wxID_OK)
        return;

    const auto first = written.lines.begin() + static_cast<std::ptrdiff_t>(written.first);
    const std::string bytes = ExportProgramBytes(
        TitleBytes(title), std::vector<std::string>(first, first + static_cast<std::ptrdiff_t>(written.shown.size())));

    // Written through a temporary file: a failed export never damages the file it was to
    // replace (which may be a backup file).
    const wxCharBuffer name = wxFileName(dialog.GetPath()).GetFullPath().fn_str();
    if (!name.data() || !WriteFileSafely(name.data(), bytes))
        UserPrompt::Show(_("Unable to save file!"), _("Message"), wxOK, nullptr);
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
