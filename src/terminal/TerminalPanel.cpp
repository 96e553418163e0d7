#include "TerminalPanel.h"

#include <wx/bookctrl.h>
#include <wx/config.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/textdlg.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include "IOBlock.h"
#include "ProgramEvents.h"
#include "RobotThread.h"
#include "Terminal.h"
#include "TerminalIcons.h"
#include "TerminalKeys.h"
#include "UserPrompt.h"

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

const char* const wxTerminalPanel::kDefaultHost = "192.168.0.2";
const char* const wxTerminalPanel::kHostKey = "/Roventa/HostName";

wxBEGIN_EVENT_TABLE(wxTerminalPanel, wxPanel)
    EVT_KEY_DOWN(wxTerminalPanel::OnKeyDown)
    EVT_CHAR(wxTerminalPanel::OnChar)
    EVT_CLOSE(wxTerminalPanel::OnClose)
    EVT_CHILD_FOCUS(wxTerminalPanel::OnChildFocus)
    EVT_TOOL(wxID_ANY, wxTerminalPanel::OnTool)
    EVT_COMMAND(wxID_ANY, wxEVT_ROBOT_OUTPUT, wxTerminalPanel::OnRobotOutput)
    EVT_COMMAND(wxID_ANY, wxEVT_CONNECTION_LOST, wxTerminalPanel::OnConnectionLost)
    EVT_IDLE(wxTerminalPanel::OnIdle)
wxEND_EVENT_TABLE()

namespace
{
const wxString kWildcard = wxS("Robot Files (*.vq, *.pg)|*.vq;*.pg");

// The modifiers of a key as the key table takes them: Ctrl and Alt only when those keys are
// held. wxGTK reports AltGr (ISO Level 3, GDK's MOD5) as Ctrl+Alt, as Windows does; but
// AltGr only selects the layout's characters (a German "[" is AltGr+8), so the modifiers
// come from the state of GTK's key event, when that is the event being handled.
int KeyModifiers(const wxKeyEvent& event)
{
    int modifiers = event.GetModifiers();
#ifdef __WXGTK__
    if (GdkEvent* current = gtk_get_current_event())
    {
        if (current->type == GDK_KEY_PRESS && current->key.hardware_keycode == event.GetRawKeyFlags())
        {
            modifiers &= ~(wxMOD_CONTROL | wxMOD_ALT);
            if (current->key.state & GDK_CONTROL_MASK)
                modifiers |= wxMOD_CONTROL;
            if (current->key.state & GDK_MOD1_MASK)
                modifiers |= wxMOD_ALT;
        }
        gdk_event_free(current);
    }
#endif
    return modifiers;
}
}  // namespace

// Hands the escape parser's pieces to the page.
class wxTerminalPanel::OutputHandler : public EscapeParser::Handler
{
public:
    explicit OutputHandler(wxTerminalPanel& page) : m_page(page) {}
    void Text(const std::string& text) override
    {
        m_page.m_terminal->Write(text);
        if (m_page.m_ioShown)
            m_page.ParseIoMonitor(text);
    }
    void ControlSequence(char finalByte, int count, bool plain) override
    {
        m_page.HandleEscape(finalByte, count, plain);
    }

private:
    wxTerminalPanel& m_page;
};

wxTerminalPanel::wxTerminalPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, id, pos, size, wxWANTS_CHARS, wxS("panel"))
    , m_port(RobotLink::kControllerPort)
{
    m_toolBar = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_NODIVIDER,
                              wxS("toolbar"));
    m_toolBar->SetToolBitmapSize(wxSize(16, 15));
    m_toolBar->AddTool(ID_TOOL_CONNECT, wxString(), MakeTerminalIcon(TerminalIcon::Connect), _("Connect"));
    m_toolBar->AddTool(ID_TOOL_DISCONNECT, wxString(), MakeTerminalIcon(TerminalIcon::Disconnect), _("Disconnect"));
    m_toolBar->AddSeparator();
    m_toolBar->AddTool(ID_TOOL_LOAD, wxString(), MakeTerminalIcon(TerminalIcon::Load), _("Load"));
    m_toolBar->AddTool(ID_TOOL_SAVE, wxString(), MakeTerminalIcon(TerminalIcon::Save), _("Save"));
    m_toolBar->AddTool(ID_TOOL_SHOW_IO, wxString(), MakeTerminalIcon(TerminalIcon::ShowIo), _("Show/Hide IO"));
    m_toolBar->Realize();
    SetConnectedTools(false);

    m_sizer = new wxBoxSizer(wxVERTICAL);
    m_sizer->Add(m_toolBar, 0, 0, 0);
    m_terminal = new wxTerminal(this, wxID_ANY);
    // A click into the screen gives the page the keys (the screen itself takes no focus).
    m_terminal->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
        SetFocusIgnoringChildren();
        event.Skip();
    });
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_terminal, 1, wxEXPAND | wxALL, 1);
    m_sizer->Add(row, 1, wxEXPAND | wxALL, 1);
    m_ioBlock = new wxIOBlock(this, wxID_ANY);
    m_ioBlock->Hide();
    m_sizer->Add(m_ioBlock, 0, wxEXPAND | wxALL, 1);
    SetSizer(m_sizer);
    m_sizer->SetSizeHints(this);
    Layout();
    SetCanFocus(true);
    SetFocusIgnoringChildren();  // the page itself, not its first child: keys come here
}

