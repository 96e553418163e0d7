// The transfer blocks without a socket: replies, the granted and refused opens, the safe
// save, the limits and the requests that come with no open file.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FakeController.h"
#include "TerminalTestFiles.h"
#include "TransferSession.h"

namespace
{
// Records replies, notices and diagnostics; Send can be made to fail.
class RecordingIo : public TransferSession::Io
{
public:
    bool Send(const std::string& bytes) override
    {
        replies.push_back(bytes);
        return sendWorks;
    }
    void Notice(const std::string& text) override { notices.push_back(text); }
    void Diagnostic(const std::string&) override {}

    std::vector<std::string> replies;
    std::vector<std::string> notices;
    bool sendWorks = true;
};

// Expected replies: a leading 0x02 byte, the block letter, a six-character status field and the
// closing 0x17. Grants carry a status of 0 and refusals a negative number, so the A and B forms
// differ only in that field.
const std::string kAcceptA("\x02" "A    0\x17");
const std::string kRefuseA("\x02" "A-1046\x17");
const std::string kAcceptB("\x02" "B    0\x17");
const std::string kRefuseB("\x02" "B-1070\x17");
// The end-of-file reply is a 'C' block whose only data byte is 0x1A. A chunk request gets it once
// the armed file has nothing left, or at once when the file is empty or nothing is open.
const std::string kEof("\x02" "C    0\x1A\x17");
const std::string kClosed("\x02" "E    0\x17");

// Callers leave data empty for requests such as 'C' and 'E' that carry none.
std::string Block(char letter, const std::string& data = std::string())
{
    std::string block = FakeController::Block(letter, data);
    block.pop_back();  // the scanner hands blocks over without their ETB
    return block;
}

class TransferSessionTest : public ::testing::Test
{
protected:
    // Returns HandleBlock's code unchanged: 0 whenever the reply went out, and a distinct nonzero
    // code per reply kind when Send fails.
    int Handle(char letter, const std::string& data = std::string())
    {
        return session.HandleBlock(Block(letter, data), io);
    }
    // dir is declared before session, so it is built first and destroyed last. The session is gone
    // before the temporary folder is removed.
    TerminalTempDir dir;
    TransferSession session;
    RecordingIo io;
};
}

TEST_F(TransferSessionTest, LoadsAFileOf499BytesInOneChunkThenEndOfFile)
{
    const std::string file = dir.File("prog.vq");
    const std::string bytes = AwkwardBytes(499, true);
    WriteBytes(file, bytes);
    std::uint32_t now = 1000;
    // The lambda captures now by reference, so raising now before 'E' changes the time the session
    // reads when it closes.
    session.SetClock([&] { return now; });
    session.Arm(TransferDirection::Load, file);
    // The name sent with 'A' plays no part; only the path given to Arm is read.
    EXPECT_EQ(Handle('A', "whatever.vq"), 0);
    EXPECT_EQ(Handle('C'), 0);
    // All 499 bytes went out in the first chunk, so the second request already gets end-of-file.
    EXPECT_EQ(Handle('C'), 0);
    now += 2500;
    EXPECT_EQ(Handle('E'), 0);
    ASSERT_EQ(io.replies.size(), 4u);
    EXPECT_EQ(io.replies[0], kAcceptA);
    // 507 = 1 start byte + 6 header characters ("C    0") + 499 data bytes + 1 closing 0x17.
    EXPECT_EQ(io.replies[1].size(), 507u);
    EXPECT_EQ(io.replies[1], std::string("\x02" "C    0") + bytes + "\x17");
    EXPECT_EQ(io.replies[2], kEof);
    EXPECT_EQ(io.replies[3], kClosed);
    ASSERT_EQ(io.notices.size(), 2u);  // the file holds ETB: a warning first
    // The clock moved by 2500 between 'A' and 'E' and is reported as 2.500 sec, so ticks are read
    // as thousandths of a second.
    EXPECT_EQ(io.notices[1], "File load time: 2.500 sec\n");
}

