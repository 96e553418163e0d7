// Drag and drop on the main window: dropped sections are merged after the drop with
// their questions, dropped files open after the save question, and a tree item can be
// dragged into another window for real.

#include "StyledTextCtrl.h"  // first: see there

#include "AppTestSupport.h"
#include "FrameCommandSupport.h"
#include "BackupDocument.h"
#include "CommandIds.h"
#include "EditPanel.h"
#include "ProgramDropTarget.h"

namespace
{
// The second program's header carries a comment. So the tree label and the overwrite question both
// show ";old", while a dropped copy's header has none.
const char* const kFile = ".PROGRAM main()\r\nHOME\r\n.END\r\n.PROGRAM zeta() ;old\r\nSPEED 10\r\n.END\r\n";

// Finds a program's item by its label under "Programs". The id is invalid when there is none.
wxTreeItemId ProgramItem(MainFrame* frame, const wxString& name)
{
    return framecmd::TreePath(frame->m_tree, {wxS("Programs"), name});
}

class MainFrameDragDropTest : public framecmd::FrameCommandTest
{
protected:
    MainFrame* OpenFile() { return OpenBytes(kFile); }

    // Deliver only takes the offer; EXPECT_TRUE checks that it was taken. The merge runs later
    // from the event queue.
    static void DropSections(MainFrame* frame, const std::string& bytes)
    {
        DropOffer offer;
        offer.hasSections = true;
        offer.sectionBytes = bytes;
        EXPECT_TRUE(frame->m_dropTarget->Deliver(offer));
    }
};
}  // namespace

TEST_F(MainFrameDragDropTest, TheFrameOwnsItsDropTarget)
{
    MainFrame* frame = MakeFrame();
    ASSERT_NE(frame->m_dropTarget, nullptr);
    EXPECT_EQ(frame->GetDropTarget(), frame->m_dropTarget);
    // A frame without a document gives its drop target none. NewDocument hands the target the
    // frame's new document, so the target follows the document the frame holds.
    EXPECT_EQ(frame->m_dropTarget->GetDocument(), nullptr);
    frame->NewDocument();
    EXPECT_EQ(frame->m_dropTarget->GetDocument(), frame->m_document);
}

TEST_F(MainFrameDragDropTest, DroppedSectionsAreMergedAfterTheDrop)
{
    MainFrame* frame = OpenFile();
    DropSections(frame, ".PROGRAM zeta()\r\nSPEED 99\r\n.END\r\n.PROGRAM new()\r\nHOME\r\n.END\r\n");
    // Nothing happens inside the drop itself.
    EXPECT_EQ(Dialogs().Count(), 0u);
    // Before the event queue runs, the document still has its two sections.
    EXPECT_EQ(frame->m_document->m_sections.size(), 2u);

    // The answer is queued before the posted merge asks its question. WaitFor processes events
    // until the new program's tree item appears.
    Dialogs().AnswerMessage(wxID_YES);
    ASSERT_TRUE(WaitFor([&] { return ProgramItem(frame, wxS("new()")).IsOk(); }));
    EXPECT_EQ(Dialogs().Last().message,
              wxS("Overwrite existing section  .PROGRAM zeta() ;old?\n\nYes = Overwrite\nNo = Discard new data\n"));
    EXPECT_EQ(Dialogs().Last().caption, wxS("Question"));
    // Yes replaced the existing zeta section in place at index 1, and its header is now the
    // dropped one, without the comment.
    EXPECT_EQ(frame->m_document->m_sections[1]->m_lines,
              (std::vector<std::string>{".PROGRAM zeta()", "SPEED 99", ".END"}));
    EXPECT_TRUE(frame->m_modified);
}

