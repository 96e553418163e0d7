/*
 * Tests the commands that edit a document's sections: making, renaming and copying a program,
 * deleting chosen sections, and adding data or interface-panel sections. Each returns a
 * SectionCommandResult whose changed, modified, messages and section fields are checked. Refused
 * input must leave the Outline exactly as before; the Outline shows each section as a number, a
 * colon, and its lines joined by "|". TempPrefs supplies the preferences the program commands
 * need, with an encoding number in the last test, where names are compared as shown text but
 * stored in the file's own bytes.
 */
#include <gtest/gtest.h>

#include "CommandIds.h"
#include "CoreTestSupport.h"
#include "ProgramHeader.h"
#include "SectionCommands.h"

using coretest::Outline;
using coretest::ReadDoc;
using coretest::TempPrefs;

namespace
{
// The same message appears twice: as a wxString for comparing whole message lists, and as UTF-8
// text for table rows.
const wxString kExists = wxS("A program with that name already exists!");
const char* const kExistsText = "A program with that name already exists!";
}

// The typed text becomes a keyword line as MakeProgramHeader makes it, here "pick(a);First", and
// the section is appended with an .END line. changed is set but modified is not, and
// result.section is the new last section.
TEST(NewProgram, AppendsTheProgramWithoutMarkingTheDocumentModified)
{
    const TempPrefs prefs;
    auto doc = ReadDoc(".PROGRAM main()\nCALL x\n.END\n");
    const SectionCommandResult result = NewProgram(*doc, *prefs, wxS("Pick(A) ;First"));
    EXPECT_TRUE(result.changed);
    EXPECT_FALSE(result.modified);
    EXPECT_TRUE(result.messages.empty());
    EXPECT_EQ(result.section, doc->m_sections.back());
    EXPECT_EQ(Outline(*doc), "13:.PROGRAM main()|CALL x|.END\n13:.PROGRAM pick(a);First|.END\n");
    EXPECT_EQ(doc->m_programs.size(), 2u);
}

// Names are compared without their parameters or comment, and case is kept. "pick" and "pick(b,c)"
// clash with pick(a), and "note" clashes with note() ;x, while "Pick" and "pic" are new. Each row
// starts from a fresh document, so an accepted name leaves three sections.
TEST(NewProgram, RefusedNamesLeaveTheDocumentAlone)
{
    const TempPrefs prefs;
    const struct
    {
        const wchar_t* typed;
        const char* message;  // empty: accepted
    } cases[] = {
        {L"pick", "A program with that name already exists!"},       // .PROGRAM pick() vs pick(a)
        {L"pick(b,c)", "A program with that name already exists!"},  // other parameters, same name
        {L"Pick", ""},                                                // names keep their case
        {L"pic", ""},
        {L"note", "A program with that name already exists!"},       // .PROGRAM note() ;x
        {L"pick\n.END\n.PROGRAM evil()", "A program name cannot contain line breaks or other control characters."},
        {L"\u65e5\u672c(a)", "The program name contains characters that cannot be stored in the file."},
    };
    for (const auto& c : cases)
    {
        auto doc = ReadDoc(".PROGRAM pick(a)\n.END\n.PROGRAM note() ;x\n.END\n");
        const std::string before = Outline(*doc);
        const SectionCommandResult result = NewProgram(*doc, *prefs, wxString(c.typed));
        if (*c.message)
        {
            // A refusal gives exactly one message and leaves the outline as it was.
            ASSERT_EQ(result.messages.size(), 1u) << wxString(c.typed).utf8_string();
            EXPECT_EQ(result.messages[0].utf8_string(), c.message);
            EXPECT_FALSE(result.changed);
            EXPECT_EQ(Outline(*doc), before);
        }
        else
        {
            EXPECT_TRUE(result.messages.empty()) << wxString(c.typed).utf8_string();
            EXPECT_EQ(doc->m_sections.size(), 3u);
        }
    }
}

// An empty name gives ".PROGRAM ()". Two spaces also give an empty name, so they clash with it.
TEST(NewProgram, EmptyNameGivesTheEmptyProgramOnce)
{
    const TempPrefs prefs;
    auto doc = ReadDoc("");
    EXPECT_TRUE(NewProgram(*doc, *prefs, wxString()).messages.empty());
    EXPECT_EQ(Outline(*doc), "13:.PROGRAM ()|.END\n");
    EXPECT_EQ(NewProgram(*doc, *prefs, wxS("  ")).messages, std::vector<wxString>{kExists});
}