wxTerminalPanel::~wxTerminalPanel()
{
    StopThread();
}

bool wxTerminalPanel::IsConnected() const
{
    return m_robotThread && m_robotThread->IsConnected();
}

void wxTerminalPanel::SetCaption(const wxString& caption)
{
    if (auto* book = dynamic_cast<wxBookCtrlBase*>(GetParent()))
    {
        const int index = book->FindPage(this);
        if (index != wxNOT_FOUND)
            book->SetPageText(index, caption);
    }
}

void wxTerminalPanel::SetConnectedTools(bool connected)
{
    m_toolBar->EnableTool(ID_TOOL_CONNECT, !connected);
    for (int id = ID_TOOL_DISCONNECT; id <= ID_TOOL_SHOW_IO; ++id)
        m_toolBar->EnableTool(id, connected);
}

std::string wxTerminalPanel::StopThread()
{
    if (!m_robotThread)
        return std::string();
    m_robotThread->Stop();  // detaches this page, ends the link, joins the thread
    std::string rest = m_robotThread->TakeOutput();
    delete m_robotThread;
    m_robotThread = nullptr;
    return rest;
}

void wxTerminalPanel::OpenConnection(const wxString& host)
{
    ProcessOutput(StopThread());
    auto* thread = new wxRobotThread(this, host, wxEVT_ROBOT_OUTPUT, wxEVT_CONNECTION_LOST, m_port);
    if (thread->Create() != wxTHREAD_NO_ERROR)
    {
        delete thread;
        UserPrompt::Show(_("Unable to Connect!"), _("Message"), wxOK | wxCENTRE, this);
        return;
    }
    m_robotThread = thread;
    m_host = host;
    m_escape.Reset();
    m_ioReader.Reset();
    if (m_robotThread->Run() != wxTHREAD_NO_ERROR)
    {
        StopThread();
        UserPrompt::Show(_("Unable to Connect!"), _("Message"), wxOK | wxCENTRE, this);
        return;
    }
    SetCaption(_("Terminal - ") + host);
    SetConnectedTools(true);
}

void wxTerminalPanel::CloseConnection()
{
    const bool saving = m_robotThread && m_robotThread->SaveInProgress();
    ProcessOutput(StopThread());  // what came before the Disconnect is shown
    SetCaption(_("Terminal"));
    SetConnectedTools(false);
    if (saving)
        m_terminal->AppendText("\nFILE NOT SAVED: the connection was closed before the transfer was complete; " +
                               m_savePath + " was left unchanged.\n");
}

void wxTerminalPanel::AskHostAndConnect()
{
    wxConfigBase* config = wxConfigBase::Get(false);
    wxString host = wxString::FromAscii(kDefaultHost);
    if (config)
        host = config->Read(wxString::FromAscii(kHostKey), host);
    wxTextEntryDialog dialog(GetParent(), _("Please enter the robot's IP Address:"), _("Enter IP Address"), host,
                             wxOK | wxCANCEL | wxCENTRE);
    if (dialog.ShowModal() != wxID_OK)
        return;
    host = dialog.GetValue();
    if (config)
    {
        config->Write(wxString::FromAscii(kHostKey), host);
        config->Flush();
    }
    OpenConnection(host);
}

void wxTerminalPanel::ChooseTransferFile(bool load)
{
    wxFileDialog dialog(this, load ? _("Choose a file to open") : _("Choose a file to save as"), wxString(),
                        wxString(), kWildcard, load ? wxFD_OPEN : wxFD_SAVE, wxDefaultPosition, wxDefaultSize,
                        wxS("filedlg"));
    if (dialog.ShowModal() != wxID_OK)
        return;
    const std::string path(dialog.GetPath().fn_str());
    if (!m_robotThread)  // the connection ended while the dialog was open
    {
        m_terminal->AppendText(load ? "\nFILE NOT LOADED: the connection ended while the file was chosen; " + path +
                                          " was not sent.\n"
                                    : "\nFILE NOT SAVED: the connection ended while the file was chosen; " + path +
                                          " was left unchanged.\n");
        return;
    }
    if (load)
        m_robotThread->RequestTransfer("load dummy.vq\r\n", path, TransferDirection::Load);
    else
    {
        m_savePath = path;
        m_robotThread->RequestTransfer("save dummy.vq\r\n", path, TransferDirection::Save);
    }
}

