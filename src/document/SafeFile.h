#pragma once

#include <string>

// Replaces the file at `path` (a narrow file name) with `bytes` so that the file is never
// left half written: the bytes go into a new temporary file in the same directory, which
// is flushed and synced and then renamed over the target. An existing target keeps its
// permission bits, and a symbolic link is followed (the file it names is replaced); a new
// file gets the usual permissions (0666 less the umask).
//
// Returns false when any step fails; the target is then exactly as it was and no
// temporary file is left behind. `error` (optional) receives the failing step and the
// system's reason.
bool WriteFileSafely(const std::string& path, const std::string& bytes, std::string* error = nullptr);
