#pragma once

#include <cstddef>
#include <functional>

#include <wx/string.h>

class wxTextCtrl;

// A text field whose text goes into one line of the file takes pasted and dropped text by
// the one-line rule (TakeOneLine, OneLineText.h): a copied line's own line end is dropped,
// the lines after the first are not taken, and with a limit only what fits is. The
// toolkit's own paste would bring the line break into the field (and from there into the
// file), and past a limit take nothing and leave the selection deleted.
namespace OneLineField
{
// The most characters the field takes as things stand (0: no limit); asked at each paste.
using Limit = std::function<std::size_t()>;

// Makes `field` take text so: Ctrl+V, Shift+Insert and the field's menu (a paste the rule
// leaves as it is stays the toolkit's own), a middle click (the primary selection, where
// the click is) and a drop (always a copy, so the source keeps its text; the field's own
// selection dragged within it moves). When something was not taken, a word naming the field
// by `what` is shown through UserPrompt under `caption` once the field shows what it took.
// The field owns everything attached; attach once per field.
void Attach(wxTextCtrl* field, const wxString& what, const wxString& caption, Limit limit = Limit());
}
