/*
 * Turns palette entries into toolkit colours and builds the recoloured, scaled control pictures
 * and the caption fonts that painting asks for. Pictures are registered under a (kind, subkind,
 * state) key in a list. GetPicture caches both the image made from each source and each result for
 * a source, two colours and a size, so repeated paints reuse them.
 */
#include "IFPalette.h"

#include <wx/image.h>

namespace
{
// When the result cache reaches this size it is emptied as a whole before the next picture is
// added.
const std::size_t kMaxPictures = 512;

// Packs a colour into 24 bits for the cache key, e.g. (1, 2, 3) gives 0x010203; the ok flag is not
// part of it.
std::uint32_t Pack(const IFRgb& c) { return (c.red << 16) | (c.green << 8) | c.blue; }
}

// A colour that is not set gives the null wxColour.
wxColour IFPalette::GetColour(int index) const
{
    const IFRgb rgb = GetRgb(index);
    return rgb.ok ? DrawColour(rgb) : wxColour();
}

wxColour IFPalette::GetSlotColour(int slot) const
{
    const IFRgb rgb = GetSlotRgb(slot);
    return rgb.ok ? DrawColour(rgb) : wxColour();
}

// Duplicates are appended rather than replaced, so FindBitmap keeps returning the earliest entry
// of a key.
bool IFPalette::AddBitmap(const wxBitmap* bitmap, int kind, int subkind, int state)
{
    m_bitmaps.push_back(IFBitmapEntry{bitmap, kind, subkind, state});
    return true;
}

const wxBitmap* IFPalette::FindBitmap(int kind, int subkind, int state) const
{
    for (const IFBitmapEntry& e : m_bitmaps)
        if (e.m_kind == kind && e.m_subkind == subkind && e.m_state == state)
            return e.m_bitmap;
    return nullptr;
}

const wxBitmap& IFPalette::GetPicture(const wxBitmap* source, const IFRgb& stateColour, const IFRgb& backColour,
                                      int width, int height)
{
    const PictureKey key{source, Pack(stateColour), Pack(backColour), width, height};
    auto found = m_pictures.find(key);
    if (found != m_pictures.end())
        return found->second;
    // Emptying the map frees every picture handed out before, so a returned reference is meant for
    // immediate drawing, as Draw and OnPaint use it.
    if (m_pictures.size() >= kMaxPictures)
        m_pictures.clear();

    // The converted source image is made once per bitmap and kept with no limit; each picture
    // works on a copy of it.
    auto src = m_sources.find(source);
    if (src == m_sources.end())
        src = m_sources.emplace(source, source->ConvertToImage()).first;
    wxImage image = src->second.Copy();
    unsigned char* p = image.GetData();
    const long pixels = static_cast<long>(image.GetWidth()) * image.GetHeight();
    // wxImage data is packed RGB, three bytes per pixel with alpha kept apart; only exact pure
    // red, blue and green are replaced.
    for (long i = 0; i < pixels; ++i, p += 3)
    {
        if (p[0] == 255 && p[1] == 0 && p[2] == 0)
            p[0] = stateColour.red, p[1] = stateColour.green, p[2] = stateColour.blue;
        else if (p[0] == 0 && p[1] == 0 && p[2] == 255)
            p[0] = backColour.red, p[1] = backColour.green, p[2] = backColour.blue;
        else if (p[0] == 0 && p[1] == 255 && p[2] == 0)
            p[0] = 216, p[1] = 216, p[2] = 255;
    }
    // A width or height of 0 or below keeps the source size.
    if (width > 0 && height > 0 && (width != image.GetWidth() || height != image.GetHeight()))
        image.Rescale(width, height, wxIMAGE_QUALITY_NORMAL);
    return m_pictures.emplace(key, wxBitmap(image)).first->second;
}

// The cache key is the requested size, while the font itself is at least 1 point, so 0 and -3 get
// separate 1-point entries.
const wxFont& IFPalette::GetCaptionFont(int points)
{
    auto found = m_fonts.find(points);
    if (found == m_fonts.end())
        found = m_fonts.emplace(points, wxFont(wxFontInfo(points > 0 ? points : 1).Family(wxFONTFAMILY_MODERN).FaceName(wxS("DejaVu Sans Mono")))).first;
    return found->second;
}
