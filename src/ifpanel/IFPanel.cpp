/*
 * Builds and runs the interface-panel designer page: a toolbox of sample controls, a grid of cells
 * shown one page at a time, a holder, colour pickers, header labels and buttons, and the series
 * radio buttons, all placed by DoLayout from one zoom factor. SetDocument binds the sections
 * object to a document and calls Read, which fills the cells and palette. ShowLanguage then points
 * every control at the designer's language and makes the editor read-only where an edit would be
 * lost. Edits call SetModified, and Write hands cells and palette back to the sections and tells
 * the main window.
 */
#include "IFPanel.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/config.h>
#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "ColourPicker.h"
#include "IFPictures.h"
#include "LanguageHolding.h"
#include "Preferences.h"
#include "ProgramEvents.h"
#include "UserPrompt.h"

wxIMPLEMENT_DYNAMIC_CLASS(wxIFPanel, wxPanel);

// Mouse presses on cells reach these handlers through the copies that wxIFControl::OnMouse posts,
// already in this page's coordinates.
wxBEGIN_EVENT_TABLE(wxIFPanel, wxPanel)
    EVT_LEFT_DOWN(wxIFPanel::OnLeftDown)
    EVT_LEFT_UP(wxIFPanel::OnLeftUp)
    EVT_RIGHT_DOWN(wxIFPanel::OnRightDown)
    EVT_CHECKBOX(ID_IFP_PREVIEW, wxIFPanel::OnCommand)
    EVT_BUTTON(ID_IFP_PREV_LANGUAGE, wxIFPanel::OnCommand)
    EVT_BUTTON(ID_IFP_NEXT_LANGUAGE, wxIFPanel::OnCommand)
    EVT_BUTTON(ID_IFP_TITLE_EDIT, wxIFPanel::OnCommand)
    EVT_BUTTON(ID_IFP_SAVE, wxIFPanel::OnCommand)
    EVT_BUTTON(ID_IFP_SCREEN_SHOT, wxIFPanel::OnCommand)
    EVT_BUTTON(ID_IFP_UNDO, wxIFPanel::OnCommand)
    EVT_BUTTON(ID_IFP_PREV_PAGE, wxIFPanel::OnCommand)
    EVT_BUTTON(ID_IFP_NEXT_PAGE, wxIFPanel::OnCommand)
    EVT_COMMAND(wxID_ANY, wxEVT_COLOUR_SELECTED, wxIFPanel::OnColourSelected)
    EVT_RADIOBUTTON(ID_IFP_FOUR_PAGES, wxIFPanel::OnCommand)
    EVT_RADIOBUTTON(ID_IFP_EIGHT_PAGES, wxIFPanel::OnCommand)
    EVT_PAINT(wxIFPanel::OnPaint)
    EVT_SIZE(wxIFPanel::OnSize)
wxEND_EVENT_TABLE()


namespace
{
// DoLayout divides the client size by these base sizes to get the zoom; the eight-page series uses
// the taller base.
const int kBaseWidth = 775;
const int kBaseHeightFour = 490;
const int kBaseHeightEight = 590;

// The page and language arrows are 20 x 16: without the theme's padding and frame a
// GTK button has room for its text there.
const long kSmallButton = wxBU_EXACTFIT | wxBORDER_NONE;
// The labels reach to the next window, and the page label to the grid's right edge, so
// that "Interface Panel", "(Language 1 Default)" and a page title show whole.
const int kPanelLabelWidth = 105;
const int kLanguageLabelWidth = 145;
const int kPageLabelWidth = 180;
// A zoom beyond this gains nothing on any screen and would ask for giant fonts.
const float kMaxZoom = 8.0f;

// Truncates toward zero, so T(97.9) is 97; every scaled position and size passes through it.
int T(float v) { return static_cast<int>(v); }

// A text of the header and the box the layout gives it.
struct HeaderText
{
    wxString text;
    int width;
    int height;
};
}

