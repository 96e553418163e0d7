// The edit page as a real window under the test harness's hidden frame.

// The control's header must come first (see StyledTextCtrl.h).
#include "StyledTextCtrl.h"

#include <string>
#include <vector>

#include <wx/combobox.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/toolbar.h>

#include "EditPanel.h"
#include "GuiTest.h"
#include "Preferences.h"
#include "ProgramEvents.h"
#include "RobotLexer.h"
#include "Screenshot.h"
#include "SectionData.h"
#include "SectionKind.h"

namespace
{
using Lines = std::vector<std::string>;

// The page's notify window: records the program events that reach it.
class Recorder : public wxWindow
{
public:
    // Counts modified notifications and keeps the string of each section-saved event, so a test
    // can check how many arrived and which names were announced.
    explicit Recorder(wxWindow* parent) : wxWindow(parent, wxID_ANY)
    {
        Bind(wxEVT_DOCUMENT_MODIFIED, [this](wxCommandEvent&) { ++modified; });
        Bind(wxEVT_SECTION_SAVED, [this](wxCommandEvent& e) { saved.push_back(e.GetString()); });
    }
    int modified = 0;
    // Announced names in arrival order; it stays empty after a save that announces nothing.
    std::vector<wxString> saved;
};

// A page that counts its update-UI events through the virtual hook that derived pages use.
class CountingPage : public wxEditPanel
{
public:
    using wxEditPanel::wxEditPanel;
    // Counts first, then calls the base so the page's own update-UI work still runs; the
    // drawn-page test waits on this count to know the control has painted.
    void OnUpdateUI(wxStyledTextEvent& event) override
    {
        ++updates;
        wxEditPanel::OnUpdateUI(event);
    }
    int updates = 0;
};

// Builds a section of the given kind holding the lines as stored, keyword line and .END included
// where a case has them; other fields keep their defaults.
SectionData MakeSection(int kind, const Lines& lines)
{
    SectionData section;
    section.m_kind = kind;
    section.m_lines = lines;
    return section;
}

// Reads the control's raw bytes, not a wxString, so expectations compare the exact UTF-8 bytes and
// CR LF ends the page put into the control.
std::string TextOf(wxStyledTextCtrl* stc)
{
    const wxCharBuffer raw = stc->GetTextRaw();
    return std::string(raw.data(), raw.length());
}

class EditPanelTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // CreateTempFileName creates the file under the temp directory, so WriteIni can open it
        // for writing at once.
        m_ini = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + wxS("/roventa-editor-"));
        WriteIni(0);
        // Pages read the encoding from this default path when they are made, so a test that wants
        // another encoding rewrites the file before making its page.
        Preferences::SetDefaultIniPath(m_ini);
        m_recorder = new Recorder(TestParent());
    }
    void TearDown() override
    {
        // Cleared before the file is removed, so no later test reads a path that no longer exists.
        Preferences::SetDefaultIniPath(wxString());
        wxRemoveFile(m_ini);
        GuiTest::TearDown();
    }

    // Replaces the whole ini with one entry: WriteIni(27) leaves exactly the text "[ENCODE] 27",
    // with no line end, since wxFile::write truncates the file.
    void WriteIni(int encoding)
    {
        wxFile out(m_ini, wxFile::write);
        const std::string text = "[ENCODE] " + std::to_string(encoding);
        out.Write(text.data(), text.size());
    }

    // The page writes back into this same section when it saves, so the section must stay alive as
    // long as the page can still save.
    wxEditPanel* MakePage(SectionData* section)
    {
        auto* page = new wxEditPanel(TestParent(), m_recorder);
        page->LoadSection(section);
        return page;
    }

    // Types `text` at the end of the page's text, as the user would.
    static void TypeAtEnd(wxEditPanel* page, const char* text)
    {
        // Inserting at the caret goes through the control's undo history and change notifications
        // as typing would; the bytes are read as UTF-8, the control's code page.
        wxStyledTextCtrl* stc = page->GetTextCtrl();
        stc->GotoPos(stc->GetLength());
        stc->AddTextRaw(text);
    }

    wxString m_ini;
    Recorder* m_recorder = nullptr;
};

TEST_F(EditPanelTest, LoadShowsTheBodyIndentedWithCrLfAndNoChange)
{
    SectionData section = MakeSection(SectionKind::Program,
                                      {".PROGRAM main()", "IF a THEN", "LMOVE p1 ;go", "  END", ".END"});
    wxEditPanel* page = MakePage(&section);
    wxStyledTextCtrl* stc = page->GetTextCtrl();

    // The indented "  END" loses its blanks and the commented LMOVE line gains three spaces, one
    // block level; the keyword line and .END are not shown and the last line has no CR LF.
    EXPECT_EQ(TextOf(stc), "IF a THEN\r\n   LMOVE p1 ;go\r\nEND");
    EXPECT_EQ(stc->GetEOLMode(), wxSTC_EOL_CRLF);
    EXPECT_EQ(stc->GetCodePage(), wxSTC_CP_UTF8);
    EXPECT_FALSE(page->IsModified());
    EXPECT_FALSE(stc->CanUndo());

    // Colouring again on the control's demand is no change either.
    stc->ClearDocumentStyle();
    stc->Colourise(0, -1);
    EXPECT_EQ(stc->GetStyleAt(0), RobotStyle::Keyword);
    FlushEvents();
    EXPECT_EQ(m_recorder->modified, 0);
    EXPECT_FALSE(page->IsModified());
}

