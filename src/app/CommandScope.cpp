// When the main window counts as busy: a command of its own is running, a question is
// waiting for its answer, or some window of the program shows a modal dialog. Drops that
// arrive meanwhile wait until it is not.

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

bool MainFrame::DeferWhileBusy(const wxEvent& event)
{
    if (!IsBusy())
        return false;
    if (!m_handsOnDeferred)
    {
        m_handsOnDeferred = true;
        // Idle events come in every event loop, the dialogs' own too; only the first one
        // after the window stopped being busy hands the drops on.
        Bind(wxEVT_IDLE, [this](wxIdleEvent& idle) {
            idle.Skip();
            if (IsBusy() || m_deferred.empty())
                return;
            std::vector<std::unique_ptr<wxEvent>> deferred;
            deferred.swap(m_deferred);
            for (std::unique_ptr<wxEvent>& pending : deferred)
                QueueEvent(pending.release());
        });
    }
    m_deferred.emplace_back(event.Clone());
    return true;
}
