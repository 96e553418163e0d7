// The simulation's pages under a real window system: the ladder diagram driven by a running
// ZLogic and forced by a real click, its view rows, scrolling and comments; the IO
// display's layout and forcing; the program view's colouring.

// The control's header must come first (see StyledTextCtrl.h).
#include "StyledTextCtrl.h"

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/scrolbar.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ContactButton.h"
#include "GuiTest.h"
#include "IOPanel.h"
#include "LadderPanel.h"
#include "Logic.h"
#include "Preferences.h"
#include "ProgramEvents.h"
#include "Screenshot.h"
#include "SectionData.h"
#include "TextPanel.h"
#include "app/AppTestSupport.h"

namespace
{
SectionData Section(std::vector<std::string> lines)
{
    SectionData section;
    section.m_lines = std::move(lines);
    return section;
}

// ".PROGRAM spg()" with `count` lines, line i being `line(i)`.
SectionData SpgProgram(int count, const std::function<std::string(int)>& line)
{
    std::vector<std::string> lines{".PROGRAM spg()"};
    for (int i = 0; i < count; ++i)
        lines.push_back(line(i));
    lines.push_back(".END");
    return Section(lines);
}

// A shown frame with the page filling it; the thread, when there is one, is stopped and
// the page detached before the frame goes.
class SimulationPageTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        m_dir.Write(wxS("initial.ini"), "[ENCODE] 0");
        Preferences::SetDefaultIniPath(m_dir.File(wxS("initial.ini")));
        m_frame = new wxFrame(nullptr, wxID_ANY, wxS("pages"), wxPoint(0, 0), wxSize(900, 700));
    }
    void TearDown() override
    {
        StopThread();
        Preferences::SetDefaultIniPath(wxString());
        GuiTest::TearDown();
    }
    // Starts `logic` with `page` as its view (or IO) handler.
    template <class Page>
    void Start(Logic* logic, Page* page, const SectionData& program, bool io = false)
    {
        m_logic.reset(logic);
        ASSERT_EQ(m_logic->Create(), wxTHREAD_NO_ERROR);
        m_logic->SetDiagnosticStreams(m_out, m_err);
        page->SetLogic(m_logic.get());
        m_logic->LoadProgram(&program);
        if (io)
            m_logic->SetIOHandler(page);
        else
            m_logic->SetViewHandler(page);
        m_detachPage = [page]() { page->SetLogic(nullptr); };
        m_logic->Run();
    }
    void StopThread()
    {
        if (!m_logic)
            return;
        // As the main window does: the page first, then the thread.
        m_logic->SetViewHandler(nullptr);
        m_logic->SetIOHandler(nullptr);
        m_detachPage();
        m_logic->Stop();
        m_logic.reset();
    }
    // An SLogic of `program`, not running (tests scan with ScanOnce), with `page` as its view.
    std::unique_ptr<SLogic> ViewedBy(wxTextPanel* page, const SectionData& program)
    {
        std::unique_ptr<SLogic> logic(new SLogic(wxEVT_SIGNAL_CHANGED));
        logic->SetDiagnosticStreams(m_out, m_err);
        logic->LoadProgram(&program);
        page->SetLogic(logic.get());
        logic->SetViewHandler(page);
        return logic;
    }
    void ShowFrame()
    {
        m_frame->Show();
        m_frame->Layout();
        FlushEvents();
    }

    TempDir m_dir;
    wxFrame* m_frame = nullptr;
    std::unique_ptr<Logic> m_logic;
    std::function<void()> m_detachPage;
    std::ostringstream m_out, m_err;
};

wxContactButton* ElementNamed(wxLadderPanel* page, const wxString& name, int type = -1)
{
    for (wxContactButton* element : page->Elements())
        if (element->GetSignalName() == name && (type < 0 || element->GetType() == type))
            return element;
    return nullptr;
}

// --- Ladder diagram ----------------------------------------------------------------------

TEST_F(SimulationPageTest, RunningLadderFollowsTheThreadAndARealClickForcesTheSignal)
{
    auto* page = new wxLadderPanel(m_frame, wxID_ANY);
    ShowFrame();
    const SectionData program = Section(
        {".PROGRAM lsqpg()", "LSQ STR,&X0001", "LSQ OUT,&Y0001", "LSQ STRN,&X0001", "LSQ OUT,&Y0002", ".END"});
    page->LoadProgram(&program);
    Start(new ZLogic(wxEVT_SIGNAL_CHANGED), page, program);

    // The view may be rebuilt (the frame's sizing): elements are looked up each time.
    auto active = [page](const char* name, int type) {
        wxContactButton* element = ElementNamed(page, wxString::FromAscii(name), type);
        return element && element->GetActive();
    };
    const int STR = LadderElementType::STR, STRN = LadderElementType::STRN, OUT = LadderElementType::OUT;
    // The normally closed contact conducts from the first scan: Y0002 on.
    ASSERT_TRUE(WaitFor([&] { return active("Y0002", OUT); }));
    EXPECT_FALSE(active("X0001", STR));
    EXPECT_TRUE(active("X0001", STRN));

    // Two presses at one place make a double click, which forces nothing: the second
    // click is made elsewhere on the element.
    auto click = [page](const wxPoint& at) {
        wxContactButton* contact = ElementNamed(page, wxS("X0001"), LadderElementType::STR);
        ASSERT_TRUE(contact);
        wxUIActionSimulator mouse;
        mouse.MouseMove(contact->ClientToScreen(at));
        mouse.MouseClick();
    };
    click(wxPoint(28, 36));
    ASSERT_TRUE(WaitFor([&] { return active("X0001", STR) && active("Y0001", OUT); }));
    EXPECT_FALSE(active("X0001", STRN));
    ASSERT_TRUE(WaitFor([&] { return !active("Y0002", OUT); }));
    EXPECT_EQ(page->GetSignalState(wxS("Y0001")), 1);

    // Clicking the active contact forces its signal off again.
    click(wxPoint(8, 50));
    ASSERT_TRUE(WaitFor([&] { return !active("X0001", STR) && !active("Y0001", OUT) && active("Y0002", OUT); }));
}

