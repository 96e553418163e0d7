/*
 * Runs a LogicEngine on its own joinable toolkit thread and passes each scan's signal changes to
 * up to two receivers. Entry repeats ScanOnce, which holds m_signalMutex while the engine steps
 * into a ChangeCollector that fills m_scanChanges. HandOver then merges that list into the view
 * batch and then the IO batch, and queues a SignalBatchEvent when Merge returns true. LoadProgram,
 * the handler setters, ForceSignal and the scan all take the same mutex, so none of them runs in
 * the middle of a scan. Stopping uses a separate std::mutex and condition variable, so a sleeping
 * loop wakes at once.
 */
#include "Logic.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <sstream>

#include "LogicEngine.h"
#include "SLogicEngine.h"
#include "SectionData.h"
#include "ZLogicEngine.h"

// Collects the report of one scan, in the engine's order; runs with the signal mutex held.
class Logic::ChangeCollector : public SignalChangeSink
{
public:
    explicit ChangeCollector(std::vector<SignalChange>& changes) : m_changes(changes) {}

    // Changes are appended in the order the engine reports them, and a signal that changes twice
    // in one scan appears twice; the list is cleared before the next scan.
    void OnSignalChanged(const std::string& name, int value) override { m_changes.push_back({name, value}); }

private:
    std::vector<SignalChange>& m_changes;
};

SignalBatchEvent::SignalBatchEvent(wxEventType type, std::shared_ptr<SignalBatch> batch)
    : wxCommandEvent(type, 0)
    , m_batch(std::move(batch))
{
}

std::vector<SignalChange> Logic::TakeChanges(const wxCommandEvent& event)
{
    // A null batch yields no changes. Any other command event is read as exactly one change, its
    // string being the name and its int the value.
    if (const auto* notice = dynamic_cast<const SignalBatchEvent*>(&event))
        return notice->Batch() ? notice->Batch()->Take() : std::vector<SignalChange>();
    return {SignalChange{event.GetString().utf8_string(), event.GetInt()}};
}

Logic::Logic(std::unique_ptr<LogicEngine> engine, wxEventType changedEvent)
    : wxThread(wxTHREAD_JOINABLE)
    , m_engine(std::move(engine))
    , m_changedEvent(changedEvent)
    , m_out(&std::cout)
    , m_err(&std::cerr)
{
}

Logic::~Logic()
{
    Stop();
}

bool Logic::LoadProgram(const SectionData* section)
{
    // Messages are collected while the mutex is held and written only after it is released, so the
    // error stream is never written under the lock.
    std::ostringstream messages;
    {
        wxMutexLocker lock(m_signalMutex);
        if (!section)
            m_engine->ClearProgram();
        else
            m_engine->LoadSection(section->m_lines, messages);
    }
    *m_err << messages.str() << std::flush;
    // The result only says whether a section was given; messages from LoadSection do not change
    // it.
    return section != nullptr;
}

void Logic::Attach(wxEvtHandler*& slot, std::shared_ptr<SignalBatch>& batch, wxEvtHandler* handler)
{
    wxMutexLocker lock(m_signalMutex);
    // Closing the old batch makes notices already queued to the old receiver bring nothing. A null
    // handler leaves the slot without a batch, so HandOver skips that receiver.
    if (batch)
        batch->Close();
    slot = handler;
    batch = handler ? std::make_shared<SignalBatch>() : nullptr;
}

void Logic::SetViewHandler(wxEvtHandler* handler)
{
    Attach(m_viewHandler, m_viewBatch, handler);
}

void Logic::SetIOHandler(wxEvtHandler* handler)
{
    Attach(m_ioHandler, m_ioBatch, handler);
}

void Logic::ForceSignal(const std::string& name, int value)
{
    std::string messages;
    const int index = m_engine->NameToIndex(name, messages);  // the naming tables are constant
    // The lookup runs outside the signal mutex. A negative index means the name was rejected, and
    // only its message is written.
    if (index < 0) {
        *m_err << messages << std::flush;
        return;
    }
    wxMutexLocker lock(m_signalMutex);
    // If the lock could not be taken, the force is dropped without a message. Any nonzero value
    // sets the bit, so 5 sets it just as 1 does.
    if (lock.IsOk())
        m_engine->SetBit(index, value ? 1 : 0);
}

