/*
 * Loads the control pictures into m_pictures, registers a picture with the palette for each (kind,
 * subkind, state) listed in kRegistrations, and then fills each toolbox slot through
 * IFToolboxSample. The palette gets addresses of m_pictures elements, and those addresses are
 * taken only after every picture has been built.
 */
#include "IFPanel.h"

#include <wx/translation.h>

#include "IFPictures.h"
#include "PanelEditing.h"

using IFPictures::Picture;

namespace
{
// One palette entry: the picture for a control of this kind and subkind in this state. For
// example, {5, 2, 2} gives LeverDown.
struct Registration
{
    int kind, subkind, state;
    Picture picture;
};

// Every (kind, subkind, state) that has a picture, in the order of registration.
const Registration kRegistrations[] = {
    {1, 0, 0, IFPictures::LampOff},      {1, 0, 1, IFPictures::LampLit},     {1, 1, 0, IFPictures::LampOffWarning},
    {1, 1, 1, IFPictures::LampLit},      {2, 0, 0, IFPictures::ButtonUp},    {2, 0, 1, IFPictures::ButtonDown},
    {3, 0, 0, IFPictures::ButtonUp},     {3, 0, 1, IFPictures::ButtonDown},  {4, 1, 0, IFPictures::KnobLeft},
    {4, 1, 1, IFPictures::KnobRight},    {4, 2, 0, IFPictures::LeverUp},     {4, 2, 1, IFPictures::LeverMiddle},
    {5, 1, 0, IFPictures::KnobLeft},     {5, 1, 1, IFPictures::KnobUpright}, {5, 1, 2, IFPictures::KnobRight},
    {5, 2, 0, IFPictures::LeverUp},      {5, 2, 1, IFPictures::LeverMiddle}, {5, 2, 2, IFPictures::LeverDown},
    {6, 0, 0, IFPictures::DisplayField}, {7, 0, 0, IFPictures::DisplayField}, {8, 0, 0, IFPictures::DisplayField},
    {9, 0, 0, IFPictures::PlainField},   {10, 0, 0, IFPictures::ButtonUp},   {10, 0, 1, IFPictures::ButtonDown},
    {14, 0, 0, IFPictures::DisplayField}, {15, 1, 0, IFPictures::KnobLeft},  {15, 1, 1, IFPictures::KnobRight},
    {15, 2, 0, IFPictures::LeverUp},     {15, 2, 1, IFPictures::LeverMiddle}, {16, 1, 0, IFPictures::KnobLeft},
    {16, 1, 1, IFPictures::KnobUpright}, {16, 1, 2, IFPictures::KnobRight},  {16, 2, 0, IFPictures::LeverUp},
    {16, 2, 1, IFPictures::LeverMiddle}, {16, 2, 2, IFPictures::LeverDown},  {99, 0, 0, IFPictures::QuestionMark},
};
}

void wxIFPanel::CreateToolbox()
{
    // Clearing first and reserving Count means the vector does not reallocate while it fills. The
    // addresses passed to AddBitmap stay valid only while m_pictures is not cleared or regrown.
    m_pictures.clear();
    m_pictures.reserve(IFPictures::Count);
    // Builds pictures 0 to WasteBin - 1, so each element's index equals its Picture value, which
    // the registration loop below relies on. The waste bin is not loaded here.
    for (int p = 0; p < IFPictures::WasteBin; ++p)
        m_pictures.emplace_back(IFPictures::Xpm(static_cast<Picture>(p)));
    for (const Registration& r : kRegistrations)
        m_palette.AddBitmap(&m_pictures[static_cast<std::size_t>(r.picture)], r.kind, r.subkind, r.state);

    // Each m_toolbox entry is dereferenced, so all kToolboxCount slots must exist before this
    // runs. It runs after every registration.
    for (int i = 0; i < IFLocation::kToolboxCount; ++i)
        IFToolboxSample(i, *m_toolbox[static_cast<std::size_t>(i)]);
}
