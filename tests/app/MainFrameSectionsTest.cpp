// The main window's tree menus and section commands on a real backup file: what each
// menu offers, what each command changes in the document, the tree and the flags, and
// that no page is left showing a section that went away.

#include "StyledTextCtrl.h"  // first: see there

#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "AppTestSupport.h"
#include "FrameCommandSupport.h"
#include "BackupDocument.h"
#include "CommandIds.h"
#include "EditPanel.h"
#include "Preferences.h"

namespace
{
using framecmd::FileBytes;
using framecmd::Labels;
using framecmd::TreePath;

// Fixture for the section tests: every test opens the sample backup, then drives the frame either
// by sending tree and command events directly or by real mouse and key input through the popup
// menu.
class MainFrameSectionsTest : public framecmd::FrameCommandTest
{
protected:
    MainFrame* OpenSample()
    {
        return OpenBytes(FileBytes(wxS(ROVENTA_TEST_DATA "/app/sample.vq")), wxS("sample.vq"));
    }

    static void Run(MainFrame* frame, int id, std::initializer_list<wxTreeItemId> items = {})
    {
        // EXPECT rather than ASSERT: a wrong TreePath is reported here, but the command still runs
        // so the rest of the test can show what it does with an invalid id.
        for (const wxTreeItemId& item : items)
            EXPECT_TRUE(item.IsOk());
        framecmd::RunCommand(frame, id, items);
    }

    static void Activate(MainFrame* frame, const wxTreeItemId& item)
    {
        // Sent through the tree's own handler, as a double-click or Return on the item would be;
        // the tests use it to open a section's edit page.
        wxTreeEvent event(wxEVT_TREE_ITEM_ACTIVATED, frame->m_tree, item);
        frame->m_tree->GetEventHandler()->ProcessEvent(event);
    }

    // Right-clicks with `items` selected; returns the menu that popped up, as
    // "&Edit*,-,&Delete", and closes it unchosen. Empty when no menu appeared.
    static wxString RightClick(MainFrame* frame, std::initializer_list<wxTreeItemId> items)
    {
        // Clearing first makes the selection exactly `items`, which the tests then read back
        // through m_selection.
        frame->m_tree->UnselectAll();
        for (const wxTreeItemId& item : items)
            frame->m_tree->SelectItem(item);
        // Pushed in front of the frame so it sees the popup's wxEVT_MENU_OPEN;
        // PopEventHandler(true) deletes it again.
        auto* spy = new MenuSpy;
        frame->PushEventHandler(spy);
        // The event names the first selected item, or an invalid id when nothing is selected.
        wxTreeEvent event(wxEVT_TREE_ITEM_MENU, frame->m_tree, items.size() ? *items.begin() : wxTreeItemId());
        frame->m_tree->GetEventHandler()->ProcessEvent(event);
        // Copied out before PopEventHandler(true) deletes the spy; the menu has already closed by
        // now because the spy's Escape is handled inside the popup's own loop.
        const wxString shown = spy->shown;
        frame->PopEventHandler(true);
        return shown;
    }