// The two final lines in this section's stored text are the keyword line and .END, which are not
// shown, so the control holds four lines.
TEST_F(EditPanelTest, LoadColoursEveryByte)
{
    SectionData section = MakeSection(SectionKind::Program,
                                      {".PROGRAM main()", "IF a THEN", "LMOVE p1 ;go", "x = \"s\" + 12", "END", ".END"});
    wxEditPanel* page = MakePage(&section);
    wxStyledTextCtrl* stc = page->GetTextCtrl();

    const std::string text = TextOf(stc);
    // The whole text must be styled when the page loads, not only the part the control has asked
    // for.
    ASSERT_EQ(stc->GetEndStyled(), stc->GetLength());
    std::string styles;
    for (int i = 0; i < stc->GetLength(); ++i)
        styles += ".cnkspoidumxy"[stc->GetStyleAt(i) & 31];
    EXPECT_EQ(styles, "kk.i.kkkk.."
                      "...mmmmm.ii.ccccc"
                      "...i.o.sss.o.nn.."
                      "kkk");
    EXPECT_EQ(stc->StyleGetForeground(RobotStyle::Comment), wxColour(35, 142, 35));
    EXPECT_EQ(stc->StyleGetForeground(RobotStyle::Keyword2), wxColour(0, 0, 255));
    EXPECT_EQ(stc->StyleGetForeground(RobotStyle::Number), wxColour(255, 0, 0));
    EXPECT_EQ(stc->StyleGetBackground(RobotStyle::String), wxColour(255, 255, 255));
}

TEST_F(EditPanelTest, TypedTextIsColouredWhenTheControlAsks)
{
    SectionData section = MakeSection(SectionKind::Program, {".PROGRAM main()", "x", ".END"});
    wxEditPanel* page = MakePage(&section);
    wxStyledTextCtrl* stc = page->GetTextCtrl();
    // start is the old length; the typed text begins with CR LF, so start + 2 is the L of LMOVE,
    // start + 8 the a and start + 10 the ';'.
    const int start = stc->GetLength();
    TypeAtEnd(page, "\r\nLMOVE a ;b");
    stc->Colourise(0, -1);  // asks for styles through wxEVT_STC_STYLENEEDED
    EXPECT_EQ(stc->GetStyleAt(start + 2), RobotStyle::Keyword2);
    EXPECT_EQ(stc->GetStyleAt(start + 8), RobotStyle::Identifier);
    EXPECT_EQ(stc->GetStyleAt(start + 10), RobotStyle::Comment);
}

TEST_F(EditPanelTest, UndoRightAfterOpeningDoesNothing)
{
    SectionData section = MakeSection(SectionKind::Program, {".PROGRAM main()", "IF a THEN", "b", "END", ".END"});
    wxEditPanel* page = MakePage(&section);
    const std::string before = TextOf(page->GetTextCtrl());
    // Both the control's own Undo and the page's undo tool are tried; the load left no undo step,
    // so neither changes the text or the modified state.
    page->GetTextCtrl()->Undo();
    wxCommandEvent undo(wxEVT_TOOL, wxEditPanel::ID_UNDO);
    page->GetEventHandler()->ProcessEvent(undo);
    EXPECT_EQ(TextOf(page->GetTextCtrl()), before);
    EXPECT_FALSE(page->IsModified());
}

TEST_F(EditPanelTest, UndoBackToTheSavedTextLeavesNothingToSave)
{
    // Tabs and a deep indent that a rewrite of the section would normalise.
    const Lines lines = {".PROGRAM main()", "\tIF a THEN", "\t\tb=1", "END", ".END"};
    SectionData section = MakeSection(SectionKind::Program, lines);
    wxEditPanel* page = MakePage(&section);
    wxStyledTextCtrl* stc = page->GetTextCtrl();
    TypeAtEnd(page, "x");
    EXPECT_TRUE(page->IsModified());
    stc->Undo();
    EXPECT_FALSE(page->IsModified());
    // With nothing modified, QuerySave returns true without showing a dialog.
    EXPECT_TRUE(page->QuerySave()) << "nothing to ask";
    page->SaveSection();
    // The section keeps its tabs: a save with no changes leaves the stored lines alone instead of
    // writing the re-indented text.
    EXPECT_EQ(section.m_lines, lines);
    stc->Redo();
    EXPECT_TRUE(page->IsModified());

    // After a save, the saved text is the new point to come back to.
    page->SaveSection();
    EXPECT_FALSE(page->IsModified());
    stc->Undo();
    EXPECT_TRUE(page->IsModified());
    stc->Redo();
    EXPECT_FALSE(page->IsModified());
}

