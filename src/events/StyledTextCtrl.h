#pragma once

// The toolkit's styled-text control, for files that use it.
//
// wx 3.2.2's <wx/stc/stc.h> gives the control's default window name as a plain char
// array, which wxNO_IMPLICIT_WXSTRING_ENCODING rejects. A file that uses the control
// includes this header first, before any other toolkit header (an #error says so
// otherwise); that file is then built without the check, so it must still write every
// literal as wxS("...") and convert bytes only through Preferences, SystemCodePage or
// wxString::FromUTF8.
#if defined(wxNO_IMPLICIT_WXSTRING_ENCODING)
#if defined(_WX_WXSTRING_H__)
#error "StyledTextCtrl.h must come before any other toolkit header"
#endif
#undef wxNO_IMPLICIT_WXSTRING_ENCODING
#endif

#include <wx/stc/stc.h>
