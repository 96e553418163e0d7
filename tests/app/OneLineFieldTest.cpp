// A one-line field writes one whole line. A line copied with its line end, two lines, a
// lone CR or a tab, pasted with the real keyboard and mouse (Ctrl+V, Shift+Insert, a middle
// click) or dropped into each field whose text goes into a line of the file: Title Edit, a
// caption, the command string and the variable name of "Control Properties", the name
// dialogs of New, Rename and Copy As. Then Ok, Save and the saved file's bytes, or the
// refusal that Ok gives; a field left as the file holds it keeps its bytes.

#include "StyledTextCtrl.h"  // first: see there

#include <string>

#include <wx/clipbrd.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/dnd.h>
#include <wx/uiaction.h>

#include "CommandIds.h"
#include "FrameCommandSupport.h"
#include "IFPanel.h"
#include "ModalDriver.h"
#include "ifpanel/PropDlgDriver.h"

namespace
{
using framecmd::FileBytes;
using framecmd::Replaced;
using framecmd::RunCommand;
using framecmd::TreePath;

enum class Field
{
    Title,     // Title Edit, page 1 of panel-rt.as ("MAIN")
    Caption,   // caption line 1 of cell 0 of panel-p.as ("  Lamp")
    Command,   // the command string of cell 11 of panel-p.as ("HOME")
    Variable,  // the variable name of cell 10 of panel-p.as ("cnt")
    New,       // New under "Programs" of sample.vq
    Rename,    // Rename of "Zeta()" of sample.vq
    CopyAs     // Copy As of "Zeta()" of sample.vq
};

enum class Route
{
    CtrlV,
    ShiftInsert,
    Middle,  // the primary selection, by a middle click into the emptied field
    Drop     // dropped on the emptied field
};

std::string Sample(const char* name)
{
    return FileBytes(wxString::FromUTF8(std::string(ROVENTA_TEST_DATA "/") + name));
}

class OneLineFieldTest : public framecmd::FrameCommandTest
{
protected:
    // Offers `text` as the clipboard, or the primary selection, holds it.
    static void Offer(const wxString& text, bool primary)
    {
        wxTheClipboard->UsePrimarySelection(primary);
        {
            wxClipboardLocker clipboard;
            EXPECT_TRUE(!!clipboard);
            wxTheClipboard->SetData(new wxTextDataObject(text));
        }
        wxTheClipboard->UsePrimarySelection(false);
    }

