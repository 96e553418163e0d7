// The edit page's occurrence marks, double-click navigation, signal-comment check, export
// and print tool, as a real window.

// The control's header must come first (see StyledTextCtrl.h).
#include "StyledTextCtrl.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <wx/filename.h>
#include <wx/frame.h>

#include "EditPanel.h"
#include "EditPanelSig.h"
#include "EditorTestFiles.h"
#include "GuiTest.h"
#include "ProgramEvents.h"
#include "SectionData.h"
#include "SectionKind.h"

namespace
{
class Recorder : public wxWindow
{
public:
    explicit Recorder(wxWindow* parent) : wxWindow(parent, wxID_ANY)
    {
        Bind(wxEVT_OPEN_PROGRAM, [this](wxCommandEvent& e) { programs.push_back(e.GetString().utf8_string()); });
    }
    std::vector<std::string> programs;
};

class EditPanelToolsTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        m_recorder = new Recorder(TestParent());
    }

    template <class Page = wxEditPanel>
    Page* MakePage(std::vector<std::string> body, const char* keyword = ".PROGRAM main()")
    {
        m_section.m_kind = std::string(keyword) == ".SIG_COMMENT" ? SectionKind::SigComment : SectionKind::Program;
        m_section.m_lines = {keyword};
        m_section.m_lines.insert(m_section.m_lines.end(), body.begin(), body.end());
        m_section.m_lines.push_back(".END");
        auto* page = new Page(TestParent(), m_recorder);
        page->LoadSection(&m_section);
        return page;
    }

    static void SendStc(wxEditPanel* page, wxEventType type)
    {
        wxStyledTextCtrl* stc = page->GetTextCtrl();
        wxStyledTextEvent event(type, stc->GetId());
        event.SetEventObject(stc);
        stc->GetEventHandler()->ProcessEvent(event);
    }

    // Positions where `indicator` is set, as "start-end" runs.
    static std::string Marked(wxStyledTextCtrl* stc, int indicator)
    {
        std::string runs;
        int start = -1;
        for (int pos = 0; pos <= stc->GetLength(); ++pos)
        {
            const bool on = pos < stc->GetLength() && stc->IndicatorValueAt(indicator, pos) != 0;
            if (on && start < 0)
                start = pos;
            if (!on && start >= 0)
            {
                runs += std::to_string(start) + "-" + std::to_string(pos) + " ";
                start = -1;
            }
        }
        return runs;
    }

    TempIniDir m_files{true};
    SectionData m_section;
    Recorder* m_recorder = nullptr;
};

TEST_F(EditPanelToolsTest, MarksTheOtherOccurrencesOfTheSelection)
{
    wxEditPanel* page = MakePage({"pos = POS + Pos", "position caf\xC3\xA9 CAF\xC3\x89"});
    wxStyledTextCtrl* stc = page->GetTextCtrl();
    stc->SetSelection(0, 3);
    page->HighlightSelection();
    EXPECT_EQ(Marked(stc, wxEditPanel::OccurrenceIndicator), "6-9 12-15 17-20 ");
    EXPECT_EQ(stc->IndicatorGetStyle(wxEditPanel::OccurrenceIndicator), wxSTC_INDIC_ROUNDBOX);
    EXPECT_EQ(stc->IndicatorGetForeground(wxEditPanel::OccurrenceIndicator), wxColour(0, 255, 0));
    EXPECT_TRUE(stc->IndicatorGetUnder(wxEditPanel::OccurrenceIndicator));

    // Non-ASCII text is measured in the control's bytes.
    stc->SetSelection(26, 31);  // "café"
    page->HighlightSelection();
    EXPECT_EQ(Marked(stc, wxEditPanel::OccurrenceIndicator), "32-37 ");

    stc->SetEmptySelection(3);
    page->HighlightSelection();
    EXPECT_EQ(Marked(stc, wxEditPanel::OccurrenceIndicator), "");

    // Through the control's update-UI events: the first one marks nothing.
    wxEditPanel* fresh = MakePage({"ab ab ab"});
    fresh->GetTextCtrl()->SetSelection(0, 2);
    SendStc(fresh, wxEVT_STC_UPDATEUI);
    EXPECT_EQ(Marked(fresh->GetTextCtrl(), wxEditPanel::OccurrenceIndicator), "");
    SendStc(fresh, wxEVT_STC_UPDATEUI);
    EXPECT_EQ(Marked(fresh->GetTextCtrl(), wxEditPanel::OccurrenceIndicator), "3-5 6-8 ");
}

