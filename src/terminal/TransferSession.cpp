/*
 * Serves the controller's file-transfer blocks for the link thread. HandleBlock checks the ENQ STX
 * prefix and dispatches on the letter to the open, chunk, data and close handlers; each reply goes
 * out through Io framed as STX, letter, body, ETB. Arm sets a one-shot grant that the next open in
 * that direction consumes. A load streams an opened file in kChunkBytes chunks, and a save
 * collects its bytes in memory and writes them only on close. m_start, set at each open, and the
 * clock time the transfer for the close notice.
 */
#include "TransferSession.h"

#include <chrono>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "SafeFile.h"

namespace
{
// The five-character status field of an accepted reply; refusals put a negative code in its place.
const std::string kAccepted = "    0";

// The three bytes reserved beyond body and data are STX, the letter and ETB. Example: Reply('A',
// kAccepted) yields STX, 'A', "    0", ETB.
std::string Reply(char letter, const std::string& body, const std::string& data = std::string())
{
    std::string reply;
    reply.reserve(body.size() + data.size() + 3);
    reply += '\x02';
    reply += letter;
    reply += body;
    reply += data;
    reply += '\x17';
    return reply;
}

std::uint32_t SteadyMilliseconds()
{
    using namespace std::chrono;
    // The count wraps to 32 bits about every 49.7 days, which Close's unsigned subtraction
    // tolerates.
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// True when the first `limit` bytes of `file` from where it stands hold an ETB (0x17); the
// file is back where it was after.
bool HoldsBlockEnd(std::FILE* file, std::uint64_t limit)
{
    // The position is saved so that, after the scan, SendChunk still starts from where the file
    // stood.
    const long start = std::ftell(file);
    char buffer[16 * 1024];
    bool found = false;
    std::uint64_t scanned = 0;
    std::size_t count = 0;
    while (!found && scanned < limit && (count = std::fread(buffer, 1, sizeof buffer, file)) > 0)
    {
        found = std::memchr(buffer, 0x17, count) != nullptr;
        scanned += count;
    }
    // Clears the end-of-file or error flag that the scan may have left.
    std::clearerr(file);
    std::fseek(file, start, SEEK_SET);
    return found;
}

std::string DirectoryOf(const std::string& path)
{
    // Example: "a/b.txt" gives "a", "/x" gives "/", and "x" gives ".".
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}
}

TransferSession::TransferSession() : m_clock(&SteadyMilliseconds) {}

TransferSession::~TransferSession()
{
    CloseRead();
}

void TransferSession::Arm(TransferDirection direction, const std::string& path)
{
    // An empty path clears the grant.
    m_armed = !path.empty();
    m_armedDirection = direction;
    m_armedPath = path;
}

int TransferSession::HandleBlock(const std::string& block, Io& io)
{
    if (block.size() < 3 || block[0] != '\x05' || block[1] != '\x02')
        return 0;
    const std::string data = block.substr(3);
    switch (block[2])
    {
    case 'A':
        return OpenRead(data, io);
    case 'B':
        return OpenWrite(data, io);
    case 'C':
        return SendChunk(io);
    case 'D':
        if (!m_saving)
            return 0;
        // The check comes before the append, so the buffer never passes kMaxFileBytes. Once
        // abandoned, later 'D' blocks are ignored because m_saving is false.
        if (m_saveBytes.size() + data.size() > kMaxFileBytes)
        {
            Abandon(io, "the file is larger than 64 MB");
            return 0;
        }
        m_saveBytes += data;
        return 0;
    case 'E':
        return Close(io);
    default:
        return 0;
    }
}

int TransferSession::OpenRead(const std::string& name, Io& io)
{
    // The timer starts at every open, even a refused one.
    m_start = m_clock();
    // A new open ends any save, without writing it, and any load in progress.
    if (m_saving)
        Abandon(io, "the controller started another transfer");
    CloseRead();

    const bool granted = m_armed && m_armedDirection == TransferDirection::Load;
    if (granted)
    {
        m_armed = false;  // one open per grant
        // Opened without blocking (a FIFO would wait for a writer) and taken only when it
        // is a plain file within the size limit.
        struct stat info{};
        const int fd = open(m_armedPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        const bool plain = fd >= 0 && fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
        const bool small = plain && static_cast<std::uint64_t>(info.st_size) <= kMaxFileBytes;
        // On success the FILE owns fd; otherwise fd is closed below.
        std::FILE* file = small ? fdopen(fd, "rb") : nullptr;
        if (file)
        {
            m_readFile = file;
            m_readBytes = 0;
            // A chunk ends at its first ETB on the controller's side: the file goes out as
            // it is, but the user learns why the controller may have less of it.
            if (HoldsBlockEnd(file, kMaxFileBytes))
                io.Notice("\nWARNING: " + m_armedPath +
                          " holds the byte 17 (hex), which ends a transfer block; the controller may "
                          "receive the file cut short.\n");
            if (!io.Send(Reply('A', kAccepted)))
                return 10;
            io.Diagnostic("\nFile Open for Read Success!");
            return 0;
        }
        if (fd >= 0)
            close(fd);
        io.Notice(std::string("\nFILE NOT LOADED: ") +
                  (plain && !small ? "the file is larger than 64 MB; " : "the file cannot be read; ") + m_armedPath +
                  " was not sent.\n");
    }
    else
        io.Diagnostic("\nOpen request for \"" + name + "\" refused: no file was chosen with Load");
    // The refused reply covers both an open without a grant and a granted file that cannot be
    // used; the grant is spent either way.
    if (!io.Send(Reply('A', "-1046")))
        return 11;
    io.Diagnostic("\nFile Open for Read Failure");
    return 0;
}

int TransferSession::OpenWrite(const std::string& name, Io& io)
{
    m_start = m_clock();
    if (m_saving)
        Abandon(io, "the controller started another transfer");
    CloseRead();

    const bool granted = m_armed && m_armedDirection == TransferDirection::Save;
    // The grant is used up even when the file then proves unwritable.
    if (granted)
        m_armed = false;
    // The save replaces the file by renaming a new one over it, which its folder allows even
    // where the file itself is protected: both must be writable for this user.
    const bool writable = granted && MayWriteFile(m_armedPath) &&
                          faccessat(AT_FDCWD, DirectoryOf(m_armedPath).c_str(), W_OK | X_OK, AT_EACCESS) == 0;
    if (writable)
    {
        m_saving = true;
        m_savePath = m_armedPath;
        m_saveBytes.clear();
        if (!io.Send(Reply('B', kAccepted)))
            return 12;
        io.Diagnostic("\nFile Open for Write Success!");
        return 0;
    }
    if (!granted)
        io.Diagnostic("\nOpen request for \"" + name + "\" refused: no file was chosen with Save");
    else
        io.Notice("\nFILE NOT SAVED: the file or its folder cannot be written; " + m_armedPath +
                  " was left unchanged.\n");
    if (!io.Send(Reply('B', "-1070")))
        return 13;
    io.Diagnostic("\nFile Open for Write Failure");
    return 0;
}

int TransferSession::SendChunk(Io& io)
{
    char buffer[kChunkBytes];
    std::size_t count = 0;
    // Example: a 1000-byte file goes out as chunks of 499, 499 and 2 bytes, then the EOF reply.
    // 'C' with no open load gets that EOF reply at once.
    if (m_readFile && m_readBytes < kMaxFileBytes)
        count = std::fread(buffer, 1, sizeof buffer, m_readFile);
    if (count > 0)
    {
        m_readBytes += count;
        io.Diagnostic("\nSending File Chunk!");
        return io.Send(Reply('C', kAccepted, std::string(buffer, count))) ? 0 : 14;
    }
    io.Diagnostic("\nSending EOF");
    return io.Send(Reply('C', kAccepted, "\x1A")) ? 0 : 15;
}

int TransferSession::Close(Io& io)
{
    // A close with nothing open still gets the accepted reply, but no time notice.
    const bool open = m_saving || m_readFile;
    if (open)
    {
        if (m_saving)
        {
            m_saving = false;
            std::string error;
            if (!WriteFileSafely(m_savePath, m_saveBytes, &error))
            {
                io.Notice("\nUnable to save file!\n");
                io.Diagnostic("\nSaving " + m_savePath + " failed: " + error);
            }
            m_saveBytes.clear();
            // Gives back the memory of up to 64 MB of saved bytes.
            m_saveBytes.shrink_to_fit();
        }
        CloseRead();
        const std::uint32_t elapsed = m_clock() - m_start;  // unsigned: a wrapped tick still subtracts right
        char report[64];
        // Example: 1234 ms prints "File load time: 1.234 sec".
        std::snprintf(report, sizeof report, "File load time: %0.3f sec\n", elapsed / 1000.0);
        io.Notice(report);
    }
    if (!io.Send(Reply('E', kAccepted)))
        return 16;
    io.Diagnostic("\nFile Closed!");
    return 0;
}

void TransferSession::Abandon(Io& io, const std::string& why)
{
    CloseRead();
    // An abandoned load only closes its file; only a save gets a notice.
    if (!m_saving)
        return;
    m_saving = false;
    m_saveBytes.clear();
    m_saveBytes.shrink_to_fit();
    io.Notice("\nFILE NOT SAVED: " + why + "; " + m_savePath + " was left unchanged.\n");
}

void TransferSession::CloseRead()
{
    if (m_readFile)
        std::fclose(m_readFile);
    // Reset after fclose, so the destructor and later opens never close the file twice.
    m_readFile = nullptr;
}
