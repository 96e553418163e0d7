#pragma once

// Takes away the user's right to write a file or a directory for the life of the object,
// and gives it back afterwards. The write bits are cleared; since root writes whatever
// the bits say, a process running as root (as CI does) also sets the file system's
// immutable attribute, which binds root too. Holds() says whether the protection took:
// tests skip the protected part only where neither works (root on a file system without
// the attribute).

#include <string>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

class WriteProtection
{
public:
    explicit WriteProtection(const std::string& path) : m_path(path)
    {
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0)
            return;
        m_mode = info.st_mode & 07777;
        ::chmod(path.c_str(), m_mode & ~0222);
        if (::geteuid() == 0)
            m_immutable = SetImmutable(true);
        m_holds = ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0;
    }
    ~WriteProtection()
    {
        if (m_immutable)
            SetImmutable(false);
        if (m_mode != 0)
            ::chmod(m_path.c_str(), m_mode);
    }
    WriteProtection(const WriteProtection&) = delete;
    WriteProtection& operator=(const WriteProtection&) = delete;

    bool Holds() const { return m_holds; }
    // How the protection was made, for skip messages and reports.
    const char* How() const { return m_immutable ? "immutable attribute (root)" : "write bits cleared"; }

private:
    bool SetImmutable(bool on)
    {
        const int fd = ::open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (ok)
        {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return ok;
    }

    std::string m_path;
    mode_t m_mode = 0;
    bool m_immutable = false;
    bool m_holds = false;
};
