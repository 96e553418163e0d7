// The main window's route to the designer: the tree's "Interface Panel" node and the
// reload after an edit page saved panel text.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "BackupDocument.h"
#include "IFPanel.h"
#include "ProgramEvents.h"
#include "app/AppTestSupport.h"

namespace
{
// The fixture adds nothing of its own; the tests use the base's MakeFrame, m_dir, Dialogs, WaitFor
// and FlushEvents.
class MainFrameDesignerTest : public MainFrameTestBase
{
};

TEST_F(MainFrameDesignerTest, OpensOnceAndReloadsAfterATextEdit)
{
    // The section's one line puts a string window into cell 0, which the designer is expected to
    // show once it opens.
    const wxString file = m_dir.Write(wxS("panel.vq"), ".INTER_PANEL_P\r\n0,9,1,1,4\r\n.END\r\n");
    MainFrame* frame = MakeFrame();
    frame->OpenFile(file);
    frame->OpenInterfacePanel();
    ASSERT_EQ(frame->m_notebook->GetPageCount(), 1u);
    EXPECT_EQ(frame->m_notebook->GetPageText(0), wxS("Interface Panel"));
    auto* designer = wxDynamicCast(frame->m_notebook->GetPage(0), wxIFPanel);
    ASSERT_NE(designer, nullptr);
    EXPECT_EQ(designer->GetCell(0)->GetKind(), IFControlKind::StringWindow);
    // A second open must reuse the existing designer page rather than add another, so the page
    // count stays at 1.
    frame->OpenInterfacePanel();
    EXPECT_EQ(frame->m_notebook->GetPageCount(), 1u);

    // An edit page rewrote the section and says so.
    frame->m_document->m_sections[0]->m_lines = {".INTER_PANEL_P", "3,9,2,1,4", ".END"};
    // The answer is queued before the event, because the dialog appears only when the frame
    // handles the event later.
    Dialogs().AnswerMessage(wxID_OK);
    // The event is queued rather than processed directly, so the reload runs from the event loop;
    // the wait below ends when the confirming dialog has been shown.
    wxCommandEvent* saved = new wxCommandEvent(wxEVT_SECTION_SAVED, 0);
    saved->SetString(wxS("Interface Panel"));
    wxQueueEvent(frame, saved);
    ASSERT_TRUE(WaitFor([&] { return Dialogs().Count() == 1; }));
    EXPECT_EQ(Dialogs().Last().message, wxS("Direct text change has been apply to the IFP designer."));
    // After the reload, the designer reflects the rewritten lines: cell 0 is empty and cell 3
    // holds window number 2.
    EXPECT_EQ(designer->GetCell(0)->GetKind(), IFControlKind::Empty);
    EXPECT_EQ(designer->GetCell(3)->GetWindowNumber(), 2);
}
}

