// Under encoding 0 one file may hold lines of two encodings: what every writer of typed
// text writes into a line follows how that line was read. A plain ASCII line, a new line and
// a new control take the system code page when it holds every character of the line, and
// UTF-8 only when it does not; a line read as UTF-8 stays UTF-8; a code-page line stays code
// page (what it cannot hold is refused, or, on an edit page, asked about as "_"). One table:
// each writer on each kind of line, with a character the code page holds, one it lacks and
// an ASCII one, followed by Save and the saved file's bytes.

#include "TypedTextDriver.h"

namespace
{
using namespace typedtext;

// "Bär" as UTF-8 and as Windows-1252.
#define BAR_UTF8 "B\xC3\xA4r"
// The same word in the Windows-1252 form, so that the file holds one line of each form with
// identical text and only the way it was read tells the lines apart.
#define BAR_CP "B\xE4r"

const std::string kFile =
    ".PROGRAM plain()\r\n"
    "; " BAR_UTF8 "\r\n"
    "A=1\r\n"
    "; " BAR_CP "\r\n"
    ".END\r\n"
    ".PROGRAM b\xE4r()\r\n"
    ".END\r\n"
    ".PROGRAM k\xC3\xA4r()\r\n"
    ".END\r\n"
    ".SIG_COMMENT\r\n"
    "CLEAR_COMMENT\r\n"
    "X0001   \"" BAR_UTF8 "\"\r\n"
    "X0002   \"Lamp\"\r\n"
    "X0003   \"" BAR_CP "\"\r\n"
    ".END\r\n"
    ".INTER_PANEL_P\r\n"
    "0,1,\"  Lamp\",\"" BAR_UTF8 "\",\" \",\" \",10,9,4,3,1001,0\r\n"
    "1,1,\"  Lamp\",\"  Ready\",\" \",\" \",10,9,4,3,1001,0\r\n"
    "2,1,\"  Lamp\",\"" BAR_CP "\",\" \",\" \",10,9,4,3,1001,0\r\n"
    "3,8,\"cnt\",\"" BAR_UTF8 "\",\" Display\",10,9,5,2,-1\r\n"
    "4,8,\"cnt\",\"  Var\",\" Display\",10,9,5,2,-1\r\n"
    "5,8,\"cnt\",\"" BAR_CP "\",\" Display\",10,9,5,2,-1\r\n"
    "6,10,\"  Home\",\"" BAR_UTF8 "\",\"   Push\",\"  Button\",10,4,3,7,\"HOME\",0\r\n"
    "7,10,\"  Home\",\" Command\",\"   Push\",\"  Button\",10,4,3,7,\"HOME\",0\r\n"
    "8,10,\"  Home\",\"" BAR_CP "\",\"   Push\",\"  Button\",10,4,3,7,\"HOME\",0\r\n"
    ".END\r\n"
    ".INTER_PANEL_TITLE\r\n"
    "\"" BAR_UTF8 "\",1\r\n"
    "\"Ready\",1\r\n"
    "\"" BAR_CP "\",1\r\n"
    "\"\",0\r\n\"\",0\r\n\"\",0\r\n\"\",0\r\n\"\",0\r\n"
    ".END\r\n"
    ".INTER_PANEL_COLOR_P\r\n"
    "182,3,224,244,28,159,252,255,251,255,0,31,2,241,52,219,\r\n"
    ".END\r\n";

// The characters typed: one the code page holds, one it lacks, an ASCII one.
const wchar_t* const kTyped[] = {L"\u00e9", L"\u03a9", L"x"};
// These go into each trace, in the same order as kTyped.
const char* const kTypedNames[] = {"e-acute", "Omega", "x"};

// Each designer row appends this to its field's name. The quoted bytes are the UTF-8 of the Omega
// typed second, the only character that any row here refuses on a code-page line.
const char kCodePageRefusal[] = " is not valid.\n\"\xCE\xA9\" cannot be written in its line, which the file holds in "
                                "the Windows code page (Windows-1252).";
// The name dialogs refuse with this one message whatever the character. Omega is refused on every
// name row, including the rename of the UTF-8 name.
const char kNameRefusal[] = "The program name contains characters that cannot be stored in the file.";

using TypedTextLineFormTest = TypedTextTest;
}  // namespace

