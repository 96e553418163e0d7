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

    // Opens the terminal page of a shown main window, connected to `controller`.
    wxTerminalPanel* ConnectedPage(MainFrame* frame, FakeController& controller)
    {
        frame->Raise();
        Run(frame, ID_TERMINAL);
        auto* page = dynamic_cast<wxTerminalPanel*>(frame->m_notebook->GetPage(0));
        if (!page)
            return nullptr;
        page->SetControllerPort(controller.Port());
        page->OpenConnection(wxS("127.0.0.1"));
        if (!controller.Handshake("login: ") || !WaitFor([&] { return page->IsConnected(); }))
            return nullptr;
        return page;
    }

    // A key and the modifiers held with it (wxMOD_*).
    struct TypedKey
    {
        TypedKey(int key, int modifiers = wxMOD_NONE) : key(key), modifiers(modifiers) {}
        int key;
        int modifiers;
    };

    // Clicks into the page's screen, then types `keys` as real key events; returns what
    // the controller received (the keys arrive through the event loop: it keeps running).
    static std::string ClickAndType(wxTerminalPanel* page, FakeController& controller,
                                    std::initializer_list<TypedKey> keys, std::size_t expected)
    {
        wxUIActionSimulator input;
        const wxRect screen = page->GetTerminal()->GetScreenRect();
        input.MouseMove(screen.GetPosition() + wxPoint(screen.width / 2, screen.height / 2));
        FlushEvents();
        input.MouseClick();
        if (!WaitFor([&] { return page->HasFocus(); }))
            return "(the page did not take the focus)";
        for (const TypedKey& key : keys)
        {
            input.Char(key.key, key.modifiers);
            FlushEvents();
        }
        std::string typed;
        WaitFor([&] {
            typed += controller.Read(expected - typed.size(), 10);
            return typed.size() >= expected;
        });
        return typed;
    }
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
    FakeController controller;
    wxTerminalPanel* page = ConnectedPage(frame, controller);
    ASSERT_NE(page, nullptr);
    // The focus is elsewhere; the user clicks into the screen (a child window that takes no
    // focus) and types: the page has the focus, so the keys reach it.
    frame->m_tree->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return frame->m_tree->HasFocus(); }));
    EXPECT_EQ(ClickAndType(page, controller, {'I', 'D', WXK_RETURN}, 4), "id\r\n");
}

TEST_F(MainFrameTerminalTest, ArrowsAndTabTypedOnThePageLeaveTheKeysOnThePage)
{
    MainFrame* frame = MakeFrame();
    FakeController controller;
    wxTerminalPanel* page = ConnectedPage(frame, controller);
    ASSERT_NE(page, nullptr);
    // Line editing and history on the controller: after the arrows and Tab the page must
    // still have the keys, so the letters after them reach the controller too.
    const std::string expected("ab\x14\x14\x08" "cd\x0C\x0E\x12x\r\n");
    const std::string typed = ClickAndType(page, controller,
                                           {'A', 'B', WXK_LEFT, WXK_LEFT, WXK_BACK, 'C', 'D', WXK_UP, WXK_DOWN,
                                            WXK_RIGHT, WXK_TAB, 'X', WXK_RETURN},
                                           expected.size());
    EXPECT_EQ(Escaped(typed), Escaped(expected));
    EXPECT_TRUE(page->HasFocus());
}

TEST_F(MainFrameTerminalTest, ChordsWithCtrlOrAltSendNothingAndPlainKeysTheirBytes)
{
    MainFrame* frame = MakeFrame();
    FakeController controller;
    wxTerminalPanel* page = ConnectedPage(frame, controller);
    ASSERT_NE(page, nullptr);
    const int ctrl = wxMOD_CONTROL;
    const int alt = wxMOD_ALT;
    // A user copying and undoing out of habit: only the letters typed alone go out.
    EXPECT_EQ(Escaped(ClickAndType(page, controller, {'A', {'C', ctrl}, {'V', ctrl}, {'Z', ctrl}, 'B', WXK_RETURN}, 4)),
              Escaped("ab\r\n"));
    // Chords of letters, digits, punctuation and the line keys (none of them a command of
    // the window), each followed by a plain key that must arrive as before.
    const std::string expected("q1.;\x08\x14" "A@\r\n");
    const std::string typed = ClickAndType(page, controller,
                                           {{'X', ctrl},
                                            {'X', ctrl | wxMOD_SHIFT},
                                            'Q',
                                            {'1', ctrl},
                                            {'2', alt},
                                            '1',
                                            {'.', ctrl},
                                            {'/', alt},
                                            '.',
                                            {';', ctrl | alt},
                                            ';',
                                            {WXK_BACK, ctrl},
                                            WXK_BACK,
                                            {WXK_LEFT, ctrl},
                                            {WXK_UP, alt},
                                            WXK_LEFT,
                                            {WXK_RETURN, ctrl},
                                            {WXK_RETURN, alt},
                                            {'A', alt},
                                            {'A', wxMOD_SHIFT},
                                            {'2', wxMOD_SHIFT},
                                            WXK_RETURN},
                                           expected.size());
    EXPECT_EQ(Escaped(typed + controller.ReadQuiet(200)), Escaped(expected));
    EXPECT_TRUE(page->HasFocus());
}
