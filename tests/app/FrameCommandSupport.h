#pragma once

// Helpers of the tests that drive the main window's commands: files as bytes, tree items
// by their labels, and commands run as the menus send them.

#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <wx/timer.h>
#include <wx/uiaction.h>

#include "AppTestSupport.h"

namespace framecmd
{
inline std::string FileBytes(const wxString& path)
{
    std::ifstream in(static_cast<const char*>(path.fn_str()), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// `text` with its first `from` replaced by `to`; unchanged when it holds no `from`.
inline std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// The tree item reached from the root through the labels in `path`; invalid when one is
// missing.
inline wxTreeItemId TreePath(wxTreeCtrl* tree, std::initializer_list<wxString> path)
{
    wxTreeItemId item = tree->GetRootItem();
    for (const wxString& label : path)
    {
        wxTreeItemIdValue cookie;
        wxTreeItemId child = tree->GetFirstChild(item, cookie);
        while (child.IsOk() && tree->GetItemText(child) != label)
            child = tree->GetNextChild(item, cookie);
        if (!child.IsOk())
            return child;
        item = child;
    }
    return item;
}

inline std::vector<wxString> Labels(wxTreeCtrl* tree, const wxTreeItemId& parent)
{
    std::vector<wxString> labels;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = tree->GetFirstChild(parent, cookie); c.IsOk(); c = tree->GetNextChild(parent, cookie))
        labels.push_back(tree->GetItemText(c));
    return labels;
}

// Records `items` as the context menu does, then sends command `id` to the frame as a
// menu would, and lets the events it posted run.
inline void RunCommand(MainFrame* frame, int id, std::initializer_list<wxTreeItemId> items = {})
{
    frame->m_selection.Clear();
    for (const wxTreeItemId& item : items)
        frame->m_selection.Add(item);
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(event);
    FlushEvents();
}

// Drags with the real mouse from `from` to `to` (screen points) until `done` holds.
// The drag runs its own loop inside the handler of the mouse move that starts it, and a
// timer does not fire again while its own handler runs: each step of the mouse is a timer
// of its own. A drag that the display server did not start (the first press can reach the
// window before the pointer is known to be over it) is made again: the input is what may
// be lost here, not what the windows do with it.
inline bool DragWithMouse(const wxPoint& from, const wxPoint& to, const std::function<bool()>& done)
{
    bool dropped = false;
    for (int attempt = 0; attempt < 3 && !dropped; ++attempt)
    {
        std::vector<std::unique_ptr<wxTimer>> steps;
        std::function<void(int)> step = [&](int k) {
            if (k > 26)
                return;
            steps.push_back(std::make_unique<wxTimer>());
            steps.back()->Bind(wxEVT_TIMER, [&step, &from, &to, k](wxTimerEvent&) {
                step(k + 1);
                wxUIActionSimulator mouse;
                if (k == 0)
                    mouse.MouseMove(from);
                else if (k == 1)
                    mouse.MouseDown();
                else if (k < 24)
                    mouse.MouseMove(from + (to - from) * (k - 2) / 21);
                else if (k == 26)
                    mouse.MouseUp();
            });
            steps.back()->StartOnce(30);
        };
        step(0);
        dropped = WaitFor(done, 8000);
        for (auto& timer : steps)
            timer->Stop();
        if (!dropped)
        {
            wxUIActionSimulator().MouseUp();
            dropped = WaitFor(done, 500);
        }
    }
    return dropped;
}

// A shown main window with a file of the test's own open.
class FrameCommandTest : public MainFrameTestBase
{
protected:
    MainFrame* OpenBytes(const std::string& bytes, const wxString& name = wxS("robot.vq"))
    {
        m_file = m_dir.Write(name, bytes);
        MainFrame* frame = MakeFrame();
        frame->OpenFile(m_file);
        return frame;
    }

    wxString m_file;
};
}  // namespace framecmd
