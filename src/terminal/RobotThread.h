#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include <wx/event.h>
#include <wx/string.h>
#include <wx/thread.h>

#include "OutputBatch.h"
#include "RobotLink.h"

// The connection thread of the terminal page: a joinable toolkit thread that runs one
// RobotLink and queues what it reports to the page as command events (id 0):
//   output event: output waits in the thread's batch (OutputBatch); the page takes it with
//                 TakeOutput when it is free. One event for each time the batch fills from
//                 empty, so the events never pile up whatever the controller sends; while
//                 the batch is full the link reads nothing.
//   lost event:   the connection ended without Stop (output before it waits in the batch).
// Both carry the thread's serial number as their integer, so a page can tell the events of
// an old connection from those of its current one.
//
// Life cycle, on the GUI thread (the owner, decision 8):
//     auto* thread = new wxRobotThread(page, host, wxEVT_ROBOT_OUTPUT, wxEVT_CONNECTION_LOST);
//     if (thread->Create() != wxTHREAD_NO_ERROR) ...  // "Unable to Connect!", delete it
//     thread->Run();
//     ...
//     thread->Stop();  // detaches the page, wakes the link, waits for the thread's end
//     delete thread;
// After Stop has returned no further event is queued to the page. Stop is safe in every
// state and may be called again; the destructor calls it.
class wxRobotThread : public wxThread
{
public:
    wxRobotThread(wxEvtHandler* sink, const wxString& host, wxEventType outputEvent, wxEventType lostEvent,
                  std::uint16_t port = RobotLink::kControllerPort);
    ~wxRobotThread() override;

    // Detaches the page, ends the connection and waits for the thread. Returns true.
    bool Stop();
    bool IsConnected() const { return m_link.IsConnected(); }
    // Queues bytes for the controller (keys are never lost or reordered).
    bool SendText(const char* bytes, std::size_t count);
    // Queues `command` and grants the controller's next open request in `direction` for
    // `localPath` (a narrow file name).
    bool RequestTransfer(const std::string& command, const std::string& localPath, TransferDirection direction);
    bool SaveInProgress() const { return m_link.SaveInProgress(); }
    // The controller output and notices received since the last take, as bytes in order
    // (empty when none); the link reads on. Also after Stop: what came before it.
    std::string TakeOutput();
    int Serial() const { return m_serial; }
    // The link's exit code once the thread has ended (-1 before).
    int ExitCodeValue() const { return m_exitCode.load(); }

    // The transfer's millisecond clock (tests). Call before Run.
    void SetClock(std::function<std::uint32_t()> clock) { m_link.SetClock(std::move(clock)); }
    void SetBlockTimeoutMs(int ms) { m_link.SetBlockTimeoutMs(ms); }

protected:
    ExitCode Entry() override;
    void OnExit() override {}

private:
    class Poster;

    void Queue(wxEventType type);

    RobotLink m_link;
    OutputBatch m_output;
    std::mutex m_sinkMutex;
    wxEvtHandler* m_sink;
    const wxEventType m_outputEvent;
    const wxEventType m_lostEvent;
    const int m_serial;
    std::atomic<int> m_exitCode{-1};
    std::atomic<bool> m_entered{false};
    bool m_joined = false;
};
