// Saving and opening as the file system allows: a file the user may not write is never
// replaced, Save As without a document writes nothing, and a file that is no regular file
// (a named pipe) is refused at once.

#include "StyledTextCtrl.h"  // first: see there

#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "../document/WriteProtection.h"
#include "AppTestSupport.h"
#include "BackupDocument.h"
#include "CommandIds.h"
#include "FrameCommandSupport.h"

namespace
{
using framecmd::FileBytes;

const char* const kFile = ".PROGRAM main()\r\nHOME\r\n.END\r\n";

class MainFrameFileSystemTest : public framecmd::FrameCommandTest
{
};
}  // namespace

TEST_F(MainFrameFileSystemTest, SaveOverAFileTheUserMayNotWriteFailsAndKeepsIt)
{
    MainFrame* frame = OpenBytes(kFile);
    frame->m_document->m_programs[0]->m_lines[1] = "SPEED 1";
    frame->m_modified = true;
    const std::uint32_t crc = frame->m_fileCrc;
    ::chmod(m_file.fn_str(), 0444);
    const WriteProtection file(std::string(m_file.fn_str()));
    if (!file.Holds())
        GTEST_SKIP() << "the file cannot be write-protected here (root without the immutable attribute)";

    Dialogs().AnswerMessage(wxID_OK);
    framecmd::RunCommand(frame, ID_SAVE);
    ASSERT_EQ(Dialogs().Count(), 1u) << "protected by " << file.How();
    EXPECT_EQ(Dialogs().Last().message, wxS("Unable to save file, please use Save As and choose a different file name!"));
    EXPECT_EQ(Dialogs().Last().caption, wxS("Message"));
    EXPECT_EQ(FileBytes(m_file), kFile);
    EXPECT_TRUE(frame->m_modified);
    EXPECT_EQ(frame->m_fileCrc, crc);

    // Save As onto it fails the same way, keeping the path it had.
    const wxString other = m_dir.File(wxS("other.vq"));
    frame->SaveTo(other);
    Dialogs().AnswerFile(m_file);
    Dialogs().AnswerMessage(wxID_OK);
    framecmd::RunCommand(frame, ID_SAVEAS);
    EXPECT_EQ(Dialogs().Last().message, wxS("Unable to save file!"));
    EXPECT_EQ(FileBytes(m_file), kFile);
    EXPECT_EQ(frame->m_path, other);
    struct stat info {};
    ::stat(m_file.fn_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0444u);
}

TEST_F(MainFrameFileSystemTest, SaveAsWithoutADocumentDoesNothing)
{
    MainFrame* frame = MakeFrame();
    ASSERT_EQ(frame->m_document, nullptr);
    const wxString existing = m_dir.Write(wxS("existing.vq"), kFile);
    framecmd::RunCommand(frame, ID_SAVEAS);
    EXPECT_EQ(Dialogs().Count(), 0u) << "no file dialog: there is nothing to write";
    EXPECT_EQ(FileBytes(existing), kFile);
    EXPECT_EQ(frame->m_path, wxString());
}

TEST_F(MainFrameFileSystemTest, ANamedPipeIsRefusedAtOnce)
{
    MainFrame* frame = OpenBytes(kFile);
    const wxString pipe = m_dir.File(wxS("pipe.vq"));
    ASSERT_EQ(::mkfifo(pipe.fn_str(), 0600), 0);
    // Someone holds the pipe open for a moment, so that a reader that wrongly waits on it
    // reads a line and then the end instead of hanging the test.
    std::thread holder([name = std::string(pipe.fn_str())] {
        const int fd = ::open(name.c_str(), O_RDWR);
        if (fd < 0)
            return;
        (void)!::write(fd, ".PROGRAM piped()\n.END\n", 22);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ::close(fd);
    });

    Dialogs().AnswerMessage(wxID_NO);  // "Save Changes to existing file before opening new?"
    Dialogs().AnswerMessage(wxID_OK);
    frame->OpenFile(pipe);
    holder.join();

    ASSERT_GE(Dialogs().Count(), 1u);
    EXPECT_EQ(Dialogs().Last().message, wxS("Unable To Open File: ") + pipe);
    EXPECT_EQ(frame->m_path, m_file);
    EXPECT_EQ(frame->m_document->m_sections.size(), 1u);
    EXPECT_EQ(frame->FileCrc32(pipe), 0u);
}
