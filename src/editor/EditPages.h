#pragma once

class SectionData;
class wxAuiNotebook;
class wxEditPanel;

// Finding the editor pages of the main window's notebook.

// The first editor page (wxEditPanel or wxEditPanel_Sig) in tab order that shows
// `section`; null when there is none (or `notebook` or `section` is null).
wxEditPanel* FindEditPage(wxAuiNotebook* notebook, const SectionData* section);

// The editor page of the notebook's selected tab, or null when that is no editor page.
wxEditPanel* SelectedEditPage(wxAuiNotebook* notebook);
