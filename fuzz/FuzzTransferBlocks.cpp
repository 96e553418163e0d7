// Arbitrary received bytes through the stream scanner and the transfer requests, with a
// load and a save armed into a private temporary directory: nothing may crash, every reply
// must be one of the protocol's forms, a save is written only at 'E' and only where the
// user chose, and nothing runs past the size limits.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

#include "LinkScanner.h"
#include "TransferSession.h"

namespace
{
std::string Dir()
{
    static const std::string dir = [] {
        char pattern[] = "/tmp/roventa-fuzz-transfer-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made)
            std::abort();
        std::string d = made;
        std::ofstream(d + "/load.vq", std::ios::binary) << std::string(1200, '\xFF') << "\r\n\x1A\x17";
        return d;
    }();
    return dir;
}

class Io : public TransferSession::Io
{
public:
    bool Send(const std::string& bytes) override
    {
        if (bytes.size() < 8 || bytes.size() > 8 + TransferSession::kChunkBytes || bytes.front() != '\x02' ||
            bytes.back() != '\x17')
            std::abort();
        const char letter = bytes[1];
        if (letter != 'A' && letter != 'B' && letter != 'C' && letter != 'E')
            std::abort();
        return true;
    }
    void Notice(const std::string&) override {}
    void Diagnostic(const std::string&) override {}
};

class Handler : public LinkScanner::Handler
{
public:
    Handler(TransferSession& session, Io& io) : m_session(session), m_io(io) {}
    void Text(const std::string& text) override
    {
        if (text.empty())
            std::abort();
    }
    void Block(const std::string& block) override
    {
        if (block.empty() || block[0] != '\x05' || block.size() > LinkScanner::kMaxBlock)
            std::abort();
        if (m_session.HandleBlock(block, m_io) != 0)
            std::abort();
    }
    void BlockDropped() override { m_session.Abandon(m_io, "dropped"); }

private:
    TransferSession& m_session;
    Io& m_io;
};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string dir = Dir();
    const std::string target = dir + "/save.vq";
    unlink(target.c_str());
    TransferSession session;
    Io io;
    Handler handler(session, io);
    LinkScanner scanner;
    if (size > 0)
        session.Arm(data[0] & 1 ? TransferDirection::Save : TransferDirection::Load,
                    data[0] & 1 ? target : dir + "/load.vq");
    const char* bytes = reinterpret_cast<const char*>(data);
    const size_t cut = size ? data[0] % (size + 1) : 0;
    scanner.Feed(bytes, cut, handler);
    scanner.Feed(bytes + cut, size - cut, handler);
    session.Abandon(io, "end of input");
    if (access(target.c_str(), F_OK) == 0)
    {
        std::ifstream in(target, std::ios::binary | std::ios::ate);
        if (static_cast<uint64_t>(in.tellg()) > TransferSession::kMaxFileBytes)
            std::abort();
    }
    return 0;
}
