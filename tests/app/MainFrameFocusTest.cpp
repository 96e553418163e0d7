// Where the keys go once the selected page changed: after New, Open, a closed page, a
// clicked tab, File > Terminal, Ctrl+Page Up and a plot page's Split, a real key must reach
// the selected page's own control (or the window's shortcuts, also from a connected
// terminal page, which then sends nothing), never the tab strip, a destroyed window or
// nothing. A find dialog whose Find, F3 or double-clicked hit selects
// a page keeps them: its Return never reaches the page.

#include "StyledTextCtrl.h"  // first: see there

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/bmpcbox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/scrolbar.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include "CommandIds.h"
#include "DataPlotPanel.h"
#include "EditPanel.h"
#include "FakeController.h"
#include "FindDlg.h"
#include "FrameCommandSupport.h"
#include "IFPanel.h"
#include "IOPanel.h"
#include "LadderPanel.h"
#include "MainFrame.h"
#include "Terminal.h"
#include "TerminalPanel.h"
#include "TextPanel.h"
#include "plWindow.h"

namespace
{
using framecmd::FileBytes;
using framecmd::TreePath;

// Line ends of LF only: the writer's CR LF shows that Ctrl+S rewrote the file.
const char kFile[] =
    "VQ_1.0\n"
    ".PROGRAM main()\n"
    "SPEED 10\n"
    "HOME\n"
    ".END\n"
    ".PROGRAM spg()\n"
    "SOUT 1001 = -5\n"
    ".END\n"
    ".PROGRAM lsqpg()\n"
    "LSQ STRN,&X0001\n"
    "LSQ OUT,&Y0001\n"
    ".END\n"
    ".STORAGE\n"
    "UNIT,[s],mm,deg\n"
    "COMMENT,,Arm X,Joint 1\n"
    "DATA0001,0.000,300.00,0.000\n"
    "DATA0002,0.050,306.25,2.024\n"
    ".END\n";

// The key that must reach its target once a case's steps are done.
enum class Target
{
    SaveAsksForName,   // Ctrl+S: "This has not been saved yet..." (a document without a file)
    SaveRewritesFile,  // Ctrl+S: the file is written again
    OpenShowsDialog,   // Ctrl+O: the file dialog
    TerminalKeys       // a, b, Left, Left, x, Enter reach the controller exactly
};

class FocusFixture : public framecmd::FrameCommandTest
{
public:
    static void Key(int key, int modifiers = wxMOD_NONE)
    {
        wxUIActionSimulator().Char(key, modifiers);
        FlushEvents();
    }

    static void ClickAt(const wxPoint& screen)
    {
        wxUIActionSimulator input;
        input.MouseMove(screen);
        FlushEvents();
        input.MouseClick();
    }

    // Opens main() from the tree and clicks into its text, as a user does before typing.
    void OpenProgram()
    {
        const wxTreeItemId item = TreePath(m_frame->m_tree, {wxS("Programs"), wxS("main()")});
        ASSERT_TRUE(item.IsOk());
        wxTreeEvent event(wxEVT_TREE_ITEM_ACTIVATED, m_frame->m_tree, item);
        m_frame->m_tree->GetEventHandler()->ProcessEvent(event);
        m_program = dynamic_cast<wxEditPanel*>(m_frame->m_notebook->GetCurrentPage());
        ASSERT_NE(m_program, nullptr);
        m_programText = m_program->GetTextCtrl()->GetText();
        ClickInto(m_program->GetTextCtrl());
    }

