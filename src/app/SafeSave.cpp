/*
 * Saves a document by serializing it completely in memory first. The bytes go into a hidden
 * temporary file beside the resolved target, which gets its permissions, is synced and closed,
 * then renamed over the target, and finally the directory is synced. A failure before the rename
 * removes the temporary file and returns false.
 */
#include "SafeSave.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/filename.h>

#include "BackupDocument.h"

namespace
{
// write may take fewer bytes than asked, so it loops. EINTR retries; zero or any other error
// fails.
bool WriteAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size())
    {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The file that `path` names, with symbolic links resolved; `path` itself when it does
// not exist yet.
std::string TargetFile(const std::string& path)
{
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved))
        return resolved;
    return path;
}

mode_t NewFileMode()
{
    // The umask can only be read by setting it, so it is set to zero and restored at once; a mask
    // of 022 gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}
}

bool SaveDocumentSafely(BackupDocument& document, const wxString& path)
{
    if (path.empty())
        return false;
    std::ostringstream out;
    if (!document.Write(out))
        return false;
    const std::string bytes = out.str();

    const std::string target = TargetFile(std::string(path.fn_str()));
    if (target.empty())
        return false;
    const size_t slash = target.rfind('/');
    // For example, "/home/u/a.bak" gives dir "/home/u/", name "a.bak" and temp
    // "/home/u/.a.bak.XXXXXX"; without a slash, temp is "./.a.bak.XXXXXX".
    const std::string dir = slash == std::string::npos ? std::string(".") : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string temp = dir + (slash == std::string::npos ? "/." : ".") + name + ".XXXXXX";
    std::vector<char> pattern(temp.begin(), temp.end());
    pattern.push_back('\0');
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return false;
    temp = pattern.data();

    struct stat existing;
    // Masking with 07777 keeps the setuid, setgid and sticky bits along with the permission bits.
    const mode_t mode = ::stat(target.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : NewFileMode();
    bool ok = WriteAll(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    // close runs even after a failed write, and a failed close also fails the save.
    ok = ::close(fd) == 0 && ok;
    if (ok)
        ok = ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok)
    {
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself reaches the disk with the directory.
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0)
    {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}
