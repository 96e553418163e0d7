#pragma once

#include <vector>

#include <wx/string.h>

class BackupDocument;
class Preferences;
class SectionData;

// The section tree of the main window as plain data, and the way back from a tree item
// to its section. Window-free: the main window turns the nodes into tree items.

// One node under the root "Robot Config". `icon` is an index of the tree's image list
// (the TreeIcon order: 0 logo, 1 program, ... 14 condition). `section` is the section the
// node was built from, or null for a node that stands for none: two nodes with equal
// texts still lead to their own sections.
struct SectionTreeNode
{
    wxString text;
    int icon = 0;
    bool expanded = false;
    SectionData* section = nullptr;
    std::vector<SectionTreeNode> children;
};

// The order of sorted tree nodes: alphabetical without regard to case ("main()" before
// "Zeta()"), texts that differ only in case in code-point order. <0, 0 or >0.
int CompareTreeTexts(const wxString& a, const wxString& b);

// The text a program shows in the tree: its decoded keyword line without the leading
// ".PROGRAM " (the name, its parameters and any comment). A line that has nothing after
// ".PROGRAM " or does not start with it shows whole.
wxString ProgramTreeText(const wxString& decodedKeywordLine);

// True when a program's tree text names a logic program ("lsqpg()", "spg()", "numpg()").
bool IsLogicProgramText(const wxString& text);

// The nodes directly under the root, in order, with their children already in the order
// the tree shows them; empty for no document. Section texts are decoded with `prefs`
// or, for the plain categories, with the system code page. Labels pass through the
// translation lookup.
std::vector<SectionTreeNode> BuildSectionTree(const BackupDocument* document, const Preferences& prefs);

// The section that the item with text `item` under the parent with text `parent` (empty
// for the root) stands for, or null; `kind` is always set (SectionKind::Other when nothing
// matches). Under a category, a section whose whole keyword line reads as the item is
// found first, so two sections whose lines begin alike each find themselves; then the
// first section whose keyword line begins with the item. An empty item finds nothing.
SectionData* FindSectionForTreeItem(const BackupDocument* document, const Preferences& prefs,
                                    const wxString& item, const wxString& parent, int& kind);

// The caption of a section's page: "Version Info" for the header; otherwise the decoded
// keyword line up to its first ";" (empty pieces before it skipped, the piece not trimmed).
wxString SectionCaption(const SectionData& section, const Preferences& prefs);
