// The designer's editing and commands under Xvfb: drags by simulated mouse, the property
// dialog on a right click, undo, Title Edit, Preview Mode, the screen shot, Save and the
// save question, the language buttons.

#include <fstream>
#include <functional>
#include <memory>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/config.h>
#include <wx/dcmemory.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "../document/DocumentTestSupport.h"
#include "BackupDocument.h"
#include "ColourPicker.h"
#include "GuiTest.h"
#include "IFPanel.h"
#include "IFPropDlg.h"
#include "LanguageFixtures.h"
#include "PropDlgDriver.h"
#include "Preferences.h"
#include "ProgramEvents.h"
#include "SectionKind.h"
#include "ShownPanel.h"

namespace
{
using doctest_support::ReadDoc;

// Each control line starts with its cell code and then its kind. The save test shows this when the
// lamp moved from 1 to 20 is written as "20,1,". The colour line is the palette's default line
// from IFColoursTest.
const char kPanel[] =
    ".INTER_PANEL_P\r\n"
    "0,2,\"  Start\",\"  Cycle\",\" \",\" \",10,4,3,2001,-1\r\n"
    "1,1,\"  Lamp\",\"  Ready\",\" \",\" \",10,9,4,3,1001,0\r\n"
    "7,9,1,1,12\r\n"
    ".END\r\n"
    ".INTER_PANEL_LANG3_P\r\n"
    "0,2,\"  Anfang\",\"  Zyklus\",\" \",\" \",10,4,3,2001,-1\r\n"
    "1,1,\"  Lampe\",\"  Bereit\",\" \",\" \",10,9,4,3,1001,0\r\n"
    "7,9,1,1,12\r\n"
    ".END\r\n"
    ".INTER_PANEL_COLOR_P\r\n"
    "182,3,224,244,28,159,252,255,251,255,0,31,2,241,52,219,\r\n"
    ".END\r\n";

// Counts the designer's wxEVT_DOCUMENT_MODIFIED as the main window would receive them.
class MainFrameStandIn : public wxFrame
{
public:
    // Owned by the hidden test parent, so it goes when that frame goes. The notices may arrive as
    // posted events, so tests wait before reading `modified`.
    MainFrameStandIn() : wxFrame(TestParent(), wxID_ANY, wxS("main"))
    {
        Bind(wxEVT_DOCUMENT_MODIFIED, [this](wxCommandEvent&) { ++modified; });
    }
    int modified = 0;
};

class IFPanelEditingGuiTest : public GuiTest
{
protected:
    // CreateTempFileName makes a uniquely named file; it is removed and a directory of the same
    // name is made in its place. The initial ini becomes the default preferences file with
    // encoding 0, and tests that need another encoding overwrite it before they read a document.
    void SetUp() override
    {
        GuiTest::SetUp();
        m_dir = wxFileName::CreateTempFileName(wxS("roventa-ifpedit"));
        wxRemoveFile(m_dir);
        wxFileName::Mkdir(m_dir);
        const wxString ini = m_dir + wxS("/initial.ini");
        std::ofstream(ini.utf8_string(), std::ios::binary) << "[ENCODE] 0";
        Preferences::SetDefaultIniPath(ini);
        // Removes the global configuration and keeps the old one, so the designer reads and writes
        // none unless a test installs its own.
        m_oldConfig = wxConfigBase::Set(nullptr);
    }
    // Set(m_oldConfig) returns the configuration a test installed, which is deleted here; the
    // temporary directory goes with all its files.
    void TearDown() override
    {
        GuiTest::TearDown();
        delete wxConfigBase::Set(m_oldConfig);
        Preferences::SetDefaultIniPath(wxString());
        wxFileName::Rmdir(m_dir, wxPATH_RMDIR_RECURSIVE);
    }

    // A designer at zoom 1.0 in a frame of its own; `main` receives its notices.
    wxIFPanel* MakeDesigner(BackupDocument* document, wxFrame* main = nullptr, bool show = false)
    {
        // Each call replaces m_frame; frames of earlier calls are not destroyed here.
        m_frame = new wxFrame(TestParent(), wxID_ANY, wxS("designer"));
        // At() and the popup placement numbers assume this client size at zoom 1.0.
        m_frame->SetClientSize(wxSize(775, 490));
        // Notices go to `main` when it is given, else to the designer's own frame.
        auto* designer = new wxIFPanel(m_frame, main ? main : m_frame);
        designer->SetSize(m_frame->GetClientSize());
        designer->DoLayout();
        // Shown only for tests that drive the real mouse or take pictures. They wait until the
        // window is mapped and then handle what is pending.
        if (show)
        {
            m_frame->Show();
            WaitFor([&] { return m_frame->IsShownOnScreen(); });
            FlushEvents();
        }
        // Binding reads the document, and the read-only language notices appear at this point.
        // Tests therefore queue their answers before calling MakeDesigner.
        designer->SetDocument(document);
        return designer;
    }

    // Calls OnCommand with a made-up event, with no button involved; the event type matters for
    // the preview check box and the series radio button.
    void Command(wxIFPanel* designer, int id, wxEventType type = wxEVT_BUTTON)
    {
        wxCommandEvent event(type, id);
        designer->OnCommand(event);
    }

    wxString m_dir;
    wxConfigBase* m_oldConfig = nullptr;
    wxFrame* m_frame = nullptr;
};

// The middle of a place of the designer at zoom 1.0 on page 1.
wxPoint At(int code)
{
    // The bin and the holder have fixed places. Toolbox entries sit two per row in 80-pixel
    // squares from (20,20), and grid cells in 80-pixel squares from (200,20). Example: toolbox
    // entry 3 is column 1, row 1, so its middle is (140,140).
    if (code == IFLocation::kDelete)
        return wxPoint(720, 425);
    if (code == IFLocation::kHolder)
        return wxPoint(540, 425);
    if (code >= IFLocation::kToolboxFirst)
    {
        const int entry = code - IFLocation::kToolboxFirst;
        return wxPoint(20 + (entry % 2) * 80 + 40, 20 + (entry / 2) * 80 + 40);
    }
    return wxPoint(200 + IFLocation::ColumnOf(code) * 80 + 40, 20 + IFLocation::RowOf(code) * 80 + 40);
}

// A press at `from` and a release at `to`, as the page's handlers receive them.
void Drop(wxIFPanel* designer, wxPoint from, wxPoint to, bool ctrl = false)
{
    // The handlers are called directly with no motion in between, so only the press and release
    // positions count. Ctrl is set on the release only.
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.SetPosition(from);
    designer->OnLeftDown(down);
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetPosition(to);
    up.SetControlDown(ctrl);
    designer->OnLeftUp(up);
}

// What every language of the designer shows, over the pages in force.
std::vector<std::vector<std::string>> ShownLanguages(wxIFPanel* designer)
{
    // One rendering per language of what the cells show over all pages. It is used to compare a
    // designer with a fresh one after a write.
    std::vector<std::vector<std::string>> shown;
    for (int l = 0; l < kIFLanguages; ++l)
        shown.push_back(shownpanel::Shown(designer->GetSections(), designer->GetCells(), l, designer->GetPageCount()));
    return shown;
}

// "Control Properties" on the grid cell `code` with caption `line` typed as `text` and "Ok";
// what EditProperties returns.
bool TypeCaption(wxIFPanel* designer, int code, int line, const wxString& text)
{
    // The driver lives only until EditProperties returns. PressOk's result becomes the dialog's
    // end code; other tests treat 0 from it as a refusal.
    PropDlgDriver driver([&](wxIFPropDlg& d) {
        d.m_captionTexts[line]->ChangeValue(text);
        return PressOk(d);
    });
    return designer->EditProperties(code);
}

wxPoint CentreOnScreen(wxWindow* window)
{
    // wxUIActionSimulator works in screen coordinates, so the middle of the client area is
    // converted to them.
    return window->ClientToScreen(wxPoint(window->GetClientSize().x / 2, window->GetClientSize().y / 2));
}
}  // namespace

