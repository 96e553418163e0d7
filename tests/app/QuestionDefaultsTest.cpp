// The default button of the main window's questions: where Yes throws work away (Exit, the
// close button, New, Delete, a dropped section over one of the document's), No is the
// default, so that a Return given out of habit keeps the work; where Yes saves, Yes stays
// the default. And a real Return or Escape on the Exit question leaves the program running
// with the page's typed line unsaved.

#include "StyledTextCtrl.h"  // first: see there

#include <functional>

#include <gtk/gtk.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include "AppTestSupport.h"
#include "BackupDocument.h"
#include "CommandIds.h"
#include "EditPanel.h"
#include "FrameCommandSupport.h"
#include "ProgramDropTarget.h"

namespace
{
const char* const kFile = ".PROGRAM main()\r\nHOME\r\n.END\r\n.PROGRAM zeta()\r\nSPEED 10\r\n.END\r\n";

class QuestionDefaultsTest : public framecmd::FrameCommandTest
{
protected:
    // The file open, main() on a page with a line typed and not saved.
    MainFrame* OpenWithTypedLine()
    {
        MainFrame* frame = OpenBytes(kFile);
        framecmd::RunCommand(frame, ID_EDIT_SECTION, {framecmd::TreePath(frame->m_tree, {wxS("Programs"), wxS("main()")})});
        wxEditPanel* page = Page(frame);
        EXPECT_NE(page, nullptr);
        if (page)
            page->GetTextCtrl()->SetText(kTyped);
        FlushEvents();
        EXPECT_TRUE(page && page->IsModified());
        return frame;
    }

    static wxEditPanel* Page(MainFrame* frame)
    {
        return frame->m_notebook->GetPageCount() ? dynamic_cast<wxEditPanel*>(frame->m_notebook->GetPage(0)) : nullptr;
    }

    // The work is where it was: the window stays, the page holds the typed line, unsaved,
    // and the document and the file hold what they held.
    void ExpectWorkKept(MainFrame* frame)
    {
        EXPECT_FALSE(wxPendingDelete.Member(frame)) << "the window stays";
        wxEditPanel* page = Page(frame);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetTextCtrl()->GetText(), kTyped);
        EXPECT_TRUE(page->IsModified());
        ASSERT_NE(frame->m_document, nullptr);
        const SectionData* zeta = frame->m_document->FindSectionExact(".PROGRAM zeta()");
        ASSERT_NE(zeta, nullptr);
        EXPECT_EQ(zeta->m_lines, (std::vector<std::string>{".PROGRAM zeta()", "SPEED 10", ".END"}));
        EXPECT_EQ(framecmd::FileBytes(m_file), kFile);
    }

    static const wxString kTyped;
};

const wxString QuestionDefaultsTest::kTyped = wxS("HOME\nSPEED 5");
}  // namespace

