#pragma once

#include <cstddef>

#include <wx/string.h>

// A field whose text goes into one line of the file (a page title, a caption, a command
// string, a variable or program name) takes one line of what is pasted or dropped into it.
// A line copied with its line end (a triple click, a spreadsheet cell) brings that line
// end along; written raw, it would split the file's line.

// What a one-line field takes of a pasted or dropped text.
struct OneLineTake
{
    wxString text;                // what the field takes
    std::size_t lineLength = 0;   // characters of the text's first line, its line end not counted
    bool cut = false;             // the first line did not fit: `text` is its start
    bool laterLinesLeft = false;  // something other than line ends followed the first line
                                  // break and was not taken
};

// The part of `pasted` that a field with `room` characters left takes (wxString::npos: no
// limit): the text up to its first line break (CR, LF or CR LF), of that the first `room`
// characters. Line ends alone after the first line (a copied line's own) are dropped
// without a word; anything else there is left and `laterLinesLeft` says so.
OneLineTake TakeOneLine(const wxString& pasted, std::size_t room = wxString::npos);

// The index of the first control character of `text`, wxString::npos when it has none:
// the C0 controls U+0000-U+001F (line breaks and tabs among them) and DEL U+007F. The C1
// range U+0080-U+009F is not: under the default encoding those characters stand for bytes
// of the code page, which a line holds like any other.
std::size_t FirstControlChar(const wxString& text);

// The word a field says once it took `take` of a pasted (`dropped`: dropped) text: that
// the characters past its limit, or the lines after the first, were not taken; empty when
// it took everything the text meant. `what` names the field, `limit` is the most
// characters it keeps (0: no limit).
wxString OneLineTakeMessage(const wxString& what, const OneLineTake& take, std::size_t limit, bool dropped);