TEST_F(MainFrameDragDropTest, DroppedTextIsReadThroughTheSystemCodePage)
{
    MainFrame* frame = OpenFile();
    DropOffer offer;
    offer.hasText = true;
    // The text uses LF line ends and a non-ASCII letter. The stored line holds that letter as the
    // single byte the expected string shows.
    offer.text = wxString(L".PROGRAM caf\u00e9()\nHOME\n.END\n");
    EXPECT_TRUE(frame->m_dropTarget->Deliver(offer));
    // The dropped program is added as a third section after the two in the file.
    ASSERT_TRUE(WaitFor([&] { return frame->m_document->m_sections.size() == 3; }));
    EXPECT_EQ(frame->m_document->m_sections[2]->m_lines[0], ".PROGRAM caf\xe9()");
}

TEST_F(MainFrameDragDropTest, ADropWithoutADocumentIsRefused)
{
    MainFrame* frame = MakeFrame();
    // Without a document the merge is refused with a message, and the frame still has no document
    // afterwards.
    Dialogs().AnswerMessage(wxID_OK);
    DropSections(frame, ".PROGRAM a()\r\nHOME\r\n.END\r\n");
    ASSERT_TRUE(WaitFor([&] { return Dialogs().Count() == 1; }));
    EXPECT_EQ(Dialogs().Last().message, wxS("Must Open or Create new file before dropping stuff!"));
    EXPECT_EQ(Dialogs().Last().caption, wxS("Cannot Drop Items"));
    EXPECT_EQ(frame->m_document, nullptr);
}

TEST_F(MainFrameDragDropTest, ADroppedFileOpensAfterTheSaveQuestion)
{
    MainFrame* frame = OpenFile();
    const wxString second = m_dir.Write(wxS("second.PG"), ".PROGRAM other()\r\n.END\r\n");
    DropOffer offer;
    offer.files = {second};

    // Cancel on the save question keeps the old file open, although the drop itself was taken.
    Dialogs().AnswerMessage(wxID_CANCEL);
    EXPECT_TRUE(frame->m_dropTarget->Deliver(offer));
    ASSERT_TRUE(WaitFor([&] { return Dialogs().Count() == 1; }));
    EXPECT_EQ(frame->m_path, m_file);

    // No discards the open document's state and opens the dropped file. Its upper-case .PG
    // extension is accepted.
    Dialogs().AnswerMessage(wxID_NO);
    EXPECT_TRUE(frame->m_dropTarget->Deliver(offer));
    ASSERT_TRUE(WaitFor([&] { return frame->m_path == second; }));
    EXPECT_TRUE(ProgramItem(frame, wxS("other()")).IsOk());
}

