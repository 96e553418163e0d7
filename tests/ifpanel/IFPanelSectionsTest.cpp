#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "../app/CoreTestSupport.h"
#include "IFPanelSections.h"
#include "PanelTitles.h"
#include "PropertyValues.h"
#include "ShownPanel.h"

namespace
{
using coretest::ReadDoc;
using coretest::TempPrefs;

// 224 plain cells, as the designer's grid holds them.
struct Cells
{
    std::vector<IFControl> controls = std::vector<IFControl>(IFLocation::kCells);
    IFCellArray array{};
    Cells()
    {
        for (int i = 0; i < IFLocation::kCells; ++i)
            array[static_cast<std::size_t>(i)] = &controls[static_cast<std::size_t>(i)];
    }
    IFControl& operator[](int i) { return controls[static_cast<std::size_t>(i)]; }
};

wxString W(const char* s) { return wxString::FromUTF8(s); }
std::string U(const wxString& s) { return s.utf8_string(); }

std::string Section(const std::string& key, const std::vector<std::string>& body)
{
    std::string s = key + "\n";
    for (const std::string& line : body)
        s += line + "\n";
    return s + ".END\n";
}

std::vector<std::string> Lines(const std::string& key, const std::vector<std::string>& body)
{
    std::vector<std::string> lines{key};
    lines.insert(lines.end(), body.begin(), body.end());
    lines.push_back(".END");
    return lines;
}

// The line of every kind, as the writer writes it; captions given per language.
std::vector<std::string> EveryKind(const std::string& cap)
{
    return {
        "0,1,\"" + cap + "Pilot\",\"  Light\",\" \",\" \",10,9,4,3,1001,-1",
        "1,2,\"" + cap + "Push\",\"  Button\",\" \",\" \",10,4,3,2001,-1",
        "2,3,\"" + cap + "Push\",\"  Button\",\"   With\",\"   Lamp\",10,4,3,0,0,2002,1002,0",
        "3,4,1,\"" + cap + "2 Pos\",\"  Switch\",\" \",\" \",10,3,4,2003,2004,-1",
        "4,5,2,\"" + cap + "3 Pos\",\"  Switch\",\" \",\" \",10,3,4,5,2005,2006,2007,0",
        "5,6,\"" + cap + "Digital\",\"  Switch\",10,9,4,1,-1,1010,8,1,2,-1,100.000000,-2.500000,0",
        "6,7,\"" + cap + "Digital\",\" Display\",10,9,3,1,0,1020,16,2",
        "7,8,\"var1\",\"" + cap + "Var\",\" Display\",10,9,5,2,-1",
        "8,9,3,2,4",
        "10,10,\"" + cap + "Monitor\",\" Command\",\"   Push\",\"  Button\",10,4,3,7,\"CMD 1\",0",
        "11,14,\"$str\",\"" + cap + "String\",\" Display\",10,9,0",
        "12,15,2,\"" + cap + "2 Pos\",\"  Switch\",\"   With\",\"   Lamp\",10,3,4,2010,2011,1030,-1",
        "13,16,1,\"" + cap + "3 Pos\",\"  Switch\",\"   With\",\"   Lamp\",10,3,4,2012,2013,2014,1031,0",
        "14,20,whatever," + cap + "x",
        "120,1,\"" + cap + "Far\",\"\",\"\",\"\",10,9,4,3,7,0",
    };
}

class IFPanelSectionsTest : public ::testing::Test
{
protected:
    explicit IFPanelSectionsTest(int encoding = 0) : m_prefs(encoding) {}

    // Reads `text`, binds and reads it into fresh cells.
    IFReadResult Load(const std::string& text)
    {
        m_doc = ReadDoc(text);
        m_sections = std::make_unique<IFPanelSections>(*m_prefs);
        m_sections->Bind(m_doc.get());
        return m_sections->Read(m_cells.array, m_palette);
    }
    const std::vector<std::string>& LinesOf(const char* key) { return m_doc->FindSectionExact(key)->m_lines; }
    // Writes a change to the cells, undoes it and writes again.
    void WriteAfterAnUndoneChange(int pages)
    {
        m_cells[40].SetKind(IFControlKind::PushButton, 0, 2);
        EXPECT_TRUE(m_sections->Write(m_cells.array, m_palette, pages));
        m_cells[40].Reset();
        m_sections->Write(m_cells.array, m_palette, pages);
    }

