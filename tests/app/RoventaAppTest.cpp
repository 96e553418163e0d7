// What start-up installs (the configuration object) and how it reads its argument.

#include <fstream>
#include <string>

#include <wx/config.h>
#include <wx/fileconf.h>

#include "AppTestSupport.h"

namespace
{
// SetUp detaches the global configuration and keeps it. TearDown puts it back; Set then returns
// the object the test installed, which is deleted.
class RoventaAppTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        m_previous = wxConfigBase::Set(nullptr);
    }
    void TearDown() override
    {
        delete wxConfigBase::Set(m_previous);
        GuiTest::TearDown();
    }
    wxConfigBase* m_previous = nullptr;
};

TEST_F(RoventaAppTest, ConfigurationIsAVelmoraFileInTheHome)
{
    wxConfigBase* config = RoventaApp::InstallConfig();
    EXPECT_EQ(wxConfigBase::Get(false), config);
    EXPECT_NE(dynamic_cast<wxFileConfig*>(config), nullptr);
    EXPECT_EQ(config->GetAppName(), wxS("Velmora"));

    ASSERT_TRUE(config->Write(wxS("/Roventa/HostName"), wxS("192.168.0.2")));
    ASSERT_TRUE(config->Flush());
    // wxFileConfig's local file for "Velmora" must lie under the home directory, and it must exist
    // once Flush has written it.
    const wxString file = wxFileConfig::GetLocalFileName(wxS("Velmora"));
    EXPECT_TRUE(file.StartsWith(wxGetHomeDir())) << file;
    EXPECT_TRUE(wxFileExists(file)) << file;

    // A second configuration object reads what the first flushed.
    RoventaApp::InstallConfig();
    wxString host;
    EXPECT_TRUE(wxConfigBase::Get()->Read(wxS("/Roventa/HostName"), &host));
    EXPECT_EQ(host, wxS("192.168.0.2"));
    // DeleteAll also removes the local file, so no test data stays in the home directory.
    wxConfigBase::Get()->DeleteAll();
}
// TearDown clears the stored arguments, because they point into the test's stack arrays.
class FirstArgumentTest : public GuiTest
{
protected:
    void TearDown() override
    {
        RoventaApp::SetRawArguments(0, nullptr);
        GuiTest::TearDown();
    }
    TempDir m_dir;
};

TEST_F(FirstArgumentTest, OnlyTheFirstArgumentCounts)
{
    char program[] = "roventa";
    char first[] = "/robots/cell 1.vq";
    char second[] = "/robots/other.vq";
    char* argv[] = {program, first, second, nullptr};
    // A count of 1 leaves only the program name, so there is no first argument. With 3, only
    // argv[1] is returned and argv[2] is ignored.
    RoventaApp::SetRawArguments(1, argv);
    EXPECT_EQ(RoventaApp::FirstArgument(), wxString());
    RoventaApp::SetRawArguments(3, argv);
    EXPECT_EQ(RoventaApp::FirstArgument(), wxS("/robots/cell 1.vq"));
}

// File names are bytes; whatever they are, the argument must name the same file again.
TEST_F(FirstArgumentTest, NamesOutsideAsciiStillFindTheirFile)
{
    // One name is valid UTF-8, one holds the lone byte FC that is not, and one is made only of a
    // multi-byte UTF-8 sequence. In each case the file must be found from the argument, and
    // converting back must give the same bytes.
    for (const std::string name : {"Pr\xc3\xbc" "fung.vq", "Pr\xfc" "fung.vq", "\xe3\x83\xad.vq"})
    {
        std::string path = std::string(m_dir.Path().fn_str()) + "/" + name;
        std::ofstream(path, std::ios::binary) << ".END\r\n";
        char program[] = "roventa";
        char* argv[] = {program, &path[0], nullptr};
        RoventaApp::SetRawArguments(2, argv);
        const wxString argument = RoventaApp::FirstArgument();
        EXPECT_TRUE(wxFileName::FileExists(argument)) << path;
        EXPECT_EQ(std::string(wxFileName(argument).GetFullPath().fn_str()), path);
    }
}
}  // namespace
