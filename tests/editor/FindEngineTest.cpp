/*
 * Tests the search engine without windows. TextMatcher finds a needle under FindOptions.
 * SearchWholeFile walks a BackupDocument's stored lines, decoded with the Preferences encoding, or
 * the text of an open page passed in through OpenPageText; SearchEditorText searches page text on
 * its own. The resulting FindResult hits are mapped onto page text by EditorSelectionForHit and
 * turned into list rows by BuildFindAllLines, while WholeFileStamp and EditorTextStamp sum up what
 * a search read. The fixture reads FindSampleFile into a document and rebuilds page text through
 * ShownLineRange and IndentBlocks, so stored hits can be checked against what a page shows.
 */
#include <gtest/gtest.h>

#include <sstream>


#include "BackupDocument.h"
#include "BlockIndent.h"
#include "EditorTestFiles.h"
#include "FindEngine.h"
#include "Preferences.h"

namespace
{
class FindEngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_prefs = MakePrefs(0);
        std::istringstream in(FindSampleFile());
        m_doc.Read(in);
    }

    // Writes "initial<encoding>.ini" in the temporary directory and reads preferences from it, so
    // a test can use another encoding beside the fixture's encoding 0.
    std::unique_ptr<Preferences> MakePrefs(int encoding)
    {
        return std::make_unique<Preferences>(m_files.WriteIni(encoding));
    }

    // "<section index>:<line>:<start>-<end>@<column><s|e>" per hit.
    std::string Describe(const std::vector<FindResult>& hits) const
    {
        // start and end count bytes of the decoded UTF-8 line and column counts characters. A hit
        // with no section shows -1 as its index.
        std::string out;
        for (const FindResult& h : hits)
        {
            std::ostringstream s;
            s << m_doc.IndexOf(h.section) << ':' << h.line << ':' << h.start << '-' << h.end << '@' << h.column
              << (h.kind == FindResult::InSection ? 's' : 'e') << ' ';
            out += s.str();
        }
        return out;
    }

    // The text an editor page shows for a section: body lines decoded, re-indented, CR LF.
    std::string PageText(const SectionData* section) const
    {
        // Only the shown lines go on the page. Each is decoded from the stored encoding, the body
        // goes through IndentBlocks with 3, and the lines are joined with CR LF with no line end
        // at the close.
        std::vector<std::string> body;
        const ShownLines shown = ShownLineRange(*section);
        for (int i = shown.first; i < shown.end; ++i)
            body.push_back(m_prefs->BytesToText(section->m_lines[i]).utf8_string());
        std::string text;
        for (const std::string& line : IndentBlocks(body, 3))
            text += (text.empty() ? "" : "\r\n") + line;
        return text;
    }

    // Not made the default ini: each Preferences here names its own file.
    TempIniDir m_files;
    std::unique_ptr<Preferences> m_prefs;
    BackupDocument m_doc;
};

struct SearchCase
{
    const char* needle;  // UTF-8
    bool matchCase;
    bool wholeWord;
    const char* hits;
};

TEST_F(FindEngineTest, WholeFileInStoredLines)
{
    // Sections: 0 header, 1 main, 2 sub1, 3 signal comments.
    const SearchCase cases[] = {
        {"sub1", false, false,
         "0:0:12-16@12s 1:1:6-10@6s 1:3:7-11@7s 2:0:9-13@9s 2:1:15-19@15s 3:1:4-8@4s 3:1:8-12@8s "},
        {"SUB1", true, false, "1:3:7-11@7s "},
        {"sub1", true, true, "0:0:12-16@12s 1:1:6-10@6s 2:0:9-13@9s 2:1:15-19@15s "},
        {"sub", false, true, ""},
        // Every occurrence in a line is looked at: X_END is no word, the END after it is.
        {"END", true, true, "1:4:0-3@0s 1:5:1-4@1s 2:1:33-36@33s 2:4:1-4@1s 3:2:1-4@1s "},
        {"", false, false, ""},
        {"", true, false, ""},
        // The UTF-8 line and the Windows-1252 line are the same display text.
        {"CAF\xC3\x89", false, false, "2:2:1-6@1s 2:3:0-5@0s "},
        {"caf\xC3\xA9", true, true, "2:2:1-6@1s 2:3:0-5@0s "},
        {"\xC3\xA9 =", false, false, "2:2:4-8@4s 2:3:3-7@3s "},
        {"= 2", false, false, "2:3:6-9@5s "},
        {"\t", false, false, "1:1:0-1@0s 1:3:0-1@0s 1:3:1-2@1s 2:2:0-1@0s "},
        {"nowhere", false, false, ""},
    };
    for (const SearchCase& c : cases)
    {
        const TextMatcher matcher(wxString::FromUTF8(c.needle), FindOptions{c.matchCase, c.wholeWord});
        // An empty OpenPageText means every section is read from its stored lines.
        EXPECT_EQ(Describe(SearchWholeFile(&m_doc, *m_prefs, matcher, OpenPageText())), c.hits)
            << "'" << c.needle << "' case " << c.matchCase << " word " << c.wholeWord;
    }
}