TEST_F(SimulationPageTest, ElementsArePlacedByTheirWidthsWhileTheProgramRuns)
{
    auto* page = new wxLadderPanel(m_frame, wxID_ANY);
    ShowFrame();
    const SectionData program = Section(
        {".PROGRAM lsqpg()", "LSQ FST", "LSQ USC,5,5", "LSQ START", "LSQ STR,&V0002", "LSQ OR,&X0001",
         "LSQ ANDN,&X0002", "LSQ OUT,&Y0001", "LSQ TMR,&T0001,0.5", "LSQ CMPEQ,&D0001,^H0010",
         "LSQ OUT,&Y0002", "LSQ STR,&X0003", "LSQ STR,&X0004", "LSQ STR,&X0005", "LSQ CNTH,&C0001,3",
         "LSQ FLK,1.0", "LSQ PTS", "LSQ SET,&M0001", ".END"});
    const SectionData comments = Section({".SIG_COMMENT", "X0001 \"Start button\"", "Y0001 Run lamp", ".END"});
    page->LoadProgram(&program);
    page->LoadSignalComments(&comments);
    Start(new ZLogic(wxEVT_SIGNAL_CHANGED), page, program);
    m_logic->ForceSignal("X0001", 1);
    ASSERT_TRUE(WaitFor([&] { return page->GetSignalState(wxS("Y0001")) == 1; }));
    wxContactButton* timer = ElementNamed(page, wxS("T0001"));
    wxContactButton* compare = ElementNamed(page, wxS("D0001"));
    ASSERT_TRUE(timer && compare);
    EXPECT_EQ(timer->GetPosition().x, 56 + 9 * 56);
    EXPECT_EQ(timer->GetSize(), wxSize(168, 112));
    EXPECT_EQ(compare->GetSecondOperand(), wxS("0010h"));
    wxContactButton* coil = ElementNamed(page, wxS("Y0002"));
    ASSERT_TRUE(coil);
    EXPECT_EQ(coil->GetPosition().x, 56 + 11 * 56);  // the EMPTY cells give no element

    m_frame->SetClientSize(1000, 800);
    SaveScreenshot(m_frame, wxS("ladder-running"));
}

TEST_F(SimulationPageTest, ClickForcesTheElementThatWasClickedEvenAfterARebuild)
{
    auto* page = new wxLadderPanel(m_frame, wxID_ANY);
    ShowFrame();
    std::vector<std::string> lines{".PROGRAM lsqpg()"};
    for (int i = 0; i < 40; ++i)
    {
        lines.push_back(wxString::Format(wxS("LSQ STR,&X%04x"), i).utf8_string());
        lines.push_back(wxString::Format(wxS("LSQ OUT,&Y%04x"), i).utf8_string());
    }
    lines.push_back(".END");
    const SectionData program = Section(lines);
    page->LoadProgram(&program);
    std::unique_ptr<ZLogic> logic(new ZLogic(wxEVT_SIGNAL_CHANGED));
    logic->SetDiagnosticStreams(m_out, m_err);
    logic->LoadProgram(&program);
    page->SetLogic(logic.get());
    logic->SetViewHandler(page);

    wxContactButton* first = page->Elements().front();
    ASSERT_EQ(first->GetSignalName(), wxS("X0000"));
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetEventObject(first);
    first->GetEventHandler()->ProcessEvent(press);  // queues the click
    page->ScrollToRow(5);                            // the element is gone; its id is reused
    ASSERT_NE(page->Elements().front()->GetSignalName(), wxS("X0000"));
    FlushEvents();
    logic->ScanOnce();
    FlushEvents();
    EXPECT_EQ(page->GetSignalState(wxS("X0000")), 1);
    EXPECT_EQ(page->GetSignalState(wxS("X0005")), -1);
    logic->SetViewHandler(nullptr);
    page->SetLogic(nullptr);
}

// A start rung and 29 rungs of one contact and one coil: 30 display rows.
SectionData ThirtyRowLadder()
{
    std::vector<std::string> lines{".PROGRAM lsqpg()", "LSQ FST", "LSQ START"};
    for (int i = 0; i < 29; ++i)
    {
        lines.push_back("LSQ STR,&X0001");
        lines.push_back("LSQ OUT,&Y0001");
    }
    lines.push_back(".END");
    return Section(lines);
}

