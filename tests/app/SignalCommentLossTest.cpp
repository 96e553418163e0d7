// A line typed on the signal-comment page that the section's writer will not keep (no
// entry, or another comment of the same signal after it) is named in a question before any
// commit of the page: Ctrl+S, Save, Save As, the page closed with Yes, and Open's "save
// changes first". Yes saves as the writer keeps the comments; No goes back to the page,
// its text kept and modified, the page selected with the keys in its text.

#include "StyledTextCtrl.h"  // first: see there

#include <string>

#include <wx/uiaction.h>

#include "BackupDocument.h"
#include "CommandIds.h"
#include "EditPanel.h"
#include "FrameCommandSupport.h"
#include "MainFrame.h"

namespace
{
using framecmd::FileBytes;
using framecmd::RunCommand;
using framecmd::TreePath;

const std::string kHead = ".PROGRAM main()\r\nHOME\r\n.END\r\n";
const std::string kSigHead = ".SIG_COMMENT\r\nCLEAR_COMMENT\r\n";
const std::string kSigBody = "X0001   \"start\"\r\nY0002   \"lamp\"\r\n";
const std::string kFile = kHead + kSigHead + kSigBody + ".END\r\n";

const wxString kQuestionStart =
    wxS("Some lines of the page \".SIG_COMMENT\" would not be kept: the signal comments are saved as one line of a "
        "signal, a blank and its comment for each signal, the last one where a signal has several.\n\n");
const wxString kAnswers =
    wxS("\nYes = Save without these lines\nNo = Do not save this page and go back to it (its text stays as it is)");

// How the page's text is committed.
enum class Route
{
    CtrlS,        // a real Ctrl+S typed on another page
    Save,         // File > Save, another page selected
    ClosePage,    // the page's tab closed, "Save Changes to program?" answered Yes
    SaveAs,       // File > Save As...
    OpenAnother,  // File > Open..., "Save Changes to existing file before opening new?" answered Yes
};

struct LossCase
{
    const char* name;
    Route route;
    const char* typed;         // the page's text as the user leaves it
    const char* rows;          // the lines the question names
    const char* written;       // the section's body lines in the file after Yes
    const char* fixed;         // the page's text once the user fixed the line
    const char* fixedWritten;  // the section's body lines after a Save of the fixed text
};

const LossCase kCases[] = {
    {"SignalGluedToItsCommentByCtrlS", Route::CtrlS,
     "CLEAR_COMMENT\nX0001   \"start\"\n1010\"nospace\"\nY0002   \"lamp\"",
     "Line 3: 1010\"nospace\"  (not a signal, a blank and a comment)\n", "X0001   \"start\"\r\nY0002   \"lamp\"\r\n",
     "CLEAR_COMMENT\nX0001   \"start\"\n1010 \"nospace\"\nY0002   \"lamp\"",
     "X0001   \"start\"\r\nY0002   \"lamp\"\r\n1010   \"nospace\"\r\n"},
    {"SignalAloneBySave", Route::Save, "CLEAR_COMMENT\nX0001   \"start\"\nX0003\nY0002   \"lamp\"",
     "Line 3: X0003  (not a signal, a blank and a comment)\n", "X0001   \"start\"\r\nY0002   \"lamp\"\r\n",
     "CLEAR_COMMENT\nX0001   \"start\"\nX0003 stop\nY0002   \"lamp\"",
     "X0001   \"start\"\r\nX0003   \"stop\"\r\nY0002   \"lamp\"\r\n"},
    {"SecondLineOfAPastedCommentByClosingThePage", Route::ClosePage,
     "CLEAR_COMMENT\nX0001   \"start\"\nY0002   \"lamp\"\nX0003 \"conveyor\nstop\"",
     "Line 5: stop\"  (not a signal, a blank and a comment)\n",
     "X0001   \"start\"\r\nX0003   \"conveyor\"\r\nY0002   \"lamp\"\r\n",
     "CLEAR_COMMENT\nX0001   \"start\"\nY0002   \"lamp\"\nX0003 \"conveyor stop\"",
     "X0001   \"start\"\r\nX0003   \"conveyor stop\"\r\nY0002   \"lamp\"\r\n"},
    {"ReplacedCommentBySaveAs", Route::SaveAs, "CLEAR_COMMENT\nX0001   \"start\"\nY0002   \"lamp\"\nX0001 \"stop\"",
     "Line 2: X0001   \"start\"  (replaced by line 4, the same signal's comment)\n",
     "X0001   \"stop\"\r\nY0002   \"lamp\"\r\n",
     "CLEAR_COMMENT\nX0001   \"start\"\nY0002   \"lamp\"\nX0004 \"stop\"",
     "X0001   \"start\"\r\nX0004   \"stop\"\r\nY0002   \"lamp\"\r\n"},
    {"SeveralLinesByOpeningAnotherFile", Route::OpenAnother,
     "CLEAR_COMMENT\nX0001   \"start\"\nX0001 \"new\"\nM1\nM2\"x\"\nM3\nM4\nM5\nM6\nY0002   \"lamp\"",
     "Line 2: X0001   \"start\"  (replaced by line 3, the same signal's comment)\n"
     "Line 4: M1  (not a signal, a blank and a comment)\n"
     "Line 5: M2\"x\"  (not a signal, a blank and a comment)\n"
     "Line 6: M3  (not a signal, a blank and a comment)\n"
     "Line 7: M4  (not a signal, a blank and a comment)\n"
     "... and 2 more line(s)\n",
     "X0001   \"new\"\r\nY0002   \"lamp\"\r\n", "CLEAR_COMMENT\nX0001 \"new\"\nY0002   \"lamp\"",
     "X0001   \"new\"\r\nY0002   \"lamp\"\r\n"},
};

class SignalCommentFixture : public framecmd::FrameCommandTest
{
protected:
    // The file with the signal-comment page showing `typed` and main() selected over it.
    void OpenWithTypedPage(const char* typed)
    {
        m_frame = OpenBytes(kFile);
        m_frame->Raise();
        OpenPage({wxS("ZLogic"), wxS(".SIG_COMMENT")});
        m_page = dynamic_cast<wxEditPanel*>(m_frame->m_notebook->GetCurrentPage());
        ASSERT_NE(m_page, nullptr);
        m_page->GetTextCtrl()->SetText(wxString::FromUTF8(typed));
        FlushEvents();
        ASSERT_TRUE(m_page->IsModified());
        OpenPage({wxS("Programs"), wxS("main()")});
        m_program = dynamic_cast<wxEditPanel*>(m_frame->m_notebook->GetCurrentPage());
        ASSERT_TRUE(m_program != nullptr && m_program != m_page);
    }

