// The main window's side of the backup file: replacing the document, opening, saving,
// committing and closing pages, watching the file on disk, and the close question.

#include <cerrno>
#include <fstream>
#include <istream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/filedlg.h>

#include "BackupDocument.h"
#include "CommandScope.h"
#include "EditPanel.h"
#include "MainFrame.h"
#include "Preferences.h"
#include "ProgramDropTarget.h"
#include "SafeFile.h"
#include "SectionData.h"
#include "SectionKind.h"
#include "UserPrompt.h"

namespace
{
// An input stream over bytes already in memory, so that a file is hashed and parsed from
// the same single read.
class MemoryBuffer : public std::streambuf
{
public:
    explicit MemoryBuffer(const std::string& bytes)
    {
        char* begin = const_cast<char*>(bytes.data());
        setg(begin, begin, begin + bytes.size());
    }
};

// The narrow file name of `path`; empty when it has none.
std::string NarrowPath(const wxString& path)
{
    const wxCharBuffer name = path.fn_str();
    return name.data() ? std::string(name.data()) : std::string();
}

// Reads the whole file; false when it cannot be opened or read.
bool ReadFileBytes(const wxString& path, std::string& bytes)
{
    const std::string name = NarrowPath(path);
    if (name.empty())
        return false;
    // O_NONBLOCK: opening a named pipe would otherwise wait for a writer. Only regular
    // files are read: a pipe or a device may never end.
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::fcntl(fd, F_SETFL, 0) != 0)
    {
        ::close(fd);
        return false;
    }
    bytes.clear();
    // The size is only a hint: a file that grows while it is read gives more.
    std::size_t capacity = info.st_size > 0 ? static_cast<std::size_t>(info.st_size) + 1 : 1 << 16;
    bytes.resize(capacity);
    std::size_t used = 0;
    bool ok = true;
    for (;;)
    {
        if (used == bytes.size())
            bytes.resize(bytes.size() * 2);
        const ssize_t got = ::read(fd, &bytes[used], bytes.size() - used);
        if (got == 0)
            break;
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        used += static_cast<std::size_t>(got);
    }
    ::close(fd);
    bytes.resize(used);
    return ok;
}

const long QuestionYesNoCancel = wxYES_NO | wxCANCEL | wxICON_QUESTION;

// What a reload would discard of the document's own sections, one line each, for the
// "File Changed" question; empty when the list of sections is as read or saved. A merge
// of many sections is not listed whole: the box must fit on the screen.
wxString SectionChangesText(const SectionListChanges& changes, const Preferences& prefs)
{
    const auto shown = [&prefs](const SectionListChanges::Line& line) {
        return line.kind == SectionKind::Header ? _("Version Info") : prefs.BytesToText(line.keywordLine);
    };
    std::vector<wxString> lines;
    for (const SectionListChanges::Line& line : changes.deleted)
        lines.push_back(_("Deleted: ") + shown(line));
    for (const SectionListChanges::Renamed& renamed : changes.renamed)
        lines.push_back(_("Renamed: ") + shown(renamed.before) + _(" to ") +
                        shown({renamed.before.kind, renamed.now}));
    for (const SectionListChanges::Line& line : changes.added)
        lines.push_back(_("Added: ") + shown(line));
    const size_t kShown = 12;
    wxString text;
    for (size_t i = 0; i < lines.size() && i < kShown; ++i)
        text += wxS("\n    ") + lines[i];
    if (lines.size() > kShown)
        text += wxS("\n    ") + wxString::Format(_("and %lu more"), static_cast<unsigned long>(lines.size() - kShown));
    return text;
}
}  // namespace

void MainFrame::NewDocument()
{
    delete m_document;
    m_document = new BackupDocument();
    TellFindDialog();
    if (m_dropTarget)
        m_dropTarget->SetDocument(m_document);
}

void MainFrame::OpenFile(const wxString& path)
{
    const CommandScope busy(*this);
    if (!m_path.empty() || (m_modified && m_document))
    {
        const int answer = UserPrompt::Show(
            _("Save Changes to existing file before opening new?\n\nYes = Save Changes\nNo = Discard "
              "Changes\nCancel = Leave Open, Don't Open New File"),
            _("Question"), QuestionYesNoCancel, this);
        if (answer != wxYES && answer != wxNO)
            return;
        if (answer == wxYES)
        {
            // The pages' edits are part of what the user asked to keep. A page that the user
            // went back to would be closed with its text by the new file: nothing goes on.
            CommitAllPages();
            if (PageKeptByUser())
                return;
            const wxString target = m_path.empty() ? AskSavePath() : m_path;
            if (target.empty())
                return;
            if (!WriteDocument(target))
            {
                UserPrompt::Show(_("Unable to save file, opening of new file aborted!"), _("Message"), wxOK);
                return;
            }
            m_path = target;
            m_modified = false;
        }
    }

    std::string bytes;
    if (!ReadFileBytes(path, bytes))
    {
        UserPrompt::Show(_("Unable To Open File: ") + path, _("Message"), wxOK);
        StopSimulationAndClosePages();
        return;
    }

    m_path = path;
    LoadDocument(bytes);
}

