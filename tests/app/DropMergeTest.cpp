#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "DropMerge.h"

#include <sstream>

using coretest::Outline;
using coretest::ReadDoc;

namespace
{
// Answers every overwrite question with `answer` and records the questions.
struct Asker
{
    bool answer = true;
    std::vector<wxString> asked;
    std::function<bool(const wxString&)> Fn()
    {
        return [this](const wxString& q) {
            asked.push_back(q);
            return answer;
        };
    }
};

wxString Question(const char* name)
{
    return wxS("Overwrite existing section  ") + wxString::FromUTF8(name) +
           wxS("?\n\nYes = Overwrite\nNo = Discard new data\n");
}
}

TEST(SectionBytes, AreTheWrittenSectionsAndComeBackWhole)
{
    auto doc = ReadDoc("VQ 1\n.PROGRAM pick()\nJMOVE \xe9\n.END\n.SIG_COMMENT\nX1 \"b\"\nX0 \"a\"\n.END\n");
    const std::string bytes = SectionBytes({doc->m_programs[0], nullptr, doc->m_sigComment});
    EXPECT_EQ(bytes, ".PROGRAM pick()\r\nJMOVE \xe9\r\n.END\r\n.SIG_COMMENT\r\nCLEAR_COMMENT\r\nX0   \"a\"\r\nX1   \"b\"\r\n.END\r\n");
    // Through the system code page every byte survives.
    EXPECT_EQ(DroppedTextToBytes(SectionBytesToText(bytes)), bytes);
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(DroppedTextToBytes(SectionBytesToText(all)), all);
    // The source document is untouched.
    EXPECT_EQ(doc->m_sigComment->m_lines[1], "X1 \"b\"");
}

