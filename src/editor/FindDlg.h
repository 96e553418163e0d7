#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/weakref.h>

#include "FindEngine.h"

class BackupDocument;
class Preferences;
class SectionData;
class wxAuiNotebook;
class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxEditPanel;
class wxListBox;
class wxRadioButton;
class wxTextCtrl;

// The find dialog of the main window ("&Find...", Ctrl+F), shown modeless. It searches
// the text of the selected editor page ("Current Tab") or every section of the document
// ("Whole File": a section open in an editor page in the page's live text, any other in
// its stored lines). "Find" / "Find Next" (also F3) goes to the hits one by one, "Find
// All" lists them, a double-click on a listed hit goes to it. Going to a hit selects the
// section's editor page, or opens one, and selects the hit's text; when the user went there
// from the dialog, the keys stay in the dialog and it stays in front, so that Return and F3
// go on to the next hit and never reach the page.
//
// The main window makes a dialog for each Find command, gives it the way it opens a
// section's page (SetPageOpener: MainFrame::OpenEditPage), and must tell every dialog when
// the document is replaced (New, Open, reload) or its sections change (delete, rename,
// merge): SetDocument forgets every hit, so no dialog shows a hit of a section that no
// longer exists. Whatever else changes what a search would find (an edit in a page, a
// page closed with its edits, a save that writes pages back) is noticed at the next Find
// Next, Find All or double-click on a listed hit: the hits are made again, a shown list
// too, and Find Next goes on after the hit it showed last.
class wxFindDlg : public wxDialog
{
public:
    enum
    {
        ID_FIND = 6000,
        ID_FIND_ALL = 6001,
        ID_FIND_TEXT = 6002,
        ID_RESULT_LIST = 6003,
        ID_MATCH_CASE = 6004,
        ID_WHOLE_WORD = 6005,
    };

    // "Find All" lists at most this many hits (a list box of hundreds of thousands of
    // lines takes the toolkit minutes to fill); the user is told when there are more.
    static constexpr int MaxListedResults = 20000;

    // Opens an editor page for a section that has none, and returns it (null: none).
    using PageOpener = std::function<wxEditPanel*(SectionData* section)>;

    // `parent` is the main window (the notify window of pages the dialog opens); neither
    // `document` (may be null) nor `notebook` is owned. Takes the selected text of the
    // selected editor page as the search text. Reads "initial.ini" (see
    // Preferences::SetDefaultIniPath) for its own encoding.
    wxFindDlg(wxWindow* parent, wxWindowID id, BackupDocument* document, wxAuiNotebook* notebook,
              const wxPoint& pos = wxDefaultPosition);
    ~wxFindDlg() override;

    // The document to search from now on (null: none); forgets the hits and empties the
    // result list. Call it whenever the document is replaced or sections are removed.
    void SetDocument(BackupDocument* document);
    BackupDocument* GetDocument() const { return m_document; }
    // How a page is opened for a hit whose section has none; without an opener such hits
    // are not shown.
    void SetPageOpener(PageOpener opener);

    // Forgets the hits (the result list keeps its lines until the next "Find All").
    void ResetResults();
    // Searches with the current text and options; fills the hits.
    void Search();
    // Shows hit `index`: selects (or opens) the page of its section and selects its text.
    // Does nothing for an index out of range or a hit whose section is gone. The window of
    // the dialog that held the focus keeps it.
    void GoToResult(int index);
    // The page that the hit shown last selected; null when none was shown or it is closed.
    // While the focus is in the dialog and this page is the selected one, the user works
    // in the dialog: the main window leaves the keys there.
    wxWindow* GetShownPage() const { return m_shownPage.get(); }
    // Forgets the hits, then shows the dialog modally.
    int ShowModal() override;
    // Puts the selected text of the selected editor page into the search field, if any.
    void TakeSelection();

    const std::vector<FindResult>& GetResults() const { return m_results; }
    int GetNextResult() const { return m_nextResult; }
    bool IsSearched() const { return m_searched; }
    // The hit shown by each line of the result list.
    const std::vector<int>& GetListedResults() const { return m_listed; }

protected:
    void OnFindNext(wxCommandEvent& event);
    void OnFindAll(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnTextChanged(wxCommandEvent& event);
    void OnResultDoubleClick(wxCommandEvent& event);
    void OnOptionChanged(wxCommandEvent& event);

    wxListBox* m_resultList = nullptr;
    wxTextCtrl* m_findText = nullptr;
    wxCheckBox* m_matchCase = nullptr;
    wxCheckBox* m_wholeWord = nullptr;
    wxButton* m_findButton = nullptr;
    BackupDocument* m_document = nullptr;
    wxAuiNotebook* m_notebook = nullptr;
    wxBoxSizer* m_topSizer = nullptr;
    wxRadioButton* m_currentTab = nullptr;
    wxRadioButton* m_wholeFile = nullptr;
    std::unique_ptr<Preferences> m_prefs;
    bool m_searched = false;
    int m_nextResult = 0;
    int m_resultCount = 0;
    std::vector<FindResult> m_results;

private:
    void ShowMessage(const wxString& text);
    // True when the hits were found in text that has changed since: the document's
    // sections, a page's edits, a page closed or written back with its edits.
    bool IsStale() const;
    // What the hits depend on: the text searched ("Current Tab") or what Save would write
    // ("Whole File"), as a fingerprint.
    std::uint64_t SearchStamp() const;
    // Makes the hits those of the present text: a first search, or a new one when they
    // are stale (then Find Next goes on after the hit shown last and a list of the old
    // hits is made again). True when it searched again over earlier hits.
    bool UpdateResults();
    // The first of the new hits after `last`, the hit that Find Next showed last.
    int ResumeIndex(const FindResult& last) const;
    // Lists the hits (at most MaxListedResults) and shows the list.
    void FillList();
    // True when `section` is still one of the document's sections.
    bool IsLive(const SectionData* section) const;

    std::vector<int> m_listed;
    // The list's lines show the present hits.
    bool m_listCurrent = false;
    std::uint64_t m_stamp = 0;
    PageOpener m_opener;
    wxWeakRef<wxWindow> m_shownPage;

    wxDECLARE_EVENT_TABLE();
};