    // The shown `dialog`'s `field` emptied (Ctrl+A and, for a middle click or a drop,
    // Delete) and given `text` by `route`. Returns once the field
    // shows `shows` and the responder saw `said` dialogs.
    static void Paste(wxDialog& dialog, wxTextCtrl* field, Route route, const wxString& text,
                      const wxString& shows, std::size_t said)
    {
        dialog.Show();
        EXPECT_TRUE(WaitFor([&] { return dialog.IsShownOnScreen(); }));
        field->SetFocus();
        EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == field; }));
        wxUIActionSimulator input;
        input.Char('A', wxMOD_CONTROL);
        if (route == Route::Middle || route == Route::Drop)
        {
            input.Char(WXK_DELETE);
            EXPECT_TRUE(WaitFor([&] { return field->IsEmpty(); }));
        }
        switch (route)
        {
        case Route::CtrlV:
            Offer(text, false);
            input.Char('V', wxMOD_CONTROL);
            break;
        case Route::ShiftInsert:
            Offer(text, false);
            input.Char(WXK_INSERT, wxMOD_SHIFT);
            break;
        case Route::Middle:
        {
            // Selected elsewhere once the field took the focus (which selects its own text).
            Offer(text, true);
            bool entered = false;
            field->Bind(wxEVT_ENTER_WINDOW, [&entered](wxMouseEvent& event) {
                entered = true;
                event.Skip();
            });
            const wxPoint away = dialog.GetScreenRect().GetBottomRight() + wxPoint(20, 20);
            input.MouseMove(away);
            EXPECT_TRUE(WaitFor([&] { return wxGetMousePosition() == away; }));
            entered = false;
            const wxPoint target = field->ClientToScreen(wxPoint(field->GetClientSize().x / 2,
                                                                 field->GetClientSize().y / 2));
            input.MouseMove(target);
            EXPECT_TRUE(WaitFor([&] { return entered; }));
            input.MouseClick(wxMOUSE_BTN_MIDDLE);
            break;
        }
        case Route::Drop:
        {
            // What the toolkit hands the field's drop target when text is dropped on its
            // middle. TODO: a real drag; under Xvfb the simulated press on a text holding
            // line breaks starts a new selection instead of dragging the selected text.
            auto* target = dynamic_cast<wxTextDropTarget*>(field->GetDropTarget());
            EXPECT_NE(target, nullptr);
            if (target)
                target->OnDropText(field->GetClientSize().x / 2, field->GetClientSize().y / 2, text);
            break;
        }
        }
        EXPECT_TRUE(WaitFor([&] { return field->GetValue() == shows && DialogResponder::Get().Count() == said; }))
            << "the field shows \"" << field->GetValue().utf8_string() << "\"";
    }

    // The file holding the row's field opened in a shown main window; the designer opened
    // for a field of the designer. The responder's records start empty.
    MainFrame* Open(Field field, const std::string& bytes, int number, wxIFPanel*& designer)
    {
        const bool program = field == Field::New || field == Field::Rename || field == Field::CopyAs;
        MainFrame* frame = OpenBytes(bytes, wxString::Format(wxS("line%d.%s"), number, program ? "vq" : "as"));
        designer = nullptr;
        if (!program)
        {
            // Both sample panels hold a control of a kind the designer does not know.
            Dialogs().AnswerMessage(wxID_OK);
            frame->OpenInterfacePanel();
            FlushEvents();
            EXPECT_TRUE(Dialogs().Last().message.StartsWith(wxS("Undefined control type exists!")));
            designer = wxDynamicCast(frame->m_notebook->GetCurrentPage(), wxIFPanel);
        }
        Dialogs().Reset();
        return frame;
    }

    // Opens the dialog of `field` as the user does; it runs modal (its driver) meanwhile.
    static void OpenDialog(Field field, MainFrame* frame, wxIFPanel* designer)
    {
        switch (field)
        {
        case Field::Title:
        {
            wxCommandEvent press(wxEVT_BUTTON, ID_IFP_TITLE_EDIT);
            designer->OnCommand(press);
            break;
        }
        case Field::Caption:
        case Field::Command:
        case Field::Variable:
        {
            // A right click on the cell.
            wxWindow* cell = designer->GetCell(field == Field::Caption ? 0 : field == Field::Command ? 11 : 10);
            wxMouseEvent right(wxEVT_RIGHT_DOWN);
            right.SetPosition(cell->GetPosition() + cell->GetSize() / 2);
            designer->OnRightDown(right);
            break;
        }
        case Field::New:
            RunCommand(frame, ID_NEW_PROGRAM, {TreePath(frame->m_tree, {wxS("Programs")})});
            break;
        case Field::Rename:
            RunCommand(frame, ID_RENAME_PROGRAM, {TreePath(frame->m_tree, {wxS("Programs"), wxS("Zeta()")})});
            break;
        case Field::CopyAs:
            RunCommand(frame, ID_COPY_PROGRAM, {TreePath(frame->m_tree, {wxS("Programs"), wxS("Zeta()")})});
            break;
        }
    }

    // The text-entry dialog's field.
    static wxTextCtrl* EntryField(wxDialog& dialog)
    {
        for (wxWindow* child : dialog.GetChildren())
            if (auto* field = dynamic_cast<wxTextCtrl*>(child))
                return field;
        ADD_FAILURE() << "no field";
        return nullptr;
    }

    static wxTextCtrl* FieldOf(wxIFPropDlg& dialog, Field field)
    {
        return field == Field::Caption   ? dialog.m_captionTexts[0]
               : field == Field::Command ? dialog.m_commandText
                                         : dialog.m_variableNameText;
    }

    void SaveAndClose(MainFrame* frame)
    {
        RunCommand(frame, ID_SAVE);
        FlushEvents();
        frame->Destroy();
        FlushEvents();
    }
};

// The file as the row's field taking `text` writes it.
std::string Written(Field field, const std::string& file, const std::string& text)
{
    switch (field)
    {
    case Field::Title: return Replaced(file, "\"MAIN\",1", "\"" + text + "\",1");
    case Field::Caption: return Replaced(file, "\n0,1,\"  Lamp\"", "\n0,1,\"" + text + "\"");
    case Field::Command: return Replaced(file, "\"HOME\",0", "\"" + text + "\",0");
    case Field::Variable: return Replaced(file, "\n10,8,\"cnt\"", "\n10,8,\"" + text + "\"");
    case Field::New: return file + ".PROGRAM " + text + "()\r\n.END\r\n";
    case Field::Rename: return Replaced(file, ".PROGRAM Zeta()", ".PROGRAM " + text + "()");
    case Field::CopyAs: return file + ".PROGRAM " + text + "()\r\n  SPEED 10\r\n.END\r\n";
    }
    return file;
}
}  // namespace