// Tries sizes from the nominal one down to 2 and stops at the first size at which every text fits
// its box; if none does, the font ends at 2 points.
wxFont wxIFPanel::FitHeaderFont(const wxFont& font, float z) const
{
    // Font sizes grow in whole points while the boxes grow with the zoom, and a serif face
    // is wider at some sizes than at others: at the nominal size a text overflows its box at
    // some zooms. The whole header takes the largest size at which every text fits.
    const int height = HeaderHeight(z);
    std::vector<HeaderText> texts = {
        {_("Toolbox"), T(60 * z), height},
        {_("Interface Panel"), T(kPanelLabelWidth * z), height},
        {_("Page"), T(30 * z), height},
        {wxString::Format(_("%d/%d"), 8, 8), T(kPageLabelWidth * z), height},
        {_("<<"), T(20 * z), height},
        {_(">>"), T(20 * z), height},
    };
    // All three language labels are measured, so switching language needs no new font.
    for (int language = 0; language < kIFLanguages; ++language)
        texts.push_back({LanguageLabel(language), T(kLanguageLabelWidth * z), height});
    wxFont fitted = font;
    for (int size = font.GetPointSize(); size > 1; --size)
    {
        fitted.SetPointSize(size);
        bool fits = true;
        for (const HeaderText& t : texts)
        {
            int w = 0;
            int h = 0;
            GetTextExtent(t.text, &w, &h, nullptr, nullptr, &fitted);
            fits = fits && w <= t.width && h <= t.height;
        }
        if (fits)
            break;
    }
    return fitted;
}

// At zoom 1 this is 20 - 1 = 19 pixels; at zoom 1.5 it is 30 - 1 = 29.
int wxIFPanel::HeaderHeight(float z)
{
    // The row from its top down to the grid: the 15 or 16 pixels of the base layout leave
    // no room for a serif line's descenders at most zooms.
    return T(20 * z) - T(1 * z);
}

wxString wxIFPanel::LanguageLabel(int language)
{
    // Language 0 gives "(Language 1 Default)", language 1 gives "(Language 2)".
    return wxString::Format(_("(Language %d"), language + 1) + (language == 0 ? wxS(" Default)") : wxS(")"));
}

wxIFPanel::wxIFPanel() = default;