    void OpenPage(std::initializer_list<wxString> path)
    {
        const wxTreeItemId item = TreePath(m_frame->m_tree, path);
        ASSERT_TRUE(item.IsOk());
        wxTreeEvent event(wxEVT_TREE_ITEM_ACTIVATED, m_frame->m_tree, item);
        m_frame->m_tree->GetEventHandler()->ProcessEvent(event);
        FlushEvents();
    }

    // Commits the page by `route`; the question about the lines is answered `yes`.
    void Commit(Route route, bool yes)
    {
        const int answer = yes ? wxID_YES : wxID_NO;
        switch (route)
        {
        case Route::CtrlS:
        {
            // Clicked into main()'s text, as a user does before typing there.
            FlushEvents();
            wxStyledTextCtrl* stc = m_program->GetTextCtrl();
            const wxRect rect = stc->GetScreenRect();
            wxUIActionSimulator input;
            input.MouseMove(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
            FlushEvents();
            input.MouseClick();
            ASSERT_TRUE(WaitFor([&] { return stc->HasFocus(); }));
            Dialogs().AnswerMessage(answer);
            input.Char('S', wxMOD_CONTROL);
            ASSERT_TRUE(WaitFor([&] { return Dialogs().Count() > 0; })) << "Ctrl+S did nothing";
            FlushEvents();
            break;
        }
        case Route::Save:
            Dialogs().AnswerMessage(answer);
            RunCommand(m_frame, ID_SAVE);
            break;
        case Route::ClosePage:
            Dialogs().AnswerMessage(wxID_YES);  // "Save Changes to program?"
            Dialogs().AnswerMessage(answer);
            m_closed = ClosePageAllowed(m_frame, static_cast<size_t>(m_frame->m_notebook->GetPageIndex(m_page)));
            if (m_closed)
            {
                m_frame->m_notebook->DeletePage(static_cast<size_t>(m_frame->m_notebook->GetPageIndex(m_page)));
                RunCommand(m_frame, ID_SAVE);
            }
            break;
        case Route::SaveAs:
            Dialogs().AnswerMessage(answer);
            Dialogs().AnswerFile(m_dir.File(wxS("copy.vq")));  // the rest is written, as with "_"
            RunCommand(m_frame, ID_SAVEAS);
            break;
        case Route::OpenAnother:
            Dialogs().AnswerFile(m_dir.Write(wxS("other.vq"), kHead));
            Dialogs().AnswerMessage(wxID_YES);  // save changes first
            Dialogs().AnswerMessage(answer);
            RunCommand(m_frame, ID_OPEN);
            break;
        }
    }

    // The one question about lines that the commit asked.
    wxString LinesQuestion() const
    {
        wxString found;
        for (const DialogRecord& record : DialogResponder::Get().Records())
        {
            if (!record.message.StartsWith(kQuestionStart))
                continue;
            EXPECT_TRUE(found.empty()) << "asked twice";
            EXPECT_EQ(record.caption, wxS("Question"));
            EXPECT_EQ(record.style & (wxYES_NO | wxCANCEL), wxYES_NO);
            // Yes loses typed lines: a Return meant for the page must not give it.
            EXPECT_TRUE(record.style & wxNO_DEFAULT);
            found = record.message;
        }
        return found;
    }

    wxString SavedPath(Route route) const { return route == Route::SaveAs ? m_dir.File(wxS("copy.vq")) : m_file; }

    MainFrame* m_frame = nullptr;
    wxEditPanel* m_page = nullptr;
    wxEditPanel* m_program = nullptr;
    bool m_closed = false;
};

class SignalCommentLossTest : public SignalCommentFixture,
                              public ::testing::WithParamInterface<std::tuple<LossCase, bool>>
{
};

class SignalCommentKeptTest : public SignalCommentFixture
{
};

std::string CaseName(const ::testing::TestParamInfo<std::tuple<LossCase, bool>>& info)
{
    return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "_Yes" : "_No");
}
}  // namespace