TEST(NewProgram, LatinNamesAreWrittenInTheSystemCodePage)
{
    const TempPrefs prefs;
    auto doc = ReadDoc("");
    NewProgram(*doc, *prefs, wxString(L"Caf\u00e9"));
    // Under the default TempPrefs the typed é is stored as the single byte E9.
    EXPECT_EQ(doc->m_sections[0]->m_lines[0], ".PROGRAM Caf\xe9()");
}

// Only the first line changes: the body and .END stay, and the other program is untouched.
// result.section is the renamed section itself, and unlike New the rename sets modified.
TEST(RenameProgram, ReplacesOnlyTheKeywordLine)
{
    const TempPrefs prefs;
    auto doc = ReadDoc(".PROGRAM pick(a)\nJMOVE p1\n.END\n.PROGRAM place()\n.END\n");
    SectionData& pick = *doc->m_programs[0];
    const SectionCommandResult result = RenameProgram(*doc, *prefs, pick, wxS("grab(a,b) ;new"));
    EXPECT_TRUE(result.changed);
    EXPECT_TRUE(result.modified);
    EXPECT_EQ(result.section, &pick);
    EXPECT_EQ(Outline(*doc), "13:.PROGRAM grab(a,b);new|JMOVE p1|.END\n13:.PROGRAM place()|.END\n");
}

TEST(RenameProgram, KeepingTheOwnNameIsAllowedAnotherProgramsIsNot)
{
    const TempPrefs prefs;
    auto doc = ReadDoc(".PROGRAM Pick(a) ;note\n.END\n.PROGRAM place()\n.END\n");
    SectionData& pick = *doc->m_programs[0];

    // "place" names the other program, so it is refused and pick's line keeps its text unchanged.
    EXPECT_EQ(RenameProgram(*doc, *prefs, pick, wxS("place")).messages, std::vector<wxString>{kExists});
    EXPECT_EQ(pick.m_lines[0], ".PROGRAM Pick(a) ;note");

    // The offered text, accepted as it is: the space before ";" goes and the name is lowered.
    SectionCommandResult result = RenameProgram(*doc, *prefs, pick, wxS("Pick(a) ;note"));
    EXPECT_TRUE(result.modified);
    EXPECT_EQ(pick.m_lines[0], ".PROGRAM pick(a);note");

    // The text already on the line changes nothing and gives no message.
    result = RenameProgram(*doc, *prefs, pick, wxS("pick(a);note"));
    EXPECT_FALSE(result.changed);
    EXPECT_FALSE(result.modified);
    EXPECT_TRUE(result.messages.empty());

    result = RenameProgram(*doc, *prefs, pick, wxS("pick(a,b)"));
    EXPECT_TRUE(result.modified);
    EXPECT_EQ(pick.m_lines[0], ".PROGRAM pick(a,b)");

    // A tab is a control character, so the name is refused and the line is kept.
    result = RenameProgram(*doc, *prefs, pick, wxS("x\ty"));
    EXPECT_FALSE(result.changed);
    EXPECT_EQ(pick.m_lines[0], ".PROGRAM pick(a,b)");
}

// The copy, body included, goes after every section, the .TRANS section too. Only programs enter
// m_programs, hence two. Copying under the source's own name is refused.
TEST(CopyProgram, AppendsACopyUnderTheNewName)
{
    const TempPrefs prefs;
    auto doc = ReadDoc(".PROGRAM pick(a)\nJMOVE p1\n.END\n.TRANS\n.END\n");
    const SectionData& pick = *doc->m_programs[0];
    const SectionCommandResult result = CopyProgram(*doc, *prefs, pick, wxS("pick2(a)"));
    EXPECT_TRUE(result.changed);
    EXPECT_TRUE(result.modified);
    EXPECT_EQ(Outline(*doc), "13:.PROGRAM pick(a)|JMOVE p1|.END\n15:.TRANS|.END\n13:.PROGRAM pick2(a)|JMOVE p1|.END\n");
    EXPECT_EQ(doc->m_programs.size(), 2u);

    EXPECT_EQ(CopyProgram(*doc, *prefs, pick, wxS("pick(a)")).messages, std::vector<wxString>{kExists});
    EXPECT_EQ(doc->m_sections.size(), 3u);
}