    void ClickInto(wxWindow* window)
    {
        FlushEvents();
        const wxRect rect = window->GetScreenRect();
        ClickAt(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
        ASSERT_TRUE(WaitFor([&] { return window->HasFocus(); })) << "the click gave the window no focus";
    }

    // Opens the terminal page with File > Terminal and connects it to the loopback controller.
    void ConnectTerminal()
    {
        framecmd::RunCommand(m_frame, ID_TERMINAL);
        m_terminal = dynamic_cast<wxTerminalPanel*>(m_frame->m_notebook->GetCurrentPage());
        ASSERT_NE(m_terminal, nullptr);
        m_controller = std::make_unique<FakeController>();
        m_terminal->SetControllerPort(m_controller->Port());
        m_terminal->OpenConnection(wxS("127.0.0.1"));
        ASSERT_TRUE(m_controller->Handshake("login: "));
        ASSERT_TRUE(WaitFor([&] { return m_terminal->IsConnected(); }));
        FlushEvents();
    }

    // Clicks the tab of `page` with the mouse (its close button with `closeButton`) and
    // returns once the tab strip has handled the click.
    void ClickTab(wxWindow* page, bool closeButton = false)
    {
        wxAuiTabCtrl* tabs = nullptr;
        int index = -1;
        ASSERT_TRUE(m_frame->m_notebook->FindTab(page, &tabs, &index));
        tabs->Refresh();
        tabs->Update();
        FlushEvents();
        const wxRect tab = tabs->GetPage(static_cast<size_t>(index)).rect;
        wxPoint at(tab.x + tab.width / 2, tab.y + tab.height / 2);
        if (closeButton)
        {
            bool found = false;
            for (int x = tab.GetRight(); x > tab.x && !found; --x)
            {
                wxAuiTabContainerButton* button = nullptr;
                if (tabs->ButtonHitTest(x, at.y, &button) && button->id == wxAUI_BUTTON_CLOSE)
                {
                    at.x = x - 3;
                    found = true;
                }
            }
            ASSERT_TRUE(found) << "the tab shows no close button";
        }
        bool released = false;
        auto onUp = [&released](wxMouseEvent& event) {
            released = true;
            event.Skip();
        };
        tabs->Bind(wxEVT_LEFT_UP, onUp);
        ClickAt(tabs->ClientToScreen(at));
        const bool handled = WaitFor([&] { return released; });
        FlushEvents();
        // The close button deletes the tab strip with the last page.
        if (!closeButton || m_frame->m_notebook->GetPageCount() > 0)
            tabs->Unbind(wxEVT_LEFT_UP, onUp);
        ASSERT_TRUE(handled) << "the tab got no click";
    }

    void CheckTarget(Target target)
    {
        switch (target)
        {
        case Target::SaveAsksForName:
        {
            const size_t before = Dialogs().Count();
            Dialogs().AnswerMessage(wxID_OK);
            Key('S', wxMOD_CONTROL);
            ASSERT_TRUE(WaitFor([&] { return Dialogs().Count() > before; })) << "Ctrl+S did nothing";
            EXPECT_EQ(Dialogs().Last().message, wxS("This has not been saved yet, use save as to choose a file name!"));
            break;
        }
        case Target::SaveRewritesFile:
            Key('S', wxMOD_CONTROL);
            EXPECT_TRUE(WaitFor([&] { return FileBytes(m_file).find("\r\n") != std::string::npos; }))
                << "Ctrl+S did not save";
            break;
        case Target::OpenShowsDialog:
        {
            const size_t before = Dialogs().Count();
            Dialogs().AnswerCancel();
            Key('O', wxMOD_CONTROL);
            ASSERT_TRUE(WaitFor([&] { return Dialogs().Count() > before; })) << "Ctrl+O did nothing";
            EXPECT_EQ(Dialogs().Last().kind, DialogKind::File);
            break;
        }
        case Target::TerminalKeys:
        {
            ASSERT_NE(m_controller, nullptr);
            for (int key : {int('A'), int('B'), int(WXK_LEFT), int(WXK_LEFT), int('X'), int(WXK_RETURN)})
                Key(key);
            const std::string expected("ab\x14\x14x\r\n");
            std::string received;
            WaitFor([&] {
                received += m_controller->Read(expected.size() - received.size(), 10);
                return received.size() >= expected.size();
            });
            received += m_controller->ReadQuiet(200);
            EXPECT_EQ(Escaped(received), Escaped(expected));
            break;
        }
        }
        // A key meant for the window never reaches the controller as well.
        if (m_controller && target != Target::TerminalKeys)
        {
            EXPECT_EQ(Escaped(m_controller->ReadQuiet(200)), "");
        }
        // No key of the case went into the program.
        if (m_program && m_frame->m_notebook->GetPageIndex(m_program) != wxNOT_FOUND)
        {
            EXPECT_EQ(m_program->GetTextCtrl()->GetText(), m_programText);
            EXPECT_FALSE(m_program->IsModified());
        }
    }

    const wxString& File() const { return m_file; }

    MainFrame* m_frame = nullptr;
    wxEditPanel* m_program = nullptr;
    wxString m_programText;
    wxTerminalPanel* m_terminal = nullptr;
    std::unique_ptr<FakeController> m_controller;
};

class MainFrameFocusTest;

struct FocusCase
{
    const char* name;
    std::function<void(MainFrameFocusTest&)> steps;
    Target target;
};

class MainFrameFocusTest : public FocusFixture, public ::testing::WithParamInterface<FocusCase>
{
};

class MainFrameFocusPagesTest : public FocusFixture
{
};

const FocusCase kCases[] = {
    {"NewAfterClickingIntoAProgram",
     [](MainFrameFocusTest& t) {
         t.OpenProgram();
         DialogResponder::Get().AnswerMessage(wxID_YES);  // lose the unsaved changes
         MainFrameFocusTest::Key('N', wxMOD_CONTROL);
         ASSERT_TRUE(WaitFor([&] { return t.m_frame->m_path.empty(); })) << "Ctrl+N did nothing";
         t.m_program = nullptr;
     },
     Target::SaveAsksForName},
    {"OpenReplacingTheFocusedPage",
     [](MainFrameFocusTest& t) {
         t.OpenProgram();
         DialogResponder::Get().AnswerFile(t.File());
         DialogResponder::Get().AnswerMessage(wxID_NO);  // do not save the file open now
         // The menu's route: GTK's file chooser takes a path only outside a key's handler.
         framecmd::RunCommand(t.m_frame, ID_OPEN);
         ASSERT_EQ(DialogResponder::Get().Count(), 2u);
         ASSERT_EQ(t.m_frame->m_notebook->GetPageCount(), 0u);
         t.m_program = nullptr;
     },
     Target::SaveRewritesFile},
    {"LastPageClosedWithItsTabButton",
     [](MainFrameFocusTest& t) {
         t.OpenProgram();
         t.ClickTab(t.m_program, true);
         ASSERT_EQ(t.m_frame->m_notebook->GetPageCount(), 0u);
         t.m_program = nullptr;
     },
     Target::SaveRewritesFile},
    {"NewAfterSimulateThenOpen",
     [](MainFrameFocusTest& t) {
         framecmd::RunCommand(t.m_frame, ID_SIMULATE, {TreePath(t.m_frame->m_tree, {wxS("ZLogic"), wxS("spg()")})});
         ASSERT_NE(t.m_frame->m_textPage, nullptr);
         t.ClickInto(t.m_frame->m_textPage->GetTextCtrl());
         DialogResponder::Get().AnswerMessage(wxID_YES);
         MainFrameFocusTest::Key('N', wxMOD_CONTROL);
         ASSERT_TRUE(WaitFor([&] { return t.m_frame->m_notebook->GetPageCount() == 0; })) << "Ctrl+N did nothing";
     },
     Target::OpenShowsDialog},
    {"PlotSplitAfterChoosingASeries",
     [](MainFrameFocusTest& t) {
         framecmd::RunCommand(t.m_frame, ID_PLOT, {TreePath(t.m_frame->m_tree, {wxS("DataStorage")})});
         auto* plot = dynamic_cast<wxDataPlotPanel*>(t.m_frame->m_notebook->GetCurrentPage());
         ASSERT_NE(plot, nullptr);
         plot->GetSeriesCombo()->SetFocus();  // where choosing a series leaves the keys
         ASSERT_TRUE(WaitFor([&] {
             wxWindow* focus = wxWindow::FindFocus();
             return focus && (focus == plot->GetSeriesCombo() || plot->GetSeriesCombo()->IsDescendant(focus));
         }));
         wxCommandEvent split(wxEVT_TOOL, ID_PLOT_SPLIT);
         split.SetEventObject(plot->GetToolBar());
         plot->GetToolBar()->GetEventHandler()->ProcessEvent(split);
         FlushEvents();
         ASSERT_GT(plot->GetPlotWindows().size(), 1u);
     },
     Target::SaveRewritesFile},
    {"TerminalTabClickedAfterAnotherTab",
     [](MainFrameFocusTest& t) {
         t.OpenProgram();
         t.ConnectTerminal();
         t.ClickTab(t.m_program);
         ASSERT_EQ(t.m_frame->m_notebook->GetCurrentPage(), t.m_program);
         t.ClickTab(t.m_terminal);
         ASSERT_EQ(t.m_frame->m_notebook->GetCurrentPage(), t.m_terminal);
     },
     Target::TerminalKeys},
    {"TerminalTabClickedWhenItIsTheOnlyPage",
     [](MainFrameFocusTest& t) {
         t.ConnectTerminal();
         t.ClickTab(t.m_terminal);
     },
     Target::TerminalKeys},
    {"FileTerminalAgainFromTheMenu",
     [](MainFrameFocusTest& t) {
         t.OpenProgram();
         t.ConnectTerminal();
         // Alt+F, T, as the user chooses it; the command has run once the menu event came.
         bool chosen = false;
         auto onMenu = [&chosen](wxCommandEvent& event) {
             chosen = chosen || event.GetId() == ID_TERMINAL;
             event.Skip();
         };
         t.m_frame->Bind(wxEVT_MENU, onMenu);
         MainFrameFocusTest::Key('F', wxMOD_ALT);
         MainFrameFocusTest::Key('T');
         const bool ran = WaitFor([&] { return chosen; });
         FlushEvents();
         t.m_frame->Unbind(wxEVT_MENU, onMenu);
         ASSERT_TRUE(ran) << "File > Terminal did not run";
         ASSERT_EQ(t.m_frame->m_notebook->GetCurrentPage(), t.m_terminal);
     },
     Target::TerminalKeys},
    {"SaveWhileTheTerminalHasTheKeys",
     [](MainFrameFocusTest& t) {
         t.ConnectTerminal();
         // A click into the screen, which gives the page (not the screen) the keys.
         FlushEvents();
         const wxRect screen = t.m_terminal->GetTerminal()->GetScreenRect();
         MainFrameFocusTest::ClickAt(screen.GetPosition() + wxPoint(screen.width / 2, screen.height / 2));
         ASSERT_TRUE(WaitFor([&] { return t.m_terminal->HasFocus(); }));
     },
     Target::SaveRewritesFile},
    {"TerminalReachedWithCtrlPageUp",
     [](MainFrameFocusTest& t) {
         t.ConnectTerminal();
         t.OpenProgram();
         MainFrameFocusTest::Key(WXK_PAGEUP, wxMOD_CONTROL);
         ASSERT_TRUE(WaitFor([&] { return t.m_frame->m_notebook->GetCurrentPage() == t.m_terminal; }))
             << "Ctrl+Page Up did not switch pages";
     },
     Target::TerminalKeys},
};

std::string CaseName(const ::testing::TestParamInfo<FocusCase>& info)
{
    return info.param.name;
}
}  // namespace

TEST_P(MainFrameFocusTest, TheKeyAfterTheStepsReachesItsTarget)
{
    m_frame = OpenBytes(kFile);
    m_frame->Raise();
    ASSERT_FALSE(m_frame->m_path.empty());
    GetParam().steps(*this);
    if (HasFatalFailure())
        return;
    CheckTarget(GetParam().target);
}

INSTANTIATE_TEST_SUITE_P(Cases, MainFrameFocusTest, ::testing::ValuesIn(kCases), CaseName);

TEST_F(MainFrameFocusPagesTest, AClickedTabGivesThePagesOwnControlTheFocus)
{
    m_frame = OpenBytes(kFile);
    m_frame->Raise();
    wxAuiNotebook* notebook = m_frame->m_notebook;
    OpenProgram();
    framecmd::RunCommand(m_frame, ID_TERMINAL);
    wxWindow* terminal = notebook->GetCurrentPage();
    framecmd::RunCommand(m_frame, ID_PLOT, {TreePath(m_frame->m_tree, {wxS("DataStorage")})});
    auto* plot = dynamic_cast<wxDataPlotPanel*>(notebook->GetCurrentPage());
    ASSERT_NE(plot, nullptr);
    m_frame->OpenInterfacePanel();
    auto* designer = dynamic_cast<wxIFPanel*>(notebook->GetCurrentPage());
    ASSERT_NE(designer, nullptr);
    framecmd::RunCommand(m_frame, ID_SIMULATE, {TreePath(m_frame->m_tree, {wxS("ZLogic"), wxS("spg()")})});
    ASSERT_NE(m_frame->m_textPage, nullptr);
    ASSERT_NE(m_frame->m_ioPage, nullptr);
    ASSERT_TRUE(WaitFor([&] { return m_frame->m_ioPage->ButtonCount() > 0; }));

    // Each page with the window that must take its keys (null: any window of the page).
    using Row = std::pair<wxWindow*, wxWindow*>;
    const std::vector<Row> pages = {
        Row(m_program, m_program->GetTextCtrl()),
        Row(terminal, terminal),
        Row(plot, plot->GetPlotWindows().at(0)),
        Row(designer, designer->GetCell(0)),
        Row(m_frame->m_textPage, m_frame->m_textPage->GetTextCtrl()),
        Row(m_frame->m_ioPage, nullptr),
    };
    for (const auto& [page, control] : pages)
    {
        SCOPED_TRACE(notebook->GetPageText(static_cast<size_t>(notebook->GetPageIndex(page))).utf8_string());
        ClickTab(page == terminal ? static_cast<wxWindow*>(m_program) : terminal);
        ClickTab(page);
        wxWindow* focus = wxWindow::FindFocus();
        if (control)
            EXPECT_EQ(focus, control);
        else
            EXPECT_TRUE(focus && page->IsDescendant(focus));
    }

    framecmd::RunCommand(m_frame, ID_SIMULATE, {TreePath(m_frame->m_tree, {wxS("ZLogic"), wxS("lsqpg()")})});
    ASSERT_NE(m_frame->m_ladderPage, nullptr);
    ClickTab(terminal);
    ClickTab(m_frame->m_ladderPage);
    EXPECT_EQ(wxWindow::FindFocus(), static_cast<wxWindow*>(m_frame->m_ladderPage->ScrollBar()));
}

namespace
{
// Two programs that hold "MARK" three times; CR LF as the writer writes them, so that a
// save of the untouched document gives the same bytes back.
const char kMarks[] =
    ".PROGRAM a1()\r\n"
    "SPEED 10\r\n"
    "; MARK one\r\n"
    "JMOVE #a\r\n"
    "; MARK two\r\n"
    ".END\r\n"
    ".PROGRAM b2()\r\n"
    "HOME\r\n"
    "; MARK three\r\n"
    ".END\r\n";

const char kCompleted[] = "Search Completed!";

// A key pressed in the find dialog and what the main window shows afterwards: the
// selected page's caption, its selected text and the caret's line, or the message the
// dialog showed.
struct FindKey
{
    int key;  // WXK_RETURN, WXK_F3; 0: a double-click on row `row` of the result list
    int row;
    const char* shown;
};

struct FindKeysCase
{
    const char* name;
    const char* scope;      // the search option clicked
    const char* openFirst;  // the program opened from the tree before Ctrl+F (null: none)
    bool findAll;           // "Find All" clicked before the keys
    std::vector<FindKey> keys;
};

const FindKeysCase kFindKeysCases[] = {
    {"WholeFile",
     "Whole File",
     nullptr,
     false,
     {{WXK_RETURN, 0, ".PROGRAM a1() 'MARK' line 2"},
      {WXK_RETURN, 0, ".PROGRAM a1() 'MARK' line 4"},
      {WXK_RETURN, 0, ".PROGRAM b2() 'MARK' line 2"},
      {WXK_F3, 0, kCompleted}}},
    {"CurrentTab",
     "Current Tab",
     "a1()",
     false,
     {{WXK_RETURN, 0, ".PROGRAM a1() 'MARK' line 2"},
      {WXK_F3, 0, ".PROGRAM a1() 'MARK' line 4"},
      {WXK_RETURN, 0, kCompleted},
      {WXK_F3, 0, kCompleted}}},
    {"FindAllRowDoubleClicked",
     "Whole File",
     nullptr,
     true,
     {{0, 2, ".PROGRAM b2() 'MARK' line 2"},
      {0, 1, ".PROGRAM a1() 'MARK' line 4"},
      {WXK_F3, 0, ".PROGRAM a1() 'MARK' line 2"}}},
};

class MainFrameFindKeysTest : public FocusFixture, public ::testing::WithParamInterface<FindKeysCase>
{
public:
    // The selected page's caption, selected text and the caret's line (from 1).
    std::string Shown() const
    {
        auto* page = dynamic_cast<wxEditPanel*>(m_frame->m_notebook->GetCurrentPage());
        if (page == nullptr)
            return "no page";
        wxStyledTextCtrl* stc = page->GetTextCtrl();
        return m_frame->m_notebook->GetPageText(m_frame->m_notebook->GetPageIndex(page)).utf8_string() + " '" +
               stc->GetSelectedText().utf8_string() + "' line " + std::to_string(stc->GetCurrentLine() + 1);
    }

