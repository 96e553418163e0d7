#pragma once

// Drives a modal dialog of one class in GUI tests: when such a dialog goes modal, a function
// of the test fills its widgets or types into it instead of a person, and the dialog ends
// with what that function returns. Every other dialog (the message boxes it shows among
// them) goes on to the test's responder.

#include <functional>
#include <utility>

#include <wx/dialog.h>
#include <wx/modalhook.h>

template <class Dialog>
class ModalDriver : public wxModalDialogHook
{
public:
    explicit ModalDriver(std::function<int(Dialog&)> drive) : m_drive(std::move(drive)) { Register(); }
    int runs = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* driven = dynamic_cast<Dialog*>(dialog);
        if (!driven)
            return wxID_NONE;
        ++runs;
        return m_drive(*driven);
    }
    void Exit(wxDialog*) override {}

private:
    std::function<int(Dialog&)> m_drive;
};
