#pragma once

// A temporary directory with an "initial.ini" for main-window tests, and the main window
// created the way start-up creates it.

#include <string>

#include <wx/aui/auibook.h>
#include <wx/dir.h>
#include <wx/file.h>
#include <wx/filename.h>

#include "GuiTest.h"
#include "MainFrame.h"
#include "Preferences.h"
#include "RoventaApp.h"

// Owns a fresh directory under the system's temporary directory; removes it at the end.
class TempDir
{
public:
    TempDir()
    {
        wxString file = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + wxS("/roventa-"));
        wxRemoveFile(file);
        wxFileName::Mkdir(file, 0700);
        m_path = file;
    }
    ~TempDir() { wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const wxString& Path() const { return m_path; }
    wxString File(const wxString& name) const { return m_path + wxS("/") + name; }

    // Writes `bytes` to `name` in the directory and returns its path.
    wxString Write(const wxString& name, const std::string& bytes) const
    {
        wxFile out(File(name), wxFile::write);
        out.Write(bytes.data(), bytes.size());
        return File(name);
    }

private:
    wxString m_path;
};

// Base of tests that need the main window: its preferences read "initial.ini" from a
// temporary directory holding `encoding` (WriteIni before MakeFrame to change it).
class MainFrameTestBase : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        WriteIni(0);
        Preferences::SetDefaultIniPath(m_dir.File(wxS("initial.ini")));
    }
    void TearDown() override
    {
        Preferences::SetDefaultIniPath(wxString());
        GuiTest::TearDown();  // destroys the frame
    }

    void WriteIni(int encoding)
    {
        m_dir.Write(wxS("initial.ini"), "[ENCODE] " + std::to_string(encoding));
    }

    MainFrame* MakeFrame(bool show = true)
    {
        MainFrame* frame = RoventaApp::CreateMainFrame();
        if (show)
        {
            frame->Show();
            FlushEvents();
        }
        return frame;
    }

    // The user closes page `index` from its tab; true when the page may go.
    static bool ClosePageAllowed(MainFrame* frame, size_t index)
    {
        wxAuiNotebookEvent event(wxEVT_AUINOTEBOOK_PAGE_CLOSE, frame->m_notebook->GetId());
        event.SetSelection(static_cast<int>(index));
        event.SetEventObject(frame->m_notebook);
        frame->m_notebook->GetEventHandler()->ProcessEvent(event);
        return event.IsAllowed();
    }

    TempDir m_dir;
};
