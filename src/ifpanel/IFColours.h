#pragma once

#include <array>
#include <cstdint>
#include <string>

// Colours of the interface panels, window-free: the fixed 256-colour table, the 16 palette
// slots that controls name, and the arithmetic of the colour picker and its popup grid.
// A control never stores a colour, only a slot 0-15; the palette section stores, for each
// slot, a table index 0-255.

// One table colour. `ok` is false for the null colour (an index out of range), which
// reads (0, 0, 0) and draws black.
struct IFRgb
{
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool ok = false;

    bool operator==(const IFRgb& o) const
    {
        return red == o.red && green == o.green && blue == o.blue && ok == o.ok;
    }
};

// The fixed table: index RRRGGGBB with red and green levels 0, 36, 72, 108, 144, 180, 216,
// 255 and blue levels 0, 85, 170, 255, except five fixed colours (159, 241, 244, 251, 254).
namespace IFColourTable
{
constexpr int kSize = 256;
// The colour of `index`; the null colour outside 0-255.
IFRgb Colour(int index);
}

// The 16 palette slots and the designer's preview flag. Slots hold table indexes 0-255.
// Setters ignore out-of-range values without a report; getters give 0 out of range.
class IFPaletteModel
{
public:
    static constexpr int kSlots = 16;
    // Indexes of a new designer page, slot 0 to 15.
    static const std::array<std::uint8_t, kSlots> kDefaultSlots;

    IFPaletteModel();

    // Table colour of index 0-255; the null colour otherwise.
    static IFRgb GetRgb(int index) { return IFColourTable::Colour(index); }
    // Table colour of the index slot 0-15 holds; the null colour for any other slot.
    IFRgb GetSlotRgb(int slot) const;
    // Index held by slot 0-15; 0 for any other slot.
    int GetSlot(int slot) const;
    // Stores `index` in `slot` when slot is 0-15 and index 0-255; otherwise nothing changes.
    void SetSlot(int slot, int index);
    // All 16 slots at once (undo, comparisons).
    const std::array<std::uint8_t, kSlots>& Slots() const { return m_slots; }

    void SetPreviewMode(bool on) { m_previewMode = on; }
    bool IsPreviewMode() const { return m_previewMode; }

    // The palette section's body line: the 16 indexes in slot order, each followed by ",".
    std::string ComposeLine() const;

protected:
    std::array<std::uint8_t, kSlots> m_slots;
    bool m_previewMode = false;
};

// Geometry of the colour picker (a 24-pixel swatch) and its popup grid: 16 cells in 4 rows
// (slot mode) or 256 cells in 16 rows (256-colour mode), cells 16 pixels on a 24-pixel
// pitch with a 9-pixel margin.
namespace IFColourGrid
{
constexpr int kPickerSize = 24;
constexpr int kMargin = 9;
constexpr int kCell = 16;
constexpr int kPitch = 24;

struct Rect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Cells per row: 16 in 256-colour mode, 4 in slot mode.
inline int Columns(bool extended) { return extended ? 16 : 4; }
// Number of cells: 256 or 16.
inline int CellCount(bool extended) { return Columns(extended) * Columns(extended); }
// Side of the square popup: 396 or 108.
inline int PopupSide(bool extended) { return Columns(extended) * kPitch + 12; }
// Rectangle of cell `index` in the popup.
Rect CellRect(int index, bool extended);
// The cell a click at (x, y) in the popup chooses: row and column (y - 9) / 24 and
// (x - 9) / 24 truncated, each clamped to the grid (margins and gaps belong to the cell
// before them).
int HitIndex(int x, int y, bool extended);
// Top-left corner of the popup in the parent's client area for a picker at `picker`.
// 256-colour mode opens above the picker, slot mode above it when there are more than
// 108 pixels above, below otherwise. The result is then moved, as little as needed, so
// that the whole popup lies inside a client area of `clientWidth` x `clientHeight` (when
// that area is large enough), so every colour can be chosen.
Rect PopupRect(const Rect& picker, bool extended, int clientWidth, int clientHeight);
// True when the slot number drawn on a swatch of this colour is white: the colour is
// nearer to black than to white (red + green + blue at most 382).
bool NumberIsWhite(const IFRgb& colour);
}
