// Drag and drop of the main window: a tree item drags its section out, and what was
// dropped on the window is merged or opened once the drop itself has finished.

#include <memory>

#include <wx/dnd.h>

#include "BackupDocument.h"
#include "CommandScope.h"
#include "DropMerge.h"
#include "MainFrame.h"
#include "MainFrameCommands.h"
#include "ProgramDropTarget.h"
#include "UserPrompt.h"

void MainFrame::OnTextDropped(wxCommandEvent& event)
{
    // A drop during another command's question waits: the merge must not change the
    // sections that command holds.
    if (DeferWhileBusy(event))
        return;
    const CommandScope busy(*this);
    if (!m_dropTarget)
        return;
    const std::vector<std::string> drops = m_dropTarget->TakePendingSections();
    if (drops.empty())
        return;
    if (!m_document)
    {
        UserPrompt::Show(_("Must Open or Create new file before dropping stuff!"), _("Cannot Drop Items"),
                         wxOK | wxCENTRE);
        return;
    }
    // Yes replaces a section of the document; No loses only the dropped copy.
    const auto ask = [](const wxString& question) {
        return UserPrompt::Show(question, _("Question"), UserPrompt::DiscardingQuestion) == wxYES;
    };
    const auto openPage = [this](const SectionData& section) { return PageShowingSection(*this, section); };
    bool read = false;
    for (const std::string& bytes : drops)
    {
        const MergeResult result = MergeSections(*m_document, bytes, m_dropTarget->GetPreferences(), ask, openPage);
        for (const wxString& message : result.messages)
            UserPrompt::Show(message, _("Message"), wxOK | wxCENTRE);
        read = read || result.read;
        if (result.Modified())
            m_modified = true;
        if (result.stopped)
            break;
    }
    if (read)
    {
        TellFindDialog();
        BuildTree();
    }
}

bool MainFrame::DropTextOnPage(const wxString& text)
{
    // The same way as a drop on the window: merged once the drop has finished.
    DropOffer offer;
    offer.hasText = true;
    offer.text = text;
    return m_dropTarget && m_dropTarget->Deliver(offer);
}

void MainFrame::OnFileDropped(wxCommandEvent& event)
{
    // Opening replaces every section: never under another command's question.
    if (DeferWhileBusy(event))
        return;
    // Asks about the open file before any page is touched, as the Open command does.
    OpenFile(event.GetString());
}

void MainFrame::OnTreeBeginDrag(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    if (!item.IsOk() || !m_document)
        return;
    const CommandScope busy(*this);  // the drag runs an event loop of its own
    int kind = SectionKind::Other;
    const SectionData* section = FindSectionForItem(item, kind);
    if (!section)
        return;
    std::unique_ptr<wxDataObject> data(CreateSectionDragData(SectionBytes({section})));
    wxDropSource source(*data, this);
    // The section stays here whatever the target did with it.
    source.DoDragDrop(wxDrag_CopyOnly);
}
