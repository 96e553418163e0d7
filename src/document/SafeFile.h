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

// True when the user may replace the file at `path`: an existing file must be a regular
// file (a link is followed) that the effective user may write. A missing file counts as
// writable; whether its directory takes it shows when it is written.
bool MayWriteFile(const std::string& path);

// Writes like WriteFileSafely, except where the file's directory takes no new file while
// the file itself may be written: then the file is rewritten in place (truncated, written,
// synced). Meant for small settings files in a folder the user may not change.
bool WriteFileSafelyOrInPlace(const std::string& path, const std::string& bytes, std::string* error = nullptr);
