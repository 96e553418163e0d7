// The main window's route to the designer: the tree's "Interface Panel" node and the
// reload after an edit page saved panel text.
#include <wx/aui/auibook.h>

#include "BackupDocument.h"
#include "IFPanel.h"
#include "ProgramEvents.h"
#include "app/AppTestSupport.h"

namespace
{
class MainFrameDesignerTest : public MainFrameTestBase
{
};

TEST_F(MainFrameDesignerTest, OpensOnceAndReloadsAfterATextEdit)
{
    const wxString file = m_dir.Write(wxS("panel.vq"), ".INTER_PANEL_P\r\n0,9,1,1,4\r\n.END\r\n");
    MainFrame* frame = MakeFrame();
    frame->OpenFile(file);
    frame->OpenInterfacePanel();
    ASSERT_EQ(frame->m_notebook->GetPageCount(), 1u);
    EXPECT_EQ(frame->m_notebook->GetPageText(0), wxS("Interface Panel"));
    auto* designer = wxDynamicCast(frame->m_notebook->GetPage(0), wxIFPanel);
    ASSERT_NE(designer, nullptr);
    EXPECT_EQ(designer->GetCell(0)->GetKind(), IFControlKind::StringWindow);
    frame->OpenInterfacePanel();
    EXPECT_EQ(frame->m_notebook->GetPageCount(), 1u);

    // An edit page rewrote the section and says so.
    frame->m_document->m_sections[0]->m_lines = {".INTER_PANEL_P", "3,9,2,1,4", ".END"};
    Dialogs().AnswerMessage(wxID_OK);
    wxCommandEvent* saved = new wxCommandEvent(wxEVT_SECTION_SAVED, 0);
    saved->SetString(wxS("Interface Panel"));
    wxQueueEvent(frame, saved);
    ASSERT_TRUE(WaitFor([&] { return Dialogs().Count() == 1; }));
    EXPECT_EQ(Dialogs().Last().message, wxS("Direct text change has been apply to the IFP designer."));
    EXPECT_EQ(designer->GetCell(0)->GetKind(), IFControlKind::Empty);
    EXPECT_EQ(designer->GetCell(3)->GetWindowNumber(), 2);
}
}
