// A paste into a field of "Control Properties" that keeps at most so many characters: the
// field takes what fits in place of its selection and says that the rest was not taken,
// as typing stops at the limit; it is never left empty. Real keys (Ctrl+A, Ctrl+V, Return)
// and middle clicks (the primary selection) in the real dialog opened by a right click, then
// Save and the written bytes.

#include "StyledTextCtrl.h"  // first: see there

#include <string>

#include <wx/clipbrd.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "CommandIds.h"
#include "IFPanel.h"
#include "PropDlgDriver.h"
#include "app/FrameCommandSupport.h"

namespace
{
using framecmd::FileBytes;
using framecmd::Replaced;
using framecmd::RunCommand;

const std::string kFile =
    ".INTER_PANEL_P\r\n"
    "0,10,\"  Home\",\" Command\",\"   Push\",\"  Button\",10,4,3,7,\"HOME\",0\r\n"
    "1,1,\"  Lamp\",\"  Ready\",\" \",\" \",10,9,4,3,1001,0\r\n"
    "2,1,\"0123456789\",\"  Ready\",\" \",\" \",10,9,4,3,1001,0\r\n"
    ".END\r\n"
    ".INTER_PANEL_COLOR_P\r\n"
    "182,3,224,244,28,159,252,255,251,255,0,31,2,241,52,219,\r\n"
    ".END\r\n";

// Forty distinct characters, twice: what a field took shows which of them it kept.
std::string Pasted(std::size_t length)
{
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
    std::string text;
    while (text.size() < length)
        text += letters;
    return text.substr(0, length);
}

class PropertyPasteTest : public framecmd::FrameCommandTest
{
protected:
    // The file opened in a window of its own, in the designer.
    wxIFPanel* OpenDesigner(const wxString& name, MainFrame*& frame)
    {
        frame = OpenBytes(kFile, name);
        frame->OpenInterfacePanel();
        FlushEvents();
        return wxDynamicCast(frame->m_notebook->GetCurrentPage(), wxIFPanel);
    }

    // A right click on the cell, as the user opens "Control Properties".
    static void RightClick(wxIFPanel* designer, int code)
    {
        wxWindow* cell = designer->GetCell(code);
        wxMouseEvent right(wxEVT_RIGHT_DOWN);
        right.SetPosition(cell->GetPosition() + cell->GetSize() / 2);
        designer->OnRightDown(right);
    }

    // Saves and closes the window.
    void SaveAndClose(MainFrame* frame)
    {
        RunCommand(frame, ID_SAVE);
        FlushEvents();
        frame->Destroy();
        FlushEvents();
    }
};
}  // namespace

