// Page-title sections: new sections, page lines, short sections, encoding of typed titles.

#include <gtest/gtest.h>

#include <wx/file.h>
#include <wx/filename.h>

#include "PanelTitles.h"
#include "Preferences.h"
#include "SectionData.h"
#include "Sections.h"

namespace
{
std::vector<std::string> Lines(std::initializer_list<const char*> lines)
{
    return std::vector<std::string>(lines.begin(), lines.end());
}

// A Preferences with the given encoding in a private "initial.ini".
class PrefsFile
{
public:
    explicit PrefsFile(int encoding)
    {
        m_path = wxFileName::CreateTempFileName(wxS("ifp-titles"));
        wxFile file(m_path, wxFile::write);
        file.Write(wxString::Format(wxS("[ENCODE] %d"), encoding));
        file.Close();
        prefs = std::make_unique<Preferences>(m_path);
    }
    ~PrefsFile() { wxRemoveFile(m_path); }
    std::unique_ptr<Preferences> prefs;

private:
    wxString m_path;
};
}  // namespace

TEST(PanelTitles, NewSectionHasEightUntitledPages)
{
    EXPECT_EQ(IFPageTitles::NewSectionLines(1),
              Lines({".INTER_PANEL_TITLE_LANG2", "\"\",0", "\"\",0", "\"\",0", "\"\",0", "\"\",0", "\"\",0", "\"\",0",
                     "\"\",0", ".END"}));
    EXPECT_EQ(IFPageTitles::NewSectionLines(0).front(), ".INTER_PANEL_TITLE");
    EXPECT_EQ(IFPageTitles::NewSectionLines(2).front(), ".INTER_PANEL_TITLE_LANG3");
    EXPECT_TRUE(IFPageTitles::NewSectionLines(3).empty());
}

TEST(PanelTitles, PageLines)
{
    EXPECT_EQ(IFPageTitles::PageLine("Feeder"), "\"Feeder\",1");
    EXPECT_EQ(IFPageTitles::PageLine(""), "\"\",0");

    SectionData section;
    section.m_lines = IFPageTitles::NewSectionLines(0);
    ASSERT_TRUE(IFPageTitles::SetPageLine(section, 2, "\"Feeder\",1"));
    EXPECT_EQ(section.m_lines[3], "\"Feeder\",1");
    EXPECT_EQ(section.m_lines.size(), 10u);
    EXPECT_FALSE(IFPageTitles::SetPageLine(section, 8, "x"));
    EXPECT_FALSE(IFPageTitles::SetPageLine(section, -1, "x"));
}

TEST(PanelTitles, ShortSectionsGrowBeforeTheirEnd)
{
    SectionData section;
    section.m_lines = Lines({".INTER_PANEL_TITLE", "\"A\",1", ".END"});
    ASSERT_TRUE(IFPageTitles::SetPageLine(section, 3, "\"D\",1"));
    EXPECT_EQ(section.m_lines,
              Lines({".INTER_PANEL_TITLE", "\"A\",1", "\"\",0", "\"\",0", "\"D\",1", ".END"}));

    SectionData open;
    open.m_lines = Lines({".INTER_PANEL_TITLE"});
    ASSERT_TRUE(IFPageTitles::SetPageLine(open, 0, "\"A\",1"));
    EXPECT_EQ(open.m_lines, Lines({".INTER_PANEL_TITLE", "\"A\",1"}));

    SectionData empty;
    EXPECT_FALSE(IFPageTitles::SetPageLine(empty, 0, "x"));
}

TEST(PanelTitles, TypedTitlesKeepTheirLinesEncoding)
{
    PrefsFile plain(0);
    SectionData latin;
    latin.m_lines = Lines({".INTER_PANEL_TITLE", "\"\",0", ".END"});
    EXPECT_EQ(IFPageTitles::EncodeTitle(*plain.prefs, wxString::FromUTF8("Caf\xC3\xA9"), &latin, 0), "Caf\xE9");
    // Under encoding 0 each page's line keeps its own form: the UTF-8 title of page 1 stays
    // UTF-8, the untitled page 2 beside it takes the code page.
    SectionData utf8;
    utf8.m_lines = Lines({".INTER_PANEL_TITLE", "\"\xC3\xA9t\xC3\xA9\",1", "\"\",0", ".END"});
    EXPECT_EQ(IFPageTitles::EncodeTitle(*plain.prefs, wxString::FromUTF8("Caf\xC3\xA9"), &utf8, 0), "Caf\xC3\xA9");
    EXPECT_EQ(IFPageTitles::EncodeTitle(*plain.prefs, wxString::FromUTF8("Caf\xC3\xA9"), &utf8, 1), "Caf\xE9");
    // A character that Windows-1252 cannot hold is kept as UTF-8, not lost.
    EXPECT_EQ(IFPageTitles::EncodeTitle(*plain.prefs, wxString::FromUTF8("\xE6\xB1\x9F"), nullptr), "\xE6\xB1\x9F");
}

// Under CP932 the characters of a page's title that were not changed keep the bytes they
// were read from, though CP932 writes them in another form ("Ⅰ" read from FA 4A, written
// 87 54); a page without a title and a title without a section take the encoding's bytes.
TEST(PanelTitles, UnchangedCharactersOfATitleKeepTheirBytes)
{
    PrefsFile cp932(27);
    SectionData titles;
    titles.m_lines = Lines({".INTER_PANEL_TITLE", "\"\xFA\x4A\x95\x5C\",1", "\"\",0", ".END"});
    const wxString title = wxString::FromUTF8("\xE2\x85\xA0\xE8\xA1\xA8");
    struct Case
    {
        wxString typed;
        const SectionData* section;
        int page;
        std::string bytes;
    };
    const Case cases[] = {
        {title, &titles, 0, "\xFA\x4A\x95\x5C"},
        {title + wxS("X"), &titles, 0, "\xFA\x4A\x95\x5CX"},
        {wxS("X") + title, &titles, 0, "X\xFA\x4A\x95\x5C"},
        {title, &titles, 1, "\x87\x54\x95\x5C"},
        {title, nullptr, 0, "\x87\x54\x95\x5C"},
        {title, &titles, 7, "\x87\x54\x95\x5C"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IFPageTitles::EncodeTitle(*cp932.prefs, c.typed, c.section, c.page), c.bytes)
            << c.typed.utf8_string() << " page " << c.page;
}

// A title goes into one line of the title section: a comma, a double quote or a control
// character is refused whatever the encoding; the C1 range is the code page's.
TEST(PanelTitles, TitlesALineCannotCarryAreRefused)
{
    PrefsFile file(0);
    const wxString control = wxS("Page title is not valid.\nA line break, a tab or another control character cannot be stored.");
    const struct
    {
        wxString title;
        wxString refusal;
    } rows[] = {
        {wxS("Shifted"), wxString()},
        {wxS("Shifted\n"), control},
        {wxS("T1\r\nT2"), control},
        {wxS("T1\rT2"), control},
        {wxS("HO\tME"), control},
        {wxString(L"a\0b", 3), control},
        {wxString(L"a\x7f"), control},
        {wxString(L"a\x81"), wxString()},
        {wxS("A,B"), wxS("Page title is not valid.\nA comma or a double quote cannot be stored.")},
        {wxS("A\",\t"), wxS("Page title is not valid.\nA comma or a double quote cannot be stored.")},
    };
    for (const auto& row : rows)
        EXPECT_EQ(IFPageTitles::TitleRefusal(*file.prefs, row.title), row.refusal) << row.title.utf8_string();
}
