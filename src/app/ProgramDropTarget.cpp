// The control's header must come first (see StyledTextCtrl.h).
#include "StyledTextCtrl.h"

#include "ProgramDropTarget.h"

#include <wx/window.h>

#include "Preferences.h"
#include "ProgramEvents.h"

namespace
{
// The format is made from the name SectionDataFormat, so every data object built here and in
// another instance of the program agrees on the same format.
wxDataFormat SectionFormat()
{
    return wxDataFormat(wxString::FromUTF8(SectionDataFormat));
}

// A posted event runs after the toolkit's drop handler has returned, which is why nothing is
// merged or opened inside it.
void PostToOwner(wxWindow* owner, wxEventType type, const wxString& text = wxString())
{
    wxCommandEvent event(type, 0);
    event.SetString(text);
    wxPostEvent(owner, event);
}
}

// The true flag makes the section format the preferred one. The composite owns both pieces, and
// the caller owns the composite.
wxDataObject* CreateSectionDragData(const std::string& bytes)
{
    auto* data = new wxDataObjectComposite;
    auto* sections = new wxCustomDataObject(SectionFormat());
    sections->SetData(bytes.size(), bytes.data());
    data->Add(sections, true);
    data->Add(new wxTextDataObject(SectionBytesToText(bytes)));
    return data;
}

// The composite is handed to SetDataObject, so the drop target owns it and the composite owns the
// three parts. The raw pointers are kept only to read back what arrived.
wxProgramDropTarget::wxProgramDropTarget(wxWindow* owner, BackupDocument* document, const wxString& iniPath)
    : m_owner(owner), m_document(document),
      m_prefs(iniPath.empty() ? std::make_unique<Preferences>() : std::make_unique<Preferences>(iniPath)),
      m_data(new wxDataObjectComposite), m_sectionData(new wxCustomDataObject(SectionFormat())),
      m_textData(new wxTextDataObject(wxString())), m_fileData(new wxFileDataObject)
{
    m_data->Add(m_sectionData, true);
    m_data->Add(m_textData);
    m_data->Add(m_fileData);
    SetDataObject(m_data);
}

wxProgramDropTarget::~wxProgramDropTarget() = default;

// def is returned even when GetData fails or nothing is delivered.
wxDragResult wxProgramDropTarget::OnData(wxCoord WXUNUSED(x), wxCoord WXUNUSED(y), wxDragResult def)
{
    if (GetData())
        DeliverReceived();
    return def;
}

bool wxProgramDropTarget::DeliverReceived()
{
    // Only the received format holds fresh data. The checks go sections, files, text; a format
    // matching none leaves the offer empty for DecideDrop.
    const wxDataFormat format = m_data->GetReceivedFormat();
    DropOffer offer;
    if (format == m_sectionData->GetFormat())
    {
        offer.hasSections = true;
        // The bytes are copied by size, so NULs and lone CRs inside them survive.
        offer.sectionBytes.assign(static_cast<const char*>(m_sectionData->GetData()), m_sectionData->GetSize());
    }
    else if (m_fileData->IsSupported(format, wxDataObject::Set))
    {
        for (const wxString& name : m_fileData->GetFilenames())
            offer.files.push_back(name);
    }
    else if (m_textData->IsSupported(format, wxDataObject::Set))
    {
        offer.hasText = true;
        offer.text = m_textData->GetText();
    }
    return Deliver(offer);
}

bool wxProgramDropTarget::Deliver(const DropOffer& offer)
{
    // Without an owner nothing can be posted, so DecideDrop is not consulted.
    if (!m_owner)
        return false;
    const DropAction action = DecideDrop(offer, *m_prefs);
    switch (action.kind)
    {
    case DropAction::MergeSections:
        // The event carries no data. Each drop adds one entry, and the owner collects all queued
        // entries with TakePendingSections.
        m_pending.push_back(action.bytes);
        PostToOwner(m_owner, wxEVT_TEXT_DROPPED);
        return true;
    case DropAction::OpenFile:
        PostToOwner(m_owner, wxEVT_FILE_DROPPED, action.path);
        return true;
    case DropAction::None:
        break;
    }
    return false;
}

std::vector<std::string> wxProgramDropTarget::TakePendingSections()
{
    // The swap hands over the entries in arrival order and leaves m_pending empty for the next
    // drops.
    std::vector<std::string> pending;
    pending.swap(m_pending);
    return pending;
}

// No file format is registered here, so file names are not among the formats this page takes.
wxPageDropTarget::wxPageDropTarget(wxStyledTextCtrl* control, Deliver deliver)
    : m_control(control), m_deliver(std::move(deliver)), m_data(new wxDataObjectComposite),
      m_sectionData(new wxCustomDataObject(SectionFormat())), m_textData(new wxTextDataObject(wxString()))
{
    m_data->Add(m_sectionData, true);
    m_data->Add(m_textData);
    SetDataObject(m_data);
}

// The control's own handlers keep showing the drop caret and feedback while the drag moves over
// the page.
wxDragResult wxPageDropTarget::OnEnter(wxCoord x, wxCoord y, wxDragResult def)
{
    return m_control->DoDragEnter(x, y, def);
}

wxDragResult wxPageDropTarget::OnDragOver(wxCoord x, wxCoord y, wxDragResult def)
{
    return m_control->DoDragOver(x, y, def);
}

void wxPageDropTarget::OnLeave()
{
    m_control->DoDragLeave();
}

wxDragResult wxPageDropTarget::OnData(wxCoord x, wxCoord y, wxDragResult def)
{
    if (!GetData())
        return wxDragNone;
    if (m_data->GetReceivedFormat() == m_sectionData->GetFormat())
    {
        // The text the drag also offers has lost what the system code page or the
        // toolkit's text cannot carry (a NUL, a lone CR): the section bytes go as they are.
        m_control->DoDragLeave();
        DropOffer offer;
        offer.hasSections = true;
        offer.sectionBytes.assign(static_cast<const char*>(m_sectionData->GetData()), m_sectionData->GetSize());
        // Section drops report wxDragCopy only when a deliver function is set and it accepts the
        // offer.
        return m_deliver && m_deliver(offer) ? wxDragCopy : wxDragNone;
    }
    // The control inserts the text at the drop point as its own drop site would.
    return m_control->DoDropText(x, y, m_textData->GetText()) ? def : wxDragNone;
}

void InstallPageDropTarget(wxStyledTextCtrl* control, wxPageDropTarget::Deliver deliver)
{
    // The window takes ownership of the new drop target.
    control->SetDropTarget(new wxPageDropTarget(control, std::move(deliver)));
}