TEST_F(SimulationPageTest, ViewRowsScrollBarWheelAndLabels)
{
    auto* page = new wxLadderPanel(m_frame, wxID_ANY);
    ShowFrame();
    const SectionData program = ThirtyRowLadder();
    page->LoadProgram(&program);
    m_frame->SetClientSize(800, 600);
    ASSERT_TRUE(WaitFor([&] { return page->DrawPanel()->GetClientSize().y == 600; }));
    FlushEvents();
    // A grown window shows its new rows at once: the page lays out before counting.
    EXPECT_EQ(page->GetVisibleRows(), 10);
    EXPECT_EQ(page->GetScrollRange(), 31);
    EXPECT_EQ(page->ScrollBar()->GetThumbSize(), 10);
    EXPECT_EQ(page->ScrollBar()->GetPageSize(), 9);
    ASSERT_FALSE(page->RungLabels().empty());
    EXPECT_EQ(page->RungLabels()[0]->GetLabel(), wxS("00000"));
    EXPECT_EQ(page->RungLabels()[1]->GetLabel(), wxS("00001"));
    EXPECT_EQ(page->Elements()[0]->GetId(), wxLadderPanel::kFirstElementId);
    EXPECT_EQ(page->Elements()[0]->GetPosition(), wxPoint(56, 0));

    // Rows 3 to 14 have elements when row 5 is on top; rows 3 and 4 lie above the panel.
    page->ScrollToRow(5);
    EXPECT_EQ(page->Elements()[0]->GetPosition().y, -2 * 56);
    EXPECT_EQ(page->RungLabels()[0]->GetLabel(), wxS("00003"));
    EXPECT_EQ(page->RungLabels().size(), 12u);

    // The scroll bar moves the view when a scroll action ends.
    wxScrollEvent bar(wxEVT_SCROLL_CHANGED, wxLadderPanel::kScrollBarId, 7, wxVERTICAL);
    bar.SetEventObject(page->ScrollBar());
    page->ScrollBar()->GetEventHandler()->ProcessEvent(bar);
    EXPECT_EQ(page->GetTopRow(), 7);
    EXPECT_EQ(page->RungLabels()[0]->GetLabel(), wxS("00005"));  // two rows above the top
    page->ScrollToRow(5);

    // One notch forward scrolls up a page (9 rows), never above row 0.
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.m_wheelRotation = 120;
    wheel.m_wheelDelta = 120;
    page->GetEventHandler()->ProcessEvent(wheel);
    EXPECT_EQ(page->GetTopRow(), 0);
    wheel.m_wheelRotation = -120;
    page->GetEventHandler()->ProcessEvent(wheel);
    EXPECT_EQ(page->GetTopRow(), 9);
    // Turned over an element, the wheel scrolls the page too.
    page->Elements().back()->GetEventHandler()->ProcessEvent(wheel);
    EXPECT_EQ(page->GetTopRow(), 18);
    wheel.m_wheelRotation = 120;
    page->DrawPanel()->GetEventHandler()->ProcessEvent(wheel);
    EXPECT_EQ(page->GetTopRow(), 9);

    // A window shorter than two rows still scrolls forward, one row per notch.
    m_frame->SetClientSize(800, 60);
    ASSERT_TRUE(WaitFor([&] { return page->DrawPanel()->GetClientSize().y == 60; }));
    FlushEvents();
    EXPECT_EQ(page->GetVisibleRows(), 1);
    const int top = page->GetTopRow();
    wheel.m_wheelRotation = -120;
    page->GetEventHandler()->ProcessEvent(wheel);
    EXPECT_EQ(page->GetTopRow(), top + 1);
}

// Shrunk, scrolled to the end and grown again, the page shows as many rows as fit, not
// empty rows below the last rung.
TEST_F(SimulationPageTest, GrowingAfterScrollingToTheEndBringsTheTopRowBack)
{
    auto* page = new wxLadderPanel(m_frame, wxID_ANY);
    ShowFrame();
    const SectionData program = ThirtyRowLadder();
    page->LoadProgram(&program);
    auto resize = [&](int height, int rows) {
        m_frame->SetClientSize(800, height);
        ASSERT_TRUE(WaitFor([&] { return page->DrawPanel()->GetClientSize().y == height; }));
        ASSERT_TRUE(WaitFor([&] { return page->GetVisibleRows() == rows; }));
    };
    resize(120, 2);
    ASSERT_EQ(page->GetScrollRange(), 31);
    page->ScrollToRow(100);
    EXPECT_EQ(page->GetTopRow(), 29);

    resize(600, 10);
    EXPECT_EQ(page->GetTopRow(), 21);
    EXPECT_EQ(page->ScrollBar()->GetThumbPosition(), 21);
    // The last rung's row is the view's second last: one empty row, as the range allows.
    ASSERT_FALSE(page->RungLabels().empty());
    EXPECT_EQ(page->RungLabels().back()->GetLabel(), wxS("00029"));
    EXPECT_EQ(page->RungLabels().back()->GetPosition().y, 8 * 56 + 8);
}

