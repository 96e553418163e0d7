#include "MainFrame.h"

#include <wx/accel.h>
#include <wx/aui/tabart.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/splitter.h>

#include "BackupDocument.h"
#include "CommandIds.h"
#include "HelpController.h"
#include "Preferences.h"
#include "ProgramDropTarget.h"
#include "ProgramEvents.h"
#include "SectionTreeCtrl.h"
#include "ShownText.h"
#include "TreeIcons.h"

namespace
{
// Tabs drawn with their captions as shown text: a page caption keeps the section's own
// text (a NUL included), which the tab would otherwise draw only up to the NUL.
class ShownCaptionTabArt : public wxAuiDefaultTabArt
{
public:
    wxAuiTabArt* Clone() override { return new ShownCaptionTabArt(*this); }

    void DrawTab(wxDC& dc, wxWindow* wnd, const wxAuiNotebookPage& page, const wxRect& inRect, int closeButtonState,
                 wxRect* outTabRect, wxRect* outButtonRect, int* xExtent) override
    {
        wxAuiNotebookPage shown = page;
        shown.caption = ShowNul(page.caption);
        wxAuiDefaultTabArt::DrawTab(dc, wnd, shown, inRect, closeButtonState, outTabRect, outButtonRect, xExtent);
    }

    wxSize GetTabSize(wxDC& dc, wxWindow* wnd, const wxString& caption, const wxBitmapBundle& bitmap, bool active,
                      int closeButtonState, int* xExtent) override
    {
        return wxAuiDefaultTabArt::GetTabSize(dc, wnd, ShowNul(caption), bitmap, active, closeButtonState, xExtent);
    }

    int ShowDropDown(wxWindow* wnd, const wxAuiNotebookPageArray& pages, int activeIndex) override
    {
        wxAuiNotebookPageArray shown(pages);
        for (size_t i = 0; i < shown.GetCount(); ++i)
            shown[i].caption = ShowNul(shown[i].caption);
        return wxAuiDefaultTabArt::ShowDropDown(wnd, shown, activeIndex);
    }
};
}  // namespace

wxBEGIN_EVENT_TABLE(MainFrame, wxFrame)
    EVT_AUINOTEBOOK_PAGE_CLOSE(wxID_ANY, MainFrame::OnPageClose)
    EVT_AUINOTEBOOK_PAGE_CHANGED(wxID_ANY, MainFrame::OnPageShown)
    EVT_AUINOTEBOOK_PAGE_CLOSED(wxID_ANY, MainFrame::OnPageShown)
    EVT_CHILD_FOCUS(MainFrame::OnChildFocus)
    EVT_CHAR_HOOK(MainFrame::OnCharHook)
    EVT_MENU(wxID_ANY, MainFrame::OnCommand)
    EVT_TREE_ITEM_MENU(wxID_ANY, MainFrame::OnTreeItemMenu)
    EVT_TREE_ITEM_ACTIVATED(wxID_ANY, MainFrame::OnTreeItemActivated)
    EVT_COMMAND(wxID_ANY, wxEVT_TEXT_DROPPED, MainFrame::OnTextDropped)
    EVT_COMMAND(wxID_ANY, wxEVT_FILE_DROPPED, MainFrame::OnFileDropped)
    EVT_TREE_BEGIN_DRAG(wxID_ANY, MainFrame::OnTreeBeginDrag)
    EVT_CLOSE(MainFrame::OnClose)
    EVT_COMMAND(wxID_ANY, wxEVT_DOCUMENT_MODIFIED, MainFrame::OnDocumentModified)
    EVT_ACTIVATE(MainFrame::OnActivate)
    EVT_COMMAND(wxID_ANY, wxEVT_OPEN_PROGRAM, MainFrame::OnOpenProgram)
    EVT_COMMAND(wxID_ANY, wxEVT_SECTION_SAVED, MainFrame::OnSectionSaved)
    EVT_COMMAND(wxID_ANY, wxEVT_XY_PLOT, MainFrame::OnXYPlot)
wxEND_EVENT_TABLE()

MainFrame::MainFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                     const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style, wxS("frame"))
{
    SetIcons(CreateAppIcons());

    m_prefs = new Preferences();

    // The window owns its drop target.
    m_dropTarget = new wxProgramDropTarget(this, nullptr);
    SetDropTarget(m_dropTarget);

    CreateMenus();
    CreateTreeAndNotebook();

    m_help = new HelpController();
    m_help->Initialize(HelpController::DefaultPath());

    SetSize(970, 600);
    // The splitter had no size of its own when it was split, which moved the sash: put it
    // back now that the window is laid out.
    Layout();
    static_cast<wxSplitterWindow*>(m_tree->GetParent())->SetSashPosition(150);

    wxAcceleratorEntry keys[4];
    keys[0].Set(wxACCEL_CTRL, 'O', ID_OPEN);
    keys[1].Set(wxACCEL_CTRL, 'N', ID_NEW);
    keys[2].Set(wxACCEL_CTRL, 'S', ID_SAVE);
    keys[3].Set(wxACCEL_CTRL, 'F', ID_FIND);
    SetAcceleratorTable(wxAcceleratorTable(4, keys));
}