void Logic::SetDiagnosticStreams(std::ostream& out, std::ostream& err)
{
    m_out = &out;
    m_err = &err;
}

bool Logic::ScanOnce()
{
    if (m_signalMutex.Lock() != wxMUTEX_NO_ERROR) {
        *m_err << "Unable to acquire Mutex for Signal Table!" << std::endl;
        return false;
    }
    // Clearing first makes each hand-over merge only this scan's changes.
    m_scanChanges.clear();
    ChangeCollector collector(m_scanChanges);
    m_engine->Step(&collector);
    // Both hand-overs happen before Unlock, so a setter cannot replace a batch between the merge
    // and its notice.
    HandOver(m_viewHandler, m_viewBatch);
    HandOver(m_ioHandler, m_ioBatch);
    // Diagnostics are taken under the lock but written after the unlock.
    const std::string diagnostics = m_engine->TakeDiagnostics();
    m_signalMutex.Unlock();
    if (!diagnostics.empty())
        *m_err << diagnostics << std::flush;
    return true;
}

void Logic::HandOver(wxEvtHandler* handler, const std::shared_ptr<SignalBatch>& batch)
{
    // Nothing is queued for a detached receiver, for an empty scan, or when Merge returns false.
    // This lets a single queued notice cover many scans.
    if (handler && batch && !m_scanChanges.empty() && batch->Merge(m_scanChanges))
        wxQueueEvent(handler, new SignalBatchEvent(m_changedEvent, batch));  // the only thread-safe way into a window
}

wxThread::ExitCode Logic::Entry()
{
    using Clock = std::chrono::steady_clock;
    // Set before the loop, so Stop can tell a thread that has run apart from one that was only
    // created.
    m_entered = true;
    while (!StopRequested()) {
        const Clock::time_point start = Clock::now();
        if (!ScanOnce())
            break;
        // Checked again so that a stop requested during the scan does not cost one more sleep.
        if (StopRequested())
            break;
        // With a 100 ms period, a 30 ms scan sleeps 70 ms, and a 95 ms scan still sleeps the 10 ms
        // floor.
        const long long elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        // A slow scan lengthens the period instead of starving the GUI thread.
        const long long sleep = std::max<long long>(LogicEngine::ScanPeriodMs - elapsed, 10);
        *m_out << "Sleeping for: " << sleep << std::endl;
        std::unique_lock<std::mutex> lock(m_stopMutex);
        // The predicate ends the wait at once for a stop requested before or during it, and it
        // ignores spurious wakeups.
        m_wake.wait_for(lock, std::chrono::milliseconds(sleep), [this] { return m_stopRequested; });
    }
    return nullptr;
}

void Logic::OnDelete()
{
    RequestStop();
}

void Logic::RequestStop()
{
    {
        // The flag is written under m_stopMutex so that Entry's predicate cannot miss it between
        // its check and its wait. The notify comes after the lock is released.
        std::lock_guard<std::mutex> lock(m_stopMutex);
        m_stopRequested = true;
    }
    m_wake.notify_all();
}

bool Logic::StopRequested()
{
    std::lock_guard<std::mutex> lock(m_stopMutex);
    return m_stopRequested;
}

void Logic::Stop()
{
    RequestStop();
    // After the first join, later calls, including the destructor's, only set the flag.
    if (m_joined)
        return;
    // A running thread, or one that has run and ended, is joined. One that was created but
    // never run must run (and leave at once) before it can be joined; one that was never
    // created has nothing to join.
    if (IsAlive() || m_entered) {
        Wait();
        m_joined = true;
    } else if (GetId() != 0 && Run() == wxTHREAD_NO_ERROR) {
        Wait();
        m_joined = true;
    }
}

SLogic::SLogic(wxEventType changedEvent)
    : Logic(std::make_unique<SLogicEngine>(), changedEvent)
{
}

ZLogic::ZLogic(wxEventType changedEvent)
    : Logic(std::make_unique<ZLogicEngine>(), changedEvent)
{
}