TEST_F(SimulationPageTest, AProgramThatCannotBeLaidOutSaysWhichLine)
{
    auto* page = new wxLadderPanel(m_frame, wxID_ANY);
    ShowFrame();
    const SectionData program =
        Section({".PROGRAM lsqpg()", "LSQ STR,&X0001", "LSQ OUT,&Y0001", "LSQ ORS", "LSQ OUT,&Y0002", ".END"});
    Dialogs().AnswerMessage(wxID_OK);
    page->LoadProgram(&program);
    ASSERT_EQ(Dialogs().Count(), 1u);
    EXPECT_EQ(Dialogs().Last().message, wxS("Incorrect Usage of OUT instruction at line 4"));
    EXPECT_EQ(Dialogs().Last().caption, wxS("Message"));
    // What the lines before built is kept.
    EXPECT_EQ(page->Grid().size(), 1u);
}

TEST_F(SimulationPageTest, SignalCommentsAreDecodedAndShownInTallRows)
{
    auto* page = new wxLadderPanel(m_frame, wxID_ANY);
    ShowFrame();
    const SectionData program = Section({".PROGRAM lsqpg()", "LSQ STR,&x0001", "LSQ OUT,&Y0001", ".END"});
    const SectionData comments = Section({".SIG_COMMENT", "X0001 \"Start button\"", "Y0001 Caf\xe9 lamp",
                                          "CLEAR", "x0002 lower", "D0001 data", "M01", ".END"});
    page->LoadProgram(&program);
    page->LoadSignalComments(&comments);
    EXPECT_TRUE(page->HasTallRows());
    EXPECT_EQ(page->Comments().size(), 3u);
    EXPECT_EQ(page->Comments().at(wxS("X0001")), wxS("Start button"));
    EXPECT_EQ(page->Comments().at(wxS("Y0001")), wxString::FromUTF8("Caf\xc3\xa9 lamp"));
    wxContactButton* contact = ElementNamed(page, wxS("x0001"));
    ASSERT_TRUE(contact);
    EXPECT_EQ(contact->GetComment(), wxS("Start button"));
    EXPECT_EQ(contact->GetSize(), wxSize(56, 112));
    EXPECT_EQ(wxContactButton::CommentLines(wxS("ABCDEFGHIJKLMNOPQRS")),
              wxArrayString(3, std::vector<wxString>{wxS("ABCDE"), wxS("GHIJKL"), wxS("MNOPQR")}.data()));
    EXPECT_EQ(wxContactButton::CommentLines(wxS("ABCDEF")).size(), 1u);
}

// A comment is drawn whole: a NUL in it shows as its mark, as on the edit page.
TEST_F(SimulationPageTest, ASignalCommentWithANulIsDrawnWhole)
{
    auto* page = new wxLadderPanel(m_frame, wxID_ANY);
    ShowFrame();
    const SectionData program = Section({".PROGRAM lsqpg()", "LSQ STR,&X0001", "LSQ OUT,&Y0001", ".END"});
    const SectionData comments = Section({".SIG_COMMENT", std::string("X0001 \"St\0rt\"", 13), ".END"});
    page->LoadProgram(&program);
    page->LoadSignalComments(&comments);
    wxContactButton* contact = ElementNamed(page, wxS("X0001"));
    ASSERT_TRUE(contact);
    EXPECT_EQ(contact->GetComment(), wxString(L"St\0rt", 5));
    EXPECT_EQ(wxContactButton::CommentLines(contact->GetComment()),
              wxArrayString(1, std::vector<wxString>{wxS("St<NUL>rt")}.data()));
    EXPECT_EQ(wxContactButton::CommentLines(wxString(L"ABCDEFGH\0JKLMNOP\0R", 19)),
              wxArrayString(3, std::vector<wxString>{wxS("ABCDE"), wxS("GH<NUL>JKL"), wxS("MNOP<NUL>R")}.data()));
    SaveScreenshot(m_frame, wxS("ladder-nul-comment"));
}

TEST_F(SimulationPageTest, ElementSizesAndActiveRepaint)
{
    struct Size
    {
        int type;
        wxSize size;
    };
    for (const Size& s : {Size{LadderElementType::TMRS, wxSize(168, 224)}, Size{LadderElementType::CNTH, wxSize(168, 336)},
                          Size{LadderElementType::WBMOV, wxSize(224, 112)}, Size{77, wxSize(56, 112)}})
    {
        auto* element = new wxContactButton(m_frame, wxID_ANY, static_cast<std::uint8_t>(s.type), 0, wxPoint(0, 0), true);
        EXPECT_EQ(element->GetSize(), s.size) << s.type;
        element->Destroy();
    }
    auto* element = new wxContactButton(m_frame, 6000, LadderElementType::CNTH, 0, wxPoint(0, 0), false);
    EXPECT_EQ(element->GetSize(), wxSize(168, 168));
}

// --- IO display --------------------------------------------------------------------------

