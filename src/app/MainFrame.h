#pragma once

#include <cstdint>
#include <string>

#include <wx/aui/auibook.h>
#include <wx/frame.h>
#include <wx/treectrl.h>

#include "Crc32.h"

class BackupDocument;
class HelpController;
class Logic;
class Preferences;
class SectionData;
class wxDataPlotPanel;
class wxFindDlg;
class wxIOPanel;
class wxLadderPanel;
class wxProgramDropTarget;
class wxTextPanel;

// The single top-level window: the menu bar, and below it a splitter with the section
// tree on the left and the notebook of pages on the right. Owns the open document, its
// own Preferences and the help controller; the notebook owns every page. Other parts of
// the program use the fields directly.
class MainFrame : public wxFrame
{
public:
    // Builds the whole window: menus, tree with its root "Robot Config", notebook,
    // accelerators Ctrl+O/N/S/F. Reads "initial.ini" (Preferences::DefaultIniPath) and checks
    // the matching Encoding item. The window's size is 970x600 whatever `size` says.
    MainFrame(wxWindow* parent, wxWindowID id, const wxString& title,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              long style = wxDEFAULT_FRAME_STYLE);
    // Deletes the document, the preferences and the help controller; child windows go
    // with the window.
    ~MainFrame() override;

    // Unchecks the four Encoding items and checks one: 3 "&Spanish", 27 "&Japanese",
    // 28 "&Simplified Chinese", any other value "&English".
    void CheckEncodingItem(int encoding);

    // --- The document and its file (MainFrameFile.cpp) ---

    // Replaces the document with a new, empty one. Touches nothing else (path, pages,
    // tree, flags): callers close the pages first, since they refer to the old sections.
    void NewDocument();

    // Opens the backup file at `path`. When a file is open, or an unsaved document has
    // changes, asks first "Save Changes to existing file before opening new?" (Yes, No,
    // Cancel) before any page is touched: Cancel changes nothing; Yes commits the pages
    // and saves (a document without a path asks for one), and a failed save ("Unable to
    // save file, opening of new file aborted!") changes nothing either. Then every page
    // is closed and the file is read into the document, the checksum taken, the modified
    // flag cleared and the tree rebuilt. A file that cannot be read shows "Unable To Open
    // File: " and the path; the document, path and checksum stay, the pages are closed.
    void OpenFile(const wxString& path);

    // Deletes every page without asking; unsaved text in them is lost. Forgets the
    // frame's page pointers (simulation pages and plot page).
    void CloseAllPages();

    // Makes every page that holds changes write them into its section. Unchanged and
    // read-only pages leave their sections as they are.
    void CommitAllPages();

    // Writes the document to `path` without ever damaging the file there (a temporary
    // file in the same directory, synced, renamed over it, permissions kept). Does not
    // commit the pages: call CommitAllPages first. On success the path becomes `path`,
    // the modified flag is cleared, the checksum retaken and the tree rebuilt; returns
    // true. On failure shows "Unable to save file!" and returns false; the file, the
    // path and the modified flag are as they were.
    bool SaveTo(const wxString& path);

    // Builds the checksum table (m_crcTable).
    void InitCrcTable();
    // The watch checksum of the file at `path` (CRC-32/BZIP2), 0 when it cannot be read.
    std::uint32_t FileCrc32(const wxString& path);

    // The watch of the open file, run when the window is activated: when the file's
    // checksum differs from the one taken when it was read or written, asks "File
    // Changed"; Yes closes every page and reads the file again. Whatever the answer, the
    // same change is not reported again. Does nothing without a path or while asking.
    void CheckFileChanged();

    // True when the document or an open page holds unsaved changes.
    bool HasUnsavedChanges() const;

    // --- The section tree (MainFrameTree.cpp) ---

    // Rebuilds the whole tree from the document and sets the window title. Forgets the
    // recorded selection (m_selection): item ids do not survive a rebuild.
    void BuildTree();

