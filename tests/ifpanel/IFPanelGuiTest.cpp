// The designer's windows under Xvfb: pictures, cell painting, the colour popup, the page.
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include "BackupDocument.h"
#include "ColourPicker.h"
#include "GuiTest.h"
#include "IFPanel.h"
#include "IFPictures.h"
#include "Preferences.h"
#include "ProgramEvents.h"

namespace
{
// Designer pages read "initial.ini" through Preferences: give them a private one.
class IFPanelGuiTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // CreateTempFileName both picks a unique name and creates an empty file under it; removing
        // that file lets the next line make a private directory with the same unique name.
        m_dir = wxFileName::CreateTempFileName(wxS("roventa-ifp"));
        wxRemoveFile(m_dir);
        wxFileName::Mkdir(m_dir);
        const wxString ini = m_dir + wxS("/initial.ini");
        // The temporary ofstream is flushed and closed at the end of this statement, so the file
        // is complete before Preferences is pointed at it.
        std::ofstream(ini.utf8_string(), std::ios::binary) << "[ENCODE] 0";
        Preferences::SetDefaultIniPath(ini);
    }
    // The base teardown runs first; the ini path is then cleared so Preferences no longer names a
    // file inside the directory that is removed right after.
    void TearDown() override
    {
        GuiTest::TearDown();
        Preferences::SetDefaultIniPath(wxString());
        wxFileName::Rmdir(m_dir, wxPATH_RMDIR_RECURSIVE);
    }

    // Reads a file from the test data directory in binary mode, so line endings reach
    // BackupDocument::Read as they are stored; a missing file is not checked here and reaches Read
    // as a failed stream.
    std::unique_ptr<BackupDocument> ReadFile(const char* name)
    {
        auto doc = std::make_unique<BackupDocument>();
        std::ifstream in(std::string(ROVENTA_TEST_DATA) + "/ifpanel/" + name, std::ios::binary);
        doc->Read(in);
        return doc;
    }

    // A designer in a frame whose client area is `size`.
    wxIFPanel* MakeDesigner(const wxSize& size, wxFrame** frameOut = nullptr)
    {
        // The frame's client area is set first, then the designer is sized to it and laid out, so
        // every position a test checks is computed for `size`; callers that take `frameOut`
        // destroy the frame themselves.
        auto* frame = new wxFrame(TestParent(), wxID_ANY, wxS("designer"));
        frame->SetClientSize(size);
        auto* designer = new wxIFPanel(frame, frame);
        designer->SetSize(frame->GetClientSize());
        designer->DoLayout();
        if (frameOut)
            *frameOut = frame;
        return designer;
    }

    wxString m_dir;
};

// Paints one cell on a white 24-bit bitmap; the inner scope ends the wxMemoryDC, which releases
// the bitmap before it is converted to an image.
wxImage Render(wxIFControl& cell, int side = 80)
{
    wxBitmap bitmap(side, side, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        cell.Draw(dc, wxSize(side, side));
    }
    return bitmap.ConvertToImage();
}