TEST_F(IFPanelEditingGuiTest, DragsFromTheToolboxAndToTheBinByMouse)
{
    auto doc = ReadDoc(kPanel);
    wxIFPanel* designer = MakeDesigner(doc.get(), nullptr, true);
    wxIFControl* cell = designer->GetCell(10);
    ASSERT_EQ(cell->GetKind(), IFControlKind::Empty);

    wxUIActionSimulator mouse;
    // Each step is flushed, so the toolkit sees move, press, move and release as separate events.
    // Real mouse events need the shown designer.
    auto drag = [&](wxPoint from, wxPoint to) {
        mouse.MouseMove(from);
        FlushEvents();
        mouse.MouseDown();
        FlushEvents();
        mouse.MouseMove(to);
        FlushEvents();
        mouse.MouseUp();
        FlushEvents();
    };
    // A drop from the toolbox gives the lamp its default caption but leaves no undo record; the
    // deletion below is what enables Undo.
    drag(CentreOnScreen(designer->GetToolboxEntry(0)), CentreOnScreen(cell));
    ASSERT_TRUE(WaitFor([&] { return cell->GetKind() == IFControlKind::PilotLight; }));
    EXPECT_EQ(cell->GetCaption(1), wxS("  Light"));
    EXPECT_TRUE(designer->IsModified());
    EXPECT_FALSE(designer->GetUndoButton()->IsEnabled());

    const wxRect bin = designer->GetDeleteRect();
    // Releases 40 pixels into the bin's rectangle, measured from its corner.
    drag(CentreOnScreen(cell), designer->ClientToScreen(bin.GetPosition() + wxPoint(40, 40)));
    ASSERT_TRUE(WaitFor([&] { return cell->GetKind() == IFControlKind::Empty; }));
    EXPECT_TRUE(designer->GetUndoButton()->IsEnabled());
    EXPECT_EQ(designer->GetUndoButton()->GetLabel(), wxS("Undo Delete"));

    // Undo brings the lamp back and then disables itself, so there is one record only.
    Command(designer, ID_IFP_UNDO);
    EXPECT_EQ(cell->GetKind(), IFControlKind::PilotLight);
    EXPECT_FALSE(designer->GetUndoButton()->IsEnabled());
}

// A language whose section could not be read completely is shown read-only: every edit is
// refused with one message that names the line, nothing changes, and the cell of the
// refused line is never shown as empty. A complete language stays editable.
TEST_F(IFPanelEditingGuiTest, IncompleteLanguageRefusesEveryEdit)
{
    auto doc = ReadDoc(".INTER_PANEL_P\r\n"
                       "0,2,\"  Start\",\"  Cycle\",\" \",\" \",10,4,3,2001,-1\r\n"
                       "7,9,1,1,12\r\n"
                       "3,2,\"Emergency Stop\",\"\",\"\",\"\",10,4,3,2002,-1\r\n"
                       ".END\r\n"
                       ".INTER_PANEL_LANG2_P\r\n"
                       "0,2,\"  Anfang\",\"  Zyklus\",\" \",\" \",10,4,3,2001,-1\r\n"
                       "7,9,1,1,12\r\n"
                       ".END\r\n");
    const std::vector<std::string> lang1 = doc->m_sections[0]->m_lines;
    const std::vector<std::string> lang2 = doc->m_sections[1]->m_lines;
    Dialogs().AnswerMessage(wxID_OK);  // "Cannot read ... (Language 1)"
    // Owned by the test parent; it gives the designer a main window, so that Save is shown.
    wxIFPanel* designer = MakeDesigner(doc.get(), new MainFrameStandIn);
    ASSERT_EQ(Dialogs().Count(), 1u);
    EXPECT_TRUE(Dialogs().Last().message.EndsWith(wxS("(Language 1)")));
    const wxString refusal = designer->GetSections().ReadOnlyMessage(0);
    EXPECT_EQ(refusal, wxS("The section of Language 1 (\".INTER_PANEL_P\") could not be read completely, so the "
                           "designer will not change it.\n\nLine 3: field 3 is longer than the 10 characters a "
                           "caption keeps.\n\"3,2,\"Emergency Stop\",\"\",\"\",\"\",10,4,3,2002,-1\"\n\nThe "
                           "section can be edited as text."));

    // The refused line's cell paints the question mark, not the empty look.
    wxIFControl* unread = designer->GetCell(3);
    EXPECT_TRUE(unread->IsUnread());
    EXPECT_FALSE(designer->GetCell(4)->IsUnread());
    // The unread cell paints its corner pixel in palette slot 4's colour; the empty cell 4 must
    // not.
    for (wxIFControl* cell : {unread, designer->GetCell(4)})
    {
        wxBitmap bitmap(80, 80, 24);
        {
            wxMemoryDC dc(bitmap);
            cell->Draw(dc, wxSize(80, 80));
        }
        const wxImage image = bitmap.ConvertToImage();
        const wxColour corner(image.GetRed(2, 2), image.GetGreen(2, 2), image.GetBlue(2, 2));
        EXPECT_EQ(corner == designer->GetPalette().GetSlotColour(4), cell == unread);
    }

    // Queues one OK, runs the edit and expects exactly one more dialog, carrying the refusal text.
    // An ASSERT here leaves only the lambda.
    size_t shown = Dialogs().Count();
    auto refused = [&](const char* what, const std::function<void()>& edit) {
        Dialogs().AnswerMessage(wxID_OK);
        edit();
        ASSERT_EQ(Dialogs().Count(), ++shown) << what;
        EXPECT_EQ(Dialogs().Last().message, refusal) << what;
    };
    refused("drop", [&] { Drop(designer, At(1000), At(10)); });
    refused("move", [&] { Drop(designer, At(0), At(10)); });
    refused("copy", [&] { Drop(designer, At(0), At(10), true); });
    refused("to the holder", [&] { Drop(designer, At(0), At(IFLocation::kHolder)); });
    refused("delete", [&] { Drop(designer, At(0), At(IFLocation::kDelete)); });
    // Cell 7 holds the string window.
    refused("move a window", [&] { Drop(designer, At(7), At(14)); });
    refused("properties", [&] {
        wxMouseEvent right(wxEVT_RIGHT_DOWN);
        right.SetPosition(At(0));
        designer->OnRightDown(right);
    });
    // EditProperties on the string window at 7 is the stretch case.
    refused("stretch", [&] { designer->EditProperties(7); });
    refused("title", [&] { Command(designer, ID_IFP_TITLE_EDIT); });
    // After every refusal the grid, the window's size, the holder and the modified state are as
    // they were read.
    EXPECT_EQ(designer->GetCell(10)->GetKind(), IFControlKind::Empty);
    EXPECT_EQ(designer->GetCell(0)->GetKind(), IFControlKind::PushButton);
    EXPECT_EQ(designer->GetCell(7)->GetWindowCount(), 1);
    EXPECT_EQ(designer->GetHolder()->GetKind(), IFControlKind::Empty);
    EXPECT_FALSE(designer->IsModified());
    EXPECT_FALSE(designer->GetSaveButton()->IsEnabled());
    // SetModified makes Write rewrite the sections; both language sections must still come back
    // line for line.
    designer->SetModified();
    designer->Write(false);
    EXPECT_EQ(doc->m_sections[0]->m_lines, lang1);
    EXPECT_EQ(doc->m_sections[1]->m_lines, lang2);
    EXPECT_EQ(doc->m_sections.size(), 3u);  // the palette section was created, no title section

    // Language 2 was read completely, but a move would change language 1's section too: it
    // is refused there as well. The cell language 1 could not read is no free cell in
    // language 2 either.
    Dialogs().AnswerMessage(wxID_OK);  // language 1 is named again on reading
    Command(designer, ID_IFP_NEXT_LANGUAGE);
    ASSERT_EQ(designer->GetLanguage(), 1);
    EXPECT_TRUE(designer->GetCell(3)->IsUnread());
    shown = Dialogs().Count();
    Dialogs().AnswerMessage(wxID_OK);
    // EndsWith, not equality: the message of this case may start with more text before the
    // refusal.
    Drop(designer, At(0), At(10));
    ASSERT_EQ(Dialogs().Count(), shown + 1);
    EXPECT_TRUE(Dialogs().Last().message.EndsWith(refusal));
    EXPECT_EQ(designer->GetCell(10)->GetKind(), IFControlKind::Empty);
    designer->Write(false);
    EXPECT_EQ(doc->m_sections[0]->m_lines, lang1);
    EXPECT_EQ(doc->m_sections[1]->m_lines, lang2);
}