    // The section that a tree item stands for, from the item's text and its parent's
    // text (empty for the root), or null; `kind` is always set (20 when nothing matches).
    SectionData* FindSectionForItem(const wxString& itemText, const wxString& parentText, int& kind);

    // --- Pages (MainFrameRouting.cpp) ---

    // Selects the page that shows `section`, or opens a new edit page for it (a
    // signal-comment page for the signal-comment section), captioned by its keyword line
    // up to ";" ("Version Info" for the header). Data and log sections open read-only.
    // Null does nothing.
    void OpenEditPage(SectionData* section);

    // "&Find..." (Ctrl+F): shows the one find dialog, made on first use, with the
    // selected page's selection as its search text.
    void ShowFindDialog();

    // --- The interface-panel designer (MainFrameDesigner.cpp) ---

    // Selects the "Interface Panel" page, or opens the designer bound to the document.
    void OpenInterfacePanel();
    // An edit page saved interface-panel text: the open designer reads it again.
    void ReloadInterfacePanel();
    // (MainFrameDesignerPages.cpp) For a designer page holding changes: writes them into the
    // document without marking it modified (the file is being saved). Other pages: nothing.
    void CommitDesignerPage(wxWindow* page);
    // True when `page` is a designer page holding changes not yet written into the document.
    bool DesignerPageModified(wxWindow* page) const;
    // False when `page` is a designer page whose save question was answered Cancel.
    bool DesignerPageMayClose(wxWindow* page);

    wxTreeCtrl* m_tree = nullptr;
    wxAuiNotebook* m_notebook = nullptr;
    BackupDocument* m_document = nullptr;       // owned; null until a file is opened or created
    wxLadderPanel* m_ladderPage = nullptr;      // pages and thread of the running simulation,
    wxTextPanel* m_textPage = nullptr;          // not owned
    wxIOPanel* m_ioPage = nullptr;
    Logic* m_logic = nullptr;
    Preferences* m_prefs = nullptr;             // owned
    wxDataPlotPanel* m_plotPage = nullptr;      // not owned: the source of X-Y plots
    HelpController* m_help = nullptr;           // owned
    wxString m_path;                            // empty for a new, unsaved document
    wxProgramDropTarget* m_dropTarget = nullptr;  // owned by the window once set
    bool m_modified = false;
    std::uint32_t m_fileCrc = 0;
    CrcTable m_crcTable;
    bool m_askingReload = false;
    wxArrayTreeItemIds m_selection;
    wxFindDlg* m_findDlg = nullptr;             // a child window; made on first use

private:
    // Tells the find dialog that the document was replaced or changed, so that it forgets
    // every hit and searches the current document.
    void TellFindDialog();
    void CreateMenus();
    // Writes the document to `path` safely; false (nothing shown) when that failed.
    bool WriteDocument(const wxString& path);
    // Closes every page, reads `bytes` into the document (made when there is none),
    // takes their checksum, clears the modified flag and rebuilds the tree.
    void LoadDocument(const std::string& bytes);
    // Stops the simulation and deletes every page.
    void StopSimulationAndClosePages();
    // Asks for the file name of a document that has none; empty when cancelled.
    wxString AskSavePath();
    void CreateTreeAndNotebook();

    void OnPageClose(wxAuiNotebookEvent& event);
    void OnCommand(wxCommandEvent& event);
    void OnTreeItemMenu(wxTreeEvent& event);
    void OnTreeItemActivated(wxTreeEvent& event);
    void OnTextDropped(wxCommandEvent& event);
    void OnFileDropped(wxCommandEvent& event);
    void OnTreeBeginDrag(wxTreeEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnDocumentModified(wxCommandEvent& event);
    void OnActivate(wxActivateEvent& event);
    void OnOpenProgram(wxCommandEvent& event);
    void OnSectionSaved(wxCommandEvent& event);
    void OnXYPlot(wxCommandEvent& event);

    wxDECLARE_EVENT_TABLE();
};