TEST(DeleteSections, KeepsSectionsWithAnOpenPage)
{
    auto doc = ReadDoc("VQ 1\n.PROGRAM a()\n.END\n.PROGRAM b() ;x\n.END\n.PROGRAM c()\n.END\n");
    // The chosen list holds a null, a repeated a and the header. Nulls are skipped and a is
    // deleted once.
    std::vector<SectionData*> chosen{doc->m_programs[0], doc->m_programs[1], nullptr, doc->m_programs[2],
                                     doc->m_programs[0], doc->m_header};
    const SectionData* b = doc->m_programs[1];
    const SectionData* header = doc->m_header;
    // A section with an open page gets its page's title, and any other section gets an empty
    // string. b and the header are open, so only a and c are deleted.
    const auto openPage = [&](const SectionData& section) {
        return &section == b ? wxString(wxS(".PROGRAM b() ")) : &section == header ? wxString(wxS("Version Info"))
                                                                                     : wxString();
    };
    const SectionCommandResult result = DeleteSections(*doc, chosen, openPage);
    EXPECT_TRUE(result.changed);
    EXPECT_TRUE(result.modified);
    // Each kept section gives a message holding its title as returned, in the order chosen, so b's
    // trailing space yields the double space.
    EXPECT_EQ(result.messages, (std::vector<wxString>{wxS("Please close .PROGRAM b()  before rename it."),
                                                      wxS("Please close Version Info before rename it.")}));
    EXPECT_EQ(Outline(*doc), "0:VQ 1\n13:.PROGRAM b() ;x|.END\n");
    EXPECT_EQ(doc->m_programs.size(), 1u);
}

TEST(DeleteSections, NothingToDeleteStillMarksTheConfirmedCommand)
{
    auto doc = ReadDoc(".PROGRAM a()\n.END\n");
    // With only a null chosen and a null callback, nothing is deleted, yet modified is set because
    // the command was confirmed.
    const SectionCommandResult result = DeleteSections(*doc, {nullptr}, nullptr);
    EXPECT_TRUE(result.modified);
    EXPECT_EQ(doc->m_sections.size(), 1u);
}

// Each ID appends its own empty section, its keyword line then .END, and sets changed but not
// modified. The interface panel ID is not one of these, so it changes nothing.
TEST(CreateDataSection, AppendsTheEmptySectionOfEachCommand)
{
    const struct
    {
        int id;
        const char* outline;
    } cases[] = {
        {ID_CREATE_ROBOTDATA, "2:.ROBOTDATA1|.END\n"}, {ID_CREATE_AUXDATA, "3:.AUXDATA|.END\n"},
        {ID_CREATE_SYSDATA, "4:.SYSDATA|.END\n"},      {ID_CREATE_TRANS, "15:.TRANS|.END\n"},
        {ID_CREATE_JOINTS, "16:.JOINTS|.END\n"},       {ID_CREATE_REALS, "17:.REALS|.END\n"},
        {ID_CREATE_STRINGS, "18:.STRINGS|.END\n"},     {ID_CREATE_INTEGERS, "19:.INTEGERS|.END\n"},
    };
    for (const auto& c : cases)
    {
        auto doc = ReadDoc(".PROGRAM a()\n.END\n");
        SectionCommandResult result = CreateDataSection(*doc, c.id);
        EXPECT_TRUE(result.changed);
        EXPECT_FALSE(result.modified);
        EXPECT_EQ(Outline(*doc), std::string("13:.PROGRAM a()|.END\n") + c.outline) << c.id;
        // Once there, a second one is not made: it would hide the first.
        result = CreateDataSection(*doc, c.id);
        EXPECT_FALSE(result.changed);
        EXPECT_EQ(doc->m_sections.size(), 2u) << c.id;
    }
    auto doc = ReadDoc("");
    EXPECT_FALSE(CreateDataSection(*doc, ID_CREATE_INTERFACE_PANEL).changed);
    EXPECT_TRUE(doc->m_sections.empty());
}

// The three sections come in a fixed order with fixed lines: a title section of eight "",0 lines
// and one line of colour numbers. All three are also listed in m_interPanelData.
TEST(CreateInterfacePanel, AppendsTheThreeDefaultSections)
{
    auto doc = ReadDoc("");
    const SectionCommandResult result = CreateInterfacePanel(*doc);
    EXPECT_TRUE(result.changed);
    EXPECT_FALSE(result.modified);
    EXPECT_TRUE(result.messages.empty());
    EXPECT_EQ(Outline(*doc),
              "6:.INTER_PANEL_P|.END\n"
              "6:.INTER_PANEL_TITLE|\"\",0|\"\",0|\"\",0|\"\",0|\"\",0|\"\",0|\"\",0|\"\",0|.END\n"
              "6:.INTER_PANEL_COLOR_P|182,3,224,244,28,159,252,255,251,255,0,31,2,241,52,219,|.END\n");
    EXPECT_EQ(doc->m_interPanelData.size(), 3u);
}