// Beside a language whose section will not be rewritten, a complete language takes edits of
// its own captions only: moves, deletes and shared settings are refused with the message
// that names the blocking language, and what is saved reads back as it was shown.
TEST_F(IFPanelEditingGuiTest, EditsBesideAReadOnlyLanguageKeepEveryLanguage)
{
    // The indices follow the fixture's section order, in which the language sections are 1 to 3.
    auto doc = ReadDoc(kReadOnlyBesideFile);
    const std::vector<std::string> lang1 = doc->m_sections[1]->m_lines;
    const std::vector<std::string> lang3 = doc->m_sections[3]->m_lines;
    Dialogs().AnswerMessage(wxID_OK);  // "Cannot read ... (Language 1)"
    wxIFPanel* designer = MakeDesigner(doc.get(), new MainFrameStandIn);
    // Answers the notice that switching languages shows when it reads again.
    Dialogs().AnswerMessage(wxID_OK);
    Command(designer, ID_IFP_NEXT_LANGUAGE);
    ASSERT_EQ(designer->GetLanguage(), 1);
    EXPECT_TRUE(designer->GetCell(1)->IsUnread());

    size_t shown = Dialogs().Count();
    // Here the message must both say that the change would reach language 1 and name language 1 as
    // unreadable.
    auto refused = [&](const char* what, const std::function<void()>& edit) {
        Dialogs().AnswerMessage(wxID_OK);
        edit();
        ASSERT_EQ(Dialogs().Count(), ++shown) << what;
        EXPECT_NE(Dialogs().Last().message.Find(wxS("so this change would also change the section of Language 1.")),
                  wxNOT_FOUND)
            << what;
        EXPECT_NE(Dialogs().Last().message.Find(wxS("Language 1 (\".INTER_PANEL_P\") could not be read")), wxNOT_FOUND)
            << what;
    };
    refused("move the lamp", [&] { Drop(designer, At(0), At(3)); });
    refused("delete Start", [&] { Drop(designer, At(2), At(IFLocation::kDelete)); });
    refused("drop", [&] { Drop(designer, At(1000), At(5)); });
    {
        // Together with a caption, the signal change is refused as a whole: the caption below is
        // still "  Lampe". The block scope ends this driver before the next one registers.
        PropDlgDriver driver([](wxIFPropDlg& d) {
            d.m_captionTexts[0]->ChangeValue(wxS("Licht"));
            d.m_stateSignalTexts[1]->ChangeValue(wxS("1005"));
            return PressOk(d);
        });
        refused("lamp signal", [&] { designer->EditProperties(0); });
    }
    EXPECT_EQ(designer->GetCell(0)->GetKind(), IFControlKind::PilotLight);
    EXPECT_EQ(designer->GetCell(0)->GetLampSignal(), 1001);
    EXPECT_EQ(designer->GetCell(0)->GetCaption(0), wxS("  Lampe"));
    EXPECT_EQ(designer->GetCell(2)->GetKind(), IFControlKind::PushButton);
    EXPECT_EQ(designer->GetCell(3)->GetKind(), IFControlKind::Empty);

    // A caption is language 2's own.
    {
        PropDlgDriver driver([](wxIFPropDlg& d) {
            d.m_captionTexts[0]->ChangeValue(wxS("  Licht"));
            return PressOk(d);
        });
        // A change of a caption only is accepted, with no dialog at all.
        EXPECT_TRUE(designer->EditProperties(0));
    }
    EXPECT_EQ(Dialogs().Count(), shown);
    EXPECT_EQ(designer->GetCell(0)->GetCaption(0), wxS("  Licht"));
    designer->SetModified();
    designer->Write(false);
    EXPECT_EQ(doc->m_sections[1]->m_lines, lang1);
    // Only language 2's lines change, and the refused signal is still written as 1001.
    EXPECT_EQ(doc->m_sections[2]->m_lines,
              (std::vector<std::string>{".INTER_PANEL_LANG2_P",
                                        "0,1,\"  Licht\",\"  Bereit\",\" \",\" \",10,9,4,3,1001,0",
                                        "2,2,\"  Start\",\"  Zyklus\",\" \",\" \",10,4,3,2002,-1", ".END"}));
    EXPECT_EQ(doc->m_sections[3]->m_lines, lang3);

    // Read again, language 2 shows what it showed.
    Dialogs().AnswerMessage(wxID_OK);
    // Switching away and back reads language 2 again from the section just written. Each switch
    // shows the language 1 notice, hence one answer each.
    Command(designer, ID_IFP_NEXT_LANGUAGE);
    Dialogs().AnswerMessage(wxID_OK);
    Command(designer, ID_IFP_PREV_LANGUAGE);
    ASSERT_EQ(designer->GetLanguage(), 1);
    EXPECT_EQ(designer->GetCell(0)->GetCaption(0), wxS("  Licht"));
    EXPECT_EQ(designer->GetCell(2)->GetCaption(0), wxS("  Start"));
    EXPECT_TRUE(designer->GetCell(1)->IsUnread());
    EXPECT_EQ(designer->GetCell(3)->GetKind(), IFControlKind::Empty);
}

TEST_F(IFPanelEditingGuiTest, RightClickStretchesAStringWindowAndUndoShrinksIt)
{
    auto doc = ReadDoc(kPanel);
    wxIFPanel* designer = MakeDesigner(doc.get());
    Drop(designer, At(0), At(8));  // a control to be covered beside the window at 7
    ASSERT_EQ(designer->GetCell(8)->GetKind(), IFControlKind::PushButton);
    PropDlgDriver driver([](wxIFPropDlg& d) {
        // Three blocks from 7 cover 8 and 9: the push button at 8 becomes part of the window, and
        // 9 gets window count 0, like any later block.
        d.m_windowCountText->ChangeValue(wxS("3"));
        return PressOk(d);
    });
    designer->EditProperties(7);
    EXPECT_EQ(designer->GetCell(7)->GetWindowCount(), 3);
    EXPECT_EQ(designer->GetCell(8)->GetKind(), IFControlKind::StringWindow);
    EXPECT_EQ(designer->GetCell(9)->GetWindowCount(), 0);
    EXPECT_EQ(designer->GetUndoButton()->GetLabel(), wxS("Undo Resize"));

    // Undo shrinks the window back to one block, gives 8 its push button back and leaves 9 empty.
    Command(designer, ID_IFP_UNDO);
    EXPECT_EQ(designer->GetCell(7)->GetWindowCount(), 1);
    EXPECT_EQ(designer->GetCell(8)->GetKind(), IFControlKind::PushButton);
    EXPECT_EQ(designer->GetCell(9)->GetKind(), IFControlKind::Empty);
}

TEST_F(IFPanelEditingGuiTest, RightClickOnALaterBlockOrAnEmptyCell)
{
    auto doc = ReadDoc(kPanel);
    wxIFPanel* designer = MakeDesigner(doc.get());
    // A right click anywhere on a grid cell marks the page changed, dialog or not.
    wxMouseEvent click(wxEVT_RIGHT_DOWN);
    click.SetPosition(At(5));  // an empty cell
    designer->OnRightDown(click);
    EXPECT_TRUE(designer->IsModified());
    // Without a main window the designer may have no Save button, so either is accepted.
    EXPECT_TRUE(designer->GetSaveButton() == nullptr || designer->GetSaveButton()->IsEnabled());

    PropDlgDriver driver([](wxIFPropDlg& d) {
        d.m_windowCountText->ChangeValue(wxS("2"));
        return PressOk(d);
    });
    // Two blocks make cell 8 a later block of the window at 7, and a right click there is refused.
    designer->EditProperties(7);
    Dialogs().AnswerMessage(wxID_OK);
    designer->EditProperties(8);
    EXPECT_EQ(Dialogs().Last().message, wxS("Please edit the left-most string window block!"));
}

