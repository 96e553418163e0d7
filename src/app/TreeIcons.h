#pragma once

#include <wx/bitmap.h>
#include <wx/iconbndl.h>

class wxImageList;

// The pictures of the section tree, in image-list order.
enum TreeIcon
{
    ICON_LOGO = 0,        // root, "Version Info", robot/system/auxiliary data
    ICON_PROGRAM,         // P in red
    ICON_REALS,           // R in blue
    ICON_TRANS,           // T in teal
    ICON_JOINTS,          // J in purple
    ICON_INTERFACE_PANEL, // IF in green
    ICON_STRINGS,         // S in orange
    ICON_OTHERS,          // a black circle
    ICON_CBS,             // "<$"
    ICON_STORAGE,         // a curve in a frame
    ICON_ARC_WELDING,     // a welding torch
    ICON_LOGS,            // a document page
    ICON_LOGIC,           // a ladder contact
    ICON_INTEGERS,        // I in violet
    ICON_CONDITION,       // a bar chart
    TREE_ICON_COUNT
};

// Draws one tree picture, `size` pixels square, on a transparent background.
wxBitmap DrawTreeIcon(int icon, int size = 16);

// A new 16x16 image list with every tree picture in TreeIcon order; the caller owns it
// (hand it to the tree with AssignImageList).
wxImageList* CreateTreeImageList();

// The application's logo in the sizes a window manager asks for.
wxIconBundle CreateAppIcons();