// Only red, green and blue are read; alpha plays no part in any comparison.
wxColour Pixel(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

const wxColour kEmpty(216, 216, 255);

// Colours are compared as "#RRGGBB" strings, so a failing check prints both colours readably and
// ignores alpha.
std::string Hex(const wxColour& c) { return c.GetAsString(wxC2S_HTML_SYNTAX).utf8_string(); }

// Without a preference file the designer asks whether to create one while it is being
// made; the question's event loop hands the page its size and paint events, so its windows
// must all be made by then.
TEST_F(IFPanelGuiTest, IsBuiltWhileThePreferenceQuestionIsOpen)
{
    // With the preference file gone, the designer asks its question while it is being built; the
    // queued answer is No. The callback runs while the question is open, records how many children
    // the designer has by then, and lets pending events run. The count must equal the final count,
    // and answering No must leave no file behind.
    ASSERT_TRUE(wxRemoveFile(m_dir + wxS("/initial.ini")));
    auto* frame = new wxFrame(TestParent(), wxID_ANY, wxS("designer"));
    frame->Show();
    size_t childrenDuringQuestion = 0;
    Dialogs().AnswerMessage(wxID_NO);
    Dialogs().Then([&] {
        for (wxWindow* child : frame->GetChildren())
            if (auto* designer = dynamic_cast<wxIFPanel*>(child))
                childrenDuringQuestion = designer->GetChildren().size();
        FlushEvents();
    });
    auto* designer = new wxIFPanel(frame, frame);
    EXPECT_EQ(Dialogs().Count(), 1u);
    EXPECT_EQ(Dialogs().Last().caption, wxS("Confirm"));
    EXPECT_EQ(childrenDuringQuestion, designer->GetChildren().size());
    EXPECT_TRUE(designer->GetPicker(0));
    EXPECT_FALSE(wxFileExists(m_dir + wxS("/initial.ini")));
}

TEST_F(IFPanelGuiTest, EveryPictureDecodesAt80By80)
{
    // Image handlers are registered before any picture is decoded; each picture is then named in
    // any failure message.
    wxInitAllImageHandlers();
    for (int p = 0; p < IFPictures::Count; ++p)
    {
        const wxImage image(IFPictures::Xpm(static_cast<IFPictures::Picture>(p)));
        ASSERT_TRUE(image.IsOk()) << IFPictures::FileName(static_cast<IFPictures::Picture>(p));
        EXPECT_EQ(image.GetWidth(), 80) << IFPictures::FileName(static_cast<IFPictures::Picture>(p));
        EXPECT_EQ(image.GetHeight(), 80) << IFPictures::FileName(static_cast<IFPictures::Picture>(p));
    }
    // The key colours come through exactly (a named colour would not).
    const wxImage lamp(IFPictures::Xpm(IFPictures::LampLit));
    EXPECT_EQ(Hex(Pixel(lamp, 40, 40)), Hex(wxColour(255, 0, 0)));
    EXPECT_EQ(Hex(Pixel(lamp, 5, 5)), Hex(wxColour(0, 0, 255)));
    const wxImage knob(IFPictures::Xpm(IFPictures::KnobLeft));
    EXPECT_EQ(Hex(Pixel(knob, 10, 70)), Hex(wxColour(0, 255, 0)));
}

TEST_F(IFPanelGuiTest, EmptyCellAndPreview)
{
    IFPalette palette;
    wxIFControl cell(TestParent(), wxID_ANY, wxDefaultPosition, wxSize(80, 80), &palette, wxS("Loc 5"));
    wxImage image = Render(cell);
    // Both the corner and the middle of the right edge must be dark, which places the frame on the
    // outermost pixels; the pixel at (3,3), just inside it, has the empty colour.
    EXPECT_LT(Pixel(image, 0, 0).Red(), 64) << "the frame";
    EXPECT_LT(Pixel(image, 79, 40).Red(), 64) << "the frame";
    EXPECT_EQ(Hex(Pixel(image, 3, 3)), Hex(kEmpty));
    // The name is drawn centred in the third line.
    bool dark = false;
    for (int x = 20; x < 60; ++x)
        for (int y = 40; y < 55; ++y)
            dark = dark || Pixel(image, x, y).Red() < 100;
    EXPECT_TRUE(dark);

    palette.SetPreviewMode(true);
    image = Render(cell);
    // In preview mode a 7-pixel grid that includes the edge pixels must show only the empty
    // colour, so neither the frame nor the name is drawn.
    for (int x = 0; x < 80; x += 7)
        for (int y = 0; y < 80; y += 7)
            ASSERT_EQ(Hex(Pixel(image, x, y)), Hex(kEmpty)) << x << "," << y;
}

TEST_F(IFPanelGuiTest, ControlOfEveryKindPaintsItsPicture)
{
    wxFrame* frame = nullptr;
    wxIFPanel* designer = MakeDesigner(wxSize(775, 490), &frame);
    IFPalette& palette = designer->GetPalette();
    // Expected colours are read from the palette slots rather than written as literals, so the
    // cases follow whatever those slots hold.
    const wxColour state0 = palette.GetSlotColour(3);  // orange
    const wxColour state1 = palette.GetSlotColour(4);  // green
    const wxColour state2 = palette.GetSlotColour(5);
    const wxColour back = palette.GetSlotColour(12);   // navy
    struct Case
    {
        int kind, subkind, state, x, y;
        wxColour expected;
    } cases[] = {
        {1, 0, 0, 40, 11, state0}, {1, 0, 0, 40, 40, back},   {1, 0, 1, 40, 40, state1}, {1, 1, 0, 57, 63, *wxYELLOW},
        {2, 0, 0, 40, 40, state0}, {2, 0, 1, 40, 40, state1}, {3, 0, 1, 40, 40, state1}, {4, 1, 0, 10, 70, kEmpty},
        {4, 1, 0, 50, 55, state0}, {4, 2, 1, 40, 40, state1}, {5, 2, 2, 40, 65, state2}, {5, 1, 2, 50, 55, state2},
        {6, 0, 0, 40, 60, back},   {7, 0, 0, 40, 40, *wxBLACK}, {8, 0, 0, 40, 20, back}, {9, 0, 0, 5, 5, back},
        {10, 0, 1, 40, 40, state1}, {14, 0, 0, 40, 60, back}, {15, 2, 0, 40, 20, state0}, {16, 1, 1, 50, 55, state1},
        {99, 0, 0, 2, 2, back},    {99, 0, 0, 40, 8, kEmpty},
    };
    for (const Case& c : cases)
    {
        // Every case reuses cell 0, and Reset clears what the previous case set. Kind 99 is given
        // no state count, and the qualified IFControl::SetKind call bypasses any override in
        // wxIFControl, so the cell keeps kind 99.
        wxIFControl* cell = designer->GetCell(0);
        cell->Reset();
        cell->SetKind(c.kind, c.subkind, c.kind == 99 ? 0 : IFControlKind::StateCount(c.kind));
        cell->SetState(c.state);
        // State colours use slots 3, 4 and 5 and the background uses slot 12, matching state0,
        // state1, state2 and back above.
        cell->SetStateColour(0, 3);
        cell->SetStateColour(1, 4);
        cell->SetStateColour(2, 5);
        if (c.kind == 99)
            cell->IFControl::SetKind(99, 0, 0);
        cell->SetBackColour(12);
        const wxImage image = Render(*cell);
        // The failure message names the case, because the 22 cases share one assertion.
        EXPECT_EQ(Hex(Pixel(image, c.x, c.y)), Hex(c.expected)) << "kind " << c.kind << " subkind " << c.subkind << " state "
                                                      << c.state;
    }
    // Captions in the text colour; a slot out of range draws black.
    wxIFControl* cell = designer->GetCell(0);
    cell->Reset();
    cell->SetKind(9, 0, 1);
    cell->SetBackColour(9);
    // Slot 20 stands for a slot out of range; ten wide letters in the first caption should leave
    // black pixels somewhere in the top 12 rows.
    cell->SetTextColour(20);
    cell->SetCaptions(wxS("MMMMMMMMMM"), wxString(), wxString(), wxString(), -1);
    const wxImage image = Render(*cell);
    bool black = false;
    for (int x = 0; x < 80; ++x)
        for (int y = 0; y < 12; ++y)
            black = black || Pixel(image, x, y) == *wxBLACK;
    EXPECT_TRUE(black);
    // Destroying the frame also removes the designer before the next test.
    frame->Destroy();
}

TEST_F(IFPanelGuiTest, CellHandsMouseToItsParentInParentCoordinates)
{
    IFPalette palette;
    auto* parent = new wxPanel(TestParent());
    // The cell sits at (200,20), so a click at (5,5) inside it should reach the parent as
    // (205,25).
    auto* cell = new wxIFControl(parent, wxID_ANY, wxPoint(200, 20), wxSize(80, 80), &palette, wxS("Loc 0"));
    wxPoint got(-1, -1);
    parent->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent& e) { got = e.GetPosition(); });
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.m_x = 5;
    click.m_y = 5;
    click.SetEventObject(cell);
    cell->GetEventHandler()->ProcessEvent(click);
    // Right after ProcessEvent the parent must not have seen the click yet; WaitFor then runs
    // events until the posted copy arrives.
    EXPECT_EQ(got, wxPoint(-1, -1)) << "posted, not sent";
    ASSERT_TRUE(WaitFor([&] { return got != wxPoint(-1, -1); }));
    EXPECT_EQ(got, wxPoint(205, 25));
}

