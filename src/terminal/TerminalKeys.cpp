#include "TerminalKeys.h"

#include <wx/defs.h>

namespace
{
// A chord is a command for the window (Ctrl+S, Alt+F), never a character: the controller's
// command line would take Ctrl+C as "c".
bool IsChord(int modifiers)
{
    return (modifiers & (wxMOD_CONTROL | wxMOD_ALT)) != 0;
}
}  // namespace

std::string TerminalLineKeyBytes(int keyCode, int modifiers)
{
    if (IsChord(modifiers))
        return std::string();
    switch (keyCode)
    {
    case WXK_RETURN:
        return "\r\n";
    case WXK_BACK:
        return "\x08";
    case WXK_DELETE:
        return "\x7F";
    case WXK_LEFT:
        return "\x14";
    case WXK_RIGHT:
        return "\x12";
    case WXK_UP:
        return "\x0C";
    case WXK_DOWN:
        return "\x0E";
    default:
        return std::string();
    }
}

std::string TerminalCharBytes(wchar_t typed, int modifiers, bool capsLock)
{
    if (IsChord(modifiers) || typed < 0x20 || typed > 0x7E)
        return std::string();
    char byte = static_cast<char>(typed);
    // X gives the lower-case letter for Shift with Caps Lock; the controller's users expect
    // an upper-case letter whenever either is held.
    if (byte >= 'a' && byte <= 'z' && ((modifiers & wxMOD_SHIFT) != 0 || capsLock))
        byte = static_cast<char>(byte - 'a' + 'A');
    return std::string(1, byte);
}

bool TerminalKeyMovesFocus(int keyCode)
{
    switch (keyCode)
    {
    case WXK_TAB:
    case WXK_LEFT:
    case WXK_RIGHT:
    case WXK_UP:
    case WXK_DOWN:
    case WXK_NUMPAD_TAB:
    case WXK_NUMPAD_LEFT:
    case WXK_NUMPAD_RIGHT:
    case WXK_NUMPAD_UP:
    case WXK_NUMPAD_DOWN:
        return true;
    default:
        return false;
    }
}