TEST_F(IFPanelEditingGuiTest, UndoAsksBeforeCoveringALaterControl)
{
    auto doc = ReadDoc(kPanel);
    wxIFPanel* designer = MakeDesigner(doc.get());
    // Deleting Start records an undo. Dropping toolbox entry 1 on the same cell then puts a new
    // control where the undo would restore Start.
    Drop(designer, At(0), At(IFLocation::kDelete));
    Drop(designer, At(IFLocation::kToolboxFirst + 1), At(0));
    ASSERT_EQ(designer->GetCell(0)->GetCaption(0), wxS("   Push"));

    // No is the default in this question, so No keeps the new "   Push".
    Dialogs().AnswerMessage(wxID_NO);
    Command(designer, ID_IFP_UNDO);
    EXPECT_EQ(Dialogs().Last().caption, wxS("Question"));
    EXPECT_EQ(Dialogs().Last().style & wxNO_DEFAULT, wxNO_DEFAULT) << "Yes throws the new control away";
    EXPECT_EQ(designer->GetCell(0)->GetCaption(0), wxS("   Push"));

    // Yes restores Start and uses up the only record.
    Dialogs().AnswerMessage(wxID_YES);
    Command(designer, ID_IFP_UNDO);
    EXPECT_EQ(designer->GetCell(0)->GetCaption(0), wxS("  Start"));
    EXPECT_FALSE(designer->GetUndoButton()->IsEnabled());
}

TEST_F(IFPanelEditingGuiTest, BindingAgainForgetsTheUndoRecord)
{
    auto doc = ReadDoc(kPanel);
    wxIFPanel* designer = MakeDesigner(doc.get());
    Drop(designer, At(0), At(3));
    ASSERT_TRUE(designer->GetUndoButton()->IsEnabled());
    // Binding the same document again still forgets the record.
    designer->SetDocument(doc.get());
    EXPECT_FALSE(designer->GetUndoButton()->IsEnabled());
    Dialogs().AnswerMessage(wxID_OK);
    Command(designer, ID_IFP_UNDO);
    EXPECT_EQ(Dialogs().Last().message, wxS("Nothing to Undo!"));
}

TEST_F(IFPanelEditingGuiTest, TitleEditCreatesTheMissingTitleSection)
{
    auto doc = ReadDoc(kPanel);
    wxIFPanel* designer = MakeDesigner(doc.get());
    // Page 3 of 4 has no title section yet, so Title Edit creates it at the end of the document.
    Command(designer, ID_IFP_NEXT_PAGE);
    Command(designer, ID_IFP_NEXT_PAGE);
    Dialogs().AnswerText(wxS("Feeder"));
    Command(designer, ID_IFP_TITLE_EDIT);
    EXPECT_EQ(Dialogs().Last().message, wxS("Current page title:"));
    EXPECT_EQ(Dialogs().Last().caption, wxS("Dialog for page title edit"));
    SectionData* titles = doc->FindSectionExact(".INTER_PANEL_TITLE");
    ASSERT_NE(titles, nullptr);
    EXPECT_EQ(titles->m_kind, SectionKind::InterPanel);
    EXPECT_EQ(doc->m_sections.back(), titles);
    // One line per page for eight pages, even with four shown. Only page 3 holds a title, with
    // flag 1; the others are empty with flag 0.
    const std::vector<std::string> expected = {".INTER_PANEL_TITLE", "\"\",0", "\"\",0", "\"Feeder\",1", "\"\",0",
                                               "\"\",0", "\"\",0", "\"\",0", "\"\",0", ".END"};
    EXPECT_EQ(titles->m_lines, expected);
    EXPECT_EQ(designer->GetPageLabel()->GetLabel(), wxS("3/4 Title: \"Feeder\""));
    EXPECT_TRUE(designer->IsModified());

    // The default is the current title; a comma is refused and changes nothing.
    Dialogs().AnswerText(wxS("A,B"));
    Dialogs().AnswerMessage(wxID_OK);
    Command(designer, ID_IFP_TITLE_EDIT);
    // The second record is the second text prompt, whose default is the current title. The comma
    // message that follows has the caption "Control Setting".
    EXPECT_EQ(Dialogs().Records()[1].value, wxS("Feeder"));
    EXPECT_EQ(Dialogs().Last().caption, wxS("Control Setting"));
    EXPECT_EQ(titles->m_lines[3], "\"Feeder\",1");

    // An empty answer clears the title: flag 0, and the label loses its title part.
    Dialogs().AnswerText(wxString());
    Command(designer, ID_IFP_TITLE_EDIT);
    EXPECT_EQ(titles->m_lines[3], "\"\",0");
    EXPECT_EQ(designer->GetPageLabel()->GetLabel(), wxS("3/4"));

    // Cancel leaves the section untouched.
    Dialogs().AnswerCancel();
    Command(designer, ID_IFP_TITLE_EDIT);
    EXPECT_EQ(titles->m_lines[3], "\"\",0");
}

TEST_F(IFPanelEditingGuiTest, TextTheEncodingCannotWriteIsRefusedBeforeAnythingChanges)
{
    // Written before ReadDoc and MakeDesigner, so the designer uses this encoding instead of the
    // one from SetUp.
    std::ofstream((m_dir + wxS("/initial.ini")).utf8_string(), std::ios::binary) << "[ENCODE] 3";
    auto doc = ReadDoc(kPanel);
    const std::vector<std::string> lang1 = doc->m_sections[0]->m_lines;
    wxIFPanel* designer = MakeDesigner(doc.get());
    const wxString typed = wxString::FromUTF8("\xC4\x9C" "a\xE2\x82\xAC" "b");  // the euro sign is not in ISO-8859-3
    const wxString why = wxString::FromUTF8("is not valid.\n\"\xE2\x82\xAC\" cannot be written in the text encoding "
                                            "of the file.");

    // The title is refused before anything changes: no title section is created and the designer
    // stays unmodified.
    Dialogs().AnswerText(typed);
    Dialogs().AnswerMessage(wxID_OK);
    Command(designer, ID_IFP_TITLE_EDIT);
    EXPECT_EQ(Dialogs().Last().message, wxS("Page title ") + why);
    EXPECT_EQ(Dialogs().Last().caption, wxS("Control Setting"));
    EXPECT_EQ(doc->FindSectionExact(".INTER_PANEL_TITLE"), nullptr);
    EXPECT_FALSE(designer->IsModified());

    // Ends with OK only when PressOk accepted and otherwise with Cancel, as a user giving up.
    // EditProperties is still expected to return true.
    PropDlgDriver driver([&](wxIFPropDlg& d) {
        d.m_captionTexts[0]->ChangeValue(typed);
        if (PressOk(d) != 0)
            return wxID_OK;
        return wxID_CANCEL;
    });
    Dialogs().AnswerMessage(wxID_OK);
    EXPECT_TRUE(designer->EditProperties(1));
    EXPECT_EQ(Dialogs().Last().message, wxS("Caption line 1 ") + why);
    EXPECT_EQ(designer->GetCell(1)->GetCaption(0), wxS("  Lamp"));
    // A forced write keeps language 1's lines, since the refused caption never reached the cell.
    designer->SetModified();
    designer->Write(true);
    EXPECT_EQ(doc->m_sections[0]->m_lines, lang1);
}