TEST_F(EditPanelTest, TypingMarksThePageModifiedAndPostsAnEvent)
{
    SectionData section = MakeSection(SectionKind::Program, {".PROGRAM main()", "a", ".END"});
    wxEditPanel* page = MakePage(&section);
    TypeAtEnd(page, "b");
    EXPECT_TRUE(page->IsModified());
    // The modified event is queued rather than delivered during the insert, so the count is still
    // 0 here and reaches 1 only while WaitFor runs.
    EXPECT_EQ(m_recorder->modified, 0) << "posted, not sent";
    EXPECT_TRUE(WaitFor([&] { return m_recorder->modified == 1; })) << m_recorder->modified;
    EXPECT_EQ(section.m_lines, (Lines{".PROGRAM main()", "a", ".END"})) << "nothing written before a save";
}

TEST_F(EditPanelTest, SaveWritesTheLinesBackBetweenKeywordAndEnd)
{
    SectionData section =
        MakeSection(SectionKind::Program, {".PROGRAM main() ;x", "IF a THEN", "\tb=1", "END", ".END"});
    wxEditPanel* page = MakePage(&section);
    TypeAtEnd(page, "\r\nc=2");
    EXPECT_TRUE(page->SaveSection());
    // The keyword line keeps its comment, the tab before b=1 becomes the three-space indent the
    // page showed, and the typed c=2 goes just before .END.
    EXPECT_EQ(section.m_lines, (Lines{".PROGRAM main() ;x", "IF a THEN", "   b=1", "END", "c=2", ".END"}));
    EXPECT_FALSE(page->IsModified());
    FlushEvents();
    // Saving a program section announces no section name.
    EXPECT_TRUE(m_recorder->saved.empty());
}

TEST_F(EditPanelTest, CommittingAnUnchangedPageLeavesTheSectionAlone)
{
    const Lines lines = {".PROGRAM main()", "IF a THEN", "b", "END", ".END"};
    SectionData section = MakeSection(SectionKind::Program, lines);
    wxEditPanel* page = MakePage(&section);
    // Saving an unchanged page succeeds and touches no line.
    EXPECT_TRUE(page->SaveSection());
    EXPECT_EQ(section.m_lines, lines) << "not even re-indented";

    // Saved once, the page holds no changes any more: a second save writes nothing.
    TypeAtEnd(page, " ");
    // The typed space is written and the page counts as unchanged again; the line is then altered
    // outside the page, and the second save must not overwrite it with the page's text.
    page->SaveSection();
    section.m_lines[1] = "changed elsewhere";
    page->SaveSection();
    EXPECT_EQ(section.m_lines[1], "changed elsewhere");
}

TEST_F(EditPanelTest, SectionsWithoutEndAndTheHeaderNeverGainOrLoseAnEndLine)
{
    struct Case
    {
        int kind;
        Lines lines;
        std::string shown;
        Lines saved;  // after typing "!" at the end
    };
    // Program sections show only what lies between the keyword line and a final .END; a missing
    // .END is not added, a .END with text after it still ends the section, and Header and Other
    // sections show every line, .END included.
    const Case cases[] = {
        {SectionKind::Program, {".PROGRAM a()", "x", "y"}, "x\r\ny", {".PROGRAM a()", "x", "y!"}},
        {SectionKind::Program, {".PROGRAM a()"}, "", {".PROGRAM a()", "!"}},
        {SectionKind::Program, {".PROGRAM a()", ".END"}, "", {".PROGRAM a()", "!", ".END"}},
        {SectionKind::Program, {".PROGRAM a()", "x", ".END extra"}, "x", {".PROGRAM a()", "x!", ".END extra"}},
        {SectionKind::Header, {"VERSION 1", "x", ".END"}, "VERSION 1\r\nx\r\n.END", {"VERSION 1", "x", ".END!"}},
        {SectionKind::Header, {"VERSION 1", "x"}, "VERSION 1\r\nx", {"VERSION 1", "x!"}},
        {SectionKind::Other, {}, "", {"!"}},
    };
    for (const Case& c : cases)
    {
        SectionData section = MakeSection(c.kind, c.lines);
        wxEditPanel* page = MakePage(&section);
        EXPECT_EQ(TextOf(page->GetTextCtrl()), c.shown) << c.lines.size();
        TypeAtEnd(page, "!");
        page->SaveSection();
        EXPECT_EQ(section.m_lines, c.saved) << c.shown;
        // The page goes before its section leaves scope at the end of the iteration, and the next
        // round gets a fresh control.
        page->Destroy();
    }
}