TEST_F(PropertyPasteTest, APastePastTheLimitTakesWhatFitsAndSaysSo)
{
    const std::string pasted80 = Pasted(80);
    const std::string pasted12 = Pasted(12);
    const struct
    {
        const char* what;
        int cell;
        int field;            // caption line 0-3, or -1: the command string
        bool selectAll;       // Ctrl+A first; otherwise the caret at the end of the text
        bool middleClick;     // the primary selection, by a middle click after the text
        std::string pasted;
        const char* message;  // null: the paste fits, nothing is said
        std::string shows;    // what the field holds after the paste
        std::string from;     // the text of the file that `shows` replaces (empty: none)
    } rows[] = {
        {"80 characters over the whole command string", 0, -1, true, false, pasted80,
         "Command String keeps at most 75 characters: only the first 75 of the 80 pasted characters were taken.",
         pasted80.substr(0, 75), "HOME"},
        {"80 characters after the command string", 0, -1, false, false, pasted80,
         "Command String keeps at most 75 characters: only the first 71 of the 80 pasted characters were taken.",
         "HOME" + pasted80.substr(0, 71), "HOME"},
        {"12 characters over a whole caption", 1, 0, true, false, pasted12,
         "Caption line 1 keeps at most 10 characters: only the first 10 of the 12 pasted characters were taken.",
         pasted12.substr(0, 10), "  Lamp"},
        {"12 characters after a caption of 6", 1, 0, false, false, pasted12,
         "Caption line 1 keeps at most 10 characters: only the first 4 of the 12 pasted characters were taken.",
         "  Lamp" + pasted12.substr(0, 4), "  Lamp"},
        {"12 characters after a full caption", 2, 0, false, false, pasted12,
         "Caption line 1 keeps at most 10 characters: the 12 pasted characters were not taken.", "0123456789", ""},
        {"8 characters over the second caption: they fit", 1, 1, true, false, Pasted(8), nullptr, Pasted(8),
         "  Ready"},
        {"12 characters middle-clicked after a caption of 6", 1, 0, false, true, pasted12,
         "Caption line 1 keeps at most 10 characters: only the first 4 of the 12 pasted characters were taken.",
         "  Lamp" + pasted12.substr(0, 4), "  Lamp"},
        {"3 characters middle-clicked after a caption of 6: they fit", 1, 0, false, true, Pasted(3), nullptr,
         "  Lamp" + Pasted(3), "  Lamp"},
        {"80 characters middle-clicked after the command string", 0, -1, false, true, pasted80,
         "Command String keeps at most 75 characters: only the first 71 of the 80 pasted characters were taken.",
         "HOME" + pasted80.substr(0, 71), "HOME"},
    };

    int number = 0;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        Dialogs().Reset();
        MainFrame* frame = nullptr;
        wxIFPanel* designer = OpenDesigner(wxString::Format(wxS("paste%d.vq"), ++number), frame);
        ASSERT_NE(designer, nullptr);
        // Text copied, or selected (after the field took the focus, which selects its own).
        auto offer = [&row] {
            wxTheClipboard->UsePrimarySelection(row.middleClick);
            {
                wxClipboardLocker clipboard;
                EXPECT_TRUE(!!clipboard);
                wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(row.pasted)));
            }
            wxTheClipboard->UsePrimarySelection(false);
        };
        if (!row.middleClick)
            offer();
        if (row.message)
            Dialogs().AnswerMessage(wxID_OK);

        wxString shown;
        PropDlgDriver driver([&](wxIFPropDlg& d) {
            // The dialog on the screen, the keys of a user.
            d.Show();
            wxTextCtrl* field = row.field < 0 ? d.m_commandText : d.m_captionTexts[row.field];
            EXPECT_TRUE(WaitFor([&] { return d.IsShownOnScreen(); }));
            field->SetFocus();
            EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == field; }));
            field->SetInsertionPointEnd();
            wxUIActionSimulator keys;
            if (row.selectAll)
                keys.Char('A', wxMOD_CONTROL);
            if (row.middleClick)
            {
                offer();
                // Near the field's right end, inside its text area: after its text.
                const wxSize size = field->GetClientSize();
                const wxPoint target = field->ClientToScreen(wxPoint(size.x - 20, size.y / 2));
                keys.MouseMove(target);
                EXPECT_TRUE(WaitFor([&] { return wxGetMousePosition() == target; }));
                WaitFor([] { return false; }, 100);  // the field has seen the pointer come in
                keys.MouseClick(wxMOUSE_BTN_MIDDLE);
            }
            else
                keys.Char('V', wxMOD_CONTROL);
            const std::size_t said = row.message ? 1 : 0;
            EXPECT_TRUE(WaitFor([&] {
                return field->GetValue() == wxString::FromUTF8(row.shows) && Dialogs().Count() == said;
            }));
            shown = field->GetValue();
            keys.Char(WXK_RETURN);  // "Ok" is the default button
            EXPECT_TRUE(WaitFor([&] { return !d.IsShown(); }));
            return d.GetReturnCode();
        });
        RightClick(designer, row.cell);
        ASSERT_EQ(driver.runs, 1);
        EXPECT_EQ(Dialogs().PendingAnswers(), 0u);
        EXPECT_EQ(Dialogs().Count(), row.message ? 1u : 0u);
        if (row.message && Dialogs().Count() == 1)
        {
            EXPECT_EQ(Dialogs().Last().message.utf8_string(), row.message);
            EXPECT_EQ(Dialogs().Last().caption, wxS("Control Setting"));
        }
        EXPECT_EQ(shown.utf8_string(), row.shows);

        SaveAndClose(frame);
        EXPECT_EQ(FileBytes(m_file),
                  row.from.empty() ? kFile : Replaced(kFile, "\"" + row.from + "\"", "\"" + row.shows + "\""));
    }
}

