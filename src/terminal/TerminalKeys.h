#pragma once

#include <string>

// What a key sends to the controller. A key comes in two steps, as the toolkit delivers it:
// its key-down (key code, modifiers) and then, unless the key-down kept it, the character
// that the user's keyboard layout gives for it (Shift, AltGr, a dead key composed with the
// next key, the keypad with Num Lock). The page sends TerminalLineKeyBytes at the key-down
// and TerminalCharBytes at the character; a key never sends at both. No table of key codes
// fixed to one layout decides a character.
//
// Modifiers are wxMOD_SHIFT, wxMOD_CONTROL and wxMOD_ALT (others are ignored); Ctrl and Alt
// mean the keys themselves, never AltGr (ISO Level 3), which only selects characters. A key
// with Ctrl or Alt is a chord (Ctrl+C, Ctrl+Return, Alt+F, Alt+Left), a command for the
// window, and sends nothing at either step.

// The line keys at their key-down: Enter CR LF, Backspace 08, Delete 7F, Left 14, Right 12,
// Up 0C, Down 0E; nothing for every other key code (what such a key types comes as its
// character), and nothing with Ctrl or Alt.
std::string TerminalLineKeyBytes(int keyCode, int modifiers);

// A character that the keyboard layout typed (the toolkit's Unicode character, 0 for none):
// a printable ASCII character (20-7E) as its byte; an ASCII letter upper-case when Shift or
// Caps Lock is held (also both, where the layout gives lower case). Nothing for a control
// character (the line keys send theirs at the key-down; Tab, Escape and Ctrl codes send
// none), a character outside ASCII, or one typed with Ctrl or Alt.
std::string TerminalCharBytes(wchar_t typed, int modifiers, bool capsLock);

// True for the keys with which the toolkit's keyboard navigation moves the focus (Tab and
// the arrows, also on the keypad): the page must keep them, so they are never passed on.
bool TerminalKeyMovesFocus(int keyCode);
