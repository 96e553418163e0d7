#pragma once

#include <atomic>
#include <condition_variable>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <wx/event.h>
#include <wx/thread.h>

#include "SignalBatch.h"

class LogicEngine;
class SectionData;

// The notice that changes wait for a receiver: a command event of the simulation's change
// type (id 0, no string) that carries the receiver's batch. Logic::TakeChanges takes them.
class SignalBatchEvent : public wxCommandEvent
{
public:
    SignalBatchEvent(wxEventType type, std::shared_ptr<SignalBatch> batch);
    wxEvent* Clone() const override { return new SignalBatchEvent(*this); }
    const std::shared_ptr<SignalBatch>& Batch() const { return m_batch; }

private:
    std::shared_ptr<SignalBatch> m_batch;
};

// The simulation thread of a logic program: a joinable toolkit thread that owns a
// LogicEngine and, every 100 ms, runs one scan of it under the signal-table mutex and hands
// the scan's changes to the view handler and then the IO handler.
//
// The hand-off is bounded: each receiver has one SignalBatch into which every scan's
// changes are merged (latest value per signal), and one notice (a SignalBatchEvent of the
// change type given at construction) is queued when the batch fills after the receiver
// last took it. A receiver that is busy for many scans thus finds one notice and the
// current value of every signal that changed, never a queue of stale changes. The
// receiver's handler calls Logic::TakeChanges(event).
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
// created but not run, running, ended) and may be called again. Notices still queued to a
// detached page are harmless: their batch is closed and brings nothing.
class Logic : public wxThread
{
public:
    // Stops the thread if the owner has not (owners should call Stop first).
    ~Logic() override;

    // Replaces the program by that of `section` (keyword line first, ".END" last), as the
    // variant reads it. Returns false, leaving an empty program, when `section` is null.
    // Messages about lines that cannot be read go to the error stream.
    bool LoadProgram(const SectionData* section);

    // The receivers of the changes; null detaches. They take the signal mutex, so once a
    // setter has returned the old receiver gets no further notice, and a notice already
    // queued to it brings no change (its batch is closed).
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

    // The changes that a change event brings to its receiver: for a SignalBatchEvent every
    // change pending in its batch (none once the receiver was detached, or when an earlier
    // notice took them already); for any other command event its one change (string =
    // name, int = value). Call on the receiver's (GUI) thread.
    static std::vector<SignalChange> TakeChanges(const wxCommandEvent& event);

    // One scan cycle on the calling thread: lock, scan, update timers, merge the changes
    // into the receivers' batches and queue the notices they need, unlock, write
    // diagnostics. The thread's loop repeats exactly this. For tests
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
    class ChangeCollector;

    void RequestStop();
    bool StopRequested();
    // Merges the scan's changes into `batch` and queues its notice to `handler` when needed.
    void HandOver(wxEvtHandler* handler, const std::shared_ptr<SignalBatch>& batch);
    // Points a receiver slot at `handler` with a new batch; the old batch is closed.
    void Attach(wxEvtHandler*& slot, std::shared_ptr<SignalBatch>& batch, wxEvtHandler* handler);

    wxMutex m_signalMutex;
    wxEvtHandler* m_viewHandler = nullptr;
    wxEvtHandler* m_ioHandler = nullptr;
    std::shared_ptr<SignalBatch> m_viewBatch;
    std::shared_ptr<SignalBatch> m_ioBatch;
    std::vector<SignalChange> m_scanChanges;  // the current scan's report; under the mutex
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