TEST_F(IFPanelEditingGuiTest, PreviewModeIsKeptInTheConfiguration)
{
    const wxString file = m_dir + wxS("/Velmora.ini");
    // Installed as the global configuration for this test; TearDown deletes it.
    wxConfigBase::Set(new wxFileConfig(wxS("Velmora"), wxEmptyString, file, wxEmptyString, wxCONFIG_USE_LOCAL_FILE));
    auto doc = ReadDoc(kPanel);
    wxIFPanel* designer = MakeDesigner(doc.get());
    ASSERT_FALSE(designer->GetPreviewCheck()->GetValue());
    designer->GetPreviewCheck()->SetValue(true);
    Command(designer, ID_IFP_PREVIEW, wxEVT_CHECKBOX);
    EXPECT_TRUE(designer->GetPalette().IsPreviewMode());
    // The setting is read back from the live configuration and then from a second object on the
    // same file, so it was written to disk at once.
    EXPECT_EQ(wxConfigBase::Get()->Read(wxS("/Roventa/PreviewMode"), wxS("?")), wxS("1"));
    {
        wxFileConfig onDisk(wxS("Velmora"), wxEmptyString, file, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
        EXPECT_EQ(onDisk.Read(wxS("/Roventa/PreviewMode"), wxS("?")), wxS("1"));
    }
    // A new designer built after the first is destroyed takes the stored value, both for the check
    // box and for the palette.
    m_frame->Destroy();
    wxIFPanel* next = MakeDesigner(doc.get());
    EXPECT_TRUE(next->GetPreviewCheck()->GetValue());
    EXPECT_TRUE(next->GetPalette().IsPreviewMode());
    next->GetPreviewCheck()->SetValue(false);
    Command(next, ID_IFP_PREVIEW, wxEVT_CHECKBOX);
    EXPECT_EQ(wxConfigBase::Get()->Read(wxS("/Roventa/PreviewMode"), wxS("?")), wxS("0"));
    EXPECT_FALSE(next->GetPalette().IsPreviewMode());
}

TEST_F(IFPanelEditingGuiTest, ScreenShotIsTheShownPageDrawnByItsCells)
{
    auto doc = ReadDoc(kPanel);
    wxIFPanel* designer = MakeDesigner(doc.get());
    const wxString path = m_dir + wxS("/shot.bmp");
    // The file dialog's record holds its prompt as the message and its wildcard as the value.
    Dialogs().AnswerFile(path);
    Command(designer, ID_IFP_SCREEN_SHOT);
    EXPECT_EQ(Dialogs().Last().message, wxS("Choose a file to save screen shot"));
    EXPECT_EQ(Dialogs().Last().value, wxS("Bitmap Files (*.bmp)|*.bmp"));

    wxImage shot;
    ASSERT_TRUE(shot.LoadFile(path, wxBITMAP_TYPE_BMP));
    // 560 by 320 is seven columns by four rows of 80-pixel cells.
    ASSERT_EQ(shot.GetWidth(), 560);
    ASSERT_EQ(shot.GetHeight(), 320);
    // Every cell of the shot is what the cell draws itself: the lamp at (80, 0), the empty
    // cell at (160, 0) with its black frame and light ground.
    for (int code : {0, 1, 2, 7, 27})
    {
        // Each cell is drawn by itself at 80 pixels, and the shot is compared pixel for pixel at
        // column*80, row*80.
        wxBitmap own(80, 80, 24);
        {
            wxMemoryDC dc(own);
            designer->GetCell(code)->Draw(dc, wxSize(80, 80));
        }
        const wxImage expected = own.ConvertToImage();
        const int x0 = IFLocation::ColumnOf(code) * 80;
        const int y0 = IFLocation::RowOf(code) * 80;
        int differing = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 80; ++x)
                differing += shot.GetRed(x0 + x, y0 + y) != expected.GetRed(x, y) ||
                             shot.GetGreen(x0 + x, y0 + y) != expected.GetGreen(x, y) ||
                             shot.GetBlue(x0 + x, y0 + y) != expected.GetBlue(x, y);
        EXPECT_EQ(differing, 0) << "cell " << code;
    }
    // The empty cell at (160,0) has a dark frame. Its ground's red 216 and blue 255 match table
    // entry 219, which the default palette holds in slot 15.
    EXPECT_LT(shot.GetRed(160, 0), 64);
    EXPECT_EQ(shot.GetRed(163, 3), 216);
    EXPECT_EQ(shot.GetBlue(163, 3), 255);

    // A file that cannot be written is reported; nothing is left behind.
    EXPECT_FALSE(designer->SaveScreenShot(m_dir + wxS("/missing/shot.bmp")));
    // A directory with the file's name makes the write fail through the command, which then shows
    // the message.
    const wxString taken = m_dir + wxS("/taken.bmp");
    wxFileName::Mkdir(taken);  // a directory where the file should go
    Dialogs().AnswerFile(taken);
    Dialogs().AnswerMessage(wxID_OK);
    Command(designer, ID_IFP_SCREEN_SHOT);
    EXPECT_EQ(Dialogs().Last().message, wxS("Unable to save file!"));
}

TEST_F(IFPanelEditingGuiTest, QuerySaveAnswers)
{
    auto doc = ReadDoc(kPanel);
    auto* main = new MainFrameStandIn;
    wxIFPanel* designer = MakeDesigner(doc.get(), main);
    // Unmodified: the answer is true and nothing is asked.
    EXPECT_TRUE(designer->QuerySave());
    EXPECT_EQ(Dialogs().Count(), 0u);

    const std::vector<std::string> before = doc->FindSectionExact(".INTER_PANEL_P")->m_lines;
    Drop(designer, At(0), At(5));
    // Cancel keeps the page open (false). No answers true but leaves both the modification and the
    // document as they were.
    Dialogs().AnswerMessage(wxID_CANCEL);
    EXPECT_FALSE(designer->QuerySave());
    EXPECT_EQ(Dialogs().Last().message,
              wxS("Save Changes to program?\n\nYes = Save Changes\nNo = Discard Changes\nCancel = Leave Open"));
    EXPECT_EQ(Dialogs().Last().caption, wxS("Question"));
    EXPECT_EQ(Dialogs().Last().style & wxNO_DEFAULT, 0) << "Yes saves: it stays the default";
    Dialogs().AnswerMessage(wxID_NO);
    EXPECT_TRUE(designer->QuerySave());
    EXPECT_TRUE(designer->IsModified());
    EXPECT_EQ(doc->FindSectionExact(".INTER_PANEL_P")->m_lines, before);

    Dialogs().AnswerMessage(wxID_YES);
    EXPECT_TRUE(designer->QuerySave());
    EXPECT_FALSE(designer->IsModified());
    // After Yes, the first control line is the lamp at cell 1, since Start moved to cell 5 is
    // written after it. Exactly one notice reaches the main window.
    EXPECT_EQ(doc->FindSectionExact(".INTER_PANEL_P")->m_lines[1].substr(0, 4), "1,1,");
    WaitFor([&] { return main->modified > 0; });
    EXPECT_EQ(main->modified, 1);
}

TEST_F(IFPanelEditingGuiTest, SaveWritesTheSectionsAndTellsTheMainWindowOnce)
{
    auto doc = ReadDoc(kPanel);
    auto* main = new MainFrameStandIn;
    wxIFPanel* designer = MakeDesigner(doc.get(), main);
    ASSERT_NE(designer->GetSaveButton(), nullptr);
    EXPECT_FALSE(designer->GetSaveButton()->IsEnabled());
    // The lamp moves to cell 20. In both language sections it is written as the fourth line, after
    // cells 0 and 7.
    Drop(designer, At(1), At(20));
    EXPECT_TRUE(designer->GetSaveButton()->IsEnabled());
    Command(designer, ID_IFP_SAVE);
    EXPECT_FALSE(designer->GetSaveButton()->IsEnabled());
    EXPECT_FALSE(designer->IsModified());
    for (const char* key : {".INTER_PANEL_P", ".INTER_PANEL_LANG3_P"})
    {
        const std::vector<std::string>& lines = doc->FindSectionExact(key)->m_lines;
        EXPECT_EQ(lines[3].substr(0, 5), "20,1,") << key;
    }
    WaitFor([&] { return main->modified > 0; });
    // Flushed after the first notice, so that a second one would arrive before the count is
    // checked.
    FlushEvents();
    EXPECT_EQ(main->modified, 1);
    // Writing again without changes tells nobody.
    designer->Write(false);
    FlushEvents();
    EXPECT_EQ(main->modified, 1);

    // The record outlives Save; undoing it is a change to save again.
    Command(designer, ID_IFP_UNDO);
    EXPECT_EQ(designer->GetCell(1)->GetKind(), IFControlKind::PilotLight);
    EXPECT_TRUE(designer->IsModified());
    EXPECT_TRUE(designer->GetSaveButton()->IsEnabled());
}