    // Sees the popup menu open, writes down its items and dismisses it from inside the
    // popup's own loop.
    struct MenuSpy : wxEvtHandler
    {
        MenuSpy()
        {
            Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& event) {
                // Skipped so the frame still gets the menu-open event.
                event.Skip();
                // Only the first menu that opens is written down; a null menu is ignored.
                if (!event.GetMenu() || opened)
                    return;
                opened = true;
                // Labels keep their mnemonics and separators become "-", e.g. "&Edit,&Rename,&Copy
                // As...,-,&Delete".
                for (const wxMenuItem* item : event.GetMenu()->GetMenuItems())
                    shown += (shown.empty() ? wxString() : wxString(wxS(","))) +
                             (item->IsSeparator() ? wxString(wxS("-")) : item->GetItemLabel());
                // Deferred so the key is typed once this handler has returned and the popup's loop
                // is running, where it reaches the open menu.
                CallAfter([] { wxUIActionSimulator().Char(WXK_ESCAPE); });
            });
        }
        bool opened = false;
        wxString shown;
    };

    // Right-clicks `item` with the mouse and chooses `label` from the menu with the arrow
    // keys and Return, as a user does; returns when the command has run.
    static void ChooseFromTreeMenu(MainFrame* frame, const wxTreeItemId& item, const wxString& label)
    {
        ASSERT_TRUE(item.IsOk());
        auto* chooser = new MenuChooser(label);
        frame->PushEventHandler(chooser);
        wxRect rect;
        // textOnly is true, so rect covers just the label; this fails when the item is not
        // visible.
        ASSERT_TRUE(frame->m_tree->GetBoundingRect(item, rect, true));
        wxUIActionSimulator input;
        // Aims 5 px into the label at half its height: a rect at (20, 40) with height 20 gives
        // client point (25, 50), which is then turned into screen coordinates.
        input.MouseMove(frame->m_tree->ClientToScreen(rect.GetPosition() + wxPoint(5, rect.height / 2)));
        // The move is handled before the click so the tree hit-tests the item under the pointer.
        FlushEvents();
        input.MouseClick(wxMOUSE_BTN_RIGHT);
        // MenuChooser sets ran only when a wxEVT_MENU arrives, so this waits for the chosen
        // command itself, not just for the menu.
        const bool ran = WaitFor([&] { return chooser->ran; });
        FlushEvents();
        frame->PopEventHandler(true);
        // Asserted only after the handler is popped, so a failure never leaves the chooser on the
        // frame.
        ASSERT_TRUE(ran) << "no command from \"" << label << "\"";
    }

    struct MenuChooser : wxEvtHandler
    {
        explicit MenuChooser(const wxString& label)
        {
            Bind(wxEVT_MENU_OPEN, [this, label](wxMenuEvent& event) {
                event.Skip();
                if (!event.GetMenu() || opened)
                    return;
                opened = true;
                // Counts items down to and including `label`: choosing "&Delete" from
                // "&Edit,&Rename,&Copy As...,-,&Delete" gives 4 presses.
                int downs = 0;  // the arrow keys pass over separators
                for (const wxMenuItem* item : event.GetMenu()->GetMenuItems())
                {
                    if (item->IsSeparator())
                        continue;
                    ++downs;
                    if (item->GetItemLabel() == label)
                        break;
                }
                CallAfter([downs] {
                    wxUIActionSimulator keys;
                    for (int i = 0; i < downs; ++i)
                        keys.Char(WXK_DOWN);
                    keys.Char(WXK_RETURN);
                });
            });
            // Skipped so the frame still handles the chosen command; this handler only notes that
            // it came.
            Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
                ran = true;
                event.Skip();
            });
        }
        bool opened = false;
        bool ran = false;
    };
};
}  // namespace

TEST_F(MainFrameSectionsTest, RightClickShowsTheMenuOfTheSelection)
{
    MainFrame* frame = OpenSample();
    wxTreeCtrl* tree = frame->m_tree;
    const wxTreeItemId zeta = TreePath(tree, {wxS("Programs"), wxS("Zeta()")});
    // A program item offers its full menu, and the right-click makes it the one selected item.
    EXPECT_EQ(RightClick(frame, {zeta}), wxS("&Edit,&Rename,&Copy As...,-,&Delete"));
    ASSERT_EQ(frame->m_selection.size(), 1u);
    EXPECT_EQ(frame->m_selection[0], zeta);

    // A logic program offers Simulate in place of Rename and Copy As.
    EXPECT_EQ(RightClick(frame, {TreePath(tree, {wxS("ZLogic"), wxS("lsqpg()")})}), wxS("&Edit,&Simulate,-,&Delete"));
    EXPECT_EQ(RightClick(frame, {TreePath(tree, {wxS("Programs")})}), wxS("&New"));
    // The sample holds every section the root could create.
    EXPECT_EQ(RightClick(frame, {tree->GetRootItem()}), wxString());
    // Even when no menu appears, the right-click still leaves the root as the selection.
    EXPECT_EQ(frame->m_selection.size(), 1u);
    // With two items selected, Delete is the only command offered, and both items are kept in
    // m_selection.
    EXPECT_EQ(RightClick(frame, {zeta, TreePath(tree, {wxS("Programs"), wxS("main() ;main task")})}), wxS("&Delete"));
    EXPECT_EQ(frame->m_selection.size(), 2u);
}