TEST_F(EditPanelToolsTest, DoubleClickOnACalledProgramAsksToOpenIt)
{
    const struct
    {
        const char* line;  // '|' marks the caret after the double-click
        const char* program;
    } cases[] = {
        {"CALL sub1|", "sub1"},        {"CALL| sub1", ""},          {"EXEC prog|", "prog"},
        {"EXECUTE prog|,-1", "prog"},  {"PRI prog|", "prog"},       {"PRIME prog|", "prog"},
        {"STEP prog|", "prog"},        {"MSTEP prog|", "prog"},     {"ONE prog|", "prog"},
        {"JUMP prog|", "prog"},        {"SJUMP prog|", "prog"},     {"PCEX 1,prog|", "prog"},
        {"PCEXECUTE 2: prog|", "prog"}, {"WHICHTASK prog|", "prog"}, {"MC CALL sub1|", "sub1"},
        {"; CALL old|", "old"},        {"LMOVE p1|", ""},           {"CALL Pr\xC3\xB6g|", "Pr\xC3\xB6g"},
    };
    for (const auto& c : cases)
    {
        std::string line = c.line;
        const std::size_t caret = line.find('|');
        line.erase(caret, 1);
        // The line is indented by the page (inside a FOR block): the caret moves with it.
        wxEditPanel* page = MakePage({"FOR i=1 TO 2", line, "END"});
        wxStyledTextCtrl* stc = page->GetTextCtrl();
        stc->GotoPos(stc->PositionFromLine(1) + 3 + static_cast<int>(caret));
        m_recorder->programs.clear();
        SendStc(page, wxEVT_STC_DOUBLECLICK);
        FlushEvents();
        const std::vector<std::string> want =
            *c.program ? std::vector<std::string>{c.program} : std::vector<std::string>{};
        EXPECT_EQ(m_recorder->programs, want) << c.line;
        page->Destroy();
    }
}

TEST_F(EditPanelToolsTest, SignalCommentPageWarnsBeyondThirtyCharacters)
{
    const std::string thirty(30, 'c');
    auto* page = MakePage<wxEditPanel_Sig>({"X1 \"" + thirty + "\"", "X2 \"" + thirty + "dd\"", "X3 \"ok\""},
                                           ".SIG_COMMENT");
    EXPECT_TRUE(page->IsKindOf(wxCLASSINFO(wxEditPanel)));
    EXPECT_EQ(page->GetClassInfo(), wxCLASSINFO(wxEditPanel));
    wxStyledTextCtrl* stc = page->GetTextCtrl();
    const int line2 = stc->PositionFromLine(1);

    stc->GotoPos(stc->GetLineEndPosition(0) - 1);  // end of a 30-character comment
    page->CheckCaretLine();
    EXPECT_FALSE(stc->CallTipActive());
    EXPECT_EQ(Marked(stc, wxEditPanel::LongCommentIndicator), "");

    stc->GotoPos(line2 + 36);  // end of a 32-character comment
    page->CheckCaretLine();
    EXPECT_TRUE(stc->CallTipActive());
    EXPECT_EQ(Marked(stc, wxEditPanel::LongCommentIndicator),
              std::to_string(line2 + 34) + "-" + std::to_string(line2 + 36) + " ");
    EXPECT_EQ(stc->IndicatorGetForeground(wxEditPanel::LongCommentIndicator), wxColour(255, 0, 0));

    // The caret elsewhere on the line: the mark stays on the characters beyond the 30th.
    stc->GotoPos(line2);
    page->CheckCaretLine();
    EXPECT_EQ(Marked(stc, wxEditPanel::LongCommentIndicator),
              std::to_string(line2 + 34) + "-" + std::to_string(line2 + 36) + " ");

    // Moving on: the update-UI clears the mark and the tip goes.
    stc->GotoPos(stc->PositionFromLine(2));
    SendStc(page, wxEVT_STC_UPDATEUI);  // the first one only marks the page drawn
    SendStc(page, wxEVT_STC_UPDATEUI);
    EXPECT_FALSE(stc->CallTipActive());
    EXPECT_EQ(Marked(stc, wxEditPanel::LongCommentIndicator), "");
}

TEST_F(EditPanelToolsTest, TheLongCommentTipStaysWithItsPage)
{
    auto* page = MakePage<wxEditPanel_Sig>({"X1 \"" + std::string(32, 'c') + "\"", "X2 \"ok\""}, ".SIG_COMMENT");
    wxStyledTextCtrl* stc = page->GetTextCtrl();
    SendStc(page, wxEVT_STC_UPDATEUI);  // drawn
    stc->GotoPos(stc->GetLineEndPosition(0) - 1);
    page->CheckCaretLine();
    ASSERT_TRUE(stc->CallTipActive());

    // Another tab chosen: the notebook hides the page, and the tip goes with it.
    page->Hide();
    EXPECT_FALSE(stc->CallTipActive());
    page->CheckCaretLine();
    EXPECT_FALSE(stc->CallTipActive()) << "a hidden page shows no tip";

    // Back on the page, the text gets the focus on the long comment: the tip is back.
    page->Show();
    wxFocusEvent focus(wxEVT_SET_FOCUS, stc->GetId());
    focus.SetEventObject(stc);
    stc->GetEventHandler()->ProcessEvent(focus);
    EXPECT_TRUE(WaitFor([&] { return stc->CallTipActive(); }));

    // The text loses the focus (a dialog, another window): the tip goes.
    wxFocusEvent lost(wxEVT_KILL_FOCUS, stc->GetId());
    lost.SetEventObject(stc);
    stc->GetEventHandler()->ProcessEvent(lost);
    EXPECT_FALSE(stc->CallTipActive());
}