TEST_F(EditPanelTest, AnEmptyBodySavesOneEmptyLine)
{
    SectionData section = MakeSection(SectionKind::Program, {".PROGRAM a()", ".END"});
    wxEditPanel* page = MakePage(&section);
    TypeAtEnd(page, "x");
    page->GetTextCtrl()->DeleteBack();
    page->SaveSection();
    // Typing and deleting leaves the loaded text yet still counts as a change, so this save
    // writes, and an empty body becomes one empty line between keyword and .END.
    EXPECT_EQ(section.m_lines, (Lines{".PROGRAM a()", "", ".END"}));
}

TEST_F(EditPanelTest, UnchangedLinesKeepTheirBytesAndTypedTextIsEncoded)
{
    // Encoding 0 shows valid UTF-8 as UTF-8 and anything else as Windows-1252, and writes
    // Windows-1252: a line the user did not touch must still come back byte for byte.
    SectionData section = MakeSection(SectionKind::Program,
                                      {".PROGRAM a()", "x=\"\xC3\x84\"", "y=\"\xC4\"", "\x01\x7F\x81\xFF", ".END"});
    wxEditPanel* page = MakePage(&section);
    // The valid UTF-8 line is shown as it is; the other two are widened byte by byte, each high
    // byte becoming two bytes in the control.
    EXPECT_EQ(TextOf(page->GetTextCtrl()), "x=\"\xC3\x84\"\r\ny=\"\xC3\x84\"\r\n\x01\x7F\xC2\x81\xC3\xBF");
    TypeAtEnd(page, "\r\nz=\"\xC3\x84\"");
    page->SaveSection();
    // Only the typed line is encoded for writing; the three untouched lines come back with their
    // original bytes, though two were converted for display.
    EXPECT_EQ(section.m_lines,
              (Lines{".PROGRAM a()", "x=\"\xC3\x84\"", "y=\"\xC4\"", "\x01\x7F\x81\xFF", "z=\"\xC4\"", ".END"}));
}

// Undo beyond the changes the page keeps in mind (the oldest are dropped after a long
// session): a line brought back then has no number of its own, so that it is found by its
// text among the loaded lines, not taken for the line whose number the control copied.
TEST_F(EditPanelTest, UndoBeyondTheKeptChangesBringsBackALineWithItsOwnBytes)
{
    // Two lines in different byte forms that the control shows with the same UTF-8 sequence.
    const std::string utf8 = "x=\"\xC3\xA9\"", cp1252 = "y=\"\xE9\"";
    SectionData section = MakeSection(SectionKind::Program, {".PROGRAM a()", utf8, cp1252, "HOME", ".END"});
    wxEditPanel* page = MakePage(&section);
    wxStyledTextCtrl* stc = page->GetTextCtrl();
    // Removes the second shown line, the one-byte form, with its line end.
    stc->DeleteRange(stc->PositionFromLine(1), stc->PositionFromLine(2) - stc->PositionFromLine(1));  // the second line
    // More single changes than are kept, in one step of Undo.
    stc->BeginUndoAction();
    for (int i = 0; i < 100000; ++i)
        stc->InsertText(stc->GetLength(), wxS("1"));
    stc->EndUndoAction();
    // The first Undo takes back all the grouped inserts as one step; the second brings back the
    // deleted line.
    stc->Undo();
    stc->Undo();
    EXPECT_EQ(TextOf(stc), "x=\"\xC3\xA9\"\r\ny=\"\xC3\xA9\"\r\nHOME");
    stc->InsertText(stc->GetLength(), wxS("E"));
    page->SaveSection();
    // Both lines keep their own bytes, UTF-8 and one-byte, though the control shows them alike;
    // only HOME, the edited line, takes new text.
    EXPECT_EQ(section.m_lines, (Lines{".PROGRAM a()", utf8, cp1252, "HOMEE", ".END"}));
}

TEST_F(EditPanelTest, TheIniEncodingDecodesAndEncodes)
{
    WriteIni(27);  // CP932
    SectionData section = MakeSection(SectionKind::Program, {".PROGRAM a()", "; \x93\xFA\x96\x7B", ".END"});
    wxEditPanel* page = MakePage(&section);
    // The page holds the encoding the ini had when the page was made.
    EXPECT_EQ(page->GetPreferences().GetEncoding(), 27);
    // Two two-byte characters in the stored line are shown as two three-byte UTF-8 sequences.
    EXPECT_EQ(TextOf(page->GetTextCtrl()), "; \xE6\x97\xA5\xE6\x9C\xAC");
    TypeAtEnd(page, "\r\n;\xE6\x97\xA5");
    page->SaveSection();
    // The typed line is encoded back to two bytes per character, and the untouched line keeps its
    // bytes.
    EXPECT_EQ(section.m_lines, (Lines{".PROGRAM a()", "; \x93\xFA\x96\x7B", ";\x93\xFA", ".END"}));
}

