// Under encodings 27 (CP932), 28 (code page 936) and 3 (ISO 8859-3) a byte the encoding
// cannot decode is read as the system code page's character of that code, and goes back as
// that byte while it is the character read. A character typed with the same code is not
// that byte: written raw, CP932's E9 or 936's A9 would take the line end or the closing
// quote into a double-byte character, and ISO 8859-3's F0 means nothing. Every writer of
// typed text refuses such a character, or asks about it as "_" on a page, like any other
// character the encoding lacks, and keeps the byte read from the file beside what is typed.
// One table per encoding: each writer with a character below 256 the encoding lacks, one
// above 255 it lacks and one it holds, on a line without and with such a byte, followed by
// Save and the saved file's bytes; then the byte moved with its line or control.

#include "TypedTextDriver.h"

#include <array>
#include <deque>

namespace
{
using namespace typedtext;

struct Encoding
{
    int number;
    std::string undecodable;  // a byte the encoding cannot decode, as the file holds it
    const wchar_t* shown;     // the character it reads as
    const wchar_t* typed[3];  // below 256 and lacking, above 255 and lacking, held
    const char* names[3];
    std::string held;         // the bytes of the held character
};

const Encoding kEncodings[] = {
    {27, "\xFD", L"\u00fd", {L"\u00e9", L"\u0142", L"\u30a2"}, {"e-acute", "l-stroke", "katakana a"}, "\x83\x41"},
    {28, "\xFF", L"\u00ff", {L"\u00a9", L"\ud55c", L"\u4e2d"}, {"copyright", "hangul han", "zhong"}, "\xD6\xD0"},
    {3, "\xD0", L"\u00d0", {L"\u00f0", L"\u03a9", L"\u011d"}, {"eth", "Omega", "g-circumflex"}, "\xF8"},
};

// A file whose second line of each kind holds the undecodable byte `u`.
std::string FileWith(const std::string& u)
{
    return ".PROGRAM plain()\r\n"
           "; a" + u + " b\r\n"
           "A=1\r\n"
           "B=2\r\n"
           ".END\r\n"
           ".PROGRAM n" + u + "()\r\n"
           ".END\r\n"
           ".SIG_COMMENT\r\n"
           "CLEAR_COMMENT\r\n"
           "X0001   \"Lamp\"\r\n"
           "X0002   \"a" + u + "\"\r\n"
           ".END\r\n"
           ".INTER_PANEL_P\r\n"
           "0,1,\"  Lamp\",\"  Ready\",\" \",\" \",10,9,4,3,1001,0\r\n"
           "1,1,\"La" + u + "\",\"  Ready\",\" \",\" \",10,9,4,3,1001,0\r\n"
           "3,8,\"cnt\",\"  Var\",\" Display\",10,9,5,2,-1\r\n"
           "4,8,\"c" + u + "\",\"  Var\",\" Display\",10,9,5,2,-1\r\n"
           "6,10,\"  Home\",\" Command\",\"   Push\",\"  Button\",10,4,3,7,\"HOME\",0\r\n"
           "7,10,\"  Home\",\" Command\",\"   Push\",\"  Button\",10,4,3,7,\"H" + u + "\",0\r\n"
           ".END\r\n"
           ".INTER_PANEL_TITLE\r\n"
           "\"Main\",1\r\n"
           "\"S" + u + "\",1\r\n"
           "\"\",0\r\n\"\",0\r\n\"\",0\r\n\"\",0\r\n\"\",0\r\n\"\",0\r\n"
           ".END\r\n"
           ".INTER_PANEL_COLOR_P\r\n"
           "182,3,224,244,28,159,252,255,251,255,0,31,2,241,52,219,\r\n"
           ".END\r\n";
}

const char kNameRefusal[] = "The program name contains characters that cannot be stored in the file.";

class TypedTextEncodingTest : public TypedTextTest
{
protected:
    // Keeps the texts that rows point to.
    const char* Keep(std::string text)
    {
        m_texts.push_back(std::move(text));
        return m_texts.back().c_str();
    }
    const wchar_t* Keep(std::wstring text)
    {
        m_wide.push_back(std::move(text));
        return m_wide.back().c_str();
    }

    std::deque<std::string> m_texts;
    std::deque<std::wstring> m_wide;
};
}  // namespace

