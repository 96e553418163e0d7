// The control's header must come first (see StyledTextCtrl.h).
#include "StyledTextCtrl.h"

#include "FindDlg.h"

#include <algorithm>
#include <unordered_map>

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "BackupDocument.h"
#include "EditPages.h"
#include "EditPanel.h"
#include "Preferences.h"
#include "SectionData.h"
#include "UserPrompt.h"

namespace
{
// Copies the whole text of the page as bytes, straight from the control's buffer.
std::string PageText(wxEditPanel* page)
{
    wxStyledTextCtrl* stc = page->GetTextCtrl();
    return std::string(stc->GetCharacterPointer(), static_cast<std::size_t>(stc->GetLength()));
}

using PageMap = std::unordered_map<const SectionData*, wxEditPanel*>;

// Every section that has an editor page, with the first such page in tab order.
PageMap OpenPages(wxAuiNotebook* notebook)
{
    // A null notebook gives an empty map, so every section is then searched as stored.
    PageMap pages;
    if (notebook == nullptr)
        return pages;
    for (size_t i = 0; i < notebook->GetPageCount(); ++i)
        if (auto* page = wxDynamicCast(notebook->GetPage(i), wxEditPanel))
            if (page->GetSection() != nullptr)
                pages.emplace(page->GetSection(), page);
    return pages;
}

// The text of the pages that Save would write back: those with unsaved edits. An
// unchanged page writes nothing, so its section is searched as stored.
OpenPageText EditedPages(const PageMap& pages)
{
    // The lambda holds the map by reference, so the map must outlive it; the callers keep it as a
    // local for the length of the search.
    return [&pages](const SectionData* section, std::string& text) {
        const auto found = pages.find(section);
        // Returning false means the section is searched from its stored lines.
        if (found == pages.end() || !found->second->IsModified())
            return false;
        text = PageText(found->second);
        return true;
    };
}
}

// F3 arrives as a menu event with ID_FIND, hence EVT_MENU beside the button. Every change of text
// or option resets the results, so the next Find searches anew.
wxBEGIN_EVENT_TABLE(wxFindDlg, wxDialog)
    EVT_BUTTON(wxFindDlg::ID_FIND, wxFindDlg::OnFindNext)
    EVT_MENU(wxFindDlg::ID_FIND, wxFindDlg::OnFindNext)
    EVT_BUTTON(wxFindDlg::ID_FIND_ALL, wxFindDlg::OnFindAll)
    EVT_BUTTON(wxID_CANCEL, wxFindDlg::OnCancel)
    EVT_TEXT(wxFindDlg::ID_FIND_TEXT, wxFindDlg::OnTextChanged)
    EVT_LISTBOX_DCLICK(wxFindDlg::ID_RESULT_LIST, wxFindDlg::OnResultDoubleClick)
    EVT_CHECKBOX(wxFindDlg::ID_MATCH_CASE, wxFindDlg::OnOptionChanged)
    EVT_CHECKBOX(wxFindDlg::ID_WHOLE_WORD, wxFindDlg::OnOptionChanged)
    EVT_RADIOBUTTON(wxID_ANY, wxFindDlg::OnOptionChanged)
wxEND_EVENT_TABLE()

