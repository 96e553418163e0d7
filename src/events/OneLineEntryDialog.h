#pragma once

#include <wx/textdlg.h>

// The toolkit's text-entry dialog for a text that goes into one line of the file (a page
// title, a program name): its field takes pasted and dropped text by the one-line rule
// (OneLineField). It is a wxTextEntryDialog, so the modal-dialog hook sees and answers it
// like any other.
class OneLineEntryDialog : public wxTextEntryDialog
{
public:
    // `what` names the field and `wordCaption` titles the box in the word it says when a
    // paste or a drop was not taken whole.
    OneLineEntryDialog(wxWindow* parent, const wxString& message, const wxString& caption, const wxString& value,
                       const wxString& what, const wxString& wordCaption, long style = wxTextEntryDialogStyle);
};