TEST_F(TransferSessionTest, ALoadRefusedOrHoldingTheBlockEndSaysSoOnTheScreenFirst)
{
    const std::string big = dir.File("big.vq");
    WriteBytes(big, "");
    // truncate grows the empty file to one byte over kMaxFileBytes without writing any data, the
    // smallest size the limit must refuse.
    ASSERT_EQ(truncate(big.c_str(), static_cast<off_t>(TransferSession::kMaxFileBytes + 1)), 0);
    const std::string withEtb = dir.File("etb.vq");
    WriteBytes(withEtb, std::string("AB\x17" "CD"));
    const std::string plain = dir.File("plain.vq");
    WriteBytes(plain, AwkwardBytes(3000));
    struct Case
    {
        std::string path;
        std::string reply;
        std::string notice;  // empty: none
    };
    const Case cases[] = {
        {big, kRefuseA, "\nFILE NOT LOADED: the file is larger than 64 MB; " + big + " was not sent.\n"},
        {dir.File("missing.vq"), kRefuseA,
         "\nFILE NOT LOADED: the file cannot be read; " + dir.File("missing.vq") + " was not sent.\n"},
        {withEtb, kAcceptA,
         "\nWARNING: " + withEtb +
             " holds the byte 17 (hex), which ends a transfer block; the controller may receive the file cut short.\n"},
        {plain, kAcceptA, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        io.replies.clear();
        io.notices.clear();
        session.Arm(TransferDirection::Load, c.path);
        Handle('A');
        EXPECT_EQ(io.replies, std::vector<std::string>{c.reply});
        EXPECT_EQ(io.notices, c.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.notice});
        // Closing after each case leaves nothing open when the next Arm runs; the close reply is
        // cleared at the top of the next pass.
        Handle('E');
    }
    // The file holding ETB still goes out unchanged.
    session.Arm(TransferDirection::Load, withEtb);
    Handle('A');
    Handle('C');
    // The 0x17 inside the data is sent as is, so this reply holds two of them, one in the data and
    // one closing the block.
    EXPECT_EQ(io.replies.back(), std::string("\x02" "C    0" "AB\x17" "CD\x17"));
}

TEST_F(TransferSessionTest, TheControllerNeverChoosesAPath)
{
    const std::string victim = dir.File("victim.vq");
    WriteBytes(victim, "precious");
    // Nothing armed: both opens are refused, whatever path they name.
    EXPECT_EQ(Handle('A', victim), 0);
    EXPECT_EQ(Handle('B', victim), 0);
    // Armed for loading: a write request is still refused; the grant is for one open.
    session.Arm(TransferDirection::Load, victim);
    EXPECT_EQ(Handle('B', victim), 0);
    // The grant from Arm covers one 'A' of any name. Once it is used and closed, the 'A' naming
    // the same file is refused again.
    EXPECT_EQ(Handle('A', "x"), 0);
    EXPECT_EQ(Handle('E'), 0);
    EXPECT_EQ(Handle('A', victim), 0);
    EXPECT_EQ(io.replies, (std::vector<std::string>{kRefuseA, kRefuseB, kRefuseB, kAcceptA, kClosed, kRefuseA}));
    // No 'B' was ever granted, so the named file keeps its contents.
    EXPECT_EQ(ReadBytes(victim), "precious");
}

TEST_F(TransferSessionTest, SavesOnlyAtTheEndAndThroughTheSafeWrite)
{
    const std::string target = dir.File("backup.vq");
    WriteBytes(target, "old contents");
    session.Arm(TransferDirection::Save, target);
    const std::string bytes = AwkwardBytes(1200);
    EXPECT_EQ(Handle('B', "dummy.vq"), 0);
    // The 1200 bytes arrive as 700 and then 500 in 'D' blocks, with no reply to either.
    EXPECT_EQ(Handle('D', bytes.substr(0, 700)), 0);
    EXPECT_EQ(ReadBytes(target), "old contents");  // nothing written before 'E'
    // SaveInProgress stays true from the granted 'B' until 'E'.
    EXPECT_TRUE(session.SaveInProgress());
    EXPECT_EQ(Handle('D', bytes.substr(700)), 0);
    EXPECT_EQ(Handle('E'), 0);
    EXPECT_EQ(ReadBytes(target), bytes);
    EXPECT_FALSE(session.SaveInProgress());
    EXPECT_EQ(io.replies, (std::vector<std::string>{kAcceptB, kClosed}));
}

TEST_F(TransferSessionTest, AnAbandonedSaveLeavesThePreviousFileAndSaysSo)
{
    const std::string target = dir.File("backup.vq");
    WriteBytes(target, "old contents");
    session.Arm(TransferDirection::Save, target);
    Handle('B');
    Handle('D', "new half");
    // Abandon drops the buffered data and reports through Notice, giving the reason and the target
    // path.
    session.Abandon(io, "the connection ended");
    EXPECT_EQ(ReadBytes(target), "old contents");
    ASSERT_EQ(io.notices.size(), 1u);
    EXPECT_NE(io.notices[0].find("FILE NOT SAVED"), std::string::npos);
    EXPECT_NE(io.notices[0].find(target), std::string::npos);
    // A later 'E' finds nothing open: the close reply, no report, no file work.
    Handle('E');
    EXPECT_EQ(io.replies.back(), kClosed);
    // Abandon left nothing open, so 'E' adds no notice.
    EXPECT_EQ(io.notices.size(), 1u);
}

TEST_F(TransferSessionTest, RequestsWithNoOpenFileGetSafeAnswers)
{
    EXPECT_EQ(Handle('C'), 0);
    // 'D' with no open file is dropped without a reply, while 'C' and 'E' each still get theirs.
    EXPECT_EQ(Handle('D', "stray"), 0);
    EXPECT_EQ(Handle('E'), 0);
    EXPECT_EQ(io.replies, (std::vector<std::string>{kEof, kClosed}));
    EXPECT_TRUE(io.notices.empty());
}

