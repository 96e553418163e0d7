#pragma once

// The designer's 80 x 80 pictures (resources/ifpanel/, made by
// scripts/make_ifpanel_pictures.py): 14 control pictures and the waste bin. In the control
// pictures pure red takes a cell's state colour, pure blue its back colour and pure lime a
// fixed light blue-grey.
namespace IFPictures
{
enum Picture
{
    LampOff,
    LampLit,
    LampOffWarning,
    ButtonUp,
    ButtonDown,
    KnobLeft,
    KnobUpright,
    KnobRight,
    LeverUp,
    LeverMiddle,
    LeverDown,
    DisplayField,
    PlainField,
    QuestionMark,
    WasteBin,
    Count
};

// The picture's XPM data (hex colours only).
const char* const* Xpm(Picture picture);
// The picture's file name without folder, e.g. "ifp_lamp_off.xpm".
const char* FileName(Picture picture);
}