// The page's lines as the control shows them, UTF-8.
Lines ShownLines(wxStyledTextCtrl* stc)
{
    Lines lines;
    for (int i = 0; i < stc->GetLineCount(); ++i)
        lines.push_back(wxEditPanel::StripLineEnd(stc->GetLine(i)).utf8_string());
    return lines;
}

TEST_F(EditPanelTest, SaveKeepsEveryCharacterShownInEveryEncoding)
{
    struct Case
    {
        int encoding;
        Lines body;             // bytes in the encoding
        int edited;             // " x" and `typed` are appended to this line...
        std::string typed;      // (UTF-8)
        std::string newLine;    // ...and this line is typed after it (UTF-8)
        Lines expected;         // the saved body, bytes
    };
    // Each row appends " x" and typed to body line edited, then starts a new line under it;
    // expected shows which encoding each saved line ends up in.
    const Case cases[] = {
        // Encoding 0: a line read as UTF-8 stays UTF-8, one read as Windows-1252 stays so,
        // and a new line goes as the line it was typed after.
        {0, {"SPEED 50 ; \xE9\x80\x9F\xE5\xBA\xA6", "y=\"\xC4\"", "A=1"}, 0, "", "; \xC3\xA9",
         {"SPEED 50 ; \xE9\x80\x9F\xE5\xBA\xA6 x", "; \xC3\xA9", "y=\"\xC4\"", "A=1"}},
        {0, {"SPEED 50 ; \xE9\x80\x9F\xE5\xBA\xA6", "y=\"\xC4\"", "A=1"}, 1, "\xC3\xBC", "; \xC3\xA9",
         {"SPEED 50 ; \xE9\x80\x9F\xE5\xBA\xA6", "y=\"\xC4\" x\xFC", "; \xE9", "A=1"}},
        // An ASCII line takes a character of no code page: UTF-8 keeps it, no other byte changes.
        {0, {"y=\"\xC4\"", "A=1"}, 1, " \xE9\x80\x9F", "", {"y=\"\xC4\"", "A=1 x \xE9\x80\x9F", ""}},
        // CP932, GB2312 (code page 936), ISO-8859-3.
        {27, {"; \x93\xFA\x96\x7B", "A=1"}, 0, " \xE9\x80\x9F", "; \xE3\x83\x86",
         {"; \x93\xFA\x96\x7B x \x91\xAC", "; \x83\x65", "A=1"}},
        {28, {"; \xCB\xD9\xB6\xC8", "A=1"}, 0, " \xE4\xB8\xAD", "; \xE6\x96\x87",
         {"; \xCB\xD9\xB6\xC8 x \xD6\xD0", "; \xCE\xC4", "A=1"}},
        {3, {"; \xA1\xF8", "A=1"}, 0, " \xC5\x9D", "; \xC4\x89", {"; \xA1\xF8 x \xFE", "; \xE6", "A=1"}},
    };
    for (const Case& c : cases)
    {
        WriteIni(c.encoding);
        Lines lines = {".PROGRAM a()"};
        lines.insert(lines.end(), c.body.begin(), c.body.end());
        lines.push_back(".END");
        SectionData section = MakeSection(SectionKind::Program, lines);
        wxEditPanel* page = MakePage(&section);
        wxStyledTextCtrl* stc = page->GetTextCtrl();
        // GetLineEndPosition stops before the CR LF, so the appended text joins the edited line
        // and the inserted CR LF starts the new line beneath it.
        stc->GotoPos(stc->GetLineEndPosition(c.edited));
        stc->AddTextRaw((" x" + c.typed).c_str());
        stc->AddTextRaw(("\r\n" + c.newLine).c_str());
        const Lines shown = ShownLines(stc);
        ASSERT_TRUE(page->SaveSection()) << c.encoding;
        // No question is asked: in each row every character fits the encoding its line is written
        // in.
        EXPECT_EQ(Dialogs().Count(), 0u) << "nothing to ask, encoding " << c.encoding;

        Lines expected = {".PROGRAM a()"};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        expected.push_back(".END");
        EXPECT_EQ(section.m_lines, expected) << "encoding " << c.encoding;
        // Read again: every character that was shown is still there.
        Preferences again(m_ini);
        for (std::size_t i = 0; i < shown.size() && i + 1 < section.m_lines.size(); ++i)
            EXPECT_EQ(again.BytesToText(section.m_lines[i + 1]).utf8_string(), shown[i]) << "encoding " << c.encoding;
        // The page goes before its section leaves scope, and the next round's ini is written
        // before its page is made.
        page->Destroy();
    }
}

