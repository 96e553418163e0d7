// The main window with an open designer page: Save writes the designer's changes quietly,
// closing the window or the page asks about them.

#include "StyledTextCtrl.h"  // first: see there

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "BackupDocument.h"
#include "EditPanel.h"
#include "SectionData.h"
#include "CommandIds.h"
#include "app/FrameCommandSupport.h"
#include "IFPanel.h"
#include "ProgramEvents.h"
#include "PropDlgDriver.h"
#include "TreeMenus.h"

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

    // The middle of a place of the designer (a cell, a toolbox sample, the delete target) in
    // its page coordinates, at whatever zoom the notebook gives it.
    static wxPoint Middle(wxIFPanel* designer, int code)
    {
        if (code == IFLocation::kDelete)
        {
            const wxRect bin = designer->GetDeleteRect();
            return bin.GetPosition() + bin.GetSize() / 2;
        }
        wxWindow* place = code >= IFLocation::kToolboxFirst ? designer->GetToolboxEntry(code - IFLocation::kToolboxFirst)
                                                            : designer->GetCell(code);
        return place->GetPosition() + place->GetSize() / 2;
    }

    // The ways the designer writes its sections into the document: the file's Save (quietly),
    // its own "Save" button, and its save question when its page closes.
    enum class DesignerWrite
    {
        FileSave,
        SaveButton,
        PageClosed
    };

    void WriteDesigner(MainFrame* frame, wxIFPanel* designer, DesignerWrite how)
    {
        switch (how)
        {
        case DesignerWrite::FileSave:
            RunCommand(frame, ID_SAVE);
            break;
        case DesignerWrite::SaveButton:
        {
            wxCommandEvent save(wxEVT_BUTTON, ID_IFP_SAVE);
            designer->OnCommand(save);
            break;
        }
        case DesignerWrite::PageClosed:
            Dialogs().AnswerMessage(wxID_YES);  // "Save Changes to program?"
            EXPECT_TRUE(ClosePageAllowed(frame, 0));
            break;
        }
        FlushEvents();
    }

    // A left press on one place and the release on another, as the page receives them.
    static void Drop(wxIFPanel* designer, int from, int to)
    {
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.SetPosition(Middle(designer, from));
        designer->OnLeftDown(down);
        wxMouseEvent up(wxEVT_LEFT_UP);
        up.SetPosition(Middle(designer, to));
        designer->OnLeftUp(up);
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

// A page title is written into the document at once: the file counts as changed even when
// the page's own changes are then discarded.
TEST_F(MainFrameDesignerPagesTest, TitleEditMarksTheDocument)
{
    MainFrame* frame = OpenBytes(kFile);
    frame->OpenInterfacePanel();
    auto* designer = wxDynamicCast(frame->m_notebook->GetPage(0), wxIFPanel);
    ASSERT_NE(designer, nullptr);
    ASSERT_FALSE(frame->m_modified);
    Dialogs().AnswerText(wxS("Feeder"));
    wxCommandEvent edit(wxEVT_BUTTON, ID_IFP_TITLE_EDIT);
    designer->OnCommand(edit);
    FlushEvents();
    EXPECT_TRUE(frame->m_modified);

    Dialogs().AnswerMessage(wxID_NO);
    EXPECT_TRUE(ClosePageAllowed(frame, 0));
    Dialogs().AnswerMessage(wxID_NO);
    EXPECT_FALSE(frame->Close());
    EXPECT_EQ(Dialogs().Last().caption, wxS("Close without saving?"));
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

TEST_F(MainFrameDesignerPagesTest, TheReloadQuestionNamesTheDesignerWithChanges)
{
    MainFrame* frame = nullptr;
    ASSERT_NE(OpenAndEdit(frame), nullptr);
    m_dir.Write(wxS("robot.vq"), std::string(kFile) + ".PROGRAM added()\r\n.END\r\n");
    Dialogs().AnswerMessage(wxID_NO);
    frame->CheckFileChanged();
    EXPECT_EQ(Dialogs().Last().caption, wxS("File Changed"));
    EXPECT_EQ(Dialogs().Last().message,
              wxS("The current file has been changed outside this program.  Do you want to reload the file?\n\n"
                  "A reload discards the unsaved changes of these pages:\n    Interface Panel\n\n"
                  "Yes = Reload File\nNo = Leave Open"));
    EXPECT_TRUE(frame->DesignerPageModified(frame->m_notebook->GetPage(0)));
}

// A panel built from nothing in the main window, saved, and found again after the file is
// opened anew.
TEST_F(MainFrameDesignerPagesTest, BuildAPanelSaveAndReopen)
{
    MainFrame* frame = OpenBytes(".AUXDATA\r\nVERSION 1\r\n.END\r\n");
    RunCommand(frame, ID_CREATE_INTERFACE_PANEL);
    ASSERT_NE(frame->m_document->FindSectionExact(".INTER_PANEL_P"), nullptr);
    frame->OpenInterfacePanel();
    FlushEvents();
    auto* designer = wxDynamicCast(frame->m_notebook->GetPage(0), wxIFPanel);
    ASSERT_NE(designer, nullptr);

    Drop(designer, IFLocation::kToolboxFirst + 0, 0);  // pilot light
    Drop(designer, IFLocation::kToolboxFirst + 8, 2);  // string window
    Drop(designer, IFLocation::kToolboxFirst + 3, 8);  // 2-position switch
    Drop(designer, IFLocation::kToolboxFirst + 1, 9);  // push button, then thrown away
    Drop(designer, 9, IFLocation::kDelete);
    {
        PropDlgDriver driver([](wxIFPropDlg& d) {
            if (d.m_control->GetKind() == IFControlKind::PilotLight)
            {
                d.m_captionTexts[0]->ChangeValue(wxS("Ready"));
                ClickDialogButton(&d, wxIFPropDlg::kCentreFirstId);
                d.m_stateSignalTexts[1]->ChangeValue(wxS("1005"));
            }
            else
                d.m_windowCountText->ChangeValue(wxS("3"));
            return PressOk(d);
        });
        designer->EditProperties(0);
        designer->EditProperties(2);
    }
    Dialogs().AnswerText(wxS("Main"));
    wxCommandEvent titleEdit(wxEVT_BUTTON, ID_IFP_TITLE_EDIT);
    designer->OnCommand(titleEdit);
    FlushEvents();
    RunCommand(frame, ID_SAVE);
    EXPECT_FALSE(frame->m_modified);

    if (const char* dir = getenv("ROVENTA_SCREENSHOTS"))
    {
        WaitFor([] { return false; }, 300);
        wxExecute(wxS("import -window root ") + wxString::FromUTF8(dir) + wxS("/designer-built.png"), wxEXEC_SYNC);
    }

    Dialogs().AnswerMessage(wxID_NO);  // "Save Changes to existing file before opening new?"
    frame->OpenFile(m_file);
    ASSERT_EQ(frame->m_notebook->GetPageCount(), 0u);
    frame->OpenInterfacePanel();
    designer = wxDynamicCast(frame->m_notebook->GetPage(0), wxIFPanel);
    ASSERT_NE(designer, nullptr);
    const wxIFControl* light = designer->GetCell(0);
    EXPECT_EQ(light->GetKind(), IFControlKind::PilotLight);
    EXPECT_EQ(light->GetCaption(0), wxS("  Ready   "));
    EXPECT_EQ(light->GetLampSignal(), 1005);
    EXPECT_EQ(designer->GetCell(2)->GetWindowCount(), 3);
    EXPECT_EQ(designer->GetCell(4)->GetKind(), IFControlKind::StringWindow);
    EXPECT_EQ(designer->GetCell(5)->GetKind(), IFControlKind::Empty);
    EXPECT_EQ(designer->GetCell(8)->GetKind(), IFControlKind::Switch2Pos);
    EXPECT_EQ(designer->GetCell(9)->GetKind(), IFControlKind::Empty);
    EXPECT_EQ(designer->GetPageLabel()->GetLabel(), wxS("1/4 Title: \"Main\""));
    EXPECT_FALSE(designer->IsModified());
}

// Save writes the designer's changes into the document quietly; when the file then cannot
// be written, those changes are the document's unsaved changes, and closing asks.
TEST_F(MainFrameDesignerPagesTest, AFailedSaveKeepsTheDesignerChangesUnsaved)
{
    MainFrame* frame = nullptr;
    wxIFPanel* designer = OpenAndEdit(frame);
    ASSERT_NE(designer, nullptr);
    // The file's folder has gone meanwhile.
    const wxString gone = m_dir.File(wxS("gone/robot.vq"));
    frame->m_path = gone;
    Dialogs().AnswerMessage(wxID_OK);
    RunCommand(frame, ID_SAVE);
    FlushEvents();
    EXPECT_EQ(Dialogs().Last().message, wxS("Unable to save file!"));
    EXPECT_FALSE(designer->IsModified()) << "the changes are in the document now";
    EXPECT_TRUE(frame->m_modified);

    Dialogs().AnswerMessage(wxID_NO);
    EXPECT_FALSE(frame->Close());
    EXPECT_EQ(Dialogs().Last().caption, wxS("Close without saving?"));
}

// The page's "Save" button disables itself once it has written: the keyboard must still
// reach the main window, so that Ctrl+S right after it saves the file.
TEST_F(MainFrameDesignerPagesTest, CtrlSRightAfterThePagesSaveButtonSavesTheFile)
{
    MainFrame* frame = nullptr;
    wxIFPanel* designer = OpenAndEdit(frame);
    ASSERT_NE(designer, nullptr);
    frame->Raise();
    FlushEvents();
    wxButton* save = designer->GetSaveButton();
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(save->IsEnabled());

    wxUIActionSimulator user;
    const wxRect button = save->GetScreenRect();
    user.MouseMove(button.GetPosition() + wxPoint(button.width / 2, button.height / 2));
    FlushEvents();
    user.MouseClick();
    ASSERT_TRUE(WaitFor([&] { return !save->IsEnabled(); }));
    FlushEvents();
    user.Char('S', wxMOD_CONTROL);
    EXPECT_TRUE(WaitFor([&] { return FileBytes(m_file).find("Pilot") != std::string::npos; }));
    EXPECT_FALSE(frame->m_modified);
}

// Save with panel text changed in an edit page opened before the designer, and the designer
// changed too: the user chose to save the text ("Yes = Save Text Changes", the designer may
// lose its changes), so the file gets the text, and the designer shows it afterwards.
TEST_F(MainFrameDesignerPagesTest, SaveKeepsPanelTextSavedFromAnEditPage)
{
    MainFrame* frame = OpenBytes(kFile);
    frame->OpenEditPage(frame->m_document->FindSectionExact(".INTER_PANEL_P"));
    auto* edit = dynamic_cast<wxEditPanel*>(frame->m_notebook->GetPage(0));
    ASSERT_NE(edit, nullptr);
    wxStyledTextCtrl* stc = edit->GetTextCtrl();
    const int at = stc->FindText(0, stc->GetLength(), wxS("Start"));
    ASSERT_GE(at, 0);
    stc->SetSelection(at, at + 5);
    stc->ReplaceSelection(wxS("Begin"));
    FlushEvents();
    ASSERT_TRUE(edit->IsModified());

    frame->OpenInterfacePanel();
    auto* designer = wxDynamicCast(frame->m_notebook->GetPage(1), wxIFPanel);
    ASSERT_NE(designer, nullptr);
    designer->CopyControl(IFLocation::kToolboxFirst, 10);
    designer->SetModified();

    Dialogs().AnswerMessage(wxID_YES);  // save the text
    Dialogs().AnswerMessage(wxID_OK);   // the designer shows the text
    RunCommand(frame, ID_SAVE);
    FlushEvents();
    const std::string bytes = FileBytes(m_file);
    EXPECT_NE(bytes.find("\"  Begin\""), std::string::npos) << bytes;
    EXPECT_EQ(designer->GetCell(0)->GetCaption(0), wxS("  Begin"));
}

// A string window of 2,147,483,647 cells opened from the main window: the line is refused,
// its cell shows that it holds something, an edit of the language is refused, and Save
// leaves the file as it was.
TEST_F(MainFrameDesignerPagesTest, HugeStringWindowLineIsRefusedAndKept)
{
    const std::string bytes = ".INTER_PANEL_P\r\n"
                              "0,2,\"  Start\",\"  Cycle\",\" \",\" \",10,4,3,2001,-1\r\n"
                              "1,9,1,2147483647,0\r\n"
                              ".END\r\n"
                              ".INTER_PANEL_COLOR_P\r\n"
                              "182,3,224,244,28,159,252,255,251,255,0,31,2,241,52,219,\r\n"
                              ".END\r\n";
    MainFrame* frame = OpenBytes(bytes);
    Dialogs().AnswerMessage(wxID_OK);
    frame->OpenInterfacePanel();
    auto* designer = wxDynamicCast(frame->m_notebook->GetPage(0), wxIFPanel);
    ASSERT_NE(designer, nullptr);
    ASSERT_EQ(Dialogs().Count(), 1u);
    EXPECT_TRUE(Dialogs().Last().message.StartsWith(wxS("Cannot read Interface Panel contents correctly.")));
    EXPECT_EQ(designer->GetCell(0)->GetKind(), IFControlKind::PushButton);
    EXPECT_EQ(designer->GetCell(1)->GetKind(), IFControlKind::Empty);
    EXPECT_TRUE(designer->GetCell(1)->IsUnread());

    Dialogs().AnswerMessage(wxID_OK);
    Drop(designer, IFLocation::kToolboxFirst, 2);
    ASSERT_EQ(Dialogs().Count(), 2u);
    EXPECT_TRUE(Dialogs().Last().message.Contains(
        wxS("Line 2: the string window runs past the last cell.\n\"1,9,1,2147483647,0\"")))
        << Dialogs().Last().message;
    EXPECT_EQ(designer->GetCell(2)->GetKind(), IFControlKind::Empty);
    EXPECT_FALSE(designer->IsModified());
    RunCommand(frame, ID_SAVE);
    FlushEvents();
    EXPECT_EQ(FileBytes(m_file), bytes);
}

// A file whose panel sections do not bind as language 1's: the designer keeps no edit and
// says how to get a section; the tree offers "Create Interface Panel", after which the
// designer opened again takes the edit, and Save writes it.
TEST_F(MainFrameDesignerPagesTest, WithoutASectionForLanguageOneTheDesignerTakesNoEditUntilOneIsMade)
{
    const char kPalette[] = ".INTER_PANEL_COLOR_P\r\n182,3,224,244,28,159,252,255,251,255,0,31,2,241,52,219,\r\n.END\r\n";
    const std::string files[] = {
        std::string(".AUXDATA\r\nVERSION 1\r\n.END\r\n") + kPalette,
        std::string(".AUXDATA\r\nVERSION 1\r\n.END\r\n.INTER_PANEL_P \r\n"
                    "0,1,\"  Lamp\",\"  Ready\",\" \",\" \",10,9,4,3,1001,0\r\n.END\r\n") +
            kPalette,
    };
    for (const std::string& file : files)
    {
        MainFrame* frame = OpenBytes(file);
        const TreeNodeInfo root{frame->m_tree->GetItemText(frame->m_tree->GetRootItem()), wxString(), nullptr, 20};
        bool offered = false;
        for (const TreeMenuItem& item : BuildTreeMenu({root}, frame->m_document, frame->m_path))
            offered = offered || item.id == ID_CREATE_INTERFACE_PANEL;
        EXPECT_TRUE(offered) << file;

        frame->OpenInterfacePanel();
        FlushEvents();
        auto* designer = wxDynamicCast(frame->m_notebook->GetPage(0), wxIFPanel);
        ASSERT_NE(designer, nullptr);
        const size_t shown = Dialogs().Count();
        Dialogs().AnswerMessage(wxID_OK);
        Drop(designer, IFLocation::kToolboxFirst, 10);
        ASSERT_EQ(Dialogs().Count(), shown + 1) << file;
        EXPECT_TRUE(Dialogs().Last().message.StartsWith(
            wxS("The file has no section for Language 1 (\".INTER_PANEL_P\"), so the designer has nowhere to keep "
                "this change.")))
            << Dialogs().Last().message;
        EXPECT_EQ(designer->GetCell(10)->GetKind(), IFControlKind::Empty);
        RunCommand(frame, ID_SAVE);
        FlushEvents();
        EXPECT_EQ(FileBytes(m_file), file);
        EXPECT_TRUE(ClosePageAllowed(frame, 0));
        EXPECT_EQ(Dialogs().Count(), shown + 1) << "nothing to ask about";
        EXPECT_TRUE(frame->Close());
        FlushEvents();

        frame = OpenBytes(file);
        RunCommand(frame, ID_CREATE_INTERFACE_PANEL);
        frame->OpenInterfacePanel();
        FlushEvents();
        designer = wxDynamicCast(frame->m_notebook->GetPage(0), wxIFPanel);
        ASSERT_NE(designer, nullptr);
        Drop(designer, IFLocation::kToolboxFirst, 10);
        EXPECT_EQ(designer->GetCell(10)->GetKind(), IFControlKind::PilotLight);
        RunCommand(frame, ID_SAVE);
        FlushEvents();
        const std::string bytes = FileBytes(m_file);
        EXPECT_NE(bytes.find(".INTER_PANEL_P\r\n10,1,\"  Pilot\",\"  Light\",\" \",\" \",10,9,4,3,0,0\r\n.END\r\n"),
                  std::string::npos)
            << bytes;
        EXPECT_EQ(bytes.rfind(file.substr(0, file.find(kPalette)), 0), 0u) << "what the file held stays";
        EXPECT_NE(bytes.find(kPalette), std::string::npos);
        EXPECT_TRUE(frame->Close());
        FlushEvents();
    }
}

namespace
{
// The panel line of kFile as it reads after the control moved from cell 0 to cell 5, with
// "Cycle" written as `caption`.
std::string MovedLine(const char* caption)
{
    return std::string("\r\n5,2,\"  Start\",\"  ") + caption + "\",\" \",\" \",10,4,3,2001,-1\r\n";
}

std::string UnmovedLine(const char* caption)
{
    return std::string("\r\n0,2,\"  Start\",\"  ") + caption + "\",\" \",\" \",10,4,3,2001,-1\r\n";
}

// The text page of ".INTER_PANEL_P", opened from the tree while the designer is open.
wxEditPanel* OpenPanelText(MainFrame* frame)
{
    frame->OpenEditPage(frame->m_document->FindSectionExact(".INTER_PANEL_P"));
    for (size_t i = 0; i < frame->m_notebook->GetPageCount(); ++i)
        if (auto* edit = dynamic_cast<wxEditPanel*>(frame->m_notebook->GetPage(i)))
            return edit;
    return nullptr;
}

// The user turns "Edit Disable" off and changes "Cycle" into "Cyclo".
void EditCaption(wxEditPanel* edit)
{
    edit->SetEditDisabled(false);
    wxStyledTextCtrl* stc = edit->GetTextCtrl();
    const int at = stc->FindText(0, stc->GetLength(), wxS("Cycle"));
    ASSERT_GE(at, 0);
    stc->SetSelection(at, at + 5);
    stc->ReplaceSelection(wxS("Cyclo"));
    FlushEvents();
}

}  // namespace

// A text page of the panel section without edits, opened after a move in the designer, shows
// the layout before the move. Once the designer writes the move, the page shows it too, so
// that an edit of the page saved afterwards keeps the move.
TEST_F(MainFrameDesignerPagesTest, ATextPageWithoutEditsFollowsTheDesignersWrite)
{
    for (const DesignerWrite how : {DesignerWrite::FileSave, DesignerWrite::SaveButton, DesignerWrite::PageClosed})
    {
        SCOPED_TRACE(static_cast<int>(how));
        MainFrame* frame = OpenBytes(kFile);
        frame->OpenInterfacePanel();
        auto* designer = wxDynamicCast(frame->m_notebook->GetPage(0), wxIFPanel);
        ASSERT_NE(designer, nullptr);
        Drop(designer, 0, 5);  // the user drags the control
        ASSERT_TRUE(designer->IsModified());
        wxEditPanel* edit = OpenPanelText(frame);
        ASSERT_NE(edit, nullptr);
        EXPECT_TRUE(edit->IsEditDisabled()) << "the designer is open";
        wxStyledTextCtrl* stc = edit->GetTextCtrl();
        EXPECT_TRUE(stc->GetText().StartsWith(wxS("0,2,"))) << stc->GetText();

        WriteDesigner(frame, designer, how);
        EXPECT_TRUE(stc->GetText().StartsWith(wxS("5,2,"))) << stc->GetText();
        EXPECT_FALSE(edit->IsModified());
        EXPECT_TRUE(edit->IsEditDisabled());

        EditCaption(edit);
        const size_t before = Dialogs().Count();
        Dialogs().AnswerMessage(wxID_YES);  // the text save refreshes the designer
        Dialogs().AnswerMessage(wxID_OK);   // "Direct text change has been apply to the IFP designer."
        RunCommand(frame, ID_SAVE);
        FlushEvents();
        EXPECT_EQ(Dialogs().Count(), before + 2) << "no question about the designer's move";
        const std::string bytes = FileBytes(m_file);
        EXPECT_NE(bytes.find(MovedLine("Cyclo")), std::string::npos) << bytes;
        EXPECT_EQ(bytes.find("\r\n0,"), std::string::npos) << bytes;
        EXPECT_EQ(bytes, framecmd::Replaced(kFile, UnmovedLine("Cycle"), MovedLine("Cyclo")));
        // The designer reads the saved text back.
        EXPECT_EQ(designer->GetCell(5)->GetCaption(1), wxS("  Cyclo"));
        EXPECT_EQ(designer->GetCell(0)->GetKind(), IFControlKind::Empty);
        EXPECT_FALSE(frame->HasUnsavedChanges());
        EXPECT_TRUE(frame->Close());
        FlushEvents();
    }
}

// A text page of the panel section edited before the designer writes a move: its save asks,
// naming the designer's changes. Yes writes the page's lines (the move is gone, in the file
// and in the designer); No keeps the section as the designer wrote it, and the page its text.
TEST_F(MainFrameDesignerPagesTest, ATextPageWithEditsAsksBeforeReplacingTheDesignersWrite)
{
    for (const int answer : {wxID_YES, wxID_NO})
    {
        SCOPED_TRACE(answer == wxID_YES ? "Yes" : "No");
        MainFrame* frame = OpenBytes(kFile);
        frame->OpenInterfacePanel();
        auto* designer = wxDynamicCast(frame->m_notebook->GetPage(0), wxIFPanel);
        ASSERT_NE(designer, nullptr);
        wxEditPanel* edit = OpenPanelText(frame);
        ASSERT_NE(edit, nullptr);
        EditCaption(edit);
        ASSERT_TRUE(edit->IsModified());

        Drop(designer, 0, 5);  // the user drags the control
        ASSERT_TRUE(designer->IsModified());
        WriteDesigner(frame, designer, DesignerWrite::SaveButton);
        EXPECT_TRUE(edit->IsModified()) << "the page keeps its edits";
        EXPECT_TRUE(edit->GetTextCtrl()->GetText().StartsWith(wxS("0,2,\"  Start\",\"  Cyclo\"")));

        const size_t before = Dialogs().Count();
        Dialogs().AnswerMessage(answer);
        if (answer == wxID_YES)
        {
            Dialogs().AnswerMessage(wxID_YES);  // the text save refreshes the designer
            Dialogs().AnswerMessage(wxID_OK);   // "Direct text change has been apply to the IFP designer."
        }
        RunCommand(frame, ID_SAVE);
        FlushEvents();
        ASSERT_GT(Dialogs().Count(), before);
        const DialogRecord& question = Dialogs().Records()[before];
        EXPECT_EQ(question.caption, wxS("Question"));
        EXPECT_EQ(question.message,
                  wxS("The section \".INTER_PANEL_P\" was changed by the page \"Interface Panel\" after this page "
                      "showed it.\n\nYes = Save this page's text, replacing the changes made by the page \"Interface "
                      "Panel\"\nNo = Keep the changes made by the page \"Interface Panel\" (this page's text is not "
                      "saved)"));
        const std::string bytes = FileBytes(m_file);
        if (answer == wxID_YES)
        {
            EXPECT_EQ(bytes, framecmd::Replaced(kFile, UnmovedLine("Cycle"), UnmovedLine("Cyclo")));
            EXPECT_FALSE(edit->IsModified());
            EXPECT_EQ(designer->GetCell(0)->GetCaption(1), wxS("  Cyclo"));
            EXPECT_EQ(designer->GetCell(5)->GetKind(), IFControlKind::Empty);
        }
        else
        {
            EXPECT_EQ(Dialogs().Count(), before + 1);
            EXPECT_EQ(bytes, framecmd::Replaced(kFile, UnmovedLine("Cycle"), MovedLine("Cycle")));
            EXPECT_TRUE(edit->IsModified());
            EXPECT_TRUE(edit->GetTextCtrl()->GetText().StartsWith(wxS("0,2,\"  Start\",\"  Cyclo\"")));
            EXPECT_EQ(designer->GetCell(5)->GetCaption(1), wxS("  Cycle"));
            // Closing the page asks again; No there leaves the section as the designer wrote it.
            Dialogs().AnswerMessage(wxID_YES);  // "Save Changes to program?"
            Dialogs().AnswerMessage(wxID_NO);
            ASSERT_TRUE(ClosePageAllowed(frame, 1));
            EXPECT_EQ(Dialogs().Last().message, question.message);
            frame->m_notebook->DeletePage(1);
            RunCommand(frame, ID_SAVE);
            EXPECT_EQ(FileBytes(m_file), bytes);
        }
        frame->Destroy();
        FlushEvents();
    }
}

// "Title Edit" writes the title section at once: its text page without edits shows the new
// title, and Save writes the section as the designer made it.
TEST_F(MainFrameDesignerPagesTest, ATitlePageWithoutEditsFollowsTheTitleEdit)
{
    const std::string file = std::string(kFile) + ".INTER_PANEL_TITLE\r\n\"MAIN\",1\r\n.END\r\n";
    MainFrame* frame = OpenBytes(file);
    frame->OpenInterfacePanel();
    auto* designer = wxDynamicCast(frame->m_notebook->GetPage(0), wxIFPanel);
    ASSERT_NE(designer, nullptr);
    frame->OpenEditPage(frame->m_document->FindSectionExact(".INTER_PANEL_TITLE"));
    auto* edit = dynamic_cast<wxEditPanel*>(frame->m_notebook->GetPage(1));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetTextCtrl()->GetText(), wxS("\"MAIN\",1"));

    Dialogs().AnswerText(wxS("Feeder"));
    wxCommandEvent titleEdit(wxEVT_BUTTON, ID_IFP_TITLE_EDIT);
    designer->OnCommand(titleEdit);
    FlushEvents();
    EXPECT_EQ(edit->GetTextCtrl()->GetText(), wxS("\"Feeder\",1"));
    EXPECT_FALSE(edit->IsModified());
    RunCommand(frame, ID_SAVE);
    EXPECT_EQ(FileBytes(m_file), framecmd::Replaced(file, "\"MAIN\",1", "\"Feeder\",1"));
}