TEST_F(OneLineFieldTest, APastedOrDroppedTextBringsNoLineBreakIntoTheFile)
{
    const std::string kTabRefused = " is not valid.\nA line break, a tab or another control character cannot be stored.";
    const std::string kNameRefused = "A program name cannot contain line breaks or other control characters.";
    const std::string kOneLine = " holds one line: the pasted text after its first line break was not taken.";
    const std::string kOneLineDropped = " holds one line: the dropped text after its first line break was not taken.";
    const struct
    {
        const char* what;
        Field field;
        Route route;
        std::string pasted;
        std::string shows;  // what the field shows afterwards, and Ok stores
        std::string word;   // said after the paste; empty: nothing
        std::string refusal;  // Ok's refusal; empty: Ok takes the text
    } rows[] = {
        {"title, a line with LF", Field::Title, Route::CtrlV, "Shifted\n", "Shifted", "", ""},
        {"title, a line with CR LF", Field::Title, Route::ShiftInsert, "Shifted\r\n", "Shifted", "", ""},
        {"title, a line with CR", Field::Title, Route::CtrlV, "Shifted\r", "Shifted", "", ""},
        {"title, two lines", Field::Title, Route::CtrlV, "T1\r\nT2", "T1", "Page title" + kOneLine, ""},
        {"title, a tab", Field::Title, Route::CtrlV, "HO\tME", "HO\tME", "", "Page title" + kTabRefused},
        {"title, two lines by a middle click", Field::Title, Route::Middle, "T1\nT2", "T1", "Page title" + kOneLine,
         ""},
        {"title, two lines dropped", Field::Title, Route::Drop, "T1\r\nT2", "T1", "Page title" + kOneLineDropped, ""},
        {"caption, a line with LF", Field::Caption, Route::CtrlV, "Shifted\n", "Shifted", "", ""},
        {"caption, two lines", Field::Caption, Route::CtrlV, "ab\r\ncd", "ab", "Caption line 1" + kOneLine, ""},
        {"caption, a tab", Field::Caption, Route::CtrlV, "HO\tME", "HO\tME", "", "Caption line 1" + kTabRefused},
        {"caption, a line with CR LF by a middle click", Field::Caption, Route::Middle, "Shifted\r\n", "Shifted", "",
         ""},
        {"caption, two lines dropped", Field::Caption, Route::Drop, "T1\nT2", "T1", "Caption line 1" + kOneLineDropped,
         ""},
        {"caption, two lines longer than it keeps", Field::Caption, Route::ShiftInsert, "0123456789AB\nCD",
         "0123456789",
         "Caption line 1 keeps at most 10 characters: only the first 10 of the 12 pasted characters were taken.\n"
         "Caption line 1" +
             kOneLine,
         ""},
        {"command string, a line with LF", Field::Command, Route::CtrlV, "Shifted\n", "Shifted", "", ""},
        {"command string, two lines", Field::Command, Route::ShiftInsert, "T1\r\nT2", "T1",
         "Command String" + kOneLine, ""},
        {"command string, a tab", Field::Command, Route::CtrlV, "HO\tME", "HO\tME", "",
         "Command String" + kTabRefused},
        {"command string, a line with CR dropped", Field::Command, Route::Drop, "Shifted\r", "Shifted", "", ""},
        {"variable name, a line with CR LF", Field::Variable, Route::CtrlV, "Shifted\r\n", "Shifted", "", ""},
        {"variable name, two lines", Field::Variable, Route::CtrlV, "T1\r\nT2", "T1", "Variable Name" + kOneLine, ""},
        {"variable name, a tab", Field::Variable, Route::ShiftInsert, "HO\tME", "HO\tME", "",
         "Variable Name" + kTabRefused},
        {"variable name, a line with LF by a middle click", Field::Variable, Route::Middle, "Shifted\n", "Shifted", "",
         ""},
        {"New, a line with LF", Field::New, Route::CtrlV, "Shifted\n", "Shifted", "", ""},
        {"New, two lines", Field::New, Route::CtrlV, "T1\r\nT2", "T1", "Program name" + kOneLine, ""},
        {"New, a tab", Field::New, Route::CtrlV, "HO\tME", "HO\tME", "", kNameRefused},
        {"New, a line with CR LF dropped", Field::New, Route::Drop, "Shifted\r\n", "Shifted", "", ""},
        {"New, two lines by a middle click", Field::New, Route::Middle, "T1\nT2", "T1", "Program name" + kOneLine, ""},
        {"Rename, a line with CR", Field::Rename, Route::CtrlV, "Shifted\r", "Shifted", "", ""},
        {"Rename, two lines", Field::Rename, Route::ShiftInsert, "T1\r\nT2", "T1", "Program name" + kOneLine, ""},
        {"Rename, a tab", Field::Rename, Route::CtrlV, "HO\tME", "HO\tME", "", kNameRefused},
        {"Copy As, a line with LF", Field::CopyAs, Route::CtrlV, "Shifted\n", "Shifted", "", ""},
    };

    int number = 0;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        const bool program = row.field == Field::New || row.field == Field::Rename || row.field == Field::CopyAs;
        const std::string file =
            Sample(row.field == Field::Title ? "ifpanel/panel-rt.as" : program ? "app/sample.vq" : "ifpanel/panel-p.as");
        wxIFPanel* designer = nullptr;
        MainFrame* frame = Open(row.field, file, ++number, designer);
        ASSERT_TRUE(program || designer);
        if (!row.word.empty())
            Dialogs().AnswerMessage(wxID_OK);
        if (!row.refusal.empty())
            Dialogs().AnswerMessage(wxID_OK);
        const std::size_t said = row.word.empty() ? 0 : 1;
        const wxString pasted = wxString::FromUTF8(row.pasted);
        const wxString shows = wxString::FromUTF8(row.shows);

        int runs = 0;
        if (row.field == Field::Caption || row.field == Field::Command || row.field == Field::Variable)
        {
            ModalDriver<wxIFPropDlg> driver([&](wxIFPropDlg& d) {
                Paste(d, FieldOf(d, row.field), row.route, pasted, shows, said);
                const int code = PressOk(d);
                EXPECT_EQ(code, row.refusal.empty() ? wxID_OK : 0);
                // A refused Ok keeps the dialog open with the user's entries; the user cancels.
                return code == 0 ? static_cast<int>(wxID_CANCEL) : code;
            });
            OpenDialog(row.field, frame, designer);
            runs = driver.runs;
        }
        else
        {
            ModalDriver<wxTextEntryDialog> driver([&](wxTextEntryDialog& d) {
                Paste(d, EntryField(d), row.route, pasted, shows, said);
                // What "OK" does before the dialog ends.
                EXPECT_TRUE(d.TransferDataFromWindow());
                return static_cast<int>(wxID_OK);
            });
            OpenDialog(row.field, frame, designer);
            runs = driver.runs;
        }
        FlushEvents();
        ASSERT_EQ(runs, 1);
        EXPECT_EQ(Dialogs().PendingAnswers(), 0u);
        std::vector<std::string> messages;
        for (const DialogRecord& record : Dialogs().Records())
            messages.push_back(record.message.utf8_string());
        std::vector<std::string> expected;
        if (!row.word.empty())
            expected.push_back(row.word);
        if (!row.refusal.empty())
            expected.push_back(row.refusal);
        EXPECT_EQ(messages, expected);
        if (!Dialogs().Records().empty())
        {
            EXPECT_EQ(Dialogs().Last().caption, program ? wxS("Message") : wxS("Control Setting"));
        }

        SaveAndClose(frame);
        EXPECT_EQ(FileBytes(m_file), row.refusal.empty() ? Written(row.field, file, row.shows) : file);
    }
}

