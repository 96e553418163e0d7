/*
 * Tests SaveDocumentSafely, which writes a document to a path and returns whether it succeeded.
 * Each test gets a fresh temporary directory, removed recursively afterwards. The helpers read and
 * write raw bytes and count the files in the directory, so a leftover temporary file shows.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <wx/dir.h>

#include "CoreTestSupport.h"
#include "SafeSave.h"

using coretest::ReadDoc;

namespace
{
class SafeSaveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // CreateTempFileName reserves a unique name as a file; removing that file and making a
        // directory of the same name yields a unique directory.
        m_dir = wxFileName::CreateTempFileName(wxS("roventa-save"));
        wxRemoveFile(m_dir);
        wxFileName::Mkdir(m_dir);
    }
    void TearDown() override
    {
        wxFileName::Rmdir(m_dir, wxPATH_RMDIR_RECURSIVE);
    }
    wxString File(const char* name) const { return m_dir + wxS("/") + wxString::FromUTF8(name); }
    static std::string Read(const wxString& path)
    {
        std::ifstream in(path.fn_str(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void Write(const wxString& path, const std::string& bytes)
    {
        std::ofstream(path.fn_str(), std::ios::binary) << bytes;
    }
    size_t FileCount() const
    {
        wxArrayString files;
        // Hidden files count too, so a dot-named temporary would be seen. Files inside
        // subdirectories are not counted.
        return wxDir::GetAllFiles(m_dir, &files, wxString(), wxDIR_FILES | wxDIR_HIDDEN);
    }

    wxString m_dir;
};
}

// The file's mode 0640 survives the save, its content is replaced, and lines read with LF are
// written with CRLF.
TEST_F(SafeSaveTest, ReplacesTheFileKeepingItsPermissions)
{
    const wxString path = File("robot.vq");
    Write(path, "old contents");
    ::chmod(path.fn_str(), 0640);
    auto doc = ReadDoc(".PROGRAM a()\nX\n.END\n");
    ASSERT_TRUE(SaveDocumentSafely(*doc, path));
    EXPECT_EQ(Read(path), ".PROGRAM a()\r\nX\r\n.END\r\n");
    struct stat st;
    ASSERT_EQ(::stat(path.fn_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(FileCount(), 1u);  // no temporary file left
}

// Saving through a symbolic link writes into the file it points to and leaves the link a link, as
// lstat shows.
TEST_F(SafeSaveTest, CreatesANewFileAndFollowsSymbolicLinks)
{
    auto doc = ReadDoc(".PROGRAM a()\n.END\n");
    const wxString fresh = File("caf\xc3\xa9.vq");
    ASSERT_TRUE(SaveDocumentSafely(*doc, fresh));
    EXPECT_EQ(Read(fresh), ".PROGRAM a()\r\n.END\r\n");

    const wxString real = File("real.vq");
    const wxString link = File("link.vq");
    Write(real, "old");
    ASSERT_EQ(::symlink(real.fn_str(), link.fn_str()), 0);
    ASSERT_TRUE(SaveDocumentSafely(*doc, link));
    struct stat st;
    ASSERT_EQ(::lstat(link.fn_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(Read(real), ".PROGRAM a()\r\n.END\r\n");
}

TEST_F(SafeSaveTest, FailureLeavesTheFileAsItWas)
{
    auto doc = ReadDoc(".PROGRAM a()\n.END\n");
    EXPECT_FALSE(SaveDocumentSafely(*doc, File("missing/dir/robot.vq")));
    EXPECT_FALSE(SaveDocumentSafely(*doc, wxString()));

    // The rename fails at the last step (a directory stands where the file would go):
    // nothing changes and the temporary file is gone.
    const wxString path = File("robot.vq");
    Write(File("keep.vq"), "old contents");
    ASSERT_TRUE(wxFileName::Mkdir(path));
    Write(path + wxS("/inside"), "x");
    EXPECT_FALSE(SaveDocumentSafely(*doc, path));
    EXPECT_EQ(Read(path + wxS("/inside")), "x");
    EXPECT_EQ(Read(File("keep.vq")), "old contents");
    // keep.vq is the only file counted, since "inside" lies in a subdirectory, so no temporary
    // file remains.
    EXPECT_EQ(FileCount(), 1u);
}