TEST_F(MainFrameSectionsTest, NewProgramAddsItWithoutMarkingTheFileModified)
{
    MainFrame* frame = OpenSample();
    // The typed name comes back as "pick(a);First": the part before ';' is lowercased and the
    // space before ';' is dropped.
    Dialogs().AnswerText(wxS("Pick(A) ;First"));
    Run(frame, ID_NEW_PROGRAM, {TreePath(frame->m_tree, {"Programs"})});
    EXPECT_EQ(Dialogs().Last().caption, wxS("Enter Program Name"));
    EXPECT_EQ(Dialogs().Last().message, wxS("Please enter the new program name:"));
    // New opens its name dialog empty.
    EXPECT_EQ(Dialogs().Last().value, wxString());
    EXPECT_TRUE(TreePath(frame->m_tree, {"Programs", "pick(a);First"}).IsOk());
    EXPECT_EQ(frame->m_document->m_sections.back()->m_lines,
              (std::vector<std::string>{".PROGRAM pick(a);First", ".END"}));
    EXPECT_FALSE(frame->m_modified);

    // A program of that name exists: refused, nothing added.
    const size_t count = frame->m_document->m_sections.size();
    // The answers are queued in call order: the name for the dialog, then OK for the refusal.
    // "main(x)" is refused against the sample's "main() ;main task", so the argument list and the
    // comment take no part in the match.
    Dialogs().AnswerText(wxS("main(x)"));
    Dialogs().AnswerMessage(wxID_OK);
    Run(frame, ID_NEW_PROGRAM, {TreePath(frame->m_tree, {"Programs"})});
    EXPECT_EQ(Dialogs().Last().message, wxS("A program with that name already exists!"));
    EXPECT_EQ(Dialogs().Last().caption, wxS("Message"));
    EXPECT_EQ(frame->m_document->m_sections.size(), count);

    // Only the "Programs" node takes the command; a cancelled dialog adds nothing.
    Run(frame, ID_NEW_PROGRAM, {TreePath(frame->m_tree, {"Trans"})});
    Dialogs().AnswerCancel();
    Run(frame, ID_NEW_PROGRAM, {TreePath(frame->m_tree, {"Programs"})});
    EXPECT_EQ(frame->m_document->m_sections.size(), count);
}

TEST_F(MainFrameSectionsTest, RenameOffersTheItemAndMarksTheFileModified)
{
    MainFrame* frame = OpenSample();
    // The pointer is taken before the rename to show that the same SectionData is changed in
    // place.
    SectionData* alpha = frame->m_document->FindSectionExact(".PROGRAM alpha(a,b)");
    Dialogs().AnswerText(wxS("Beta(a)"));
    Run(frame, ID_RENAME_PROGRAM, {TreePath(frame->m_tree, {"Programs", "alpha(a,b)"})});
    // Rename's dialog starts with the item's label.
    EXPECT_EQ(Dialogs().Last().value, wxS("alpha(a,b)"));
    // Only the first line changes, lowercased as with New; the body stays as it was.
    EXPECT_EQ(alpha->m_lines, (std::vector<std::string>{".PROGRAM beta(a)", "  HOME", ".END"}));
    EXPECT_TRUE(TreePath(frame->m_tree, {"Programs", "beta(a)"}).IsOk());
    EXPECT_TRUE(frame->m_modified);
    EXPECT_TRUE(frame->m_selection.empty());  // the tree was rebuilt
}

