// The main window with an open designer page: Save writes the designer's changes quietly,
// closing the window or the page asks about them.

#include <wx/aui/auibook.h>

#include "BackupDocument.h"
#include "CommandIds.h"
#include "app/FrameCommandSupport.h"
#include "IFPanel.h"
#include "ProgramEvents.h"

namespace
{
using framecmd::FileBytes;
using framecmd::RunCommand;

const char kFile[] =
    ".AUXDATA\r\n"
    "VERSION 1\r\n"
    ".END\r\n"
    ".INTER_PANEL_P\r\n"
    "0,2,\"  Start\",\"  Cycle\",\" \",\" \",10,4,3,2001,-1\r\n"
    ".END\r\n"
    ".INTER_PANEL_COLOR_P\r\n"
    "182,3,224,244,28,159,252,255,251,255,0,31,2,241,52,219,\r\n"
    ".END\r\n";

class MainFrameDesignerPagesTest : public framecmd::FrameCommandTest
{
protected:
    // Opens the file and the designer, and puts a pilot light into cell 10 as a drop from the
    // toolbox does.
    wxIFPanel* OpenAndEdit(MainFrame*& frame)
    {
        frame = OpenBytes(kFile);
        frame->OpenInterfacePanel();
        auto* designer = wxDynamicCast(frame->m_notebook->GetPage(0), wxIFPanel);
        if (!designer)
            return nullptr;
        designer->CopyControl(IFLocation::kToolboxFirst, 10);
        designer->SetModified();
        return designer;
    }

    static bool ClosePageAllowed(MainFrame* frame, size_t index)
    {
        wxAuiNotebookEvent event(wxEVT_AUINOTEBOOK_PAGE_CLOSE, frame->m_notebook->GetId());
        event.SetSelection(static_cast<int>(index));
        event.SetEventObject(frame->m_notebook);
        frame->m_notebook->GetEventHandler()->ProcessEvent(event);
        return event.IsAllowed();
    }
};
}  // namespace

TEST_F(MainFrameDesignerPagesTest, SaveWritesTheDesignerWithoutMarkingTheDocument)
{
    MainFrame* frame = nullptr;
    wxIFPanel* designer = OpenAndEdit(frame);
    ASSERT_NE(designer, nullptr);
    EXPECT_FALSE(frame->m_modified) << "editing on the page is the page's own change";
    RunCommand(frame, ID_SAVE);
    FlushEvents();
    EXPECT_FALSE(designer->IsModified());
    EXPECT_FALSE(frame->m_modified);
    const std::string bytes = FileBytes(m_file);
    EXPECT_NE(bytes.find("\r\n10,1,\"  Pilot\",\"  Light\",\" \",\" \",10,9,4,3,0,0\r\n"), std::string::npos) << bytes;
    EXPECT_EQ(Dialogs().Count(), 0u);
}

TEST_F(MainFrameDesignerPagesTest, DesignerSaveMarksTheDocumentOnce)
{
    MainFrame* frame = nullptr;
    wxIFPanel* designer = OpenAndEdit(frame);
    ASSERT_NE(designer, nullptr);
    int notices = 0;
    frame->Bind(wxEVT_DOCUMENT_MODIFIED, [&](wxCommandEvent& e) {
        ++notices;
        e.Skip();
    });
    // The page's own Save exists only on a page whose parent is not the main window; the
    // save question's Yes writes the same way.
    Dialogs().AnswerMessage(wxID_YES);
    EXPECT_TRUE(ClosePageAllowed(frame, 0));
    FlushEvents();
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(frame->m_modified);
    EXPECT_EQ(frame->m_document->FindSectionExact(".INTER_PANEL_P")->m_lines.size(), 4u);
}

TEST_F(MainFrameDesignerPagesTest, ClosingThePageOrTheWindowAsksAboutDesignerChanges)
{
    MainFrame* frame = nullptr;
    wxIFPanel* designer = OpenAndEdit(frame);
    ASSERT_NE(designer, nullptr);
    Dialogs().AnswerMessage(wxID_CANCEL);
    EXPECT_FALSE(ClosePageAllowed(frame, 0));
    EXPECT_EQ(Dialogs().Last().message,
              wxS("Save Changes to program?\n\nYes = Save Changes\nNo = Discard Changes\nCancel = Leave Open"));

    Dialogs().AnswerMessage(wxID_NO);
    EXPECT_FALSE(frame->Close());
    EXPECT_EQ(Dialogs().Last().caption, wxS("Close without saving?"));

    Dialogs().AnswerMessage(wxID_NO);
    EXPECT_TRUE(ClosePageAllowed(frame, 0));
    EXPECT_EQ(frame->m_document->FindSectionExact(".INTER_PANEL_P")->m_lines.size(), 3u) << "No writes nothing";
}
