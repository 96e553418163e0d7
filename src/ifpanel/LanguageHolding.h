#pragma once

#include <wx/string.h>

#include "IFControl.h"
#include "IFPanelSections.h"

// What the languages of a panel can take, judged from the sections' last Read (window-free).
//
// The languages share the cells: a cell holds one control for all of them, and only its
// captions (and the page titles) belong to one language. So an edit of a control's place,
// kind or any other field changes what every bound language's section says, and is taken
// only while every one of them will be rewritten. An edit of the shown language's captions
// changes its own section alone. A language without a bound section has nowhere to keep
// an edit.

// The refusal of an edit of a language that has no bound section, saying how to make one.
wxString IFNoSectionMessage(int language);

// The refusal of an edit within `language`'s own section (its captions): the language has no
// bound section, or its section will not be rewritten. Empty when the edit is taken.
wxString IFOwnEditRefusal(const IFPanelSections& sections, int language);

// The refusal of an edit of places, kinds or shared fields made while `language` is shown
// (drop, move, copy, delete, stretch, undo, property changes beyond captions): its own
// refusal first, then that of the first other bound language whose section will not be
// rewritten, which says that the change would reach that section too. Empty when taken.
wxString IFSharedEditRefusal(const IFPanelSections& sections, int language);

// True when the cell shows the "Not read" look in `language`: the language's section has a
// line at the cell that was not read, or the cell holds no control while another language's
// section has such a line there. Such a cell is never shown free.
bool IFShowsUnread(const IFReadResult& read, int language, int cell, const IFControl& control);

// True when `after` differs from `before` in more than `language`'s captions, that is when
// the line another language's section holds for the control at `location` would change.
bool IFChangesSharedFields(const IFPanelSections& sections, const IFControl& before, const IFControl& after,
                           int language, int location);

// After the property dialog stored its values into `cell` (at `location`, shown in
// `language`; `before` is the cell as it was): when the change reaches beyond the shown
// language's captions while IFSharedEditRefusal refuses such a change, `cell` gets its
// settings back and the refusal is returned. Empty when the change stands.
wxString IFUndoRefusedPropertyEdit(const IFPanelSections& sections, int language, int location,
                                   const IFControl& before, IFControl& cell);