TEST_P(SignalCommentLossTest, TheQuestionNamesTheLinesAndEachAnswerKeepsItsWord)
{
    const LossCase& param = std::get<0>(GetParam());
    const bool yes = std::get<1>(GetParam());
    OpenWithTypedPage(param.typed);
    if (HasFatalFailure())
        return;
    Commit(param.route, yes);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(LinesQuestion(), kQuestionStart + wxString::FromUTF8(param.rows) + kAnswers);

    if (yes)
    {
        // Saved as the writer keeps the comments; the page went or shows what was written.
        EXPECT_EQ(FileBytes(SavedPath(param.route)), kHead + kSigHead + param.written + ".END\r\n");
        if (param.route == Route::ClosePage)
        {
            EXPECT_TRUE(m_closed);
        }
        else if (param.route == Route::OpenAnother)
        {
            EXPECT_EQ(m_frame->m_path, m_dir.File(wxS("other.vq")));
        }
        else
        {
            EXPECT_FALSE(m_page->IsModified());
            EXPECT_EQ(m_page->GetTextCtrl()->GetText(),
                      wxS("CLEAR_COMMENT\r\n") + wxString::FromUTF8(param.written).BeforeLast('\r'));
        }
        return;
    }

    // Back on the page: its text as it was, still to be saved, in front with the keys.
    ASSERT_NE(m_frame->m_notebook->GetPageIndex(m_page), wxNOT_FOUND) << "the page went with its text";
    EXPECT_EQ(m_page->GetTextCtrl()->GetText(), wxString::FromUTF8(param.typed));
    EXPECT_TRUE(m_page->IsModified());
    EXPECT_EQ(m_frame->m_notebook->GetCurrentPage(), m_page);
    EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == m_page->GetTextCtrl(); })) << "the page has no keys";
    // Save and Save As wrote the rest of the file (nothing else changed); Open went no further.
    EXPECT_EQ(FileBytes(SavedPath(param.route)), kFile);
    EXPECT_EQ(m_frame->m_path, SavedPath(param.route));
    if (param.route == Route::CtrlS)
    {
        // A real key goes into the page's text.
        m_page->GetTextCtrl()->DocumentEnd();
        wxUIActionSimulator().Char('Q');
        EXPECT_TRUE(WaitFor([&] { return m_page->GetTextCtrl()->GetText().EndsWith(wxS("\"lamp\"q")); }))
            << m_page->GetTextCtrl()->GetText();
    }

    // The line fixed: the next Save asks nothing and writes it.
    const size_t asked = Dialogs().Count();
    m_page->GetTextCtrl()->SetText(wxString::FromUTF8(param.fixed));
    RunCommand(m_frame, ID_SAVE);
    EXPECT_EQ(Dialogs().Count(), asked);
    EXPECT_EQ(FileBytes(m_frame->m_path), kHead + kSigHead + param.fixedWritten + ".END\r\n");
    EXPECT_FALSE(m_page->IsModified());
}

INSTANTIATE_TEST_SUITE_P(Cases, SignalCommentLossTest,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Bool()), CaseName);

// Lines kept unchanged from the file go as the writer always took them (asking about them
// would promise what going back cannot keep); blank lines, "CLEAR_COMMENT" and identical
// comments lose nothing. A Save asks nothing.
TEST_F(SignalCommentKeptTest, LinesFromTheFileBlankLinesAndIdenticalCommentsDoNotAsk)
{
    const std::string file =
        kHead + kSigHead + "X0001   \"start\"\r\n1010\"nospace\"\r\nX0009\r\nY0002   \"lamp\"\r\n.END\r\n";
    m_frame = OpenBytes(file);
    OpenPage({wxS("ZLogic"), wxS(".SIG_COMMENT")});
    m_page = dynamic_cast<wxEditPanel*>(m_frame->m_notebook->GetCurrentPage());
    ASSERT_NE(m_page, nullptr);
    m_page->GetTextCtrl()->SetText(
        wxS("CLEAR_COMMENT\nX0001   \"start\"\n1010\"nospace\"\nX0009\n\n   \nCLEAR_COMMENT\nY0002   \"lamp\"\n"
            "X0001 start\nY0003 \"new\""));
    FlushEvents();
    ASSERT_TRUE(m_page->IsModified());
    RunCommand(m_frame, ID_SAVE);
    EXPECT_EQ(Dialogs().Count(), 0u) << Dialogs().Last().message;
    EXPECT_EQ(FileBytes(m_file), kHead + kSigHead + "X0001   \"start\"\r\nY0002   \"lamp\"\r\nY0003   \"new\"\r\n.END\r\n");
    EXPECT_FALSE(m_page->IsModified());
}