TEST_F(FindEngineTest, OpenPagesAreSearchedInTheirLiveText)
{
    SectionData* main = m_doc.m_sections[1];
    const std::string edited = "CALL sub1\r\nsub1 = SUB1\nIF a THEN\r   x = \"sub1\"";
    const OpenPageText open = [&](const SectionData* s, std::string& text) {
        if (s != main)
            return false;
        text = edited;
        return true;
    };
    const SearchCase cases[] = {
        // The page's lines end in CR LF, LF and a lone CR; each counts as a line end.
        {"sub1", false, false,
         "0:0:12-16@12s 1:1:5-9@5e 1:2:11-15@0e 1:2:18-22@7e 1:4:41-45@8e 2:0:9-13@9s 2:1:15-19@15s "
         "3:1:4-8@4s 3:1:8-12@8s "},
        // Save writes the keyword line and ".END" around the page's lines: they are
        // searched as stored, as they are while no page is open.
        {"PROGRAM", true, false, "1:0:1-8@1s 2:0:1-8@1s "},
        {"END", true, true, "1:5:1-4@1s 2:1:33-36@33s 2:4:1-4@1s 3:2:1-4@1s "},
    };
    for (const SearchCase& c : cases)
    {
        const TextMatcher matcher(wxString::FromUTF8(c.needle), FindOptions{c.matchCase, c.wholeWord});
        EXPECT_EQ(Describe(SearchWholeFile(&m_doc, *m_prefs, matcher, open)), c.hits) << c.needle;
    }
}

// The stamp changes with the document pointer, with an open page's text and with the bytes or line
// split of stored lines. Equal inputs give equal stamps, and once the page text is empty the stamp
// falls back to the stored one.
TEST_F(FindEngineTest, StampsChangeWithWhatTheSearchReads)
{
    SectionData* main = m_doc.m_sections[1];
    std::string pageText;  // main's page: edited while not empty
    const OpenPageText open = [&](const SectionData* s, std::string& text) {
        if (s != main || pageText.empty())
            return false;
        text = pageText;
        return true;
    };
    const std::uint64_t stored = WholeFileStamp(&m_doc, open);
    EXPECT_EQ(WholeFileStamp(&m_doc, open), stored);
    EXPECT_NE(WholeFileStamp(nullptr, open), stored);

    pageText = "CALL sub1";
    const std::uint64_t edited = WholeFileStamp(&m_doc, open);
    EXPECT_NE(edited, stored);
    pageText = "CALL sub2";
    EXPECT_NE(WholeFileStamp(&m_doc, open), edited);
    pageText.clear();
    EXPECT_EQ(WholeFileStamp(&m_doc, open), stored);

    // A stored line changed in place, the same number of lines and bytes.
    main->m_lines[2] = "IF b THEN";
    EXPECT_NE(WholeFileStamp(&m_doc, open), stored);
    main->m_lines[2] = "IF a THEN";
    EXPECT_EQ(WholeFileStamp(&m_doc, open), stored);
    // A line moved to the next line of the section, and the document read again.
    main->m_lines[1] += main->m_lines[2];
    main->m_lines[2].clear();
    // The bytes are the same in total, but they are split across the lines differently.
    EXPECT_NE(WholeFileStamp(&m_doc, open), stored);
    std::istringstream in(FindSampleFile());
    m_doc.Read(in);
    // After a fresh Read the stamp still differs from the first one.
    EXPECT_NE(WholeFileStamp(&m_doc, open), stored);

    // EditorTextStamp depends on both the text and the section.
    EXPECT_EQ(EditorTextStamp("abc", main), EditorTextStamp("abc", main));
    EXPECT_NE(EditorTextStamp("abc", main), EditorTextStamp("abd", main));
    EXPECT_NE(EditorTextStamp("abc", main), EditorTextStamp("abc", nullptr));
}

