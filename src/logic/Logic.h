#pragma once

#include <atomic>
#include <condition_variable>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <string>

#include <wx/event.h>
#include <wx/thread.h>

class LogicEngine;
class SectionData;

// The simulation thread of a logic program: a joinable toolkit thread that owns a
// LogicEngine and, every 100 ms, runs one scan of it under the signal-table mutex and
// queues one command event per changed bit (type given at construction, id 0, string = the
// signal's name, int = 0 or 1) to the view handler and then the IO handler.
//
// Life cycle, on the GUI thread (the owner):
//     auto* logic = new ZLogic(wxEVT_SIGNAL_CHANGED);      // or SLogic
//     if (logic->Create() != wxTHREAD_NO_ERROR) ...         // "Can't create thread!"
//     logic->LoadProgram(section);
//     logic->SetViewHandler(page);                          // and SetIOHandler(ioPage)
//     logic->Run();
//     ...
//     logic->SetViewHandler(nullptr); logic->SetIOHandler(nullptr);
//     logic->Stop();                                        // wakes it, waits for its end
//     delete logic;
// Stop, not the toolkit's Delete, ends it: Stop is safe in every state (never created,
// created but not run, running, ended) and may be called again.
class Logic : public wxThread
{
public:
    // Stops the thread if the owner has not (owners should call Stop first).
    ~Logic() override;

    // Replaces the program by that of `section` (keyword line first, ".END" last), as the
    // variant reads it. Returns false, leaving an empty program, when `section` is null.
    // Messages about lines that cannot be read go to the error stream.
    bool LoadProgram(const SectionData* section);

    // The receivers of the change events; null detaches. They take the signal mutex, so
    // once a setter has returned no further event reaches the old receiver.
    void SetViewHandler(wxEvtHandler* handler);
    void SetIOHandler(wxEvtHandler* handler);
    // Plain reads for the GUI thread, the only writer.
    wxEvtHandler* GetViewHandler() const { return m_viewHandler; }
    wxEvtHandler* GetIOHandler() const { return m_ioHandler; }

    // Sets (value != 0) or clears one signal under the mutex; it is reported after the next
    // scan unless the program overwrites it there. An invalid name changes nothing and
    // writes "Invalid Signal Number: " and the name to the error stream.
    void ForceSignal(const std::string& name, int value);

    // Where "Sleeping for: " (out) and the other diagnostics (err) go; std::cout and
    // std::cerr unless set. Set before Run; the streams must outlive the thread.
    void SetDiagnosticStreams(std::ostream& out, std::ostream& err);

    // One scan cycle on the calling thread: lock, scan, update timers, queue the change
    // events, unlock, write diagnostics. The thread's loop repeats exactly this. For tests
    // and for driving pages without the thread; do not mix with a running thread's
    // diagnostics streams. Returns false when the mutex could not be taken.
    bool ScanOnce();

    // Asks the loop to end, wakes its sleep at once and waits until the thread has ended;
    // a scan that runs is finished first. Detach the pages before.
    void Stop();

protected:
    Logic(std::unique_ptr<LogicEngine> engine, wxEventType changedEvent);

    ExitCode Entry() override;
    // The toolkit's Delete calls this: it wakes the sleep like Stop.
    void OnDelete() override;
    void OnExit() override {}

private:
    class EventPoster;

    void RequestStop();
    bool StopRequested();

    wxMutex m_signalMutex;
    wxEvtHandler* m_viewHandler = nullptr;
    wxEvtHandler* m_ioHandler = nullptr;
    std::unique_ptr<LogicEngine> m_engine;
    const wxEventType m_changedEvent;
    std::ostream* m_out;
    std::ostream* m_err;

    std::mutex m_stopMutex;
    std::condition_variable m_wake;
    bool m_stopRequested = false;
    std::atomic<bool> m_entered{false};
    bool m_joined = false;
};

// Simulation of a ".PROGRAM spg()" section (SLogicEngine): signals named by decimal numbers.
class SLogic : public Logic
{
public:
    explicit SLogic(wxEventType changedEvent);
};

// Simulation of a ".PROGRAM lsqpg()" section (ZLogicEngine): signals such as X000a, D0010.
class ZLogic : public Logic
{
public:
    explicit ZLogic(wxEventType changedEvent);
};