void wxTerminalPanel::ToggleIo()
{
    if (IsConnected() && !m_ioShown)
    {
        m_ioBlock->Invalidate();
        m_ioBlock->Show();
        Layout();
        m_ioShown = true;
        m_ioReader.Reset();
    }
    else
        HideIo();
}

void wxTerminalPanel::HideIo()
{
    for (int group = 0; group < 4; ++group)
        m_ioBlock->SetGroupStates(std::string(), group);
    m_ioBlock->Hide();
    Layout();
    m_ioShown = false;
    m_ioReader.Reset();
}

void wxTerminalPanel::ProcessOutput(std::string_view bytes)
{
    if (bytes.empty())
        return;
    OutputHandler handler(*this);
    m_escape.Feed(bytes.data(), bytes.size(), handler);
    m_terminal->Repaint();  // once for the whole piece
}

void wxTerminalPanel::HandleEscape(char command, int count, bool plain)
{
    if (!plain)
        return;
    switch (command)
    {
    case 'D':
        m_terminal->CursorLeft(count);
        break;
    case 'C':
        m_terminal->CursorRight(count);
        break;
    case 'A':
        m_terminal->CursorUp(count);
        break;
    case 'K':
        m_terminal->EraseToEndOfLine();
        break;
    default:
        break;
    }
}

void wxTerminalPanel::ParseIoMonitor(std::string_view text)
{
    for (const IoMonitorAction& action : m_ioReader.Feed(text))
    {
        if (action.hide)
        {
            HideIo();
            return;
        }
        m_ioBlock->SetGroupLabels(action.update.labels, action.update.group);
        m_ioBlock->SetGroupStates(action.update.states, action.update.group);
        m_ioBlock->SetMode(action.update.mode);
    }
}

void wxTerminalPanel::OnKeyDown(wxKeyEvent& event)
{
    // The line keys send here; what any other key types comes as its character (OnChar),
    // as the user's keyboard layout gives it. A chord with Ctrl or Alt is a command for the
    // window (Ctrl+Page Down, Alt+F), never a character: it sends nothing and goes on.
    if (m_robotThread)
    {
        const std::string bytes = TerminalLineKeyBytes(event.GetKeyCode(), KeyModifiers(event));
        if (!bytes.empty())
            m_robotThread->SendText(bytes.data(), bytes.size());
    }
    // GTK's keyboard navigation takes an arrow or Tab that nobody handled and moves the
    // focus out of the page: the controller's line editing would lose every later key.
    if (!TerminalKeyMovesFocus(event.GetKeyCode()))
        event.Skip();
}

void wxTerminalPanel::OnChar(wxKeyEvent& event)
{
    // After a key-down that went on: the character of the layout, a dead key already
    // composed with the next key by GTK's input method.
    if (m_robotThread)
    {
        const std::string bytes =
            TerminalCharBytes(event.GetUnicodeKey(), KeyModifiers(event), wxGetKeyState(WXK_CAPITAL));
        if (!bytes.empty())
        {
            m_robotThread->SendText(bytes.data(), bytes.size());
            return;
        }
    }
    event.Skip();
}

void wxTerminalPanel::OnClose(wxCloseEvent& event)
{
    StopThread();
    event.Skip();
}

void wxTerminalPanel::OnChildFocus(wxChildFocusEvent& event)
{
    if (event.GetWindow() != this)
        SetFocusIgnoringChildren();  // keys always reach the page
}

void wxTerminalPanel::OnTool(wxCommandEvent& event)
{
    switch (event.GetId())
    {
    case ID_TOOL_CONNECT:
        AskHostAndConnect();
        break;
    case ID_TOOL_DISCONNECT:
        CloseConnection();
        break;
    case ID_TOOL_LOAD:
        ChooseTransferFile(true);
        break;
    case ID_TOOL_SAVE:
        ChooseTransferFile(false);
        break;
    case ID_TOOL_SHOW_IO:
        ToggleIo();
        break;
    default:
        event.Skip();
        return;
    }
    SetFocusIgnoringChildren();  // back from the tool bar and the dialogs: keys go to the page
}

void wxTerminalPanel::OnRobotOutput(wxCommandEvent& WXUNUSED(event))
{
    // Output waits in the thread's batch. It is taken on idle, not here: the link refills
    // the batch at once during a flood, and the event loop would hand over batch after
    // batch without ever drawing or reading the user's input.
}

void wxTerminalPanel::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    if (m_robotThread)
        ProcessOutput(m_robotThread->TakeOutput());
}

void wxTerminalPanel::OnConnectionLost(wxCommandEvent& event)
{
    if (!m_robotThread || event.GetInt() != m_robotThread->Serial())
        return;
    ProcessOutput(StopThread());  // it has ended; joining takes no time
    SetCaption(_("Terminal"));
    SetConnectedTools(false);
    m_terminal->AppendText("\nCONNECTION LOST!\n");
}
