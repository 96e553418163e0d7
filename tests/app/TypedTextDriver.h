#pragma once

// The one driver of the tables in which every writer of typed text (the fields of "Control
// Properties", Title Edit, the signal-comment page, an edit page and its Export, and the
// name dialogs of New, Rename and Copy As) puts a typed character into a line of a file of
// the test's own, followed by Save and the saved file's bytes.

#include "StyledTextCtrl.h"  // first: see there

#include <functional>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "BackupDocument.h"
#include "CommandIds.h"
#include "EditPanel.h"
#include "FrameCommandSupport.h"
#include "IFPanel.h"
#include "ifpanel/PropDlgDriver.h"

namespace typedtext
{
using framecmd::FileBytes;
using framecmd::Replaced;
using framecmd::RunCommand;
using framecmd::TreePath;

enum class Writer
{
    Caption,        // caption line 1 in "Control Properties"
    VariableName,   // the variable name in "Control Properties"
    CommandString,  // the command string in "Control Properties"
    Title,          // "Title Edit" of a page
    SigComment,     // a line of the signal-comment page
    EditPage,       // a line of an edit page, Save and Export
    NewProgram,     // the tree's New program
    Rename,         // the tree's Rename
    CopyAs,         // the tree's Copy As
};

struct Row
{
    const char* what;
    Writer writer;
    int target;             // cell, page, line of the page (-1 - n: a new line after line n), or unused
    int sample;             // toolbox sample dropped on the cell first, or -1
    const wchar_t* prefix;  // typed before the character (a new name, or the text kept before it)
    std::string from;       // the bytes of the file that the edit replaces; empty: it appends
    const char* to[3];      // what replaces them for each typed character; null: refused
    const char* refusal = nullptr;  // the message of a refusal (after the field's name for the designer)
    bool after = false;     // `to` goes after `from`, which stays
};

// The program "plain()" as the file holds it after an edit of its lines.
inline std::string ProgramSection(const std::string& file)
{
    const std::size_t end = file.find(".END\r\n");
    return file.substr(0, end + 6);
}

class TypedTextTest : public framecmd::FrameCommandTest
{
protected:
    static wxIFPanel* OpenDesigner(MainFrame* frame)
    {
        frame->OpenInterfacePanel();
        FlushEvents();
        return wxDynamicCast(frame->m_notebook->GetCurrentPage(), wxIFPanel);
    }

    static wxEditPanel* OpenPage(MainFrame* frame, SectionData* section)
    {
        frame->OpenEditPage(section);
        FlushEvents();
        return dynamic_cast<wxEditPanel*>(frame->m_notebook->GetCurrentPage());
    }

    // Types `text` at `pos` of the page as the keys would put it there.
    static void TypeAt(wxEditPanel* page, int pos, const wxString& text)
    {
        wxStyledTextCtrl* stc = page->GetTextCtrl();
        stc->GotoPos(pos);
        stc->AddText(text);
        FlushEvents();
    }

