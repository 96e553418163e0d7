/*
 * Swaps each NUL for ShownNul in a by-value copy, so the caller's text keeps its NULs.
 */
#include "ShownText.h"

const wchar_t* const ShownNul = L"<NUL>";

wxString ShowNul(wxString text)
{
    if (text.find(wxUniChar(0)) != wxString::npos)
        text.Replace(wxString(wxUniChar(0)), ShownNul);
    return text;
}