TEST_F(MainFrameSectionsTest, RenameIsRefusedWhileTheProgramsPageIsOpen)
{
    MainFrame* frame = OpenSample();
    const wxTreeItemId zeta = TreePath(frame->m_tree, {"Programs", "Zeta()"});
    Activate(frame, zeta);
    ASSERT_EQ(frame->m_notebook->GetPageCount(), 1u);
    Dialogs().AnswerMessage(wxID_OK);
    Run(frame, ID_RENAME_PROGRAM, {zeta});
    // Only the refusal message was shown; the name dialog never opened.
    EXPECT_EQ(Dialogs().Count(), 1u);  // no name dialog
    EXPECT_EQ(Dialogs().Last().message, wxS("Please close the program edit page before rename it."));
    EXPECT_TRUE(frame->m_document->FindSectionExact(".PROGRAM Zeta()"));
    EXPECT_FALSE(frame->m_modified);
}

TEST_F(MainFrameSectionsTest, CopyAsAppendsACopy)
{
    MainFrame* frame = OpenSample();
    Dialogs().AnswerText(wxS("zeta2()"));
    Run(frame, ID_COPY_PROGRAM, {TreePath(frame->m_tree, {"Programs", "Zeta()"})});
    // The copy is appended at the end with Zeta's body under the typed name, and the original
    // stays.
    EXPECT_EQ(frame->m_document->m_sections.back()->m_lines,
              (std::vector<std::string>{".PROGRAM zeta2()", "  SPEED 10", ".END"}));
    EXPECT_TRUE(frame->m_document->FindSectionExact(".PROGRAM Zeta()"));
    EXPECT_TRUE(frame->m_modified);
}

TEST_F(MainFrameSectionsTest, DeleteKeepsASectionWhosePageIsOpen)
{
    MainFrame* frame = OpenSample();
    wxTreeCtrl* tree = frame->m_tree;
    Activate(frame, TreePath(tree, {wxS("Programs"), wxS("main() ;main task")}));
    auto* page = dynamic_cast<wxEditPanel*>(frame->m_notebook->GetPage(0));
    ASSERT_NE(page, nullptr);

    // The same three ids serve both runs; they stay valid because the answer No changes nothing.
    const std::initializer_list<wxTreeItemId> three = {TreePath(tree, {wxS("Programs"), wxS("alpha(a,b)")}),
                                                       TreePath(tree, {wxS("Programs"), wxS("main() ;main task")}),
                                                       TreePath(tree, {wxS("Programs"), wxS("Zeta()")})};
    Dialogs().AnswerMessage(wxID_NO);
    Run(frame, ID_DELETE, three);
    EXPECT_EQ(Dialogs().Last().message, wxS("Really Delete?"));
    // With No, none of the sample's four programs are deleted.
    EXPECT_EQ(frame->m_document->m_programs.size(), 4u);
    EXPECT_FALSE(frame->m_modified);

    // Yes confirms the deletion; OK answers the message that names the program kept because its
    // page is open.
    Dialogs().AnswerMessage(wxID_YES);
    Dialogs().AnswerMessage(wxID_OK);
    Run(frame, ID_DELETE, three);
    EXPECT_EQ(Dialogs().Last().message, wxS("Please close .PROGRAM main()  before rename it."));
    EXPECT_FALSE(frame->m_document->FindSectionExact(".PROGRAM alpha(a,b)"));
    EXPECT_FALSE(frame->m_document->FindSectionExact(".PROGRAM Zeta()"));
    // The open page still points to the kept section.
    EXPECT_EQ(page->GetSection(), frame->m_document->FindSectionExact(".PROGRAM main() ;main task"));
    EXPECT_TRUE(frame->m_modified);
    EXPECT_EQ(Labels(tree, TreePath(tree, {wxS("Programs")})), std::vector<wxString>{wxS("main() ;main task")});
}

