#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>

// The controller output that the link thread hands to the window: one pending batch that
// the link appends to and the window takes whole when it is free. It is bounded: once it
// holds kLimit bytes the link stops reading its socket (TCP then holds the controller back)
// until the window has taken it, so a controller that sends faster than the window shows
// costs neither memory nor the window's answers to the user. Nothing appended is dropped.
// Safe to use from both threads.
class OutputBatch
{
public:
    static constexpr std::size_t kLimit = 256 * 1024;

    // Appends `bytes` (whatever the size: the link stops reading before the next ones).
    // True when the batch was empty before: the window has to be told that output waits.
    bool Append(std::string_view bytes);
    // True while the batch holds less than kLimit bytes.
    bool HasRoom() const;
    // Everything appended since the last take, in order; empty when nothing waits.
    std::string Take();

private:
    mutable std::mutex m_mutex;
    std::string m_bytes;
};