wxIFPanel::wxIFPanel(wxWindow* parent, wxWindow* mainFrame, wxWindowID id, const wxPoint& pos, const wxSize& size,
                     long style)
    : wxPanel(parent, id, pos, size, style, wxS("wxIFPanel")),
      m_mainFrame(mainFrame)
{
    // The page clears and draws its own background in OnPaint.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // Only a page embedded below the main frame gets a Save button; elsewhere m_saveButton stays
    // null and every use checks it.
    if (parent != mainFrame)
    {
        m_saveButton = new wxButton(this, ID_IFP_SAVE, _("Save"), wxPoint(m_gridX + 210, 350), wxSize(100, 30));
        m_saveButton->Disable();
    }
    m_titleEditButton = new wxButton(this, ID_IFP_TITLE_EDIT, _("Title Edit"), wxPoint(m_gridX, 350), wxSize(100, 30));
    m_undoButton = new wxButton(this, ID_IFP_UNDO, _("Undo Action"), wxPoint(m_gridX + 105, 350), wxSize(100, 30));
    m_undoButton->Disable();
    m_previewCheck = new wxCheckBox(this, ID_IFP_PREVIEW, _("Preview Mode"), wxPoint(m_gridX + 350, 355),
                                    wxSize(120, 20));
    // The preview setting is read from the configuration only when one exists already; Get(false)
    // creates none.
    if (wxConfigBase* config = wxConfigBase::Get(false))
        m_previewCheck->SetValue(config->Read(wxS("/Roventa/PreviewMode"), wxS("0")) == wxS("1"));
    // The palette's flag must match the box before the cells paint, since Draw reads it.
    m_palette.SetPreviewMode(m_previewCheck->GetValue());
    m_screenShotButton = new wxButton(this, ID_IFP_SCREEN_SHOT, _("Screen Shot"), wxPoint(m_gridX + 475, 350),
                                      wxSize(90, 30));

    // Toolbox samples sit in two columns, i % 2 giving the column and i / 2 the row; these
    // positions are replaced by DoLayout.
    for (int i = 0; i < IFLocation::kToolboxCount; ++i)
        m_toolbox[static_cast<std::size_t>(i)] = new wxIFControl(
            this, ID_IFP_FIRST_TOOL + i,
            wxPoint(m_toolboxX + (i % 2) * (m_cellWidth + m_gapX), m_toolboxY + (i / 2) * (m_cellHeight + m_gapY)),
            wxSize(m_cellWidth, m_cellHeight), &m_palette, wxString());
    // Runs after every sample window exists, as it works on the toolbox.
    CreateToolbox();

    for (int n = 0; n < IFLocation::kCells; ++n)
    {
        const int column = IFLocation::ColumnOf(n);
        const int row = IFLocation::RowOf(n);
        auto* cell = new wxIFControl(
            this, ID_IFP_FIRST_CELL + n,
            wxPoint(m_gridX + column * (m_cellWidth + m_gapX), m_gridY + row * (m_cellHeight + m_gapY)),
            wxSize(m_cellWidth, m_cellHeight), &m_palette, wxString::Format(_("Loc %d"), n));
        // Captions for all three languages, so a cell looks empty in any language before a
        // document is read.
        cell->SetCaptions(wxString(), _(" Empty "), cell->GetCellName(), wxString(), -1);
        m_cells[static_cast<std::size_t>(n)] = cell;
        // The same cell pointers go into m_cellArray, the form the sections object reads and
        // writes.
        m_cellArray[static_cast<std::size_t>(n)] = cell;
    }

    m_holder = new wxIFControl(this, ID_IFP_HOLDER, wxPoint(m_holderX, m_holderY), wxSize(m_cellWidth, m_cellHeight),
                               &m_palette, _("Holder"));

    m_pageCaption = new wxStaticText(this, wxID_ANY, _("Page"), wxPoint(m_gridX + 300, 1), wxSize(30, 15));
    m_pageLabel = new wxStaticText(this, wxID_ANY, _("1/4"), wxPoint(m_gridX + 380, 1),
                                   wxSize(kPageLabelWidth, 15), wxST_NO_AUTORESIZE);
    m_prevPageButton = new wxButton(this, ID_IFP_PREV_PAGE, _("<<"), wxPoint(m_gridX + 335, 1), wxSize(20, 16), kSmallButton);
    m_nextPageButton = new wxButton(this, ID_IFP_NEXT_PAGE, _(">>"), wxPoint(m_gridX + 355, 1), wxSize(20, 16), kSmallButton);
    m_toolboxLabel = new wxStaticText(this, wxID_ANY, _("Toolbox"), wxPoint(20, 1), wxSize(60, 17));
    m_panelLabel = new wxStaticText(this, wxID_ANY, _("Interface Panel"), wxPoint(m_gridX, 1),
                                    wxSize(kPanelLabelWidth, 15), wxST_NO_AUTORESIZE);
    m_languageLabel = new wxStaticText(this, wxID_ANY, _("(Language 1)"), wxPoint(m_gridX + 150, 1),
                                       wxSize(kLanguageLabelWidth, 15), wxST_NO_AUTORESIZE);
    m_prevLanguageButton =
        new wxButton(this, ID_IFP_PREV_LANGUAGE, _("<<"), wxPoint(m_gridX + 105, 1), wxSize(20, 16), kSmallButton);
    m_nextLanguageButton =
        new wxButton(this, ID_IFP_NEXT_LANGUAGE, _(">>"), wxPoint(m_gridX + 125, 1), wxSize(20, 16), kSmallButton);

    // Pickers come eight to a row, 30 pixels apart, each starting from its palette slot's index.
    for (int i = 0; i < IFPaletteModel::kSlots; ++i)
    {
        auto* picker = new wxColourPicker(this, ID_IFP_FIRST_PICKER + i,
                                          wxPoint(m_gridX + (i % 8) * 30, 400 + (i / 8) * 30), &m_palette, true);
        picker->SetIndex(m_palette.GetSlot(i));
        m_pickers[static_cast<std::size_t>(i)] = picker;
    }

    m_controllerBox = new wxStaticBox(this, wxID_ANY, wxS("Controller"), wxPoint(m_controllerX, m_controllerY),
                                      wxSize(90, 70));
    m_fourPageRadio = new wxRadioButton(this, ID_IFP_FOUR_PAGES, wxS("P / P+"),
                                        wxPoint(m_controllerX + 10, m_controllerY + 20), wxSize(70, 20), wxRB_GROUP);
    m_eightPageRadio = new wxRadioButton(this, ID_IFP_EIGHT_PAGES, wxS("R / T"),
                                         wxPoint(m_controllerX + 10, m_controllerY + 40), wxSize(70, 20));
    m_fourPageRadio->SetValue(true);

    // Samples from the eleventh on are hidden until the eight-page series shows them in
    // ShowSeries.
    for (int i = 10; i < IFLocation::kToolboxCount; ++i)
        m_toolbox[static_cast<std::size_t>(i)]->Hide();

    // Reading the preferences may ask whether to create their file; that question's event
    // loop hands this page events, so it is asked only once the page's windows are made.
    m_prefs = std::make_unique<Preferences>();
    m_sections = std::make_unique<IFPanelSections>(*m_prefs);

    // Layout first, then page 0, so that the shown cells have their final sizes.
    DoLayout();
    m_page = 0;
    UpdatePage();
}

