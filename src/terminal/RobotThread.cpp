/*
 * Runs one RobotLink on a joinable toolkit thread and turns its reports into command events for
 * the page. Poster adapts the link's callbacks: output goes into the OutputBatch, lost connections
 * become events, send failures are logged as errors and diagnostics are traced. Stop clears the
 * sink under m_sinkMutex before it stops the link, and Queue checks the sink under that same
 * mutex. TakeOutput, called from the page, drains the batch and wakes the link so that reading
 * resumes.
 */
#include "RobotThread.h"

#include <wx/intl.h>
#include <wx/log.h>

namespace
{
// Serials start at 1, and each constructed thread takes the next one atomically, so a page can
// match events to its current thread.
std::atomic<int> g_nextSerial{1};
}

class wxRobotThread::Poster : public RobotLink::Events
{
public:
    explicit Poster(wxRobotThread& thread) : m_thread(thread) {}
    void Output(const std::string& bytes) override
    {
        // An event is queued only when Append returns true, so not every piece of output queues
        // one.
        if (m_thread.m_output.Append(bytes))
            m_thread.Queue(m_thread.m_outputEvent);
    }
    bool HasRoomForOutput() override { return m_thread.m_output.HasRoom(); }
    void ConnectionLost() override { m_thread.Queue(m_thread.m_lostEvent); }
    void SendFailed() override { wxLogError(wxS("%s"), wxString(_("Send Failed!\n"))); }
    void Diagnostic(const std::string& text) override
    {
        wxLogTrace(wxS("roventa-link"), wxS("%s"), wxString::From8BitData(text.data(), text.size()));
    }

private:
    wxRobotThread& m_thread;
};

wxRobotThread::wxRobotThread(wxEvtHandler* sink, const wxString& host, wxEventType outputEvent,
                             wxEventType lostEvent, std::uint16_t port)
    : wxThread(wxTHREAD_JOINABLE)
    , m_link(std::string(host.utf8_str()), port)
    , m_sink(sink)
    , m_outputEvent(outputEvent)
    , m_lostEvent(lostEvent)
    , m_serial(g_nextSerial++)
{
}

wxRobotThread::~wxRobotThread()
{
    Stop();
}

bool wxRobotThread::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_sinkMutex);
        m_sink = nullptr;
    }
    // The sink is already cleared here, so nothing the link reports while it winds down reaches
    // the page.
    m_link.Stop();
    if (m_joined)
        return true;
    // A running thread, or one that has run and ended, is joined. One that was created but
    // never run must run (and leave at once: the link is stopped) before it can be joined;
    // one that was never created has nothing to join.
    if (IsAlive() || m_entered)
    {
        Wait();
        m_joined = true;
    }
    else if (GetId() != 0 && Run() == wxTHREAD_NO_ERROR)
    {
        Wait();
        m_joined = true;
    }
    return true;
}

bool wxRobotThread::SendText(const char* bytes, std::size_t count)
{
    return m_link.SendText(std::string(bytes, count));
}

bool wxRobotThread::RequestTransfer(const std::string& command, const std::string& localPath,
                                    TransferDirection direction)
{
    return m_link.RequestTransfer(command, direction, localPath);
}

std::string wxRobotThread::TakeOutput()
{
    std::string bytes = m_output.Take();
    // Nothing taken means the batch had room, so there is no reason to wake the link.
    if (!bytes.empty())
        m_link.ResumeReceiving();
    return bytes;
}

void wxRobotThread::Queue(wxEventType type)
{
    std::lock_guard<std::mutex> lock(m_sinkMutex);
    // After Stop the event is simply dropped.
    if (!m_sink)
        return;
    auto* event = new wxCommandEvent(type, 0);
    event->SetInt(m_serial);
    wxQueueEvent(m_sink, event);  // the only thread-safe way into a window
}

wxThread::ExitCode wxRobotThread::Entry()
{
    // Set before Run, so Stop still knows to join once the thread has ended and IsAlive is false.
    m_entered = true;
    Poster poster(*this);
    const int code = m_link.Run(poster);
    // Stored so that ExitCodeValue can read it from any thread; the return value carries the same
    // code, widened to pointer size.
    m_exitCode = code;
    return reinterpret_cast<ExitCode>(static_cast<intptr_t>(code));
}