TEST(CreateInterfacePanel, MissingSectionsAreFoundByTheirExactLines)
{
    // Lines are matched exactly, so .INTER_PANEL_TITLE_LANG2 does not count as .INTER_PANEL_TITLE.
    // The panel and title sections are appended after the two present ones, and the colour section
    // is not added again.
    auto doc = ReadDoc(".INTER_PANEL_TITLE_LANG2\nx\n.END\n.INTER_PANEL_COLOR_P\n1,\n.END\n");
    SectionCommandResult result = CreateInterfacePanel(*doc);
    EXPECT_TRUE(result.messages.empty());
    EXPECT_EQ(doc->m_sections.size(), 4u);
    EXPECT_EQ(doc->m_sections[2]->m_lines[0], ".INTER_PANEL_P");
    EXPECT_EQ(doc->m_sections[3]->m_lines[0], ".INTER_PANEL_TITLE");

    // A second call appends nothing. Messages come only for the panel and title sections, none for
    // the colour section, which was present both times.
    result = CreateInterfacePanel(*doc);
    EXPECT_EQ(result.messages, (std::vector<wxString>{wxS("Default Interface Panel already exist."),
                                                      wxS("Default Interface Panel Title already exist")}));
    EXPECT_EQ(doc->m_sections.size(), 4u);
}