MainFrame::~MainFrame()
{
    StopSimulation();
    delete m_document;
    delete m_prefs;
    delete m_help;
}

void MainFrame::CreateMenus()
{
    // Every item has an empty help string: the status bar stays empty.
    auto* file = new wxMenu;
    file->Append(ID_NEW, _("&New"));
    file->Append(ID_OPEN, _("&Open..."));
    file->Append(ID_SAVE, _("&Save"));
    file->Append(ID_SAVEAS, _("&Save As..."));
    file->AppendSeparator();
    file->Append(ID_TERMINAL, _("&Terminal"));
    file->AppendSeparator();
    file->Append(ID_EXIT, _("E&xit"));

    auto* edit = new wxMenu;
    edit->Append(ID_FIND, _("&Find..."));

    auto* encoding = new wxMenu;
    encoding->AppendCheckItem(ID_ENCODING_ENGLISH, _("&English"));
    encoding->AppendCheckItem(ID_ENCODING_JAPANESE, _("&Japanese"));
    encoding->AppendCheckItem(ID_ENCODING_CHINESE, _("&Simplified Chinese"));
    encoding->AppendCheckItem(ID_ENCODING_SPANISH, _("&Spanish"));
    encoding->AppendSeparator();

    auto* help = new wxMenu;
    help->Append(ID_HELP_CONTENTS, _("&Contents..."));
    help->AppendSeparator();
    help->Append(ID_ABOUT, _("&About..."));

    auto* bar = new wxMenuBar;
    bar->Append(file, _("&File"));
    bar->Append(edit, _("&Edit"));
    bar->Append(encoding, _("&Encoding"));
    bar->Append(help, _("&Help"));
    SetMenuBar(bar);
}

void MainFrame::CreateTreeAndNotebook()
{
    auto* splitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                          wxSP_3D, wxS("splitter"));

    // No expand buttons and no lines at the root: a node opens by double click or Enter.
    m_tree = new SectionTreeCtrl(splitter, wxID_ANY, wxDefaultPosition, wxSize(150, -1), wxTR_MULTIPLE,
                            wxDefaultValidator, wxS("treeCtrl"));
    // The width given is where the sash starts, not a minimum: the tree may be narrowed
    // down to the splitter's smallest pane size.
    m_tree->SetMinSize(wxDefaultSize);
    m_tree->SetFont(wxFont(9, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                           wxEmptyString, wxFONTENCODING_DEFAULT));

    const int encoding = m_prefs->GetEncoding();
    CheckEncodingItem(encoding == 27 || encoding == 28 || encoding == 3 ? encoding : 0);

    m_tree->AssignImageList(CreateTreeImageList());
    m_tree->AddRoot(_("Robot Config"), ICON_LOGO, ICON_LOGO);

    m_notebook = new wxAuiNotebook(splitter, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                   wxAUI_NB_DEFAULT_STYLE);
    m_notebook->SetArtProvider(new ShownCaptionTabArt);

    splitter->SplitVertically(m_tree, m_notebook, 150);
    splitter->SetMinimumPaneSize(20);

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(splitter, 1, wxEXPAND | wxALL, 1);
    SetSizer(sizer);
    sizer->SetSizeHints(this);
    Layout();
}

void MainFrame::CheckEncodingItem(int encoding)
{
    wxMenuBar* bar = GetMenuBar();
    if (!bar)
        return;
    for (int id : {ID_ENCODING_ENGLISH, ID_ENCODING_JAPANESE, ID_ENCODING_CHINESE, ID_ENCODING_SPANISH})
        bar->Check(id, false);
    int id = ID_ENCODING_ENGLISH;
    if (encoding == 3)
        id = ID_ENCODING_SPANISH;
    else if (encoding == 27)
        id = ID_ENCODING_JAPANESE;
    else if (encoding == 28)
        id = ID_ENCODING_CHINESE;
    bar->Check(id, true);
}

// File handling is in MainFrameFile.cpp, the tree in MainFrameTree.cpp, page routing in
// MainFrameRouting.cpp, the command handler in MainFrameCommands.cpp, the tree menus and
// section commands in MainFrameSections.cpp, drag and drop in MainFrameDragDrop.cpp.