TEST_F(EditPanelTest, ACharacterTheLineCannotHoldIsAskedAboutBeforeSaving)
{
    WriteIni(3);  // ISO-8859-3 has no Chinese
    const Lines lines = {".PROGRAM a()", "; \xA1\xF8", ".END"};
    SectionData section = MakeSection(SectionKind::Program, lines);
    wxEditPanel* page = MakePage(&section);
    wxStyledTextCtrl* stc = page->GetTextCtrl();
    stc->GotoPos(stc->GetLineEndPosition(0));
    // A three-byte UTF-8 character appended to the first body line.
    stc->AddTextRaw(" \xE9\x80\x9F");

    // The answer is given before the save that asks; No cancels it: false, lines untouched, page
    // still modified.
    Dialogs().AnswerMessage(wxID_NO);
    EXPECT_FALSE(page->SaveSection());
    EXPECT_EQ(Dialogs().Last().caption, wxS("Question"));
    // The question names the line, counted from one after the keyword line.
    EXPECT_NE(Dialogs().Last().message.find(wxS("Line 1: ")), wxString::npos) << Dialogs().Last().message;
    EXPECT_EQ(section.m_lines, lines);
    EXPECT_TRUE(page->IsModified());

    // Closing the page: Yes to saving, No to the "_": the page stays open, nothing lost.
    Dialogs().AnswerMessage(wxID_YES);
    Dialogs().AnswerMessage(wxID_NO);
    EXPECT_FALSE(page->QuerySave());
    EXPECT_EQ(section.m_lines, lines);
    EXPECT_TRUE(page->IsModified());

    Dialogs().AnswerMessage(wxID_YES);
    EXPECT_TRUE(page->SaveSection());
    // Yes writes "_" for the character that does not fit; the rest of the line, the space
    // included, keeps its bytes.
    EXPECT_EQ(section.m_lines, (Lines{".PROGRAM a()", "; \xA1\xF8 _", ".END"}));
    EXPECT_FALSE(page->IsModified());
}

TEST_F(EditPanelTest, LinesThatWouldEndTheSectionAreSavedBehindABlank)
{
    // A line saved behind its blank before comes back with it, and is no news.
    SectionData section = MakeSection(SectionKind::Program, {".PROGRAM a()", " .END", "x", ".END"});
    wxEditPanel* page = MakePage(&section);
    // The loaded line with its blank is shown as stored.
    EXPECT_EQ(TextOf(page->GetTextCtrl()), " .END\r\nx");
    // Typed: a new section keyword, a bare .END and a .END that already begins with blanks.
    TypeAtEnd(page, "\r\n.PROGRAM b()\r\n.END\r\n  .END");
    Dialogs().AnswerMessage(wxID_OK);
    EXPECT_TRUE(page->SaveSection());
    EXPECT_EQ(Dialogs().Count(), 1u) << "told once";
    EXPECT_TRUE(Dialogs().Last().message.StartsWith(wxS("2 line(s) began like a section keyword")));
    // Each typed line that begins with a section keyword gets one leading blank; the line already
    // led by blanks is stored as typed and is not counted, so the notice says 2.
    EXPECT_EQ(section.m_lines, (Lines{".PROGRAM a()", " .END", "x", " .PROGRAM b()", " .END", "  .END", ".END"}));
}

TEST_F(EditPanelTest, LongLinesAndALoneCarriageReturnComeBackWhole)
{
    const std::string longLine(100000, 'q');
    // A very long line, a CR inside a line and a CR at a line's end; each must come back as the
    // one line it was loaded as, with the typed d just before .END.
    const Lines lines = {".PROGRAM a()", longLine, "a\rb", "c\r", ".END"};
    SectionData section = MakeSection(SectionKind::Program, lines);
    wxEditPanel* page = MakePage(&section);
    TypeAtEnd(page, "\r\nd");
    page->SaveSection();
    Lines expected = lines;
    expected.insert(expected.end() - 1, "d");
    EXPECT_EQ(section.m_lines, expected);
}

TEST_F(EditPanelTest, SavedSignalCommentsAndOperationInfoAreAnnounced)
{
    struct Case
    {
        std::string keyword;
        wxString name;
    };
    const Case cases[] = {
        {".SIG_COMMENT", wxS(".SIG_COMMENT")},
        {".OPE_INFO2 \xE9t\xE9", wxString::FromUTF8("\x2EOPE_INFO2 \xC3\xA9t\xC3\xA9")},
        {".SIG_COMMENTS", wxString()},
    };
    for (const Case& c : cases)
    {
        // Cleared each round so only this round's announcement is checked.
        m_recorder->saved.clear();
        SectionData section = MakeSection(SectionKind::SigComment, {c.keyword, "X1 \"a\"", ".END"});
        wxEditPanel* page = MakePage(&section);
        TypeAtEnd(page, "b");
        page->SaveSection();
        EXPECT_EQ(section.m_lines[1], "X1 \"a\"b");
        FlushEvents();
        if (c.name.empty())
            EXPECT_TRUE(m_recorder->saved.empty());
        else
            EXPECT_EQ(m_recorder->saved, std::vector<wxString>{c.name});
        page->Destroy();
    }
}

