#pragma once

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/font.h>

#include "IFColours.h"

// A registered control picture and its key.
struct IFBitmapEntry
{
    const wxBitmap* m_bitmap = nullptr;  // not owned
    int m_kind = 0;
    int m_subkind = 0;
    int m_state = 0;
};

// The designer page's palette: the slots and preview flag of IFPaletteModel, the colours as
// toolkit colours, and the control pictures. Each designer page owns one; cells, pickers,
// popups and dialogs hold plain pointers to it and live no longer than the page.
class IFPalette : public IFPaletteModel
{
public:
    IFPalette() = default;
    IFPalette(const IFPalette&) = delete;
    IFPalette& operator=(const IFPalette&) = delete;

    // Table colour of index 0-255; the null colour (not set) otherwise.
    wxColour GetColour(int index) const;
    // Colour of the index slot 0-15 holds; the null colour otherwise.
    wxColour GetSlotColour(int slot) const;
    // The colour to draw with: the null colour draws black.
    static wxColour DrawColour(const IFRgb& rgb) { return wxColour(rgb.red, rgb.green, rgb.blue); }

    // Appends a picture under (kind, subkind, state); the bitmap is not owned. Always true;
    // an earlier entry of the same key stays first.
    bool AddBitmap(const wxBitmap* bitmap, int kind, int subkind, int state);
    // The first registered picture of the key; null when there is none.
    const wxBitmap* FindBitmap(int kind, int subkind, int state) const;

    // `source` with pure red in `stateColour`, pure blue in `backColour` and pure green in
    // (216, 216, 255), scaled to width x height. Made once per combination and kept (at most
    // a few hundred; the oldest set is dropped past that), so a repaint only draws.
    const wxBitmap& GetPicture(const wxBitmap* source, const IFRgb& stateColour, const IFRgb& backColour, int width,
                               int height);
    // The fixed-pitch caption font of `points` points, made once per size.
    const wxFont& GetCaptionFont(int points);

private:
    using PictureKey = std::tuple<const wxBitmap*, std::uint32_t, std::uint32_t, int, int>;
    std::vector<IFBitmapEntry> m_bitmaps;
    std::map<const wxBitmap*, wxImage> m_sources;
    std::map<PictureKey, wxBitmap> m_pictures;
    std::map<int, wxFont> m_fonts;
};
