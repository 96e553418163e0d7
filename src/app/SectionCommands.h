#pragma once

#include <functional>
#include <vector>

#include <wx/string.h>

class BackupDocument;
class Preferences;
class SectionData;

// What a section command did, for the main window to apply: rebuild the tree when the
// sections changed, set its modified flag when asked, show the messages in order (each
// in a "Message" box with an OK button).
struct SectionCommandResult
{
    bool changed = false;            // sections were added, removed or given a new line
    bool modified = false;           // the window's document-modified flag is to be set
    SectionData* section = nullptr;  // the section created, renamed or copied, if any
    std::vector<wxString> messages;
};

// The keyword line for a typed program name, or the message that refuses it: control
// characters, under the default encoding characters the system code page cannot hold, a
// line no bytes of which read back as typed under `prefs`, and a name (the text before
// "(", as `prefs` shows it) that a program of the document other than `self` already has.
// Under another encoding the bytes are the encoding's own, written as an edit of `was`
// (the keyword line the typed name starts from: the renamed or copied program's), so that
// the characters left as they were keep the bytes they were read from, even bytes the
// encoding cannot decode; a typed character the encoding lacks refuses the name. Under the
// default encoding the system code page's unless those read as other characters, then UTF-8.
struct ProgramLine
{
    std::string bytes;  // empty when refused
    wxString text;      // the line as it reads back
    wxString message;   // empty when accepted
};
ProgramLine MakeProgramLine(const BackupDocument& document, const Preferences& prefs, const wxString& typed,
                            const SectionData* self = nullptr, const std::string& was = std::string());

// Adds a ".PROGRAM" section named by the typed text. Leaves the modified flag alone.
SectionCommandResult NewProgram(BackupDocument& document, const Preferences& prefs, const wxString& typed);

// Gives `program` (a section of `document`) the keyword line made of the typed text; its
// other lines stay. Another program of that name refuses it; the program's own name may
// be kept (to change its parameters or comment). A line that reads as before does nothing.
SectionCommandResult RenameProgram(BackupDocument& document, const Preferences& prefs, SectionData& program,
                                   const wxString& typed);

// Appends a copy of `program`'s lines under the keyword line made of the typed text.
SectionCommandResult CopyProgram(BackupDocument& document, const Preferences& prefs, const SectionData& program,
                                 const wxString& typed);

// Removes the sections in order, skipping nulls and sections no longer in the document
// (a section named twice goes once). `openPage` returns the caption of an open page that
// shows the section, or an empty text; such a section stays, with the message
// "Please close <caption> before rename it.". Marks the document modified (the user
// confirmed the deletion), even when every section stayed.
SectionCommandResult DeleteSections(BackupDocument& document, const std::vector<SectionData*>& sections,
                                    const std::function<wxString(const SectionData&)>& openPage);

// The eight "Create ..." commands of the data sections (ID_CREATE_ROBOTDATA to
// ID_CREATE_INTEGERS): appends the empty section. Does nothing when the document already
// holds a section of that kind, or for another command id. Leaves the modified flag alone.
SectionCommandResult CreateDataSection(BackupDocument& document, int commandId);

// Appends the default interface-panel sections that are missing (found by their exact
// keyword lines: ".INTER_PANEL_P", ".INTER_PANEL_TITLE", ".INTER_PANEL_COLOR_P"), with a
// message for each of the first two that exists. Leaves the modified flag alone.
SectionCommandResult CreateInterfacePanel(BackupDocument& document);