// Text dragged with the mouse onto a field with a limit: the field takes what fits and
// says so, the dragged text stays where it came from, and the field's own selection moved
// within a full field stays whole (the toolkit's drop refused it and deleted it all the same).
TEST_F(PropertyPasteTest, ADragOntoAFieldTakesWhatFitsAndNeverLosesTheDraggedText)
{
    const std::string long30 = Pasted(30);
    const struct
    {
        const char* what;
        int cell;
        std::string command;  // the command string the drag starts from; empty: the caption's own selection
        long from, to;        // the selection dragged
        const char* message;
        std::string caption;  // caption line 1 afterwards
    } rows[] = {
        {"the last three characters of a full caption moved to its start", 2, "", 7, 10, nullptr, "7890123456"},
        {"30 characters of the command string onto a caption of 6", 0, long30, 0, 30,
         "Caption line 1 keeps at most 10 characters: only the first 4 of the 30 dropped characters were taken.",
         "  Home" + long30.substr(0, 4)},
        {"3 characters of the command string onto a caption of 6: they fit", 0, long30, 0, 3, nullptr,
         "  Home" + long30.substr(0, 3)},
    };
    int number = 0;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        Dialogs().Reset();
        MainFrame* frame = nullptr;
        wxIFPanel* designer = OpenDesigner(wxString::Format(wxS("drag%d.vq"), ++number), frame);
        ASSERT_NE(designer, nullptr);
        if (row.message)
            Dialogs().AnswerMessage(wxID_OK);
        const wxString caption0 = designer->GetCell(row.cell)->GetCaption(0);
        wxString caption;
        wxString command;
        PropDlgDriver driver([&](wxIFPropDlg& d) {
            d.Show();
            EXPECT_TRUE(WaitFor([&] { return d.IsShownOnScreen(); }));
            wxTextCtrl* target = d.m_captionTexts[0];
            wxTextCtrl* source = row.command.empty() ? target : d.m_commandText;
            if (!row.command.empty())
                source->ChangeValue(wxString::FromUTF8(row.command));
            source->SetFocus();
            EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == source; }));
            source->SetSelection(row.from, row.to);
            FlushEvents();
            // From inside the selection (the caption's last characters, or the command string's
            // first) to the start of the caption, or after its text.
            const int h = target->GetClientSize().y / 2;
            const wxPoint from =
                source->ClientToScreen(wxPoint(row.command.empty() ? source->GetClientSize().x - 22 : 12, h));
            const wxPoint to = target->ClientToScreen(row.command.empty() ? wxPoint(8, h)
                                                                          : wxPoint(target->GetClientSize().x - 12, h));
            const std::size_t said = row.message ? 1 : 0;
            EXPECT_TRUE(framecmd::DragWithMouse(
                from, to, [&] { return target->GetValue() != caption0 && Dialogs().Count() == said; }));
            caption = target->GetValue();
            command = d.m_commandText->GetValue();
            return PressOk(d);
        });
        RightClick(designer, row.cell);
        ASSERT_EQ(driver.runs, 1);
        EXPECT_EQ(caption.utf8_string(), row.caption);
        EXPECT_EQ(Dialogs().PendingAnswers(), 0u);
        if (row.message && Dialogs().Count() == 1)
        {
            EXPECT_EQ(Dialogs().Last().message.utf8_string(), row.message);
        }
        std::string expected = Replaced(kFile, "\"" + caption0.utf8_string() + "\"", "\"" + row.caption + "\"");
        if (!row.command.empty())
        {
            EXPECT_EQ(command.utf8_string(), row.command) << "the dragged text stays where it was";
            expected = Replaced(expected, "\"HOME\"", "\"" + row.command + "\"");
        }
        SaveAndClose(frame);
        EXPECT_EQ(FileBytes(m_file), expected);
    }
}
