/*
 * Guards one string with a mutex. Append reports when it goes from empty to non-empty, HasRoom
 * compares its size with kLimit, and Take swaps the whole string out, leaving it empty.
 */
#include "OutputBatch.h"

bool OutputBatch::Append(std::string_view bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const bool wasEmpty = m_bytes.empty();
    m_bytes.append(bytes.data(), bytes.size());
    return wasEmpty && !bytes.empty();
}

bool OutputBatch::HasRoom() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bytes.size() < kLimit;
}

std::string OutputBatch::Take()
{
    std::string taken;
    std::lock_guard<std::mutex> lock(m_mutex);
    taken.swap(m_bytes);
    return taken;
}