TEST_F(MainFrameSectionsTest, CreateCommandsFillANewDocument)
{
    // MakeFrame starts with no document; ID_NEW creates an empty one.
    MainFrame* frame = MakeFrame();
    Run(frame, ID_NEW);
    ASSERT_NE(frame->m_document, nullptr);
    const wxTreeItemId root = frame->m_tree->GetRootItem();
    EXPECT_EQ(RightClick(frame, {root}),
              wxS("Create RobotData,Create SysData,Create AuxData,Create Trans,Create Joints,Create Reals,"
                  "Create Strings,Create Integers,Create Interface Panel"));
    Run(frame, ID_CREATE_TRANS, {root});
    Run(frame, ID_CREATE_INTERFACE_PANEL, {frame->m_tree->GetRootItem()});
    EXPECT_EQ(Labels(frame->m_tree, frame->m_tree->GetRootItem()),
              (std::vector<wxString>{wxS("Programs"), wxS("Trans"), wxS("Interface Panel")}));
    EXPECT_EQ(Labels(frame->m_tree, TreePath(frame->m_tree, {"Interface Panel"})),
              (std::vector<wxString>{wxS(".INTER_PANEL_COLOR_P"), wxS(".INTER_PANEL_P"), wxS(".INTER_PANEL_TITLE")}));
    // Sections that now exist drop out of the root's create menu.
    EXPECT_EQ(RightClick(frame, {frame->m_tree->GetRootItem()}),
              wxS("Create RobotData,Create SysData,Create AuxData,Create Joints,Create Reals,Create Strings,"
                  "Create Integers"));
    // Create commands, like New, leave m_modified unset.
    EXPECT_FALSE(frame->m_modified);
}

TEST_F(MainFrameSectionsTest, KeysReachTheWindowRightAfterATreeMenuCommand)
{
    // The focus is in a page's editor when New closes the page: it is then on nothing, and
    // a tree menu command must bring it back, or Ctrl+S typed next is lost.
    MainFrame* frame = OpenSample();
    // Raised so the simulated mouse and keys reach this window.
    frame->Raise();
    Activate(frame, TreePath(frame->m_tree, {"Programs", "Zeta()"}));
    auto* page = dynamic_cast<wxEditPanel*>(frame->m_notebook->GetCurrentPage());
    ASSERT_NE(page, nullptr);
    page->GetTextCtrl()->SetFocus();
    // Focus moves asynchronously, so the test waits for it before going on.
    ASSERT_TRUE(WaitFor([&] { return page->GetTextCtrl()->HasFocus(); }));
    Dialogs().AnswerMessage(wxID_YES);  // lose the unsaved changes
    Run(frame, ID_NEW);
    ASSERT_EQ(frame->m_notebook->GetPageCount(), 0u);

    // Chosen through the real popup, as a user would, so focus handling after the menu closes is
    // what is being tested.
    ChooseFromTreeMenu(frame, frame->m_tree->GetRootItem(), wxS("Create Trans"));
    ASSERT_TRUE(TreePath(frame->m_tree, {"Trans"}).IsOk());
    EXPECT_TRUE(frame->m_tree->HasFocus());
    // OK answers the "not saved yet" message that Ctrl+S brings up for a new document.
    Dialogs().AnswerMessage(wxID_OK);
    wxUIActionSimulator().Char('S', wxMOD_CONTROL);
    // Two dialogs: New's question, then the one from Ctrl+S.
    ASSERT_TRUE(WaitFor([&] { return Dialogs().Count() == 2; })) << "Ctrl+S did nothing";
    EXPECT_EQ(Dialogs().Last().message, wxS("This has not been saved yet, use save as to choose a file name!"));

    // A command that opens a page leaves the keys with that page.
    ChooseFromTreeMenu(frame, TreePath(frame->m_tree, {"Trans"}), wxS("&Edit"));
    wxWindow* opened = frame->m_notebook->GetCurrentPage();
    ASSERT_NE(opened, nullptr);
    wxWindow* focus = wxWindow::FindFocus();
    // The focus may be on the page itself or on one of its children, such as its editor.
    EXPECT_TRUE(focus && (focus == opened || opened->IsDescendant(focus)));
}
