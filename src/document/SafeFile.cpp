/*
 * Writes whole files so that a failure leaves the old contents in place. WriteFileSafely writes a
 * hidden temporary file in the target's folder, syncs it, then renames it over the target.
 * WriteFileSafelyOrInPlace decides between that route and rewriting an existing file through its
 * own descriptor. Fail turns the current errno into the step's message, so every failing path sets
 * or restores errno before calling it.
 */
#include "SafeFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Always returns false, so callers can write `return Fail(...)`.
bool Fail(std::string* error, const char* step)
{
    if (error)
        *error = std::string(step) + ": " + std::strerror(errno);
    return false;
}

// Examples: "a" gives ".", "/a" gives "/", "d/a" gives "d".
std::string DirectoryOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

bool WriteAll(int fd, const std::string& bytes)
{
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0)
    {
        // A partial write advances the pointer and loops; an EINTR retries the same call.
        const ssize_t written = ::write(fd, data, left);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}
}  // namespace

bool WriteFileSafely(const std::string& path, const std::string& bytes, std::string* error)
{
    if (path.empty())
    {
        errno = ENOENT;
        return Fail(error, "empty file name");
    }

    // Replace the file a link names, not the link.
    std::string target = path;
    struct stat existing {};
    // stat follows links, so a link to a regular file passes this check.
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists)
    {
        if (!S_ISREG(existing.st_mode))
        {
            errno = EISDIR;
            return Fail(error, "not a regular file");
        }
        char resolved[PATH_MAX];
        // If realpath fails, `target` stays the given path.
        if (::realpath(path.c_str(), resolved))
            target = resolved;
    }

    const std::string directory = DirectoryOf(target);
    // A hidden name beside the target: ".<name>.XXXXXX".
    const size_t slash = target.rfind('/');
    const size_t baseStart = slash == std::string::npos ? 0 : slash + 1;
    // Example: "/x/conf.ini" gives "/x/.conf.ini.XXXXXX", whose X's mkstemp replaces. Being in the
    // same folder keeps the rename on one filesystem, which rename requires.
    const std::string temp = target.substr(0, baseStart) + "." + target.substr(baseStart) + ".XXXXXX";
    std::string name = temp;
    const int fd = ::mkstemp(&name[0]);
    if (fd < 0)
        return Fail(error, "create temporary file");

    mode_t mode;
    // The mask 07777 keeps the permission bits plus the setuid, setgid and sticky bits, and drops
    // the file type.
    if (exists)
        mode = existing.st_mode & 07777;
    else
    {
        // The umask can only be read by setting it, so it is set back at once.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }

    bool ok = WriteAll(fd, bytes);
    const char* step = "write";
    // mkstemp creates the file with mode 0600, so the wanted mode must be applied here.
    if (ok && !(ok = ::fchmod(fd, mode) == 0))
        step = "set permissions";
    if (ok && !(ok = ::fsync(fd) == 0))
        step = "sync";
    // close may overwrite errno, so the failing step's reason is saved first.
    const int savedErrno = errno;
    if (::close(fd) != 0 && ok)
    {
        ok = false;
        step = "close";
    }
    else
        errno = savedErrno;
    // rename swaps in the new file in one step, so readers see either the old file or the new one.
    if (ok && ::rename(name.c_str(), target.c_str()) != 0)
    {
        ok = false;
        step = "rename";
    }
    if (!ok)
    {
        // unlink may change errno, so the reason is saved around it.
        const int reason = errno;
        ::unlink(name.c_str());
        errno = reason;
        return Fail(error, step);
    }

    // Make the rename itself durable; a failure here no longer endangers the file.
    const int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0)
    {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool MayWriteFile(const std::string& path)
{
    struct stat existing {};
    if (path.empty())
        return false;
    if (::stat(path.c_str(), &existing) != 0)
        return errno == ENOENT;
    // AT_EACCESS checks with the effective user and group IDs.
    return S_ISREG(existing.st_mode) && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

bool WriteFileSafelyOrInPlace(const std::string& path, const std::string& bytes, std::string* error)
{
    struct stat existing {};
    const bool exists = !path.empty() && ::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
    char resolved[PATH_MAX];
    const std::string target = exists && ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
    // Creating the temporary file and renaming it both need write and search rights on the folder.
    const bool directoryTakesFiles =
        ::faccessat(AT_FDCWD, DirectoryOf(target).c_str(), W_OK | X_OK, AT_EACCESS) == 0;
    // New files, writable folders and files the user may not write all take the temporary-file
    // route, which reports its own failure.
    if (!exists || directoryTakesFiles || !MayWriteFile(target))
        return WriteFileSafely(path, bytes, error);

    // O_NONBLOCK: should the name have become a pipe meanwhile, opening must not wait.
    const int fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Fail(error, "open in place");
    struct stat opened {};
    // The name may have changed since the stat above, so the opened descriptor is checked again
    // before truncating.
    bool ok = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode);
    const char* step = "not a regular file";
    if (ok && !(ok = ::ftruncate(fd, 0) == 0))
        step = "truncate";
    if (ok && !(ok = WriteAll(fd, bytes)))
        step = "write";
    if (ok && !(ok = ::fsync(fd) == 0))
        step = "sync";
    const int reason = errno;
    // A failure to close counts only after every earlier step succeeded; otherwise the earlier
    // step's reason is restored and reported.
    if (::close(fd) != 0 && ok)
        return Fail(error, "close");
    errno = reason;
    return ok || Fail(error, step);
}