void MainFrame::LoadDocument(const std::string& bytes)
{
    // No page may keep a section of the document that is about to be replaced.
    StopSimulationAndClosePages();
    if (!m_document)
        NewDocument();
    MemoryBuffer buffer(bytes);
    std::istream in(&buffer);
    m_document->Read(in);
    m_modified = false;
    m_fileCrc = Crc32(m_crcTable, bytes.data(), bytes.size());
    TellFindDialog();
    BuildTree();
}

void MainFrame::CloseAllPages()
{
    while (m_notebook->GetPageCount() > 0)
        m_notebook->DeletePage(0);
    // The simulation pages detached themselves from the thread as they went.
    m_ladderPage = nullptr;
    m_textPage = nullptr;
    m_ioPage = nullptr;
    m_plotPage = nullptr;
    // The focused window went with its page.
    FocusSelectedPage();
}

void MainFrame::StopSimulationAndClosePages()
{
    StopSimulation();
    CloseAllPages();
}

bool MainFrame::CommitAllPages()
{
    const CommandScope busy(*this);
    const BackupDocument* document = m_document;
    const std::uint64_t generation = document ? document->Generation() : 0;
    // Panel text that the user chose to save over the designer's changes ("Yes = Save Text
    // Changes") must not be overwritten by the designer's older cells: the designer reads
    // the text again once the edit page's notice arrives.
    bool panelTextSaved = false;
    wxWindow* kept = nullptr;
    for (size_t i = 0; i < m_notebook->GetPageCount(); ++i)
    {
        auto* edit = dynamic_cast<wxEditPanel*>(m_notebook->GetPage(i));
        if (!edit)
            continue;
        if (edit->IsModified())
        {
            const bool panel = edit->GetSection() && edit->GetSection()->m_kind == SectionKind::InterPanel;
            if (edit->SaveSection() && panel)  // may ask the user
                panelTextSaved = true;
            if (!kept && edit->SaveStoppedByUser())
                kept = edit;
        }
        if (m_document != document || (document && document->Generation() != generation))
            return false;
    }
    for (size_t i = 0; i < m_notebook->GetPageCount() && !panelTextSaved; ++i)
        CommitDesignerPage(m_notebook->GetPage(i));
    if (kept)
        ShowPage(kept);
    return true;
}

bool MainFrame::PageKeptByUser() const
{
    for (size_t i = 0; i < m_notebook->GetPageCount(); ++i)
    {
        const auto* edit = dynamic_cast<const wxEditPanel*>(m_notebook->GetPage(i));
        if (edit && edit->IsModified() && edit->SaveStoppedByUser())
            return true;
    }
    return false;
}

bool MainFrame::WriteDocument(const wxString& path)
{
    // The safe write would replace a file the user may not write through the rename:
    // such a file stays as it is.
    const std::string name = NarrowPath(path);
    if (!m_document || !MayWriteFile(name))
        return false;
    // The writer puts the signal comments into their sorted form: a page showing them
    // shows what the file gets. A page with edits not saved (the user stopped its save to
    // go back to its text) holds no other change than its own: its save is no overwrite of
    // another's.
    std::vector<wxEditPanel*> edited;
    for (size_t i = 0; i < m_notebook->GetPageCount(); ++i)
    {
        auto* edit = dynamic_cast<wxEditPanel*>(m_notebook->GetPage(i));
        if (edit && edit->IsModified() && !edit->SectionChangedElsewhere())
            edited.push_back(edit);
    }
    std::ostringstream out;
    const bool written = m_document->Write(out);
    for (wxEditPanel* edit : edited)
        edit->TakeSectionAsShown();
    ReloadPagesOfRewrittenSections();
    if (!written)
        return false;
    const std::string bytes = out.str();
    if (!WriteFileSafely(name, bytes))
        return false;
    m_document->MarkSaved();
    m_fileCrc = Crc32(m_crcTable, bytes.data(), bytes.size());
    return true;
}

bool MainFrame::SaveTo(const wxString& path, const wxString& refused)
{
    if (!refused.empty() && !MayWriteFile(NarrowPath(path)))
    {
        UserPrompt::Show(refused, _("Message"), wxOK, this);
        return false;
    }
    const std::uint32_t previousCrc = m_fileCrc;
    if (!WriteDocument(path))
    {
        m_fileCrc = previousCrc;
        UserPrompt::Show(_("Unable to save file!"), _("Message"), wxOK, this);
        return false;
    }
    m_path = path;
    m_modified = false;
    BuildTree();
    return true;
}