wxIFPanel::~wxIFPanel()
{
    // Children paint from the palette's pictures: destroy them while those still exist.
    DestroyChildren();
}

wxIFControl* wxIFPanel::GetCell(int location) const
{
    // Locations outside the grid give null.
    return IFLocation::IsCell(location) ? m_cells[static_cast<std::size_t>(location)] : nullptr;
}

wxWindow* wxIFPanel::GetInputControl() const
{
    // The first cell of the shown page.
    return m_cells[static_cast<std::size_t>(m_page * IFLocation::kPerPage)];
}

wxIFControl* wxIFPanel::GetToolboxEntry(int entry) const
{
    return entry >= 0 && entry < IFLocation::kToolboxCount ? m_toolbox[static_cast<std::size_t>(entry)] : nullptr;
}

wxColourPicker* wxIFPanel::GetPicker(int slot) const
{
    return slot >= 0 && slot < IFPaletteModel::kSlots ? m_pickers[static_cast<std::size_t>(slot)] : nullptr;
}

void wxIFPanel::SetDocument(BackupDocument* document)
{
    m_document = document;
    m_sections->Bind(document);
    // Reset clears settings but keeps each cell's language; the refresh drops the old document's
    // look before Read paints the new one.
    for (wxIFControl* cell : m_cells)
    {
        cell->Reset();
        cell->Refresh(false);
    }
    // A document with two or three languages may follow one with fewer.
    m_prevLanguageButton->Enable(m_sections->LanguageCount() >= 2);
    m_nextLanguageButton->Enable(m_sections->LanguageCount() >= 2);
    // The record names cells of the document bound before.
    ClearUndo();
    // Set before Read, since ShowLanguage inside Read uses it.
    m_language = 0;
    Read();
}

