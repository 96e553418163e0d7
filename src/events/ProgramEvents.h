#pragma once

#include <wx/event.h>

// The program's own notifications between pages, threads and the main window. Each is a
// plain wxCommandEvent with window id 0 and no event object; its payload travels in the
// event's string and integer. Senders always post (wxPostEvent on the GUI thread,
// wxQueueEvent from a worker thread), never call a handler directly; a receiver must not
// rely on the sender still existing when the event arrives. The numbers are handed out
// once at start-up and never stored or sent anywhere.

// string: the program name to open (edit page, double-click on a call operand).
wxDECLARE_EVENT(wxEVT_OPEN_PROGRAM, wxCommandEvent);
// string: the saved section's keyword line as display text, or "Interface Panel".
wxDECLARE_EVENT(wxEVT_SECTION_SAVED, wxCommandEvent);
// integer: palette index chosen in the colour popup or picker.
wxDECLARE_EVENT(wxEVT_COLOUR_SELECTED, wxCommandEvent);
// no payload: the controller connection ended (connection thread -> terminal page).
wxDECLARE_EVENT(wxEVT_CONNECTION_LOST, wxCommandEvent);
// string: text for the terminal screen (connection thread -> terminal page).
wxDECLARE_EVENT(wxEVT_ROBOT_OUTPUT, wxCommandEvent);
// string: full path of the first dropped file (drop target -> main window).
wxDECLARE_EVENT(wxEVT_FILE_DROPPED, wxCommandEvent);
// string: "(i,j)" with the two selected series, or "(-1)" (data-plot page -> main window).
wxDECLARE_EVENT(wxEVT_XY_PLOT, wxCommandEvent);
// no payload: dropped sections were merged into the document (drop target -> main window).
wxDECLARE_EVENT(wxEVT_TEXT_DROPPED, wxCommandEvent);
// string: signal name; integer: new value 0 or 1 (simulation thread -> its pages).
wxDECLARE_EVENT(wxEVT_SIGNAL_CHANGED, wxCommandEvent);
// A page changed the document. string: empty for an edit of an edit page's text (not yet in
// its section); otherwise the caption of the page that rewrote sections of the document (the
// interface-panel designer: "Interface Panel"), so that pages showing them catch up.
wxDECLARE_EVENT(wxEVT_DOCUMENT_MODIFIED, wxCommandEvent);
