#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

// One change of a signal as a page receives it: the name as the engine writes it and the
// new value (0 or 1).
struct SignalChange
{
    std::string name;
    int value = 0;

    bool operator==(const SignalChange& other) const { return name == other.name && value == other.value; }
};

// The changes waiting for one receiving window: everything the simulation thread reported
// since the window last took them, merged so that each signal appears once, with its latest
// value, at the place of its first change. However many scans pass before the window is
// free, the batch never holds more entries than there are signal names, and the receiver
// is told once per batch, never once per change. Window-free.
//
// Thread-safe for one producer (the simulation thread) and one consumer (the GUI thread).
class SignalBatch
{
public:
    // Merges one scan's changes, in their order. True when the receiver must now be told
    // (the caller sends exactly one notice): the batch holds changes and no notice has gone
    // out since the last Take. A closed batch takes nothing and returns false.
    bool Merge(const std::vector<SignalChange>& changes);

    // Every pending change, in first-change order; the batch is empty afterwards and the
    // next Merge that brings a change asks for a new notice. Empty once closed.
    std::vector<SignalChange> Take();

    // The receiver is detached: what is pending is dropped; Merge and Take do nothing from
    // now on.
    void Close();
    bool IsClosed() const;

    std::size_t PendingCount() const;

private:
    mutable std::mutex m_mutex;
    std::vector<SignalChange> m_pending;
    std::unordered_map<std::string, std::size_t> m_slots;  // name -> index in m_pending
    bool m_noticeOut = false;
    bool m_closed = false;
};