    // Opens kMarks, Ctrl+F, types MARK into the new dialog and clicks the option `scope`;
    // first opens `program` from the tree unless it is null.
    wxFindDlg* StartFinding(const char* scope, const char* program = nullptr)
    {
        m_frame = OpenBytes(kMarks);
        m_frame->Raise();
        EXPECT_TRUE(WaitFor([&] { return m_frame->IsActive(); }));
        if (program)
        {
            const wxTreeItemId item = TreePath(m_frame->m_tree, {wxS("Programs"), wxString(program)});
            EXPECT_TRUE(item.IsOk());
            wxTreeEvent event(wxEVT_TREE_ITEM_ACTIVATED, m_frame->m_tree, item);
            m_frame->m_tree->GetEventHandler()->ProcessEvent(event);
            FlushEvents();
        }
        Key('F', wxMOD_CONTROL);
        if (!WaitFor([&] { return m_frame->m_findDlg && m_frame->m_findDlg->IsShown(); }))
        {
            ADD_FAILURE() << "Ctrl+F did nothing";
            return nullptr;
        }
        wxFindDlg* dialog = m_frame->m_findDlg;
        auto* text = static_cast<wxTextCtrl*>(dialog->FindWindow(wxFindDlg::ID_FIND_TEXT));
        EXPECT_TRUE(WaitFor([&] { return text->HasFocus(); })) << "the find text has no focus";
        wxUIActionSimulator().Text("MARK");
        EXPECT_TRUE(WaitFor([&] { return text->GetValue() == wxS("MARK"); })) << text->GetValue();
        auto* option = dynamic_cast<wxRadioButton*>(wxWindow::FindWindowByLabel(wxString(scope), dialog));
        EXPECT_NE(option, nullptr) << scope;
        if (option)
        {
            ClickInto(option);
            EXPECT_TRUE(option->GetValue());
        }
        return HasFatalFailure() || HasNonfatalFailure() ? nullptr : dialog;
    }

