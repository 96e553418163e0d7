/*
 * Sends every UserPrompt message through Show, a plain wxMessageBox call, once Install has
 * registered it as the handler.
 */
#include "GuiPrompt.h"

#include <wx/msgdlg.h>

#include "UserPrompt.h"

int GuiPrompt::Show(const wxString& message, const wxString& caption, long style, wxWindow* parent)
{
    return wxMessageBox(message, caption, style, parent);
}

void GuiPrompt::Install()
{
    UserPrompt::SetHandler(&GuiPrompt::Show);
}