TEST_F(TransferSessionTest, MalformedBlocksAreIgnored)
{
    // Each block is too short, starts with the wrong bytes or names the unused letter 'F'. All of
    // them return 0 and send nothing.
    for (const std::string& block : {std::string("\x05\x02", 2), std::string("\x05\x02" "F", 3),
                                     std::string("xxA"), std::string("\x05" "A", 2), std::string()})
        EXPECT_EQ(session.HandleBlock(block, io), 0);
    EXPECT_TRUE(io.replies.empty());
}

TEST_F(TransferSessionTest, MissingAndUnwritablePathsAreRefused)
{
    session.Arm(TransferDirection::Load, dir.File("missing.vq"));
    Handle('A');
    session.Arm(TransferDirection::Save, dir.File("no/such/dir/file.vq"));
    Handle('B');
    // A directory path is refused at the open just as a missing file is.
    session.Arm(TransferDirection::Load, dir.Path());  // a directory is no file
    Handle('A');
    const std::string fifo = dir.File("fifo.vq");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    session.Arm(TransferDirection::Load, fifo);  // nor is a FIFO, and it must not block
    Handle('A');
    EXPECT_EQ(io.replies, (std::vector<std::string>{kRefuseA, kRefuseB, kRefuseA, kRefuseA}));
}

// The save renames a new file over the old one, which the folder would allow: a file the
// user may not write, or no plain file at all, is refused and stays as it was.
TEST_F(TransferSessionTest, ASaveOverWhatTheUserMayNotWriteIsRefusedAndSaysSo)
{
    const std::string fifo = dir.File("pipe.vq");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::vector<std::string> targets{fifo};
    const std::string readOnly = dir.File("protected.vq");
    WriteBytes(readOnly, "OLD");
    ASSERT_EQ(chmod(readOnly.c_str(), 0444), 0);
    if (geteuid() != 0)  // root may write any file
        targets.push_back(readOnly);

    for (const std::string& target : targets)
    {
        SCOPED_TRACE(target);
        io.replies.clear();
        io.notices.clear();
        // The refusal comes at 'B', before any data. 'D' and 'E' then find nothing open, yet the
        // user still gets exactly one notice.
        session.Arm(TransferDirection::Save, target);
        Handle('B', "dummy.vq");
        Handle('D', "NEW");
        Handle('E');
        EXPECT_EQ(io.replies, (std::vector<std::string>{kRefuseB, kClosed}));
        ASSERT_EQ(io.notices.size(), 1u);
        EXPECT_NE(io.notices[0].find("FILE NOT SAVED"), std::string::npos) << io.notices[0];
        EXPECT_NE(io.notices[0].find(target), std::string::npos) << io.notices[0];
    }
    struct stat info{};
    // lstat looks at the path itself, so this shows the FIFO was not swapped for a plain file by a
    // rename.
    ASSERT_EQ(lstat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(ReadBytes(readOnly), "OLD");
}

TEST_F(TransferSessionTest, AnEmptyFileAnswersTheFirstChunkWithEndOfFile)
{
    const std::string file = dir.File("empty.vq");
    WriteBytes(file, "");
    session.Arm(TransferDirection::Load, file);
    Handle('A');
    // With zero bytes to send, the first chunk request gets end-of-file rather than an empty data
    // block.
    Handle('C');
    EXPECT_EQ(io.replies.back(), kEof);
}

TEST_F(TransferSessionTest, FailedRepliesGiveTheirExitCodes)
{
    const std::string file = dir.File("f.vq");
    WriteBytes(file, "abc");
    io.sendWorks = false;
    session.Arm(TransferDirection::Load, file);
    // A failed accept still opens the file: the next two 'C' requests return 14 for the data chunk
    // and 15 for end-of-file. The repeat 'A' is a refusal, so it returns 11.
    EXPECT_EQ(Handle('A'), 10);
    EXPECT_EQ(Handle('C'), 14);
    EXPECT_EQ(Handle('C'), 15);
    EXPECT_EQ(Handle('A'), 11);
    session.Arm(TransferDirection::Save, dir.File("g.vq"));
    EXPECT_EQ(Handle('B'), 12);
    // The second 'B' is refused because the grant was used, giving 13 rather than 12; 'E' gives
    // 16.
    EXPECT_EQ(Handle('B'), 13);
    EXPECT_EQ(Handle('E'), 16);
}

TEST_F(TransferSessionTest, ATickCounterThatWrapsStillGivesTheTime)
{
    const std::string file = dir.File("f.vq");
    WriteBytes(file, "abc");
    // The counter starts 256 ticks below 2^32. Adding 1234 wraps it to 978, and unsigned
    // subtraction, 978 minus 0xFFFFFF00 modulo 2^32, still gives 1234, that is 1.234 sec.
    std::uint32_t now = 0xFFFFFF00u;
    session.SetClock([&] { return now; });
    session.Arm(TransferDirection::Load, file);
    Handle('A');
    now = 0xFFFFFF00u + 1234u;  // past the wrap
    Handle('E');
    EXPECT_EQ(io.notices.back(), "File load time: 1.234 sec\n");
}
