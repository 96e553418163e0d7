// The designer page's commands beyond the page display: language switch, "Title Edit",
// "Save", "Screen Shot", "Preview Mode", "Undo Action", and the save question when the page
// closes.

#include <wx/checkbox.h>
#include <wx/config.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/translation.h>

#include "BackupDocument.h"
#include "IFPanel.h"
#include "OneLineEntryDialog.h"
#include "PanelTitles.h"
#include "ProgramEvents.h"
#include "Preferences.h"
#include "PropertyValues.h"
#include "SafeFile.h"
#include "SectionData.h"
#include "SectionKind.h"
#include "UserPrompt.h"

namespace
{
const wxString kPreviewKey = wxS("/Roventa/PreviewMode");
}

bool wxIFPanel::QuerySave()
{
    if (!m_modified)
        return true;
    const int answer = UserPrompt::Show(
        _("Save Changes to program?\n\nYes = Save Changes\nNo = Discard Changes\nCancel = Leave Open"),
        _("Question"), wxYES_NO | wxCANCEL | wxICON_QUESTION, this);
    if (answer == wxYES)
    {
        Write(false);
        return true;
    }
    return answer == wxNO;
}

void wxIFPanel::SwitchLanguage(int step)
{
    if (m_modified)
    {
        const int answer = UserPrompt::Show(
            _("Modification on the current IFP is made.\nDo you want to Save Changes before entering the next "
              "language panel?\n\nOk = Save Changes then continue\nCancel = Stay in the current IFP"),
            _("Question"), wxOK | wxCANCEL | wxICON_QUESTION, this);
        if (answer != wxOK)
            return;
        Write(false);
    }
    // Languages without a section are skipped; with none at all the language stays.
    int language = m_language;
    for (int tries = 0; tries < kIFLanguages; ++tries)
    {
        language = (language + step + kIFLanguages) % kIFLanguages;
        if (m_sections->GetLanguageSection(language))
        {
            m_language = language;
            Read();
            return;
        }
    }
}

void wxIFPanel::EditPageTitle()
{
    if (RefuseEdit())
        return;
    OneLineEntryDialog dialog(this, _("Current page title:"), _("Dialog for page title edit"), m_pageTitle,
                              _("Page title"), _("Control Setting"), wxOK | wxCANCEL | wxCENTRE);
    if (dialog.ShowModal() != wxID_OK || !m_document)
        return;
    const wxString title = dialog.GetValue();
    // Ok without a change keeps the page's line as the file holds it, even one that a typed
    // title could not be (a tab read from the file).
    if (title == m_pageTitle)
        return;
    SectionData* section = m_sections->GetTitleSection(m_language);
    const wxString refusal = IFPageTitles::TitleRefusal(*m_prefs, title, section, m_page);
    if (!refusal.empty())
    {
        UserPrompt::Show(refusal, _("Control Setting"), wxOK | wxICON_EXCLAMATION);
        return;
    }
    if (!section)
    {
        section = m_document->CreateSection(SectionKind::InterPanel);
        section->m_lines = IFPageTitles::NewSectionLines(m_language);
        m_sections->SetTitleSection(m_language, section);
    }
    const std::string bytes = title.empty() ? std::string() : IFPageTitles::EncodeTitle(*m_prefs, title, section, m_page);
    IFPageTitles::SetPageLine(*section, m_page, IFPageTitles::PageLine(bytes));
    // The title went straight into the document: the main window must know, or closing the
    // file would not offer to save it, and a page showing the title section would go stale.
    if (m_mainFrame)
    {
        auto* notice = new wxCommandEvent(wxEVT_DOCUMENT_MODIFIED, 0);
        notice->SetString(_("Interface Panel"));
        wxQueueEvent(m_mainFrame, notice);
    }
    SetModified();
    UpdatePage();
}

wxBitmap wxIFPanel::RenderShownPage()
{
    const int w = IFLocation::kColumns * m_cellWidth;
    const int h = IFLocation::kRows * m_cellHeight;
    wxBitmap bitmap(w, h, 24);
    if (!bitmap.IsOk())
        return bitmap;
    wxMemoryDC dc(bitmap);
    for (int row = 0; row < IFLocation::kRows; ++row)
    {
        for (int column = 0; column < IFLocation::kColumns; ++column)
        {
            wxIFControl* cell = m_cells[IFLocation::Code(m_page % IFLocation::kPages, row, column)];
            dc.SetDeviceOrigin(column * m_cellWidth, row * m_cellHeight);
            dc.SetClippingRegion(0, 0, m_cellWidth, m_cellHeight);
            cell->Draw(dc, wxSize(m_cellWidth, m_cellHeight));
            dc.DestroyClippingRegion();
        }
    }
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

namespace
{
// `bitmap` as a BMP file at `path`, through the safe file write.
bool WriteBmp(const wxBitmap& bitmap, const wxString& path)
{
    wxMemoryOutputStream out;
    if (!bitmap.ConvertToImage().SaveFile(out, wxBITMAP_TYPE_BMP))
        return false;
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(&bytes[0], bytes.size());
    const std::string name(wxFileName(path).GetFullPath().fn_str());
    return !name.empty() && WriteFileSafely(name, bytes);
}
}  // namespace

bool wxIFPanel::SaveScreenShot(const wxString& path)
{
    const wxBitmap bitmap = RenderShownPage();
    return bitmap.IsOk() && WriteBmp(bitmap, path);
}

void wxIFPanel::TakeScreenShot()
{
    const wxBitmap bitmap = RenderShownPage();
    if (!bitmap.IsOk())
        return;
    wxFileDialog dialog(this, _("Choose a file to save screen shot"), wxEmptyString, wxEmptyString,
                        _("Bitmap Files (*.bmp)|*.bmp"), wxFD_SAVE);
    if (dialog.ShowModal() != wxID_OK)
        return;
    if (!WriteBmp(bitmap, dialog.GetPath()))
        UserPrompt::Show(_("Unable to save file!"), _("Message"), wxOK);
}

void wxIFPanel::ApplyPreviewMode()
{
    if (wxConfigBase* config = wxConfigBase::Get(false))
    {
        const bool on = m_previewCheck->GetValue();
        config->Write(kPreviewKey, on ? wxS("1") : wxS("0"));
        config->Flush();
        m_palette.SetPreviewMode(on);
    }
    for (wxIFControl* cell : m_cells)
        cell->Refresh();
}