TEST_F(EditPanelToolsTest, ExportWritesTheTitleTheLinesAndEnd)
{
    wxEditPanel* page = MakePage({"A=1", "IF a THEN", "B=2", "END"});
    const wxString path = m_files.Dir() + wxS("/out.pg");
    Dialogs().AnswerFile(path);
    wxCommandEvent tool(wxEVT_TOOL, wxEditPanel::ID_EXPORT);
    page->GetEventHandler()->ProcessEvent(tool);
    ASSERT_EQ(Dialogs().Count(), 1u);
    EXPECT_EQ(Dialogs().Last().kind, DialogKind::File);
    EXPECT_EQ(Dialogs().Last().message, wxS("Choose a file to save as"));
    EXPECT_EQ(Dialogs().Last().value, wxS("Robot Files (*.vq, *.pg)|*.vq;*.pg"));
    EXPECT_EQ(ReadFile(path), ".PROGRAM main()\r\nA=1\r\nIF a THEN\r\n   B=2\r\nEND\r\n.END\r\n");
    EXPECT_FALSE(page->IsModified());
    EXPECT_EQ(m_section.m_lines.size(), 6u);
    EXPECT_EQ(m_section.m_lines[3], "B=2");

    // A line read as UTF-8 goes as Save writes it: as UTF-8, asking nothing.
    wxEditPanel* other = MakePage({"S=\"\xE2\x86\x92 caf\xC3\xA9\""});
    Dialogs().AnswerFile(path);
    other->Export();
    EXPECT_EQ(ReadFile(path), ".PROGRAM main()\r\nS=\"\xE2\x86\x92 caf\xC3\xA9\"\r\n.END\r\n");
    EXPECT_EQ(Dialogs().Last().kind, DialogKind::File);

    // A character that the document's encoding cannot hold: asked before a file is chosen;
    // No exports nothing, Yes writes "_" for it.
    Preferences::SetDefaultIniPath(m_files.WriteIni(27));
    wxEditPanel* sjis = MakePage({"S=1"});
    Preferences::SetDefaultIniPath(m_files.Ini());
    sjis->GetTextCtrl()->DocumentEnd();
    sjis->GetTextCtrl()->AddText(wxString::FromUTF8("\xED\x95\x9C"));
    const std::size_t before = Dialogs().Count();
    Dialogs().AnswerMessage(wxID_NO);
    sjis->Export();
    ASSERT_EQ(Dialogs().Count(), before + 1);
    EXPECT_NE(Dialogs().Last().message.Find(wxS("exported as \"_\"")), wxNOT_FOUND) << Dialogs().Last().message;
    EXPECT_EQ(ReadFile(path), ".PROGRAM main()\r\nS=\"\xE2\x86\x92 caf\xC3\xA9\"\r\n.END\r\n");
    Dialogs().AnswerMessage(wxID_YES);
    Dialogs().AnswerFile(path);
    sjis->Export();
    EXPECT_EQ(ReadFile(path), ".PROGRAM main()\r\nS=1_\r\n.END\r\n");
    EXPECT_TRUE(sjis->IsModified());

    // A file that cannot be written: the name is taken by a directory.
    ASSERT_TRUE(wxFileName::Mkdir(m_files.Dir() + wxS("/taken.pg")));
    Dialogs().AnswerFile(m_files.Dir() + wxS("/taken.pg"));
    Dialogs().AnswerMessage(wxID_OK);
    page->Export();
    EXPECT_EQ(Dialogs().Last().message, wxS("Unable to save file!"));

    // Cancelled: nothing written.
    wxRemoveFile(path);
    Dialogs().AnswerCancel();
    page->Export();
    EXPECT_FALSE(wxFileExists(path));
}

TEST_F(EditPanelToolsTest, PrintToolShowsThePrintDialog)
{
    wxEditPanel* page = MakePage({"A=1"});
    Dialogs().AnswerCancel();
    wxCommandEvent tool(wxEVT_TOOL, wxEditPanel::ID_PRINT);
    page->GetEventHandler()->ProcessEvent(tool);
    ASSERT_EQ(Dialogs().Count(), 1u);
    EXPECT_EQ(Dialogs().Last().kind, DialogKind::Other);
    EXPECT_EQ(Dialogs().Last().answer, wxID_CANCEL);
}
}