void wxIFPanel::Read()
{
    // The sections object fills the cells and the palette slots and reports what it met.
    const IFReadResult r = m_sections->Read(m_cellArray, m_palette);
    // The panel's own series, not an edit: taken whatever the languages can hold.
    if (r.needsEightPages && m_pageCount != 8)
        ShowSeries(true);
    // The pickers take the slots just read so that they show the document's colours.
    for (int k = 0; k < IFPaletteModel::kSlots; ++k)
    {
        m_pickers[static_cast<std::size_t>(k)]->SetIndex(m_palette.GetSlot(k));
        m_pickers[static_cast<std::size_t>(k)]->Refresh(false);
    }
    ShowLanguage();
    // The page is reset after ShowLanguage and before UpdatePage, which builds the label for that
    // language and page.
    m_page = 0;
    UpdatePage();
    DoLayout();
    Refresh();
    // The messages come over the panel as read: the cells a language could not read
    // already show so, and its grid is already read-only.
    for (int lang = 0; lang < kIFLanguages; ++lang)
        if (r.present[static_cast<std::size_t>(lang)] && !r.complete[static_cast<std::size_t>(lang)])
            UserPrompt::Show(IFPanelSections::IncompleteMessage(lang), _("Message"), wxOK, this);
    if (r.undefinedMet)
        UserPrompt::Show(IFPanelSections::UndefinedMessage(), _("Message"), wxOK, this);
}

// Must run after each read and each language change, since the unread marks and read-only state
// depend on both.
void wxIFPanel::ShowLanguage()
{
    // Every cell, sample and the holder show and edit the designer's language.
    const IFReadResult& read = m_sections->GetLastRead();
    for (int n = 0; n < IFLocation::kCells; ++n)
    {
        wxIFControl* cell = m_cells[static_cast<std::size_t>(n)];
        cell->SetLanguage(m_language);
        cell->SetUnread(IFShowsUnread(read, m_language, n, *cell));
    }
    for (wxIFControl* entry : m_toolbox)
        entry->SetLanguage(m_language);
    m_holder->SetLanguage(m_language);
    // An edit of the shared cells changes every language's section: while one of them will
    // not be rewritten, or the shown language has none, the edit would be lost.
    GetEditor().SetReadOnly(IFSharedEditRefusal(*m_sections, m_language));
}

bool wxIFPanel::RefuseEdit()
{
    // An empty message means the shown language may be edited; otherwise the refusal is shown and
    // true returned.
    const wxString refusal = m_sections->ReadOnlyMessage(m_language);
    if (refusal.empty())
        return false;
    UserPrompt::Show(refusal, _("Message"), wxOK | wxCENTRE);
    return true;
}

void wxIFPanel::Write(bool quiet)
{
    // Without a document or an unsaved change nothing is written, so a repeated save is harmless.
    if (!m_document || !m_modified)
        return;
    // The sections' Write reports whether the document changed, which alone decides the notice
    // below.
    const bool changed = m_sections->Write(m_cellArray, m_palette, m_pageCount);
    if (m_saveButton)
        DisableButton(m_saveButton);
    if (!quiet && changed && m_mainFrame)
    {
        // Named, so that the main window brings pages showing these sections up to date.
        auto* notice = new wxCommandEvent(wxEVT_DOCUMENT_MODIFIED, 0);
        notice->SetString(_("Interface Panel"));
        wxQueueEvent(m_mainFrame, notice);
    }
    // Cleared even when nothing changed, so the next save writes only after a new edit.
    m_modified = false;
}

void wxIFPanel::DisableButton(wxButton* button)
{
    // Focus moves to the page when the button had it, so keyboard focus does not stay on a
    // disabled window.
    const bool focused = wxWindow::FindFocus() == button;
    button->Disable();
    if (focused)
        SetFocus();
}

void wxIFPanel::SetModified()
{
    m_modified = true;
    if (m_saveButton)
        m_saveButton->Enable();
}

