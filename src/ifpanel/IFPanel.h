#pragma once

#include <array>
#include <memory>
#include <vector>

#include <wx/panel.h>

#include "IFControlWindow.h"
#include "IFPalette.h"
#include "IFPanelSections.h"
#include "PageInput.h"
#include "PanelEditing.h"

class BackupDocument;
class Preferences;
class SectionData;
class wxButton;
class wxCheckBox;
class wxColourPicker;
class wxRadioButton;
class wxStaticBox;
class wxStaticText;

// Window ids of the designer page.
enum IFPanelId
{
    ID_IFP_FOUR_PAGES = 89,
    ID_IFP_EIGHT_PAGES = 90,
    ID_IFP_PREV_LANGUAGE = 91,
    ID_IFP_NEXT_LANGUAGE = 92,
    ID_IFP_TITLE_EDIT = 93,
    ID_IFP_SAVE = 94,
    ID_IFP_SCREEN_SHOT = 95,
    ID_IFP_PREVIEW = 96,
    ID_IFP_UNDO = 97,
    ID_IFP_PREV_PAGE = 98,
    ID_IFP_NEXT_PAGE = 99,
    ID_IFP_FIRST_CELL = 100,   // + location code 0-223
    ID_IFP_HOLDER = 998,
    ID_IFP_FIRST_TOOL = 1000,  // + toolbox entry 0-12
    ID_IFP_FIRST_PICKER = 1100,  // + palette slot 0-15
};

// The "Interface Panel" notebook page: the teach pendant's panels, one page of 7 x 4 cells
// at a time (4 pages for "P / P+", 8 for "R / T"), the toolbox of 13 control samples, the
// holder, the waste bin and the 16 palette pickers, all zoomed to the page's size.
//
// The panel sections are read with SetDocument/Read and written with Write; the model is
// IFPanelSections (the sections) over the cells (GetCells) and the palette (GetPalette).
// A control's settings live in its cell (wxIFControl is an IFControl); copies for undo or
// moving are plain IFControl objects (IFControl::CopySettings carries raw lines too).
// Cells are addressed by location code (IFLocation); each cell shows and edits the page's
// language (m_language), set on every cell, sample and the holder by Read.
//
// Mouse editing and its undo record are IFPanelEditor's rules (IFPanelEditing.cpp shows
// them); the commands beyond page display are in IFPanelCommands.cpp.
class wxIFPanel : public wxPanel, public PageInput
{
public:
    wxIFPanel();
    // `mainFrame` receives wxEVT_DOCUMENT_MODIFIED; a page whose parent is `mainFrame`
    // itself has no "Save" button. Reads "/Roventa/PreviewMode" from the toolkit's
    // configuration object when there is one.
    wxIFPanel(wxWindow* parent, wxWindow* mainFrame, wxWindowID id = wxID_ANY,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              long style = wxTAB_TRAVERSAL | wxNO_BORDER);
    ~wxIFPanel() override;

    // Binds the panel sections of `document` (null: none) by their exact keyword lines,
    // empties every cell, enables the language buttons only when two or three languages have
    // a section, forgets the undo record, shows language 1 and reads. Also used to reload
    // after the sections changed.
    void SetDocument(BackupDocument* document);
    // Reads the bound sections into the cells, the palette and the pickers (see
    // IFPanelSections::Read), tells the user of every language section that is not read
    // completely (it will not be rewritten) and of undefined controls, switches to "R / T"
    // when the panel needs eight pages, and shows the first page.
    void Read();
    // When the page holds changes: writes the cells into the language sections it read
    // completely and the palette into its section, disables "Save", posts
    // wxEVT_DOCUMENT_MODIFIED ("Interface Panel") to the main frame unless `quiet` (and
    // only when a line changed), and clears the modified state. Without a document or
    // changes: nothing.
    void Write(bool quiet);
    bool IsModified() const { return m_modified; }
    // Marks the page as holding changes (enables "Save").
    void SetModified();

