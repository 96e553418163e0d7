/*
 * Tests for the sections of a backup document: version fields taken from header lines, robot type
 * codes, and signal comments as they are parsed, sorted, written and lost to edits. Most tests
 * fill a section's m_lines, call Parse, then check the parsed fields or the exact text Write
 * produces; fields are only filled after Parse. Some tests go through BackupDocument::Read and
 * Write to check that a whole document survives a round trip. Fixed-seed random names check that
 * sorting keeps every entry once and agrees with SignalNameLess.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <sstream>

#include "BackupDocument.h"

namespace
{
// Captures what Write emits as one string, so expectations can compare exact bytes, including the
// "\r\n" line ends.
std::string Written(SectionData& section)
{
    std::ostringstream out;
    section.Write(out);
    return out.str();
}
}

TEST(HeaderData, TakesVersionsFromTheirTags)
{
    HeaderData h;
    h.m_lines = {
        "SYSTEM VQ_12345678901234 x",
        "servo SVR_ABCDEFGHIJKLMNOP",
        "ADU12345678",
        "No1 AMP                  : amp-one",
        "No2 AMP                  : amp-two",
        "HXUV123456789ABCDEF HXUW0000000000000",
        "VQ Version : version  87654321tail",
        "No = 1 Servo      : SERVO12345X",
    };
    h.Parse();
    EXPECT_EQ(h.m_systemVersion, "87654321");  // a later line replaces the earlier value
    EXPECT_EQ(h.m_servoVersion, "SERVO12345");
    // The expectations show fixed widths: the app tag keeps eight characters ("ADU12345678" gives
    // "ADU12345") and each safety-unit token keeps 13 ("HXUV123456789ABCDEF" gives
    // "HXUV123456789").
    EXPECT_EQ(h.m_appVersion, "ADU12345");
    EXPECT_EQ(h.m_amp1Version, "amp-one");
    EXPECT_EQ(h.m_amp2Version, "amp-two");
    ASSERT_EQ(h.m_safetyUnitLines.size(), 2u);
    EXPECT_EQ(h.m_safetyUnitLines[0], "HXUV123456789");
    EXPECT_EQ(h.m_safetyUnitLines[1], "HXUW000000000");
}

TEST(HeaderData, FirstMatchingRuleWinsAndShortTextIsCut)
{
    HeaderData h;
    h.m_lines = {"VQ_12 VQR_99999999999", "SV_"};
    h.Parse();
    // The system version is cut to 11 characters ("VQ_12 VQR_9"), while "SV_", shorter than its
    // width, is kept whole rather than padded.
    EXPECT_EQ(h.m_systemVersion, "VQ_12 VQR_9");
    EXPECT_EQ(h.m_servoVersion, "SV_");
}

TEST(RobotData, ReadsTypeCodesAndModelFromSevenTokens)
{
    RobotData six, seven;
    six.m_lines = {".ROBOTDATA", "ZROBOT.TYPE 1 2 6 4 x", ".END"};
    // With only six tokens the line gives no model, and the type codes stay 0.
    six.Parse();
    EXPECT_EQ(six.m_typeCodes[2], 0);
    EXPECT_EQ(six.m_modelName, "");
    seven.m_lines = {".ROBOTDATA", "ZROBOT.TYPE\t12 -3 6 4x 99 \"RS 007\" more", ".END"};
    // A tab separates tokens too, "4x" reads as 4, and the quoted model counts as one token with
    // its quotes and inner space kept; "more" after it is ignored.
    seven.Parse();
    EXPECT_EQ(seven.m_typeCodes[0], 12);
    EXPECT_EQ(seven.m_typeCodes[1], -3);
    EXPECT_EQ(seven.m_typeCodes[2], 6);
    EXPECT_EQ(seven.m_typeCodes[3], 4);
    EXPECT_EQ(seven.m_modelName, "\"RS 007\"");
}

TEST(RobotData, HugeNumbersDoNotOverflow)
{
    RobotData r;
    r.m_lines = {"ZROBOT.TYPE 99999999999999999999 -99999999999999999999 1 1 1 M"};
    // Numbers past the int range are expected to clamp to INT_MAX and INT_MIN, not wrap.
    r.Parse();
    EXPECT_EQ(r.m_typeCodes[0], INT_MAX);
    EXPECT_EQ(r.m_typeCodes[1], INT_MIN);
}

TEST(SigCommentData, ParsesQuotedApostropheAndUnquotedComments)
{
    SigCommentData s;
    s.m_lines = {".SIG_COMMENT",  "CLEAR_COMMENT",      "X1 \"Start button\"", "X2 'Start button'",
                 "X3 Start button", "X4 \"",            "X5",                  "X1 \"again\"",
                 "X6 \"quoted\" and more", "X7 'a'b",
                 ".END"};
    // Of the ten body lines, CLEAR_COMMENT and the bare X5 give no entry and the second X1
    // replaces the first, leaving six; a lone quote gives an empty comment, and apostrophes stay
    // part of the text.
    s.Parse();
    EXPECT_EQ(s.m_comments.size(), 6u);
    EXPECT_EQ(s.m_comments["X6"], "quoted\" and more");
    EXPECT_EQ(s.m_comments["X7"], "'a'b");
    EXPECT_EQ(s.m_comments["X1"], "again");
    EXPECT_EQ(s.m_comments["X2"], "'Start button'");
    EXPECT_EQ(s.m_comments["X3"], "Start button");  // the rest of the line: no word is lost
    EXPECT_EQ(s.m_comments["X4"], "");
}

TEST(SigCommentData, WritesSortedBySignalName)
{
    SigCommentData s;
    s.m_lines = {".SIG_COMMENT", "CLEAR_COMMENT", "Y2 \"b\"", "X10 \"c\"", "X9 \"d\"", "x1 \"e\"", ".END"};
    s.Parse();
    // Written form: a CLEAR_COMMENT line, then each name, three spaces and the quoted comment. X10
    // comes before X9 because names are compared character by character, not as numbers.
    EXPECT_EQ(Written(s), ".SIG_COMMENT\r\nCLEAR_COMMENT\r\nX10   \"c\"\r\nX9   \"d\"\r\n"
                          "x1   \"e\"\r\nY2   \"b\"\r\n.END\r\n");
}

TEST(SigCommentData, WritingReflectsTheCurrentLines)
{
    SigCommentData s;
    s.m_lines = {".SIG_COMMENT", "X1 \"a\"", "X2 \"b\"", ".END"};
    s.Parse();
    s.m_lines = {".SIG_COMMENT", "X2 \"b\"", "X3 \"new\"", ".END"};  // as a page writes them
    // Write works from the current m_lines, not the map Parse filled: X1 is gone, X3 appears, and
    // CLEAR_COMMENT is written although the lines lack it.
    EXPECT_EQ(Written(s), ".SIG_COMMENT\r\nCLEAR_COMMENT\r\nX2   \"b\"\r\nX3   \"new\"\r\n.END\r\n");
}

TEST(SigCommentData, CommentsSurviveTwoRoundTrips)
{
    SigCommentData s;
    s.m_lines = {".SIG_COMMENT", "X1 Start the conveyor  ", "X2 a\"b", "X3 'q'r \"s\"", ".END"};
    // No Parse here: Write alone quotes the bare comment and trims its trailing spaces, and
    // writing a second time must give the same bytes.
    const std::string once = Written(s);
    EXPECT_EQ(Written(s), once);
    EXPECT_NE(once.find("X1   \"Start the conveyor\""), std::string::npos);
}

TEST(SigCommentData, AssignmentCarriesTheComments)
{
    BackupDocument source, target;
    std::istringstream in(".SIG_COMMENT\nX1 \"from source\"\n.END\n");
    source.Read(in);
    // The copy is assigned through the base SectionData, yet the parsed comments must arrive in
    // the target and be written from it.
    SectionData* copy = target.CreateSection(SectionKind::SigComment);
    *copy = *source.m_sigComment;
    EXPECT_EQ(target.m_sigComment->m_comments.at("X1"), "from source");
    std::ostringstream out;
    target.Write(out);
    EXPECT_EQ(out.str(), ".SIG_COMMENT\r\nCLEAR_COMMENT\r\nX1   \"from source\"\r\n.END\r\n");
}

TEST(SignalNameLess, ComparesByAreaThenDigitTableThenLength)
{
    // X1 precedes X10 because length only breaks ties. The area order puts X before x before Y,
    // and the digit order puts 9 before A before a.
    EXPECT_TRUE(SignalNameLess("X10", "X9"));
    EXPECT_TRUE(SignalNameLess("X1", "X10"));
    EXPECT_TRUE(SignalNameLess("X5", "x1"));
    EXPECT_TRUE(SignalNameLess("x1", "Y1"));
    EXPECT_TRUE(SignalNameLess("XA", "Xa"));
    EXPECT_TRUE(SignalNameLess("X9", "XA"));
    EXPECT_FALSE(SignalNameLess("Y1", "X1"));
    EXPECT_TRUE(SignalNameLess("1", "X10"));  // outside the area table: by length alone
    EXPECT_FALSE(SignalNameLess("123", "X1"));
}

TEST(SigCommentData, SortKeepsEveryEntryOnceWhateverTheNames)
{
    // A fixed seed makes any failing name reproducible.
    std::mt19937 random(7);
    const std::string alphabet = "XxYyMD19aF#_ -";
    SigCommentData s;
    s.m_lines = {".SIG_COMMENT"};
    std::set<std::string> names;
    for (int i = 0; i < 2000; ++i)
    {
        std::string name;
        const int length = 1 + static_cast<int>(random() % 5);
        for (int k = 0; k < length; ++k)
        {
            char c = alphabet[random() % alphabet.size()];
            // Spaces and '-' become 'Q' so that each name stays a single token.
            name.push_back(c == ' ' || c == '-' ? 'Q' : c);
        }
        names.insert(name);
        s.m_lines.push_back(name + " \"c\"");
    }
    s.m_lines.push_back(".END");
    s.Parse();
    const auto entries = s.SortedEntries();
    // Duplicate random names collapse to one entry, so the entry count must equal the number of
    // distinct names.
    ASSERT_EQ(entries.size(), names.size());
    std::set<std::string> seen;
    for (const auto& e : entries)
        EXPECT_TRUE(seen.insert(e.first).second) << e.first;
    // Among well-formed names the written order agrees with SignalNameLess.
    const std::string area = "XxYyMmKkTtCcDdVv", digits = "0123456789AaBbCcDdEeFf";
    // A well-formed name starts with an area character and has only digit-table characters after
    // it; SignalNameLess orders only those, so the ordering check skips other names.
    auto wellFormed = [&](const std::string& n) {
        return area.find(n[0]) != std::string::npos &&
               n.find_first_not_of(digits, 1) == std::string::npos;
    };
    std::vector<std::string> ordered;
    for (const auto& e : entries)
        if (wellFormed(e.first))
            ordered.push_back(e.first);
    for (size_t i = 0; i + 1 < ordered.size(); ++i)
        EXPECT_FALSE(SignalNameLess(ordered[i + 1], ordered[i])) << ordered[i] << " " << ordered[i + 1];
}

TEST(SigCommentData, NameThatLooksLikeAKeywordStaysAnEntry)
{
    BackupDocument doc;
    // The indented " .TRANS" and " .END" are names inside the section, not keywords; after a write
    // and a read they must still be one section with three comments, and writing again must give
    // the same bytes.
    std::istringstream in(".SIG_COMMENT\n .TRANS \"a\"\n .END \"b\"\nX1 \"c\"\n.END\n");
    doc.Read(in);
    std::ostringstream first;
    doc.Write(first);
    BackupDocument again;
    std::istringstream in2(first.str());
    again.Read(in2);
    EXPECT_EQ(again.m_sections.size(), 1u);
    EXPECT_EQ(again.m_sigComment->m_comments.size(), 3u);
    std::ostringstream second;
    again.Write(second);
    EXPECT_EQ(first.str(), second.str());
}

TEST(SigCommentData, LostLinesAreThoseTheEditDecides)
{
    // Body lines marked "+" are edited (changed or added); the result names each lost body
    // line (from 1) with "-" (no entry) or the line that replaces it.
    struct Case
    {
        const char* name;
        std::vector<std::string> body;
        std::string lost;
    };
    const Case cases[] = {
        {"glued to its quoted comment", {"X1 \"a\"", "+1010\"nospace\""}, "2-"},
        {"a signal alone", {"+X2", "+X3   ", "X1 \"a\""}, "1- 2-"},
        {"the stray second line of a pasted comment", {"+X1 \"Start", "+button\"", "+X2 two", "+words"}, "2- 4-"},
        {"blank lines and CLEAR_COMMENT hold nothing", {"+", "+ \t ", "+CLEAR_COMMENT", "+ CLEAR_COMMENT ", "X1 a"}, ""},
        {"file lines that give no entry are not the edit's", {"X2", "1010\"nospace\"", "+X1 \"a\""}, ""},
        {"a new line replacing a file line", {"X1 \"old\"", "X2 \"b\"", "+X1 \"new\""}, "1>3"},
        {"a new line replaced by a later file line", {"+X1 \"new\"", "X1 \"old\""}, "1>2"},
        {"every earlier comment of a signal against its last one",
         {"X1 \"a\"", "X1 \"b\"", "+X1 \"c\"", "X2 x", "+X2 y"},
         "1>3 2>3 4>5"},
        {"an edited middle line lost, a file line the file already lost",
         {"X1 \"a\"", "+X1 \"b\"", "X1 \"c\""},
         "2>3"},
        {"identical comments lose nothing", {"X1 \"a\"", "+X1 a", "+X1   \"a\"  "}, ""},
        {"replacements the file already held", {"X1 \"a\"", "X1 \"b\"", "+X2 \"c\""}, ""},
        {"quoted and bare names are other signals", {"+\"X1\" a", "+X1 b"}, ""},
        {"nothing edited", {"X1", "X1 \"a\"", "X1 \"b\""}, ""},
    };
    for (const Case& c : cases)
    {
        // The keyword line and the closing .END are never marked edited, so `edited` stays
        // index-aligned with `lines`.
        std::vector<std::string> lines{".SIG_COMMENT"};
        std::vector<bool> edited{false};
        for (const std::string& line : c.body)
        {
            const bool plus = !line.empty() && line[0] == '+';
            lines.push_back(plus ? line.substr(1) : line);
            edited.push_back(plus);
        }
        lines.push_back(".END");
        edited.push_back(false);
        std::string lost;
        for (const SigCommentLoss& loss : SigCommentLostLines(lines, edited))
        {
            lost += lost.empty() ? "" : " ";
            lost += std::to_string(loss.line) +
                    (loss.why == SigCommentLoss::Why::NoEntry ? std::string("-")
                                                              : ">" + std::to_string(loss.replacedBy));
        }
        EXPECT_EQ(lost, c.lost) << c.name;

        // Every edited line that is not named is written as it reads.
        SigCommentData section;
        // The second half checks that each edited line not reported as lost is the one whose
        // comment the whole section ends up holding.
        section.m_lines = lines;
        section.Parse();
        std::set<size_t> named;
        for (const SigCommentLoss& loss : SigCommentLostLines(lines, edited))
            named.insert(loss.line);
        for (size_t i = 1; i + 1 < lines.size(); ++i)
        {
            if (!edited[i] || named.count(i))
                continue;
            SigCommentData one;
            // Parsed alone, the line yields the comment it would contribute, which the full parse
            // must match.
            one.m_lines = {".SIG_COMMENT", lines[i]};
            one.Parse();
            for (const auto& [name, comment] : one.m_comments)
                EXPECT_EQ(section.m_comments[name], comment) << c.name << ": line " << i;
        }
    }
}

// Without .END the final "X1" counts as body; edited and bare, it is the single lost line.
TEST(SigCommentData, ASectionWithoutItsClosingLineOrBodyLosesNothingOfItsOwn)
{
    // The last line is a body line when it is no ".END"; a lone keyword line has no body.
    EXPECT_EQ(SigCommentLostLines({".SIG_COMMENT", "X1 a", "X1"}, {false, false, true}).size(), 1u);
    // A lone keyword line has no body, so even marked edited it loses nothing; empty input gives
    // no losses either.
    EXPECT_TRUE(SigCommentLostLines({".SIG_COMMENT"}, {true}).empty());
    EXPECT_TRUE(SigCommentLostLines({}, {}).empty());
    // `edited` shorter than the lines: the rest are not edited.
    EXPECT_TRUE(SigCommentLostLines({".SIG_COMMENT", "X1", "X2", ".END"}, {false, false}).empty());
}
