#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <wx/panel.h>

#include "EscapeParser.h"
#include "PageInput.h"
#include "IoMonitor.h"

class wxBoxSizer;
class wxChildFocusEvent;
class wxIOBlock;
class wxRobotThread;
class wxTerminal;
class wxToolBar;

// The "Terminal" page: a tool bar (Connect, Disconnect, Load, Save, Show/Hide IO), the
// terminal screen and, below it, the IO monitor strip (hidden at first). Keys go to the
// controller through the page's connection thread; the controller's output comes back as
// wxEVT_ROBOT_OUTPUT and is split into text for the screen and escape sequences that move
// its cursor. The page takes the output that waits in its thread when it is idle, so the
// window's work follows what it can show, however fast the controller sends. The page owns
// its thread: it stops and joins it on Disconnect, on a lost connection and when it is
// destroyed, showing what the thread had received before; so no event of a connection ever
// reaches a page that has let it go (and a late event of an old connection never touches a
// new one).
class wxTerminalPanel : public wxPanel, public PageInput
{
public:
    enum
    {
        ID_TOOL_CONNECT = 1001,
        ID_TOOL_DISCONNECT,
        ID_TOOL_LOAD,
        ID_TOOL_SAVE,
        ID_TOOL_SHOW_IO
    };

    // Offered in the host dialog until a host has been entered once.
    static const char* const kDefaultHost;
    // The configuration key that remembers the host.
    static const char* const kHostKey;

    // Builds the whole page, disconnected, and takes the key focus. Opens no connection.
    wxTerminalPanel(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize);
    // Stops and joins a running connection first.
    ~wxTerminalPanel() override;

    // The page itself takes the focus (its children take none), so every key reaches it.
    bool AcceptsFocus() const override { return true; }
    // The page itself takes the keys, for the screen.
    wxWindow* GetInputControl() const override { return const_cast<wxTerminalPanel*>(this); }

    // True while the page has a connection thread whose socket is connected.
    bool IsConnected() const;
    // True while the page has a connection thread (connecting or connected).
    bool HasConnection() const { return m_robotThread != nullptr; }

    // Starts a connection to `host` (caption "Terminal - " and the host; Connect disabled,
    // the other tools enabled). A thread that cannot be created shows "Unable to Connect!".
    void OpenConnection(const wxString& host);
    // Ends the connection without a report (caption "Terminal", only Connect enabled).
    void CloseConnection();

    // Controller output (one byte per character): text to the screen (and to the IO
    // monitor while it is shown), escape sequences to HandleEscape.
    void ProcessOutput(std::string_view bytes);
    // A control sequence: 'D' left, 'C' right, 'A' up (count), 'K' erase to the end of the
    // line; any other, or one with a private marker or intermediates, does nothing. The
    // screen is repainted when the piece of output that held it has been handled.
    void HandleEscape(char command, int count, bool plain);
    // Plain output while the strip is shown: monitor lines set its groups, the prompt
    // (">") hides it.
    void ParseIoMonitor(std::string_view text);
    // The Show/Hide IO tool.
    void ToggleIo();

    // The controller's port (RobotLink::kControllerPort unless set; tests use their own).
    void SetControllerPort(std::uint16_t port) { m_port = port; }

    wxTerminal* GetTerminal() const { return m_terminal; }
    wxIOBlock* GetIOBlock() const { return m_ioBlock; }
    wxToolBar* GetToolBar() const { return m_toolBar; }
    bool IsIoShown() const { return m_ioShown; }
    const wxString& GetHost() const { return m_host; }
    wxRobotThread* GetThread() const { return m_robotThread; }

private:
    class OutputHandler;

    void SetCaption(const wxString& caption);
    void SetConnectedTools(bool connected);
    // Stops, joins and deletes the thread; returns the output it had received and the page
    // had not taken yet.
    std::string StopThread();
    void HideIo();
    void AskHostAndConnect();
    void ChooseTransferFile(bool load);

    void OnKeyDown(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnChildFocus(wxChildFocusEvent& event);
    void OnTool(wxCommandEvent& event);
    void OnRobotOutput(wxCommandEvent& event);
    void OnConnectionLost(wxCommandEvent& event);
    void OnIdle(wxIdleEvent& event);

    wxBoxSizer* m_sizer = nullptr;
    wxTerminal* m_terminal = nullptr;
    wxToolBar* m_toolBar = nullptr;
    wxRobotThread* m_robotThread = nullptr;  // owned; joinable
    wxIOBlock* m_ioBlock = nullptr;
    bool m_ioShown = false;

    wxString m_host;
    std::uint16_t m_port;
    std::string m_savePath;  // the file of the last Save, for the notice on Disconnect
    EscapeParser m_escape;
    IoMonitorReader m_ioReader;

    wxDECLARE_EVENT_TABLE();
};
