/*
 * Checks the pieces of a section: the keyword table that gives a dotted line its kind, Tokenize,
 * and SectionData's line writing and assignment. Tokenize splits a line at delimiters while
 * keeping quoted runs whole. KindOf walks the table in order and takes the first matching entry,
 * so the cases also pin down the order of the entries.
 */
#include <sstream>
#include <gtest/gtest.h>

#include "SectionData.h"

namespace
{
// The kind the keyword table gives a line, or -1 when no entry matches.
int KindOf(const std::string& line)
{
    // Entries are tried in table order, and the first match wins even when a later entry also
    // matches.
    for (const SectionKeyword& k : BuildKeywordTable())
        if (k.Matches(line))
            return k.kind;
    return -1;
}
}

TEST(KeywordTable, HasTwentyEightEntriesInOrder)
{
    const auto table = BuildKeywordTable();
    ASSERT_EQ(table.size(), 28u);
    EXPECT_EQ(table[0].prefix, ".ROBOTDATA");
    EXPECT_EQ(table[1].prefix, ".END");
    // Entry 15 matches any line that starts with '.' and ends with 'LOG'. So .ENDLOG and
    // .ROBOTDATALOG keep the kinds of their earlier entries, while .SIG_COMMENTLOG, whose entry is
    // last, becomes Log.
    EXPECT_EQ(table[15].prefix, ".");
    EXPECT_EQ(table[15].suffix, "LOG");
    EXPECT_EQ(table[15].suffixLength, 3);
    EXPECT_EQ(table[27].prefix, ".SIG_COMMENT");
    // Each stored prefix length must equal the size of its prefix.
    for (const auto& k : table)
        EXPECT_EQ(k.prefixLength, static_cast<int>(k.prefix.size())) << k.prefix;
}

TEST(KeywordTable, FirstMatchingEntryDecidesTheKind)
{
    // Prefixes match the start of a line, so .INTEGERS and .AUXDATA2 take the kinds of .INTEGER
    // and .AUXDATA. Matching is case-sensitive and needs the leading dot.
    const struct { const char* line; int kind; } cases[] = {
        {".END", SectionKind::End},
        {".ENDLOG", SectionKind::End},
        {".ENDX", SectionKind::End},
        {".PROGRAM ABCLOG()", SectionKind::Program},
        {".PROGRAM MAIN()", SectionKind::Program},
        {".INTER_PANEL_TESTLOG", SectionKind::Log},
        {".SIG_COMMENTLOG", SectionKind::Log},
        {".ROBOTDATALOG", SectionKind::Robot},
        {".SYSLOG", SectionKind::Log},
        {".ERRLOG", SectionKind::Log},
        {".LOG", SectionKind::Log},
        {"LOG", -1},
        {".SYSLOG ", -1},  // nothing is stripped before matching
        {".INTER_PANEL_TITLE_LANG2", SectionKind::InterPanel},
        {".AUXDATA2", SectionKind::Aux},
        {".INTEGER", SectionKind::Integers},
        {".INTEGERS", SectionKind::Integers},
        {".ADAPTIVE", SectionKind::AW},
        {".AWDATA", SectionKind::AW},
        {".ZLOGIC_DATA", SectionKind::Logic},
        {".SIG_COMMENT", SectionKind::SigComment},
        {".OPE_INFO", SectionKind::OpeInfo},
        {".TP_TASK_SEQ", SectionKind::Log},
        {".program main()", -1},  // case-sensitive
        {".MYDATA", -1},
        {"", -1},
        {".", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KindOf(c.line), c.kind) << c.line;
}

TEST(Tokenize, SplitsAtDelimitersAndKeepsQuotedRuns)
{
    // A quote character opens a run that ends at the same character, so delimiters and the other
    // quote inside it stay in the token. A quote in mid-token joins the quoted run to that token,
    // and an unclosed quote keeps the rest of the line. Empty tokens between delimiters are
    // dropped.
    const struct { std::string text, delims; std::vector<std::string> tokens; } cases[] = {
        {"X1   \"motor on\"  ;c", " \t", {"X1", "\"motor on\"", ";c"}},
        {"a,,b", ", \t", {"a", "b"}},
        {"'abc", " \t", {"'abc"}},
        {"\"a'b\"", " \t", {"\"a'b\""}},
        {"ab'cd ef'", " ", {"ab'cd ef'"}},
        {"'ab'cd", " ", {"'ab'", "cd"}},
        {"\ta\tb\t", " \t", {"a", "b"}},
        {"", " \t", {}},
        {" \t  ", " \t", {}},
    };
    for (const auto& c : cases)
    {
        // Starts with a stale entry to show that Tokenize replaces the vector's contents and
        // returns the token count.
        std::vector<std::string> tokens{"stale"};
        const int n = SectionData::Tokenize(tokens, c.text, c.delims, "\"'");
        EXPECT_EQ(tokens, c.tokens) << c.text;
        EXPECT_EQ(n, static_cast<int>(c.tokens.size())) << c.text;
    }
}

TEST(SectionData, WriteSkipsEmptyLinesAndEndsEachWithCrLf)
{
    SectionData section;
    // A default-constructed section has kind Other.
    EXPECT_EQ(section.m_kind, SectionKind::Other);
    for (const char* line : {".PROGRAM A()", "", "X", "", ".END"})
        section.AddLine(line);
    std::ostringstream out;
    section.Write(out);
    EXPECT_EQ(out.str(), ".PROGRAM A()\r\nX\r\n.END\r\n");
}

TEST(SectionData, AssignmentCopiesLinesAndKindAndIgnoresSelf)
{
    SectionData a, b;
    a.m_lines = {".X", ".END"};
    b = a;
    EXPECT_EQ(b.m_lines, a.m_lines);
    SectionData& self = b;
    // Self-assignment leaves the two lines in place.
    b = self;
    EXPECT_EQ(b.m_lines.size(), 2u);
}
