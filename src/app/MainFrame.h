#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
class wxEditPanel;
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
    // save file, opening of new file aborted!") changes nothing either. When the user
    // stopped a page's save to go back to its text, nothing is written or opened. Then every page
    // is closed and the file is read into the document, the checksum taken, the modified
    // flag cleared and the tree rebuilt. A file that cannot be read or is no regular file
    // (a named pipe, a device) shows "Unable To Open File: " and the path; the document,
    // path and checksum stay, the pages are closed.
    void OpenFile(const wxString& path);

    // Deletes every page without asking; unsaved text in them is lost. Forgets the
    // frame's page pointers (simulation pages and plot page).
    void CloseAllPages();

    // Makes every page that holds changes write them into its section. Unchanged and
    // read-only pages leave their sections as they are. A page whose save the user
    // stopped to go back to its text (wxEditPanel::SaveStoppedByUser) keeps it, modified,
    // and the first such page is selected with the keys in it. False when the document was
    // replaced while a page's question waited: nothing of the old contents may be written.
    bool CommitAllPages();
    // True when a page holds text whose save the user stopped to go back to it.
    bool PageKeptByUser() const;
    // Selects `page` (a page of the notebook; anything else is ignored) and gives its
    // input control the keys: where the user goes back to after stopping its save.
    void ShowPage(wxWindow* page);

    // Writes the document to `path` without ever damaging the file there (a temporary
    // file in the same directory, synced, renamed over it, permissions kept). Does not
    // commit the pages: call CommitAllPages first. On success the path becomes `path`,
    // the modified flag is cleared, the checksum retaken and the tree rebuilt; returns
    // true. On failure shows "Unable to save file!" and returns false; the file, the
    // path and the modified flag are as they were. A file that the user may not write is
    // never replaced: with `refused` given, that message is shown for it instead.
    bool SaveTo(const wxString& path, const wxString& refused = wxString());

    // Builds the checksum table (m_crcTable).
    void InitCrcTable();
    // The watch checksum of the file at `path` (CRC-32/BZIP2), 0 when it cannot be read
    // or is no regular file.
    std::uint32_t FileCrc32(const wxString& path);

    // The watch of the open file, run when the window is activated: when the file's
    // checksum differs from the one taken when it was read or written, asks "File
    // Changed"; Yes closes every page and reads the file again. Whatever the answer, the
    // same change is not reported again. Does nothing without a path or while the window
    // is busy (IsBusy): the check then waits for the next activation.
    void CheckFileChanged();

    // True while a command of the window runs (CommandScope), a question waits for its
    // answer or any modal dialog of the program is open: the document must stay as it is.
    bool IsBusy() const;
    // While the window is busy, keeps a copy of `event` (a drop) to be handled once it is
    // not, and returns true; otherwise returns false and the caller handles it now.
    bool DeferWhileBusy(const wxEvent& event);

    // True when the document or an open page holds unsaved changes.
    bool HasUnsavedChanges() const;
    // True when `page` is an edit or designer page holding changes not yet written into
    // the document.
    bool PageModified(wxWindow* page) const;

    // --- The section tree (MainFrameTree.cpp) ---

    // Rebuilds the whole tree from the document and sets the window title. Forgets the
    // recorded selection (m_selection): item ids do not survive a rebuild.
    void BuildTree();

    // The section that a tree item was built from, or null (a category, the root, or a
    // section no longer in the document); `kind` is always set from the item's text and
    // its parent's (20 when nothing matches).
    SectionData* FindSectionForItem(const wxTreeItemId& item, int& kind);

    // --- Pages (MainFrameRouting.cpp) ---

    // Selects the page that shows `section`, or opens a new edit page for it (a
    // signal-comment page for the signal-comment section), captioned by its keyword line
    // up to ";" ("Version Info" for the header). Data and log sections open read-only.
    // Null does nothing.
    void OpenEditPage(SectionData* section);

    // Loads again every edit page without edits whose section was rewritten since the page
    // showed it (by the designer, by the writer's sorted signal comments), keeping its caret
    // line and scroll as far as they go. A page with edits keeps them: its save asks first
    // whose changes it would replace. Called after anything but an edit page wrote sections.
    void ReloadPagesOfRewrittenSections();

    // The keyboard goes where the user looks: into the selected page's own input control
    // (the window its PageInput names), or to the section tree when no page is shown; never
    // to the tab strip, a destroyed window or nothing. Called wherever the selected page can
    // change: a page opened, selected again, closed, every page closed. The keys stay in a
    // find dialog that selected the page shown (FindDialogKeepsKeys).
    void FocusSelectedPage();
    // The focus is in a shown find dialog, and the selected page is the one that dialog's
    // last Find, F3 or double-clicked hit selected.
    bool FindDialogKeepsKeys() const;

    // --- Plot pages (MainFramePlot.cpp) ---

    // Opens a new "Plot" page for a data-storage section and remembers it as the source of
    // X-Y plots; "Input CVS is either invalid or empty!" when it holds no recording (the
    // empty page stays). Null does nothing.
    void Plot(SectionData* section);
    // Forgets the remembered "Plot" page when `page` is it (the page is closing).
    void ForgetPlotPage(wxWindow* page);
    // The time-plot page whose X-Y request carries `requestId`, while it is open;
    // otherwise the remembered "Plot" page (null when there is none).
    wxDataPlotPanel* FindPlotSource(long requestId) const;

    // --- The simulation (MainFrameSimulate.cpp) ---

    // Stops the running simulation and closes its pages, then, by the section's keyword
    // line, opens the program view and "IO Display" over a running SLogic (".PROGRAM spg()")
    // or the "Ladder Diagram" over a running ZLogic (".PROGRAM lsqpg()"). Null does nothing.
    void Simulate(SectionData* section);
    // Detaches the simulation pages, stops the thread, waits for it and deletes it. The
    // pages stay open, without a thread.
    void StopSimulation();
    // Forgets `page` if it is one of the simulation pages (it is being closed).
    void ForgetSimulationPage(wxWindow* page);

    // "&Find..." (Ctrl+F): shows a find dialog of its own, with the selected page's
    // selection as its search text.
    void ShowFindDialog();
    // Where the new find dialog `dialog` goes: clear of the other find dialogs shown, on
    // the screen.
    wxPoint FindDialogPosition(const wxFindDlg* dialog) const;

    // --- The interface-panel designer (MainFrameDesigner.cpp) ---

    // Selects the "Interface Panel" page, or opens the designer bound to the document.
    void OpenInterfacePanel();
    // An edit page saved interface-panel text: the open designer reads it again.
    void ReloadInterfacePanel();
    // (MainFrameDesignerPages.cpp) For a designer page holding changes: writes them into the
    // document quietly (no notice that could arrive after the save) and sets m_modified, which
    // a successful save clears. Other pages: nothing.
    void CommitDesignerPage(wxWindow* page);
    // True when `page` is a designer page holding changes not yet written into the document.
    bool DesignerPageModified(wxWindow* page) const;
    // False when `page` is a designer page whose save question was answered Cancel.
    bool DesignerPageMayClose(wxWindow* page);

    // --- The robot terminal (MainFrameTerminal.cpp) ---

    // "&Terminal": selects the first page whose caption begins with "Terminal", or opens
    // the terminal page. A terminal page stops its connection when it is deleted.
    void OpenTerminal();
    // When `page` is a connected terminal page: says "Disconnect from Robot before
    // closing!" and returns true (the close is to be vetoed).
    bool RefuseTerminalClose(wxWindow* page);

    wxTreeCtrl* m_tree = nullptr;
    wxAuiNotebook* m_notebook = nullptr;
    BackupDocument* m_document = nullptr;       // owned; null until a file is opened or created
    wxLadderPanel* m_ladderPage = nullptr;      // pages and thread of the running simulation,
    wxTextPanel* m_textPage = nullptr;          // not owned
    wxIOPanel* m_ioPage = nullptr;
    Logic* m_logic = nullptr;                   // owned: the running simulation thread
    Preferences* m_prefs = nullptr;             // owned
    wxDataPlotPanel* m_plotPage = nullptr;      // not owned: the source of X-Y plots
    HelpController* m_help = nullptr;           // owned
    wxString m_path;                            // empty for a new, unsaved document
    wxProgramDropTarget* m_dropTarget = nullptr;  // owned by the window once set
    bool m_modified = false;
    std::uint32_t m_fileCrc = 0;
    CrcTable m_crcTable;
    bool m_askingReload = false;
    int m_commandDepth = 0;                     // open CommandScopes
    std::vector<std::unique_ptr<wxEvent>> m_deferred;  // drops that came while busy
    bool m_handsOnDeferred = false;             // the idle handler that hands them on is bound
    wxArrayTreeItemIds m_selection;
    wxFindDlg* m_findDlg = nullptr;             // a child window: the newest find dialog

    // Tells every find dialog that the document was replaced or its sections changed
    // (open, new, reload, delete, rename, merge), so that each forgets its hits and
    // searches the current document. A save changes no section and tells nothing.
    void TellFindDialog();

private:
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
    // Text with section lines dropped on an edit page: merged as a drop on the window.
    bool DropTextOnPage(const wxString& text);
    // The overwrite check of edit page `page`: asks whether its text is to replace what was
    // written into its section since it showed it, naming who wrote it; true on Yes.
    bool AskOverwriteSection(const wxEditPanel& page);

    void OnPageClose(wxAuiNotebookEvent& event);
    // A page selected (a tab clicked, Ctrl+Page Up/Down) or closed from its tab: its control
    // takes the focus once the notebook has done with the event.
    void OnPageShown(wxAuiNotebookEvent& event);
    // The tab strip took the focus (clicked, or its selected page selected again): the focus
    // goes on into the page.
    void OnChildFocus(wxChildFocusEvent& event);
    // Ctrl+Page Up/Down switch pages from inside any page.
    void OnCharHook(wxKeyEvent& event);
    void OnCommand(wxCommandEvent& event);
    void OnTreeItemMenu(wxTreeEvent& event);
    // After a tree menu command: the keyboard focus to the page the command selected when
    // it is not already there, otherwise to the tree.
    void ReturnFocusAfterTreeMenu(const wxWindow* pageBefore);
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
