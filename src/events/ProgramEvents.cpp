#include "ProgramEvents.h"

// Defined in this order in one translation unit, so the numbers are taken in this order.
wxDEFINE_EVENT(wxEVT_OPEN_PROGRAM, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_SECTION_SAVED, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_COLOUR_SELECTED, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_CONNECTION_LOST, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_ROBOT_OUTPUT, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_FILE_DROPPED, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_XY_PLOT, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_TEXT_DROPPED, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_SIGNAL_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_DOCUMENT_MODIFIED, wxCommandEvent);
