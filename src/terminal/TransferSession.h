#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

// Which way a file moves: Load sends a PC file to the controller ('A', then 'C' chunks),
// Save stores a controller file on the PC ('B', then 'D' data).
enum class TransferDirection
{
    Load,
    Save
};

// The PC's side of the controller's file-transfer requests. Each request arrives as one
// block (ENQ, STX, a letter, data) and is answered as the controller expects:
//   'A' open for reading   -> "\x02A    0\x17" or refused "\x02A-1046\x17"
//   'B' open for writing   -> "\x02B    0\x17" or refused "\x02B-1070\x17"
//   'C' next chunk         -> "\x02C    0" + up to 499 bytes + "\x17", at the end "\x02C    0\x1A\x17"
//   'D' data to write      -> no reply
//   'E' close              -> "\x02E    0\x17", and the page is told "File load time: x.xxx sec\n"
//
// The controller never chooses a path on this computer: an open request is granted only
// when the user armed it (Arm), once, in that direction, for the file the user chose; any
// other open request gets the refused reply and the link goes on. A saved file is kept in
// memory and written with the one safe file write only at 'E', so a link that ends first
// leaves the user's file as it was. Both directions stop at kMaxFileBytes. A granted load
// that cannot be served says so on the screen ("FILE NOT LOADED"); a file holding ETB is
// sent as it is, after a warning that the controller may receive it cut short. 'C', 'D'
// and 'E' with no open transfer get the end-of-file reply, nothing, and the close reply.
//
// Used by the link thread only.
class TransferSession
{
public:
    static constexpr std::uint64_t kMaxFileBytes = 64ull * 1024 * 1024;
    static constexpr std::size_t kChunkBytes = 499;

    // Where replies, notices for the terminal and diagnostics go.
    class Io
    {
    public:
        virtual ~Io() = default;
        // Sends the whole reply; false when it could not be sent.
        virtual bool Send(const std::string& bytes) = 0;
        // A line for the terminal screen.
        virtual void Notice(const std::string& text) = 0;
        // A diagnostic for the developer (not shown to the user).
        virtual void Diagnostic(const std::string& text) = 0;
    };

    TransferSession();
    ~TransferSession();
    TransferSession(const TransferSession&) = delete;
    TransferSession& operator=(const TransferSession&) = delete;

    // Grants the next open request of `direction` for `path` (replacing an earlier grant).
    void Arm(TransferDirection direction, const std::string& path);

    // Serves one block (ENQ STX letter data, without its ETB). Returns 0, or the exit code
    // of the reply that could not be sent: 10/11 'A', 12/13 'B', 14/15 'C', 16 'E'. Blocks
    // shorter than three bytes, not starting with ENQ STX, or with another letter are
    // ignored.
    int HandleBlock(const std::string& block, Io& io);

    // Abandons the transfer in progress (the link ended, or a block was lost). A save in
    // progress writes nothing and a notice says that the file was left unchanged.
    void Abandon(Io& io, const std::string& why);

    // True between a granted 'B' and its 'E'.
    bool SaveInProgress() const { return m_saving; }
    bool LoadInProgress() const { return m_readFile != nullptr; }

    // The millisecond clock for the load-time report (a steady clock unless set).
    void SetClock(std::function<std::uint32_t()> clock) { m_clock = std::move(clock); }

private:
    int OpenRead(const std::string& name, Io& io);
    int OpenWrite(const std::string& name, Io& io);
    int SendChunk(Io& io);
    int Close(Io& io);
    void CloseRead();

    std::function<std::uint32_t()> m_clock;
    bool m_armed = false;
    TransferDirection m_armedDirection = TransferDirection::Load;
    std::string m_armedPath;

    std::FILE* m_readFile = nullptr;
    std::uint64_t m_readBytes = 0;
    bool m_saving = false;
    std::string m_savePath;
    std::string m_saveBytes;
    std::uint32_t m_start = 0;
};