// Each row pairs an encoding number for TempPrefs with a file in that encoding's bytes. Typed
// names are compared with the shown names of existing programs, so FA 4A clashes with a typed
// U+2160. New names are written in the encoding's own bytes, while a character kept from a
// program's old name keeps its old bytes, even when its new neighbours get new ones.
TEST(ProgramNames, UnderAnEncodingOfItsOwnAreStoredInItsBytesAndComparedAsShown)
{
    // CP932: FA 4A reads as "Ⅰ" (as 87 54 does), B6 C5 as half-width "ｶﾅ".
    const std::string k932 = ".PROGRAM \xFA\x4A()\n.END\n.PROGRAM kana\xB6\xC5()\nA=1\n.END\n";
    const std::string k932Outline = "13:.PROGRAM \xFA\x4A()|.END\n13:.PROGRAM kana\xB6\xC5()|A=1|.END\n";
    // Code page 936: D6 D0 is "中".
    const std::string k936 = ".PROGRAM \xD6\xD0()\n.END\n.PROGRAM b()\nA=1\n.END\n";
    const std::string k936Outline = "13:.PROGRAM \xD6\xD0()|.END\n13:.PROGRAM b()|A=1|.END\n";
    // ISO-8859-3: A1 is "Ħ", a letter that Windows-1252 does not hold.
    const std::string k8859 = ".PROGRAM \xA1()\n.END\n.PROGRAM b()\nA=1\n.END\n";
    const std::string k8859Outline = "13:.PROGRAM \xA1()|.END\n13:.PROGRAM b()|A=1|.END\n";
    enum Command { New, Rename, Copy };
    const struct
    {
        const char* what;
        int encoding;
        std::string file;
        Command command;
        int program;  // the program renamed or copied
        const wchar_t* typed;
        const char* message;  // null: accepted
        std::string outline;  // the document afterwards
    } rows[] = {
        {"27: New with kana", 27, k932, New, 0, L"\u30ab\u30ca", nullptr,
         k932Outline + "13:.PROGRAM \x83\x4A\x83\x69()|.END\n"},
        {"27: New with a Roman numeral", 27, k932, New, 0, L"\u2161", nullptr,
         k932Outline + "13:.PROGRAM \x87\x55()|.END\n"},
        {"27: New with a name shown by half-width kana", 27, k932, New, 0, L"kana\uff76\uff85", kExistsText,
         k932Outline},
        {"27: Rename to a name shown by FA 4A", 27, k932, Rename, 1, L"\u2160", kExistsText, k932Outline},
        {"27: Rename to kana", 27, k932, Rename, 1, L"\u30ab\u30ca(a)", nullptr,
         "13:.PROGRAM \xFA\x4A()|.END\n13:.PROGRAM \x83\x4A\x83\x69(a)|A=1|.END\n"},
        {"27: Rename to the own name keeps its bytes", 27, k932, Rename, 0, L"\u2160", nullptr, k932Outline},
        {"27: Rename adding arguments keeps the name's bytes", 27, k932, Rename, 0, L"\u2160(a)", nullptr,
         "13:.PROGRAM \xFA\x4A(a)|.END\n13:.PROGRAM kana\xB6\xC5()|A=1|.END\n"},
        {"27: Rename adding a character keeps the others' bytes", 27, k932, Rename, 0, L"\u2161\u2160", nullptr,
         "13:.PROGRAM \x87\x55\xFA\x4A()|.END\n13:.PROGRAM kana\xB6\xC5()|A=1|.END\n"},
        {"27: Copy As kana", 27, k932, Copy, 1, L"\u30ab\u30ca", nullptr,
         k932Outline + "13:.PROGRAM \x83\x4A\x83\x69()|A=1|.END\n"},
        {"27: Copy As a name shown by FA 4A", 27, k932, Copy, 1, L"\u2160", kExistsText, k932Outline},
        // Windows-1252's F7 and E9 before "(" read back only as bytes the encoding cannot
        // decode; the encoding has its own bytes for these characters.
        {"27: New with a sign of both code pages", 27, k932, New, 0, L"\u00f7", nullptr,
         k932Outline + "13:.PROGRAM \x81\x80()|.END\n"},
        {"28: New with a letter of both code pages", 28, k936, New, 0, L"\u00e9", nullptr,
         k936Outline + "13:.PROGRAM \xA8\xA6()|.END\n"},
        {"28: New with Chinese", 28, k936, New, 0, L"\u6587\u5b57", nullptr,
         k936Outline + "13:.PROGRAM \xCE\xC4\xD7\xD6()|.END\n"},
        {"28: Rename to a name shown by D6 D0", 28, k936, Rename, 1, L"\u4e2d", kExistsText, k936Outline},
        {"28: Copy As Chinese", 28, k936, Copy, 1, L"\u7a0b\u5e8f", nullptr,
         k936Outline + "13:.PROGRAM \xB3\xCC\xD0\xF2()|A=1|.END\n"},
        {"3: New with a letter of its own", 3, k8859, New, 0, L"\u011d", nullptr,
         k8859Outline + "13:.PROGRAM \xF8()|.END\n"},
        {"3: Rename to a name shown by A1", 3, k8859, Rename, 1, L"\u0126", kExistsText, k8859Outline},
        {"3: Copy As a letter of its own", 3, k8859, Copy, 1, L"\u016d", nullptr,
         k8859Outline + "13:.PROGRAM \xFD()|A=1|.END\n"},
        {"3: New with kana, which it does not hold", 3, k8859, New, 0, L"\u30ab\u30ca",
         "The program name contains characters that cannot be stored in the file.", k8859Outline},
        {"0: New with kana stays refused", 0, k936, New, 0, L"\u30ab\u30ca",
         "The program name contains characters that cannot be stored in the file.", k936Outline},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        // The prefs are built inside the loop, so each row's encoding holds only for that row.
        const TempPrefs prefs(row.encoding);
        auto doc = ReadDoc(row.file);
        const wxString typed(row.typed);
        SectionCommandResult result;
        switch (row.command)
        {
        case New: result = NewProgram(*doc, *prefs, typed); break;
        case Rename: result = RenameProgram(*doc, *prefs, *doc->m_programs[row.program], typed); break;
        case Copy: result = CopyProgram(*doc, *prefs, *doc->m_programs[row.program], typed); break;
        }
        // A null message means the row expects acceptance.
        if (row.message)
        {
            ASSERT_EQ(result.messages.size(), 1u);
            EXPECT_EQ(result.messages[0].utf8_string(), row.message);
        }
        else
        {
            // The streamed text is built only when the check fails, so messages[0] exists whenever
            // it is read.
            EXPECT_TRUE(result.messages.empty()) << result.messages[0].utf8_string();
        }
        EXPECT_EQ(Outline(*doc), row.outline);
        // Each program's line reads back as the name typed.
        if (!row.message && result.section)
        {
            EXPECT_EQ(ProgramNameText((*prefs).BytesToText(result.section->m_lines[0])).Lower(),
                      typed.BeforeFirst('(').Lower());
        }
    }
}
