#pragma once

// Shared by the main window's command files; not for other windows.

#include <wx/string.h>

#include "SectionKind.h"

class MainFrame;
class SectionData;

// The tree node that a command acts on: the one item recorded when the context menu was
// opened. With no item or several, both texts are empty, there is no section and the
// kind is 20.
struct CommandContext
{
    wxString itemText;
    wxString parentText;
    SectionData* section = nullptr;
    int kind = SectionKind::Other;

    static CommandContext Of(MainFrame& frame);
};

// The caption of an open page that shows `section` (its editor page, or the designer or
// a plot page that keeps it), or an empty text.
wxString PageShowingSection(MainFrame& frame, const SectionData& section);

// Delete, New program, Rename, Copy As and the "Create ..." commands (6018-6030).
void RunSectionCommand(MainFrame& frame, int id, const CommandContext& context);