    static bool HasFocus(wxWindow* window)
    {
        wxWindow* focus = wxWindow::FindFocus();
        return focus && (focus == window || window->IsDescendant(focus));
    }

    // The middle of row `row` of `list`, on the screen.
    static wxPoint RowPoint(wxListBox* list, int row)
    {
        const wxSize size = list->GetClientSize();
        int top = -1;
        int bottom = -1;
        for (int y = 0; y < size.y; ++y)
        {
            if (list->HitTest(wxPoint(size.x / 2, y)) != row)
                continue;
            if (top < 0)
                top = y;
            bottom = y;
        }
        EXPECT_GE(top, 0) << "row " << row << " is not shown";
        return list->ClientToScreen(wxPoint(size.x / 2, (top + bottom) / 2));
    }
};

std::string FindKeysCaseName(const ::testing::TestParamInfo<FindKeysCase>& info)
{
    return info.param.name;
}
}  // namespace

TEST_P(MainFrameFindKeysTest, TheKeysStayInTheFindDialogAndTheFileIsUnchanged)
{
    const FindKeysCase& param = GetParam();
    wxFindDlg* dialog = StartFinding(param.scope, param.openFirst);
    ASSERT_NE(dialog, nullptr);
    auto* text = static_cast<wxTextCtrl*>(dialog->FindWindow(wxFindDlg::ID_FIND_TEXT));
    auto* list = static_cast<wxListBox*>(dialog->FindWindow(wxFindDlg::ID_RESULT_LIST));
    if (param.findAll)
    {
        ClickInto(dialog->FindWindow(wxFindDlg::ID_FIND_ALL));
        ASSERT_TRUE(WaitFor([&] { return list->IsShown() && list->GetCount() == 3; }));
        FlushEvents();
    }

    for (const FindKey& step : param.keys)
    {
        SCOPED_TRACE(step.key == WXK_RETURN ? "Return" : step.key == WXK_F3 ? "F3" : "double-click");
        const size_t messages = Dialogs().Count();
        if (step.shown == std::string(kCompleted))
            Dialogs().AnswerMessage(wxID_OK);
        if (step.key == 0)
        {
            wxUIActionSimulator input;
            input.MouseMove(RowPoint(list, step.row));
            FlushEvents();
            input.MouseDblClick();
            ASSERT_TRUE(WaitFor([&] { return Shown() == step.shown; })) << Shown();
        }
        else
            Key(step.key);
        if (step.shown == std::string(kCompleted))
        {
            if (WaitFor([&] { return Dialogs().Count() > messages; }))
                EXPECT_EQ(Dialogs().Last().message, wxS("Search Completed!"));
            else
            {
                ADD_FAILURE() << "no message";
                Dialogs().Reset();
            }
        }
        else
        {
            EXPECT_TRUE(WaitFor([&] { return Shown() == step.shown; })) << Shown();
        }
        FlushEvents();
        EXPECT_TRUE(HasFocus(dialog)) << "the keys left the find dialog";
    }

    // The dialog is still in front: a click on its text field lands there.
    ClickInto(text);

    framecmd::RunCommand(m_frame, ID_SAVE);
    EXPECT_EQ(FileBytes(File()), std::string(kMarks));
}

INSTANTIATE_TEST_SUITE_P(Cases, MainFrameFindKeysTest, ::testing::ValuesIn(kFindKeysCases), FindKeysCaseName);

// Only the page that the dialog selected leaves the keys in it: a tab clicked or a program
// opened from the tree gives its page the keys as before.
TEST_F(MainFrameFindKeysTest, OtherRoutesStillGiveThePageTheKeys)
{
    wxFindDlg* dialog = StartFinding("Whole File");
    ASSERT_NE(dialog, nullptr);
    auto* text = static_cast<wxTextCtrl*>(dialog->FindWindow(wxFindDlg::ID_FIND_TEXT));
    Key(WXK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return Shown() == ".PROGRAM a1() 'MARK' line 2"; })) << Shown();
    ASSERT_TRUE(HasFocus(dialog));

    // The tab of the page the dialog selected, clicked: the keys go into the page.
    auto* a1 = dynamic_cast<wxEditPanel*>(m_frame->m_notebook->GetCurrentPage());
    ASSERT_NE(a1, nullptr);
    ClickTab(a1);
    EXPECT_TRUE(WaitFor([&] { return a1->GetTextCtrl()->HasFocus(); })) << "the clicked tab's page has no keys";

    // Back in the dialog (without a window manager the main window came up over it), the
    // next hit keeps them there again.
    dialog->Raise();
    ClickInto(text);
    Key(WXK_F3);
    ASSERT_TRUE(WaitFor([&] { return Shown() == ".PROGRAM a1() 'MARK' line 4"; })) << Shown();
    EXPECT_TRUE(HasFocus(dialog));

    // A page that another route selects takes the keys, even from the dialog.
    const wxTreeItemId item = TreePath(m_frame->m_tree, {wxS("Programs"), wxS("b2()")});
    wxTreeEvent event(wxEVT_TREE_ITEM_ACTIVATED, m_frame->m_tree, item);
    m_frame->m_tree->GetEventHandler()->ProcessEvent(event);
    auto* b2 = dynamic_cast<wxEditPanel*>(m_frame->m_notebook->GetCurrentPage());
    ASSERT_TRUE(b2 != nullptr && b2 != a1);
    EXPECT_TRUE(WaitFor([&] { return b2->GetTextCtrl()->HasFocus(); })) << "the opened page has no keys";

    framecmd::RunCommand(m_frame, ID_SAVE);
    EXPECT_EQ(FileBytes(File()), std::string(kMarks));
}