    // Runs the row's edit with `typed` (after the row's prefix in a field, a name or a new
    // line; at the end of a line's text otherwise); false when a step could not be taken.
    // `refused`: the edit is refused, or asked about as "_" on a page (Yes).
    bool Edit(MainFrame* frame, const Row& row, const wxString& typed, bool refused, const wxString& exported)
    {
        switch (row.writer)
        {
        case Writer::Caption:
        case Writer::VariableName:
        case Writer::CommandString:
        {
            wxIFPanel* designer = OpenDesigner(frame);
            if (!designer)
                return false;
            if (row.sample >= 0 && !designer->CopyControl(IFLocation::kToolboxFirst + row.sample, row.target))
                return false;
            PropDlgDriver driver([&](wxIFPropDlg& d) {
                wxTextCtrl* field = row.writer == Writer::Caption        ? d.m_captionTexts[0]
                                    : row.writer == Writer::VariableName ? d.m_variableNameText
                                                                         : d.m_commandText;
                field->ChangeValue(row.prefix + typed);
                return PressOk(d) != 0 ? wxID_OK : wxID_CANCEL;
            });
            if (refused)
                Dialogs().AnswerMessage(wxID_OK);
            // A right click on the cell, as the user opens the dialog.
            wxWindow* cell = designer->GetCell(row.target);
            wxMouseEvent right(wxEVT_RIGHT_DOWN);
            right.SetPosition(cell->GetPosition() + cell->GetSize() / 2);
            designer->OnRightDown(right);
            return driver.runs == 1;
        }
        case Writer::Title:
        {
            wxIFPanel* designer = OpenDesigner(frame);
            if (!designer)
                return false;
            for (int page = 0; page < row.target; ++page)
            {
                wxCommandEvent next(wxEVT_BUTTON, ID_IFP_NEXT_PAGE);
                designer->OnCommand(next);
            }
            if (designer->GetPage() != row.target)
                return false;
            Dialogs().AnswerText(row.prefix + typed);
            if (refused)
                Dialogs().AnswerMessage(wxID_OK);
            wxCommandEvent edit(wxEVT_BUTTON, ID_IFP_TITLE_EDIT);
            designer->OnCommand(edit);
            FlushEvents();
            return true;
        }
        case Writer::SigComment:
        {
            wxEditPanel* page = OpenPage(frame, frame->m_document->m_sigComment);
            if (!page)
                return false;
            // The line of signal X0001 + target (after X0001 - 1 - target for a new line).
            wxStyledTextCtrl* stc = page->GetTextCtrl();
            const wxString signal = wxString::Format(wxS("X%04d"), (row.target < 0 ? -1 - row.target : row.target) + 1);
            int line = 0;
            while (line < stc->GetLineCount() && !stc->GetLine(line).StartsWith(signal))
                ++line;
            if (line == stc->GetLineCount())
                return false;
            if (row.target < 0)
                TypeAt(page, stc->GetLineEndPosition(line), wxString(wxS("\nX0004   \"")) + row.prefix + typed + wxS("\""));
            else
                TypeAt(page, stc->GetLineEndPosition(line) - 1, typed);  // before the closing quote
            if (refused)
                Dialogs().AnswerMessage(wxID_YES);  // "Save with _"
            return true;
        }
        case Writer::EditPage:
        {
            wxEditPanel* page = OpenPage(frame, frame->m_document->m_programs[0]);
            if (!page)
                return false;
            wxStyledTextCtrl* stc = page->GetTextCtrl();
            if (row.target < 0)
                TypeAt(page, stc->GetLineEndPosition(-1 - row.target), wxString(wxS("\n; ")) + row.prefix + typed);
            else
                TypeAt(page, stc->GetLineEndPosition(row.target), typed);
            // Export writes what Save writes; it asks first, as Save does, about "_".
            if (refused)
                Dialogs().AnswerMessage(wxID_YES);
            Dialogs().AnswerFile(exported);
            wxCommandEvent tool(wxEVT_TOOL, wxEditPanel::ID_EXPORT);
            page->GetEventHandler()->ProcessEvent(tool);
            if (refused)
                Dialogs().AnswerMessage(wxID_YES);  // "Save with _"
            return true;
        }
        case Writer::NewProgram:
        case Writer::Rename:
        case Writer::CopyAs:
        {
            const wxTreeItemId item =
                row.writer == Writer::NewProgram
                    ? TreePath(frame->m_tree, {wxS("Programs")})
                    : TreePath(frame->m_tree, {wxS("Programs"), m_programs.at(static_cast<std::size_t>(row.target))});
            if (!item.IsOk())
                return false;
            Dialogs().AnswerText(row.prefix + typed);
            if (refused)
                Dialogs().AnswerMessage(wxID_OK);
            RunCommand(frame, row.writer == Writer::NewProgram ? ID_NEW_PROGRAM
                              : row.writer == Writer::Rename   ? ID_RENAME_PROGRAM
                                                               : ID_COPY_PROGRAM,
                       {item});
            return true;
        }
        }
        return false;
    }

    // Opens `file`, runs `row`'s edit with `typed`, saves, and checks the saved file: the
    // edit's bytes `to` in place of the row's `from` (or after it), or, for `to` null, the
    // file unchanged and `refusal` the one message. A page asks about "_" instead of refusing.
    void CheckRow(const std::string& file, const Row& row, const wxString& typed, const char* to,
                  const std::string& refusal)
    {
        Dialogs().Reset();
        const bool refused = to == nullptr;
        const bool asksUnderscore = !refused && std::string(to).find('_') != std::string::npos;
        ++m_rows;
        MainFrame* frame = OpenBytes(file, wxString::Format(wxS("row%d.vq"), m_rows));
        // Each row's window goes when the row ends: ninety designers would slow the rest.
        struct Closer
        {
            MainFrame* frame;
            ~Closer()
            {
                frame->Destroy();
                FlushEvents();
            }
        } closer{frame};
        ASSERT_EQ(FileBytes(m_file), file);
        const wxString exported = m_dir.File(wxString::Format(wxS("row%d.pg"), m_rows));
        ASSERT_TRUE(Edit(frame, row, typed, refused || asksUnderscore, exported));
        RunCommand(frame, ID_SAVE);
        FlushEvents();
        EXPECT_EQ(Dialogs().PendingAnswers(), 0u);

        const std::string saved = FileBytes(m_file);
        std::vector<std::string> messages;
        for (const DialogRecord& r : Dialogs().Records())
            if (r.kind == DialogKind::Message)
                messages.push_back(r.message.utf8_string());
        if (refused)
        {
            EXPECT_EQ(messages, std::vector<std::string>{refusal});
            EXPECT_EQ(saved, file);
            return;
        }
        std::string expected = file + to;
        if (!row.from.empty())
        {
            ASSERT_NE(file.find(row.from), std::string::npos);
            expected = Replaced(file, row.from, row.after ? row.from + to : std::string(to));
        }
        EXPECT_EQ(saved, expected);
        EXPECT_EQ(messages.size(), asksUnderscore ? 1u + (row.writer == Writer::EditPage) : 0u);
        for (const std::string& message : messages)
            EXPECT_NE(message.find("would be"), std::string::npos) << message;
        // Yes to the save's question loses typed characters: a Return meant for the page must not give it.
        for (const DialogRecord& r : Dialogs().Records())
        {
            if (r.kind == DialogKind::Message && r.message.Contains(wxS("would be saved as")))
            {
                EXPECT_EQ(r.style & wxNO_DEFAULT, wxNO_DEFAULT) << r.message;
            }
        }
        if (row.writer == Writer::EditPage)
        {
            EXPECT_EQ(FileBytes(exported), ProgramSection(saved));
        }
    }

    // The tree labels of the programs that Rename and Copy As rows name by their target.
    std::vector<wxString> m_programs;
    int m_rows = 0;
};

}  // namespace typedtext