// With no section, lines are numbered from 1, start counts bytes in the whole text and column
// counts characters within the line. Example: the second-line hit starts at byte 8 (5 bytes, LF,
// then 2), at column 2. "abab" yields both hits, and whole word skips the "END" inside "ENDIF".
TEST_F(FindEngineTest, EditorTextSearch)
{
    const struct
    {
        const char* text;
        const char* needle;
        bool matchCase, wholeWord;
        const char* hits;
    } cases[] = {
        {"abab", "ab", false, false, "-1:1:0-2@0e -1:1:2-4@2e "},
        {"xab", "ab", false, false, "-1:1:1-3@1e "},
        {"ENDIF END", "END", true, true, "-1:1:6-9@6e "},
        {"abc", "", false, false, ""},
        {"", "a", false, false, ""},
        {"\xC3\xA9t\xC3\xA9\nL'\xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9", false, false, "-1:1:0-5@0e -1:2:8-13@2e "},
        {"\xC3\xA9t\xC3\xA9\nL'\xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9", true, false, "-1:1:0-5@0e "},
        // Bytes from 0x80 up never make a word: a whole-word hit beside an accented letter.
        {"\xC3\xA9" "abc", "abc", false, true, "-1:1:2-5@1e "},
    };
    for (const auto& c : cases)
    {
        const TextMatcher matcher(wxString::FromUTF8(c.needle), FindOptions{c.matchCase, c.wholeWord});
        EXPECT_EQ(Describe(SearchEditorText(c.text, nullptr, matcher)), c.hits) << c.text << " / " << c.needle;
    }
}

TEST_F(FindEngineTest, DoubleByteEncodingNeverMatchesInsideACharacter)
{
    // Shift-JIS 0x95 0x5C is one character whose second byte looks like a backslash.
    const std::unique_ptr<Preferences> cp932 = MakePrefs(27);
    SectionData* section = m_doc.CreateSection(SectionKind::Other);
    section->AddLine(".MYDATA");
    section->AddLine("\x95\x5C" "A\\");
    section->AddLine(".END");
    std::vector<FindResult> hits;
    SearchStoredLines(section, *cp932, TextMatcher(wxS("\\"), FindOptions{}), hits);
    SearchStoredLines(section, *cp932, TextMatcher(wxS("a"), FindOptions{}), hits);
    EXPECT_EQ(Describe(hits), "4:1:4-5@2s 4:0:4-5@4s 4:0:6-7@6s 4:1:3-4@1s ");
}

// Every stored hit of every needle must give a selection inside the page text. A hit on a line the
// page does not show gives an empty selection at the page start or end. A hit on a shown line
// selects the needle, compared case-folded, on editor line hit.line minus the first shown line.
TEST_F(FindEngineTest, HitsInStoredLinesLandOnTheSameTextOfTheEditorPage)
{
    for (const char* needle : {"sub1", "END", "\xC3\xA9 = ", "caf", "\t", "= ", "1", "x = \""})
    {
        const TextMatcher matcher(wxString::FromUTF8(needle), FindOptions{});
        for (const FindResult& hit : SearchWholeFile(&m_doc, *m_prefs, matcher, OpenPageText()))
        {
            const std::string page = PageText(hit.section);
            const EditorSelection sel = EditorSelectionForHit(hit, *m_prefs, page);
            ASSERT_LE(0, sel.start);
            ASSERT_LE(sel.start, sel.end);
            ASSERT_LE(sel.end, static_cast<int>(page.size()));
            const ShownLines shown = ShownLineRange(*hit.section);
            const std::string what = std::string(needle) + " line " + std::to_string(hit.line);
            if (hit.line < shown.first)
            {
                EXPECT_EQ(sel.start, 0) << what;
            }
            else if (hit.line >= shown.end)
            {
                EXPECT_EQ(sel.start, static_cast<int>(page.size())) << what;
            }
            else if (std::string(needle) != "\t")  // the page replaced the tabs
            {
                std::string selected = page.substr(sel.start, sel.end - sel.start);
                std::string wanted = needle;
                FoldCaseUtf8(selected);
                FoldCaseUtf8(wanted);
                EXPECT_EQ(selected, wanted) << what;
                EXPECT_EQ(sel.line, hit.line - shown.first) << what;
            }
            if (hit.line < shown.first || hit.line >= shown.end)
            {
                EXPECT_EQ(sel.start, sel.end) << what;
            }
        }
    }
}

