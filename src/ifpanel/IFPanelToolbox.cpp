#include "IFPanel.h"

#include <wx/translation.h>

#include "IFPictures.h"

using IFPictures::Picture;

namespace
{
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

struct Sample
{
    int kind, subkind, states, back;
    const char* captions[4];
    int stateColours[3];
};

const Sample kSamples[IFLocation::kToolboxCount] = {
    {1, 0, 2, 9, {"  Pilot", "  Light", " ", " "}, {3, 4, 0}},
    {2, 0, 2, 9, {"   Push", "  Button", " ", " "}, {3, 4, 0}},
    {3, 0, 2, 9, {"   Push", "  Button", "   With", "   Lamp"}, {3, 4, 0}},
    {4, 1, 2, 9, {"  2 Pos", "  Switch", " ", " "}, {3, 4, 0}},
    {5, 1, 3, 9, {"  3 Pos", "  Switch", " ", " "}, {3, 4, 5}},
    {6, 0, 1, 9, {" Digital", "  Switch", " ", " "}, {0, 0, 0}},
    {7, 0, 1, 9, {" Digital", " Display", " ", " "}, {0, 0, 0}},
    {8, 0, 1, 9, {"Variable", " Display", " ", " "}, {0, 0, 0}},
    {9, 0, 1, 4, {"  String", "  Window", " ", " "}, {0, 0, 0}},
    {10, 0, 2, 2, {" Monitor", " Command", "   Push", "  Button"}, {3, 4, 0}},
    {14, 0, 1, 9, {"  String", " Display", " ", " "}, {0, 0, 0}},
    {15, 1, 2, 9, {"  2 Pos", "  Switch", "   With", "   Lamp"}, {3, 4, 0}},
    {16, 1, 3, 9, {"  3 Pos", "  Switch", "   With", "   Lamp"}, {3, 4, 5}},
};

// A single blank stays as it is; other caption texts go through the translation lookup.
wxString Caption(const char* text)
{
    const wxString s = wxString::FromAscii(text);
    return s == wxS(" ") ? s : wxGetTranslation(s);
}
}

void wxIFPanel::CreateToolbox()
{
    m_pictures.clear();
    m_pictures.reserve(IFPictures::Count);
    for (int p = 0; p < IFPictures::WasteBin; ++p)
        m_pictures.emplace_back(IFPictures::Xpm(static_cast<Picture>(p)));
    for (const Registration& r : kRegistrations)
        m_palette.AddBitmap(&m_pictures[static_cast<std::size_t>(r.picture)], r.kind, r.subkind, r.state);

    for (int i = 0; i < IFLocation::kToolboxCount; ++i)
    {
        const Sample& s = kSamples[i];
        wxIFControl* entry = m_toolbox[static_cast<std::size_t>(i)];
        entry->SetKind(s.kind, s.subkind, s.states);
        entry->SetTextColour(10);
        entry->SetBackColour(s.back);
        entry->SetCaptions(Caption(s.captions[0]), Caption(s.captions[1]), Caption(s.captions[2]),
                           Caption(s.captions[3]), -1);
        for (int state = 0; state < s.states; ++state)
            entry->SetStateColour(state, s.stateColours[state]);
        if (s.kind >= 6 && s.kind <= 8)
            entry->SetDigits(2);
        if (s.kind == IFControlKind::StringWindow)
        {
            entry->SetWindowCount(1);
            entry->SetWindowNumber(1);
        }
        if (s.kind == IFControlKind::CommandButton)
            entry->SetCommandNumber(1);
    }
}