TEST_F(IFPanelEditingGuiTest, LanguageButtonsSkipMissingLanguages)
{
    auto doc = ReadDoc(kPanel);
    wxIFPanel* designer = MakeDesigner(doc.get());
    // kPanel has languages 1 and 3 only. Next skips language 2 (index 1), wraps from 3 back to 1,
    // and Prev wraps the other way.
    EXPECT_TRUE(designer->GetLanguageButton(true)->IsEnabled());
    EXPECT_EQ(designer->GetLanguageLabel()->GetLabel(), wxS("(Language 1 Default)"));
    Command(designer, ID_IFP_NEXT_LANGUAGE);
    EXPECT_EQ(designer->GetLanguage(), 2);
    EXPECT_EQ(designer->GetLanguageLabel()->GetLabel(), wxS("(Language 3)"));
    EXPECT_EQ(designer->GetCell(0)->GetCaption(0), wxS("  Anfang"));
    Command(designer, ID_IFP_NEXT_LANGUAGE);
    EXPECT_EQ(designer->GetLanguage(), 0);
    Command(designer, ID_IFP_PREV_LANGUAGE);
    EXPECT_EQ(designer->GetLanguage(), 2);

    // With changes it asks first: Cancel stays, OK writes and goes on.
    Drop(designer, At(0), At(4));
    // Cancel keeps the language and the change. OK writes first, so language 1 then shows Start at
    // cell 4.
    Dialogs().AnswerMessage(wxID_CANCEL);
    Command(designer, ID_IFP_NEXT_LANGUAGE);
    EXPECT_EQ(designer->GetLanguage(), 2);
    EXPECT_TRUE(designer->IsModified());
    Dialogs().AnswerMessage(wxID_OK);
    Command(designer, ID_IFP_NEXT_LANGUAGE);
    EXPECT_EQ(Dialogs().Last().caption, wxS("Question"));
    EXPECT_EQ(designer->GetLanguage(), 0);
    EXPECT_FALSE(designer->IsModified());
    EXPECT_EQ(designer->GetCell(4)->GetCaption(0), wxS("  Start"));

    // One language: the buttons go off; two again: they come back.
    auto single = ReadDoc(".INTER_PANEL_P\r\n.END\r\n");
    // With one language section the buttons are off and SwitchLanguage stays at 0. With no panel
    // section it also stays at 0, and binding kPanel again turns the buttons back on.
    designer->SetDocument(single.get());
    EXPECT_FALSE(designer->GetLanguageButton(true)->IsEnabled());
    designer->SwitchLanguage(1);  // never loops, stays
    EXPECT_EQ(designer->GetLanguage(), 0);
    auto none = ReadDoc(".AUXDATA\r\n.END\r\n");
    designer->SetDocument(none.get());
    designer->SwitchLanguage(-1);
    EXPECT_EQ(designer->GetLanguage(), 0);
    designer->SetDocument(doc.get());
    EXPECT_TRUE(designer->GetLanguageButton(false)->IsEnabled());
}

// A look at the designer after some editing and at "Control Properties" of two kinds, for
// the eye (ROVENTA_SCREENSHOTS=<dir>).
TEST_F(IFPanelEditingGuiTest, Screenshot)
{
    // Skipped unless the variable is set. The pictures are of the whole root window, taken with
    // the import command.
    const char* dir = getenv("ROVENTA_SCREENSHOTS");
    if (dir == nullptr)
        GTEST_SKIP() << "set ROVENTA_SCREENSHOTS to a directory to take the screenshots";
    auto doc = ReadDoc(kPanel);
    wxIFPanel* designer = MakeDesigner(doc.get(), nullptr, true);
    m_frame->Move(0, 0);
    // Toolbox entries at 14 and 15, the lamp in the holder and a four-block window with background
    // colour index 8 give the picture some variety.
    Drop(designer, At(IFLocation::kToolboxFirst + 5), At(14));
    Drop(designer, At(IFLocation::kToolboxFirst + 4), At(15));
    Drop(designer, At(1), At(IFLocation::kHolder));
    PropDlgDriver driver([](wxIFPropDlg& d) {
        d.m_windowCountText->ChangeValue(wxS("4"));
        d.m_backColourPicker->SetIndex(8);
        return PressOk(d);
    });
    designer->EditProperties(7);
    designer->Refresh();
    // A predicate that never holds turns WaitFor into a pause that keeps handling events until its
    // limit.
    WaitFor([] { return false; }, 500);
    wxExecute(wxS("import -window root ") + wxString::FromUTF8(dir) + wxS("/designer-edited.png"), wxEXEC_SYNC);
    for (int code : {14, 15, 0, 7})
    {
        // Built and shown without ShowModal, so no driver is involved; each dialog is hidden again
        // after its picture.
        wxIFPropDlg dialog(m_frame, wxID_ANY, wxS("Control Properties"), wxPoint(0, 0), &designer->GetPalette());
        dialog.SetControl(designer->GetCell(code));
        dialog.BuildWidgets();
        dialog.Show();
        WaitFor([] { return false; }, 400);
        wxExecute(wxS("import -window root ") + wxString::FromUTF8(dir) + wxString::Format(wxS("/propdlg-%d.png"), code), wxEXEC_SYNC);
        dialog.Hide();
    }
}

// Beside a read-only language the series switch would drop the later pages from the other
// languages only: it is refused with the read-only message before its question, and a Save
// then writes what a fresh designer shows as before.
TEST_F(IFPanelEditingGuiTest, TheSeriesSwitchBesideAReadOnlyLanguageIsRefusedBeforeItsQuestion)
{
    auto doc = ReadDoc(kReadOnlyBesideEightPagesFile);
    const std::vector<std::string> lang1 = doc->FindSectionExact(".INTER_PANEL_P")->m_lines;
    Dialogs().AnswerMessage(wxID_OK);  // "Cannot read ... (Language 1)"
    wxIFPanel* designer = MakeDesigner(doc.get(), new MainFrameStandIn);
    ASSERT_EQ(designer->GetPageCount(), 8);
    Dialogs().AnswerMessage(wxID_OK);  // read again in language 2
    Command(designer, ID_IFP_NEXT_LANGUAGE);
    ASSERT_EQ(designer->GetLanguage(), 1);

    const size_t before = Dialogs().Count();
    Dialogs().AnswerMessage(wxID_YES);  // were the question asked, it would be taken
    auto* four = wxDynamicCast(designer->FindWindow(ID_IFP_FOUR_PAGES), wxRadioButton);
    ASSERT_NE(four, nullptr);
    // Refused before the question: the queued Yes stays unused, the radio button goes back off,
    // and the eight pages remain.
    four->SetValue(true);
    Command(designer, ID_IFP_FOUR_PAGES, wxEVT_RADIOBUTTON);
    ASSERT_EQ(Dialogs().Count(), before + 1);
    EXPECT_EQ(Dialogs().Last().caption, wxS("Message"));
    EXPECT_NE(Dialogs().Last().message.Find(wxS("so this change would also change the section of Language 1.")),
              wxNOT_FOUND);
    EXPECT_NE(Dialogs().Last().message.Find(wxS("Language 1 (\".INTER_PANEL_P\") could not be read")), wxNOT_FOUND);
    EXPECT_EQ(designer->GetPageCount(), 8);
    EXPECT_FALSE(four->GetValue());
    EXPECT_FALSE(designer->IsModified());

    // The caption of Loc 0 is language 2's own; Save, then a fresh designer shows the same.
    EXPECT_TRUE(TypeCaption(designer, 0, 0, wxS("  Licht")));
    // Forces the write, so Save rewrites the sections even though language 1's must stay.
    designer->SetModified();
    // Taken before Save and compared with a fresh designer over the written document.
    const auto shown = ShownLanguages(designer);
    Command(designer, ID_IFP_SAVE);
    EXPECT_EQ(doc->FindSectionExact(".INTER_PANEL_P")->m_lines, lang1);
    EXPECT_EQ(doc->FindSectionExact(".INTER_PANEL_LANG2_P")->m_lines,
              (std::vector<std::string>{".INTER_PANEL_LANG2_P",
                                        "0,1,\"  Licht\",\"  Bereit\",\" \",\" \",10,9,4,3,1001,0",
                                        "120,1,\"  Lampe120\",\"  Y\",\" \",\" \",10,9,4,3,1002,0", ".END"}));
    // Answers the language 1 notice that the fresh designer shows on reading.
    Dialogs().AnswerMessage(wxID_OK);
    wxIFPanel* again = MakeDesigner(doc.get());
    EXPECT_EQ(again->GetPageCount(), 8);
    EXPECT_EQ(ShownLanguages(again), shown);
}

