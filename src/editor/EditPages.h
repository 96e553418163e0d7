#pragma once

#include <wx/string.h>

class Preferences;
class SectionData;
class wxAuiNotebook;
class wxEditPanel;
class wxWindow;

// Finding and opening the editor page of a section in the main window's notebook.

// The caption of a section's page: its keyword line decoded with `prefs`, up to the first
// ";" (the first non-empty piece, not trimmed); "Version Info" for the header.
wxString SectionCaption(const SectionData& section, const Preferences& prefs);

// The first editor page (wxEditPanel or wxEditPanel_Sig) in tab order that shows
// `section`; null when there is none (or `notebook` or `section` is null).
wxEditPanel* FindEditPage(wxAuiNotebook* notebook, const SectionData* section);

// The editor page of the notebook's selected tab, or null when that is no editor page.
wxEditPanel* SelectedEditPage(wxAuiNotebook* notebook);

// Selects the page that shows `section`, or opens one as the main window opens a section:
// a wxEditPanel_Sig for the signal comments, a wxEditPanel otherwise, captioned with
// SectionCaption, added selected, loaded, and read-only for the header, robot, auxiliary,
// system, CBS, log, condition and operation-information sections and, while the
// interface-panel designer is open, for its sections. `notifyWindow` receives the new
// page's events. Returns the page; null for a null notebook or section.
wxEditPanel* OpenEditPage(wxAuiNotebook* notebook, SectionData* section, wxWindow* notifyWindow,
                          const Preferences& prefs);