namespace
{
// The labels and arrows above the grid (and "Toolbox"), left to right.
std::vector<wxWindow*> HeaderWindows(wxIFPanel* designer)
{
    std::vector<wxWindow*> header;
    // Only children whose bottom edge lies above the top of cell 0 count as header windows; hidden
    // ones are skipped.
    const int gridTop = designer->GetCell(0)->GetPosition().y;
    for (wxWindow* child : designer->GetChildren())
        if (child->IsShown() && (wxDynamicCast(child, wxStaticText) || wxDynamicCast(child, wxButton)) &&
            child->GetRect().GetBottom() < gridTop)
            header.push_back(child);
    // Sorting by x lets the test compare each window only with its right-hand neighbour.
    std::sort(header.begin(), header.end(),
              [](wxWindow* a, wxWindow* b) { return a->GetPosition().x < b->GetPosition().x; });
    return header;
}

// In the main window at 1400 x 950 (and at 1000 x 700), at the zoom of each series, every
// label above the grid shows its whole text and no two of them overlap.
TEST_F(MainFrameDesignerTest, HeaderLabelsShowWholeAtBothSeriesZooms)
{
    MainFrame* frame = MakeFrame();
    bool opened = false;
    // The two window sizes are each run with and without the eight-page series, which gives four
    // cases in one frame.
    const struct
    {
        wxSize size;
        bool eight;
    } cases[] = {{wxSize(1400, 950), false}, {wxSize(1400, 950), true}, {wxSize(1000, 700), false},
                 {wxSize(1000, 700), true}};
    for (const auto& c : cases)
    {
        const wxSize size = c.size;
        const bool eight = c.eight;
        frame->SetSize(size);
        // A control on page 5 brings the "R / T" series.
        const wxString file = m_dir.Write(eight ? wxS("rt.vq") : wxS("p.vq"),
                                          std::string(".INTER_PANEL_P\r\n0,9,1,1,4\r\n") +
                                              (eight ? "112,9,2,1,4\r\n" : "") +
                                              ".END\r\n.INTER_PANEL_TITLE\r\n\"MAIN\",1\r\n.END\r\n");
        if (opened)
            Dialogs().AnswerMessage(wxID_NO);  // "Save Changes to existing file before opening new?"
        // From the second case on, opening a new file asks about the current one, which is why the
        // answer above is queued only after the first open.
        opened = true;
        frame->OpenFile(file);
        frame->OpenInterfacePanel();
        auto* designer = wxDynamicCast(frame->m_notebook->GetPage(0), wxIFPanel);
        ASSERT_NE(designer, nullptr);
        // The wait lasts until the notebook has laid the designer out nearly as wide as the window
        // (within 300 pixels); measuring earlier would test a layout that is not yet final.
        ASSERT_TRUE(WaitFor([&] { return designer->GetSize().x > size.x - 300; }));
        FlushEvents();
        ASSERT_EQ(designer->GetPageCount(), eight ? 8 : 4);
        if (size.x == 1400)
        {
            // The zoom is checked only at the wider size, with a tolerance of 0.05 around each
            // series' expected value.
            EXPECT_NEAR(designer->GetZoom(), eight ? 1.45 : 1.6, 0.05);
        }
        const std::vector<wxWindow*> header = HeaderWindows(designer);
        ASSERT_EQ(header.size(), 9u);
        EXPECT_EQ(designer->GetLanguageLabel()->GetLabel(), wxS("(Language 1 Default)"));
        EXPECT_EQ(designer->GetPageLabel()->GetLabel(), wxString::Format(wxS("1/%d Title: \"MAIN\""), eight ? 8 : 4));
        for (size_t i = 0; i < header.size(); ++i)
        {
            wxWindow* w = header[i];
            const wxString text = w->GetLabel();
            // The text extent is measured with each window's own font, so the check holds at
            // whatever zoom is in effect.
            EXPECT_LE(w->GetTextExtent(text).x, w->GetSize().x) << text << " zoom " << designer->GetZoom();
            EXPECT_LE(w->GetTextExtent(text).y, w->GetSize().y) << text << " zoom " << designer->GetZoom();
            if (i + 1 < header.size())
            {
                // The comparison is strict, so two windows that merely touch also fail.
                EXPECT_LT(w->GetRect().GetRight(), header[i + 1]->GetPosition().x)
                    << text << " touches " << header[i + 1]->GetLabel() << " zoom " << designer->GetZoom();
            }
        }
        // The last header window must also end inside the designer's client area.
        EXPECT_LT(header.back()->GetRect().GetRight(), designer->GetClientSize().x);
        if (const char* dir = getenv("ROVENTA_SCREENSHOTS"))
        {
            designer->Refresh();
            // The predicate is always false, so this only waits out the 300 timeout to let the
            // refresh be drawn before the capture.
            WaitFor([] { return false; }, 300);
            wxExecute(wxString::Format(wxS("import -window root %s/designer-header-%d-%s.png"),
                                       wxString::FromUTF8(dir), size.x, eight ? wxS("rt") : wxS("p")),
                      wxEXEC_SYNC);
        }
    }
}
}
