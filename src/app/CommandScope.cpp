// When the main window counts as busy: a command of its own is running, a question is
// waiting for its answer, or some window of the program shows a modal dialog.

#include "CommandScope.h"

#include <wx/dialog.h>
#include <wx/toplevel.h>

#include "MainFrame.h"
#include "UserPrompt.h"

CommandScope::CommandScope(MainFrame& frame) : m_frame(frame)
{
    ++m_frame.m_commandDepth;
}

CommandScope::~CommandScope()
{
    --m_frame.m_commandDepth;
}

bool MainFrame::IsBusy() const
{
    if (m_commandDepth > 0 || m_askingReload || UserPrompt::IsShowing())
        return true;
    // A page's own dialogs (export, the edit page's questions) are not commands of the
    // frame, but their pages hold sections all the same.
    for (const wxWindow* window : wxTopLevelWindows)
    {
        const auto* dialog = dynamic_cast<const wxDialog*>(window);
        if (dialog && dialog->IsModal())
            return true;
    }
    return false;
}