TEST_F(IFPanelGuiTest, PopupFlow)
{
    IFPalette palette;
    auto* parent = new wxPanel(TestParent(), wxID_ANY, wxDefaultPosition, wxSize(400, 300));
    // The last argument selects the small popup; the 256-colour popup below passes true.
    auto* picker = new wxColourPicker(parent, wxID_ANY, wxPoint(100, 200), &palette, false);
    std::vector<int> chosen;
    parent->Bind(wxEVT_COLOUR_SELECTED, [&](wxCommandEvent& e) {
        EXPECT_EQ(e.GetId(), 0);
        chosen.push_back(e.GetInt());
    });
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    picker->OnLeftDown(down);
    wxColourPopup* popup = picker->GetPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsShown());
    // The popup opens above the picker: 108 pixels tall, so its top is 200 - 108 = 92, with x
    // matching the picker's.
    EXPECT_EQ(popup->GetPosition(), wxPoint(100, 200 - 108));
    EXPECT_EQ(popup->GetSize(), wxSize(108, 108));

    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.m_x = 35;
    click.m_y = 10;
    // The click at (35,10) must pick index 1, hide the popup and post wxEVT_COLOUR_SELECTED with
    // id 0, which only arrives once events run.
    popup->OnLeftDown(click);
    EXPECT_FALSE(popup->IsShown());
    ASSERT_TRUE(WaitFor([&] { return !chosen.empty(); }));
    EXPECT_EQ(chosen, std::vector<int>{1});
    EXPECT_EQ(picker->GetIndex(), 1);

    // A second press reuses the same popup, which still shows index 1; a third press closes it,
    // and GetPopup then returns null.
    picker->OnLeftDown(down);  // shown again, unchanged
    EXPECT_EQ(picker->GetPopup(), popup);
    EXPECT_TRUE(popup->IsShown());
    EXPECT_EQ(popup->GetIndex(), 1);
    picker->OnLeftDown(down);  // closed
    EXPECT_EQ(picker->GetPopup(), nullptr);

    // The 256-colour popup stays inside its parent.
    auto* wide = new wxColourPicker(parent, wxID_ANY, wxPoint(300, 50), &palette, true);
    wide->OnLeftDown(down);
    ASSERT_NE(wide->GetPopup(), nullptr);
    const wxRect r = wide->GetPopup()->GetRect();
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_EQ(r.GetSize(), wxSize(396, 396));
}