TEST_F(SimulationPageTest, IODisplayLayoutAndForcingByClick)
{
    auto* page = new wxIOPanel(m_frame, wxID_ANY);
    page->BuildLayout();
    ShowFrame();
    EXPECT_EQ(page->ButtonCount(), 742u);
    struct Place
    {
        int id;
        wxPoint at;
    };
    for (const Place& p : {Place{1, {3, 3}}, Place{2, {47, 3}}, Place{9, {3, 23}}, Place{1001, {3, 326}},
                           Place{564, {507, 303}}, Place{2428, {832, 623}}, Place{2516, {665, 649}},
                           Place{2806, {940, 650}}, Place{2964, {930, 623}}})
    {
        wxIOButton* button = page->FindButton(p.id);
        ASSERT_TRUE(button) << p.id;
        EXPECT_EQ(button->GetLabel(), wxString::Format(wxS("%d"), p.id));
        EXPECT_EQ(button->GetPosition() + wxPoint(page->GetViewStart().x * 56, page->GetViewStart().y * 56), p.at) << p.id;
    }
    EXPECT_FALSE(page->FindButton(129));
    EXPECT_FALSE(page->FindButton(wxS("01001")));

    const SectionData program = Section({".PROGRAM spg()", "SOUT 1001 = 5", ".END"});
    Start(new SLogic(wxEVT_SIGNAL_CHANGED), page, program, true);
    wxIOButton* five = page->FindButton(5);
    wxIOButton* out = page->FindButton(1001);
    wxUIActionSimulator mouse;
    mouse.MouseMove(five->ClientToScreen(wxPoint(22, 10)));
    mouse.MouseClick();
    ASSERT_TRUE(WaitFor([&] { return wxIOPanel::IsLit(five) && wxIOPanel::IsLit(out); }));
    mouse.MouseMove(five->ClientToScreen(wxPoint(22, 10)));
    mouse.MouseClick();
    ASSERT_TRUE(WaitFor([&] { return !wxIOPanel::IsLit(five) && !wxIOPanel::IsLit(out); }));
}

// What a button shows, pixel for pixel.
wxImage ShownImage(wxWindow* window)
{
    window->Refresh();
    window->Update();
    FlushEvents();
    return ShownBitmap(window).ConvertToImage();
}

bool SamePixels(const wxImage& a, const wxImage& b)
{
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}

// As a toolkit button: Tab brings the focus to a button, which shows it, and Space, Enter
// and keypad Enter, pressed and released, force its signal as a click does.
TEST_F(SimulationPageTest, IODisplayButtonsTakeTheFocusAndClickOnKeys)
{
    auto* page = new wxIOPanel(m_frame, wxID_ANY);
    page->BuildLayout();
    ShowFrame();
    m_frame->Raise();
    const SectionData program = Section({".PROGRAM spg()", "SOUT 1001 = 5", ".END"});
    Start(new SLogic(wxEVT_SIGNAL_CHANGED), page, program, true);
    wxIOButton* one = page->FindButton(1);
    wxIOButton* five = page->FindButton(5);
    wxIOButton* out = page->FindButton(1001);
    const wxImage unfocused = ShownImage(five);

    wxUIActionSimulator input;
    input.MouseMove(page->GetScreenRect().GetPosition() + wxPoint(400, 500));
    FlushEvents();
    // The buttons are in the tab order by columns: 5 comes after 4 ... after 1.
    one->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return one->HasFocus(); }));
    for (wxIOButton* next : {page->FindButton(9), page->FindButton(17)})
    {
        input.Char(WXK_TAB);
        ASSERT_TRUE(WaitFor([&] { return next->HasFocus(); })) << next->GetLabel();
    }
    five->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return five->HasFocus(); }));
    EXPECT_FALSE(SamePixels(ShownImage(five), unfocused)) << "the focus does not show";

    struct Press
    {
        int key;
        bool lit;
    };
    for (const Press& press : {Press{WXK_SPACE, true}, Press{WXK_RETURN, false}, Press{WXK_NUMPAD_ENTER, true},
                               Press{WXK_SPACE, false}})
    {
        input.Char(press.key);
        ASSERT_TRUE(WaitFor([&] { return wxIOPanel::IsLit(five) == press.lit && wxIOPanel::IsLit(out) == press.lit; }))
            << press.key;
        EXPECT_TRUE(five->HasFocus());
    }
    // Another key does nothing.
    input.Char('a');
    FlushEvents();
    EXPECT_FALSE(WaitFor([&] { return wxIOPanel::IsLit(five); }, 300));
}