// EditorSelectionForHit finds a hit's text on the page even when the page's lines no longer match
// the stored ones.
TEST_F(FindEngineTest, EditorSelectionForIndentationAndMovedLines)
{
    SectionData* main = m_doc.m_sections[1];
    FindResult tab;  // the tab before CALL, which the page replaced by nothing
    tab.section = main;
    tab.line = 1;
    tab.start = 0;
    tab.end = 1;
    const std::string page = PageText(main);
    ASSERT_EQ(page.substr(0, 11), "CALL sub1\r\n");
    EditorSelection sel = EditorSelectionForHit(tab, *m_prefs, page);
    // A tab that the page dropped selects nothing, at the start of its line.
    EXPECT_EQ(sel.start, 0);
    EXPECT_EQ(sel.end, 0);

    // The user added lines above: the hit still lands on its text.
    FindResult call;
    call.section = main;
    call.line = 3;
    call.start = 7;
    call.end = 11;
    const std::string moved = "new\r\nlines\r\n" + page;
    sel = EditorSelectionForHit(call, *m_prefs, moved);
    EXPECT_EQ(moved.substr(sel.start, 4), "SUB1");
    EXPECT_EQ(sel.line, 4);

    // The line is gone: stays in the page, on the expected line.
    sel = EditorSelectionForHit(call, *m_prefs, "a\r\nb");
    // The page has too few lines, so the selection goes to its last line and its end: 4 is the
    // size of "a\r\nb".
    EXPECT_EQ(sel.line, 1);
    EXPECT_EQ(sel.start, 4);
    EXPECT_EQ(sel.end, 4);

    FindResult editorHit;
    editorHit.section = main;
    editorHit.kind = FindResult::InEditor;
    editorHit.start = 50;
    editorHit.end = 60;
    // An editor hit past the end of the text is clamped to the text size, 5.
    sel = EditorSelectionForHit(editorHit, *m_prefs, "short");
    EXPECT_EQ(sel.start, 5);
    EXPECT_EQ(sel.end, 5);
}

TEST_F(FindEngineTest, FindAllLines)
{
    SectionData* main = m_doc.m_sections[1];
    const TextMatcher matcher(wxS("sub1"), FindOptions{});
    std::vector<FindResult> hits = SearchWholeFile(&m_doc, *m_prefs, matcher, OpenPageText());
    // A current-tab hit on a page without a section, and one in an open page.
    FindResult orphan;
    orphan.kind = FindResult::InEditor;
    hits.insert(hits.begin() + 1, orphan);
    FindResult live;
    live.section = main;
    live.line = 2;
    live.kind = FindResult::InEditor;
    hits.push_back(live);
    const EditorLineText pageLine = [&](const SectionData* s, int line, wxString& text) {
        if (s != main || line != 1)
            return false;
        text = wxS("IF sub1 THEN");
        return true;
    };
    std::string lines;
    for (const FindAllEntry& e : BuildFindAllLines(hits, *m_prefs, pageLine))
        lines += std::to_string(e.hit) + " " + e.text.utf8_string() + "\n";
    EXPECT_EQ(lines,
              "0 VQ_1 system sub1(0): VQ_1 system sub1\n"
              "2 .PROGRAM main()(1): \tCALL sub1\n"
              "3 .PROGRAM main()(3): \t\tx = \"SUB1\"\n"
              "4 .PROGRAM sub1()(0): .PROGRAM sub1()\n"
              "5 .PROGRAM sub1()(1):   SIGNAL 1   ; sub1 marker X_END END\n"
              "6 .SIG_COMMENT(1): X1 \"sub1sub1\"\n"
              "7 .SIG_COMMENT(1): X1 \"sub1sub1\"\n"
              "8 .PROGRAM main()(2): IF sub1 THEN\n");
}