// Each question, asked by its command, read through the dialog seam and answered with the
// answer that keeps everything.
TEST_F(QuestionDefaultsTest, NoIsTheDefaultWhereYesThrowsWorkAway)
{
    struct Row
    {
        const char* name;
        std::function<void(MainFrame*)> ask;
        const char* message;  // its start
        bool noDefault;
        int keep;  // the answer that keeps everything
    };
    const Row rows[] = {
        {"File > Exit", [](MainFrame* f) { framecmd::RunCommand(f, ID_EXIT); },
         "You have unsaved changes, do you want to exit without saving?", true, wxID_NO},
        {"the window's close button", [](MainFrame* f) { EXPECT_FALSE(f->Close()); },
         "You have unsaved changes, do you want to exit without saving?", true, wxID_NO},
        {"New", [](MainFrame* f) { framecmd::RunCommand(f, ID_NEW); },
         "Are you sure you want to create a new file?", true, wxID_NO},
        {"Delete",
         [](MainFrame* f) {
             framecmd::RunCommand(f, ID_DELETE, {framecmd::TreePath(f->m_tree, {wxS("Programs"), wxS("zeta()")})});
         },
         "Really Delete?", true, wxID_NO},
        {"a dropped section over one of the document",
         [](MainFrame* f) {
             DropOffer offer;
             offer.hasSections = true;
             offer.sectionBytes = ".PROGRAM zeta()\r\nSPEED 99\r\n.END\r\n";
             EXPECT_TRUE(f->m_dropTarget->Deliver(offer));
             WaitFor([&] { return DialogResponder::Get().PendingAnswers() == 0; });
             FlushEvents();
         },
         "Overwrite existing section  .PROGRAM zeta()?", true, wxID_NO},
        // Yes saves: it stays the default.
        {"closing the page", [](MainFrame* f) { EXPECT_FALSE(ClosePageAllowed(f, 0)); }, "Save Changes to program?",
         false, wxID_CANCEL},
        {"Open", [](MainFrame* f) { f->OpenFile(f->m_path); }, "Save Changes to existing file before opening new?",
         false, wxID_CANCEL},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        MainFrame* frame = OpenWithTypedLine();
        const size_t before = Dialogs().Count();
        Dialogs().AnswerMessage(row.keep);
        row.ask(frame);
        ASSERT_EQ(Dialogs().Count(), before + 1);
        const DialogRecord& asked = Dialogs().Last();
        EXPECT_TRUE(asked.message.StartsWith(wxString::FromUTF8(row.message))) << asked.message;
        EXPECT_EQ((asked.style & wxNO_DEFAULT) != 0, row.noDefault) << asked.message;
        ExpectWorkKept(frame);
        frame->Destroy();
        FlushEvents();
    }
}

namespace
{
// The message box shown by the toolkit for real; null while none is on the screen.
GtkWidget* ShownMessageBox()
{
    GtkWidget* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* at = windows; at; at = at->next)
    {
        auto* widget = static_cast<GtkWidget*>(at->data);
        if (GTK_IS_MESSAGE_DIALOG(widget) && gtk_widget_get_mapped(widget))
            found = widget;
    }
    g_list_free(windows);
    return found;
}

// While a real message box waits for its answer, presses `key` once the box has been on the
// screen for a moment. The key goes where the display's keyboard is: into the box under a
// window manager, into the main window without one, which passes it to the box that holds
// the application's keyboard while it waits. A box still waiting after a while fails the
// test and is answered No.
class KeyInMessageBox : public wxTimer
{
public:
    explicit KeyInMessageBox(int key) : m_key(key) { Start(50); }
    bool pressed = false;

    void Notify() override
    {
        GtkWidget* box = ShownMessageBox();
        if (box && ++m_shownTicks == 4)
        {
            pressed = true;
            wxUIActionSimulator().Char(m_key);
        }
        if (++m_ticks < 200)
            return;
        Stop();
        if (!box)
            return;
        // The key was lost: the box is answered No, so that the test ends.
        ADD_FAILURE() << "the message box is still waiting";
        gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_NO);
    }

private:
    int m_key;
    int m_ticks = 0;
    int m_shownTicks = 0;
};

// The test's responder steps aside: message boxes are shown for real.
class RealMessageBoxes
{
public:
    RealMessageBoxes() { DialogResponder::Get().Unregister(); }
    ~RealMessageBoxes() { DialogResponder::Get().Register(); }
};
}  // namespace

// The user types a line, chooses File > Exit, and presses Return (the key that saves in
// most editors' closing question) or Escape: the program goes on, with the line unsaved.
TEST_F(QuestionDefaultsTest, ReturnOrEscapeOnTheExitQuestionLeavesTheProgramRunning)
{
    for (const int key : {WXK_RETURN, WXK_ESCAPE})
    {
        SCOPED_TRACE(key == WXK_RETURN ? "Return" : "Escape");
        MainFrame* frame = OpenWithTypedLine();
        frame->Raise();
        FlushEvents();
        const wxWeakRef<MainFrame> alive(frame);
        {
            const RealMessageBoxes real;
            KeyInMessageBox press(key);
            framecmd::RunCommand(frame, ID_EXIT);
            EXPECT_TRUE(press.pressed);
        }
        ASSERT_TRUE(alive && !wxPendingDelete.Member(frame)) << "the program ended, and the typed line with it";
        FlushEvents();
        EXPECT_TRUE(frame->IsShown());
        ExpectWorkKept(frame);
        frame->Destroy();
        FlushEvents();
    }
}