TEST_F(SimulationPageTest, IODisplayNeverStartsTheThreadAndTakesOnlyExactNames)
{
    auto* page = new wxIOPanel(m_frame, wxID_ANY);
    page->BuildLayout();
    ShowFrame();
    // Without a thread a click does nothing.
    wxCommandEvent click(wxEVT_BUTTON, 7);
    page->GetEventHandler()->ProcessEvent(click);

    std::unique_ptr<SLogic> logic(new SLogic(wxEVT_SIGNAL_CHANGED));
    logic->SetDiagnosticStreams(m_out, m_err);
    ASSERT_EQ(logic->Create(), wxTHREAD_NO_ERROR);
    page->SetLogic(logic.get());
    logic->SetIOHandler(page);
    page->GetEventHandler()->ProcessEvent(click);
    EXPECT_FALSE(logic->IsRunning());  // forcing never starts the owner's thread
    logic->ScanOnce();
    ASSERT_TRUE(WaitFor([&] { return wxIOPanel::IsLit(page->FindButton(7)); }));

    wxCommandEvent changed(wxEVT_SIGNAL_CHANGED, 0);
    changed.SetString(wxS("007"));
    changed.SetInt(0);
    page->GetEventHandler()->ProcessEvent(changed);
    EXPECT_TRUE(wxIOPanel::IsLit(page->FindButton(7)));
    changed.SetString(wxS("7"));
    changed.SetInt(2);  // anything but 1 is off
    page->GetEventHandler()->ProcessEvent(changed);
    EXPECT_FALSE(wxIOPanel::IsLit(page->FindButton(7)));
    logic->SetIOHandler(nullptr);
    page->SetLogic(nullptr);
    logic->Stop();
}

// Built in steps, the display makes its buttons over later turns of the event loop, in
// the places the whole layout has; a state reported before its button exists shows on the
// button when it comes, and a page closed half-built leaves nothing behind.
TEST_F(SimulationPageTest, IODisplayBuiltInStepsShowsWhatWasReportedBefore)
{
    auto* whole = new wxIOPanel(m_frame, wxID_ANY);
    whole->BuildLayout();
    auto* page = new wxIOPanel(m_frame, wxID_ANY);
    ShowFrame();
    page->BuildLayoutInSteps();
    EXPECT_EQ(page->ButtonCount(), 0u);
    EXPECT_FALSE(page->IsLayoutComplete());
    EXPECT_EQ(page->GetVirtualSize(), whole->GetVirtualSize());
    auto report = [&](const char* name, int value) {
        wxCommandEvent changed(wxEVT_SIGNAL_CHANGED, 0);
        changed.SetString(wxString::FromUTF8(name));
        changed.SetInt(value);
        page->GetEventHandler()->ProcessEvent(changed);
    };
    report("2964", 1);  // in the last group made
    report("2901", 1);
    report("2901", 0);  // the latest state counts
    report("5", 1);
    report("3999", 1);  // no button has it
    ASSERT_TRUE(WaitFor([&] { return page->IsLayoutComplete(); }));
    ASSERT_EQ(page->ButtonCount(), 742u);
    for (int id = 1; id < 3000; ++id)
    {
        wxIOButton* made = page->FindButton(id);
        wxIOButton* expected = whole->FindButton(id);
        ASSERT_EQ(!made, !expected) << id;
        if (made)
        {
            EXPECT_EQ(made->GetRect(), expected->GetRect()) << id;
        }
    }
    EXPECT_TRUE(wxIOPanel::IsLit(page->FindButton(2964)));
    EXPECT_FALSE(wxIOPanel::IsLit(page->FindButton(2901)));
    EXPECT_TRUE(wxIOPanel::IsLit(page->FindButton(5)));
    EXPECT_FALSE(wxIOPanel::IsLit(page->FindButton(6)));
    report("2964", 0);
    EXPECT_FALSE(wxIOPanel::IsLit(page->FindButton(2964)));

    auto* closed = new wxIOPanel(m_frame, wxID_ANY);
    closed->BuildLayoutInSteps();
    wxWeakRef<wxWindow> gone(closed);
    closed->Destroy();
    FlushEvents();
    EXPECT_FALSE(gone);
    EXPECT_FALSE(WaitFor([&] { return false; }, 200));  // its queued steps went with it
}

long ResidentKb()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The colour a window shows at `at`, as painted on the screen.
wxColour ShownColour(wxWindow* window, const wxPoint& at)
{
    const wxImage image = ShownImage(window);
    return wxColour(image.GetRed(at.x, at.y), image.GetGreen(at.x, at.y), image.GetBlue(at.x, at.y));
}

// A signal that blinks for ever costs nothing that stays: 20,000 changes of a button's
// colour leave the process as large as it was, and the screen shows the colour.
TEST_F(SimulationPageTest, IODisplayBlinksWithoutGrowing)
{
    auto* page = new wxIOPanel(m_frame, wxID_ANY);
    page->BuildLayout();
    ShowFrame();
    wxIOButton* lamp = page->FindButton(1);
    wxIOButton* framed = page->FindButton(2);
    auto blink = [&](int times) {
        for (int i = 0; i < times; ++i)
        {
            lamp->SetLit(i % 2 == 0);
            framed->SetLit(i % 2 == 0);
            if (i % 200 == 0)
                FlushEvents();  // painted now and then, as the event loop would
        }
        FlushEvents();
    };
    blink(2000);
    const long before = ResidentKb();
    blink(20000);
    EXPECT_LT(ResidentKb() - before, 2048) << "kB grown by blinking";

    lamp->SetLit(true);
    EXPECT_EQ(ShownColour(lamp, wxPoint(3, 3)), wxColour(255, 255, 0));
    lamp->SetLit(false);
    EXPECT_NE(ShownColour(lamp, wxPoint(3, 3)), wxColour(255, 255, 0));
}