TEST_F(TypedTextEncodingTest, ATypedCharacterTheEncodingLacksIsNeverWrittenAsAnUndecodableByte)
{
    for (const Encoding& e : kEncodings)
    {
        WriteIni(e.number);
        const std::string u = e.undecodable;
        const std::wstring su = e.shown;
        const std::string file = FileWith(u);
        const std::string h = e.held;
        // Rows whose `to` is the same for the two characters the encoding lacks, and another
        // for the one it holds: `lacking` null refuses them.
        auto to = [&](const char* lacking, const std::string& held) {
            return std::array<const char*, 3>{lacking, lacking, Keep(held)};
        };
        struct Entry
        {
            const char* what;
            Writer writer;
            int target;
            std::wstring prefix;
            std::string from;
            std::array<const char*, 3> to;
            const char* refusal;
            bool after;
        };
        const std::string sig2 = "X0002   \"a" + u + "\"";
        const Entry entries[] = {
            {"caption", Writer::Caption, 0, L"L", "0,1,\"  Lamp\"", to(nullptr, "0,1,\"L" + h + "\""),
             "Caption line 1", false},
            {"caption holding the byte", Writer::Caption, 1, L"La" + su, "1,1,\"La" + u + "\"",
             to(nullptr, "1,1,\"La" + u + h + "\""), "Caption line 1", false},
            {"variable name", Writer::VariableName, 3, L"n", "3,8,\"cnt\"", to(nullptr, "3,8,\"n" + h + "\""),
             "Variable Name", false},
            {"variable name holding the byte", Writer::VariableName, 4, L"c" + su, "4,8,\"c" + u + "\"",
             to(nullptr, "4,8,\"c" + u + h + "\""), "Variable Name", false},
            {"command string", Writer::CommandString, 6, L"H", "7,\"HOME\",0", to(nullptr, "7,\"H" + h + "\",0"),
             "Command String", false},
            {"command string holding the byte", Writer::CommandString, 7, L"H" + su, "7,\"H" + u + "\",0",
             to(nullptr, "7,\"H" + u + h + "\",0"), "Command String", false},
            {"title", Writer::Title, 0, L"Main", "\"Main\",1", to(nullptr, "\"Main" + h + "\",1"), "Page title",
             false},
            {"title holding the byte", Writer::Title, 1, L"S" + su, "\"S" + u + "\",1",
             to(nullptr, "\"S" + u + h + "\",1"), "Page title", false},
            {"signal comment", Writer::SigComment, 0, L"", "\"Lamp\"",
             {Keep("\"Lamp_\""), Keep("\"Lamp_\""), Keep("\"Lamp" + h + "\"")}, nullptr, false},
            {"signal comment holding the byte", Writer::SigComment, 1, L"", sig2,
             {Keep("X0002   \"a" + u + "_\""), Keep("X0002   \"a" + u + "_\""), Keep("X0002   \"a" + u + h + "\"")},
             nullptr, false},
            {"signal comment, new line", Writer::SigComment, -2, L"N", sig2 + "\r\n",
             {Keep("X0004   \"N_\"\r\n"), Keep("X0004   \"N_\"\r\n"), Keep("X0004   \"N" + h + "\"\r\n")}, nullptr,
             true},
            {"edit page", Writer::EditPage, 1, L"", "A=1\r\n",
             {Keep("A=1_\r\n"), Keep("A=1_\r\n"), Keep("A=1" + h + "\r\n")}, nullptr, false},
            {"edit page, line holding the byte", Writer::EditPage, 0, L"", "; a" + u + " b\r\n",
             {Keep("; a" + u + " b_\r\n"), Keep("; a" + u + " b_\r\n"), Keep("; a" + u + " b" + h + "\r\n")}, nullptr,
             false},
            {"edit page, new line", Writer::EditPage, -2, L"N", "A=1\r\n",
             {Keep("A=1\r\n; N_\r\n"), Keep("A=1\r\n; N_\r\n"), Keep("A=1\r\n; N" + h + "\r\n")}, nullptr, false},
            {"New program", Writer::NewProgram, 0, L"n", "", to(nullptr, ".PROGRAM n" + h + "()\r\n.END\r\n"),
             kNameRefusal, false},
            {"Rename", Writer::Rename, 1, L"plain", ".PROGRAM plain()", to(nullptr, ".PROGRAM plain" + h + "()"),
             kNameRefusal, false},
            {"Rename a name holding the byte", Writer::Rename, 2, L"n" + su, ".PROGRAM n" + u + "()",
             to(nullptr, ".PROGRAM n" + u + h + "()"), kNameRefusal, false},
            {"Copy As", Writer::CopyAs, 1, L"c", "",
             to(nullptr, ".PROGRAM c" + h + "()\r\n; a" + u + " b\r\nA=1\r\nB=2\r\n.END\r\n"), kNameRefusal, false},
            {"Copy As a name holding the byte", Writer::CopyAs, 2, L"n" + su, "",
             to(nullptr, ".PROGRAM n" + u + h + "()\r\n.END\r\n"), kNameRefusal, false},
        };
        m_programs = {wxString(), wxS("plain()"), wxString(L"n") + wxString(e.shown) + wxS("()")};
        for (const Entry& entry : entries)
        {
            const Row row{entry.what, entry.writer, entry.target, -1, Keep(entry.prefix), entry.from,
                          {entry.to[0], entry.to[1], entry.to[2]}, entry.refusal, entry.after};
            for (int c = 0; c < 3; ++c)
            {
                SCOPED_TRACE(wxString::Format("encoding %d, %s, typed %s", e.number, entry.what, e.names[c]).utf8_string());
                // The designer names the field and the character; the name dialogs say it of the name.
                const wxString character(e.typed[c]);
                const std::string refusal =
                    row.writer >= Writer::NewProgram
                        ? std::string(kNameRefusal)
                        : row.refusal ? wxString::Format(wxS("%s is not valid.\n\"%s\" cannot be written in the text "
                                                             "encoding of the file."),
                                                         row.refusal, character)
                                            .utf8_string()
                                      : std::string();
                CheckRow(file, row, character, row.to[c], refusal);
            }
        }
    }
}