// A title and a caption that the file holds with a character a typed text may not have (a
// tab): Ok without a change refuses nothing and keeps their bytes.
TEST_F(OneLineFieldTest, OkWithoutAChangeKeepsWhatTheFileHolds)
{
    const std::string file = Replaced(Replaced(Sample("ifpanel/panel-rt.as"), "\"MAIN\",1", "\"MA\tIN\",1"),
                                      "\n0,1,\"  Lamp\"", "\n0,1,\"  La\tmp\"");
    wxIFPanel* designer = nullptr;
    MainFrame* frame = Open(Field::Title, file, 1, designer);
    ASSERT_NE(designer, nullptr);
    {
        ModalDriver<wxTextEntryDialog> driver([&](wxTextEntryDialog& d) {
            EXPECT_EQ(d.GetValue(), wxS("MA\tIN"));
            EXPECT_TRUE(d.TransferDataFromWindow());
            return static_cast<int>(wxID_OK);
        });
        OpenDialog(Field::Title, frame, designer);
        EXPECT_EQ(driver.runs, 1);
    }
    {
        PropDlgDriver driver([&](wxIFPropDlg& d) {
            EXPECT_EQ(d.m_captionTexts[0]->GetValue(), wxS("  La\tmp"));
            return PressOk(d);
        });
        OpenDialog(Field::Caption, frame, designer);
        EXPECT_EQ(driver.runs, 1);
    }
    FlushEvents();
    EXPECT_EQ(Dialogs().Count(), 0u) << "refused: " << Dialogs().Last().message.utf8_string();
    SaveAndClose(frame);
    EXPECT_EQ(FileBytes(m_file), file);
}
