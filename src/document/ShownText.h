#pragma once

#include <wx/string.h>

// A NUL byte is part of its line, and decoded text holds it as the character U+0000; but
// a label, a tab, a list row or text drawn on a window ends at it. The edit page shows a
// NUL as the control character's name, "NUL", in a box: text shown anywhere else writes
// the same name, between angle brackets where no box can be drawn.
extern const wchar_t* const ShownNul;

// `text` as a window shows it: each NUL is ShownNul. The text itself (to write, to
// compare) keeps its NULs.
wxString ShowNul(wxString text);