TEST_F(TypedTextLineFormTest, EveryWriterFollowsTheFormOfItsLine)
{
    // Each caption `from` stops after the second quoted field, which is enough to tell cells 0, 1
    // and 2 apart.
    const std::string capUtf8 = "0,1,\"  Lamp\",\"" BAR_UTF8 "\"";
    const std::string capPlain = "1,1,\"  Lamp\",\"  Ready\"";
    const std::string capCp = "2,1,\"  Lamp\",\"" BAR_CP "\"";
    // New-control rows set `after`, so the new cell's line is expected right after cell 8's line,
    // just before the section's .END.
    const std::string lastCell = "8,10,\"  Home\",\"" BAR_CP "\",\"   Push\",\"  Button\",10,4,3,7,\"HOME\",0\r\n";
    // The new signal line X0004 is expected right after this line, since `after` keeps `from` in
    // place.
    const std::string sigLast = "X0003   \"" BAR_CP "\"\r\n";
    const Row rows[] = {
        {"caption, UTF-8 line", Writer::Caption, 0, -1, L"L", capUtf8,
         {"0,1,\"L\xC3\xA9\",\"" BAR_UTF8 "\"", "0,1,\"L\xCE\xA9\",\"" BAR_UTF8 "\"", "0,1,\"Lx\",\"" BAR_UTF8 "\""}},
        {"caption, plain line", Writer::Caption, 1, -1, L"L", capPlain,
         {"1,1,\"L\xE9\",\"  Ready\"", "1,1,\"L\xCE\xA9\",\"  Ready\"", "1,1,\"Lx\",\"  Ready\""}},
        {"caption, code-page line", Writer::Caption, 2, -1, L"L", capCp,
         {"2,1,\"L\xE9\",\"" BAR_CP "\"", nullptr, "2,1,\"Lx\",\"" BAR_CP "\""}, "Caption line 1"},
        {"caption, new control", Writer::Caption, 20, 0, L"L", lastCell,
         {"20,1,\"L\xE9\",\"  Light\",\" \",\" \",10,9,4,3,0,0\r\n",
          "20,1,\"L\xCE\xA9\",\"  Light\",\" \",\" \",10,9,4,3,0,0\r\n",
          "20,1,\"Lx\",\"  Light\",\" \",\" \",10,9,4,3,0,0\r\n"},
         nullptr, true},
        {"variable name, UTF-8 line", Writer::VariableName, 3, -1, L"n", "3,8,\"cnt\"",
         {"3,8,\"n\xC3\xA9\"", "3,8,\"n\xCE\xA9\"", "3,8,\"nx\""}},
        {"variable name, plain line", Writer::VariableName, 4, -1, L"n", "4,8,\"cnt\"",
         {"4,8,\"n\xE9\"", "4,8,\"n\xCE\xA9\"", "4,8,\"nx\""}},
        {"variable name, code-page line", Writer::VariableName, 5, -1, L"n", "5,8,\"cnt\"",
         {"5,8,\"n\xE9\"", nullptr, "5,8,\"nx\""}, "Variable Name"},
        {"variable name, new control", Writer::VariableName, 21, 7, L"n", lastCell,
         {"21,8,\"n\xE9\",\"Variable\",\" Display\",10,9,2,0,0\r\n",
          "21,8,\"n\xCE\xA9\",\"Variable\",\" Display\",10,9,2,0,0\r\n",
          "21,8,\"nx\",\"Variable\",\" Display\",10,9,2,0,0\r\n"},
         nullptr, true},
        {"command string, UTF-8 line", Writer::CommandString, 6, -1, L"H", "7,\"HOME\",0\r\n7,",
         {"7,\"H\xC3\xA9\",0\r\n7,", "7,\"H\xCE\xA9\",0\r\n7,", "7,\"Hx\",0\r\n7,"}},
        {"command string, plain line", Writer::CommandString, 7, -1, L"H", "7,\"HOME\",0\r\n8,",
         {"7,\"H\xE9\",0\r\n8,", "7,\"H\xCE\xA9\",0\r\n8,", "7,\"Hx\",0\r\n8,"}},
        {"command string, code-page line", Writer::CommandString, 8, -1, L"H", "7,\"HOME\",0\r\n.END",
         {"7,\"H\xE9\",0\r\n.END", nullptr, "7,\"Hx\",0\r\n.END"}, "Command String"},
        {"command string, new control", Writer::CommandString, 22, 9, L"H", lastCell,
         {"22,10,\" Monitor\",\" Command\",\"   Push\",\"  Button\",10,4,3,1,\"H\xE9\",0\r\n",
          "22,10,\" Monitor\",\" Command\",\"   Push\",\"  Button\",10,4,3,1,\"H\xCE\xA9\",0\r\n",
          "22,10,\" Monitor\",\" Command\",\"   Push\",\"  Button\",10,4,3,1,\"Hx\",0\r\n"},
         nullptr, true},
        {"title, UTF-8 line", Writer::Title, 0, -1, L"B\u00e4r", "\"" BAR_UTF8 "\",1",
         {"\"" BAR_UTF8 "\xC3\xA9\",1", "\"" BAR_UTF8 "\xCE\xA9\",1", "\"" BAR_UTF8 "x\",1"}},
        {"title, plain line", Writer::Title, 1, -1, L"Ready", "\"Ready\",1",
         {"\"Ready\xE9\",1", "\"Ready\xCE\xA9\",1", "\"Readyx\",1"}},
        {"title, code-page line", Writer::Title, 2, -1, L"B\u00e4r", "\"" BAR_CP "\",1",
         {"\"" BAR_CP "\xE9\",1", nullptr, "\"" BAR_CP "x\",1"}, "Page title"},
        {"title, untitled page", Writer::Title, 3, -1, L"", "\"" BAR_CP "\",1\r\n\"\",0",
         {"\"" BAR_CP "\",1\r\n\"\xE9\",1", "\"" BAR_CP "\",1\r\n\"\xCE\xA9\",1", "\"" BAR_CP "\",1\r\n\"x\",1"}},
        {"signal comment, UTF-8 line", Writer::SigComment, 0, -1, L"", "\"" BAR_UTF8 "\"\r\nX0002",
         {"\"" BAR_UTF8 "\xC3\xA9\"\r\nX0002", "\"" BAR_UTF8 "\xCE\xA9\"\r\nX0002", "\"" BAR_UTF8 "x\"\r\nX0002"}},
        {"signal comment, plain line", Writer::SigComment, 1, -1, L"", "\"Lamp\"",
         {"\"Lamp\xE9\"", "\"Lamp\xCE\xA9\"", "\"Lampx\""}},
        {"signal comment, code-page line", Writer::SigComment, 2, -1, L"", sigLast,
         {"X0003   \"" BAR_CP "\xE9\"\r\n", "X0003   \"" BAR_CP "_\"\r\n", "X0003   \"" BAR_CP "x\"\r\n"}},
        {"signal comment, new line after the plain line", Writer::SigComment, -2, -1, L"N", sigLast,
         {"X0004   \"N\xE9\"\r\n", "X0004   \"N\xCE\xA9\"\r\n", "X0004   \"Nx\"\r\n"}, nullptr, true},
        {"edit page, UTF-8 line", Writer::EditPage, 0, -1, L"", "; " BAR_UTF8 "\r\n",
         {"; " BAR_UTF8 "\xC3\xA9\r\n", "; " BAR_UTF8 "\xCE\xA9\r\n", "; " BAR_UTF8 "x\r\n"}},
        {"edit page, plain line after a UTF-8 line", Writer::EditPage, 1, -1, L"", "A=1\r\n",
         {"A=1\xE9\r\n", "A=1\xCE\xA9\r\n", "A=1x\r\n"}},
        {"edit page, code-page line", Writer::EditPage, 2, -1, L"", "; " BAR_CP "\r\n",
         {"; " BAR_CP "\xE9\r\n", "; " BAR_CP "_\r\n", "; " BAR_CP "x\r\n"}},
        {"edit page, new line after the plain line", Writer::EditPage, -2, -1, L"N", "A=1\r\n",
         {"A=1\r\n; N\xE9\r\n", "A=1\r\n; N\xCE\xA9\r\n", "A=1\r\n; Nx\r\n"}},
        {"edit page, new line after the UTF-8 line", Writer::EditPage, -1, -1, L"N", "A=1\r\n",
         {"; N\xC3\xA9\r\nA=1\r\n", "; N\xCE\xA9\r\nA=1\r\n", "; Nx\r\nA=1\r\n"}},
        {"New program", Writer::NewProgram, 0, -1, L"n", "",
         {".PROGRAM n\xE9()\r\n.END\r\n", nullptr, ".PROGRAM nx()\r\n.END\r\n"}, kNameRefusal},
        {"Rename a plain line", Writer::Rename, 1, -1, L"plain", ".PROGRAM plain()",
         {".PROGRAM plain\xE9()", nullptr, ".PROGRAM plainx()"}, kNameRefusal},
        {"Rename a code-page line", Writer::Rename, 2, -1, L"b\u00e4r", ".PROGRAM b\xE4r()",
         {".PROGRAM b\xE4r\xE9()", nullptr, ".PROGRAM b\xE4rx()"}, kNameRefusal},
        {"Rename a UTF-8 line", Writer::Rename, 3, -1, L"k\u00e4r", ".PROGRAM k\xC3\xA4r()",
         {".PROGRAM k\xC3\xA4r\xC3\xA9()", nullptr, ".PROGRAM k\xC3\xA4rx()"}, kNameRefusal},
        {"Copy As from a UTF-8 line", Writer::CopyAs, 3, -1, L"k\u00e4r", "",
         {".PROGRAM k\xE4r\xE9()\r\n.END\r\n", nullptr, ".PROGRAM k\xE4rx()\r\n.END\r\n"}, kNameRefusal},
    };

    // Rename and Copy As rows use their target as an index here. Slot 0 is left empty because New
    // program acts on the "Programs" node itself.
    m_programs = {wxString(), wxS("plain()"), wxString(L"b\u00e4r()"), wxString(L"k\u00e4r()")};
    // Each row runs once per typed character. CheckRow reopens `kFile` under a new name each time,
    // so no run sees another's edits.
    for (const Row& row : rows)
    {
        for (int c = 0; c < 3; ++c)
        {
            SCOPED_TRACE(std::string(row.what) + ", typed " + kTypedNames[c]);
            const std::string refusal = row.writer >= Writer::NewProgram || !row.refusal
                                            ? std::string(row.refusal ? row.refusal : "")
                                            : row.refusal + std::string(kCodePageRefusal);
            // A null to[c] makes CheckRow expect the file unchanged and exactly this one message.
            // Otherwise it expects to[c] in place of `from`, or after it.
            CheckRow(kFile, row, kTyped[c], row.to[c], refusal);
        }
    }
}