void wxIFPanel::UpdatePage()
{
    const int first = m_page * IFLocation::kPerPage;
    // Only the kPerPage cells of the current page are shown; with page 2 the cells from 2 *
    // kPerPage on.
    for (int n = 0; n < IFLocation::kCells; ++n)
        m_cells[static_cast<std::size_t>(n)]->Show(n >= first && n < first + IFLocation::kPerPage);
    // For example "2/4", then " Title: " and the title when the page has one shown.
    wxString label = wxString::Format(_("%d/%d"), m_page + 1, m_pageCount);
    const IFPanelSections::PageTitle title = m_sections->GetPageTitle(m_language, m_page);
    if (!title.shown.empty())
        label += wxS(" Title: ") + title.shown;
    // The form of the title used for editing is kept apart from the shown one.
    m_pageTitle = title.forEdit;
    m_pageLabel->SetLabel(label);
    // Without a section for the language the label keeps its old text.
    if (m_sections->GetLanguageSection(m_language))
        m_languageLabel->SetLabel(LanguageLabel(m_language));
}

bool wxIFPanel::SetEightPages(bool eight)
{
    const int pages = eight ? 8 : 4;
    // Asking for the series already shown succeeds with no question.
    if (pages == m_pageCount)
        return true;
    IFPanelEditor& editor = GetEditor();
    // A refused switch asks nothing: the refusal comes before the question. Its Yes drops
    // pages 5 to 8 at the next save, so No is the default.
    if (!eight && !editor.IsReadOnly() && editor.LaterPagesHoldControls() &&
        UserPrompt::Show(_("Pages 5 to 8 hold controls that \"P / P+\" does not have.\nThey will not be saved "
                           "while \"P / P+\" is selected.\n\nYes = Switch to \"P / P+\"\nNo = Keep \"R / T\""),
                         _("Question"), UserPrompt::DiscardingQuestion, this) != wxYES)
    {
        m_eightPageRadio->SetValue(true);
        return false;
    }
    IFEditResult result;
    // The editor decides; on failure the radio of the series still in use is checked again.
    const bool switched = editor.SwitchSeries(pages, result);
    if (switched)
        ShowSeries(eight);
    else
        (eight ? m_fourPageRadio : m_eightPageRadio)->SetValue(true);
    ShowEdit(result);
    return switched;
}

// The radio is set before DoLayout, which picks the base height from it.
void wxIFPanel::ShowSeries(bool eight)
{
    (eight ? m_eightPageRadio : m_fourPageRadio)->SetValue(true);
    for (int i = 10; i < IFLocation::kToolboxCount; ++i)
        m_toolbox[static_cast<std::size_t>(i)]->Show(eight);
    m_pageCount = eight ? 8 : 4;
    // Only a page beyond the new count is reset; e.g. page 6 of 8 becomes page 1 of 4.
    if (m_page >= m_pageCount)
    {
        m_page = 0;
        UpdatePage();
    }
    DoLayout();
    Refresh();
}

void wxIFPanel::OnCommand(wxCommandEvent& event)
{
    switch (event.GetId())
    {
    case ID_IFP_FOUR_PAGES:
    case ID_IFP_EIGHT_PAGES:
        SetEightPages(m_eightPageRadio->GetValue());
        break;
    case ID_IFP_PREV_PAGE:
        // Previous and next wrap around: from page 1 back to the last page, and from the last page
        // on to page 1.
        m_page = m_page - 1 < 0 ? m_pageCount - 1 : m_page - 1;
        UpdatePage();
        break;
    case ID_IFP_NEXT_PAGE:
        m_page = m_page + 1 >= m_pageCount ? 0 : m_page + 1;
        UpdatePage();
        break;
    case ID_IFP_SAVE:
        Write(false);
        break;
    case ID_IFP_PREV_LANGUAGE:
        SwitchLanguage(-1);
        break;
    case ID_IFP_NEXT_LANGUAGE:
        SwitchLanguage(1);
        break;
    case ID_IFP_TITLE_EDIT:
        EditPageTitle();
        break;
    case ID_IFP_SCREEN_SHOT:
        TakeScreenShot();
        break;
    case ID_IFP_PREVIEW:
        ApplyPreviewMode();
        break;
    case ID_IFP_UNDO:
        UndoLastAction();
        break;
    default:
        break;
    }
}