// The byte read from the file goes with its line or control wherever the user moves it.
TEST_F(TypedTextEncodingTest, AnUndecodableByteKeepsItsByteWhenItsLineOrControlMoves)
{
    for (const Encoding& e : kEncodings)
    {
        SCOPED_TRACE(e.number);
        WriteIni(e.number);
        const std::string u = e.undecodable;
        const std::string file = FileWith(u);
        {
            MainFrame* frame = OpenBytes(file, wxString::Format(wxS("page%d.vq"), e.number));
            frame->OpenEditPage(frame->m_document->m_programs[0]);
            FlushEvents();
            auto* page = dynamic_cast<wxEditPanel*>(frame->m_notebook->GetCurrentPage());
            ASSERT_TRUE(page);
            // The line is cut with the page's tool and pasted below the next one.
            wxStyledTextCtrl* stc = page->GetTextCtrl();
            stc->SetSelection(stc->PositionFromLine(0), stc->PositionFromLine(1));
            wxCommandEvent cut(wxEVT_TOOL, wxEditPanel::ID_CUT);
            page->GetEventHandler()->ProcessEvent(cut);
            stc->GotoPos(stc->PositionFromLine(1));
            wxCommandEvent paste(wxEVT_TOOL, wxEditPanel::ID_PASTE);
            page->GetEventHandler()->ProcessEvent(paste);
            FlushEvents();
            RunCommand(frame, ID_SAVE);
            EXPECT_EQ(FileBytes(m_file), Replaced(file, "; a" + u + " b\r\nA=1\r\n", "A=1\r\n; a" + u + " b\r\n"));
            frame->Destroy();
            FlushEvents();
        }
        {
            MainFrame* frame = OpenBytes(file, wxString::Format(wxS("panel%d.vq"), e.number));
            frame->OpenInterfacePanel();
            FlushEvents();
            auto* designer = wxDynamicCast(frame->m_notebook->GetCurrentPage(), wxIFPanel);
            ASSERT_TRUE(designer);
            // Controls holding the byte in a caption, the variable name and the command string.
            ASSERT_TRUE(designer->MoveControl(1, 20));
            ASSERT_TRUE(designer->MoveControl(4, 21));
            ASSERT_TRUE(designer->MoveControl(7, 22));
            designer->SetModified();  // as the drop that moves a control does
            RunCommand(frame, ID_SAVE);
            const std::string saved = FileBytes(m_file);
            for (const std::string& line :
                 {"20,1,\"La" + u + "\",\"  Ready\",\" \",\" \",10,9,4,3,1001,0\r\n",
                  "21,8,\"c" + u + "\",\"  Var\",\" Display\",10,9,5,2,-1\r\n",
                  "22,10,\"  Home\",\" Command\",\"   Push\",\"  Button\",10,4,3,7,\"H" + u + "\",0\r\n"})
                EXPECT_NE(saved.find(line), std::string::npos) << line;
            EXPECT_EQ(saved.find("\r\n1,1,\"La"), std::string::npos);
            frame->Destroy();
            FlushEvents();
        }
    }
}
