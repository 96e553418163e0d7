/*
 * Builds the toolkit's text-entry dialog, then attaches the one-line paste and drop rules to its
 * own text field, with no length limit.
 */
#include "OneLineEntryDialog.h"

#include "OneLineField.h"

OneLineEntryDialog::OneLineEntryDialog(wxWindow* parent, const wxString& message, const wxString& caption,
                                       const wxString& value, const wxString& what, const wxString& wordCaption,
                                       long style)
    : wxTextEntryDialog(parent, message, caption, value, style)
{
    OneLineField::Attach(m_textctrl, what, wordCaption);
}
