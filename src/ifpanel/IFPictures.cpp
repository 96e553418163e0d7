/*
 * Maps each Picture value to its compiled-in XPM data and its file name through one table indexed
 * by the enum. For anything outside 0 to Count - 1, the lookups return nullptr or an empty string
 * instead of reading the table.
 */
#include "IFPictures.h"

#include "ifp_button_down.xpm"
#include "ifp_button_up.xpm"
#include "ifp_display_field.xpm"
#include "ifp_knob_left.xpm"
#include "ifp_knob_right.xpm"
#include "ifp_knob_upright.xpm"
#include "ifp_lamp_lit.xpm"
#include "ifp_lamp_off.xpm"
#include "ifp_lamp_off_warning.xpm"
#include "ifp_lever_down.xpm"
#include "ifp_lever_middle.xpm"
#include "ifp_lever_up.xpm"
#include "ifp_plain_field.xpm"
#include "ifp_question.xpm"
#include "ifp_waste_bin.xpm"

namespace
{
struct Entry
{
    const char* const* xpm;
    const char* file;
};

// Entry i must belong to enumerator i. KnobUpright is 6, so the seventh row must hold
// ifp_knob_upright.
const Entry kPictures[IFPictures::Count] = {
    {ifp_lamp_off_xpm, "ifp_lamp_off.xpm"},
    {ifp_lamp_lit_xpm, "ifp_lamp_lit.xpm"},
    {ifp_lamp_off_warning_xpm, "ifp_lamp_off_warning.xpm"},
    {ifp_button_up_xpm, "ifp_button_up.xpm"},
    {ifp_button_down_xpm, "ifp_button_down.xpm"},
    {ifp_knob_left_xpm, "ifp_knob_left.xpm"},
    {ifp_knob_upright_xpm, "ifp_knob_upright.xpm"},
    {ifp_knob_right_xpm, "ifp_knob_right.xpm"},
    {ifp_lever_up_xpm, "ifp_lever_up.xpm"},
    {ifp_lever_middle_xpm, "ifp_lever_middle.xpm"},
    {ifp_lever_down_xpm, "ifp_lever_down.xpm"},
    {ifp_display_field_xpm, "ifp_display_field.xpm"},
    {ifp_plain_field_xpm, "ifp_plain_field.xpm"},
    {ifp_question_xpm, "ifp_question.xpm"},
    {ifp_waste_bin_xpm, "ifp_waste_bin.xpm"},
};
}

const char* const* IFPictures::Xpm(Picture picture)
{
    // Picture is a plain enum, so an int cast to it can be negative or past Count. Such a value
    // gets nullptr rather than an index into kPictures.
    return picture >= 0 && picture < Count ? kPictures[picture].xpm : nullptr;
}

const char* IFPictures::FileName(Picture picture)
{
    return picture >= 0 && picture < Count ? kPictures[picture].file : "";
}
