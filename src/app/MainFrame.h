#pragma once

#include <cstdint>

#include <wx/aui/auibook.h>
#include <wx/frame.h>
#include <wx/treectrl.h>

class BackupDocument;
class HelpController;
class Logic;
class Preferences;
class wxDataPlotPanel;
class wxIOPanel;
class wxLadderPanel;
class wxProgramDropTarget;
class wxTextPanel;

// The CRC-32 lookup table of the open file's checksum, built on first use.
struct CrcTable
{
    bool ready = false;
    std::uint32_t entries[256] = {};
};

// The single top-level window: the menu bar, and below it a splitter with the section
// tree on the left and the notebook of pages on the right. Owns the open document, its
// own Preferences and the help controller; the notebook owns every page. Other parts of
// the program use the fields directly.
class MainFrame : public wxFrame
{
public:
    // Builds the whole window: menus, tree with its root "Robot Config", notebook,
    // accelerators Ctrl+O/N/S/F. Reads "initial.ini" (see SetPreferencesPath) and checks
    // the matching Encoding item. The window's size is 970x600 whatever `size` says.
    MainFrame(wxWindow* parent, wxWindowID id, const wxString& title,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              long style = wxDEFAULT_FRAME_STYLE);
    // Deletes the document, the preferences and the help controller; child windows go
    // with the window.
    ~MainFrame() override;

    // The "initial.ini" that frames created from now on read; empty (the start value)
    // means Preferences::DefaultIniPath. Tests point it at a file of their own.
    static void SetPreferencesPath(const wxString& iniPath);
    static wxString GetPreferencesPath();

    // Unchecks the four Encoding items and checks one: 3 "&Spanish", 27 "&Japanese",
    // 28 "&Simplified Chinese", any other value "&English".
    void CheckEncodingItem(int encoding);

    // Opens the backup file at `path`.
    // TODO: reading the file and building the tree come with file handling; for now the
    // path is accepted and ignored.
    void OpenFile(const wxString& path);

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

private:
    void CreateMenus();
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
