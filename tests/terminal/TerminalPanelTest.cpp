// The "Terminal" page with a controller of our own on 127.0.0.1: connecting through the
// host dialog, keys, output with escape sequences, Load and Save through the file dialogs,
// the IO monitor strip, a lost connection, Disconnect and deleting the page while connected.
// ROVENTA_SHOTS=<dir> saves a picture of the connected page with its IO strip.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/scrolbar.h>
#include <wx/sizer.h>
#include <wx/stopwatch.h>
#include <wx/toolbar.h>
#include <wx/window.h>

#include "FakeController.h"
#include "GuiTest.h"
#include "IOBlock.h"
#include "Preferences.h"
#include "ProgramEvents.h"
#include "RobotThread.h"
#include "Terminal.h"
#include "TerminalPanel.h"
#include "TerminalTestFiles.h"

namespace
{
// Eight groups of four states with two spaces between them, 46 characters in all. With the spaces
// removed, the groups give the 32 characters that the IO test expects from GroupStates(0).
// substr(0, 20) ends two characters into the fourth group, so one monitor line arrives split
// across two sends.
const std::string kStates = "xxxx  xxxx  oooo  xxxx  XXXX  OOOO  0101  1x0o";

class TerminalPanelTest : public GuiTest
{
protected:
    // Writes an initial preference file so that building the page asks no question; the first test
    // deletes it to get that question. It also installs a wxFileConfig in the temporary directory,
    // so the remembered host never touches the real configuration.
    void SetUp() override
    {
        GuiTest::SetUp();
        WriteBytes(m_dir.File("initial.ini"), "[ENCODE] 0");
        Preferences::SetDefaultIniPath(wxString::FromUTF8(m_dir.File("initial.ini")));
        m_config = new wxFileConfig(wxS("Velmora"), wxString(), wxString::FromUTF8(m_dir.File("velmora.ini")),
                                    wxString(), wxCONFIG_USE_LOCAL_FILE);
        // wxConfigBase::Set returns the configuration it replaces; TearDown reinstalls that one
        // and deletes what Set gives back, which is m_config.
        m_oldConfig = wxConfigBase::Set(m_config);
        m_book = new wxNotebook(TestParent(), wxID_ANY, wxDefaultPosition, wxSize(900, 560));
        m_page = new wxTerminalPanel(m_book);
        m_book->AddPage(m_page, wxS("Terminal"), true);
        m_page->SetControllerPort(m_controller.Port());
    }
    void TearDown() override
    {
        GuiTest::TearDown();  // destroys the page: its thread stops first
        // Set returns m_config here, so this both restores the previous configuration and frees
        // the one made in SetUp.
        delete wxConfigBase::Set(m_oldConfig);
        Preferences::SetDefaultIniPath(wxString());
    }