TEST_F(IFPanelGuiTest, FourPageSeries)
{
    auto doc = ReadFile("panel-p.as");
    wxIFPanel* designer = MakeDesigner(wxSize(775, 490));
    // The OK answer is queued for the question about undefined controls that SetDocument raises.
    Dialogs().AnswerMessage(wxID_OK);  // undefined controls
    designer->SetDocument(doc.get());
    EXPECT_EQ(designer->GetPageCount(), 4);
    EXPECT_FLOAT_EQ(designer->GetZoom(), 1.0f);
    // At zoom 1 in a 775x490 client the grid keeps its unscaled layout: cell 0 is 80x80 at
    // (200,20).
    EXPECT_EQ(designer->GetCell(0)->GetRect(), wxRect(200, 20, 80, 80));
    EXPECT_EQ(designer->GetHolder()->GetPosition(), wxPoint(500, 385));
    EXPECT_EQ(designer->GetDeleteRect(), wxRect(680, 385, 80, 80));
    EXPECT_EQ(designer->GetPageLabel()->GetLabel(), wxS("1/4"));
    EXPECT_EQ(designer->GetLanguageLabel()->GetLabel(), wxS("(Language 1 Default)"));
    EXPECT_FALSE(designer->GetToolboxEntry(10)->IsShown());
    EXPECT_TRUE(designer->GetToolboxEntry(9)->IsShown());
    EXPECT_EQ(designer->GetCell(0)->GetKind(), IFControlKind::PilotLight);
    EXPECT_EQ(designer->GetCell(29)->GetKind(), IFControlKind::PilotLight);
    EXPECT_EQ(designer->GetCell(20)->GetKind(), IFControlKind::UndefinedControl);
    // A page shows 28 cells, so page 1 shows cells 0 to 27; after Next Page, cell 28 is shown and
    // cell 0 is hidden.
    for (int n = 0; n < IFLocation::kCells; ++n)
        ASSERT_EQ(designer->GetCell(n)->IsShown(), n < 28) << n;
    // The page as the user sees it: a lamp, a pressed-looking button, an empty cell.
    designer->Update();
    const wxImage page = Render(*designer->GetCell(2));
    EXPECT_EQ(Hex(Pixel(page, 40, 40)), Hex(designer->GetPalette().GetSlotColour(3)));

    wxCommandEvent next(wxEVT_BUTTON, ID_IFP_NEXT_PAGE);
    designer->OnCommand(next);
    EXPECT_EQ(designer->GetPageLabel()->GetLabel(), wxS("2/4"));
    EXPECT_TRUE(designer->GetCell(28)->IsShown());
    EXPECT_FALSE(designer->GetCell(0)->IsShown());
}

