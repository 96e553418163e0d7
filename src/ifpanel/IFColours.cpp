/*
 * Builds the 256-colour table once from its level rule plus five fixed entries, keeps the 16
 * palette slots as indexes into it, and does the popup grid's arithmetic. Every accessor checks
 * its range and answers out-of-range input with the null colour or 0.
 */
#include "IFColours.h"

#include <algorithm>

namespace
{
const std::uint8_t kLevel8[8] = {0, 36, 72, 108, 144, 180, 216, 255};
const std::uint8_t kLevel4[4] = {0, 85, 170, 255};

struct FixedColour
{
    int index;
    std::uint8_t red, green, blue;
};

// The controller's table holds named colours at these places instead of the rule's.
const FixedColour kFixed[] = {
    {159, 144, 255, 212}, {241, 255, 130, 71}, {244, 255, 165, 0},
    {251, 255, 192, 203}, {254, 255, 239, 196},
};

std::array<IFRgb, IFColourTable::kSize> BuildTable()
{
    std::array<IFRgb, IFColourTable::kSize> table{};
    // Example: index 200 has red bits 6, green bits 2 and blue bits 0, giving (216, 72, 0). The
    // fixed colours then overwrite their five places.
    for (int i = 0; i < IFColourTable::kSize; ++i)
        table[static_cast<std::size_t>(i)] = IFRgb{kLevel8[i >> 5], kLevel8[(i >> 2) & 7], kLevel4[i & 3], true};
    for (const FixedColour& f : kFixed)
        table[static_cast<std::size_t>(f.index)] = IFRgb{f.red, f.green, f.blue, true};
    return table;
}
}

IFRgb IFColourTable::Colour(int index)
{
    // Built once, on the first call, and shared by every later call.
    static const std::array<IFRgb, kSize> table = BuildTable();
    if (index < 0 || index >= kSize)
        return IFRgb{};
    return table[static_cast<std::size_t>(index)];
}

const std::array<std::uint8_t, IFPaletteModel::kSlots> IFPaletteModel::kDefaultSlots = {
    182, 3, 224, 244, 28, 159, 252, 255, 251, 255, 0, 31, 2, 241, 52, 219};

IFPaletteModel::IFPaletteModel() : m_slots(kDefaultSlots) {}

IFRgb IFPaletteModel::GetSlotRgb(int slot) const
{
    if (slot < 0 || slot >= kSlots)
        return IFRgb{};
    return IFColourTable::Colour(m_slots[static_cast<std::size_t>(slot)]);
}

int IFPaletteModel::GetSlot(int slot) const
{
    if (slot < 0 || slot >= kSlots)
        return 0;
    return m_slots[static_cast<std::size_t>(slot)];
}

void IFPaletteModel::SetSlot(int slot, int index)
{
    if (slot < 0 || slot >= kSlots || index < 0 || index >= IFColourTable::kSize)
        return;
    m_slots[static_cast<std::size_t>(slot)] = static_cast<std::uint8_t>(index);
}

std::string IFPaletteModel::ComposeLine() const
{
    std::string line;
    for (std::uint8_t index : m_slots)
    {
        // Every index, the last included, is written in decimal with a comma after it, so the line
        // ends with a comma.
        line += std::to_string(index);
        line += ',';
    }
    return line;
}

IFColourGrid::Rect IFColourGrid::CellRect(int index, bool extended)
{
    const int c = Columns(extended);
    // Example, slot mode: cell 9 is row 2, column 1, so it lies at (33, 57), 16 x 16. HitIndex
    // maps a click at (40, 60) back to 9.
    return Rect{kMargin + kPitch * (index % c), kMargin + kPitch * (index / c), kCell, kCell};
}

int IFColourGrid::HitIndex(int x, int y, bool extended)
{
    const int c = Columns(extended);
    const int row = std::clamp((y - kMargin) / kPitch, 0, c - 1);
    const int column = std::clamp((x - kMargin) / kPitch, 0, c - 1);
    return row * c + column;
}

IFColourGrid::Rect IFColourGrid::PopupRect(const Rect& picker, bool extended, int clientWidth, int clientHeight)
{
    const int side = PopupSide(extended);
    Rect r{picker.x, picker.y - side, side, side};
    // Example, slot mode: a picker at y 100 (not more than 108) opens below, at 124. With a client
    // height of 200 the popup's bottom, 232, lies past it, so the popup moves up to 92.
    if (!extended && picker.y <= side)
        r.y = picker.y + picker.height;
    // Keep it inside the parent: a popup that hangs over an edge cannot offer every colour.
    if (r.x + side > clientWidth)
        r.x = clientWidth - side;
    if (r.y + side > clientHeight)
        r.y = clientHeight - side;
    r.x = std::max(r.x, 0);
    r.y = std::max(r.y, 0);
    return r;
}

bool IFColourGrid::NumberIsWhite(const IFRgb& colour)
{
    return colour.red + colour.green + colour.blue <= 382;
}