void wxIFPanel::OnColourSelected(wxCommandEvent&)
{
    // A refusal puts every picker back on its palette slot, undoing the choice, before the message
    // is shown.
    const wxString refusal = m_sections->PaletteReadOnlyMessage();
    if (!refusal.empty())
    {
        for (int k = 0; k < IFPaletteModel::kSlots; ++k)
        {
            m_pickers[static_cast<std::size_t>(k)]->SetIndex(m_palette.GetSlot(k));
            m_pickers[static_cast<std::size_t>(k)]->Refresh(false);
        }
        UserPrompt::Show(refusal, _("Message"), wxOK | wxCENTRE);
        return;
    }
    // All slots are copied from the pickers, since the event does not say which slot changed.
    for (int k = 0; k < IFPaletteModel::kSlots; ++k)
        m_palette.SetSlot(k, m_pickers[static_cast<std::size_t>(k)]->GetIndex());
    // Hidden cells are not refreshed; they paint anew when a page switch shows them.
    for (wxIFControl* cell : m_cells)
        if (cell->IsShown())
            cell->Refresh(false);
    for (wxIFControl* entry : m_toolbox)
        entry->Refresh(false);
    m_holder->Refresh(false);
    SetModified();
}

void wxIFPanel::OnSize(wxSizeEvent&)
{
    DoLayout();
    Refresh(true);
}

void wxIFPanel::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxSize client = GetClientSize();
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    // The waste-bin bitmap is made on the first paint and then kept.
    if (!m_deleteBitmap)
        m_deleteBitmap = std::make_unique<wxBitmap>(IFPictures::Xpm(IFPictures::WasteBin));
    if (m_deleteBitmap->IsOk())
    {
        const IFRgb none{};
        // Goes through the palette cache so that it is scaled once to the cell size and reused.
        dc.DrawBitmap(m_palette.GetPicture(m_deleteBitmap.get(), none, none, m_cellWidth, m_cellHeight), m_deleteX,
                      m_deleteY, false);
    }
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.SetPen(*wxBLACK_PEN);
    // The double line stands 10 zoomed pixels left of the grid, between toolbox and panel.
    const int x0 = T(static_cast<float>(m_gridX) - 10 * m_zoom);
    dc.DrawLine(x0, 0, x0, client.y);
    dc.DrawLine(x0 + 1, 0, x0 + 1, client.y);
}