    // Shows the cells of m_page and rewrites the page and language labels.
    void UpdatePage();
    // Computes the zoom from the client area and places every child.
    void DoLayout();
    // Switches between "P / P+" (4 pages) and "R / T" (8 pages), as the radio buttons do.
    // Returns false when the switch is refused (the grid is read-only: it changes every
    // language's section, see IFPanelEditor::SwitchSeries) or the user kept "R / T" because
    // pages 5 to 8 hold controls; the radio buttons then show the series in force. A switch
    // that changes what Write gives marks the page as holding changes.
    bool SetEightPages(bool eight);

    // Model access for the designer's editing.
    const IFCellArray& GetCells() const { return m_cellArray; }
    wxIFControl* GetCell(int location) const;
    wxIFControl* GetToolboxEntry(int entry) const;
    wxIFControl* GetHolder() const { return m_holder; }
    // The grid takes the page's keys: the first cell of the shown page.
    wxWindow* GetInputControl() const override;
    wxColourPicker* GetPicker(int slot) const;
    IFPalette& GetPalette() { return m_palette; }
    IFPanelSections& GetSections() { return *m_sections; }
    int GetPage() const { return m_page; }
    int GetPageCount() const { return m_pageCount; }
    int GetLanguage() const { return m_language; }
    float GetZoom() const { return m_zoom; }
    wxRect GetDeleteRect() const { return wxRect(m_deleteX, m_deleteY, m_cellWidth, m_cellHeight); }
    wxStaticText* GetPageLabel() const { return m_pageLabel; }
    wxStaticText* GetLanguageLabel() const { return m_languageLabel; }

    // --- Editing (IFPanelEditing.cpp) ---

    // The location code under a point of the page: a grid cell of the shown page, a
    // toolbox sample, the holder, the delete target or -1 (see HitTestPage).
    int HitTest(int x, int y) const;
    // The editing rules over this page's cells, holder and toolbox samples, with its undo
    // record.
    IFPanelEditor& GetEditor();
    // The operations of IFPanelEditor, shown: cells repainted, refusals in a "Message" box,
    // the undo button following the record.
    bool CopyControl(int from, int to);
    bool MoveControl(int from, int to);
    bool ResizeStringWindow(int loc, int oldCount, int newCount);
    void ClearUndo();
    // Reverts the undo record ("Nothing to Undo!" without one). When that would cover
    // controls placed since, asks first; No keeps everything and the record.
    void UndoLastAction();
    // "Control Properties" for the grid cell `code` (nothing for an empty cell or an
    // undefined control; a later string-window block is refused); a string window whose
    // cell count changed is stretched or shrunk. False when refused: the shown language has
    // no section or one that will not be rewritten (the dialog does not open), or the dialog
    // changed more than the shown language's captions while another language's section will
    // not be rewritten (the cell gets its settings back); see IFSharedEditRefusal.
    bool EditProperties(int code);
    wxButton* GetUndoButton() const { return m_undoButton; }
    wxButton* GetSaveButton() const { return m_saveButton; }

    // --- Commands (IFPanelCommands.cpp) ---

    // True when the page may close: without changes at once; otherwise asks "Save Changes
    // to program?": Yes writes them (Write(false)), No keeps them unwritten, Cancel refuses.
    bool QuerySave();
    // The previous (-1) or next (+1) language that has a section, after offering to save
    // changes; stays when no other language has one.
    void SwitchLanguage(int step);
    // "Title Edit": asks for the shown page's title and writes it into the language's title
    // section at once (creating the section when missing). A title with "," or a double
    // quote is refused ("Control Setting"), and so is any title of a language whose section
    // could not be read completely (see IFPanelSections::ReadOnlyMessage).
    void EditPageTitle();
    // The shown page's 7 x 4 cells at the current cell size, drawn by the cells themselves.
    wxBitmap RenderShownPage();
    // Writes RenderShownPage as a BMP file through the safe file write; false on failure.
    bool SaveScreenShot(const wxString& path);
    // "Screen Shot": draws the page, asks for a file and saves; "Unable to save file!" when
    // that fails.
    void TakeScreenShot();
    // "Preview Mode": keeps the check box's state in the configuration and the palette and
    // repaints the cells.
    void ApplyPreviewMode();
    wxCheckBox* GetPreviewCheck() const { return m_previewCheck; }
    wxButton* GetLanguageButton(bool next) const { return next ? m_nextLanguageButton : m_prevLanguageButton; }