TEST_F(IFPanelGuiTest, EightPageSeriesWithTitles)
{
    auto doc = ReadFile("panel-rt.as");
    wxIFPanel* designer = MakeDesigner(wxSize(775, 490));
    Dialogs().AnswerMessage(wxID_OK);  // undefined controls
    designer->SetDocument(doc.get());
    EXPECT_EQ(designer->GetPageCount(), 8);
    // With eight pages the zoom is 490/590 ≈ 0.8305. The expected rectangles match scaling
    // followed by truncation: 200 → 166.1 → 166, 20 → 16.6 → 16, 80 → 66.4 → 66.
    EXPECT_NEAR(designer->GetZoom(), 490.0 / 590.0, 1e-5);
    EXPECT_EQ(designer->GetCell(0)->GetRect(), wxRect(166, 16, 66, 66));
    EXPECT_EQ(designer->GetDeleteRect().GetPosition(), wxPoint(564, 319));
    EXPECT_EQ(designer->GetPicker(0)->GetPosition(), wxPoint(166, 332));
    EXPECT_EQ(designer->GetPicker(8)->GetPosition(), wxPoint(166, 362));
    EXPECT_TRUE(designer->GetToolboxEntry(12)->IsShown());
    EXPECT_EQ(designer->GetPageLabel()->GetLabel(), wxS("1/8 Title: \"MAIN\""));
    // Cell 219 = 7 × 28 + 23, the 24th cell of the eighth page.
    EXPECT_EQ(designer->GetCell(7 * 28 + 23)->GetKind(), IFControlKind::LampSwitch3Pos);
    EXPECT_EQ(designer->GetCell(0)->GetCaptionOf(1, 0), wxString::FromUTF8(" \xC3\xA4Lamp"));

    // Back to four pages only when the user agrees: pages 5 to 8 hold controls.
    Dialogs().AnswerMessage(wxID_NO);
    // Answering No refuses the switch to four pages and keeps all eight. Answering Yes drops them
    // and hides toolbox entry 12, which is kind 16 in the list in ToolboxSamples.
    EXPECT_FALSE(designer->SetEightPages(false));
    EXPECT_EQ(designer->GetPageCount(), 8);
    EXPECT_EQ(Dialogs().Last().caption, wxS("Question"));
    Dialogs().AnswerMessage(wxID_YES);
    EXPECT_TRUE(designer->SetEightPages(false));
    EXPECT_EQ(designer->GetPageCount(), 4);
    EXPECT_FALSE(designer->GetToolboxEntry(12)->IsShown());
}