    // Looks the page up by its current index, so it reads the caption the page set on its own tab.
    wxString Caption() const { return m_book->GetPageText(m_book->FindPage(m_page)); }
    bool Enabled(int id) const { return m_page->GetToolBar()->GetToolEnabled(id); }
    // Sends the tool event straight through the toolbar's handler, as a click would. Any dialog
    // the handler opens takes the answer queued on Dialogs() beforehand, so the call returns only
    // after the handler has finished.
    void Click(int id)
    {
        wxCommandEvent event(wxEVT_TOOL, id);
        event.SetEventObject(m_page->GetToolBar());
        m_page->GetToolBar()->GetEventHandler()->ProcessEvent(event);
    }
    // Connects through the Connect tool's dialog and the handshake.
    void Connect()
    {
        Dialogs().AnswerText(wxS("127.0.0.1"));
        Click(wxTerminalPanel::ID_TOOL_CONNECT);
        std::string error;
        ASSERT_TRUE(m_controller.Handshake("\xFF\xFD\x18" "login: ", &error)) << error;
        ASSERT_TRUE(WaitFor([&] { return m_page->IsConnected() && Line(0) == "login: "; }));
    }
    std::string Line(int index) const { return m_page->GetTerminal()->Screen().Line(index); }
    const TerminalScreen& Screen() const { return m_page->GetTerminal()->Screen(); }
    // Searches every stored line, including those scrolled out of view, for the text anywhere in
    // the line.
    bool Shows(const std::string& text) const
    {
        for (const std::string& line : Screen().Lines())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
    // With ROVENTA_SHOTS set: shows the page at a readable size and saves a picture of it.
    void SaveShot(const char* dir, const char* name)
    {
        // Copies what is on screen in the parent's client area into a bitmap. The bitmap is
        // deselected from the memory DC before saving, and the file is written as a PNG named
        // `name` inside `dir`.
        wxClientDC dc(TestParent());
        wxBitmap shot(TestParent()->GetClientSize());
        wxMemoryDC mem(shot);
        mem.Blit(0, 0, shot.GetWidth(), shot.GetHeight(), &dc, 0, 0);
        mem.SelectObject(wxNullBitmap);
        shot.SaveFile(wxString::FromUTF8(dir) + wxS("/") + wxString::FromUTF8(name), wxBITMAP_TYPE_PNG);
    }
    void ShowForShot()
    {
        // Gives the parent a fixed size and sizes the notebook to its client area, because a
        // hidden parent lays nothing out.
        TestParent()->SetSize(960, 620);
        TestParent()->Show();
        m_book->SetSize(TestParent()->GetClientSize());
    }
    // A key as the toolkit delivers it: its key-down and, when the page lets that go on,
    // the character that the layout gives for the key (`typed`, 0 for none).
    void Key(int code, int modifiers = wxMOD_NONE, wxChar typed = 0)
    {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = code;
        key.SetShiftDown((modifiers & wxMOD_SHIFT) != 0);
        key.SetEventObject(m_page);
        // ProcessEvent returns true when a handler took the key-down without skipping it. In that
        // case no character event follows, as with the toolkit, and none follows either when the
        // key types nothing.
        if (m_page->GetEventHandler()->ProcessEvent(key) || typed == 0)
            return;
        // The character event is built from the key-down, so it keeps its modifiers and event
        // object; only the key code and Unicode character are replaced.
        wxKeyEvent character(wxEVT_CHAR, key);
        character.m_keyCode = typed;
        character.m_uniChar = typed;
        m_page->GetEventHandler()->ProcessEvent(character);
    }

    // Declared first so it is built before the other members and removed after them.
    TerminalTempDir m_dir;
    FakeController m_controller;
    // Owned through wxConfigBase::Set once SetUp installs it, and deleted in TearDown.
    wxConfigBase* m_config = nullptr;
    wxConfigBase* m_oldConfig = nullptr;
    wxNotebook* m_book = nullptr;
    wxTerminalPanel* m_page = nullptr;
};
}  // namespace

// Without a preference file the terminal asks whether to create one while the page is
// being made; the question's event loop hands the windows made so far their size and paint
// events, so no terminal may exist then without its scroll bar.
TEST_F(TerminalPanelTest, IsBuiltWhileThePreferenceQuestionIsOpen)
{
    // With the initial preference file gone, building a terminal asks whether to create one.
    ASSERT_TRUE(wxRemoveFile(wxString::FromUTF8(m_dir.File("initial.ini"))));
    std::function<void(wxWindow*, std::vector<wxTerminal*>&)> findTerminals = [&](wxWindow* window,
                                                                                   std::vector<wxTerminal*>& found) {
        if (auto* terminal = dynamic_cast<wxTerminal*>(window))
            found.push_back(terminal);
        for (wxWindow* child : window->GetChildren())
            findTerminals(child, found);
    };
    // Answering No must leave the file uncreated, which is checked once the page exists.
    Dialogs().AnswerMessage(wxID_NO);
    // Runs while the question is open. FlushEvents there delivers the pending size and paint
    // events inside the dialog's loop, and every terminal found by then must already own its
    // scroll bar.
    Dialogs().Then([&] {
        std::vector<wxTerminal*> terminals;
        findTerminals(TestParent(), terminals);
        for (wxTerminal* terminal : terminals)
            EXPECT_NE(terminal->ScrollBar(), nullptr) << "a terminal gets events before its scroll bar exists";
        FlushEvents();
    });
    // A second page is built beside the fixture's one, because only building a page while the file
    // is missing raises the question.
    auto* page = new wxTerminalPanel(m_book);
    m_book->AddPage(page, wxS("Terminal"), true);
    EXPECT_EQ(Dialogs().Count(), 1u);
    EXPECT_EQ(Dialogs().Last().caption, wxS("Confirm"));
    EXPECT_FALSE(wxFileExists(wxString::FromUTF8(m_dir.File("initial.ini"))));
    FlushEvents();
    EXPECT_EQ(page->GetTerminal()->ScrollBar()->GetName(), wxS("scrollBar"));
    EXPECT_EQ(page->GetTerminal()->Screen().Line(0), "");
}

TEST_F(TerminalPanelTest, IsBuiltDisconnectedWithItsToolsAndAHiddenStrip)
{
    EXPECT_EQ(m_page->GetName(), wxS("panel"));
    EXPECT_TRUE(m_page->HasFlag(wxWANTS_CHARS));
    wxToolBar* tools = m_page->GetToolBar();
    EXPECT_EQ(tools->GetName(), wxS("toolbar"));
    const wxString helps[] = {wxS("Connect"), wxS("Disconnect"), wxS("Load"), wxS("Save"), wxS("Show/Hide IO")};
    for (int id = wxTerminalPanel::ID_TOOL_CONNECT; id <= wxTerminalPanel::ID_TOOL_SHOW_IO; ++id)
    {
        // The index relies on the tool IDs running from 1001, the Connect tool, in the order of
        // `helps`.
        EXPECT_EQ(tools->GetToolShortHelp(id), helps[id - 1001]);
        // Disconnected, only Connect is enabled.
        EXPECT_EQ(Enabled(id), id == wxTerminalPanel::ID_TOOL_CONNECT) << id;
    }
    EXPECT_FALSE(m_page->GetIOBlock()->IsShown());
    EXPECT_EQ(m_page->GetIOBlock()->GetName(), wxS("wxIFPanel"));
    // The strip keeps its height of 170 even while hidden.
    EXPECT_EQ(m_page->GetIOBlock()->GetSize().GetHeight(), 170);
    EXPECT_EQ(m_page->GetTerminal()->ScrollBar()->GetName(), wxS("scrollBar"));
    EXPECT_FALSE(m_page->IsConnected());
    // Keys while disconnected send nothing and pass on.
    Key('A', wxMOD_NONE, 'a');
}

TEST_F(TerminalPanelTest, ConnectAsksForTheHostRemembersItAndShowsTheController)
{
    // A cancelled host dialog starts no connection; it still shows what it offered, which the next
    // lines check against the default host.
    Dialogs().AnswerCancel();
    Click(wxTerminalPanel::ID_TOOL_CONNECT);
    ASSERT_EQ(Dialogs().Count(), 1u);
    EXPECT_EQ(Dialogs().Last().kind, DialogKind::TextEntry);
    EXPECT_EQ(Dialogs().Last().message, wxS("Please enter the robot's IP Address:"));
    EXPECT_EQ(Dialogs().Last().caption, wxS("Enter IP Address"));
    EXPECT_EQ(Dialogs().Last().value, wxString::FromAscii(wxTerminalPanel::kDefaultHost));
    EXPECT_FALSE(m_page->HasConnection());

    Connect();
    // The host entered is stored under /Roventa/HostName, and that value is what the dialog offers
    // later.
    EXPECT_EQ(m_config->Read(wxS("/Roventa/HostName")), wxS("127.0.0.1"));
    EXPECT_EQ(Caption(), wxS("Terminal - 127.0.0.1"));
    EXPECT_FALSE(Enabled(wxTerminalPanel::ID_TOOL_CONNECT));
    for (int id = wxTerminalPanel::ID_TOOL_DISCONNECT; id <= wxTerminalPanel::ID_TOOL_SHOW_IO; ++id)
        EXPECT_TRUE(Enabled(id)) << id;

    // The next time the dialog offers the remembered host.
    Click(wxTerminalPanel::ID_TOOL_DISCONNECT);
    Dialogs().AnswerCancel();
    Click(wxTerminalPanel::ID_TOOL_CONNECT);
    EXPECT_EQ(Dialogs().Last().value, wxS("127.0.0.1"));
}

TEST_F(TerminalPanelTest, KeysGoOutAsTheirBytes)
{
    Connect();
    Key('L', wxMOD_NONE, 'l');
    Key('I', wxMOD_SHIFT, 'I');
    Key('2', wxMOD_SHIFT, '@');
    Key(WXK_RETURN, wxMOD_NONE, '\r');
    Key(WXK_LEFT);
    Key(WXK_BACK, wxMOD_NONE, '\b');
    Key(WXK_F1);
    // Seven bytes come out: "l", "I" and "@" as typed, Return as CR LF, Left as 0x14 and Backspace
    // as 0x08. F1 sends nothing, which the quiet read below confirms within 100 ms.
    EXPECT_EQ(Escaped(m_controller.Read(7)), Escaped("lI@\r\n\x14\x08"));
    EXPECT_EQ(m_controller.ReadQuiet(100), "");
}

TEST_F(TerminalPanelTest, OutputWithTelnetCommandsAndEscapesReachesTheScreen)
{
    Connect();
    // A sequence split between two receives, telnet commands in between.
    ASSERT_TRUE(m_controller.Send(std::string("\r\nABC\x1B[")));
    // On failure the message prints both lines escaped, to show where the split sequence went.
    ASSERT_TRUE(WaitFor([&] { return Line(1) == "ABC"; })) << Escaped(Line(0)) << "|" << Escaped(Line(1));
    // Together with the earlier bytes this completes ESC[2D, which moves the cursor from column 3
    // back to column 1. The three bytes starting with 0xFF must not be drawn, and "xy" then
    // overwrites "BC", giving "Axy".
    ASSERT_TRUE(m_controller.Send(std::string("2D\xFF\xFB\x01xy\r\n>")));
    ASSERT_TRUE(WaitFor([&] { return Line(2) == ">"; }));
    EXPECT_EQ(Line(1), "Axy");
    // A huge count is clamped and moves no further than the line allows.
    ASSERT_TRUE(m_controller.Send("\x1B[999999999999999999DZ\x1B[88888888888C!"));
    ASSERT_TRUE(WaitFor([&] { return Screen().CursorColumn() == TerminalScreen::kMaxColumns; }))
        << Screen().CursorLine() << ":" << Screen().CursorColumn() << " " << Escaped(Line(2));
    EXPECT_EQ(Line(2), "Z");
}

TEST_F(TerminalPanelTest, LoadAndSaveThroughTheFileDialogsByteForByte)
{
    const std::string source = m_dir.File("program.vq");
    // The loaded file includes ETB bytes, while the saved file below uses the default without
    // them.
    const std::string bytes = AwkwardBytes(2345, true);
    WriteBytes(source, bytes);
    Connect();

    Dialogs().AnswerFile(wxString::FromUTF8(source));
    Click(wxTerminalPanel::ID_TOOL_LOAD);
    EXPECT_EQ(Dialogs().Last().kind, DialogKind::File);
    EXPECT_EQ(Dialogs().Last().message, wxS("Choose a file to open"));
    EXPECT_EQ(Dialogs().Last().value, wxS("Robot Files (*.vq, *.pg)|*.vq;*.pg"));
    // 15 bytes: the command "load dummy.vq" and CR LF. It names "dummy.vq" whatever file was
    // chosen.
    EXPECT_EQ(m_controller.Read(15), "load dummy.vq\r\n");
    std::string received, error;
    // RunLoad plays the controller's side of the load and hands back the bytes it received, which
    // must equal the file byte for byte.
    ASSERT_TRUE(m_controller.RunLoad(received, &error, bytes.size())) << error;
    EXPECT_EQ(received, bytes);
    ASSERT_TRUE(WaitFor([&] { return Shows("File load time: "); }));

    const std::string target = m_dir.File("from-robot.vq");
    // The old content must be replaced completely by the saved bytes.
    WriteBytes(target, "old");
    const std::string saved = AwkwardBytes(3000);
    Dialogs().AnswerFile(wxString::FromUTF8(target));
    Click(wxTerminalPanel::ID_TOOL_SAVE);
    EXPECT_EQ(Dialogs().Last().message, wxS("Choose a file to save as"));
    EXPECT_EQ(m_controller.Read(15), "save dummy.vq\r\n");
    ASSERT_TRUE(m_controller.RunSave(saved, 480, &error)) << error;
    EXPECT_EQ(ReadBytes(target), saved);
    if (const char* dir = std::getenv("ROVENTA_SHOTS"))
    {
        ShowForShot();
        ASSERT_TRUE(WaitFor([&] { return Screen().CursorLine() >= 2; }));
        // A condition that never holds makes WaitFor spend its whole 300 ms before the picture is
        // taken.
        WaitFor([&] { return false; }, 300);
        SaveShot(dir, "terminal-transfers.png");
        TestParent()->Hide();
    }

    // A cancelled dialog asks the controller for nothing.
    Dialogs().AnswerCancel();
    Click(wxTerminalPanel::ID_TOOL_SAVE);
    EXPECT_EQ(m_controller.ReadQuiet(100), "");
}

TEST_F(TerminalPanelTest, DisconnectDuringASaveKeepsTheFileAndSaysSoWithoutSendFailed)
{
    const std::string target = m_dir.File("from-robot.vq");
    WriteBytes(target, "old");
    Connect();
    Dialogs().AnswerFile(wxString::FromUTF8(target));
    Click(wxTerminalPanel::ID_TOOL_SAVE);
    // Discards the 15-byte save command, as checked in the previous test.
    m_controller.Read(15);
    ASSERT_TRUE(m_controller.Send(FakeController::Block('B')));
    // The page answers the opening block with 8 bytes, taken before the partial data block is
    // sent.
    ASSERT_EQ(m_controller.Read(8).size(), 8u);
    ASSERT_TRUE(m_controller.Send(FakeController::Block('D', "partial")));
    // Disconnect is clicked only once the thread reports a save in progress, so it lands in the
    // middle of the transfer.
    ASSERT_TRUE(WaitFor([&] { return m_page->GetThread()->SaveInProgress(); }));
    Click(wxTerminalPanel::ID_TOOL_DISCONNECT);
    EXPECT_FALSE(m_page->HasConnection());
    EXPECT_EQ(Caption(), wxS("Terminal"));
    EXPECT_TRUE(Shows("FILE NOT SAVED"));
    // Received data was not written: the target keeps its old content.
    EXPECT_EQ(ReadBytes(target), "old");
    EXPECT_TRUE(m_controller.WaitClosed());
    FlushEvents();
    EXPECT_EQ(Dialogs().Count(), 2u) << Dialogs().Last().message;  // host and file only: no "Send Failed!"
}

// The connection ends while the file dialog is open: the file chosen then is not sent
// or written, and the screen says so.
TEST_F(TerminalPanelTest, AFileChosenAfterTheConnectionEndedIsRefusedOnTheScreen)
{
    const std::string source = m_dir.File("program.vq");
    WriteBytes(source, "SOURCE");
    const std::string target = m_dir.File("from-robot.vq");
    WriteBytes(target, "old");
    struct Case
    {
        int tool;
        std::string path;
        std::string shown;  // the message's start; the path wraps onto the next rows
        std::string end;
    };
    // Each case gives the tool, the file chosen, and the start and end of the refusal message
    // shown on the screen.
    for (const Case& c :
         {Case{wxTerminalPanel::ID_TOOL_LOAD, source, "FILE NOT LOADED: the connection ended while the file was chosen;",
               "was not sent."},
          Case{wxTerminalPanel::ID_TOOL_SAVE, target, "FILE NOT SAVED: the connection ended while the file was chosen;",
               "was left unchanged."}})
    {
        SCOPED_TRACE(c.shown);
        // Connects afresh in each case, because the case before ended its connection.
        Connect();
        Dialogs().AnswerFile(wxString::FromUTF8(c.path));
        // Runs while the file dialog is open. It closes the controller's end and waits until the
        // page has dropped the connection, so the chosen file is handled with no connection left.
        Dialogs().Then([&] {
            m_controller.Close();
            ASSERT_TRUE(WaitFor([&] { return !m_page->HasConnection(); }));
        });
        Click(c.tool);
        EXPECT_TRUE(Shows("CONNECTION LOST!"));
        EXPECT_TRUE(Shows(c.shown));
        EXPECT_TRUE(Shows(c.end));
        // Neither file is touched, whichever way the transfer would have gone.
        EXPECT_EQ(ReadBytes(source), "SOURCE");
        EXPECT_EQ(ReadBytes(target), "old");
    }
}

TEST_F(TerminalPanelTest, ALostConnectionIsShownAndALateEventNeverDropsANewOne)
{
    Connect();
    m_controller.Close();
    ASSERT_TRUE(WaitFor([&] { return !m_page->HasConnection(); }));
    EXPECT_TRUE(Shows("CONNECTION LOST!"));
    EXPECT_EQ(Caption(), wxS("Terminal"));
    EXPECT_TRUE(Enabled(wxTerminalPanel::ID_TOOL_CONNECT));
    // The IO tool is disabled along with the other connected-only tools.
    EXPECT_FALSE(Enabled(wxTerminalPanel::ID_TOOL_SHOW_IO));

    // A new connection; then a "connection lost" of the old one arrives late.
    m_page->OpenConnection(wxS("127.0.0.1"));
    ASSERT_TRUE(m_controller.Handshake("again"));
    ASSERT_TRUE(WaitFor([&] { return m_page->IsConnected(); }));
    // Events carry the serial of the connection they belong to. Those tagged serial - 1 come from
    // the previous connection and must neither drop the new one nor reach the screen.
    const int serial = m_page->GetThread()->Serial();
    wxCommandEvent late(wxEVT_CONNECTION_LOST, 0);
    late.SetInt(serial - 1);
    m_page->GetEventHandler()->ProcessEvent(late);
    wxCommandEvent oldOutput(wxEVT_ROBOT_OUTPUT, 0);
    oldOutput.SetInt(serial - 1);
    oldOutput.SetString(wxS("STALE"));
    m_page->GetEventHandler()->ProcessEvent(oldOutput);
    EXPECT_TRUE(m_page->IsConnected());
    EXPECT_FALSE(Shows("STALE"));
}

TEST_F(TerminalPanelTest, ARefusedConnectShowsUnableToConnectThenConnectionLost)
{
    // With the controller not listening, the connection attempt is refused.
    m_controller.StopListening();
    Dialogs().AnswerText(wxS("127.0.0.1"));
    Click(wxTerminalPanel::ID_TOOL_CONNECT);
    // The caption names the host as soon as the attempt starts, before its outcome is known.
    EXPECT_EQ(Caption(), wxS("Terminal - 127.0.0.1"));
    ASSERT_TRUE(WaitFor([&] { return !m_page->HasConnection(); }));
    EXPECT_EQ(Line(1), "UNABLE TO CONNECT!");
    EXPECT_EQ(Line(2), "CONNECTION LOST!");
    EXPECT_EQ(Caption(), wxS("Terminal"));
}

TEST_F(TerminalPanelTest, IoMonitorLinesBecomeCellsAndThePromptHidesTheStrip)
{
    Connect();
    m_page->ToggleIo();
    ASSERT_TRUE(m_page->IsIoShown());
    EXPECT_TRUE(m_page->GetIOBlock()->IsShown());
    // The first line gives group 0, with labels starting at "  32". The second line starts group
    // 1, with labels ending at "Y0000", and it is cut off partway through its states.
    ASSERT_TRUE(m_controller.Send("\r\n  32- 1  " + kStates + "\r\n&Y001F-0000  " + kStates.substr(0, 20)));
    ASSERT_TRUE(m_controller.Send(kStates.substr(20) + "\r\n"));
    wxIOBlock* strip = m_page->GetIOBlock();
    // Waiting for group 1's 32 states proves that the split second line was joined before being
    // parsed.
    ASSERT_TRUE(WaitFor([&] { return strip->GroupStates(1).size() == 32; }));
    EXPECT_EQ(strip->GroupLabels(0).front(), "  32");
    EXPECT_EQ(strip->GroupStates(0), "xxxxxxxxooooxxxxXXXXOOOO01011x0o");
    EXPECT_EQ(strip->GroupLabels(1).back(), "Y0000");
    // Mode is read from the strip after both lines; the test requires the value 5.
    EXPECT_EQ(strip->Mode(), 5);

    if (const char* dir = std::getenv("ROVENTA_SHOTS"))
    {
        ShowForShot();
        ASSERT_TRUE(m_controller.Send("\r\nAS 1> "));
        WaitFor([&] { return false; }, 300);
        m_page->ToggleIo();  // the prompt hid it; show it again for the picture
        ASSERT_TRUE(m_controller.Send("\r\n  32- 1  " + kStates + "\r\n1032-1001 " + kStates + "\r\n"));
        WaitFor([&] { return false; }, 500);
        SaveShot(dir, "terminal-page.png");
        TestParent()->Hide();
        // Two toggles end with the strip shown, as it is when the picture is not taken, so the
        // checks that follow see the same state.
        m_page->ToggleIo();
        m_page->ToggleIo();
    }

    // A prompt line hides the strip and clears its states, while the group labels stay.
    ASSERT_TRUE(m_controller.Send("\r\n1 >"));
    ASSERT_TRUE(WaitFor([&] { return !m_page->IsIoShown(); }));
    EXPECT_FALSE(strip->IsShown());
    EXPECT_TRUE(strip->GroupStates(0).empty());
    EXPECT_EQ(strip->GroupLabels(0).size(), 32u);  // labels stay

    // A lost connection leaves a shown strip shown, its tool disabled.
    m_page->ToggleIo();
    ASSERT_TRUE(m_page->IsIoShown());
    // The connection is lost while the strip is shown.
    m_controller.Close();
    ASSERT_TRUE(WaitFor([&] { return !m_page->HasConnection(); }));
    EXPECT_TRUE(m_page->IsIoShown());
    EXPECT_FALSE(Enabled(wxTerminalPanel::ID_TOOL_SHOW_IO));
    m_page->ToggleIo();  // while disconnected: hides
    EXPECT_FALSE(m_page->IsIoShown());
}

TEST_F(TerminalPanelTest, DeletingTheConnectedPageStopsItsThreadFirst)
{
    Connect();
    ASSERT_TRUE(m_controller.Send(std::string(5000, 'x')));  // output on its way
    // Deleting the page destroys it while output is still arriving. The pointer is cleared so
    // nothing later uses the freed page.
    m_book->DeletePage(m_book->FindPage(m_page));
    m_page = nullptr;
    // The controller sees its socket closed, which shows the page's connection was ended.
    EXPECT_TRUE(m_controller.WaitClosed());
    FlushEvents();  // nothing may reach the deleted page
}

TEST_F(TerminalPanelTest, TheScreenScrollsBackAndStaysBounded)
{
    Connect();
    std::string many;
    for (int i = 0; i < 3000; ++i)
        many += "line " + std::to_string(i) + "\r\n";
    ASSERT_TRUE(m_controller.Send(many));
    ASSERT_TRUE(WaitFor([&] { return Shows("line 2999"); }));
    const int rows = Screen().VisibleRows();
    // 3000 lines are sent, yet at most 21 screens of lines are kept.
    EXPECT_LE(Screen().Lines().size(), static_cast<size_t>(21 * rows));
    wxScrollBar* bar = m_page->GetTerminal()->ScrollBar();
    // The scroll bar's range is the number of stored lines, and its thumb sits at the top line of
    // the view.
    EXPECT_EQ(bar->GetThumbPosition(), Screen().TopLine());
    EXPECT_EQ(bar->GetRange(), static_cast<int>(Screen().Lines().size()));
    // One wheel notch towards the user scrolls back by rows - 1.
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    // Rotation equal to the delta is exactly one notch.
    wheel.m_wheelRotation = 120;
    wheel.m_wheelDelta = 120;
    const int top = Screen().TopLine();
    m_page->GetTerminal()->GetEventHandler()->ProcessEvent(wheel);
    EXPECT_EQ(Screen().TopLine(), top - (rows - 1));
}

TEST_F(TerminalPanelTest, AFloodIsHeldBackWhileThePageIsBusyAndReachesTheScreenWhole)
{
    Connect();
    // 32 MiB of numbered lines, sent from another thread that counts the bytes in `sent`.
    const std::string flood = FakeController::NumberedLines(32 * 1024 * 1024);
    std::atomic<std::uint64_t> sent{0};
    std::thread sender([&] { m_controller.Flood(flood, flood.size(), sent); });
    // The page's event loop does not run: the link reads one batch, then TCP holds the
    // controller back.
    std::uint64_t last = 0;
    // The main thread only sleeps, so the page takes nothing. The loop polls every 300 ms for up
    // to 30 s and stops once `sent` stops growing, that is, once TCP blocks the sender.
    for (int i = 0; i < 100 && sent < flood.size(); ++i)
    {
        wxMilliSleep(300);
        if (sent == last)
            break;
        last = sent;
    }
    EXPECT_LT(sent.load(), flood.size() / 2) << "the link went on reading what the page did not take";

    // Once the loop runs, everything reaches the screen: after the kept first screen the
    // lines go on one by one up to the last.
    const std::string lastLine = flood.substr(flood.size() - 80, 78);
    // Up to 60 s for all 32 MiB to be drawn; the line above the cursor must then be the last line
    // sent.
    EXPECT_TRUE(WaitFor([&] { return Screen().Line(Screen().CursorLine() - 1) == lastLine; }, 60000));
    sender.join();
    const int rows = Screen().VisibleRows();
    const int cursor = Screen().CursorLine();
    ASSERT_GT(cursor - 1, rows);
    const long lastNumber = std::stol(lastLine.substr(0, 8));
    for (int line = rows; line < cursor; ++line)
        ASSERT_EQ(std::stol(Line(line).substr(0, 8)), lastNumber - (cursor - 1 - line)) << line;
}

TEST_F(TerminalPanelTest, OutputReceivedBeforeDisconnectIsShown)
{
    Connect();
    ASSERT_TRUE(m_controller.Send("before the disconnect\r\n"));
    // Received by the link, not yet taken by the page (its loop has not run).
    wxStopWatch clock;
    // Waits up to 5 s for the output to be posted to the application, without handling it, so
    // Disconnect is clicked while the output is still pending.
    while (!wxTheApp->HasPendingEvents() && clock.Time() < 5000)
        wxMilliSleep(2);
    Click(wxTerminalPanel::ID_TOOL_DISCONNECT);
    EXPECT_TRUE(Shows("before the disconnect"));
}

TEST_F(TerminalPanelTest, DisconnectOrClosingThePageEndsAFloodAtOnce)
{
    const std::string flood = FakeController::NumberedLines(1024 * 1024);
    // 256 MiB is far more than the test lets pass, so a finished flood smaller than this shows
    // that it was cut off.
    const std::uint64_t total = 256ull * 1024 * 1024;
    for (bool close : {false, true})
    {
        SCOPED_TRACE(close ? "closing the page" : "Disconnect");
        // The second pass closes the controller's end of the first connection and connects a fresh
        // page, the one deleted in this pass.
        if (close)
        {
            m_controller.Close();
            m_page = new wxTerminalPanel(m_book);
            m_book->AddPage(m_page, wxS("Terminal"), true);
            m_page->SetControllerPort(m_controller.Port());
        }
        Connect();
        std::atomic<std::uint64_t> sent{0};
        std::thread sender([&] { m_controller.Flood(flood, total, sent); });
        // Waits until more than 8 MiB have been sent, so the flood is well under way when it is
        // ended.
        ASSERT_TRUE(WaitFor([&] { return sent > 8 * flood.size(); }, 20000));
        if (close)
            m_book->DeletePage(m_book->FindPage(m_page));
        else
            Click(wxTerminalPanel::ID_TOOL_DISCONNECT);
        sender.join();  // the controller's sends fail: the socket is closed
        EXPECT_LT(sent.load(), total);
        FlushEvents();
        if (!close)
        {
            EXPECT_FALSE(m_page->HasConnection());
        }
    }
    // The page of the second pass was deleted, so the pointer is cleared.
    m_page = nullptr;
}

TEST_F(TerminalPanelTest, ControlCharactersShowInTheirOwnColumnAndEveryRowOnItsOwnRow)
{
    // Controls as the lines keep them, and the same rows with a placeholder written as text.
    const std::string replacement = "\xEF\xBF\xBD";
    struct Row
    {
        std::string stored;
        std::string drawn;
    };
    const Row rows[] = {
        {"R1 before-CR\rAFTER-CR", "R1 before-CR" + replacement + "AFTER-CR"},
        {"R2 next line", "R2 next line"},
        {"R3 10%\r50%\r100%", "R3 10%" + replacement + "50%" + replacement + "100%"},
        {std::string("R4 nul\0after-nul", 16), "R4 nul" + replacement + "after-nul"},
        {"R5 bell\a tab\t ff\f vt\v esc-free", "R5 bell" + replacement + " tab" + replacement + " ff" + replacement +
                                                  " vt" + replacement + " esc-free"},
        {"R6 nel\xC2\x85 ls\xE2\x80\xA8 ps\xE2\x80\xA9 end", "R6 nel" + replacement + " ls" + replacement + " ps" +
                                                                  replacement + " end"},
        {"R7 last", "R7 last"},
    };
    const wxSize size(600, 200);
    auto* stored = new wxTerminal(TestParent(), wxID_ANY, wxDefaultPosition, size);
    auto* drawn = new wxTerminal(TestParent(), wxID_ANY, wxDefaultPosition, size);
    for (wxTerminal* terminal : {stored, drawn})
    {
        wxSizeEvent sized(size);  // the hidden parent lays nothing out
        terminal->GetEventHandler()->ProcessEvent(sized);
        // 200 px give 13 rows. The pixel checks below take each row as 15 px tall, starting at y =
        // 1.
        ASSERT_EQ(terminal->Screen().VisibleRows(), 13);
    }
    for (const Row& row : rows)
    {
        stored->AppendText(row.stored + "\r\n");
        drawn->AppendText(row.drawn + "\r\n");
    }
    // Read back: each row shows its whole line, each character once.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(stored->RowText(stored->Screen().Line(i)), wxString::FromUTF8(rows[i].drawn)) << i;

    // Drawn: the picture is the one of the placeholders written as text, row by row.
    auto picture = [&](wxTerminal* terminal) {
        wxBitmap bitmap(terminal->GetClientSize());
        wxMemoryDC dc(bitmap);
        terminal->Draw(dc);
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    };
    const wxImage got = picture(stored);
    const wxImage want = picture(drawn);
    ASSERT_EQ(got.GetSize(), want.GetSize());
    // Covers the seven rows and the empty one after them, comparing only the red and green
    // channels.
    for (int row = 0; row < 8; ++row)
    {
        int differing = 0;
        for (int y = 1 + 15 * row; y < 1 + 15 * (row + 1) && y < got.GetHeight(); ++y)
            for (int x = 0; x < got.GetWidth(); ++x)
                differing += got.GetRed(x, y) != want.GetRed(x, y) || got.GetGreen(x, y) != want.GetGreen(x, y);
        EXPECT_EQ(differing, 0) << "pixels of row " << row;
    }
    for (int row = 0; row < 7; ++row)  // and there is something to see in each
    {
        int ink = 0;
        for (int y = 1 + 15 * row; y < 1 + 15 * (row + 1); ++y)
            for (int x = 0; x < want.GetWidth() - 21; ++x)
                ink += want.GetRed(x, y) < 128;
        EXPECT_GT(ink, 20) << "ink of row " << row;
    }
}

TEST_F(TerminalPanelTest, WhenOutputArrivesTheViewShowsTheCursorsLine)
{
    Connect();
    // True when the cursor's line lies within the visible rows, from TopLine to TopLine +
    // VisibleRows - 1.
    auto cursorShown = [&] {
        return Screen().TopLine() <= Screen().CursorLine() &&
               Screen().CursorLine() < Screen().TopLine() + Screen().VisibleRows();
    };
    ASSERT_TRUE(m_controller.Send(FakeController::NumberedLines(300 * 80)));
    ASSERT_TRUE(WaitFor([&] { return Screen().CursorLine() > 2 * Screen().VisibleRows(); }));
    // Up as far as it goes (line 0), then text: it is written up there, and the view
    // follows it.
    ASSERT_TRUE(m_controller.Send("\x1B[2000000000Aafter the jump"));
    ASSERT_TRUE(WaitFor([&] { return Line(0).rfind("after the jump", 0) == 0; }));
    EXPECT_TRUE(cursorShown()) << Screen().TopLine() << " " << Screen().CursorLine();
    EXPECT_EQ(m_page->GetTerminal()->ScrollBar()->GetThumbPosition(), Screen().TopLine());
    // So is the notice of a lost connection.
    m_controller.Close();
    ASSERT_TRUE(WaitFor([&] { return !m_page->HasConnection(); }));
    EXPECT_TRUE(cursorShown());
    // The notice of the lost connection starts the line just above the cursor.
    EXPECT_EQ(Line(Screen().CursorLine() - 1).rfind("CONNECTION LOST!", 0), 0u);
}
