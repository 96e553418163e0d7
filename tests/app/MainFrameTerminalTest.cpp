// The main window's "&Terminal" command: one terminal page, opened or selected; a connected
// terminal page cannot be closed from its tab; replacing the document deletes it safely.
// Real keys typed on the connected page reach the controller as the user's keyboard layout
// gives them (German, French, Japanese and US layouts set on the test's display).
#include <string>
#include <vector>

#include <wx/notebook.h>
#include <wx/uiaction.h>

#include "Terminal.h"

#include "FrameCommandSupport.h"
#include "CommandIds.h"
#include "MainFrame.h"
#include "TerminalPanel.h"
#include "FakeController.h"
#include "KeyboardLayout.h"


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

    // Clicks into the page's screen; false when the page did not take the focus.
    static bool ClickIntoScreen(wxTerminalPanel* page)
    {
        wxUIActionSimulator input;
        const wxRect screen = page->GetTerminal()->GetScreenRect();
        input.MouseMove(screen.GetPosition() + wxPoint(screen.width / 2, screen.height / 2));
        FlushEvents();
        input.MouseClick();
        return WaitFor([&] { return page->HasFocus(); });
    }

    // What the controller received: `expected` bytes, or fewer when the time ran out.
    static std::string Received(FakeController& controller, std::size_t expected)
    {
        std::string typed;
        WaitFor([&] {
            typed += controller.Read(expected - typed.size(), 10);
            return typed.size() >= expected;
        });
        return typed;
    }

    // Clicks into the page's screen, then types `keys` as real key events; returns what
    // the controller received (the keys arrive through the event loop: it keeps running).
    static std::string ClickAndType(wxTerminalPanel* page, FakeController& controller,
                                    std::initializer_list<TypedKey> keys, std::size_t expected)
    {
        if (!ClickIntoScreen(page))
            return "(the page did not take the focus)";
        wxUIActionSimulator input;
        for (const TypedKey& key : keys)
        {
            input.Char(key.key, key.modifiers);
            FlushEvents();
        }
        return Received(controller, expected);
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

namespace
{
// Keys typed by their place on the keyboard under a layout, and the bytes that must reach
// the controller: what the layout gives (Shift, AltGr, dead keys, the keypad with Num Lock),
// the line keys' own bytes, nothing for chords with Ctrl or Alt and for characters outside
// ASCII.
struct LayoutCase
{
    const char* name;
    const char* layout;
    bool numLock;
    bool capsLock;
    std::vector<PlacedKey> keys;
    std::string expected;
};

const unsigned S = kHeldShift;
const unsigned G = kHeldAltGr;
const unsigned C = kHeldCtrl;
const unsigned A = kHeldAlt;

const LayoutCase kLayoutCases[] = {
    {"GermanShiftAndAltGr", "de", false, false,
     {"AC01", {"AE02", S}, {"AE08", G}, {"AE09", G}, {"AE10", S}, "RTRN", {"AD01", G}, {"AE07", G}, {"AE10", G},
      {"AE11", G}, {"LSGT", G}, {"AD12", G}, {"AE07", S}, {"AB08", S}, {"AB09", S}, "AB01", "AD06", "RTRN"},
     "a\"[]=\r\n@{}\\|~/;:yz\r\n"},
    // A dead key then Space gives what a text field shows: ^ "^", Shift+´ "`", ´ "'" (as the
    // desktop's compose table has it); ê, umlauts, §, ² and € are outside ASCII.
    {"GermanDeadKeysAndUmlauts", "de", false, false,
     {"TLDE", "SPCE", "TLDE", "AD03", {"AE12", S}, "SPCE", "AE12", "SPCE", "AC10", "AC11", {"AE03", S}, {"AE02", G},
      {"AD03", G}, "AC01", "RTRN"},
     "^`'a\r\n"},
    // Real Ctrl and Alt (also both, which is not AltGr) make chords that send nothing; the
    // line keys keep their bytes, and after Tab the page still has the keys.
    {"GermanChordsAndLineKeys", "de", false, false,
     {{"AE08", C}, {"AE08", A}, {"AE08", C | A}, {"AE08", G}, {"AC01", C}, "AC01", "BKSP", "DELE", "LEFT", "RGHT",
      "UP", "DOWN", "TAB", "AC02", {"RTRN", C}, {"RTRN", A}, "RTRN"},
     "[a\x08\x7F\x14\x12\x0C\x0Es\r\n"},
    // Shift with Caps Lock gives an upper-case letter as on the US layout; Caps Lock leaves
    // the digit row alone.
    {"GermanCapsLock", "de", false, true, {"AC01", {"AC01", S}, "AE02", {"AE02", S}, "AC10", "RTRN"}, "AA2\"\r\n"},
    {"GermanKeypadWithNumLock", "de", true, false,
     {"KP1", "KP7", "KP0", "KPDV", "KPMU", "KPSU", "KPAD", "KPDL", "RTRN"}, "170/*-+,\r\n"},
    // é, è, ç and à send nothing.
    {"FrenchDigitRow", "fr", false, false,
     {"AE01", "AE02", "AE03", "AE04", "AE05", "AE06", "AE07", "AE08", "AE09", "AE10", "RTRN", {"AE01", S},
      {"AE02", S}, {"AE03", S}, {"AE04", S}, {"AE05", S}, {"AE06", S}, {"AE07", S}, {"AE08", S}, {"AE09", S},
      {"AE10", S}, "RTRN"},
     "&\"'(-_\r\n1234567890\r\n"},
    {"FrenchAltGrAndDeadKeys", "fr", false, false,
     {{"AE10", G}, {"AE05", G}, {"AE03", G}, {"AE04", G}, {"AE06", G}, {"AE08", G}, {"AE09", G}, "AD01", "AC01",
      "AB07", {"AB09", S}, "AD11", "SPCE", "AD11", "AD03", "RTRN"},
     "@[#{|\\^aq,/^\r\n"},
    {"JapaneseShiftCharacters", "jp", false, false,
     {{"AD10", S}, {"AD04", S}, {"AD08", S}, {"AB06", S}, {"AD05", S}, "SPCE", {"AE02", S}, {"AC01", S}, {"AE02", S},
      "RTRN", {"AE07", S}, {"AE11", S}, "AD11", "AD12", "AC11", {"AC10", S}, {"AC11", S}, "AE13", "AB11",
      {"AB11", S}, "RTRN"},
     "PRINT \"A\"\r\n'=@[:+*\\\\_\r\n"},
    // The US layout keeps the bytes the page always sent; the keypad without Num Lock
    // sends nothing.
    {"UsLayoutAsBefore", "us", false, false,
     {"AC01", {"AC01", S}, {"AE02", S}, {"TLDE", S}, {"AB10", S}, {"AC11", S}, "SPCE", "AE02", {"AD11", S}, "KP1",
      "KP7", "KP0", "DELE", "BKSP", "RTRN"},
     "aA@~?\" 2{\x7F\x08\r\n"},
    {"UsCapsLock", "us", false, true, {"AC01", {"AC01", S}, "AE02", {"AE02", S}, "RTRN"}, "AA2@\r\n"},
};

void PrintTo(const LayoutCase& row, std::ostream* out)
{
    *out << row.name;
}

std::string LayoutCaseName(const ::testing::TestParamInfo<LayoutCase>& info)
{
    return info.param.name;
}

class MainFrameTerminalLayoutTest : public MainFrameTerminalTest, public ::testing::WithParamInterface<LayoutCase>
{
};
}  // namespace

TEST_P(MainFrameTerminalLayoutTest, KeysSendWhatTheLayoutGives)
{
    const LayoutCase& row = GetParam();
    // Undone when the test ends, however it ends: the next tests type on a US keyboard.
    KeyboardLayout layout(row.layout);
    ASSERT_EQ(layout.Error(), "");
    KeyLock numLock(KeyLock::Key::NumLock, row.numLock);
    ASSERT_EQ(numLock.Error(), "");
    KeyLock capsLock(KeyLock::Key::CapsLock, row.capsLock);
    ASSERT_EQ(capsLock.Error(), "");

    MainFrame* frame = MakeFrame();
    FakeController controller;
    wxTerminalPanel* page = ConnectedPage(frame, controller);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(ClickIntoScreen(page));
    for (const PlacedKey& key : row.keys)
    {
        ASSERT_TRUE(PressKey(key)) << key.place;
        FlushEvents();
    }
    const std::string typed = Received(controller, row.expected.size());
    EXPECT_EQ(Escaped(typed + controller.ReadQuiet(200)), Escaped(row.expected));
    EXPECT_TRUE(page->HasFocus());
}

INSTANTIATE_TEST_SUITE_P(Layouts, MainFrameTerminalLayoutTest, ::testing::ValuesIn(kLayoutCases), LayoutCaseName);