wxFindDlg::wxFindDlg(wxWindow* parent, wxWindowID id, BackupDocument* document, wxAuiNotebook* notebook,
                     const wxPoint& pos)
    : wxDialog(parent, id, _("Find"), pos, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, wxS("dialog")),
      m_document(document),
      m_notebook(notebook)
{
    // The dialog's own Preferences instance is used by the search, by the stepping through hits
    // and by the result listing.
    m_prefs.reset(new Preferences());

    m_topSizer = new wxBoxSizer(wxVERTICAL);

    auto* textRow = new wxBoxSizer(wxHORIZONTAL);
    textRow->Add(new wxStaticText(this, wxID_ANY, _("Find:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_findText = new wxTextCtrl(this, ID_FIND_TEXT, wxString(), wxDefaultPosition, wxSize(300, -1));
    textRow->Add(m_findText, 1, wxEXPAND | wxALL, 5);
    m_topSizer->Add(textRow, 0, wxEXPAND);

    auto* optionsRow = new wxBoxSizer(wxHORIZONTAL);
    auto* options = new wxStaticBoxSizer(wxVERTICAL, this, _("Search Options"));
    // wxRB_GROUP on the first radio button makes the two scope buttons exclude each other.
    m_currentTab = new wxRadioButton(options->GetStaticBox(), wxID_ANY, _("Current Tab"), wxDefaultPosition,
                                     wxDefaultSize, wxRB_GROUP);
    m_wholeFile = new wxRadioButton(options->GetStaticBox(), wxID_ANY, _("Whole File"));
    m_matchCase = new wxCheckBox(options->GetStaticBox(), ID_MATCH_CASE, _("Match Case"));
    m_wholeWord = new wxCheckBox(options->GetStaticBox(), ID_WHOLE_WORD, _("Match Whole Word"));
    m_currentTab->SetValue(true);
    for (wxWindow* option : {static_cast<wxWindow*>(m_currentTab), static_cast<wxWindow*>(m_wholeFile),
                             static_cast<wxWindow*>(m_matchCase), static_cast<wxWindow*>(m_wholeWord)})
        options->Add(option, 0, wxEXPAND | wxALL, 5);
    optionsRow->Add(options, 0, wxALL, 5);
    optionsRow->AddStretchSpacer();
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    m_findButton = new wxButton(this, ID_FIND, _("Find"));
    // As the default button, Find is what Return triggers in the dialog.
    m_findButton->SetDefault();
    buttons->Add(m_findButton, 0, wxALIGN_CENTER | wxALL, 5);
    buttons->Add(new wxButton(this, ID_FIND_ALL, _("Find All")), 0, wxALIGN_CENTER | wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALIGN_CENTER | wxALL, 5);
    optionsRow->Add(buttons, 0);
    m_topSizer->Add(optionsRow, 0, wxEXPAND);

    m_resultList = new wxListBox(this, ID_RESULT_LIST, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE);
    m_topSizer->Add(m_resultList, 1, wxEXPAND | wxALL, 5);
    // The list stays hidden until Find All fills it; FillList then shows it and refits the dialog.
    m_resultList->Hide();

    SetSizerAndFit(m_topSizer);
    // The minimum size is the fitted size without the list.
    SetMinSize(GetSize());

    wxAcceleratorEntry f3(wxACCEL_NORMAL, WXK_F3, ID_FIND);
    SetAcceleratorTable(wxAcceleratorTable(1, &f3));

    // The search text starts as the selection of the current page, and the results start empty, so
    // the first Find searches.
    TakeSelection();
    ResetResults();
}

wxFindDlg::~wxFindDlg() = default;

void wxFindDlg::TakeSelection()
{
    if (wxEditPanel* page = SelectedEditPage(m_notebook))
    {
        const wxString selected = page->GetTextCtrl()->GetSelectedText();
        // An empty selection keeps the text that was already in the field.
        if (!selected.empty())
            m_findText->SetValue(selected);
    }
}

// The listed hits belong to the old document's sections, so the list is emptied together with the
// results.
void wxFindDlg::SetDocument(BackupDocument* document)
{
    m_document = document;
    ResetResults();
    m_resultList->Clear();
    m_listed.clear();
}

bool wxFindDlg::IsStale() const
{
    // Stale only after a search, when the text the search would now read stamps differently from
    // the stamp taken at that search.
    return m_searched && SearchStamp() != m_stamp;
}

void wxFindDlg::SetPageOpener(PageOpener opener)
{
    m_opener = std::move(opener);
}

// m_searched false makes the next UpdateResults search anew, and m_nextResult 0 starts again at
// the first hit.
void wxFindDlg::ResetResults()
{
    m_resultCount = 0;
    m_nextResult = 0;
    m_results.clear();
    m_searched = false;
    m_listCurrent = false;
}

bool wxFindDlg::IsLive(const SectionData* section) const
{
    // Holds only while the document still has the section (IndexOf not negative). Hits and pages
    // whose section is gone are passed over.
    return section != nullptr && m_document != nullptr && m_document->IndexOf(section) >= 0;
}

std::uint64_t wxFindDlg::SearchStamp() const
{
    // Stamps the same scope and the same texts that Search reads, so that any difference between
    // them shows as stale.
    if (m_currentTab->GetValue())
    {
        wxEditPanel* page = SelectedEditPage(m_notebook);
        if (page == nullptr)
            return EditorTextStamp(std::string_view(), nullptr);
        return EditorTextStamp(PageText(page), IsLive(page->GetSection()) ? page->GetSection() : nullptr);
    }
    const PageMap pages = OpenPages(m_notebook);
    return WholeFileStamp(m_document, EditedPages(pages));
}

void wxFindDlg::Search()
{
    m_results.clear();
    m_listCurrent = false;
    const TextMatcher matcher(m_findText->GetValue(), FindOptions{m_matchCase->GetValue(), m_wholeWord->GetValue()});
    if (m_currentTab->GetValue())
    {
        if (wxEditPanel* page = SelectedEditPage(m_notebook))
        {
            // A page whose section has left the document is searched with no section.
            SectionData* section = IsLive(page->GetSection()) ? page->GetSection() : nullptr;
            m_results = SearchEditorText(PageText(page), section, matcher);
        }
    }
    else
    {
        const PageMap pages = OpenPages(m_notebook);
        m_results = SearchWholeFile(m_document, *m_prefs, matcher, EditedPages(pages));
    }
    // The stamp is taken from the same inputs right after searching.
    m_stamp = SearchStamp();
    m_resultCount = static_cast<int>(m_results.size());
    m_nextResult = 0;
}

// Returns true only when an existing search was stale and was redone; the first search returns
// false.
bool wxFindDlg::UpdateResults()
{
    if (!m_searched)
    {
        Search();
        m_searched = true;
        return false;
    }
    if (!IsStale())
        return false;
    // Kept before Search, because Search clears both the results and m_listCurrent.
    const bool listed = m_listCurrent;
    // m_nextResult counts the hits stepped to; for example, 3 means the hit at index 2 was shown
    // last.
    const bool shownOne = m_nextResult > 0 && m_nextResult <= m_resultCount;
    const FindResult last = shownOne ? m_results[static_cast<std::size_t>(m_nextResult - 1)] : FindResult();
    Search();
    if (shownOne)
        m_nextResult = ResumeIndex(last);
    if (listed)
        FillList();
    return true;
}

int wxFindDlg::ResumeIndex(const FindResult& last) const
{
    // Returns 0 to start over from the first hit; returning m_resultCount makes the next Find
    // report that the search is completed.
    if (!IsLive(last.section) || m_results.empty())
        return 0;
    // "Current Tab" on another page than the one searched before starts at its top.
    if (m_currentTab->GetValue() && m_results.front().section != last.section)
        return 0;
    // Hits are compared by the position of their section in the document.
    std::unordered_map<const SectionData*, int> order;
    for (std::size_t i = 0; i < m_document->m_sections.size(); ++i)
        order.emplace(m_document->m_sections[i], static_cast<int>(i));
    const int lastSection = order[last.section];
    // The page that showed the last hit keeps its selection where the edits moved it: the
    // search goes on from there. A page closed since leaves only the hit's line and column.
    wxEditPanel* page = FindEditPage(m_notebook, last.section);
    const std::string text = page != nullptr ? PageText(page) : std::string();
    const int from = page != nullptr ? page->GetTextCtrl()->GetSelectionEnd() : 0;
    for (std::size_t i = 0; i < m_results.size(); ++i)
    {
        const FindResult& hit = m_results[i];
        const auto found = order.find(hit.section);
        // Hits in earlier sections, or in sections not in the document, are skipped; the first hit
        // in a later section is where the search resumes.
        if (found == order.end() || found->second < lastSection)
            continue;
        if (found->second > lastSection)
            return static_cast<int>(i);
        // Within the same section, an open page resumes at the first hit that starts at or after
        // its selection end; otherwise it resumes at the first hit strictly after the last one's
        // line and column.
        if (page != nullptr ? EditorSelectionForHit(hit, *m_prefs, text).start >= from
                            : hit.line > last.line || (hit.line == last.line && hit.column > last.column))
            return static_cast<int>(i);
    }
    return m_resultCount;
}

void wxFindDlg::GoToResult(int index)
{
    // Out-of-range indices and unshowable hits are ignored silently, while the caller's counter
    // has already moved past them.
    if (index < 0 || index >= m_resultCount)
        return;
    const FindResult& hit = m_results[static_cast<std::size_t>(index)];
    if (!IsLive(hit.section) || hit.line < 0)
        return;
    // An in-section hit whose line lies beyond the section's current lines is dropped.
    if (hit.kind == FindResult::InSection && static_cast<std::size_t>(hit.line) >= hit.section->m_lines.size())
        return;

    // The notebook gives the focus to the page it selects (to its tab strip when the page
    // is selected already), and the main window passes it on into the page; a Find, F3 or
    // double-click in the dialog takes it back, so that the next Return is the dialog's too.
    wxWindow* focus = wxWindow::FindFocus();
    // The focus is restored later only if it was in this dialog beforehand.
    if (focus != nullptr && focus != this && !IsDescendant(focus))
        focus = nullptr;
    wxEditPanel* page = FindEditPage(m_notebook, hit.section);
    // With no page open for the section, the opener may make one; without it the hit cannot be
    // shown.
    if (page == nullptr && m_opener)
        page = m_opener(hit.section);
    if (page == nullptr)
        return;
    m_shownPage = page;
    const int tab = m_notebook->GetPageIndex(page);
    if (tab != wxNOT_FOUND && tab != m_notebook->GetSelection())
        m_notebook->SetSelection(static_cast<size_t>(tab));

    wxStyledTextCtrl* stc = page->GetTextCtrl();
    const EditorSelection sel = EditorSelectionForHit(hit, *m_prefs, PageText(page));
    stc->SetSelection(sel.start, sel.end);
    const int first = stc->GetFirstVisibleLine();
    // The view scrolls vertically only when the hit's line is off screen, and then puts that line
    // at the top.
    if (sel.line < first || sel.line >= first + stc->LinesOnScreen())
        stc->SetFirstVisibleLine(sel.line);
    stc->ScrollRange(sel.end, sel.start);  // sideways, for a hit far along a long line
    // A focus that moved during the page change is handed back to the dialog's control.
    if (focus != nullptr && wxWindow::FindFocus() != focus)
    {
        Raise();  // the focus given to the page brought the main window to the front
        focus->SetFocus();
    }
}

int wxFindDlg::ShowModal()
{
    // Each modal showing starts with no results, so its first Find searches.
    ResetResults();
    return wxDialog::ShowModal();
}

void wxFindDlg::ShowMessage(const wxString& text)
{
    UserPrompt::Show(text, _("Message"), wxOK, nullptr);
}

void wxFindDlg::OnFindNext(wxCommandEvent& WXUNUSED(event))
{
    m_findButton->SetLabel(_("Find Next"));
    UpdateResults();
    if (m_nextResult < m_resultCount)
    {
        // The counter moves on before showing the hit, so a hit that cannot be shown is still
        // passed.
        const int index = m_nextResult++;
        GoToResult(index);
    }
    else
    {
        // No hits at all gives "not found"; stepping past the last hit gives "completed".
        ShowMessage(m_resultCount == 0 ? _("Search String Not Found!") : _("Search Completed!"));
    }
}

void wxFindDlg::OnFindAll(wxCommandEvent& WXUNUSED(event))
{
    // After a stale search, UpdateResults has already refilled a list that was showing, so nothing
    // more is needed.
    if (UpdateResults() && m_listCurrent && m_resultCount > 0)
        return;  // listed again already
    if (m_resultCount == 0)
    {
        ShowMessage(_("No Results Found!"));
        return;
    }
    FillList();
}

void wxFindDlg::FillList()
{
    const PageMap pages = OpenPages(m_notebook);
    // One entry more than the maximum is asked for, so that an overflow is noticed without
    // building every line.
    const std::vector<FindAllEntry> entries = BuildFindAllLines(
        m_results, *m_prefs, [&pages](const SectionData* section, int line, wxString& text) {
            const auto found = pages.find(section);
            if (found == pages.end())
                return false;
            // The line's own bytes: the control's text of a line ends at a NUL.
            const wxCharBuffer raw = found->second->GetTextCtrl()->GetLineRaw(line);
            text = wxEditPanel::StripLineEnd(wxString::FromUTF8(raw.data(), raw.length()));
            return true;
        },
        MaxListedResults + 1);
    const std::size_t listed = std::min<std::size_t>(entries.size(), MaxListedResults);
    wxArrayString lines;
    lines.reserve(listed);
    m_listed.clear();
    m_listed.reserve(listed);
    for (std::size_t i = 0; i < listed; ++i)
    {
        lines.push_back(entries[i].text);
        m_listed.push_back(entries[i].hit);
    }
    m_resultList->Set(lines);
    m_listCurrent = true;
    m_resultList->Show();
    m_topSizer->Fit(this);
    Layout();
    // More entries than listed means the maximum was passed, and the user is told how many hits
    // there are in all.
    if (listed < entries.size())
        ShowMessage(wxString::Format(_("%d results found; only the first %zu are listed."), m_resultCount, listed));
}

void wxFindDlg::OnResultDoubleClick(wxCommandEvent& WXUNUSED(event))
{
    const int row = m_resultList->GetSelection();
    // A row counts only while the list matches the current results and the row lies within
    // m_listed.
    if (!m_listCurrent || row < 0 || static_cast<std::size_t>(row) >= m_listed.size())
        return;
    // A list of hits that changed since is listed again; the row may show another hit now.
    if (UpdateResults())
        return;
    // m_listed keeps, for each row, the index of its hit in m_results.
    GoToResult(m_listed[static_cast<std::size_t>(row)]);
}

void wxFindDlg::OnCancel(wxCommandEvent& WXUNUSED(event))
{
    // Used both modal and modeless: a modeless dialog is only hidden, with the same return code.
    if (IsModal())
    {
        EndModal(wxID_CANCEL);
        return;
    }
    SetReturnCode(wxID_CANCEL);
    Hide();
}

void wxFindDlg::OnTextChanged(wxCommandEvent& WXUNUSED(event))
{
    ResetResults();
}

void wxFindDlg::OnOptionChanged(wxCommandEvent& WXUNUSED(event))
{
    ResetResults();
}