// A section dragged from one window onto another whose page shows the section it would
// replace: the drop is refused, so the page never shows, nor later writes back, other lines
// than its section holds. Without a page the drop overwrites after the question.
TEST_F(MainFrameDragDropTest, ADropOverASectionWhosePageIsOpenIsRefused)
{
    // The target's sub() is the section the dragged one would replace.
    const std::string target = ".PROGRAM main()\r\nCALL sub\r\n.END\r\n.PROGRAM sub()\r\nSPEED 10\r\n.END\r\n";
    MainFrame* source = OpenBytes(".PROGRAM sub()\r\nSPEED 99\r\n.END\r\n", wxS("a.vq"));
    // SectionBytes gives the bytes a drag of that program carries, and the assert pins them.
    const std::string dragged = SectionBytes({source->m_document->m_programs[0]});
    ASSERT_EQ(dragged, ".PROGRAM sub()\r\nSPEED 99\r\n.END\r\n");

    // Each row gives the bytes the target file must hold after Save. Open pages refuse the drop
    // and keep the target's text, edited or not. Without a page, Yes overwrites with SPEED 99.
    const struct
    {
        const char* what;
        bool open;
        const wchar_t* typed;  // the page's new text, or null
        std::string saved;
    } rows[] = {
        {"page open, not edited", true, nullptr, target},
        {"page open and edited", true, L"SPEED 20", framecmd::Replaced(target, "SPEED 10", "SPEED 20")},
        {"no page", false, nullptr, framecmd::Replaced(target, "SPEED 10", "SPEED 99")},
    };
    int number = 0;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        Dialogs().Reset();
        // Each row opens a fresh frame on its own file (b1.vq, b2.vq, b3.vq), so m_file names the
        // current row's file and rows share no state.
        MainFrame* frame = OpenBytes(target, wxString::Format(wxS("b%d.vq"), ++number));
        wxEditPanel* page = nullptr;
        if (row.open)
        {
            framecmd::RunCommand(frame, ID_EDIT_SECTION, {ProgramItem(frame, wxS("sub()"))});
            page = dynamic_cast<wxEditPanel*>(frame->m_notebook->GetCurrentPage());
            ASSERT_NE(page, nullptr);
            if (row.typed)
                page->GetTextCtrl()->SetText(row.typed);
            FlushEvents();
        }
        // An open page gets a plain message, answered OK. Without a page, the overwrite question
        // gets Yes.
        Dialogs().AnswerMessage(row.open ? wxID_OK : wxID_YES);
        DropSections(frame, dragged);
        ASSERT_TRUE(WaitFor([&] { return Dialogs().Count() == 1; }));
        FlushEvents();
        if (row.open)
        {
            EXPECT_EQ(Dialogs().Last().message, wxS("Please close .PROGRAM sub() before overwriting it."));
            EXPECT_EQ(Dialogs().Last().caption, wxS("Message"));
            // The page still shows what it had before the drop: the typed text, or the section's
            // original body.
            EXPECT_EQ(page->GetTextCtrl()->GetText(), row.typed ? wxString(row.typed) : wxString(wxS("SPEED 10")));
        }
        else
        {
            EXPECT_EQ(Dialogs().Last().message,
                      wxS("Overwrite existing section  .PROGRAM sub()?\n\nYes = Overwrite\nNo = Discard new data\n"));
        }
        // Save must write the page's edit (second row) or the merged section (third row). The
        // count staying 1 shows it asks nothing more.
        framecmd::RunCommand(frame, ID_SAVE);
        EXPECT_EQ(framecmd::FileBytes(m_file), row.saved);
        EXPECT_EQ(Dialogs().Count(), 1u);
    }
}

// A real drag with the mouse from one main window's tree into another main window, as
// between two running instances.
TEST_F(MainFrameDragDropTest, DraggingATreeItemCopiesItsSectionIntoAnotherWindow)
{
    MainFrame* source = OpenFile();
    // The two frames stand at different places on the screen, so the pointer's path ends over the
    // target and not over the source.
    source->SetPosition(wxPoint(0, 0));
    MainFrame* target = MakeFrame();
    target->SetPosition(wxPoint(300, 350));
    target->NewDocument();
    // BuildTree gives the empty document its tree, as opening a file would.
    target->BuildTree();
    FlushEvents();

    const wxTreeItemId item = ProgramItem(source, wxS("zeta() ;old"));
    ASSERT_TRUE(item.IsOk());
    wxRect rect;
    ASSERT_TRUE(source->m_tree->GetBoundingRect(item, rect, true));
    // The start point lies 8 pixels into the label, halfway down its height, turned into screen
    // coordinates as DragWithMouse needs.
    const wxPoint from = source->m_tree->ClientToScreen(rect.GetPosition() + wxPoint(8, rect.height / 2));
    const wxRect book = target->m_notebook->GetScreenRect();
    // The drop point is the centre of the target's notebook.
    const wxPoint to = book.GetPosition() + wxPoint(book.width / 2, book.height / 2);

    // The target starts empty, so one section means the drop was delivered and merged.
    const auto merged_once = [&] { return target->m_document->m_sections.size() == 1; };
    const bool merged = framecmd::DragWithMouse(from, to, merged_once);
    ASSERT_TRUE(merged);
    EXPECT_EQ(target->m_document->m_sections[0]->m_lines,
              (std::vector<std::string>{".PROGRAM zeta() ;old", "SPEED 10", ".END"}));
    EXPECT_TRUE(ProgramItem(target, wxS("zeta() ;old")).IsOk());
    EXPECT_EQ(source->m_document->m_sections.size(), 2u);  // copied, not moved
}
