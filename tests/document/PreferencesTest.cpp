/*
 * Checks Preferences, which keeps an encoding number in an 'initial.ini' file of the form
 * '[ENCODE] n'. The tests cover parsing that line, reading it at construction, asking the user
 * when the file is missing, writing exact bytes on change, recognising backup extensions and
 * converting bytes with the chosen encoding. The fixture gives each test its own temporary folder.
 * It also swaps in a UserPrompt handler that records every question as 'caption: message' and
 * returns a chosen answer, so no dialog appears.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <wx/dir.h>
#include <wx/filename.h>

#include "Preferences.h"
#include "UserPrompt.h"
#include "WriteProtection.h"

namespace
{
// A temporary directory with "initial.ini" in it, and a recorder of questions.
class PreferencesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // CreateTempFileName makes a file with a unique name; removing it and making a folder of
        // that name gives a fresh, empty folder.
        m_dir = wxFileName::CreateTempFileName(wxS("roventa-prefs"));
        wxRemoveFile(m_dir);
        wxFileName::Mkdir(m_dir);
        m_ini = m_dir + wxS("/initial.ini");
        // The previous handler is kept so TearDown can restore it. m_answer is read at each call,
        // so a test may set it before constructing Preferences.
        m_previous = UserPrompt::SetHandler([this](const wxString& message, const wxString& caption, long, wxWindow*) {
            m_asked.push_back((caption + wxS(": ") + message).utf8_string());
            return m_answer;
        });
    }
    void TearDown() override
    {
        // The handler is restored before the folder is removed, so later tests see the usual
        // prompts.
        UserPrompt::SetHandler(m_previous);
        wxFileName::Rmdir(m_dir, wxPATH_RMDIR_RECURSIVE);
    }
    void WriteIni(const std::string& contents)
    {
        // Binary mode writes the bytes exactly as given, with no newline added.
        std::ofstream(m_ini.utf8_string(), std::ios::binary) << contents;
    }
    std::string ReadIni()
    {
        std::ifstream in(m_ini.utf8_string(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    wxString m_dir, m_ini;
    // The answer given to every recorded question; it is No unless a test changes it.
    int m_answer = wxNO;
    std::vector<std::string> m_asked;
    UserPrompt::Handler m_previous;
};
}

TEST(ParseEncodingLine, ReadsTheLastLinesLastEncodeValue)
{
    // Only the text after the last newline counts, and within it the last '[ENCODE]'. Digits are
    // read up to the first other character, and a missing number gives 0. The tag is
    // case-sensitive, and a value too large clamps to the largest int.
    const struct { const char* contents; int encoding; } cases[] = {
        {"[ENCODE] 27", 27},
        {"[ENCODE] 27\n", 0},
        {"[ENCODE] 28\n[ENCODE] 3", 3},
        {"[ENCODE]", 0},
        {"[ENCODE] 27x", 27},
        {"[ENCODE] x", 0},
        {"  [ENCODE]   28  ", 28},
        {"[ENCODE] 5 [ENCODE] 28", 28},
        {"[encode] 27", 0},
        {"[ENCODE] -3", -3},
        {"[ENCODE] 99999999999999", 2147483647},
        {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseEncodingLine(c.contents), c.encoding) << c.contents;
}

TEST_F(PreferencesTest, ReadsTheEncodingFromTheFile)
{
    WriteIni("[ENCODE] 27");
    Preferences prefs(m_ini);
    EXPECT_EQ(prefs.GetEncoding(), 27);
    EXPECT_TRUE(m_asked.empty());
}

TEST_F(PreferencesTest, MissingFileAsksAndCreatesOnYes)
{
    m_answer = wxYES;
    Preferences prefs(m_ini);
    ASSERT_EQ(m_asked.size(), 1u);
    // Answering Yes creates the file holding '[ENCODE] 0' with no line end.
    EXPECT_EQ(m_asked[0], "Confirm: Unable to open preference file! Do you want to create it? ");
    EXPECT_EQ(prefs.GetEncoding(), 0);
    EXPECT_EQ(ReadIni(), "[ENCODE] 0");
}

TEST_F(PreferencesTest, MissingFileOnNoWritesNothingAndAsksAgainNextTime)
{
    m_answer = wxNO;
    Preferences first(m_ini);
    // Answering No leaves no file, so each new Preferences asks again.
    Preferences second(m_ini);
    EXPECT_EQ(m_asked.size(), 2u);
    EXPECT_FALSE(wxFileName::FileExists(m_ini));
    EXPECT_EQ(second.GetEncoding(), 0);
}

TEST_F(PreferencesTest, SetEncodingWritesExactBytes)
{
    WriteIni("[ENCODE] 0");
    Preferences prefs(m_ini);
    EXPECT_TRUE(prefs.SetEncoding(28));
    // The file is rewritten in full each time, with no trailing newline.
    EXPECT_EQ(ReadIni(), "[ENCODE] 28");
    EXPECT_EQ(prefs.GetEncoding(), 28);
    EXPECT_TRUE(prefs.SetEncoding(3));
    EXPECT_EQ(ReadIni(), "[ENCODE] 3");
    EXPECT_EQ(Preferences(m_ini).GetEncoding(), 3);
}

TEST_F(PreferencesTest, SetEncodingThatCannotWriteKeepsTheSetting)
{
    WriteIni("[ENCODE] 27");
    Preferences prefs(m_ini);
    // A directory where the file should be: opening it for writing fails.
    wxRemoveFile(m_ini);
    wxFileName::Mkdir(m_ini);
    EXPECT_FALSE(prefs.SetEncoding(3));
    // A failed write keeps the old value in memory and shows a message with the 'Message' caption.
    EXPECT_EQ(prefs.GetEncoding(), 27);
    ASSERT_EQ(m_asked.size(), 1u);
    EXPECT_EQ(m_asked[0], "Message: Unable to create preference file!");
}

// The program's folder may be closed to the user while "initial.ini" in it is not: the
// file is then rewritten where it is, since no temporary file can go beside it.
TEST_F(PreferencesTest, SetEncodingWritesInPlaceWhenOnlyTheFileIsWritable)
{
    WriteIni("[ENCODE] 0");
    Preferences prefs(m_ini);
    {
        const WriteProtection folder(m_dir.utf8_string());
        // When the folder cannot be protected, the rest of the test would show nothing, so it is
        // skipped.
        if (!folder.Holds())
            GTEST_SKIP() << "the folder cannot be write-protected here (root without the immutable attribute)";
        EXPECT_TRUE(prefs.SetEncoding(27)) << "protected by " << folder.How();
        EXPECT_EQ(ReadIni(), "[ENCODE] 27");
        EXPECT_EQ(prefs.GetEncoding(), 27);
        EXPECT_TRUE(m_asked.empty());
        wxArrayString files;
        // Only initial.ini remains in the folder, so no temporary file was left behind.
        EXPECT_EQ(wxDir::GetAllFiles(m_dir, &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN), 1u);
    }
    // Neither the file nor its folder writable: the setting stays.
    const WriteProtection file(m_ini.utf8_string());
    const WriteProtection folder(m_dir.utf8_string());
    // With both the file and its folder protected, the write fails, and the file and the setting
    // both keep 27.
    EXPECT_FALSE(prefs.SetEncoding(3));
    EXPECT_EQ(ReadIni(), "[ENCODE] 27");
    EXPECT_EQ(prefs.GetEncoding(), 27);
}

TEST_F(PreferencesTest, KnowsTheBackupExtensionsIgnoringCase)
{
    WriteIni("[ENCODE] 0");
    Preferences prefs(m_ini);
    // Extensions are compared without case and without a leading dot; 'vqx' shows the whole
    // extension must match.
    for (const char* ext : {"st", "CSV", "vq", "Sy", "if"})
        EXPECT_TRUE(prefs.IsKnownExtension(wxString::FromAscii(ext))) << ext;
    for (const char* ext : {"txt", ".vq", "", "vqx"})
        EXPECT_FALSE(prefs.IsKnownExtension(wxString::FromAscii(ext))) << ext;
}

TEST_F(PreferencesTest, ConvertsWithTheEncodingOfTheFile)
{
    WriteIni("[ENCODE] 27");
    Preferences prefs(m_ini);
    const std::string sjis = "\x83\x76\x83\x8d\x83\x4f\x83\x89\x83\x80";  // "program" in katakana
    // With encoding 27 read from the file, the bytes must decode to the expected text and encode
    // back to the same bytes.
    const wxString text = prefs.BytesToText(sjis);
    EXPECT_EQ(text, wxString::FromUTF8("\xe3\x83\x97\xe3\x83\xad\xe3\x82\xb0\xe3\x83\xa9\xe3\x83\xa0"));
    EXPECT_EQ(prefs.TextToBytes(text), sjis);
}

TEST(DefaultIniPath, EndsInInitialIni)
{
    // Only the end of the path is checked.
    EXPECT_TRUE(Preferences::DefaultIniPath().EndsWith(wxS("initial.ini")));
}