void wxIFPanel::DoLayout()
{
    const wxSize client = GetClientSize();
    const bool eight = m_eightPageRadio && m_eightPageRadio->GetValue();
    const int base = eight ? kBaseHeightEight : kBaseHeightFour;
    // Below 600 x 400 the previous layout stays in place.
    if (client.x < 600 || client.y < 400)
        return;
    const float zw = static_cast<float>(client.x) / kBaseWidth;
    const float zh = static_cast<float>(client.y) / base;
    // The smaller of the two ratios, at most 8: a 1000 x 600 client in the four-page series gives
    // about 1.22, cells of 97 pixels and a grid at x = 244.
    const float z = std::min(zh > zw ? zw : zh, kMaxZoom);
    m_zoom = z;
    m_cellWidth = T(80 * z);
    m_cellHeight = T(80 * z);
    m_gridX = T(200 * z);
    m_gridY = T(20 * z);
    m_gapX = 0;
    m_gapY = 0;
    m_deleteX = T(680 * z);
    m_deleteY = T(385 * z);
    // The holder sits 180 zoomed pixels left of the waste bin, on the same row.
    m_holderX = T(static_cast<float>(m_deleteX) - 180 * z);
    m_holderY = m_deleteY;
    m_toolboxX = T(20 * z);
    m_toolboxY = T(20 * z);
    m_controllerX = T(585 * z);
    m_controllerY = T(385 * z);

    const float gx = static_cast<float>(m_gridX);
    const float cx = static_cast<float>(m_controllerX);
    const float cy = static_cast<float>(m_controllerY);
    // At least 1 point, so a small zoom still gives a valid font.
    const wxFont font(wxFontInfo(std::max(T(10 * z), 1)).Family(wxFONTFAMILY_ROMAN).FaceName(wxS("DejaVu Serif")));
    const wxFont headerFont = FitHeaderFont(font, z);
    // A null window is skipped, which covers the missing Save button.
    auto placeIn = [&](wxWindow* w, int x, int y, int width, int height, const wxFont* withFont) {
        if (!w)
            return;
        w->SetSize(x, y, width, height);
        if (withFont)
            w->SetFont(*withFont);
        w->Refresh(true);
    };
    auto place = [&](wxWindow* w, int x, int y, int width, int height, bool setFont) {
        placeIn(w, x, y, width, height, setFont ? &font : nullptr);
    };
    auto placeHeader = [&](wxWindow* w, int x, int width) {
        placeIn(w, x, T(1 * z), width, HeaderHeight(z), &headerFont);
    };
    placeHeader(m_toolboxLabel, T(20 * z), T(60 * z));
    for (int i = 0; i < IFLocation::kToolboxCount; ++i)
        place(m_toolbox[static_cast<std::size_t>(i)], m_toolboxX + (i % 2) * (m_gapX + m_cellWidth),
              m_toolboxY + (i / 2) * (m_gapY + m_cellHeight), m_cellWidth, m_cellHeight, false);
    placeHeader(m_panelLabel, m_gridX, T(kPanelLabelWidth * z));
    placeHeader(m_languageLabel, T(gx + 150 * z), T(kLanguageLabelWidth * z));
    placeHeader(m_pageCaption, T(gx + 300 * z), T(30 * z));
    placeHeader(m_pageLabel, T(gx + 380 * z), T(kPageLabelWidth * z));
    for (int n = 0; n < IFLocation::kCells; ++n)
        place(m_cells[static_cast<std::size_t>(n)], m_gridX + IFLocation::ColumnOf(n) * (m_gapX + m_cellWidth),
              m_gridY + IFLocation::RowOf(n) * (m_gapY + m_cellHeight), m_cellWidth, m_cellHeight, false);
    place(m_holder, m_holderX, m_holderY, m_cellWidth, m_cellHeight, false);
    for (int i = 0; i < IFPaletteModel::kSlots; ++i)
    {
        wxColourPicker* picker = m_pickers[static_cast<std::size_t>(i)];
        if (picker)
        {
            // Pickers are only moved, keeping their own size, and stay 30 unzoomed pixels apart;
            // only the row's base y of 400 follows the zoom.
            picker->Move(m_gridX + (i % 8) * 30, T(400 * z + static_cast<float>((i / 8) * 30)));
            picker->Refresh(true);
        }
    }
    place(m_saveButton, T(gx + 210 * z), T(350 * z), T(100 * z), T(30 * z), true);
    placeHeader(m_prevLanguageButton, T(gx + 105 * z), T(20 * z));
    placeHeader(m_nextLanguageButton, T(gx + 125 * z), T(20 * z));
    placeHeader(m_prevPageButton, T(gx + 335 * z), T(20 * z));
    placeHeader(m_nextPageButton, T(gx + 355 * z), T(20 * z));
    place(m_titleEditButton, m_gridX, T(350 * z), T(100 * z), T(30 * z), true);
    place(m_undoButton, T(gx + 105 * z), T(350 * z), T(100 * z), T(30 * z), true);
    place(m_previewCheck, T(gx + 350 * z), T(355 * z), T(120 * z), T(20 * z), true);
    place(m_screenShotButton, T(gx + 475 * z), T(350 * z), T(90 * z), T(30 * z), true);
    place(m_controllerBox, m_controllerX, m_controllerY, T(90 * z), T(70 * z), true);
    place(m_fourPageRadio, T(cx + 10 * z), T(cy + 20 * z), T(70 * z), T(20 * z), true);
    place(m_eightPageRadio, T(cx + 10 * z), T(cy + 40 * z), T(70 * z), T(20 * z), true);
}
