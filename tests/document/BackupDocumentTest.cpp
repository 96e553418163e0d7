/*
 * Checks BackupDocument as a whole: reading a stream into an ordered list of sections, with typed
 * lists and single slots pointing into it, then writing it back with CRLF endings. It also covers
 * creating, finding and removing sections, and tracking generations and changes since the last
 * save. Most tests read text through ReadText and compare the result through Outline, which prints
 * each section's kind number followed by its lines joined by '|'. The last tests build inputs of
 * about a mebibyte, or tens of thousands of sections, to check reading across the reader's blocks
 * and the room reserved for lines.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "BackupDocument.h"
#include "DocumentTestSupport.h"

namespace
{
// Each call reads into a fresh document, so every case starts empty. A false return from Read is
// recorded as a test failure, but the document is still returned for inspection.
std::unique_ptr<BackupDocument> ReadText(const std::string& text)
{
    auto doc = std::make_unique<BackupDocument>();
    std::istringstream in(text);
    EXPECT_TRUE(doc->Read(in));
    return doc;
}

std::string WriteText(BackupDocument& doc)
{
    std::ostringstream out;
    // Write always ends lines with CRLF, so expected strings carry \r\n even when the input used
    // bare \n.
    EXPECT_TRUE(doc.Write(out));
    return out.str();
}

using doctest_support::Outline;
}

TEST(BackupDocumentRead, SplitsFileIntoSections)
{
    // In these outlines 0 marks the header, 13 a .PROGRAM section, 15 .TRANS and 20 a dot line
    // with no keyword entry. A '|' with nothing after it is an empty last line kept in the
    // section.
    const struct { const char* name; std::string text; std::string outline; } cases[] = {
        {"no header", ".PROGRAM A()\nX\n.END\n", "13:.PROGRAM A()|X|.END\n"},
        {"header keeps inner empty lines", "\n\nabc\n\n.TRANS\np 1\n.END",
         "0:abc|\n15:.TRANS|p 1|.END\n"},
        {"text between sections dropped; unknown dot line opens Other",
         ".TRANS\n.END\nhello\n.MYDATA\nx\n.END\n.END\n",
         "15:.TRANS|.END\n20:.MYDATA|x|.END\n"},
        {"missing .END closed by next keyword", ".PROGRAM A()\nX\n.PROGRAM B()\nY\n.END",
         "13:.PROGRAM A()|X\n13:.PROGRAM B()|Y|.END\n"},
        {".END before the first line opens the header", ".END\nabc\n.TRANS\n.END\n",
         "0:.END|abc\n15:.TRANS|.END\n"},
        {"header closed by .END drops what follows", "head\n.END\nlost\n.TRANS\n.END\n",
         "0:head|.END\n15:.TRANS|.END\n"},
        {"section open at the end gains the empty last line", ".TRANS\np\n", "15:.TRANS|p|\n"},
        {"empty input", "", ""},
    };
    for (const auto& c : cases)
    {
        auto doc = ReadText(c.text);
        EXPECT_EQ(Outline(*doc), c.outline) << c.name;
    }
}

TEST(BackupDocumentRead, NulIsPartOfTheLine)
{
    // The explicit length of 19 keeps the embedded NUL and the bytes after it; without it the
    // literal would stop at the NUL.
    const std::string text(".TRANS\np\0junk\n.END\n", 19);
    auto doc = ReadText(text);
    EXPECT_EQ(Outline(*doc), std::string("15:.TRANS|p\0junk|.END\n", 22));
    // 22 bytes: the 19 input bytes plus one CR for each of the three lines.
    EXPECT_EQ(WriteText(*doc), std::string(".TRANS\r\np\0junk\r\n.END\r\n", 22));
}

TEST(BackupDocumentRead, CrLfAndLfGiveEqualDocuments)
{
    const std::string lf = "header\n.PROGRAM A()\n  X\n.END\n.SYSLOG\nline\n.END\n";
    std::string crlf;
    // Rebuilds the same text with every LF turned into CRLF, so the two reads differ only in their
    // line endings.
    for (char c : lf)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    auto a = ReadText(lf);
    auto b = ReadText(crlf);
    EXPECT_EQ(Outline(*a), Outline(*b));
    EXPECT_EQ(b->m_logs.size(), 1u);  // ".SYSLOG\r" would not have matched "LOG"
    EXPECT_EQ(WriteText(*a), "header\r\n.PROGRAM A()\r\n  X\r\n.END\r\n.SYSLOG\r\nline\r\n.END\r\n");
    EXPECT_EQ(WriteText(*a), WriteText(*b));
}

TEST(BackupDocumentRead, LongLinesAreKeptWhole)
{
    // 5002 characters with distinct first and last letters, so a line split or cut anywhere fails
    // the comparison.
    const std::string longLine = "X" + std::string(5000, 'a') + "Z";
    auto doc = ReadText(".PROGRAM A()\n" + longLine + "\n.END\n");
    ASSERT_EQ(doc->m_programs.size(), 1u);
    // Index 1 is the line after the keyword line.
    EXPECT_EQ(doc->m_programs[0]->m_lines[1], longLine);
}

TEST(BackupDocumentRead, FillsTypedListsAndSlots)
{
    auto doc = ReadText(
        "hdr\n.ROBOTDATA\n.END\n.AUXDATA\n.END\n.SYSDATA\n.END\n.ZLOGIC_DATA\n.END\n"
        ".INTER_PANEL_P\n.END\n.SIG_COMMENT\n.END\n.AWDATA\n.END\n.STORAGE\n.END\n.CBSDATA\n.END\n"
        ".ERRLOG\n.END\n.CONDITION\n.END\n.PROGRAM a()\n.END\n.OPE_INFO\n.END\n.TRANS\n.END\n"
        ".JOINTS\n.END\n.REALS\n.END\n.STRINGS\n.END\n.INTEGER\n.END\n.TRANS\n.END\n");
    // Twenty sections: the header plus nineteen dotted sections, with .TRANS appearing twice.
    EXPECT_EQ(doc->m_sections.size(), 20u);
    // The header slot holds the same pointer as the first entry of the section list.
    EXPECT_EQ(doc->m_header, doc->m_sections[0]);
    EXPECT_EQ(doc->m_robotData.size(), 1u);
    EXPECT_EQ(doc->m_auxData.size(), 1u);
    EXPECT_EQ(doc->m_sysData.size(), 1u);
    EXPECT_EQ(doc->m_logicData.size(), 1u);
    EXPECT_EQ(doc->m_interPanelData.size(), 1u);
    // Kinds with a single slot are checked for non-null, and kinds kept in lists are checked by
    // list size.
    EXPECT_NE(doc->m_sigComment, nullptr);
    EXPECT_EQ(doc->m_awData.size(), 1u);
    EXPECT_NE(doc->m_storage, nullptr);
    EXPECT_EQ(doc->m_cbsData.size(), 1u);
    EXPECT_EQ(doc->m_logs.size(), 1u);
    EXPECT_NE(doc->m_condition, nullptr);
    EXPECT_EQ(doc->m_programs.size(), 1u);
    EXPECT_EQ(doc->m_opeInfoData.size(), 1u);
    EXPECT_EQ(doc->m_trans, doc->m_sections[19]);  // the second .TRANS
    EXPECT_NE(doc->m_joints, nullptr);
    EXPECT_NE(doc->m_reals, nullptr);
    EXPECT_NE(doc->m_strings, nullptr);
    EXPECT_NE(doc->m_integers, nullptr);
}

TEST(BackupDocumentRead, ReadingAgainEqualsReadingIntoANewDocument)
{
    auto doc = ReadText(".PROGRAM OLD()\n.END\n.TRANS\n.END\n");
    std::istringstream again("hdr\n.PROGRAM NEW()\nx\n.END\n");
    // Reading into a used document must drop the old sections and reset every slot, so the old
    // .TRANS slot must end up null.
    doc->Read(again);
    auto fresh = ReadText("hdr\n.PROGRAM NEW()\nx\n.END\n");
    EXPECT_EQ(Outline(*doc), Outline(*fresh));
    EXPECT_EQ(doc->m_trans, nullptr);
    EXPECT_EQ(doc->m_programs.size(), 1u);
}

TEST(BackupDocumentWrite, WritesSectionsInOrderWithCrLfAndNoEmptyLines)
{
    // The blank lines and the stray 'hello' between sections are dropped on output, while the
    // section order is kept.
    auto doc = ReadText("abc\n\n.PROGRAM A()\n\nX\n.END\nhello\n.MYDATA\ny\n.END\n");
    EXPECT_EQ(WriteText(*doc), "abc\r\n.PROGRAM A()\r\nX\r\n.END\r\n.MYDATA\r\ny\r\n.END\r\n");
}

TEST(BackupDocumentWrite, ReportsAFailedStream)
{
    auto doc = ReadText(".TRANS\n.END\n");
    // A default-constructed ofstream has no file behind it, so Write must return false.
    std::ofstream closed;  // never opened: every write fails
    EXPECT_FALSE(doc->Write(closed));
}

TEST(BackupDocument, CreateSectionFilesByKind)
{
    BackupDocument doc;
    // Outside creates nothing and leaves the section list empty.
    EXPECT_EQ(doc.CreateSection(SectionKind::Outside), nullptr);
    EXPECT_TRUE(doc.m_sections.empty());
    SectionData* end = doc.CreateSection(SectionKind::End);
    ASSERT_NE(end, nullptr);
    // An End request and an unknown kind such as 99 both produce a section of kind Other.
    EXPECT_EQ(end->m_kind, SectionKind::Other);
    EXPECT_EQ(doc.CreateSection(99)->m_kind, SectionKind::Other);
    SectionData* first = doc.CreateSection(SectionKind::SigComment);
    SectionData* second = doc.CreateSection(SectionKind::SigComment);
    // Two SigComment sections are distinct objects, and the slot points at the later one.
    EXPECT_NE(first, second);
    EXPECT_EQ(doc.m_sigComment, second);
    SectionData* panel = doc.CreateSection(SectionKind::InterPanel);
    EXPECT_EQ(doc.m_interPanelData.back(), panel);
    EXPECT_EQ(panel->m_kind, SectionKind::InterPanel);
    // Five sections: End, 99, two SigComment and one InterPanel; Outside added none.
    EXPECT_EQ(doc.m_sections.size(), 5u);
    // Every kind from 0 to 19 except Outside must be kept as given.
    for (int kind = 0; kind <= 19; ++kind)
    {
        if (kind != SectionKind::Outside)
        {
            EXPECT_EQ(doc.CreateSection(kind)->m_kind, kind);
        }
    }
}

TEST(BackupDocument, FindSectionByPrefixAndExactLine)
{
    auto doc = ReadText(".PROGRAM MAINLOOP()\n.END\n.PROGRAM MAIN()\n.END\n.SIG_COMMENT\n.END\n");
    // A section with no lines has no first line to compare, so every lookup passes over it.
    doc->CreateSection(SectionKind::Trans);  // no lines: skipped by every lookup
    // FindSection matches a prefix of the first line and returns the first hit in document order,
    // so '.PROGRAM MAIN' finds MAINLOOP before MAIN.
    EXPECT_EQ(doc->FindSection(".PROGRAM "), doc->m_programs[0]);
    EXPECT_EQ(doc->FindSection(".PROGRAM MAIN"), doc->m_programs[0]);
    EXPECT_EQ(doc->FindSection(".SIG_COMMENT"), doc->m_sigComment);
    // An empty prefix matches the first section that has a line.
    EXPECT_EQ(doc->FindSection(""), doc->m_sections[0]);
    EXPECT_EQ(doc->FindSection(".TRANS"), nullptr);
    // FindSectionExact needs the whole first line to match, so a prefix or an empty string finds
    // nothing.
    EXPECT_EQ(doc->FindSectionExact(".PROGRAM MAIN()"), doc->m_programs[1]);
    EXPECT_EQ(doc->FindSectionExact(".PROGRAM MAIN"), nullptr);
    EXPECT_EQ(doc->FindSectionExact(""), nullptr);
}

TEST(BackupDocument, FindSectionByTitle)
{
    auto doc = ReadText(".PROGRAM main(a,b)\n.END\n.PROGRAM Zeta()\n.END\n.TRANS\n.END\n.ERRLOG\n.END\n");
    // A title matches by name alone: a parameter list in the file, or its absence in the title,
    // does not matter. The comparison is case-sensitive, and a trailing blank breaks it.
    EXPECT_EQ(doc->FindSectionByTitle(wxS(".PROGRAM main()"), 0), doc->m_programs[0]);
    EXPECT_EQ(doc->FindSectionByTitle(wxS(".PROGRAM Zeta"), 0), doc->m_programs[1]);
    EXPECT_EQ(doc->FindSectionByTitle(wxS(".program main()"), 0), nullptr);
    EXPECT_EQ(doc->FindSectionByTitle(wxS(".TRANS"), 0), doc->m_trans);
    EXPECT_EQ(doc->FindSectionByTitle(wxS(".TRANS "), 0), nullptr);
    EXPECT_EQ(doc->FindSectionByTitle(wxS(".ERRLOG"), 0), doc->m_logs[0]);
}

TEST(BackupDocument, FindSectionByTitleDecodesWithTheEncoding)
{
    // The two program names differ only in their non-ASCII bytes. Each title is built from UTF-8
    // and must find the section whose raw bytes the document's encoding turns into that same text.
    auto doc = ReadText(".PROGRAM \xe9t\xe9()\n.END\n.PROGRAM \xc3\xa9t\xc3\xa9x()\n.END\n");
    EXPECT_EQ(doc->FindSectionByTitle(wxString::FromUTF8(".PROGRAM \xc3\xa9t\xc3\xa9()"), 0), doc->m_programs[0]);
    EXPECT_EQ(doc->FindSectionByTitle(wxString::FromUTF8(".PROGRAM \xc3\xa9t\xc3\xa9x()"), 0), doc->m_programs[1]);
}

TEST(BackupDocument, RemoveSectionForgetsItEverywhere)
{
    auto doc = ReadText(".PROGRAM A()\n.END\n.TRANS\n.END\n.PROGRAM B()\n.END\n");
    SectionData* trans = doc->m_trans;
    // A null pointer is refused with false.
    EXPECT_FALSE(doc->RemoveSection(nullptr));
    EXPECT_TRUE(doc->RemoveSection(trans));
    EXPECT_EQ(doc->m_trans, nullptr);
    EXPECT_EQ(doc->m_sections.size(), 2u);
    SectionData* a = doc->m_programs[0];
    // Removing a program also drops it from m_programs, leaving only B.
    EXPECT_TRUE(doc->RemoveSection(a));
    ASSERT_EQ(doc->m_programs.size(), 1u);
    EXPECT_EQ(doc->m_programs[0]->m_lines[0], ".PROGRAM B()");
    BackupDocument other;
    // A section owned by another document is not in this one's list, so removing it returns false.
    SectionData* foreign = other.CreateSection(SectionKind::Trans);
    EXPECT_FALSE(doc->RemoveSection(foreign));
}

TEST(BackupDocument, GenerationChangesWhenTheContentsAreReplacedOnly)
{
    auto doc = ReadText(".PROGRAM A()\n.END\n");
    // Creating and removing a section leaves the generation as it was after Read.
    const std::uint64_t read = doc->Generation();
    doc->CreateSection(SectionKind::Trans);
    doc->RemoveSection(doc->m_trans);
    EXPECT_EQ(doc->Generation(), read) << "sections added or removed keep the others valid";

    std::istringstream again(".PROGRAM A()\n.END\n");
    doc->Read(again);
    const std::uint64_t reread = doc->Generation();
    // Read and Clear each give the document a new generation.
    EXPECT_NE(reread, read);
    doc->Clear();
    EXPECT_NE(doc->Generation(), reread);
    BackupDocument other;
    EXPECT_NE(other.Generation(), doc->Generation()) << "no two documents share a generation";
}

namespace
{
// "-" deleted, "~" renamed (before > now), "+" added, one per line in the document's order.
std::string ChangesText(const BackupDocument& doc)
{
    // The three lists are printed in a fixed order (deleted, renamed, added), whatever order the
    // changes happened in.
    const SectionListChanges changes = doc.ChangesSinceSaved();
    std::string text;
    for (const auto& line : changes.deleted)
        text += "-" + std::to_string(line.kind) + ":" + line.keywordLine + "\n";
    for (const auto& renamed : changes.renamed)
        text += "~" + renamed.before.keywordLine + ">" + renamed.now + "\n";
    for (const auto& line : changes.added)
        text += "+" + std::to_string(line.kind) + ":" + line.keywordLine + "\n";
    // Empty() must agree with the printed text having no entries.
    EXPECT_EQ(changes.Empty(), text.empty());
    return text;
}
}

// What a reload of the file would discard of the document's own sections.
TEST(BackupDocument, ChangesSinceSavedNameTheSectionsDeletedRenamedAndAdded)
{
    // Right after a read the document matches the file, so there are no changes.
    auto doc = ReadText("VQ 1\n.PROGRAM a()\n.END\n.PROGRAM b()\nX\n.END\n.TRANS\n.END\n.PROGRAM c()\n.END\n");
    EXPECT_EQ(ChangesText(*doc), "");

    // Contents are not compared; a line taken away and put back is no change.
    doc->m_programs[1]->m_lines[1] = "Y";
    // Renaming c and then renaming it back restores the same keyword line, so it counts as no
    // change.
    doc->m_programs[2]->m_lines[0] = ".PROGRAM d()";
    doc->m_programs[2]->m_lines[0] = ".PROGRAM c()";
    EXPECT_EQ(ChangesText(*doc), "");

    doc->RemoveSection(doc->m_programs[0]);
    doc->RemoveSection(doc->m_header);
    doc->m_programs[0]->m_lines[0] = ".PROGRAM bb()";
    // A section made after a removal may take the removed one's address: it is still new.
    SectionData* added = doc->CreateSection(SectionKind::Program);
    added->m_lines = {".PROGRAM e()", ".END"};
    // A section created and then removed before any save never reached the file, so it appears in
    // no list.
    SectionData* gone = doc->CreateSection(SectionKind::Joints);
    doc->RemoveSection(gone);
    doc->CreateSection(SectionKind::Reals)->m_lines = {".REALS", ".END"};
    // Traced: the header and a were in the file and are gone, b is still there under a new first
    // line, and e and .REALS are new. The Joints section is absent, and the header is reported as
    // kind 0 with its first line.
    EXPECT_EQ(ChangesText(*doc), "-0:VQ 1\n-13:.PROGRAM a()\n~.PROGRAM b()>.PROGRAM bb()\n"
                                 "+13:.PROGRAM e()\n+17:.REALS\n");

    // After a save the file holds what the document holds.
    doc->MarkSaved();
    EXPECT_EQ(ChangesText(*doc), "");
    // After MarkSaved the current sections form the new baseline, so removing .REALS now counts as
    // a deletion.
    doc->RemoveSection(doc->m_reals);
    EXPECT_EQ(ChangesText(*doc), "-17:.REALS\n");

    std::istringstream again(".PROGRAM z()\n.END\n");
    // Read, and Clear below, also reset the baseline.
    doc->Read(again);
    EXPECT_EQ(ChangesText(*doc), "");
    doc->Clear();
    EXPECT_EQ(ChangesText(*doc), "");
}

// The reader takes the stream in blocks of 1 MiB: a line that a block boundary cuts reads
// as any other, whether the cut falls before its CR, between CR and LF or beside a NUL.
TEST(BackupDocumentRead, LinesAcrossTheReadersBlocksReadWhole)
{
    // One MiB, the reader's block size.
    const size_t block = size_t(1) << 20;
    const std::string head = ".PROGRAM big()\r\n";
    // Filler lines of 48 bytes: 46 letters plus CRLF.
    const std::string filler = std::string(46, 'L') + "\r\n";
    struct Case
    {
        std::string tail;      // ends the line that the boundary cuts
        std::string expected;  // what that line holds after "Z...Z"
    };
    // The tails end the cut line with CRLF, with a NUL inside or a NUL alone, with a CR before the
    // CRLF (kept as part of the line), or with a bare LF.
    const Case cases[] = {
        {"ab\r\n", "ab"},
        {std::string("a\0b\r\n", 5), std::string("a\0b", 3)},
        {std::string("\0\r\n", 3), std::string(1, '\0')},
        {"\r\r\n", "\r"},
        {"\n", ""},
    };
    for (const Case& c : cases)
    {
        for (int shift = -4; shift <= 4; ++shift)
        {
            // The boundary falls `shift` bytes after the tail begins.
            std::string text = head;
            // Stops once fewer than 64 more bytes remain. The text then ends at least 17 bytes
            // before the boundary, so zs below stays at least 13 for shifts up to 4.
            while (text.size() + filler.size() + 16 < block)
                text += filler;
            // Number of filler lines; they sit at indexes 1 to fillerLines, after the keyword line
            // at index 0.
            const size_t fillerLines = (text.size() - head.size()) / filler.size();
            // Puts the tail's first byte at offset block minus shift, so the boundary falls shift
            // bytes into the tail. With tail 'ab\r\n' and shift 2 the cut lands between 'ab' and
            // the CRLF; with shift -4 it lands among the Zs.
            const size_t zs = static_cast<size_t>(static_cast<long>(block) - shift) - text.size();
            text += std::string(zs, 'Z') + c.tail + "after\r\n.END\r\n.TRANS\r\np\r\n.END\r\n";
            auto doc = ReadText(text);
            ASSERT_EQ(doc->m_programs.size(), 1u);
            const std::vector<std::string>& lines = doc->m_programs[0]->m_lines;
            // Keyword line, the fillers, the Z line, 'after' and '.END'.
            ASSERT_EQ(lines.size(), fillerLines + 4) << "shift " << shift;
            EXPECT_EQ(lines[fillerLines], std::string(46, 'L'));
            EXPECT_EQ(lines[fillerLines + 1], std::string(zs, 'Z') + c.expected) << "shift " << shift;
            EXPECT_EQ(lines[fillerLines + 2], "after");
            ASSERT_NE(doc->m_trans, nullptr);
            // The section after the cut line must also be whole, showing that the boundary did not
            // disturb what follows.
            EXPECT_EQ(doc->m_trans->m_lines, (std::vector<std::string>{".TRANS", "p", ".END"}));
        }
    }
}

// Sections know their size before their lines arrive: no section holds room for many
// more lines than it has, also where its ".END" lies beyond the current block.
TEST(BackupDocumentRead, SectionsHoldRoomForTheirLinesOnly)
{
    std::string text;
    // Each program has five lines, about 1.7 MB in all, so many sections start in one block and
    // have their .END in the next.
    for (int section = 0; section < 30000; ++section)
        text += ".PROGRAM p" + std::to_string(section) + "()\r\n  HOME\r\n  SPEED 10\r\n  JMOVE #p\r\n.END\r\n";
    auto doc = ReadText(text);
    ASSERT_EQ(doc->m_programs.size(), 30000u);
    for (const SectionData* section : doc->m_sections)
        ASSERT_LE(section->m_lines.capacity(), 5u) << section->KeywordLine();
    // The input already uses CRLF and has no blank lines, so writing must reproduce it byte for
    // byte.
    EXPECT_EQ(WriteText(*doc), text);
}

// Keyword lines without ".END" one after another: no section holds room for the lines of
// the ones after it (reading stays linear in time and memory).
TEST(BackupDocumentRead, SectionsWithoutEndReserveNoRoomOfOthers)
{
    std::string text;
    // Each keyword line is closed by the next one, so every section holds one line, except the
    // last, which also gains the empty final line.
    for (int section = 0; section < 50000; ++section)
        text += ".PROGRAM p()\n";
    auto doc = ReadText(text);
    ASSERT_EQ(doc->m_programs.size(), 50000u);
    size_t room = 0;
    for (const SectionData* section : doc->m_sections)
        room += section->m_lines.capacity();
    // The sum of all capacities must stay within about two slots per section, so reserved room
    // grows linearly with the number of sections.
    EXPECT_LE(room, 2 * 50000u + 2);
}