TEST(FileUriToPath, DecodesOnlyLocalFileUris)
{
    const struct
    {
        const char* uri;
        const char* path;  // empty: refused
    } cases[] = {
        {"file:///home/tech/robot.vq", "/home/tech/robot.vq"},
        {"file://localhost/home/tech/a%20b.vq", "/home/tech/a b.vq"},
        {"FILE:///x/caf%C3%A9.vq", "/x/caf\xc3\xa9.vq"},
        {"file:/x/y.pg", "/x/y.pg"},
        {"file:///x/y.vq#frag", "/x/y.vq"},
        {"file://server/share/y.vq", ""},
        {"file://", ""},
        {"file:relative.vq", ""},
        {"http:///x/y.vq", ""},
        {"file:///x/%00y.vq", ""},
        {"file:///x/a%0Ab.vq", ""},
        {"file:///x/%FF.vq", ""},
        {"file:///x/%4", ""},
        {"file:///x/%zz", ""},
        {"/x/y.vq", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileUriToPath(wxString::FromUTF8(c.uri)).utf8_string(), c.path) << c.uri;
}

TEST(FileUrisInText, AllLinesMustBeFileUris)
{
    EXPECT_EQ(FileUrisInText(wxS("file:///a.vq\r\nfile:///b.pg\r\n")),
              (std::vector<wxString>{wxS("/a.vq"), wxS("/b.pg")}));
    EXPECT_EQ(FileUrisInText(wxS("# comment\nfile:///a.vq")), std::vector<wxString>{wxS("/a.vq")});
    EXPECT_TRUE(FileUrisInText(wxS("file:///a.vq\n.PROGRAM x()")).empty());
    EXPECT_TRUE(FileUrisInText(wxS(".PROGRAM x()\n.END\n")).empty());
    EXPECT_TRUE(FileUrisInText(wxS("\n\n")).empty());
}

TEST(DecideDrop, OwnFormatThenTextThenFiles)
{
    coretest::TempPrefs prefs;
    DropOffer offer;
    offer.hasSections = true;
    offer.sectionBytes = ".PROGRAM a()\r\nX\r\n.END\r\n";
    offer.hasText = true;
    offer.text = wxS("ignored");
    offer.files = {wxS("/x/y.vq")};
    DropAction action = DecideDrop(offer, *prefs);
    EXPECT_EQ(action.kind, DropAction::MergeSections);
    EXPECT_EQ(action.bytes, offer.sectionBytes);

    offer.hasSections = false;
    offer.text = wxString(L".PROGRAM b()\r\n\u00e9\r\n.END\r\n");
    action = DecideDrop(offer, *prefs);
    EXPECT_EQ(action.kind, DropAction::MergeSections);
    EXPECT_EQ(action.bytes, ".PROGRAM b()\r\n\xe9\r\n.END\r\n");

    offer.text = wxS("file:///home/t/second.AU\r\nfile:///home/t/first.vq\r\n");
    action = DecideDrop(offer, *prefs);
    EXPECT_EQ(action.kind, DropAction::OpenFile);
    EXPECT_EQ(action.path, wxS("/home/t/second.AU"));

    offer.hasText = false;
    action = DecideDrop(offer, *prefs);
    EXPECT_EQ(action.kind, DropAction::OpenFile);
    EXPECT_EQ(action.path, wxS("/x/y.vq"));

    offer.files = {wxS("/x/notes.txt"), wxS("/x/y.vq")};
    EXPECT_EQ(DecideDrop(offer, *prefs).kind, DropAction::None);
    offer.files = {wxS("/x/run.csv")};
    EXPECT_EQ(DecideDrop(offer, *prefs).kind, DropAction::OpenFile);
    offer.files = {wxS("/x/noextension")};
    EXPECT_EQ(DecideDrop(offer, *prefs).kind, DropAction::None);
    EXPECT_EQ(DecideDrop(DropOffer{}, *prefs).kind, DropAction::None);
}

TEST(MergeSections, AddsNewSectionsAtTheEnd)
{
    coretest::TempPrefs prefs;
    auto doc = ReadDoc(".PROGRAM main()\nCALL a\n.END\n");
    Asker asker;
    const MergeResult result =
        MergeSections(*doc, ".PROGRAM pick()\r\nJMOVE p\r\n.END\r\n.TRANS\r\np 1\r\n.END\r\n", *prefs, asker.Fn());
    EXPECT_TRUE(result.read);
    EXPECT_EQ(result.added, 2);
    EXPECT_TRUE(result.Modified());
    EXPECT_TRUE(asker.asked.empty());
    EXPECT_EQ(Outline(*doc), "13:.PROGRAM main()|CALL a|.END\n13:.PROGRAM pick()|JMOVE p|.END\n15:.TRANS|p 1|.END\n");
    EXPECT_EQ(doc->m_trans, doc->m_sections[2]);
}

TEST(MergeSections, ReplacesTheSameSectionAfterTheQuestion)
{
    coretest::TempPrefs prefs;
    for (bool answer : {true, false})
    {
        auto doc = ReadDoc(".PROGRAM main()\nCALL a\n.END\n.PROGRAM pick() ;old\nOLD\n.END\n.REALS\nr 1\n.END\n");
        Asker asker;
        asker.answer = answer;
        const MergeResult result = MergeSections(*doc, ".PROGRAM pick(a)\nNEW\n.END\n", *prefs, asker.Fn());
        EXPECT_EQ(asker.asked, std::vector<wxString>{Question(".PROGRAM pick() ;old")});
        EXPECT_EQ(result.replaced, answer ? 1 : 0);
        EXPECT_EQ(result.added, 0);
        EXPECT_EQ(result.Modified(), answer);
        EXPECT_EQ(doc->m_sections[1]->m_lines,
                  answer ? (std::vector<std::string>{".PROGRAM pick(a)", "NEW", ".END"})
                         : (std::vector<std::string>{".PROGRAM pick() ;old", "OLD", ".END"}));
        EXPECT_EQ(doc->m_sections.size(), 3u);
    }
}

TEST(MergeSections, ASectionShownByAPageIsLeftOutUnasked)
{
    coretest::TempPrefs prefs;
    auto doc = ReadDoc(".PROGRAM a()\nA1\n.END\n.PROGRAM b()\nB1\n.END\n");
    const SectionData* shown = doc->m_programs[0];
    Asker asker;
    const MergeResult result = MergeSections(
        *doc, ".PROGRAM a()\nA2\n.END\n.PROGRAM b()\nB2\n.END\n.PROGRAM c()\nC\n.END\n", *prefs, asker.Fn(),
        [&](const SectionData& section) { return &section == shown ? wxString(wxS(".PROGRAM a()")) : wxString(); });
    EXPECT_EQ(result.messages, std::vector<wxString>{wxS("Please close .PROGRAM a() before overwriting it.")});
    EXPECT_EQ(asker.asked, std::vector<wxString>{Question(".PROGRAM b()")});
    EXPECT_EQ(result.replaced, 1);
    EXPECT_EQ(result.added, 1);
    EXPECT_EQ(Outline(*doc), "13:.PROGRAM a()|A1|.END\n13:.PROGRAM b()|B2|.END\n13:.PROGRAM c()|C|.END\n");
}

TEST(MergeSections, NeverOverwritesAnotherSectionWhoseLineMerelyBeginsAlike)
{
    coretest::TempPrefs prefs;
    auto doc = ReadDoc(".INTER_PANEL_TITLE_LANG2\nT2\n.END\n.PROGRAM x()\n.END\n");
    Asker asker;
    const MergeResult result = MergeSections(*doc, ".INTER_PANEL_TITLE\n\"a\",0\n.END\n", *prefs, asker.Fn());
    EXPECT_TRUE(asker.asked.empty());
    EXPECT_EQ(result.added, 1);
    EXPECT_EQ(Outline(*doc), "6:.INTER_PANEL_TITLE_LANG2|T2|.END\n13:.PROGRAM x()|.END\n6:.INTER_PANEL_TITLE|\"a\",0|.END\n");
}

TEST(MergeSections, HeaderTextReplacesTheHeaderOrGoesFirst)
{
    coretest::TempPrefs prefs;
    // Text without a keyword line is a header; the reader takes header lines only at the
    // start of a file, so that is where an added one goes.
    auto doc = ReadDoc(".PROGRAM x()\n.END\n");
    Asker asker;
    MergeResult result = MergeSections(*doc, "VQ 9\r\nSV 9\r\nAPP 9", *prefs, asker.Fn());
    EXPECT_EQ(result.added, 1);
    EXPECT_TRUE(asker.asked.empty());
    EXPECT_EQ(Outline(*doc), "0:VQ 9|SV 9|APP 9\n13:.PROGRAM x()|.END\n");
    EXPECT_EQ(doc->m_header, doc->m_sections[0]);
    auto reread = ReadDoc(coretest::WriteDoc(*doc));
    EXPECT_EQ(Outline(*reread), "0:VQ 9|SV 9|APP 9\n13:.PROGRAM x()|.END\n");

    doc = ReadDoc("VQ 1\nSV 2\n.PROGRAM x()\n.END\n");
    result = MergeSections(*doc, "VQ 8\nSV 8\nAPP 8", *prefs, asker.Fn());
    EXPECT_EQ(asker.asked, std::vector<wxString>{Question("Version Info")});
    EXPECT_EQ(result.replaced, 1);
    EXPECT_EQ(Outline(*doc), "0:VQ 8|SV 8|APP 8\n13:.PROGRAM x()|.END\n");
}

TEST(MergeSections, SingleSectionKindsAreReplacedNotDoubled)
{
    coretest::TempPrefs prefs;
    auto doc = ReadDoc(".STORAGE run 1\na,b\n.END\n");
    Asker asker;
    asker.answer = false;
    const MergeResult result = MergeSections(*doc, ".STORAGE run 2\nc,d\n.END\n", *prefs, asker.Fn());
    EXPECT_EQ(asker.asked, std::vector<wxString>{Question(".STORAGE run 1")});
    EXPECT_FALSE(result.Modified());
    EXPECT_EQ(doc->m_sections.size(), 1u);
}

TEST(MergeSections, ShortSectionsAndEmptyTextAddNothing)
{
    coretest::TempPrefs prefs;
    auto doc = ReadDoc(".PROGRAM x()\n.END\n");
    Asker asker;
    MergeResult result = MergeSections(*doc, ".PROGRAM y()\n.END\n", *prefs, asker.Fn());
    EXPECT_TRUE(result.read);
    EXPECT_FALSE(result.Modified());
    result = MergeSections(*doc, "", *prefs, asker.Fn());
    EXPECT_FALSE(result.read);
    EXPECT_EQ(doc->m_sections.size(), 1u);
}

TEST(MergeSections, SignalCommentsTravelWithTheirComments)
{
    coretest::TempPrefs prefs;
    auto source = ReadDoc(".SIG_COMMENT\nCLEAR_COMMENT\nX1 \"start\"\n.END\n");
    auto target = ReadDoc(".SIG_COMMENT\nCLEAR_COMMENT\nY2 \"old\"\n.END\n");
    Asker asker;
    MergeSections(*target, SectionBytes({source->m_sigComment}), *prefs, asker.Fn());
    EXPECT_EQ(asker.asked.size(), 1u);
    EXPECT_EQ(coretest::WriteDoc(*target), ".SIG_COMMENT\r\nCLEAR_COMMENT\r\nX1   \"start\"\r\n.END\r\n");
}

TEST(MergeSections, StopsWhenTheDocumentIsReadAgainWhileAsking)
{
    coretest::TempPrefs prefs;
    auto doc = ReadDoc(".PROGRAM a()\nA\n.END\n.PROGRAM b()\nB\n.END\n");
    int asked = 0;
    const MergeResult result =
        MergeSections(*doc, ".PROGRAM a()\nA2\n.END\n.PROGRAM b()\nB2\n.END\n.PROGRAM c()\nC\n.END\n", *prefs,
                      [&](const wxString&) {
                          ++asked;
                          std::istringstream in(".PROGRAM a()\nNEW\n.END\n");
                          doc->Read(in);
                          return true;
                      });
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(result.stopped);
    EXPECT_FALSE(result.Modified());
    EXPECT_EQ(Outline(*doc), "13:.PROGRAM a()|NEW|.END\n");
}
