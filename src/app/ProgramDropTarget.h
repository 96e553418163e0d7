#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/dnd.h>

#include "DropMerge.h"

class BackupDocument;
class Preferences;
class wxStyledTextCtrl;

// The data a section drag offers: the raw section bytes in the program's own format
// (listed first, so that another instance takes them unchanged) and the same sections as
// text for other programs. The caller owns the result.
wxDataObject* CreateSectionDragData(const std::string& bytes);

// The main window's drop site. It takes, in the order the drag source lists them, the
// program's own section format, text and file names. Nothing is merged or opened inside
// the toolkit's drop handler: dropped sections are kept here and the owner is told with
// wxEVT_TEXT_DROPPED (it then takes them with TakePendingSections and merges them);
// a dropped file with a known extension is posted as wxEVT_FILE_DROPPED with its path.
class wxProgramDropTarget : public wxDropTarget
{
public:
    // `owner` receives the events and `document` is the one drops go into; either may be
    // null. Reads its own Preferences from `iniPath` (the default "initial.ini" when empty).
    wxProgramDropTarget(wxWindow* owner, BackupDocument* document, const wxString& iniPath = wxString());
    ~wxProgramDropTarget() override;

    void SetDocument(BackupDocument* document) { m_document = document; }
    BackupDocument* GetDocument() const { return m_document; }
    const Preferences& GetPreferences() const { return *m_prefs; }

    // Fetches the dropped data and hands it to DeliverReceived; returns `def` always.
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult def) override;

    // Reads what the data object last received and delivers it (see Deliver).
    bool DeliverReceived();

    // Acts on a drop as DecideDrop says: section bytes are kept and wxEVT_TEXT_DROPPED is
    // posted; a file is posted as wxEVT_FILE_DROPPED. False when nothing was posted (no
    // owner, nothing usable).
    bool Deliver(const DropOffer& offer);

    // The section bytes of the drops not yet merged, oldest first; empties the list.
    std::vector<std::string> TakePendingSections();

private:
    wxWindow* m_owner;
    BackupDocument* m_document;
    std::unique_ptr<Preferences> m_prefs;
    wxDataObjectComposite* m_data;      // owned by the drop target
    wxCustomDataObject* m_sectionData;  // owned by m_data
    wxTextDataObject* m_textData;       // owned by m_data
    wxFileDataObject* m_fileData;       // owned by m_data
    std::vector<std::string> m_pending;
};

// The drop site of an edit page's text control. Sections in the program's own format go,
// byte for byte, to `deliver` (the main window's drop target, as if they were dropped on
// the window, with the same merge and questions); text goes into the control as its own
// drop site would put it (the page's text-drop handler still sees text that holds
// sections).
class wxPageDropTarget : public wxDropTarget
{
public:
    using Deliver = std::function<bool(const DropOffer& offer)>;
    wxPageDropTarget(wxStyledTextCtrl* control, Deliver deliver);

    wxDragResult OnEnter(wxCoord x, wxCoord y, wxDragResult def) override;
    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult def) override;
    void OnLeave() override;
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult def) override;

private:
    wxStyledTextCtrl* m_control;
    Deliver m_deliver;
    wxDataObjectComposite* m_data;      // owned by the drop target
    wxCustomDataObject* m_sectionData;  // owned by m_data
    wxTextDataObject* m_textData;       // owned by m_data
};

// Makes a wxPageDropTarget the drop site of `control`.
void InstallPageDropTarget(wxStyledTextCtrl* control, wxPageDropTarget::Deliver deliver);