TEST_F(EditPanelTest, InterfacePanelTextAsksBeforeSaving)
{
    const Lines lines = {".INTER_PANEL_P", "1,2,3", ".END"};
    SectionData section = MakeSection(SectionKind::InterPanel, lines);
    wxEditPanel* page = MakePage(&section);
    TypeAtEnd(page, "4");

    Dialogs().AnswerMessage(wxID_NO);
    EXPECT_FALSE(page->SaveSection());
    EXPECT_EQ(Dialogs().Last().caption, wxS("Question"));
    // No leaves everything as it was: false, lines unchanged, page still modified.
    EXPECT_TRUE(Dialogs().Last().message.StartsWith(wxS("The current text save would trigger refresh to IFP designer.")));
    EXPECT_EQ(section.m_lines, lines);
    EXPECT_TRUE(page->IsModified());

    Dialogs().AnswerMessage(wxID_YES);
    EXPECT_TRUE(page->SaveSection());
    EXPECT_EQ(section.m_lines, (Lines{".INTER_PANEL_P", "1,2,34", ".END"}));
    // The name arrives only while events are processed, hence the wait.
    EXPECT_TRUE(WaitFor([&] { return m_recorder->saved.size() == 1; }));
    EXPECT_EQ(m_recorder->saved[0], wxS("Interface Panel"));

    // Unchanged now: saving again asks nothing.
    EXPECT_TRUE(page->SaveSection());
    // Still two: one question for each save with changes, none for the unchanged one.
    EXPECT_EQ(Dialogs().Count(), 2u);
}

TEST_F(EditPanelTest, QuerySaveAsksOnlyWhenModified)
{
    const Lines lines = {".PROGRAM a()", "x", ".END"};
    SectionData section = MakeSection(SectionKind::Program, lines);
    wxEditPanel* page = MakePage(&section);
    // Unmodified: true at once, with no dialog.
    EXPECT_TRUE(page->QuerySave());
    EXPECT_EQ(Dialogs().Count(), 0u);

    TypeAtEnd(page, "y");
    // Cancel keeps the page open: false and nothing saved.
    Dialogs().AnswerMessage(wxID_CANCEL);
    EXPECT_FALSE(page->QuerySave());
    EXPECT_EQ(Dialogs().Last().message,
              wxS("Save Changes to program?\n\nYes = Save Changes\nNo = Discard Changes\nCancel = Leave Open"));
    EXPECT_EQ(Dialogs().Last().caption, wxS("Question"));
    Dialogs().AnswerMessage(wxID_NO);
    // No returns true without writing, and the page stays modified, so the next QuerySave asks
    // again.
    EXPECT_TRUE(page->QuerySave());
    EXPECT_EQ(section.m_lines, lines);
    Dialogs().AnswerMessage(wxID_YES);
    // Yes saves, returns true and leaves the page unmodified.
    EXPECT_TRUE(page->QuerySave());
    EXPECT_EQ(section.m_lines, (Lines{".PROGRAM a()", "xy", ".END"}));
    EXPECT_FALSE(page->IsModified());
}

TEST_F(EditPanelTest, EditDisableMakesTheTextReadOnly)
{
    SectionData section = MakeSection(SectionKind::Robot, {".ROBOTDATA1", "x", ".END"});
    wxEditPanel* page = MakePage(&section);
    page->SetEditDisabled(true);
    // The toolbar and font box are found by the window names the page gives them.
    auto* toolBar = dynamic_cast<wxToolBar*>(page->FindWindow(wxS("toolbar")));
    ASSERT_NE(toolBar, nullptr);
    EXPECT_TRUE(toolBar->GetToolState(wxEditPanel::ID_EDIT_DISABLE));
    TypeAtEnd(page, "y");
    page->GetTextCtrl()->SelectAll();
    // While editing is disabled, neither typing nor cutting changes the text or marks the page.
    page->GetTextCtrl()->Cut();
    EXPECT_EQ(TextOf(page->GetTextCtrl()), "x");
    EXPECT_FALSE(page->IsModified());

    // The tool releases it.
    toolBar->ToggleTool(wxEditPanel::ID_EDIT_DISABLE, false);
    wxCommandEvent click(wxEVT_TOOL, wxEditPanel::ID_EDIT_DISABLE);
    click.SetInt(0);
    // ToggleTool only changes the button; the tool event with int 0 is what tells the page to
    // allow editing again.
    toolBar->GetEventHandler()->ProcessEvent(click);
    EXPECT_FALSE(page->IsEditDisabled());
    TypeAtEnd(page, "y");
    EXPECT_TRUE(page->IsModified());
}