TEST_F(IFPanelGuiTest, IncompleteLanguageIsNamedAndKept)
{
    std::istringstream in(".INTER_PANEL_P\r\n0,9,1,1,4\r\n.END\r\n.INTER_PANEL_LANG2_P\r\n0,9,1,1,4\r\n\r\n.END\r\n");
    BackupDocument doc;
    doc.Read(in);
    // The empty line inside language 2 stops the read of that section, so the read is reported
    // incomplete and names language 2 at the end of its message.
    doc.m_sections[1]->m_lines = {".INTER_PANEL_LANG2_P", "0,9,1,1,4", "", "1,9,1,1,4", ".END"};
    wxFrame* frame = nullptr;
    wxIFPanel* designer = MakeDesigner(wxSize(775, 490), &frame);
    Dialogs().AnswerMessage(wxID_OK);
    designer->SetDocument(&doc);
    ASSERT_EQ(Dialogs().Count(), 1u);
    EXPECT_TRUE(Dialogs().Last().message.StartsWith(wxS("Cannot read Interface Panel contents correctly.")));
    EXPECT_TRUE(Dialogs().Last().message.EndsWith(wxS("(Language 2)")));

    // Nothing is written back without changes; with one, only language 1 is rewritten.
    int posted = 0;
    frame->Bind(wxEVT_DOCUMENT_MODIFIED, [&](wxCommandEvent&) { ++posted; });
    // Without SetModified a Write posts no wxEVT_DOCUMENT_MODIFIED. After an edit at cell 5 it
    // posts exactly one, clears the modified flag and rewrites only language 1; the incomplete
    // language 2 keeps its lines, empty line included.
    designer->Write(false);
    FlushEvents();
    EXPECT_EQ(posted, 0);
    designer->GetCell(5)->SetKind(IFControlKind::StringWindow, 0, 1);
    designer->GetCell(5)->SetWindowCount(1);
    designer->SetModified();
    designer->Write(false);
    EXPECT_FALSE(designer->IsModified());
    ASSERT_TRUE(WaitFor([&] { return posted == 1; }));
    EXPECT_EQ(doc.m_sections[0]->m_lines,
              (std::vector<std::string>{".INTER_PANEL_P", "0,9,1,1,4", "5,9,0,1,0", ".END"}));
    EXPECT_EQ(doc.m_sections[1]->m_lines,
              (std::vector<std::string>{".INTER_PANEL_LANG2_P", "0,9,1,1,4", "", "1,9,1,1,4", ".END"}));
    frame->Destroy();
}

TEST_F(IFPanelGuiTest, ChosenColourReachesThePalette)
{
    wxIFPanel* designer = MakeDesigner(wxSize(775, 490));
    // A designer with no document still has pickers; picker 2 starts at index 224.
    designer->SetDocument(nullptr);
    wxColourPicker* picker = designer->GetPicker(2);
    EXPECT_EQ(picker->GetIndex(), 224);
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    picker->OnLeftDown(down);
    ASSERT_NE(picker->GetPopup(), nullptr);
    const wxRect r = picker->GetPopup()->GetRect();
    // The popup of this picker must lie entirely inside the designer's client area.
    EXPECT_TRUE(wxRect(designer->GetClientSize()).Contains(r));
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.m_x = 9 + 24 * 3;  // row 0, column 3: index 3
    click.m_y = 9;
    picker->GetPopup()->OnLeftDown(click);
    // The chosen index reaches palette slot 2 through a posted event, so the test waits for it;
    // the designer is then marked modified.
    ASSERT_TRUE(WaitFor([&] { return designer->GetPalette().GetSlot(2) == 3; }));
    EXPECT_TRUE(designer->IsModified());
}

TEST_F(IFPanelGuiTest, ChosenColourIsRefusedWhileThePaletteLineIsNotTheWritersForm)
{
    // The palette line has a 17th value and a value of 300, so it is not in the form the writer
    // produces.
    std::istringstream in(".INTER_PANEL_COLOR_P\r\n182,3,224,244,28,159,252,255,251,255,0,31,2,241,300,219,77,\r\n"
                          ".END\r\n");
    BackupDocument doc;
    doc.Read(in);
    const std::vector<std::string> lines = doc.m_sections[0]->m_lines;
    wxIFPanel* designer = MakeDesigner(wxSize(775, 490));
    designer->SetDocument(&doc);
    wxColourPicker* picker = designer->GetPicker(0);
    ASSERT_EQ(picker->GetIndex(), 182);
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    picker->OnLeftDown(down);
    ASSERT_NE(picker->GetPopup(), nullptr);
    // The OK answer is queued for the refusal message, which names the same text that
    // PaletteReadOnlyMessage returns.
    Dialogs().AnswerMessage(wxID_OK);
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.m_x = 9 + 24 * 3;  // index 3
    click.m_y = 9;
    picker->GetPopup()->OnLeftDown(click);
    ASSERT_TRUE(WaitFor([&] { return Dialogs().Count() == 1; }));
    EXPECT_EQ(Dialogs().Last().message, designer->GetSections().PaletteReadOnlyMessage());
    EXPECT_FALSE(Dialogs().Last().message.empty());
    // After the refusal the picker, the palette slot and the modified flag are all unchanged; even
    // a forced Write leaves the section's lines as they were read.
    EXPECT_EQ(picker->GetIndex(), 182);
    EXPECT_EQ(designer->GetPalette().GetSlot(0), 182);
    EXPECT_FALSE(designer->IsModified());
    designer->SetModified();
    designer->Write(true);
    EXPECT_EQ(doc.m_sections[0]->m_lines, lines);
}

