/*
 * Fits pasted or dropped text into a one-line field and words the notice about what was left out.
 * TakeOneLine keeps the characters before the first CR or LF, cut to `room`. It also records the
 * first line's full length and whether more text follows the line break. OneLineTakeMessage turns
 * that record into zero, one or two sentences. FirstControlChar finds the first C0 control
 * character or DEL.
 */
#include "OneLineText.h"

#include <wx/translation.h>

namespace
{
bool IsLineEnd(wxUniChar c)
{
    return c == wxS('\r') || c == wxS('\n');
}
}  // namespace

OneLineTake TakeOneLine(const wxString& pasted, std::size_t room)
{
    OneLineTake take;
    std::size_t end = 0;
    while (end < pasted.length() && !IsLineEnd(pasted[end]))
        ++end;
    // Skips the whole run of line ends, so that "abc\n" leaves nothing after its break and is not
    // reported as having later lines.
    std::size_t rest = end;
    while (rest < pasted.length() && IsLineEnd(pasted[rest]))
        ++rest;
    take.lineLength = end;
    // Example: "abcdef\r\nxy" with room 4 gives end 6 and rest 8, which is less than 10, so the
    // take is "abcd", cut, with later lines left.
    take.laterLinesLeft = rest < pasted.length();
    take.cut = end > room;
    take.text = pasted.substr(0, take.cut ? room : end);
    return take;
}

std::size_t FirstControlChar(const wxString& text)
{
    std::size_t at = 0;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it, ++at)
    {
        const wxUniChar::value_type c = (*it).GetValue();
        // A tab counts as a control character; the result is a character index, or npos when none
        // is found.
        if (c < 0x20 || c == 0x7F)
            return at;
    }
    return wxString::npos;
}

// `limit` is only shown in the message and is not applied here; with no cut and no later lines the
// message stays empty.
wxString OneLineTakeMessage(const wxString& what, const OneLineTake& take, std::size_t limit, bool dropped)
{
    wxString message;
    if (take.cut)
    {
        const int most = static_cast<int>(limit);
        const int count = static_cast<int>(take.lineLength);
        const int taken = static_cast<int>(take.text.length());
        // When nothing fitted, for example with room 0, the wording says that all of the
        // characters were not taken.
        if (taken == 0)
            message = dropped ? wxString::Format(_("%s keeps at most %d characters: the %d dropped characters were "
                                                   "not taken."),
                                                 what, most, count)
                              : wxString::Format(_("%s keeps at most %d characters: the %d pasted characters were "
                                                   "not taken."),
                                                 what, most, count);
        else
            message = dropped ? wxString::Format(_("%s keeps at most %d characters: only the first %d of the %d "
                                                   "dropped characters were taken."),
                                                 what, most, taken, count)
                              : wxString::Format(_("%s keeps at most %d characters: only the first %d of the %d "
                                                   "pasted characters were taken."),
                                                 what, most, taken, count);
    }
    if (take.laterLinesLeft)
    {
        if (!message.empty())
            message += wxS("\n");
        message += dropped ? wxString::Format(_("%s holds one line: the dropped text after its first line break was "
                                                "not taken."),
                                              what)
                           : wxString::Format(_("%s holds one line: the pasted text after its first line break was "
                                                "not taken."),
                                              what);
    }
    return message;
}
