#pragma once

// Temporary files for the terminal tests.

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

// A temporary directory, removed with its files when the object goes.
class TerminalTempDir
{
public:
    TerminalTempDir()
    {
        char pattern[] = "/tmp/roventa-terminal-XXXXXX";
        m_path = mkdtemp(pattern) ? pattern : "/tmp";
    }
    ~TerminalTempDir()
    {
        if (m_path != "/tmp" && std::getenv("ROVENTA_KEEP_TEST_FILES") == nullptr)
            [[maybe_unused]] int rc = std::system(("rm -rf '" + m_path + "'").c_str());
    }
    TerminalTempDir(const TerminalTempDir&) = delete;
    TerminalTempDir& operator=(const TerminalTempDir&) = delete;

    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline bool FileExists(const std::string& path)
{
    return access(path.c_str(), F_OK) == 0;
}

// File bytes that a transfer must keep: CR LF, SUB (1A), FF, NUL, every byte value but ETB
// (which cannot stand inside a block sent by the controller).
inline std::string AwkwardBytes(std::size_t size, bool withEtb = false)
{
    std::string bytes;
    for (std::size_t i = 0; bytes.size() < size; ++i)
    {
        switch (i % 7)
        {
        case 0: bytes += "\r\n"; break;
        case 1: bytes += '\x1A'; break;
        case 2: bytes += '\xFF'; break;
        case 3: bytes += '\0'; break;
        case 4: bytes += withEtb ? '\x17' : 'E'; break;
        default: bytes += static_cast<char>(' ' + (i * 13) % 200); break;
        }
    }
    bytes.resize(size);
    for (char& c : bytes)
        if (!withEtb && c == '\x17')
            c = 'e';
    return bytes;
}
