// The main window's "&Terminal" command: one terminal page, opened or selected; a connected
// terminal page cannot be closed from its tab; replacing the document deletes it safely.
#include <wx/notebook.h>
#include <wx/uiaction.h>

#include "Terminal.h"

#include "FrameCommandSupport.h"
#include "CommandIds.h"
#include "MainFrame.h"
#include "TerminalPanel.h"
#include "FakeController.h"


namespace
{
class MainFrameTerminalTest : public MainFrameTestBase
{
protected:
    static void Run(MainFrame* frame, int id) { framecmd::RunCommand(frame, id); }
};
}  // namespace

TEST_F(MainFrameTerminalTest, TerminalOpensOnePageAndSelectsItAfterwards)
{
    MainFrame* frame = MakeFrame();
    Run(frame, ID_TERMINAL);
    ASSERT_EQ(frame->m_notebook->GetPageCount(), 1u);
    EXPECT_EQ(frame->m_notebook->GetPageText(0), wxS("Terminal"));
    EXPECT_NE(dynamic_cast<wxTerminalPanel*>(frame->m_notebook->GetPage(0)), nullptr);

    // Another page in front; the command selects the terminal page again, also when its
    // caption goes on after "Terminal".
    auto* other = new wxPanel(frame->m_notebook);
    frame->m_notebook->AddPage(other, wxS("Other"), true);
    frame->m_notebook->SetPageText(0, wxS("Terminal - 10.0.0.1"));
    Run(frame, ID_TERMINAL);
    EXPECT_EQ(frame->m_notebook->GetPageCount(), 2u);
    EXPECT_EQ(frame->m_notebook->GetSelection(), 0);
    EXPECT_EQ(Dialogs().Count(), 0u);
}

TEST_F(MainFrameTerminalTest, AConnectedTerminalPageIsNotClosedAndNewDeletesItSafely)
{
    MainFrame* frame = MakeFrame();
    Run(frame, ID_NEW);  // an empty document: a second New closes the pages without asking
    Run(frame, ID_TERMINAL);
    auto* page = dynamic_cast<wxTerminalPanel*>(frame->m_notebook->GetPage(0));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(ClosePageAllowed(frame, 0));  // not connected: may close

    FakeController controller;
    page->SetControllerPort(controller.Port());
    page->OpenConnection(wxS("127.0.0.1"));
    ASSERT_TRUE(controller.Handshake("login: "));
    ASSERT_TRUE(WaitFor([&] { return page->IsConnected(); }));
    Dialogs().AnswerMessage(wxID_OK);
    EXPECT_FALSE(ClosePageAllowed(frame, 0));
    EXPECT_EQ(Dialogs().Last().message, wxS("Disconnect from Robot before closing!"));
    EXPECT_EQ(Dialogs().Last().caption, wxS("Message"));

    // New deletes every page; the connected terminal stops its link first.
    Run(frame, ID_NEW);
    EXPECT_EQ(frame->m_notebook->GetPageCount(), 0u);
    EXPECT_TRUE(controller.WaitClosed());
    FlushEvents();
}

TEST_F(MainFrameTerminalTest, TypedKeysReachTheControllerAfterAClickOnTheScreen)
{
    MainFrame* frame = MakeFrame();
    frame->Raise();
    Run(frame, ID_TERMINAL);
    auto* page = dynamic_cast<wxTerminalPanel*>(frame->m_notebook->GetPage(0));
    ASSERT_NE(page, nullptr);
    FakeController controller;
    page->SetControllerPort(controller.Port());
    page->OpenConnection(wxS("127.0.0.1"));
    ASSERT_TRUE(controller.Handshake("login: "));
    ASSERT_TRUE(WaitFor([&] { return page->IsConnected(); }));

    // The focus is elsewhere; the user clicks into the screen (a child window that takes no
    // focus) and types: the page has the focus, so the keys reach it.
    frame->m_tree->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return frame->m_tree->HasFocus(); }));
    wxUIActionSimulator input;
    const wxRect screen = page->GetTerminal()->GetScreenRect();
    input.MouseMove(screen.GetPosition() + wxPoint(screen.width / 2, screen.height / 2));
    FlushEvents();
    input.MouseClick();
    ASSERT_TRUE(WaitFor([&] { return page->HasFocus(); }));
    for (int key : {int('I'), int('D'), int(WXK_RETURN)})
    {
        input.Char(key);
        FlushEvents();
    }
    std::string typed;  // the keys arrive through the event loop: keep it running
    WaitFor([&] {
        typed += controller.Read(4 - typed.size(), 10);
        return typed.size() >= 4;
    });
    EXPECT_EQ(typed, "id\r\n");
}