TEST_F(EditPanelTest, FontSizeBoxSetsEveryStyleAndTheMargin)
{
    SectionData section = MakeSection(SectionKind::Program, {".PROGRAM a()", "LMOVE a ;b", ".END"});
    wxEditPanel* page = MakePage(&section);
    wxStyledTextCtrl* stc = page->GetTextCtrl();
    auto* box = dynamic_cast<wxComboBox*>(page->FindWindow(wxS("comboBox")));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetValue(), wxS("10"));
    EXPECT_EQ(stc->StyleGetSize(RobotStyle::Keyword2), 10);

    box->SetValue(wxS("40"));  // each edit of the box's text counts
    for (int style : {0, 1, 3, 7, 10, 18})
        EXPECT_EQ(stc->StyleGetSize(style), 40) << style;
    // The margin grows with the size: 120 here, against 30 at the default 10 in the margin test.
    EXPECT_EQ(stc->GetMarginWidth(0), 120);
    EXPECT_EQ(stc->StyleGetForeground(RobotStyle::Comment), wxColour(35, 142, 35)) << "colours survive";

    // Text that is not a whole number leaves the size as it was; numbers are held to 1..128.
    box->SetValue(wxS("4x"));
    EXPECT_EQ(stc->StyleGetSize(3), 40);
    box->SetValue(wxS("100000"));
    EXPECT_EQ(stc->StyleGetSize(3), 128) << "cut to the largest size";
    box->SetValue(wxS("-3"));
    EXPECT_EQ(stc->StyleGetSize(3), 1);
    // Font changes are not edits.
    EXPECT_FALSE(page->IsModified());
}

TEST_F(EditPanelTest, TheNumberMarginFitsTheLargestLineNumber)
{
    SectionData section = MakeSection(SectionKind::Program, {".PROGRAM a()", "x", ".END"});
    wxEditPanel* page = MakePage(&section);
    wxStyledTextCtrl* stc = page->GetTextCtrl();
    // Width for a three-line text at the default size.
    EXPECT_EQ(stc->GetMarginWidth(0), 30);
    for (int i = 0; i < 20000; ++i)
        section.m_lines.insert(section.m_lines.begin() + 1, "y");
    // Loading the same section again sizes the margin for the new line count, which now needs five
    // digits.
    page->LoadSection(&section);
    EXPECT_GE(stc->GetMarginWidth(0), stc->TextWidth(wxSTC_STYLE_LINENUMBER, wxS("20002")));
}

TEST_F(EditPanelTest, StripLineEnd)
{
    EXPECT_EQ(wxEditPanel::StripLineEnd(wxS("ab\r\n")), wxS("ab"));
    EXPECT_EQ(wxEditPanel::StripLineEnd(wxS("ab\n")), wxS("ab"));
    EXPECT_EQ(wxEditPanel::StripLineEnd(wxS("ab\r")), wxS("ab"));
    // Only one line end is taken off: CR LF, LF or CR; with LF then CR, the CR goes and the LF
    // before it stays.
    EXPECT_EQ(wxEditPanel::StripLineEnd(wxS("ab\n\r")), wxS("ab\n"));
    EXPECT_EQ(wxEditPanel::StripLineEnd(wxS("ab")), wxS("ab"));
    EXPECT_EQ(wxEditPanel::StripLineEnd(wxString()), wxString());
}

TEST_F(EditPanelTest, ANullSectionShowsNothingAndSavesNothing)
{
    // A null section gives an empty control, and SaveSection succeeds with nothing to write.
    wxEditPanel* page = MakePage(nullptr);
    EXPECT_EQ(page->GetTextCtrl()->GetLength(), 0);
    EXPECT_TRUE(page->SaveSection());
    EXPECT_FALSE(page->IsModified());
}

TEST_F(EditPanelTest, ADrawnPageIsUnchangedAndLooksRight)
{
    // A shown page: drawing (update-UI, styling on demand) is no change.
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("Edit page"), wxDefaultPosition, wxSize(640, 420));
    SectionData section = MakeSection(
        SectionKind::Program,
        {".PROGRAM pick_place(a,b) ;demo", "; pick a part and place it", "SPEED 100 ALWAYS", "IF SIG(1001) THEN",
         "JAPPRO pick, 150.5", "LMOVE pick ;grip", "SIGNAL 2001, -2002", "TWAIT 0.2", "ELSE",
         "PRINT \"no part: \", n", "CALL wait_part", "END", "FOR i = 1 TO 3", "x = &h1F + 1.5e-3 * i", "END",
         ".END"});
    // A CountingPage in a real, shown frame, so the control paints and sends update-UI events.
    auto* page = new CountingPage(frame, m_recorder);
    page->LoadSection(&section);
    frame->Show();
    // The first update-UI comes once the frame is drawn; moving the caret must bring a second.
    ASSERT_TRUE(WaitFor([&] { return page->updates >= 1; })) << "the control was never drawn";
    page->GetTextCtrl()->GotoLine(5);
    ASSERT_TRUE(WaitFor([&] { return page->updates >= 2; }));
    // Neither drawing nor caret moves count as a change, and no modified event was sent.
    EXPECT_FALSE(page->IsModified());
    EXPECT_EQ(m_recorder->modified, 0);

    SaveScreenshot(frame, wxS("edit-page"));
    // The frame has no parent, so the test destroys it itself.
    frame->Destroy();
}
}
