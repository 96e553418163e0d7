#include "TerminalKeys.h"

#include <cstring>

#include <wx/defs.h>

std::string TerminalKeyBytes(int keyCode, int modifiers, bool capsLock)
{
    // A chord is a command for the window (Ctrl+S, Alt+F), never a character: the
    // controller's command line would take Ctrl+C as "c".
    if (modifiers & (wxMOD_CONTROL | wxMOD_ALT))
        return std::string();
    const bool shift = (modifiers & wxMOD_SHIFT) != 0;
    switch (keyCode)
    {
    case WXK_RETURN:
        return "\r\n";
    case WXK_BACK:
        return "\x08";
    case WXK_LEFT:
        return "\x14";
    case WXK_RIGHT:
        return "\x12";
    case WXK_UP:
        return "\x0C";
    case WXK_DOWN:
        return "\x0E";
    default:
        break;
    }
    if (keyCode >= 'A' && keyCode <= 'Z')
        return std::string(1, static_cast<char>(shift || capsLock ? keyCode : keyCode + 32));
    if (keyCode < 32 || keyCode > 127)
        return std::string();
    if (shift)
    {
        static const char kPlain[] = "`1234567890-=\\[];',./";
        static const char kShifted[] = "~!@#$%^&*()_+|{}:\"<>?";
        if (const char* at = std::strchr(kPlain, keyCode); at && keyCode != 0)
            return std::string(1, kShifted[at - kPlain]);
    }
    return std::string(1, static_cast<char>(keyCode));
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