TEST_F(IFPanelGuiTest, ToolboxSamples)
{
    wxIFPanel* designer = MakeDesigner(wxSize(775, 490));
    // The 13 toolbox entries hold these kinds in order; entry i is checked against kinds[i].
    const int kinds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14, 15, 16};
    for (int i = 0; i < 13; ++i)
    {
        wxIFControl* entry = designer->GetToolboxEntry(i);
        EXPECT_EQ(entry->GetKind(), kinds[i]);
        EXPECT_EQ(entry->GetTextColour(), 10);
        // The expected background slot is 4 for kind 9, 2 for kind 10 and 9 for every other kind;
        // state colour 0 is slot 0 for one-state kinds and slot 3 otherwise.
        EXPECT_EQ(entry->GetBackColour(), kinds[i] == 9 ? 4 : kinds[i] == 10 ? 2 : 9);
        EXPECT_EQ(entry->GetStateColour(0), entry->GetStateCount() == 1 ? 0 : 3);
    }
    EXPECT_EQ(designer->GetToolboxEntry(8)->GetCaptionOf(2, 2), wxS("   #1"));
    // 36 pictures: kinds 4, 5, 15, 16 only for subkinds 1 and 2.
    IFPalette& palette = designer->GetPalette();
    // The lookups use kind, subkind and state. Kind 1 in state 1 shares one picture across
    // subkinds but not in state 0; kind 15 subkind 2 reuses kind 4's picture; kind 99 still has a
    // picture.
    EXPECT_EQ(palette.FindBitmap(4, 0, 0), nullptr);
    EXPECT_EQ(palette.FindBitmap(6, 0, 1), nullptr);
    EXPECT_EQ(palette.FindBitmap(1, 0, 1), palette.FindBitmap(1, 1, 1));
    EXPECT_NE(palette.FindBitmap(1, 0, 0), palette.FindBitmap(1, 1, 0));
    EXPECT_EQ(palette.FindBitmap(15, 2, 1), palette.FindBitmap(4, 2, 1));
    EXPECT_NE(palette.FindBitmap(99, 0, 0), nullptr);
}
}

namespace
{
TEST_F(IFPanelGuiTest, SectionsSurviveOpenAndSaveByteForByte)
{
    // Each file is read twice: as raw bytes, and through BackupDocument and the designer.
    // SetModified forces a real rewrite, and the written document must equal the raw bytes
    // exactly.
    for (const char* name : {"panel-p.as", "panel-rt.as"})
    {
        std::ifstream in(std::string(ROVENTA_TEST_DATA) + "/ifpanel/" + name, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto doc = ReadFile(name);
        wxFrame* frame = nullptr;
        wxIFPanel* designer = MakeDesigner(wxSize(775, 490), &frame);
        Dialogs().AnswerMessage(wxID_OK);  // undefined controls
        designer->SetDocument(doc.get());
        designer->SetModified();  // written as if the user had changed something
        designer->Write(true);
        std::ostringstream out;
        doc->Write(out);
        EXPECT_EQ(out.str(), bytes) << name;
        frame->Destroy();
        // Pending events run after the frame is destroyed, so it is gone before the next file's
        // designer is made.
        FlushEvents();
    }
}
}
