/*
 * Merges the simulation thread's changes under one mutex into m_pending, with m_slots mapping each
 * name to its entry, and hands them all to the GUI thread in one swap; m_noticeOut makes Merge ask
 * for a notice only once between Takes.
 */
#include "SignalBatch.h"

bool SignalBatch::Merge(const std::vector<SignalChange>& changes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_closed)
        return false;
    for (const SignalChange& change : changes)
    {
        // emplace keeps a name's first index, so a repeated name overwrites only the value, in
        // place.
        const auto slot = m_slots.emplace(change.name, m_pending.size());
        if (slot.second)
            m_pending.push_back(change);
        else
            m_pending[slot.first->second].value = change.value;
    }
    if (m_pending.empty() || m_noticeOut)
        return false;
    m_noticeOut = true;
    return true;
}

std::vector<SignalChange> SignalBatch::Take()
{
    std::vector<SignalChange> taken;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_closed)
        return taken;
    taken.swap(m_pending);
    m_slots.clear();
    m_noticeOut = false;
    return taken;
}

void SignalBatch::Close()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_closed = true;
    m_pending = {};
    m_slots = {};
}

bool SignalBatch::IsClosed() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_closed;
}

std::size_t SignalBatch::PendingCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pending.size();
}
