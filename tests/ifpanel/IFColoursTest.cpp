/*
 * Window-free tests of the designer's colour and control model: the colour table, the sixteen-slot
 * palette and its text line, the colour grid's geometry, hit testing and popup placement, and
 * IFControl's setters with their range checks and per-language captions. Each test lists concrete
 * cases with their numbers, so a changed rule fails at the exact index, position or string.
 */
#include <gtest/gtest.h>

#include "IFColours.h"
#include "IFControl.h"

namespace
{
// W and U convert UTF-8 in both directions, so the expected strings can be written as plain
// literals.
wxString W(const char* s) { return wxString::FromUTF8(s); }
std::string U(const wxString& s) { return s.utf8_string(); }
// Builds a colour with its last field set; IFRgb{} is the value without it, which an out-of-range
// lookup must return.
IFRgb Rgb(int r, int g, int b) { return IFRgb{std::uint8_t(r), std::uint8_t(g), std::uint8_t(b), true}; }

TEST(IFColourTable, RuleAndFixedColours)
{
    // The cases cover both ends of the table and a spread in between. -1 and 256 lie outside the
    // table and must give the default IFRgb, not a clamped neighbour.
    struct Case { int index; IFRgb colour; } cases[] = {
        {0, Rgb(0, 0, 0)},         {255, Rgb(255, 255, 255)}, {219, Rgb(216, 216, 255)},
        {159, Rgb(144, 255, 212)}, {241, Rgb(255, 130, 71)},  {244, Rgb(255, 165, 0)},
        {251, Rgb(255, 192, 203)}, {254, Rgb(255, 239, 196)}, {182, Rgb(180, 180, 170)},
        {61, Rgb(36, 255, 85)},    {110, Rgb(108, 108, 170)}, {224, Rgb(255, 0, 0)},
        {-1, IFRgb{}},             {256, IFRgb{}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IFColourTable::Colour(c.index), c.colour) << c.index;
}

TEST(IFPaletteModel, DefaultSlotsAndRanges)
{
    IFPaletteModel p;
    // Sixteen indices, each followed by a comma, the last one included.
    EXPECT_EQ(p.ComposeLine(), "182,3,224,244,28,159,252,255,251,255,0,31,2,241,52,219,");
    EXPECT_EQ(p.GetSlot(9), 255);
    EXPECT_EQ(p.GetSlot(7), 255);
    EXPECT_EQ(p.GetSlot(15), 219);
    EXPECT_EQ(p.GetSlot(16), 0);
    // Out-of-range slots read as 0 rather than failing, and the colour of slot 16 is not ok.
    EXPECT_EQ(p.GetSlot(-1), 0);
    EXPECT_FALSE(p.GetSlotRgb(16).ok);
    // Slot 0 holds index 182, so its colour is the one that table entry 182 has in
    // RuleAndFixedColours.
    EXPECT_EQ(p.GetSlotRgb(0), Rgb(180, 180, 170));
    // Snapshot of all slots: an out-of-range index (256, -1) or slot (16) must leave every slot as
    // it was.
    const auto before = p.Slots();
    p.SetSlot(3, 256);
    p.SetSlot(3, -1);
    p.SetSlot(16, 5);
    EXPECT_EQ(p.Slots(), before);
    p.SetSlot(3, 7);
    EXPECT_EQ(p.GetSlot(3), 7);
    EXPECT_FALSE(p.IsPreviewMode());
}

TEST(IFColourGrid, CellsAndClicks)
{
    EXPECT_EQ(IFColourGrid::PopupSide(false), 108);
    EXPECT_EQ(IFColourGrid::PopupSide(true), 396);
    // Index 5 in the four-wide grid is column 1, row 1, so its corner lies one 24-pixel pitch past
    // the 9-pixel margin in both directions; the cell itself is 16 wide.
    const IFColourGrid::Rect r = IFColourGrid::CellRect(5, false);
    EXPECT_EQ(r.x, 9 + 24);
    EXPECT_EQ(r.y, 9 + 24);
    EXPECT_EQ(r.width, 16);
    // (35,10) already hits cell 1 while (30,10) still gives 0. Extended, (9+72, 9+48) is column 3,
    // row 2 of sixteen columns, so 2*16+3 = 35. A click outside the grid gives 0.
    struct Click { int x, y; bool extended; int index; } clicks[] = {
        {0, 0, false, 0}, {107, 107, false, 15}, {35, 10, false, 1}, {30, 10, false, 0},
        {395, 395, true, 255}, {9 + 24 * 3, 9 + 24 * 2, true, 35}, {-50, -50, true, 0},
    };
    for (const Click& c : clicks)
        EXPECT_EQ(IFColourGrid::HitIndex(c.x, c.y, c.extended), c.index) << c.x << "," << c.y;
}

TEST(IFColourGrid, PopupPlacementStaysInside)
{
    const int w = 775, h = 490;
    // Traced: a popup goes above the anchor when it fits, 300-108 = 192 and 109-108 = 1. At 108
    // the top would be 0, so it goes below the anchor instead, 108+24 = 132. Extended at y 200 it
    // fits on neither side and is clamped to 0. At x 700 it is moved left to 775-396 = 379, or to
    // 775-108 = 667.
    struct Case { int x, y; bool extended; int ex, ey; } cases[] = {
        {200, 300, false, 200, 192},  // above
        {200, 109, false, 200, 1},    // above, just fits
        {200, 108, false, 200, 132},  // below
        {200, 430, true, 200, 34},    // above
        {200, 400, true, 200, 4},
        {200, 200, true, 200, 0},     // would start above the window: moved down
        {700, 430, true, 379, 34},    // would run past the right edge: moved left
        {700, 20, false, 667, 44},
    };
    for (const Case& c : cases)
    {
        const IFColourGrid::Rect r = IFColourGrid::PopupRect({c.x, c.y, 24, 24}, c.extended, w, h);
        EXPECT_EQ(r.x, c.ex) << c.x << "," << c.y;
        EXPECT_EQ(r.y, c.ey) << c.x << "," << c.y;
        // In every case the popup starts inside the left edge and ends within the window's height.
        EXPECT_GE(r.x, 0);
        EXPECT_LE(r.y + r.height, h);
    }
}

TEST(IFColourGrid, NumberColour)
{
    // Light grey gets a dark number and pure blue a white one; table entries 61 and 110 fix one
    // table colour on each side of the rule.
    EXPECT_FALSE(IFColourGrid::NumberIsWhite(Rgb(180, 180, 170)));
    EXPECT_TRUE(IFColourGrid::NumberIsWhite(Rgb(0, 0, 255)));
    EXPECT_TRUE(IFColourGrid::NumberIsWhite(IFColourTable::Colour(61)));
    EXPECT_FALSE(IFColourGrid::NumberIsWhite(IFColourTable::Colour(110)));
}

TEST(IFControl, SettersKeepTheirRanges)
{
    // Three states, so NextState cycles 0, 1, 2 and back to 0.
    IFControl c;
    c.SetKind(IFControlKind::Switch3Pos, 1, 3);
    c.NextState();
    c.NextState();
    EXPECT_EQ(c.GetState(), 2);
    c.NextState();
    EXPECT_EQ(c.GetState(), 0);
    c.SetState(2);
    c.SetKind(IFControlKind::PushButton, 0, 2);  // the state stays below the new count
    // The expected value is 0 rather than 1, so a state beyond the new count is not clamped to the
    // new last state.
    EXPECT_EQ(c.GetState(), 0);
    // A two-state push button has no state 2, so the colour is ignored and reads 0.
    c.SetStateColour(2, 7);
    EXPECT_EQ(c.GetStateColour(2), 0);
    // 0 and 21 are both refused and 5 is kept.
    c.SetCommandNumber(5);
    c.SetCommandNumber(0);
    c.SetCommandNumber(21);
    EXPECT_EQ(c.GetCommandNumber(), 5);
    c.SetCaption(0, W("ABCDEFGHIJKL"));
    c.SetCaption(4, W("x"));
    EXPECT_EQ(U(c.GetCaption(0)), "ABCDEFGHIJ");
    EXPECT_EQ(U(c.GetCaption(4)), "");

    IFControl u;
    // With zero states, NextState leaves the state at 0.
    u.SetKind(IFControlKind::UndefinedControl, 0, 0);
    u.NextState();
    EXPECT_EQ(u.GetState(), 0);
}

TEST(IFControl, CaptionsPerLanguage)
{
    IFControl c;
    // Language -1 sets the captions of every language; language 1's are then overwritten while 0
    // and 2 keep "a" to "d".
    c.SetCaptions(W("a"), W("b"), W("c"), W("d"), -1);
    c.SetCaptions(W("1"), W("2"), W("3"), W("4"), 1);
    EXPECT_EQ(U(c.GetCaptionOf(0, 0)), "a");
    EXPECT_EQ(U(c.GetCaptionOf(1, 0)), "1");
    EXPECT_EQ(U(c.GetCaptionOf(2, 3)), "d");
    c.SetLanguage(1);
    EXPECT_EQ(U(c.GetCaption(2)), "3");
    // Language 3 is refused and language 1 stays, in line with the loop below that checks
    // languages 0 to 2.
    c.SetLanguage(3);
    EXPECT_EQ(c.GetLanguage(), 1);
    // A window number replaces captions 2 and 3 in every language with "   #3" and a single blank,
    // whatever SetCaptions put there.
    c.SetWindowNumber(3);
    for (int l = 0; l < 3; ++l)
    {
        EXPECT_EQ(U(c.GetCaptionOf(l, 2)), "   #3");
        EXPECT_EQ(U(c.GetCaptionOf(l, 3)), " ");
    }
}

TEST(IFControl, DigitMask)
{
    IFControl c;
    // A ten-character mask: digits outside 2 to 5 give an empty mask, and only minus -1 puts a '-'
    // before the X run.
    struct Case { int digits, minus; const char* mask; } cases[] = {
        {2, -1, "   -XX    "}, {3, 0, "    XXX   "}, {4, -1, "  -XXXX   "}, {4, 1, "   XXXX   "},
        {5, -1, "  -XXXXX  "},  {6, -1, ""},          {1, 0, ""},
    };
    for (const Case& k : cases)
    {
        c.SetDigits(k.digits);
        c.SetMinusOk(k.minus);
        EXPECT_EQ(U(c.GetDigitMask()), k.mask) << k.digits;
    }
}

TEST(IFControl, CopyKeepsRawLinesAndLanguage)
{
    IFControl from;
    from.SetKind(IFControlKind::UndefinedControl, 0, 0);
    from.SetRawLine(W("7,20,x"), 0);
    from.SetLanguage(2);
    IFControl to;
    to.SetLanguage(1);
    // The kind and raw lines are copied but the target keeps its own language, and SameSettings
    // still holds.
    to.CopySettings(&from);
    EXPECT_EQ(to.GetKind(), IFControlKind::UndefinedControl);
    EXPECT_EQ(U(to.GetRawLine(0)), "7,20,x");
    EXPECT_EQ(to.GetLanguage(), 1);
    EXPECT_TRUE(to.SameSettings(from));
    // Reset clears the kind and raw lines while the language, 1, survives.
    to.Reset();
    EXPECT_EQ(to.GetKind(), 0);
    EXPECT_EQ(U(to.GetRawLine(0)), "");
    EXPECT_EQ(to.GetLanguage(), 1);
}

TEST(IFControlKind, Table)
{
    // Indexed by kind number 0 to 16, so both tables need exactly seventeen entries for the loop;
    // kind 99 is undefined and has 0 states.
    const int fields[] = {0, 12, 11, 14, 13, 15, 17, 12, 10, 5, 12, 0, 0, 0, 8, 14, 15};
    const int states[] = {0, 2, 2, 2, 2, 3, 1, 1, 1, 1, 2, 0, 0, 0, 1, 2, 3};
    for (int k = 0; k <= 16; ++k)
    {
        EXPECT_EQ(IFControlKind::FieldCount(k), fields[k]) << k;
        EXPECT_EQ(IFControlKind::StateCount(k), states[k]) << k;
    }
    EXPECT_FALSE(IFControlKind::IsDefined(99));
    EXPECT_EQ(IFControlKind::StateCount(99), 0);
}
}