    void OnCommand(wxCommandEvent& event);
    void OnColourSelected(wxCommandEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);

private:
    // Disables a button of the page; the keyboard focus that it holds goes to the page, since
    // GTK leaves a window whose focused widget becomes insensitive with no focus at all, and
    // the main window's shortcut keys (Ctrl+S) would no longer arrive.
    void DisableButton(wxButton* button);
    // `font` at the largest size (at most its own) at which every text of the header row
    // ("Toolbox", "Interface Panel", the widest language label, "Page", the page number and
    // the arrows) fits the box that the layout at zoom `z` gives it.
    wxFont FitHeaderFont(const wxFont& font, float z) const;
    // Height of the header row's labels and arrows at zoom `z`.
    static int HeaderHeight(float z);
    // "(Language n Default)" for language 0, "(Language n)" otherwise.
    static wxString LanguageLabel(int language);
    void CreateToolbox();
    // Puts the page into the series (radio buttons, toolbox entries 10-12, page count,
    // layout) without asking or checking: for the series that a Read finds.
    void ShowSeries(bool eight);
    // Shows m_language on every cell, sample and the holder, marks the cells whose line a
    // language could not read (IFShowsUnread), and makes the grid read-only while an edit of
    // it would be lost (IFSharedEditRefusal).
    void ShowLanguage();
    // Shows the refusal and returns true when the shown language's section could not be read
    // completely.
    bool RefuseEdit();
    void ShowEdit(const IFEditResult& result);
    void ShowUndoRecord();

    // Geometry (page coordinates; unzoomed values until the first layout).
    int m_gridX = 200;
    int m_gridY = 20;
    int m_cellWidth = 80;
    int m_cellHeight = 80;
    int m_gapX = 0;
    int m_gapY = 0;
    int m_deleteX = 680;
    int m_deleteY = 385;
    int m_holderX = 500;
    int m_holderY = 385;
    int m_toolboxX = 20;
    int m_toolboxY = 20;
    int m_controllerX = 585;
    int m_controllerY = 385;
    int m_page = 0;
    int m_pageCount = 4;
    std::unique_ptr<wxBitmap> m_deleteBitmap;
    float m_zoom = 1.0f;
    bool m_modified = false;
    wxWindow* m_mainFrame = nullptr;
    std::unique_ptr<Preferences> m_prefs;
    int m_language = 0;
    wxString m_pageTitle;
    IFPalette m_palette;
    BackupDocument* m_document = nullptr;
    std::unique_ptr<IFPanelSections> m_sections;
    std::vector<wxBitmap> m_pictures;  // the control pictures the palette's cache points to

    std::array<wxIFControl*, IFLocation::kCells> m_cells{};
    IFCellArray m_cellArray{};
    std::array<wxIFControl*, IFLocation::kToolboxCount> m_toolbox{};
    wxIFControl* m_holder = nullptr;
    std::array<wxColourPicker*, IFPaletteModel::kSlots> m_pickers{};
    wxCheckBox* m_previewCheck = nullptr;
    wxStaticText* m_toolboxLabel = nullptr;
    wxStaticText* m_panelLabel = nullptr;
    wxStaticText* m_languageLabel = nullptr;
    wxStaticText* m_pageCaption = nullptr;
    wxStaticText* m_pageLabel = nullptr;
    wxButton* m_saveButton = nullptr;
    wxButton* m_prevPageButton = nullptr;
    wxButton* m_nextPageButton = nullptr;
    wxButton* m_screenShotButton = nullptr;
    wxButton* m_prevLanguageButton = nullptr;
    wxButton* m_nextLanguageButton = nullptr;
    wxButton* m_titleEditButton = nullptr;
    wxRadioButton* m_fourPageRadio = nullptr;
    wxRadioButton* m_eightPageRadio = nullptr;
    wxStaticBox* m_controllerBox = nullptr;
    wxButton* m_undoButton = nullptr;
    // Made on first use, over the cells above; holds the drag and the undo record.
    std::unique_ptr<IFPanelEditor> m_editor;

    wxDECLARE_DYNAMIC_CLASS(wxIFPanel);
    wxDECLARE_EVENT_TABLE();
};
