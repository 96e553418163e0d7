// The simulation launch: "&Simulate" on a logic program stops the running simulation and
// starts the program's own, with its pages.

#include <cstring>

#include <wx/log.h>
#include <wx/wupdlock.h>

#include "BackupDocument.h"
#include "IOPanel.h"
#include "LadderPanel.h"
#include "Logic.h"
#include "MainFrame.h"
#include "ProgramEvents.h"
#include "SectionData.h"
#include "TextPanel.h"

namespace
{
bool FirstLineBegins(const SectionData& section, const char* keyword)
{
    return !section.m_lines.empty() && section.m_lines[0].compare(0, std::strlen(keyword), keyword) == 0;
}

void DeletePage(wxAuiNotebook* notebook, wxWindow* page)
{
    const int index = notebook->GetPageIndex(page);
    if (index != wxNOT_FOUND)
        notebook->DeletePage(static_cast<size_t>(index));
}

// A thread that could not be created never runs: it is released at once, and its pages
// stay open without a thread.
Logic* StartThread(Logic* logic)
{
    if (logic->Create() != wxTHREAD_NO_ERROR)
    {
        wxLogError(_("Can't create thread!"));
        delete logic;
        return nullptr;
    }
    return logic;
}
}  // namespace

void MainFrame::Simulate(SectionData* section)
{
    SectionData* comments = nullptr;
    if (m_document)
    {
        comments = m_document->FindSectionExact(".SIG_COMMENT");
        if (!comments)
            comments = m_document->FindSection(".SIG_COMMENT");
    }
    if (!section)
        return;

    // At most one simulation: the running one's pages are detached and closed, then its
    // thread is stopped.
    if (m_logic)
    {
        m_logic->SetIOHandler(nullptr);
        m_logic->SetViewHandler(nullptr);
    }
    for (wxWindow* page : {static_cast<wxWindow*>(m_ioPage), static_cast<wxWindow*>(m_textPage),
                           static_cast<wxWindow*>(m_ladderPage)})
        if (page)
            DeletePage(m_notebook, page);
    m_ioPage = nullptr;
    m_textPage = nullptr;
    m_ladderPage = nullptr;
    StopSimulation();

    if (FirstLineBegins(*section, ".PROGRAM spg()"))
    {
        {
            // The notebook lays out and repaints its panes once, when thawed: unfrozen, it
            // does so at each page added and at the split, painting at once each time.
            wxWindowUpdateLocker frozen(m_notebook);
            m_textPage = new wxTextPanel(m_notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
                                         wxS("panel"));
            m_notebook->AddPage(m_textPage, wxS(".PROGRAM spg()"), true);
            m_textPage->Load(section);
            m_ioPage = new wxIOPanel(m_notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                     wxHSCROLL | wxVSCROLL, wxS("panel"));
            m_notebook->AddPage(m_ioPage, _("IO Display"), false);
            // Its buttons come one group per turn of the event loop, so that Simulate never
            // holds the window long however slow GTK is to make 742 windows.
            m_ioPage->BuildLayoutInSteps();
            // The IO display in a pane of its own below the program. Splitting leaves the
            // moved page selected and the upper pane showing whatever page was selected there
            // before: the new program view is selected again.
            m_notebook->Split(static_cast<size_t>(m_notebook->GetPageIndex(m_ioPage)), wxBOTTOM);
            m_notebook->SetSelection(static_cast<size_t>(m_notebook->GetPageIndex(m_textPage)));
        }
        FocusSelectedPage();

        m_logic = StartThread(new SLogic(wxEVT_SIGNAL_CHANGED));
        if (!m_logic)
            return;
        m_ioPage->SetLogic(m_logic);
        m_textPage->SetLogic(m_logic);
        m_logic->LoadProgram(section);
        m_logic->SetViewHandler(m_textPage);
        m_logic->SetIOHandler(m_ioPage);
        m_logic->Run();
    }
    else if (FirstLineBegins(*section, ".PROGRAM lsqpg()"))
    {
        m_ladderPage = new wxLadderPanel(m_notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, wxS("panel"));
        m_notebook->AddPage(m_ladderPage, _("Ladder Diagram"), true);
        m_ladderPage->LoadProgram(section);
        if (comments)
            m_ladderPage->LoadSignalComments(comments);
        FocusSelectedPage();

        m_logic = StartThread(new ZLogic(wxEVT_SIGNAL_CHANGED));
        if (!m_logic)
            return;
        m_ladderPage->SetLogic(m_logic);
        m_logic->LoadProgram(section);
        m_logic->SetViewHandler(m_ladderPage);
        m_logic->Run();
    }
}

void MainFrame::StopSimulation()
{
    // Pages first: once detached, the thread tells them nothing more, and a notice already
    // queued to one brings nothing. The queued notices stay where they are: dropping a live
    // window's queue behind the toolkit's back leaves it listed as having events, and the
    // event loop then spins on it for ever.
    if (m_logic)
    {
        m_logic->SetViewHandler(nullptr);
        m_logic->SetIOHandler(nullptr);
    }
    if (m_textPage)
        m_textPage->SetLogic(nullptr);
    if (m_ioPage)
        m_ioPage->SetLogic(nullptr);
    if (m_ladderPage)
        m_ladderPage->SetLogic(nullptr);
    if (!m_logic)
        return;
    m_logic->Stop();
    delete m_logic;
    m_logic = nullptr;
}

void MainFrame::ForgetSimulationPage(wxWindow* page)
{
    if (page && page == m_textPage)
        m_textPage = nullptr;
    if (page && page == m_ioPage)
        m_ioPage = nullptr;
    if (page && page == m_ladderPage)
        m_ladderPage = nullptr;
}