// --- Program view ------------------------------------------------------------------------

// The colour the control shows the character at offset `pos` of the page's text in. The
// control holds the text as UTF-8 and counts its bytes.
wxColour ColourAt(wxTextPanel* page, long pos)
{
    wxStyledTextCtrl* text = page->GetTextCtrl();
    const int at = static_cast<int>(page->GetText().Left(static_cast<size_t>(pos)).utf8_str().length());
    return text->StyleGetForeground(text->GetStyleAt(at));
}

TEST_F(SimulationPageTest, ProgramViewColoursNumbersAsSignalsChange)
{
    auto* page = new wxTextPanel(m_frame, wxID_ANY);
    ShowFrame();
    const SectionData program = Section({".PROGRAM spg()", "SOUT 1001 = 1 AND -2 ; 10 21 X12",
                                         "; caf\xe9 \xff\xfe\r -7", "STIM 2601 = 1 , 5", ".END"});
    page->Load(&program);
    const wxString text = page->GetText();
    // Every line is shown, decoded like the edit page decodes it.
    EXPECT_EQ(text, wxString::FromUTF8("SOUT 1001 = 1 AND -2 ; 10 21 X12\n; caf\xc3\xa9 \xc3\xbf\xc3\xbe\r -7\nSTIM 2601 = 1 , 5\n"));
    EXPECT_EQ(page->GetTextCtrl()->GetValue(), text);

    const wxColour red(255, 0, 0), black(0, 0, 0);
    const long one = text.Find(wxS("= 1")) + 2;
    const long minusTwo = text.Find(wxS("-2"));
    const long ten = text.Find(wxS("10 21"));
    const long x12 = text.Find(wxS("X12")) + 1;
    const long preset = text.Find(wxS(", 5")) + 2;
    EXPECT_EQ(ColourAt(page, minusTwo), red);  // every signal off: -2 conducts
    EXPECT_EQ(ColourAt(page, minusTwo + 1), red);
    EXPECT_EQ(ColourAt(page, one), black);
    // Behind characters of more than one byte and a lone CR (part of the line, and a line
    // end to the control), the colour still covers the number alone, here and below.
    const long minusSeven = text.Find(wxS("-7"));
    EXPECT_EQ(ColourAt(page, minusSeven - 1), black);
    EXPECT_EQ(ColourAt(page, minusSeven), red);
    EXPECT_EQ(ColourAt(page, minusSeven + 1), red);
    EXPECT_EQ(ColourAt(page, minusSeven + 2), black);  // the line end
    EXPECT_EQ(page->FindSignal(wxS("1"), 0), one);
    EXPECT_EQ(page->FindSignal(wxS("12"), 0), x12);

    std::unique_ptr<SLogic> logic = ViewedBy(page, program);
    logic->ForceSignal("1", 1);
    logic->ForceSignal("2", 1);
    logic->ForceSignal("5", 1);
    logic->ScanOnce();
    ASSERT_TRUE(WaitFor([&] { return ColourAt(page, one) == red; }));
    EXPECT_EQ(ColourAt(page, minusTwo), black);
    EXPECT_EQ(ColourAt(page, ten), black);  // the 1 of 10 is no signal 1
    EXPECT_EQ(ColourAt(page, preset), red);
    EXPECT_EQ(ColourAt(page, text.Find(wxS("1001"))), black);  // 1 AND -2 with 2 on is off
    logic->ForceSignal("2", 0);
    logic->ScanOnce();
    ASSERT_TRUE(WaitFor([&] { return ColourAt(page, minusTwo) == red; }));
    ASSERT_TRUE(WaitFor([&] { return ColourAt(page, text.Find(wxS("1001"))) == red; }));
    logic->SetViewHandler(nullptr);
    page->SetLogic(nullptr);
}

// A NUL byte is part of its line: the view shows it (as the control's mark) and the rest
// of the line after it, coloured like any other text.
TEST_F(SimulationPageTest, ProgramViewShowsTheLineBehindANul)
{
    auto* page = new wxTextPanel(m_frame, wxID_ANY);
    ShowFrame();
    const SectionData program = Section({".PROGRAM spg()", std::string("SOUT 1002 = 1 ; nul\0here 1001 -1", 32),
                                         "SOUT 1003 = 1", ".END"});
    page->Load(&program);
    const wxString text = page->GetText();
    EXPECT_EQ(text, wxString(L"SOUT 1002 = 1 ; nul\0here 1001 -1\nSOUT 1003 = 1\n", 47));
    const wxCharBuffer shown = page->GetTextCtrl()->GetTextRaw();
    EXPECT_EQ(std::string(shown.data(), shown.length()), std::string("SOUT 1002 = 1 ; nul\0here 1001 -1\nSOUT 1003 = 1\n", 47));
    const long minusOne = text.find(wxS("-1"));
    EXPECT_EQ(ColourAt(page, minusOne), wxColour(255, 0, 0));  // signal 1001 off: -1 conducts
    EXPECT_EQ(page->FindSignal(wxS("1003"), 0), static_cast<long>(text.find(wxS("1003"))));
}