// With every language complete the switch asks first, drops pages 5 to 8 from every section
// alike, and is a change that Save writes.
TEST_F(IFPanelEditingGuiTest, TheSeriesSwitchOfACompletePanelIsAChangeToSave)
{
    std::string text = kReadOnlyBesideEightPagesFile;
    // Replaces the fourteen-character caption with eight characters, so the fixture reads
    // completely in every language.
    text.replace(text.find("Emergency Stop"), 14, "  E-Stop");
    auto doc = ReadDoc(text);
    wxIFPanel* designer = MakeDesigner(doc.get(), new MainFrameStandIn);
    ASSERT_EQ(designer->GetPageCount(), 8);
    Dialogs().AnswerMessage(wxID_YES);
    // Yes drops pages 5 to 8. After Save no line of either section starts with "120,", the code of
    // a cell on a later page.
    EXPECT_TRUE(designer->SetEightPages(false));
    EXPECT_EQ(Dialogs().Last().caption, wxS("Question"));
    EXPECT_EQ(Dialogs().Last().style & wxNO_DEFAULT, wxNO_DEFAULT) << "Yes drops pages 5 to 8 at the next save";
    EXPECT_EQ(designer->GetPageCount(), 4);
    EXPECT_TRUE(designer->IsModified());
    EXPECT_TRUE(designer->GetSaveButton()->IsEnabled());
    const auto shown = ShownLanguages(designer);
    Command(designer, ID_IFP_SAVE);
    for (const char* key : {".INTER_PANEL_P", ".INTER_PANEL_LANG2_P"})
        for (const std::string& line : doc->FindSectionExact(key)->m_lines)
            EXPECT_NE(line.rfind("120,", 0), 0u) << key;
    wxIFPanel* again = MakeDesigner(doc.get());
    EXPECT_EQ(again->GetPageCount(), 4);
    EXPECT_EQ(ShownLanguages(again), shown);
}

// "Control Properties" stores what was typed or refuses it: a Monitor Command Push Button's
// command string longer than it keeps, a Digital Switch's limit that is no number; what was
// stored is written and read back as shown.
TEST_F(IFPanelEditingGuiTest, PropertiesAreStoredAsTypedOrRefused)
{
    // The file's command string has eighty characters, more than the seventy-five that may be
    // typed.
    const std::string command80(80, 'c');
    const std::string command75(75, 'c');
    auto doc = ReadDoc(".INTER_PANEL_P\r\n"
                       "0,10,\" Monitor\",\" Command\",\"   Push\",\"  Button\",10,4,3,1,\"" + command80 + "\",0\r\n"
                       "1,6,\" Digital\",\"  Switch\",10,9,2,1,0,0,1,1,1,-1,100.000000,0.000000,0\r\n"
                       ".END\r\n");
    wxIFPanel* designer = MakeDesigner(doc.get());
    struct Case
    {
        const char* what;
        int cell;
        std::function<void(wxIFPropDlg&)> type;
        const char* refusal;  // the start of the message; null: stored
    };
    // The cases run in order on one document, and each starts from what the case before it left.
    const Case cases[] = {
        {"command string of 80 from the file, left as shown", 0,
         [&](wxIFPropDlg& d) { EXPECT_EQ(d.m_commandText->GetValue(), wxString::FromUTF8(command80)); }, nullptr},
        {"command string of 80 from the file, one character changed", 0,
         [&](wxIFPropDlg& d) { d.m_commandText->ChangeValue(wxString::FromUTF8(command75) + wxS("ccccd")); },
         "Command String is not valid.\nA command string keeps at most 75 characters."},
        {"upper 0x10", 1, [](wxIFPropDlg& d) { d.m_upperText->ChangeValue(wxS("0x10")); }, "Upper limit is not valid."},
        {"num sigs 17", 1, [](wxIFPropDlg& d) { d.m_signalCountText->ChangeValue(wxS("17")); },
         "Num Sigs is not valid (Range:0-16)"},
        {"command string of 75", 0,
         [&](wxIFPropDlg& d) { d.m_commandText->ChangeValue(wxString::FromUTF8(command75)); }, nullptr},
        {"upper 16", 1, [](wxIFPropDlg& d) { d.m_upperText->ChangeValue(wxS("16")); }, nullptr},
    };
    for (const Case& c : cases)
    {
        // Snapshots of the section and of the cell, to show that a refused case changes neither.
        const std::vector<std::string> lines = doc->m_sections[0]->m_lines;
        const IFControl before = *designer->GetCell(c.cell);
        const size_t count = Dialogs().Count();
        PropDlgDriver driver([&](wxIFPropDlg& d) {
            c.type(d);
            if (PressOk(d) != 0)
                return wxID_OK;
            return wxID_CANCEL;  // refused: the user gives up
        });
        // A message answer is queued only for the cases that expect a refusal.
        if (c.refusal)
            Dialogs().AnswerMessage(wxID_OK);
        EXPECT_TRUE(designer->EditProperties(c.cell)) << c.what;
        if (c.refusal)
        {
            ASSERT_EQ(Dialogs().Count(), count + 1) << c.what;
            EXPECT_EQ(Dialogs().Last().caption, wxS("Control Setting")) << c.what;
            EXPECT_TRUE(Dialogs().Last().message.StartsWith(wxString::FromUTF8(c.refusal))) << c.what;
            EXPECT_TRUE(designer->GetCell(c.cell)->SameSettings(before)) << c.what;
        }
        else
        {
            EXPECT_EQ(Dialogs().Count(), count) << c.what;
        }
        designer->SetModified();
        const auto shown = ShownLanguages(designer);
        designer->Write(true);
        // Refused or left as it was, the line keeps its bytes.
        const bool leftAlone = c.cell == 0 && designer->GetCell(0)->GetCommandString().length() == command80.size();
        // Case 0 leaves the eighty-character command as read, so its line must keep its bytes
        // through the forced write.
        if (c.refusal || leftAlone)
        {
            EXPECT_EQ(doc->m_sections[0]->m_lines, lines) << c.what;
        }
        // A fresh designer over what was written must show what this one showed.
        wxIFPanel* again = MakeDesigner(doc.get());
        EXPECT_EQ(ShownLanguages(again), shown) << c.what;
    }
    // After all cases the command has seventy-five characters and the upper limit is written as
    // 16.000000.
    EXPECT_EQ(doc->m_sections[0]->m_lines[1],
              "0,10,\" Monitor\",\" Command\",\"   Push\",\"  Button\",10,4,3,1,\"" + command75 + "\",0");
    EXPECT_EQ(doc->m_sections[0]->m_lines[2],
              "1,6,\" Digital\",\"  Switch\",10,9,2,1,0,0,1,1,1,-1,16.000000,0.000000,0");

    // Typed keys: the field takes no more than a command string keeps, as a caption field
    // takes no 11th character (a longer one from the file was shown whole above, kept while
    // left alone and refused rather than cut once changed).
    m_frame->Show();
    // The frame is shown so that the dialog can be shown on screen and take keyboard focus.
    wxIFPropDlg dialog(m_frame, wxID_ANY, wxS("Control Properties"), wxDefaultPosition, &designer->GetPalette());
    dialog.SetControl(designer->GetCell(0));
    dialog.BuildWidgets();
    dialog.Show();
    ASSERT_TRUE(WaitFor([&] { return dialog.IsShownOnScreen(); }));
    dialog.m_commandText->ChangeValue(wxString());
    dialog.m_commandText->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == dialog.m_commandText; }));
    wxUIActionSimulator keys;
    keys.Text(std::string(80, 'k').c_str());
    // Waits until seventy-five characters have arrived, then flushes the rest of the keys, so that
    // the exact length is checked only afterwards.
    ASSERT_TRUE(WaitFor([&] { return dialog.m_commandText->GetValue().length() >= 75; }));
    FlushEvents();
    EXPECT_EQ(dialog.m_commandText->GetValue(), wxString(wxS('k'), 75));
    dialog.Hide();
}