// ShownLineRange gives [first, end). A program leaves out its keyword line and a closing ".END",
// the header shows every line, and an empty section shows none.
TEST_F(FindEngineTest, ShownLines)
{
    auto range = [](int kind, std::vector<std::string> lines) {
        SectionData s;
        s.m_kind = kind;
        s.m_lines = std::move(lines);
        const ShownLines r = ShownLineRange(s);
        return std::to_string(r.first) + "-" + std::to_string(r.end);
    };
    EXPECT_EQ(range(SectionKind::Program, {".PROGRAM a()", "x", "y", ".END"}), "1-3");
    EXPECT_EQ(range(SectionKind::Program, {".PROGRAM a()", ".END"}), "1-1");
    EXPECT_EQ(range(SectionKind::Program, {".PROGRAM a()", "x"}), "1-2");  // read without ".END"
    EXPECT_EQ(range(SectionKind::Program, {".PROGRAM a()"}), "1-1");
    EXPECT_EQ(range(SectionKind::Header, {"VQ 1", "SV 2"}), "0-2");
    EXPECT_EQ(range(SectionKind::Program, {}), "0-0");

    // An editor page of the header: its hits carry the section line they show.
    SectionData* header = m_doc.m_sections[0];
    EXPECT_EQ(Describe(SearchEditorText("x\r\nVQ sub1", header, TextMatcher(wxS("sub1"), FindOptions{}))),
              "0:1:6-10@3e ");
}

// FoldCaseUtf8 folds in place and must keep the byte length. The expected text shows which
// sequences fold and which stay as they are.
TEST(TextMatcher, CaseFoldKeepsLengthsAndNeverReachesAscii)
{
    std::string s = "ABC \xC3\x80\xC3\x9E\xC3\x97 \xC4\xB0 \xC5\xBF \xCE\x91 \xD0\x96 \xC5\xB8 \xE2\x82\xAC";
    const std::size_t size = s.size();
    FoldCaseUtf8(s);
    EXPECT_EQ(s.size(), size);
    EXPECT_EQ(s, "abc \xC3\xA0\xC3\xBE\xC3\x97 \xC4\xB0 \xC5\xBF \xCE\xB1 \xD0\xB6 \xC3\xBF \xE2\x82\xAC");
}

// Lengths 1 to 69, with the needle at every offset, cross the 16-byte block edges. Folded search
// with a lower-case needle and exact search with "AbC" must each find the one hit, and exact "abc"
// must find none.
TEST(TextMatcher, BlocksOfSixteenAndTheirEnds)
{
    // Hits at every offset of texts around the block size, folded and exact.
    for (std::size_t length = 1; length < 70; ++length)
        for (std::size_t at = 0; at + 3 <= length; at += 1)
        {
            std::string text(length, 'x');
            text.replace(at, 3, "AbC");
            for (bool matchCase : {false, true})
            {
                std::vector<std::pair<int, int>> hits;
                TextMatcher(matchCase ? wxS("AbC") : wxS("abc"), FindOptions{matchCase, false}).FindAll(text, hits);
                ASSERT_EQ(hits.size(), 1u) << length << " " << at;
                EXPECT_EQ(hits[0].first, static_cast<int>(at));
            }
            std::vector<std::pair<int, int>> none;
            TextMatcher(wxS("abc"), FindOptions{true, false}).FindAll(text, none);
            EXPECT_TRUE(none.empty());
        }
    // A letter and the byte that differs from it only in bit 0x20 outside the letters.
    std::vector<std::pair<int, int>> hits;
    // '@' and '`' differ only in bit 0x20, as 'A' and 'a' do, so folding must apply only to
    // letters. "@a" matches "@A" at 4 and "@a" at 23, but not "`a" or "`A".
    TextMatcher(wxS("@a"), FindOptions{}).FindAll("`a`A@A                 @a", hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].first, 4);
    EXPECT_EQ(hits[1].first, 23);
}
}