wxString MainFrame::AskSavePath()
{
    wxFileDialog dialog(this, _("Choose a file to save as"), wxEmptyString, wxEmptyString,
                        _("Robot Files (*.vq, *.pg)|*.vq;*.pg"), wxFD_SAVE, wxDefaultPosition,
                        wxDefaultSize, wxS("filedlg"));
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    return dialog.GetPath();
}

void MainFrame::InitCrcTable()
{
    ::InitCrcTable(m_crcTable);
}

std::uint32_t MainFrame::FileCrc32(const wxString& path)
{
    if (!m_crcTable.ready)
        InitCrcTable();
    const std::string name = NarrowPath(path);
    struct stat info {};
    // A named pipe would block the window at every activation.
    if (name.empty() || ::stat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return 0;
    std::ifstream in(name, std::ios::in | std::ios::binary);
    if (!in)
        return 0;
    return StreamCrc32(m_crcTable, in);
}

void MainFrame::CheckFileChanged()
{
    // The reload frees every section: never under a command or a dialog that may still
    // use one. The next activation checks again.
    if (m_path.empty() || IsBusy())
        return;
    std::uint32_t crc = FileCrc32(m_path);
    if (crc == m_fileCrc)
        return;

    // The question takes the activation from the window and gives it back: that second
    // activation must not ask again.
    m_askingReload = true;
    // Yes closes every page: the user is to know whose edits that discards.
    wxString unsaved;
    for (size_t i = 0; i < m_notebook->GetPageCount(); ++i)
        if (PageModified(m_notebook->GetPage(i)))
            unsaved += wxS("\n    ") + m_notebook->GetPageText(i);
    wxString question = _("The current file has been changed outside this program.  Do you want to reload the file?");
    if (!unsaved.empty())
        question += _("\n\nA reload discards the unsaved changes of these pages:") + unsaved;
    // The sections tell what a reload loses: New program and the Create commands leave the
    // modified flag clear, and a page's edit sets it. The flag alone names nothing.
    const wxString sections =
        m_document && m_prefs ? SectionChangesText(m_document->ChangesSinceSaved(), *m_prefs) : wxString();
    if (!sections.empty())
        question += _("\n\nA reload discards the unsaved changes of these sections:") + sections;
    else if (m_modified && unsaved.empty())
        question += _("\n\nA reload discards the unsaved changes of the document.");
    question += _("\n\nYes = Reload File\nNo = Leave Open");
    // A key meant for another window (Return for the Find dialog's Find Next) may answer
    // this question: when the answer Yes throws work away, only a deliberate choice gives it.
    const bool discardsWork = !unsaved.empty() || !sections.empty() || m_modified;
    const int answer = UserPrompt::Show(question, _("File Changed"),
                                        discardsWork ? UserPrompt::DiscardingQuestion : wxYES_NO | wxICON_QUESTION,
                                        this);
    std::string bytes;
    if (answer == wxYES && ReadFileBytes(m_path, bytes))
    {
        LoadDocument(bytes);
        // What was read may be newer than what was hashed before the question.
        crc = m_fileCrc;
    }
    m_fileCrc = crc;
    m_askingReload = false;
}

bool MainFrame::HasUnsavedChanges() const
{
    if (m_modified)
        return true;
    for (size_t i = 0; i < m_notebook->GetPageCount(); ++i)
        if (PageModified(m_notebook->GetPage(i)))
            return true;
    return false;
}

bool MainFrame::PageModified(wxWindow* page) const
{
    if (auto* edit = dynamic_cast<wxEditPanel*>(page))
        return edit->IsModified();
    return DesignerPageModified(page);
}

void MainFrame::OnClose(wxCloseEvent& event)
{
    const CommandScope busy(*this);
    if (event.CanVeto() && HasUnsavedChanges())
    {
        const int answer = UserPrompt::Show(
            _("You have unsaved changes, do you want to exit without saving?\n\nYes = Exit, Discarding "
              "Changes\nNo = Leave Open"),
            _("Close without saving?"), UserPrompt::DiscardingQuestion, this);
        if (answer != wxYES)
        {
            event.Veto();
            return;
        }
    }
    StopSimulation();
    // A terminal page stops its own connection when it is destroyed.
    event.Skip();  // the frame's default handling destroys the window
}

void MainFrame::OnActivate(wxActivateEvent& event)
{
    if (event.GetActive())
        CheckFileChanged();
    event.Skip();
}

void MainFrame::OnDocumentModified(wxCommandEvent& event)
{
    m_modified = true;
    // A page that wrote sections names itself: pages showing those sections catch up.
    if (!event.GetString().empty())
        ReloadPagesOfRewrittenSections();
}
