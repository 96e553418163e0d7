#pragma once

// Drives "Control Properties" in GUI tests: when the dialog goes modal, a function of the
// test fills its widgets and presses its buttons instead of a person.

#include "IFPropDlg.h"
#include "ModalDriver.h"

// Presses the button `id` of `dialog` as a click does.
inline void ClickDialogButton(wxWindow* dialog, int id)
{
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(dialog);
    dialog->ProcessWindowEvent(event);
}

// Presses "Ok" and returns the code the dialog ends with, 0 while it stays open.
inline int PressOk(wxIFPropDlg& dialog)
{
    dialog.SetReturnCode(0);
    ClickDialogButton(&dialog, wxID_OK);
    return dialog.GetReturnCode();
}

// While alive, runs `drive` on every property dialog that goes modal and ends the dialog
// with what `drive` returns; every other dialog goes on to the test's responder (message
// boxes the dialog shows among them).
using PropDlgDriver = ModalDriver<wxIFPropDlg>;