// "Control Properties" opened on every control of the sample files, in every language, and
// on every freshly dropped toolbox sample: "Ok" without a change closes without a word
// (hidden fields and values the file holds beyond what may be typed included), and Save
// gives the sections back byte for byte.
TEST_F(IFPanelEditingGuiTest, OkWithoutAChangeIsAcceptedAndKeepsTheBytes)
{
    // Lines of every inter-panel section, compared before and after the write.
    auto sections = [](const BackupDocument& doc) {
        std::vector<std::vector<std::string>> lines;
        for (const InterPanelData* section : doc.m_interPanelData)
            lines.push_back(section->m_lines);
        return lines;
    };
    auto okEverywhere = [&](wxIFPanel* designer, const char* what) {
        for (int code = 0; code < IFLocation::kCells; ++code)
        {
            const wxIFControl* cell = designer->GetCell(code);
            // Undefined kinds and later string-window blocks (window count 0) are skipped, since
            // properties are only opened for a window's left-most block.
            if (!IFControlKind::IsDefined(cell->GetKind()) ||
                (cell->GetKind() == IFControlKind::StringWindow && cell->GetWindowCount() == 0))
                continue;
            const size_t count = Dialogs().Count();
            int closedWith = -1;
            PropDlgDriver driver([&](wxIFPropDlg& d) {
                closedWith = PressOk(d);
                // A refusal, PressOk returning 0, ends the dialog with Cancel. The test expects OK
                // and no new dialog.
                return closedWith == 0 ? wxID_CANCEL : closedWith;
            });
            EXPECT_TRUE(designer->EditProperties(code)) << what << " cell " << code;
            EXPECT_EQ(closedWith, wxID_OK) << what << " cell " << code;
            EXPECT_EQ(Dialogs().Count(), count) << what << " cell " << code << ": " << Dialogs().Last().message;
        }
    };
    for (const char* name : {"panel-p.as", "panel-rt.as"})
    {
        auto doc = std::make_unique<BackupDocument>();
        std::ifstream in(std::string(ROVENTA_TEST_DATA) + "/ifpanel/" + name, std::ios::binary);
        ASSERT_TRUE(doc->Read(in)) << name;
        const auto before = sections(*doc);
        // The notice of the files' undefined controls, at the read and at each language.
        Dialogs().AnswerMessage(wxID_OK);
        wxIFPanel* designer = MakeDesigner(doc.get());
        for (int language = 0; language < kIFLanguages; ++language)
        {
            // Only languages that have a section and may be written are driven. Each switch reads
            // again and shows the notice, so an answer is queued before every switch around all
            // the languages.
            if (designer->GetSections().GetLanguageSection(language) && designer->GetSections().IsWritable(language))
                okEverywhere(designer, name);
            Dialogs().AnswerMessage(wxID_OK);
            designer->SwitchLanguage(1);
        }
        // Every queued answer must have been used, so no notice was left unshown.
        EXPECT_EQ(Dialogs().PendingAnswers(), 0u) << name;
        designer->SetModified();
        designer->Write(true);
        EXPECT_EQ(sections(*doc), before) << name;
        m_frame->Destroy();
    }

    auto doc = ReadDoc(".INTER_PANEL_P\r\n.END\r\n");
    wxIFPanel* designer = MakeDesigner(doc.get());
    ASSERT_TRUE(designer->SetEightPages(true));  // every toolbox entry shown
    // Each toolbox entry is dropped on a cell of its own.
    for (int entry = 0; entry < IFLocation::kToolboxCount; ++entry)
        Drop(designer, At(IFLocation::kToolboxFirst + entry), At(IFLocation::Code(0, 2 * (entry / 7), entry % 7)));
    // Written once first, so the baseline holds the dropped controls in their written form; Ok on
    // each of them must not change it.
    designer->Write(true);
    const auto dropped = sections(*doc);
    okEverywhere(designer, "toolbox");
    designer->SetModified();
    designer->Write(true);
    EXPECT_EQ(sections(*doc), dropped);
}

// Under CP932 a caption read from FA 4A ("Ⅰ", which CP932 writes as 87 54) is held: the page
// opens without a word, shows the caption, and Save gives the line back byte for byte while
// a changed caption of the line is written.
TEST_F(IFPanelEditingGuiTest, ACaptionOfTwoByteFormsIsHeldUnderCp932)
{
    // Selects CP932 before reading, as in the test's own description.
    std::ofstream((m_dir + wxS("/initial.ini")).utf8_string(), std::ios::binary) << "[ENCODE] 27";
    auto doc = ReadDoc(".INTER_PANEL_P\r\n"
                       "0,2,\"\xFA\x4A\x95\x5C\",\"  Stop\",\" \",\" \",10,4,3,2001,-1\r\n"
                       ".END\r\n");
    wxIFPanel* designer = MakeDesigner(doc.get());
    // The page opens without a notice and stays editable.
    EXPECT_EQ(Dialogs().Count(), 0u);
    EXPECT_FALSE(designer->GetEditor().IsReadOnly());
    EXPECT_EQ(designer->GetCell(0)->GetCaption(0), wxString::FromUTF8("\xE2\x85\xA0\xE8\xA1\xA8"));
    EXPECT_TRUE(TypeCaption(designer, 0, 1, wxS("  Halt")));
    designer->SetModified();
    const auto shown = ShownLanguages(designer);
    designer->Write(true);
    EXPECT_EQ(doc->m_sections[0]->m_lines[1], "0,2,\"\xFA\x4A\x95\x5C\",\"  Halt\",\" \",\" \",10,4,3,2001,-1");
    wxIFPanel* again = MakeDesigner(doc.get());
    EXPECT_EQ(Dialogs().Count(), 0u);
    EXPECT_EQ(ShownLanguages(again), shown);

    // One character of that caption changed: "Ⅰ" beside it keeps FA 4A.
    EXPECT_TRUE(TypeCaption(again, 0, 0, wxString::FromUTF8("\xE2\x85\xA0\xE8\xA1\xA8X")));
    again->SetModified();
    again->Write(true);
    EXPECT_EQ(doc->m_sections[0]->m_lines[1], "0,2,\"\xFA\x4A\x95\x5CX\",\"  Halt\",\" \",\" \",10,4,3,2001,-1");
}

// Title Edit under CP932 on a title read from FA 4A 95 5C ("Ⅰ表"): "Ok" without a change
// writes the line as it was, and a changed character leaves the others their bytes.
TEST_F(IFPanelEditingGuiTest, TitleEditKeepsTheBytesOfUnchangedCharactersUnderCp932)
{
    std::ofstream((m_dir + wxS("/initial.ini")).utf8_string(), std::ios::binary) << "[ENCODE] 27";
    auto doc = ReadDoc(".INTER_PANEL_P\r\n.END\r\n"
                       ".INTER_PANEL_TITLE\r\n\"\xFA\x4A\x95\x5C\",1\r\n\"\xFA\x40\",1\r\n.END\r\n");
    SectionData* titles = doc->FindSectionExact(".INTER_PANEL_TITLE");
    ASSERT_NE(titles, nullptr);
    const std::vector<std::string> lines = titles->m_lines;
    wxIFPanel* designer = MakeDesigner(doc.get());
    const wxString title = wxString::FromUTF8("\xE2\x85\xA0\xE8\xA1\xA8");
    struct Case
    {
        const char* what;
        wxString typed;
        std::string line;
    };
    const Case cases[] = {
        {"left as shown", title, "\"\xFA\x4A\x95\x5C\",1"},
        {"one character added", title + wxS("X"), "\"\xFA\x4A\x95\x5CX\",1"},
        {"the first character changed", wxS("A") + title.Mid(1) + wxS("X"), "\"A\x95\x5CX\",1"},
    };
    for (const Case& c : cases)
    {
        // Each case starts from the original lines read again, so the cases do not depend on one
        // another.
        titles->m_lines = lines;
        designer->Read();
        Dialogs().AnswerText(c.typed);
        Command(designer, ID_IFP_TITLE_EDIT);
        // Only page 1's line may change; page 2's line must keep its bytes.
        EXPECT_EQ(titles->m_lines[1], c.line) << c.what;
        EXPECT_EQ(titles->m_lines[2], lines[2]) << c.what;
    }
}