// A lone CR stays inside its line in the page's text, while the control ends a line there
// too: the lines on screen are still the page's own, and a change recolours what is seen.
TEST_F(SimulationPageTest, ProgramViewWithLoneCarriageReturnsRestylesTheLinesOnScreen)
{
    auto* page = new wxTextPanel(m_frame, wxID_ANY);
    ShowFrame();
    const SectionData program =
        SpgProgram(300, [](int i) { return "SOUT 1001 = 1 ; line\r" + std::to_string(i); });
    page->Load(&program);
    const wxString text = page->GetText();
    page->GetTextCtrl()->SetFirstVisibleLine(300);  // the control's line 300 starts " 150"
    FlushEvents();
    EXPECT_EQ(page->VisibleLines().first, 150);

    std::unique_ptr<SLogic> logic = ViewedBy(page, program);
    logic->ForceSignal("1", 1);
    logic->ScanOnce();
    const long shown = text.find(wxS("= 1 ; line\r151")) + 2;
    const wxColour red(255, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return ColourAt(page, shown) == red; }));
    logic->SetViewHandler(nullptr);
    page->SetLogic(nullptr);
}

// The text is read-only: typing changes nothing, and Tab moves the focus on to the next
// window and Shift+Tab back, as from any read-only text.
TEST_F(SimulationPageTest, ProgramViewIsReadOnlyAndTabLeavesIt)
{
    auto* page = new wxTextPanel(m_frame, wxID_ANY);
    auto* next = new wxButton(m_frame, wxID_ANY, wxS("next"), wxPoint(0, 300));
    ShowFrame();
    m_frame->Raise();
    const SectionData program = Section({".PROGRAM spg()", "SOUT 1001 = 1", ".END"});
    page->Load(&program);
    const wxString text = page->GetText();
    page->GetTextCtrl()->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return page->GetTextCtrl()->HasFocus(); }));
    wxUIActionSimulator input;
    input.Text("x1");
    input.Char(WXK_DELETE);
    input.Char(WXK_RETURN);
    FlushEvents();
    EXPECT_EQ(page->GetTextCtrl()->GetValue(), text);
    input.Char(WXK_TAB);
    ASSERT_TRUE(WaitFor([&] { return next->HasFocus(); }));
    input.Char(WXK_TAB, wxMOD_SHIFT);
    ASSERT_TRUE(WaitFor([&] { return page->GetTextCtrl()->HasFocus(); }));
    EXPECT_EQ(page->GetTextCtrl()->GetValue(), text);
}

// A long program: loading and every change colour the numbers on screen at once and leave
// the rest of the text alone until it scrolls into view, where it then shows the current
// state.
TEST_F(SimulationPageTest, ProgramViewRestylesWhatIsVisibleAndWhatScrollsIntoView)
{
    auto* page = new wxTextPanel(m_frame, wxID_ANY);
    ShowFrame();
    const SectionData program =
        SpgProgram(3000, [](int i) { return "SOUT 1001 = 1 AND -2 ; line " + std::to_string(i); });
    page->Load(&program);
    const wxString text = page->GetText();
    const long firstOne = text.Find(wxS("= 1")) + 2;
    const long firstMinusTwo = text.Find(wxS("-2"));
    const long lastOne = text.rfind(wxS("= 1")) + 2;
    const long lastMinusTwo = text.rfind(wxS("-2"));
    const wxColour red(255, 0, 0), black(0, 0, 0);
    ASSERT_LT(page->VisibleLines().second, 200);
    // Every signal off: the negated numbers on screen are red at once; the others later.
    EXPECT_EQ(ColourAt(page, firstMinusTwo), red);
    EXPECT_EQ(ColourAt(page, lastMinusTwo), black) << "text far off screen was coloured";

    std::unique_ptr<SLogic> logic = ViewedBy(page, program);
    logic->ForceSignal("1", 1);
    logic->ScanOnce();
    ASSERT_TRUE(WaitFor([&] { return ColourAt(page, firstOne) == red; }));
    EXPECT_EQ(ColourAt(page, lastOne), black) << "text far off screen was restyled";

    page->GetTextCtrl()->ShowPosition(page->GetTextCtrl()->GetLastPosition());
    ASSERT_TRUE(WaitFor([&] { return ColourAt(page, lastOne) == red; }));
    EXPECT_EQ(ColourAt(page, lastMinusTwo), red);

    logic->ForceSignal("2", 1);
    logic->ScanOnce();
    ASSERT_TRUE(WaitFor([&] { return ColourAt(page, lastMinusTwo) == black; }));
    EXPECT_EQ(ColourAt(page, firstMinusTwo), red) << "text far off screen was restyled";
    page->GetTextCtrl()->ShowPosition(0);
    ASSERT_TRUE(WaitFor([&] { return ColourAt(page, firstMinusTwo) == black; }));
    EXPECT_EQ(ColourAt(page, firstOne), red);
    logic->SetViewHandler(nullptr);
    page->SetLogic(nullptr);
}
}  // namespace