    TempPrefs m_prefs;
    std::unique_ptr<BackupDocument> m_doc;
    std::unique_ptr<IFPanelSections> m_sections;
    Cells m_cells;
    IFPaletteModel m_palette;
};

TEST_F(IFPanelSectionsTest, EveryKindInThreeLanguagesComesBackByteForByte)
{
    const auto l1 = EveryKind("  ");
    const auto l2 = EveryKind("\xC3\xA4");  // UTF-8 a-umlaut
    const auto l3 = EveryKind("\xE4");      // the same letter in the system code page
    const std::string palette = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,";
    const IFReadResult r = Load(Section(".INTER_PANEL_P", l1) + Section(".INTER_PANEL_LANG2_P", l2) +
                                Section(".INTER_PANEL_LANG3_P", l3) + Section(".INTER_PANEL_COLOR_P", {palette}));
    for (int l = 0; l < 3; ++l)
        EXPECT_TRUE(r.complete[l]) << l;
    EXPECT_TRUE(r.undefinedMet);
    EXPECT_TRUE(r.needsEightPages);
    EXPECT_TRUE(r.paletteComplete);
    EXPECT_EQ(m_cells[9].GetKind(), IFControlKind::StringWindow);
    EXPECT_EQ(m_cells[9].GetWindowCount(), 0);
    EXPECT_EQ(m_cells[9].GetBackColour(), 4);
    EXPECT_EQ(U(m_cells[8].GetCaptionOf(0, 2)), "    #3");
    EXPECT_EQ(U(m_cells[5].GetCaptionOf(0, 2)), "  -XXXX   ");
    EXPECT_EQ(U(m_cells[0].GetCaptionOf(1, 0)), "\xC3\xA4Pilot");
    EXPECT_EQ(U(m_cells[0].GetCaptionOf(2, 0)), "\xC3\xA4Pilot");
    EXPECT_EQ(U(m_cells[14].GetRawLine(0)), "14,20,whatever,  x");
    EXPECT_EQ(m_cells[2].GetSignal(0), 2002);
    EXPECT_EQ(m_cells[1].GetSignal(1), 2001);

    // Written back unchanged, also after a change that is undone.
    WriteAfterAnUndoneChange(8);
    EXPECT_EQ(LinesOf(".INTER_PANEL_P"), Lines(".INTER_PANEL_P", l1));
    EXPECT_EQ(LinesOf(".INTER_PANEL_LANG2_P"), Lines(".INTER_PANEL_LANG2_P", l2));
    EXPECT_EQ(LinesOf(".INTER_PANEL_LANG3_P"), Lines(".INTER_PANEL_LANG3_P", l3));
    EXPECT_EQ(LinesOf(".INTER_PANEL_COLOR_P"), Lines(".INTER_PANEL_COLOR_P", {palette}));
}

TEST_F(IFPanelSectionsTest, NewTextIsWrittenTheWayItsLineWasRead)
{
    Load(Section(".INTER_PANEL_P", {"0,2,\"\xC3\xA4\",\"\",\"\",\"\",10,4,3,1,0", "1,2,\"\xE4\",\"\",\"\",\"\",10,4,3,1,0"}));
    m_cells[0].SetCaptions(W("\xC3\xB6x"), W(""), W(""), W(""), 0);
    m_cells[1].SetCaptions(W("\xC3\xB6y"), W("a,b\"c"), W(""), W(""), 0);
    m_sections->Write(m_cells.array, m_palette, 4);
    EXPECT_EQ(LinesOf(".INTER_PANEL_P"),
              Lines(".INTER_PANEL_P", {"0,2,\"\xC3\xB6x\",\"\",\"\",\"\",10,4,3,1,0",
                                       "1,2,\"\xF6y\",\"a_b_c\",\"\",\"\",10,4,3,1,0"}));
}

TEST_F(IFPanelSectionsTest, Normalisation)
{
    struct Case { const char* read; const char* written; } cases[] = {
        {"0,6,\"a\",\"b\",10,9,4,1,-1,1010,8,1,2,-1,1.5,-2,0",
         "0,6,\"a\",\"b\",10,9,4,1,-1,1010,8,1,2,-1,1.500000,-2.000000,0"},
        {"0,6,\"a\",\"b\",10,9,4,1,-1,1010,8,1,2,-1,0.5 ,-0,0",
         "0,6,\"a\",\"b\",10,9,4,1,-1,1010,8,1,2,-1,0.500000,-0.000000,0"},
        {"0,6,\"a\",\"b\",10,9,4,1,-1,1010,8,1,2,-1,3.141593,1e3,0",
         "0,6,\"a\",\"b\",10,9,4,1,-1,1010,8,1,2,-1,3.141593,1000.000000,0"},
        {"0,2,\"a\",\"b\",\"c\",\"d\", 10,+4,03,2001 ,-0", "0,2,\"a\",\"b\",\"c\",\"d\",10,4,3,2001,0"},
        {" 0,9,1,1,4", "0,9,1,1,4"},
        {"0,1,\"ABCDEFGHIJ\",\"b\",\"c\",\"d\",10,9,4,3,1001,0", "0,1,\"ABCDEFGHIJ\",\"b\",\"c\",\"d\",10,9,4,3,1001,0"},
    };
    for (const Case& c : cases)
    {
        m_cells = Cells();
        const IFReadResult r = Load(Section(".INTER_PANEL_P", {c.read}));
        ASSERT_TRUE(r.complete[0]) << c.read;
        m_sections->Write(m_cells.array, m_palette, 4);
        EXPECT_EQ(LinesOf(".INTER_PANEL_P"), Lines(".INTER_PANEL_P", {c.written})) << c.read;
    }
}

// Each body is a language-1 section the cells cannot hold exactly; after an edit and a
// Write it must stand as it was read.
TEST_F(IFPanelSectionsTest, IncompleteSectionIsNeverRewritten)
{
    const std::string ok = "0,2,\"a\",\"b\",\"c\",\"d\",10,4,3,2001,-1";
    const std::vector<std::vector<std::string>> bodies = {
        {ok, "", "1,2,\"a\",\"b\",\"c\",\"d\",10,4,3,2001,-1"},        // empty line
        {ok, "1,3,\"a\",\"b\",\"c\",\"d\",10,4,3,0,0,2002,1002"},     // short
        {ok, "1,2,\"a,x\",\"b\",\"c\",\"d\",10,4,3,2001,-1"},          // comma in a caption
        {ok, "224,2,\"a\",\"b\",\"c\",\"d\",10,4,3,2001,-1"},         // location past the grid
        {ok, "-1,2,\"a\",\"b\",\"c\",\"d\",10,4,3,2001,-1"},
        {ok, "x,2,\"a\",\"b\",\"c\",\"d\",10,4,3,2001,-1"},
        {ok, "0,2,\"e\",\"b\",\"c\",\"d\",10,4,3,2001,-1"},           // two lines for one cell
        {ok, "1,9,1,0,4"},                                           // window of no cells
        {ok, "223,9,1,2,4"},                                         // window past the grid
        {ok, "1,9,1,2147483647,0"},                                  // a count that overflows
        {ok, "200,9,1,2147483600,4"},
        {ok, "5,9,1,-2147483648,4"},
        {"1,9,1,2,4", "2,2,\"a\",\"b\",\"c\",\"d\",10,4,3,2001,-1"},  // window over a control
        {ok, "1,10,\"a\",\"b\",\"c\",\"d\",10,4,3,25,\"CMD\",0"},      // command number 25
        {ok, "1,2,\"a\",\"b\",\"c\",\"d\",10,4,3,99999999999,-1"},    // beyond int
        {ok, "1,6,\"a\",\"b\",10,9,4,1,-1,1010,8,1,2,-1,1e50,0,0"},   // beyond float
        {ok, "hello"},                                               // no comma
        {ok, "1,2,a,\"b\",\"c\",\"d\",10,4,3,2001,-1"},               // unquoted text
        {ok, "1,2,\"a\"b\",\"b\",\"c\",\"d\",10,4,3,2001,-1"},         // quote inside a text
    };
    for (const auto& body : bodies)
    {
        m_cells = Cells();
        const IFReadResult r = Load(Section(".INTER_PANEL_P", body) + Section(".INTER_PANEL_LANG2_P", {ok}));
        EXPECT_FALSE(r.complete[0]) << body[1];
        EXPECT_TRUE(r.complete[1]) << body[1];
        m_cells[50].SetKind(IFControlKind::Switch2Pos, 1, 2);
        m_sections->Write(m_cells.array, m_palette, 4);
        EXPECT_EQ(LinesOf(".INTER_PANEL_P"), Lines(".INTER_PANEL_P", body)) << body[1];
        const auto& lang2 = LinesOf(".INTER_PANEL_LANG2_P");
        EXPECT_EQ(lang2[lang2.size() - 2], "50,4,1,\"\",\"\",\"\",\"\",0,0,0,0,0,0") << body[1];  // the edit reached language 2
    }
}

// Fields the writer would give back changed make their line one the cells cannot hold:
// the section stands as it was read, also after an edit and a Write.
TEST_F(IFPanelSectionsTest, FieldsTheWriterCannotGiveBackAreNotHeld)
{
    const std::string ok = "0,2,\"a\",\"b\",\"c\",\"d\",10,4,3,2001,-1";
    const std::string digital = "1,6,\"a\",\"b\",10,9,4,1,-1,1010,8,1,2,-1,";
    const std::vector<std::string> lines = {
        "1,2,\"Emergency Stop\",\"b\",\"c\",\"d\",10,4,3,2001,-1",               // caption past 10
        "1,2,\"" + std::string(1000000, 'x') + "\",\"b\",\"c\",\"d\",10,4,3,2001,-1",
        "1,1,\"a\",\"b\",\"c\",\"d\",10,9,4,3,1001,5",                         // exclamation 5
        "1,7,\"a\",\"b\",10,9,3,7,0,1020,16,2",                                // constant 1 read as 7
        "1,3,\"a\",\"b\",\"c\",\"d\",10,4,3,5,6,2002,1002,0",                   // constants 0 read as 5, 6
        "1,3,\"a\",\"b\",\"c\",\"d\",10,4,3,x,0,2002,1002,0",
        "1,2,\"a\",\"b\",\"c\",\"d\",10,4,3,2001abc,-1",                         // characters after a number
        "1x,2,\"a\",\"b\",\"c\",\"d\",10,4,3,2001,-1",
        "1,2x,\"a\",\"b\",\"c\",\"d\",10,4,3,2001,-1",
        "1,9,1 2,1,4",
        digital + "3.14159265,0,0",                                               // six decimals change it
        digital + "1e-40,0,0",
        digital + "12.5abc,0,0",
        digital + "abc,0,0",
        digital + ",0,0",
    };
    for (const std::string& line : lines)
    {
        const std::vector<std::string> body = {ok, line};
        m_cells = Cells();
        const IFReadResult r = Load(Section(".INTER_PANEL_P", body));
        EXPECT_FALSE(r.complete[0]) << line.substr(0, 60);
        m_cells[50].SetKind(IFControlKind::Switch2Pos, 1, 2);
        m_sections->Write(m_cells.array, m_palette, 4);
        EXPECT_TRUE(LinesOf(".INTER_PANEL_P") == Lines(".INTER_PANEL_P", body)) << line.substr(0, 60);
    }
}

// An incomplete language names its first line that was not held, and marks the cells
// whose lines it did not read.
TEST_F(IFPanelSectionsTest, IncompleteLanguageNamesItsLineAndUnreadCells)
{
    const std::string ok = "0,2,\"a\",\"b\",\"c\",\"d\",10,4,3,2001,-1";
    struct Case
    {
        std::vector<std::string> body;
        std::size_t line;
        const char* reason;
        std::vector<int> unread;
    } cases[] = {
        {{ok, "1,9,1,2147483647,0", "", "30,9,1,1,4", "x"}, 2, "the string window runs past the last cell", {1, 30}},
        {{ok, "7,2,\"Emergency Stop\",\"b\",\"c\",\"d\",10,4,3,2001,-1"}, 2,
         "field 3 is longer than the 10 characters a caption keeps", {7}},
        {{ok, "8,7,\"a\",\"b\",10,9,3,7,0,1020,16,2"}, 2, "field 8 is not the 1 that is always written there", {8}},
        {{"0,9,1,1,4", ok}, 2, "cell 0 already holds a control of this section", {0}},
        {{"", ok}, 1, "the line is empty; the lines after it are not read", {0}},
        {{ok, "9x,2,\"a\",\"b\",\"c\",\"d\",10,4,3,2001,-1"}, 2, "field 1 has characters after its number", {9}},
    };
    for (const Case& c : cases)
    {
        m_cells = Cells();
        const IFReadResult r = Load(Section(".INTER_PANEL_P", c.body));
        EXPECT_FALSE(m_sections->IsWritable(0));
        EXPECT_EQ(r.problem[0].line, c.line) << c.body[1];
        EXPECT_EQ(U(r.problem[0].reason), c.reason) << c.body[1];
        std::vector<int> unread;
        for (int n = 0; n < IFLocation::kCells; ++n)
            if (r.unread[0][static_cast<std::size_t>(n)])
                unread.push_back(n);
        EXPECT_EQ(unread, c.unread) << c.body[1];
        const std::string message = U(m_sections->ReadOnlyMessage(0));
        EXPECT_NE(message.find("Language 1 (\".INTER_PANEL_P\") could not be read completely, so the designer will "
                               "not change it."), std::string::npos) << message;
        EXPECT_NE(message.find("Line " + std::to_string(c.line) + ": " + c.reason + ".\n\"" +
                               c.body[c.line - 1].substr(0, 60)), std::string::npos) << message;
        EXPECT_NE(message.find("The section can be edited as text."), std::string::npos) << message;
    }

    // The other language of a clash is named too; a complete language has no message.
    m_cells = Cells();
    IFReadResult r = Load(Section(".INTER_PANEL_P", {ok}) + Section(".INTER_PANEL_LANG2_P", {"0,9,1,1,4"}));
    EXPECT_EQ(U(r.problem[0].reason), "Language 2 has another control at cell 0");
    EXPECT_EQ(U(r.problem[1].reason), "Language 1 has another control at cell 0");
    EXPECT_FALSE(r.unread[0][0]);
    EXPECT_TRUE(r.unread[1][0]);
    m_cells = Cells();
    r = Load(Section(".INTER_PANEL_P", {ok}) + Section(".INTER_PANEL_LANG2_P", {"\xFF"}));
    EXPECT_TRUE(m_sections->ReadOnlyMessage(0).empty());
    EXPECT_TRUE(m_sections->ReadOnlyMessage(2).empty());
    EXPECT_FALSE(m_sections->ReadOnlyMessage(1).empty());
}

TEST_F(IFPanelSectionsTest, UnterminatedSectionIsKept)
{
    const IFReadResult r = Load(".INTER_PANEL_P\n0,9,1,1,4\n1,9,1,1,4\n");
    EXPECT_FALSE(r.complete[0]);
    EXPECT_EQ(m_cells[0].GetKind(), IFControlKind::StringWindow);
}

TEST_F(IFPanelSectionsTest, LineWithANulByteIsKept)
{
    Load(Section(".INTER_PANEL_P", {"0,9,1,1,4"}));
    const std::vector<std::string> lines = {".INTER_PANEL_P", std::string("1,9,1,1,4\0x", 11), ".END"};
    m_doc->m_sections[0]->m_lines = lines;
    m_cells = Cells();
    EXPECT_FALSE(m_sections->Read(m_cells.array, m_palette).complete[0]);
    m_cells[9].SetKind(IFControlKind::StringWindow, 0, 1);
    m_cells[9].SetWindowCount(1);
    m_sections->Write(m_cells.array, m_palette, 4);
    EXPECT_EQ(m_doc->m_sections[0]->m_lines, lines);
}

TEST_F(IFPanelSectionsTest, LanguagesThatDisagree)
{
    // On the kind: neither language can be written from the cells.
    IFReadResult r = Load(Section(".INTER_PANEL_P", {"0,2,\"a\",\"b\",\"c\",\"d\",10,4,3,2001,-1"}) +
                          Section(".INTER_PANEL_LANG2_P", {"0,9,1,1,4"}));
    EXPECT_FALSE(r.complete[0]);
    EXPECT_FALSE(r.complete[1]);
    // On a value: the later language wins in the cell, so the earlier is not complete.
    m_cells = Cells();
    r = Load(Section(".INTER_PANEL_P", {"0,2,\"a\",\"b\",\"c\",\"d\",10,4,3,2001,-1"}) +
             Section(".INTER_PANEL_LANG2_P", {"0,2,\"x\",\"y\",\"z\",\"w\",11,4,3,2001,-1"}));
    EXPECT_FALSE(r.complete[0]);
    EXPECT_TRUE(r.complete[1]);
    // Captions alone may differ.
    m_cells = Cells();
    r = Load(Section(".INTER_PANEL_P", {"0,2,\"a\",\"b\",\"c\",\"d\",10,4,3,2001,-1", "3,20,u1"}) +
             Section(".INTER_PANEL_LANG2_P", {"0,2,\"x\",\"y\",\"z\",\"w\",10,4,3,2001,-1", "3,21,u2"}));
    EXPECT_TRUE(r.complete[0]);
    EXPECT_TRUE(r.complete[1]);
}

// A language written from the cells takes every control they hold. Where a later language
// keeps a line refused because its cells hold other controls, writing an earlier language
// could put a control under that line: it would no longer read completely. Such a language
// is not rewritten; one read after the kept line, or one that would only take controls of
// the kept line's own section, is.
TEST_F(IFPanelSectionsTest, ALanguageThatWouldTakeAnotherLanguagesClashIsNotRewritten)
{
    const std::string window = "0,9,1,7,4";  // string window over cells 0 to 6
    const std::string display = "12,14,\"$s\",\"a\",\"b\",10,9,0";
    const std::string light = "6,1,\"a\",\"b\",\"c\",\"d\",10,9,4,3,1001,-1";
    struct Case
    {
        std::vector<std::string> lang1, lang2, lang3;
        std::array<bool, 3> writable;
    } cases[] = {
        // Language 3's line at cell 1 meets language 1's window; language 2 lies between.
        {{window}, {}, {"1,98"}, {false, false, false}},
        {{window}, {window}, {"1,98"}, {false, false, false}},
        {{window}, {}, {"3,9,8,4,4"}, {false, false, false}},
        // Language 2 keeps the line; language 3 is read after it.
        {{window}, {"1,98"}, {}, {false, false, true}},
        // Language 2's window over cells 7 to 12 meets its own line at cell 10; its later
        // line at cell 12 would come under the window in language 1.
        {{}, {"10,0", "7,9,1,6,4", display}, {}, {false, false, true}},
        // A clash within one section over cells only that section holds leaves the others alone.
        {{}, {}, {"0,9,1,1,4", "0,2,\"a\",\"b\",\"c\",\"d\",10,4,3,2001,-1"}, {true, true, false}},
        {{}, {"5,9,1,2,4", light}, {}, {true, false, true}},
    };
    for (const Case& c : cases)
    {
        m_cells = Cells();
        const std::string text = Section(".INTER_PANEL_P", c.lang1) + Section(".INTER_PANEL_LANG2_P", c.lang2) +
                                 Section(".INTER_PANEL_LANG3_P", c.lang3);
        IFReadResult r = Load(text);
        const std::string what = c.lang3.empty() ? c.lang2.back() : c.lang3.back();
        for (int l = 0; l < 3; ++l)
        {
            EXPECT_EQ(m_sections->IsWritable(l), c.writable[static_cast<std::size_t>(l)])
                << what << " language " << l + 1;
            EXPECT_EQ(m_sections->ReadOnlyMessage(l).empty(), c.writable[static_cast<std::size_t>(l)])
                << what << " language " << l + 1;
        }

        // What is written reads again the same way and writes again unchanged.
        m_sections->Write(m_cells.array, m_palette, 4);
        std::vector<std::vector<std::string>> written;
        for (int l = 0; l < 3; ++l)
            written.push_back(m_sections->GetLanguageSection(l)->m_lines);
        Cells again;
        const IFReadResult r2 = m_sections->Read(again.array, m_palette);
        for (int l = 0; l < 3; ++l)
            EXPECT_EQ(r2.complete[l], r.complete[l]) << what << " language " << l + 1;
        m_sections->Write(again.array, m_palette, 4);
        for (int l = 0; l < 3; ++l)
            EXPECT_EQ(m_sections->GetLanguageSection(l)->m_lines, written[static_cast<std::size_t>(l)])
                << what << " language " << l + 1;
    }
    // The read-only language names the line that stands in its way.
    m_cells = Cells();
    const IFReadResult r = Load(Section(".INTER_PANEL_P", {window}) + Section(".INTER_PANEL_LANG2_P", {}) +
                                Section(".INTER_PANEL_LANG3_P", {"1,98"}));
    EXPECT_EQ(U(r.problem[1].reason), "Language 3 has another control at cell 1");
}

TEST_F(IFPanelSectionsTest, EightPagesFromAnyLanguage)
{
    IFReadResult r = Load(Section(".INTER_PANEL_P", {}) + Section(".INTER_PANEL_LANG2_P", {"112,9,1,1,4"}));
    EXPECT_TRUE(r.needsEightPages);
    r = Load(Section(".INTER_PANEL_P", {"0,13,x"}));
    EXPECT_TRUE(r.needsEightPages);
    r = Load(Section(".INTER_PANEL_P", {"111,9,1,1,4"}));
    EXPECT_FALSE(r.needsEightPages);
}

TEST_F(IFPanelSectionsTest, FourPagesDropLaterCells)
{
    Load(Section(".INTER_PANEL_P", {"0,9,1,1,4", "112,9,2,1,4"}));
    m_sections->Write(m_cells.array, m_palette, 4);
    EXPECT_EQ(LinesOf(".INTER_PANEL_P"), Lines(".INTER_PANEL_P", {"0,9,1,1,4"}));
}

TEST_F(IFPanelSectionsTest, MovedUndefinedControlKeepsItsLine)
{
    Load(Section(".INTER_PANEL_P", {"14,20,whatever,\"x\""}) + Section(".INTER_PANEL_LANG2_P", {"14,20,other"}));
    m_cells[30].CopySettings(&m_cells[14]);
    m_cells[14].Reset();
    m_sections->Write(m_cells.array, m_palette, 4);
    EXPECT_EQ(LinesOf(".INTER_PANEL_P"), Lines(".INTER_PANEL_P", {"30,20,whatever,\"x\""}));
    EXPECT_EQ(LinesOf(".INTER_PANEL_LANG2_P"), Lines(".INTER_PANEL_LANG2_P", {"30,20,other"}));
}

// Of two sections with the same keyword line the later is bound, read and written; the
// earlier stays as it was.
TEST_F(IFPanelSectionsTest, BindsTheLaterOfEqualKeywordLines)
{
    const std::string palette1 = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,";
    const std::string palette2 = "2,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,";
    const std::string text = Section(".INTER_PANEL_P ", {"0,9,1,1,4"}) + Section(".INTER_PANEL_P", {"1,9,1,1,4"}) +
                             Section(".INTER_PANEL_TITLE", {"\"FIRST\",1"}) +
                             Section(".INTER_PANEL_COLOR_P", {palette1}) + Section(".INTER_PANEL_P", {"2,9,1,1,4"}) +
                             Section(".INTER_PANEL_TITLE", {"\"SECOND\",1"}) +
                             Section(".INTER_PANEL_COLOR_P", {palette2});
    Load(text);
    EXPECT_EQ(m_cells[0].GetKind(), 0);
    EXPECT_EQ(m_cells[1].GetKind(), 0);
    EXPECT_EQ(m_cells[2].GetKind(), IFControlKind::StringWindow);
    EXPECT_EQ(U(m_sections->GetPageTitle(0, 0).forEdit), "SECOND");
    EXPECT_EQ(m_palette.GetSlot(0), 2);
    m_cells[5].SetKind(IFControlKind::StringWindow, 0, 1);
    m_cells[5].SetWindowCount(1);
    m_palette.SetSlot(1, 9);
    m_sections->Write(m_cells.array, m_palette, 4);
    EXPECT_EQ(m_doc->m_sections[0]->m_lines, Lines(".INTER_PANEL_P ", {"0,9,1,1,4"}));
    EXPECT_EQ(m_doc->m_sections[1]->m_lines, Lines(".INTER_PANEL_P", {"1,9,1,1,4"}));
    EXPECT_EQ(m_doc->m_sections[3]->m_lines, Lines(".INTER_PANEL_COLOR_P", {palette1}));
    EXPECT_EQ(m_doc->m_sections[4]->m_lines, Lines(".INTER_PANEL_P", {"2,9,1,1,4", "5,9,0,1,0"}));
    EXPECT_EQ(m_doc->m_sections[6]->m_lines[1], "2,9,3,4,5,6,7,8,9,10,11,12,13,14,15,16,");
}

TEST_F(IFPanelSectionsTest, PaletteLine)
{
    struct Case { const char* line; int slot0, slot9, slot15; bool complete; } cases[] = {
        {"182,3,224,244,28,159,252,255,251,255,0,31,2,241,52,219,", 182, 255, 219, true},
        {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,", 1, 10, 16, false},
        {"1,2,3,4,5,6,7,8,9,10", 1, 10, 219, false},
        {"300,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,", 182, 10, 16, false},
    };
    for (const Case& c : cases)
    {
        m_palette = IFPaletteModel();
        const IFReadResult r = Load(Section(".INTER_PANEL_COLOR_P", {c.line}));
        EXPECT_TRUE(r.paletteRead);
        EXPECT_EQ(r.paletteComplete, c.complete) << c.line;
        EXPECT_EQ(m_palette.GetSlot(0), c.slot0) << c.line;
        EXPECT_EQ(m_palette.GetSlot(9), c.slot9) << c.line;
        EXPECT_EQ(m_palette.GetSlot(15), c.slot15) << c.line;
        // A line in the writer's form takes colour edits; any other is kept as it is.
        EXPECT_EQ(m_sections->PaletteReadOnlyMessage().empty(), c.complete) << c.line;
        m_sections->Write(m_cells.array, m_palette, 4);
        EXPECT_EQ(LinesOf(".INTER_PANEL_COLOR_P")[1], c.line);
        m_palette.SetSlot(1, 200);
        m_sections->Write(m_cells.array, m_palette, 4);
        EXPECT_EQ(LinesOf(".INTER_PANEL_COLOR_P"),
                  Lines(".INTER_PANEL_COLOR_P", {c.complete ? m_palette.ComposeLine() : std::string(c.line)}));
    }
    std::vector<wxString> fields;
    EXPECT_EQ(IFPanelSections::SplitFields(fields, W("182,3,224,244,28,159,252,255,251,255,0,31,2,241,52,219,"), ','), 16);
}

TEST_F(IFPanelSectionsTest, APaletteSectionTheWriterCannotGiveBackIsNotHeld)
{
    const std::string odd = "182,3,224,244,28,159,252,255,251,255,0,31,2,241,300,219,77,";
    struct Case
    {
        const char* what;
        std::vector<std::string> lines;  // after the keyword line
    } cases[] = {
        {"a value above 255 and a 17th value", {odd, ".END"}},
        {"blanks between the values", {"182, 3,224,244,28,159,252,255,251,255,0,31,2,241,52,219,", ".END"}},
        {"no comma after the last value", {"182,3,224,244,28,159,252,255,251,255,0,31,2,241,52,219", ".END"}},
        {"a second line", {"182,3,224,244,28,159,252,255,251,255,0,31,2,241,52,219,", "1,2,", ".END"}},
    };
    for (const Case& c : cases)
    {
        std::string text = ".INTER_PANEL_COLOR_P\n";
        for (const std::string& line : c.lines)
            text += line + "\n";
        m_palette = IFPaletteModel();
        const IFReadResult r = Load(text);
        EXPECT_TRUE(r.paletteRead) << c.what;
        EXPECT_FALSE(r.paletteComplete) << c.what;
        const wxString refusal = m_sections->PaletteReadOnlyMessage();
        EXPECT_TRUE(refusal.StartsWith(wxS("The palette section (\".INTER_PANEL_COLOR_P\") is not in the form the "
                                           "designer writes, so the designer will not change its colours.")))
            << c.what;
        EXPECT_NE(refusal.Find(wxString::FromUTF8(("Line 1: \"" + c.lines[0] + "\"").c_str())), wxNOT_FOUND) << c.what;
        // Black for slot 0, then Save: the section is written with exactly the lines read.
        m_palette.SetSlot(0, 0);
        EXPECT_FALSE(m_sections->Write(m_cells.array, m_palette, 4)) << c.what;
        std::vector<std::string> expected{".INTER_PANEL_COLOR_P"};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(LinesOf(".INTER_PANEL_COLOR_P"), expected) << c.what;
    }

    // The default line, and one without a body line, are the writer's and take the edit.
    for (const std::vector<std::string>& body :
         {std::vector<std::string>{"182,3,224,244,28,159,252,255,251,255,0,31,2,241,52,219,"}, std::vector<std::string>{}})
    {
        m_palette = IFPaletteModel();
        Load(Section(".INTER_PANEL_COLOR_P", body));
        EXPECT_TRUE(m_sections->PaletteReadOnlyMessage().empty());
        m_palette.SetSlot(0, 0);
        EXPECT_TRUE(m_sections->Write(m_cells.array, m_palette, 4));
        EXPECT_EQ(LinesOf(".INTER_PANEL_COLOR_P"),
                  Lines(".INTER_PANEL_COLOR_P", {"0,3,224,244,28,159,252,255,251,255,0,31,2,241,52,219,"}));
    }
}

TEST_F(IFPanelSectionsTest, MissingPaletteSectionIsCreatedAtTheEnd)
{
    Load(Section(".PROGRAM a()", {"x"}));
    EXPECT_TRUE(m_sections->Write(m_cells.array, m_palette, 4));
    ASSERT_EQ(m_doc->m_sections.size(), 2u);
    EXPECT_EQ(m_doc->m_sections[1]->m_kind, SectionKind::InterPanel);
    EXPECT_EQ(m_doc->m_sections[1]->m_lines,
              Lines(".INTER_PANEL_COLOR_P", {"182,3,224,244,28,159,252,255,251,255,0,31,2,241,52,219,"}));
    EXPECT_FALSE(m_sections->Write(m_cells.array, m_palette, 4));
}

TEST_F(IFPanelSectionsTest, PageTitles)
{
    Load(Section(".INTER_PANEL_TITLE", {"\"MAIN\",1", "\"\",0", "NOCOMMA", "\"Feed\"x\",1"}));
    struct Case { int page; const char* shown; const char* edit; } cases[] = {
        {0, "\"MAIN\"", "MAIN"}, {1, "", ""}, {2, "", ""}, {3, "\"Feed\"x\"", "Feed"}, {4, "", ""}, {7, "", ""},
    };
    for (const Case& c : cases)
    {
        const IFPanelSections::PageTitle t = m_sections->GetPageTitle(0, c.page);
        EXPECT_EQ(U(t.shown), c.shown) << c.page;
        EXPECT_EQ(U(t.forEdit), c.edit) << c.page;
    }
    EXPECT_TRUE(m_sections->GetPageTitle(1, 0).shown.empty());
}

TEST(IFPanelText, SplitAndParse)
{
    std::vector<wxString> f;
    EXPECT_EQ(IFPanelSections::SplitFields(f, W("a,b"), ','), 2);
    EXPECT_EQ(IFPanelSections::SplitFields(f, W("a,,b"), ','), 3);
    EXPECT_TRUE(f[1].empty());
    EXPECT_EQ(IFPanelSections::SplitFields(f, W("a,b,"), ','), 2);
    EXPECT_EQ(IFPanelSections::SplitFields(f, W(","), ','), 1);
    EXPECT_EQ(IFPanelSections::SplitFields(f, W(""), ','), 0);
    struct IntCase { const char* text; int value; } ints[] = {
        {"", 0}, {"abc", 0}, {"12abc", 12}, {" 7", 7}, {"-1", -1}, {"99999999999", INT_MAX},
    };
    for (const IntCase& c : ints)
        EXPECT_EQ(IFPanelSections::ParseInt(W(c.text)), c.value) << c.text;
    EXPECT_FLOAT_EQ(IFPanelSections::ParseFloat(W("1.5x")), 1.5f);
    EXPECT_FLOAT_EQ(IFPanelSections::ParseFloat(W(" -2.5e1")), -25.0f);
    EXPECT_FLOAT_EQ(IFPanelSections::ParseFloat(W("abc")), 0.0f);
}

// A caption typed into the property dialog, or a page title into Title Edit, is either
// refused with a message or written so that a fresh read of the sections shows it as typed.
TEST(IFPanelText, TypedCaptionsAndTitlesReadBackOrAreRefused)
{
    const std::string asciiLine = "0,1,\"  Lamp\",\"  Ready\",\" \",\" \",10,9,4,3,1001,0";
    const std::string codePageLine = "0,1,\"  Lamp\",\"B\xE4r\",\" \",\" \",10,9,4,3,1001,0";
    enum Line
    {
        Ascii,     // a lamp read from an ASCII line
        CodePage,  // ... from a line read through the system code page
        New,       // a lamp dropped on an empty cell
    };
    const char* lineNames[] = {"ASCII line", "code-page line", "new control"};
    const wxString kLength = wxS("Caption line 1 is not valid.\nA caption line keeps at most 10 characters.");
    auto encodingMessage = [](const char* what, const char* ch) {
        return wxString::Format(wxS("%s is not valid.\n\"%s\" cannot be written in the text encoding of the file."),
                                W(what), W(ch));
    };
    // Under encoding 0 a code-page line stays code page.
    auto codePageMessage = [](const char* what, const char* ch) {
        return wxString::Format(wxS("%s is not valid.\n\"%s\" cannot be written in its line, which the file holds "
                                    "in the Windows code page (Windows-1252)."),
                                W(what), W(ch));
    };
    struct Case
    {
        int encoding;
        Line line;
        const char* typed;
        const char* refusedAt;  // the character the message names; null: written
    };
    const Case cases[] = {
        {0, Ascii, "Lamp", nullptr},
        {0, Ascii, "\xCE\xA9mega\xE4\xB8\xAD\xE6\x96\x87", nullptr},  // Omega, two Chinese characters
        {0, Ascii, "\xC4\x9C" "a\xE2\x82\xAC" "b", nullptr},           // G circumflex, euro sign
        {0, Ascii, "\xF0\x9F\x98\x80" "123456789", nullptr},           // ten characters, one outside 16 bits
        {0, CodePage, "\xCE\xA9mega", "\xCE\xA9"},
        {0, CodePage, "K\xC3\xA4se", nullptr},
        {0, New, "\xCE\xA9mega\xE4\xB8\xAD\xE6\x96\x87", nullptr},
        {0, New, "K\xC3\xA4se", nullptr},
        {0, New, "\xC3\x83\xC2\xA4", nullptr},  // code-page bytes that would read as UTF-8
        {27, Ascii, "\xCE\xA9mega\xE4\xB8\xAD\xE6\x96\x87", nullptr},
        {27, Ascii, "\xC4\x9C" "a\xE2\x82\xAC" "b", "\xC4\x9C"},
        {27, New, "Lamp", nullptr},
        {27, New, "K\xC3\xA4se", "\xC3\xA4"},
        {28, Ascii, "\xCE\xA9mega\xE4\xB8\xAD\xE6\x96\x87", nullptr},
        {28, Ascii, "\xC4\x9C" "a\xE2\x82\xAC" "b", "\xC4\x9C"},
        {28, New, "\xE3\x81\x82" "a\xED\x95\x9C", "\xED\x95\x9C"},  // Hiragana a, Hangul han
        {3, Ascii, "\xC4\x9C" "a\xE2\x82\xAC" "b", "\xE2\x82\xAC"},
        {3, Ascii, "\xC4\x9C" "a\xC4\x9D" "b", nullptr},
        {3, New, "\xCE\xA9mega", "\xCE\xA9"},
    };
    for (const Case& c : cases)
    {
        const std::string what = std::to_string(c.encoding) + " " + lineNames[c.line] + " " + c.typed;
        TempPrefs prefs(c.encoding);
        const std::string body = c.line == Ascii ? asciiLine : c.line == CodePage ? codePageLine : std::string();
        // Page 2's title line is of the caption line's kind.
        std::vector<std::string> titleLines = {"\"MAIN\",1"};
        if (c.line != New)
            titleLines.push_back(c.line == Ascii ? "\"Ready\",1" : "\"B\xE4r\",1");
        std::unique_ptr<BackupDocument> doc =
            ReadDoc(Section(".INTER_PANEL_P", body.empty() ? std::vector<std::string>{} : std::vector<std::string>{body}) +
                    Section(".INTER_PANEL_TITLE", titleLines));
        IFPanelSections sections(*prefs);
        sections.Bind(doc.get());
        Cells cells;
        IFPaletteModel palette;
        ASSERT_TRUE(sections.Read(cells.array, palette).complete[0]) << what;
        if (c.line == New)
            cells[0].SetKind(IFControlKind::PilotLight, 0, 2);
        const wxString before2 = cells[0].GetCaptionOf(0, 1);

        IFPropertyInput in = LoadPropertyInput(cells[0]);
        in.captions[0] = W(c.typed);
        const std::vector<wxString> messages = CheckPropertyInput(cells[0], in, &*prefs);
        SectionData* titles = sections.GetTitleSection(0);
        const wxString titleRefusal = IFPageTitles::TitleRefusal(*prefs, W(c.typed), titles, 1);
        if (c.refusedAt)
        {
            const auto message = c.encoding == 0 ? codePageMessage : encodingMessage;
            EXPECT_EQ(messages, std::vector<wxString>{message("Caption line 1", c.refusedAt)}) << what;
            EXPECT_EQ(titleRefusal, message("Page title", c.refusedAt)) << what;
            continue;
        }
        ASSERT_TRUE(messages.empty()) << what << ": " << U(messages.front());
        StorePropertyInput(cells[0], in);
        EXPECT_TRUE(titleRefusal.empty()) << what;
        IFPageTitles::SetPageLine(*titles, 1,
                                  IFPageTitles::PageLine(IFPageTitles::EncodeTitle(*prefs, W(c.typed), titles, 1)));
        sections.Write(cells.array, palette, 4);

        IFPanelSections fresh(*prefs);
        fresh.Bind(doc.get());
        Cells again;
        ASSERT_TRUE(fresh.Read(again.array, palette).complete[0]) << what;
        EXPECT_EQ(again[0].GetCaptionOf(0, 0), W(c.typed)) << what;
        EXPECT_EQ(again[0].GetCaptionOf(0, 1), before2) << what;
        EXPECT_EQ(fresh.GetPageTitle(0, 1).forEdit, W(c.typed)) << what;
        EXPECT_EQ(fresh.GetPageTitle(0, 0).forEdit, wxS("MAIN")) << what;
    }

    // Longer than a caption keeps, counted as the control counts: refused, never cut.
    TempPrefs prefs(0);
    IFControl lamp;
    lamp.SetKind(IFControlKind::PilotLight, 0, 2);
    IFPropertyInput in = LoadPropertyInput(lamp);
    in.captions[0] = W("\xF0\x9F\x98\x80" "1234567890");
    EXPECT_EQ(CheckPropertyInput(lamp, in, &*prefs), std::vector<wxString>{kLength});
    in.captions[0] = W("ABCDEFGHIJK");
    EXPECT_EQ(CheckPropertyInput(lamp, in), std::vector<wxString>{kLength});
}

// Under encoding 0 a line keeps the form it was last read or written in: a plain line that
// took "é" is written in the code page and is a code-page line from then on, for the next
// edit as for a fresh read of the file; a name or a command string goes into every
// language's line, so a code-page line in another language refuses what it cannot hold,
// while a caption only asks its own language's line.
TEST(IFPanelText, EachLineKeepsTheFormItWasWrittenIn)
{
    TempPrefs prefs(0);
    const std::string bar = "B\xE4r";  // Windows-1252
    std::unique_ptr<BackupDocument> doc =
        ReadDoc(Section(".INTER_PANEL_P", {"3,8,\"cnt\",\"  Var\",\" Display\",10,9,5,2,-1"}) +
                Section(".INTER_PANEL_LANG2_P", {"3,8,\"cnt\",\"" + bar + "\",\" Display\",10,9,5,2,-1"}));
    IFPanelSections sections(*prefs);
    sections.Bind(doc.get());
    Cells cells;
    IFPaletteModel palette;
    const IFReadResult read = sections.Read(cells.array, palette);
    ASSERT_TRUE(read.complete[0] && read.complete[1]);
    IFControl& display = cells[3];
    ASSERT_EQ(display.GetLanguage(), 0);
    const wxString omega = W("n\xCE\xA9");
    const std::vector<wxString> nameRefused = {
        W("Variable Name is not valid.\n\"\xCE\xA9\" cannot be written in its line, which the file holds in the Windows "
          "code page (Windows-1252).")};

    // The name reaches language 2's code-page line: refused. A caption of language 1's
    // plain line is not.
    IFPropertyInput in = LoadPropertyInput(display);
    in.variableName = omega;
    EXPECT_EQ(CheckPropertyInput(display, in, &*prefs), nameRefused);
    in = LoadPropertyInput(display);
    in.captions[0] = W("L\xC3\xA9");  // "Lé"
    ASSERT_TRUE(CheckPropertyInput(display, in, &*prefs).empty());
    StorePropertyInput(display, in);
    sections.Write(cells.array, palette, 4);
    EXPECT_EQ(doc->m_interPanelData[0]->m_lines[1], "3,8,\"cnt\",\"L\xE9\",\" Display\",10,9,5,2,-1");
    EXPECT_EQ(doc->m_interPanelData[1]->m_lines[1], "3,8,\"cnt\",\"" + bar + "\",\" Display\",10,9,5,2,-1");

    // Language 1's line is a code-page line now, as a fresh read finds it.
    in = LoadPropertyInput(display);
    in.captions[1] = W("\xCE\xA9");
    EXPECT_EQ(CheckPropertyInput(display, in, &*prefs), std::vector<wxString>{
                                                            W("Caption line 2 is not valid.\n\"\xCE\xA9\" cannot be "
                                                              "written in its line, which the file holds in the Windows "
                                                              "code page (Windows-1252).")});
    IFPanelSections fresh(*prefs);
    fresh.Bind(doc.get());
    Cells again;
    ASSERT_TRUE(fresh.Read(again.array, palette).complete[0]);
    IFPropertyInput freshIn = LoadPropertyInput(again[3]);
    freshIn.captions[1] = W("\xCE\xA9");
    EXPECT_EQ(CheckPropertyInput(again[3], freshIn, &*prefs), CheckPropertyInput(display, in, &*prefs));

    // The other way round: a plain line that took a character the code page lacks went as
    // UTF-8 and stays UTF-8.
    std::unique_ptr<BackupDocument> plain = ReadDoc(Section(".INTER_PANEL_P", {"1,1,\"  Lamp\",\"  Ready\",\" \",\" \",10,9,4,3,1001,0"}));
    IFPanelSections plainSections(*prefs);
    plainSections.Bind(plain.get());
    Cells lamps;
    ASSERT_TRUE(plainSections.Read(lamps.array, palette).complete[0]);
    in = LoadPropertyInput(lamps[1]);
    in.captions[0] = omega;
    ASSERT_TRUE(CheckPropertyInput(lamps[1], in, &*prefs).empty());
    StorePropertyInput(lamps[1], in);
    plainSections.Write(lamps.array, palette, 4);
    in = LoadPropertyInput(lamps[1]);
    in.captions[1] = W("\xC3\xA9");
    ASSERT_TRUE(CheckPropertyInput(lamps[1], in, &*prefs).empty());
    StorePropertyInput(lamps[1], in);
    plainSections.Write(lamps.array, palette, 4);
    EXPECT_EQ(plain->m_interPanelData[0]->m_lines[1], "1,1,\"n\xCE\xA9\",\"\xC3\xA9\",\" \",\" \",10,9,4,3,1001,0");
}

class IFPanelSectionsCp932Test : public IFPanelSectionsTest
{
protected:
    IFPanelSectionsCp932Test() : IFPanelSectionsTest(27) {}

    // A fresh read of the document reads both languages completely and shows what `shown` holds.
    void ExpectAFreshReadShows(const std::array<std::vector<std::string>, 2>& shown)
    {
        IFPanelSections fresh(*m_prefs);
        fresh.Bind(m_doc.get());
        Cells again;
        IFPaletteModel palette;
        const IFReadResult back = fresh.Read(again.array, palette);
        EXPECT_TRUE(back.complete[0]);
        EXPECT_TRUE(back.complete[1]);
        for (int l = 0; l < 2; ++l)
            EXPECT_EQ(shownpanel::Shown(fresh, again.array, l, 4), shown[static_cast<std::size_t>(l)]) << l;
    }
};

TEST_F(IFPanelSectionsCp932Test, CaptionsInTheChosenEncoding)
{
    // "\x83\x76" is one CP932 character; "\x87\x90" reads as U+2252, which CP932 writes as
    // "\x81\xE0".
    const std::vector<std::string> body = {"0,2,\"\x83\x76\",\"\",\"\",\"\",10,4,3,1,0"};
    IFReadResult r = Load(Section(".INTER_PANEL_P", body));
    EXPECT_TRUE(r.complete[0]);
    EXPECT_EQ(m_cells[0].GetCaptionOf(0, 0).length(), 1u);
    m_sections->Write(m_cells.array, m_palette, 4);
    EXPECT_EQ(LinesOf(".INTER_PANEL_P"), Lines(".INTER_PANEL_P", body));

    // Bytes the encoding cannot give back outside a text: the section is kept as it is.
    const std::vector<std::string> broken = {"0,2,\"a\",\"\",\"\",\"\",10,4,3,\xFA\x4A,0"};
    m_cells = Cells();
    r = Load(Section(".INTER_PANEL_P", broken));
    EXPECT_FALSE(r.complete[0]);
    EXPECT_EQ(U(r.problem[0].reason), "the text encoding cannot give the line's bytes back");
    m_cells[9].SetKind(IFControlKind::StringWindow, 0, 1);
    m_cells[9].SetWindowCount(1);
    m_sections->Write(m_cells.array, m_palette, 4);
    EXPECT_EQ(LinesOf(".INTER_PANEL_P"), Lines(".INTER_PANEL_P", broken));
}

// A character that CP932 reads from two byte forms and writes in one (FA 4A and 87 54 both
// read as "Ⅰ", ED 40 and FA 5C as "纊", 87 90 and 81 E0 as "≒") keeps the bytes its text was read
// from while the text is unchanged: the line reads completely and is written back byte for
// byte, in every language and every text of a line, and a fresh read shows what was shown.
TEST_F(IFPanelSectionsCp932Test, TextsWithCharactersOfTwoByteFormsKeepTheirBytes)
{
    const std::vector<std::string> l1 = {
        "0,2,\"\xFA\x4A\x95\x5C\",\"  Stop\",\"\",\"\",10,4,3,2001,0",
        "1,1,\"\xED\x40\",\"\x87\x90\xFA\x5C\",\" \",\" \",10,9,4,3,1001,0",
        "2,8,\"v\xFA\x4A\",\"  Var\",\" Display\",10,9,5,2,-1",
        "3,10,\" Monitor\",\" \xFA\x4A\",\"   Push\",\"  Button\",10,4,3,7,\"CMD \xFA\x4A\",0",
        "4,20,\"\xFA\x4A\",whatever",
        "5,20,\xFA\x4A,\x87\x90",  // an undefined control keeps its whole line
    };
    // Language 2 writes the same characters in their other form.
    const std::vector<std::string> l2 = {
        "0,2,\"\x87\x54\x95\x5C\",\"  Halt\",\"\",\"\",10,4,3,2001,0",
        "1,1,\"\",\"\",\"\",\"\",10,9,4,3,1001,0",
        "2,8,\"v\x87\x54\",\"  Var\",\" Anzeige\",10,9,5,2,-1",
        "3,10,\" Monitor\",\" \x87\x54\",\"   Push\",\"  Button\",10,4,3,7,\"CMD \x87\x54\",0",
    };
    const IFReadResult r = Load(Section(".INTER_PANEL_P", l1) + Section(".INTER_PANEL_LANG2_P", l2));
    ASSERT_TRUE(r.complete[0]) << U(r.problem[0].reason);
    ASSERT_TRUE(r.complete[1]) << U(r.problem[1].reason);
    EXPECT_EQ(U(m_cells[0].GetCaptionOf(0, 0)), "\xE2\x85\xA0\xE8\xA1\xA8");  // "Ⅰ表"
    EXPECT_EQ(m_cells[0].GetCaptionOf(0, 0), m_cells[0].GetCaptionOf(1, 0));
    EXPECT_EQ(U(m_cells[3].GetCommandString()), "CMD \xE2\x85\xA0");
    std::array<std::vector<std::string>, 2> shown = {shownpanel::Shown(*m_sections, m_cells.array, 0, 4),
                                                     shownpanel::Shown(*m_sections, m_cells.array, 1, 4)};

    // Written back byte for byte, also after a change that is undone.
    WriteAfterAnUndoneChange(4);
    EXPECT_EQ(LinesOf(".INTER_PANEL_P"), Lines(".INTER_PANEL_P", l1));
    EXPECT_EQ(LinesOf(".INTER_PANEL_LANG2_P"), Lines(".INTER_PANEL_LANG2_P", l2));

    // A moved control takes its bytes along; a changed text keeps the bytes of what stayed.
    m_cells[7].CopySettings(&m_cells[0]);
    m_cells[0].Reset();
    m_cells[8].CopySettings(&m_cells[4]);
    m_cells[4].Reset();
    m_cells[1].SetCaptions(W("\xE7\xBA\x8A!"), m_cells[1].GetCaptionOf(0, 1), W(" "), W(" "), 0);
    m_cells[3].SetCommandString(W("CMD \xE2\x85\xA0 2"));
    shown = {shownpanel::Shown(*m_sections, m_cells.array, 0, 4), shownpanel::Shown(*m_sections, m_cells.array, 1, 4)};
    m_sections->Write(m_cells.array, m_palette, 4);
    EXPECT_EQ(LinesOf(".INTER_PANEL_P"),
              Lines(".INTER_PANEL_P", {
                                          "1,1,\"\xED\x40!\",\"\x87\x90\xFA\x5C\",\" \",\" \",10,9,4,3,1001,0",
                                          "2,8,\"v\xFA\x4A\",\"  Var\",\" Display\",10,9,5,2,-1",
                                          "3,10,\" Monitor\",\" \xFA\x4A\",\"   Push\",\"  Button\",10,4,3,7,"
                                          "\"CMD \xFA\x4A 2\",0",
                                          "5,20,\xFA\x4A,\x87\x90",
                                          "7,2,\"\xFA\x4A\x95\x5C\",\"  Stop\",\"\",\"\",10,4,3,2001,0",
                                          "8,20,\"\xFA\x4A\",whatever",
                                      }));
    EXPECT_EQ(LinesOf(".INTER_PANEL_LANG2_P")[3],
              "3,10,\" Monitor\",\" \x87\x54\",\"   Push\",\"  Button\",10,4,3,7,\"CMD \x87\x54 2\",0");

    ExpectAFreshReadShows(shown);
}

// A byte that CP932 cannot decode (FD) reads as the system code page's "\u00fd" and keeps its
// byte while it is the character read: written back, beside typed text, and into another
// language's line of the control when a shared text goes there. A typed character that
// CP932 lacks is refused even where its code is such a byte (E9 would join the closing
// quote into one character).
TEST_F(IFPanelSectionsCp932Test, AnUndecodableByteStaysOnlyWhileItIsTheCharacterRead)
{
    const std::vector<std::string> l1 = {
        "1,1,\"La\xFD\",\"  Ready\",\" \",\" \",10,9,4,3,1001,0",
        "2,8,\"v\xFD\",\"  Var\",\" Display\",10,9,5,2,-1",
        "3,10,\" Monitor\",\" Command\",\"   Push\",\"  Button\",10,4,3,7,\"CMD \xFD\",0",
    };
    const std::vector<std::string> l2 = {"1,1,\"Lb\",\"  Ready\",\" \",\" \",10,9,4,3,1001,0"};
    const IFReadResult r = Load(Section(".INTER_PANEL_P", l1) + Section(".INTER_PANEL_LANG2_P", l2));
    ASSERT_TRUE(r.complete[0]) << U(r.problem[0].reason);
    ASSERT_TRUE(r.complete[1]) << U(r.problem[1].reason);
    EXPECT_EQ(U(m_cells[1].GetCaptionOf(0, 0)), "La\xC3\xBD");
    WriteAfterAnUndoneChange(4);
    EXPECT_EQ(LinesOf(".INTER_PANEL_P"), Lines(".INTER_PANEL_P", l1));
    const std::vector<std::string>& written2 = LinesOf(".INTER_PANEL_LANG2_P");
    ASSERT_EQ(written2.size(), 5u);
    EXPECT_EQ(written2[2].substr(0, 8), "2,8,\"v\xFD\"");
    EXPECT_NE(written2[3].find("\"CMD \xFD\",0"), std::string::npos) << written2[3];

    IFPropertyInput in = LoadPropertyInput(m_cells[3]);
    in.commandString = W("CMD \xC3\xBD\xC3\xA9");  // "CMD ýé"
    EXPECT_EQ(CheckPropertyInput(m_cells[3], in, &*m_prefs),
              std::vector<wxString>{W("Command String is not valid.\n\"\xC3\xA9\" cannot be written in the text "
                                      "encoding of the file.")});
    in.commandString = W("CMD \xC3\xBDx");
    ASSERT_TRUE(CheckPropertyInput(m_cells[3], in, &*m_prefs).empty());
    StorePropertyInput(m_cells[3], in);
    in = LoadPropertyInput(m_cells[1]);
    in.captions[0] = W("\xC3\xA9La\xC3\xBD");  // "éLaý"
    EXPECT_EQ(CheckPropertyInput(m_cells[1], in, &*m_prefs).size(), 1u);
    in.captions[0] = W("xLa\xC3\xBD");
    ASSERT_TRUE(CheckPropertyInput(m_cells[1], in, &*m_prefs).empty());
    StorePropertyInput(m_cells[1], in);
    const std::array<std::vector<std::string>, 2> shown = {shownpanel::Shown(*m_sections, m_cells.array, 0, 4),
                                                           shownpanel::Shown(*m_sections, m_cells.array, 1, 4)};
    m_sections->Write(m_cells.array, m_palette, 4);
    EXPECT_EQ(LinesOf(".INTER_PANEL_P")[1], "1,1,\"xLa\xFD\",\"  Ready\",\" \",\" \",10,9,4,3,1001,0");
    EXPECT_NE(LinesOf(".INTER_PANEL_P")[3].find("\"CMD \xFDx\",0"), std::string::npos);
    EXPECT_NE(LinesOf(".INTER_PANEL_LANG2_P")[3].find("\"CMD \xFDx\",0"), std::string::npos);

    ExpectAFreshReadShows(shown);
}
}
