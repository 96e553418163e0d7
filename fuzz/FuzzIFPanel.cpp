// Reads arbitrary bytes as a backup file, reads its interface-panel sections into the
// designer's cells and writes them back. A section read incompletely must stand as it was;
// every written section must read again completely and write again unchanged. Then the
// last bytes drive editing steps over the cells read, in the language the first byte shows,
// as the designer takes them: no edit reaches a section that will not be rewritten, and
// after a Write a fresh read of what was written shows every language as before.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

#include <wx/filefn.h>

#include "BackupDocument.h"
#include "../tests/ifpanel/ShownPanel.h"
#include "IFPanelSections.h"
#include "LanguageHolding.h"
#include "PanelEditing.h"
#include "Preferences.h"
#include "PropertyValues.h"

namespace
{
// Encodings 0 (default) and 27 (CP932), each with its own "initial.ini".
const Preferences& PrefsFor(int which)
{
    static std::unique_ptr<Preferences> prefs[2];
    if (!prefs[which])
    {
        const std::string path = "/tmp/roventa-fuzz-ifpanel-" + std::to_string(which) + ".ini";
        std::ofstream(path, std::ios::binary) << "[ENCODE] " << (which ? 27 : 0);
        prefs[which] = std::make_unique<Preferences>(wxString::FromUTF8(path));
    }
    return *prefs[which];
}

struct Grid
{
    std::vector<IFControl> controls = std::vector<IFControl>(IFLocation::kCells);
    IFCellArray cells{};
    Grid()
    {
        for (std::size_t i = 0; i < controls.size(); ++i)
            cells[i] = &controls[i];
    }
};

// A place of the designer for one byte: a grid cell, the holder, the bin, a sample or none.
int PlaceOf(uint8_t b)
{
    if (b < IFLocation::kCells)
        return b;
    switch (b % 4)
    {
    case 0: return IFLocation::kHolder;
    case 1: return IFLocation::kDelete;
    case 2: return IFLocation::kToolboxFirst + b % IFLocation::kToolboxCount;
    default: return IFLocation::kNone;
    }
}

// Every line the cells of the first `pages` pages give for `language` (what a Write of it
// would hold).
std::vector<std::string> Composed(const IFPanelSections& sections, const Grid& grid, int language, int pages)
{
    std::vector<std::string> lines;
    for (int loc = 0; loc < pages * IFLocation::kPerPage; ++loc)
        lines.push_back(sections.ComposeLine(grid.controls[static_cast<std::size_t>(loc)], language, loc));
    return lines;
}

// "Control Properties" on the cell at `a` as the designer runs it: not for an empty cell, an
// undefined control or a later string-window block, not while the shown language refuses
// its own edits, and undone when it reaches further than the language may.
bool Properties(const IFPanelSections& sections, IFPanelEditor& editor, int shown, int a,
                const std::function<void(IFControl&)>& change)
{
    IFControl* c = editor.At(a);
    if (!c || !editor.IsGridCode(a) || c->GetKind() == IFControlKind::Empty ||
        c->GetKind() == IFControlKind::UndefinedControl ||
        (c->GetKind() == IFControlKind::StringWindow && c->GetWindowCount() == 0) ||
        !IFOwnEditRefusal(sections, shown).empty())
        return false;
    const IFControl before = *c;
    change(*c);
    return IFUndoRefusedPropertyEdit(sections, shown, a, before, *c).empty();
}

// A text field of "Control Properties": where the dialog's values hold it, and how its
// text is read (0 a text, 1 a whole number, 2 a real).
struct TextField
{
    wxString* text;
    int form;
};

TextField FieldOf(IFPropertyInput& in, int which)
{
    switch (which % 18)
    {
    case 0: case 1: case 2: case 3: return {&in.captions[which % 18], 0};
    case 4: return {&in.commandString, 0};
    case 5: return {&in.commandNumber, 1};
    case 6: return {&in.variableName, 0};
    case 7: return {&in.digits, 1};
    case 8: return {&in.top, 1};
    case 9: return {&in.signalCount, 1};
    case 10: return {&in.upper, 2};
    case 11: return {&in.lower, 2};
    case 12: case 13: case 14: return {&in.stateSignals[which % 18 - 12], 1};
    case 15: return {&in.lampSignal, 1};
    case 16: return {&in.windowNumber, 1};
    default: return {&in.windowCount, 1};
    }
}

// What a user types into a field, from a byte: numbers in every form the field may meet, or
// a text of 0 to 127 characters.
wxString Typed(uint8_t b)
{
    static const char* const texts[] = {"",   "0",    "1",           "5",   "16",        "17",  "-1",
                                        "20", "0x10", "3x",          " 7 ", "+07",       "2960", "1e2",
                                        "abc", "2.5", "99999999999", ",",   "0.0000004", "\"", "123456789.987"};
    if (b & 0x80)
        return wxString(wxUniChar('a' + b % 26), b & 0x7F);
    return wxString::FromUTF8(texts[b % (sizeof texts / sizeof texts[0])]);
}

// The property that the dialog stores what was typed or refuses it: after `typed` went into
// field `which` of the control `c` through the dialog's rules, the field shows what was
// typed (a number as the same number, a real as the same float).
void TypeIntoProperties(IFControl& c, int which, const wxString& typed, const Preferences& prefs)
{
    IFPropertyInput in = LoadPropertyInput(c);
    *FieldOf(in, which).text = typed;
    if (!CheckPropertyInput(c, in, &prefs).empty())
        return;
    // A field the kind shows refuses a text that is no value ("\"" or "x").
    IFPropertyInput probe = LoadPropertyInput(c);
    const TextField field = FieldOf(probe, which);
    *field.text = field.form == 0 ? wxS("\"") : wxS("x");
    const bool shown = !CheckPropertyInput(c, probe, &prefs).empty();
    StorePropertyInput(c, in);
    if (!shown)
        return;
    IFPropertyInput stored = LoadPropertyInput(c);
    const wxString& back = *FieldOf(stored, which).text;
    bool same = back == typed;
    if (field.form == 1)
    {
        int a = 0, b = 0;
        same = IFPanelSections::ReadWholeInt(typed, a) && IFPanelSections::ReadWholeInt(back, b) && a == b;
    }
    else if (field.form == 2)
    {
        float a = 0, b = 0;
        same = IFPanelSections::ReadWholeReal(typed, a) && IFPanelSections::ReadWholeReal(back, b) && a == b;
    }
    if (!same)
        std::abort();  // the dialog stored another value than the one typed
}

// Editing steps of four bytes each from the end of the input, over the cells of `grid`,
// with `shown` the designer's language. With `mouse`, deletes, copies and stretches come as
// the designer's mouse and dialog make them; otherwise the editor's operations are called
// directly, at any place. Returns the page count in force after the steps (the series
// switch may change it; its question is answered Yes).
int Edit(const Preferences& prefs, IFPanelSections& sections, Grid& grid, int pages, int shown, bool mouse,
         const uint8_t* data, size_t size)
{
    std::vector<IFControl> samples(IFLocation::kToolboxCount);
    std::vector<IFControl*> toolbox;
    for (int i = 0; i < IFLocation::kToolboxCount; ++i)
    {
        IFToolboxSample(i, samples[static_cast<std::size_t>(i)]);
        toolbox.push_back(&samples[static_cast<std::size_t>(i)]);
    }
    IFControl holder;
    for (IFControl& c : grid.controls)
        c.SetLanguage(shown);
    holder.SetLanguage(shown);
    IFPanelEditor editor(std::vector<IFControl*>(grid.cells.begin(), grid.cells.end()), &holder, toolbox);
    editor.SetPageCount(pages);
    editor.SetReadOnly(IFSharedEditRefusal(sections, shown));
    const bool ownRefused = !IFOwnEditRefusal(sections, shown).empty();
    for (int l = 0; l < kIFLanguages; ++l)
        if (sections.GetLanguageSection(l) && !sections.IsWritable(l) && !editor.IsReadOnly())
            std::abort();  // a language that will not be rewritten would take shared edits
    std::array<std::vector<std::string>, kIFLanguages> before;
    for (int l = 0; l < kIFLanguages; ++l)
        before[static_cast<std::size_t>(l)] = Composed(sections, grid, l, pages);
    const size_t steps = std::min<size_t>(size / 4, 16);
    for (size_t k = 0; k < steps; ++k)
    {
        const uint8_t* step = data + size - 4 * (k + 1);
        const int a = PlaceOf(step[1]);
        const int b = PlaceOf(step[2]);
        IFEditResult result;
        switch (step[0] % 10)
        {
        case 0:
            editor.Press(a);
            editor.Release(b, (step[3] & 1) != 0);
            break;
        case 1:
        {
            // The property dialog sets a string window's count.
            const int old = editor.At(a) ? editor.At(a)->GetWindowCount() : 0;
            if (Properties(sections, editor, shown, a, [&](IFControl& c) { c.SetWindowCount(step[3] % 9); }))
                editor.AfterProperties(a, old);
            break;
        }
        case 2: editor.Undo(); break;
        case 3:
            if (mouse)
            {
                editor.Press(a);
                editor.Release(IFLocation::kDelete, false);
            }
            else
            {
                editor.DeleteControl(a, result);
            }
            break;
        case 4:
            if (mouse)
            {
                editor.Press(IFLocation::kToolboxFirst + step[3] % IFLocation::kToolboxCount);
                editor.Release(a, false);
            }
            else if (IFControl* c = editor.At(a))
            {
                editor.ResizeStringWindow(a, c->GetWindowCount(), step[3] % 9, result);
            }
            break;
        case 5:
            if (mouse)
            {
                editor.Press(a);
                editor.Release(b, true);
            }
            else
            {
                editor.CopyControl(a, b, result);
            }
            break;
        case 6:
            Properties(sections, editor, shown, a, [&](IFControl& c) {
                c.SetCaption(step[3] % 4, wxString::Format(wxS("C%d"), static_cast<int>(step[3])));
            });
            break;
        case 7:
            Properties(sections, editor, shown, a, [&](IFControl& c) { c.SetTextColour(step[3] % 16); });
            break;
        case 8:
            editor.SwitchSeries(step[3] & 1 ? 8 : 4, result);
            break;
        default:
        {
            const int old = editor.At(a) ? editor.At(a)->GetWindowCount() : 0;
            if (Properties(sections, editor, shown, a,
                           [&](IFControl& c) { TypeIntoProperties(c, step[2], Typed(step[3]), prefs); }))
                editor.AfterProperties(a, old);
            break;
        }
        }
    }
    for (int l = 0; l < kIFLanguages; ++l)
    {
        const bool mayChange = l == shown ? !ownRefused : !editor.IsReadOnly();
        if (!mayChange && Composed(sections, grid, l, editor.GetPageCount()) != before[static_cast<std::size_t>(l)])
            std::abort();  // an edit that reached a section it may not change
    }
    return editor.GetPageCount();
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const Preferences& prefs = PrefsFor(data[0] & 1);
    BackupDocument doc;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    doc.Read(in);

    IFPanelSections sections(prefs);
    sections.Bind(&doc);
    std::array<std::vector<std::string>, kIFLanguages> before;
    for (int l = 0; l < kIFLanguages; ++l)
        if (SectionData* s = sections.GetLanguageSection(l))
            before[l] = s->m_lines;
    Grid grid;
    IFPaletteModel palette;
    const IFReadResult r = sections.Read(grid.cells, palette);
    const int pages = r.needsEightPages ? 8 : 4;
    sections.Write(grid.cells, palette, pages);
    std::array<std::vector<std::string>, kIFLanguages> written;
    for (int l = 0; l < kIFLanguages; ++l)
    {
        SectionData* s = sections.GetLanguageSection(l);
        if (!s)
            continue;
        if (!r.complete[l] && s->m_lines != before[l])
            std::abort();  // an incomplete section was rewritten
        written[l] = s->m_lines;
    }

    // What was written reads completely and comes back unchanged.
    Grid again;
    IFPaletteModel palette2;
    const IFReadResult r2 = sections.Read(again.cells, palette2);
    sections.Write(again.cells, palette2, pages);
    for (int l = 0; l < kIFLanguages; ++l)
    {
        SectionData* s = sections.GetLanguageSection(l);
        if (!s || !r.complete[l])
            continue;
        if (!r2.complete[l] || s->m_lines != written[l])
            std::abort();
    }

    // The designer shows language 1 whether it has a section or not, the others only with one.
    int shown = (data[0] >> 1) % kIFLanguages;
    if (!sections.GetLanguageSection(shown))
        shown = 0;
    sections.Read(grid.cells, palette);
    Grid direct;
    direct.controls = grid.controls;
    Edit(prefs, sections, direct, pages, shown, false, data, size);
    const int pagesAfter = Edit(prefs, sections, grid, pages, shown, true, data, size);
    // Shown over all eight pages: the cells of pages that are not in force are not written,
    // so they show empty (the user agreed to that when switching to "P / P+").
    Grid inForce;
    inForce.controls = grid.controls;
    for (int n = pagesAfter * IFLocation::kPerPage; n < IFLocation::kCells; ++n)
        inForce.controls[static_cast<std::size_t>(n)].Reset();
    std::array<std::vector<std::string>, kIFLanguages> shownBefore;
    for (int l = 0; l < kIFLanguages; ++l)
        shownBefore[static_cast<std::size_t>(l)] = shownpanel::Shown(sections, inForce.cells, l, IFLocation::kPages);
    sections.Write(grid.cells, palette, pagesAfter);

    // A fresh read of what was written shows every language as before: the shown one and
    // every one with a section (the others are never shown again).
    IFPanelSections fresh(prefs);
    fresh.Bind(&doc);
    Grid reread;
    IFPaletteModel palette3;
    fresh.Read(reread.cells, palette3);
    for (int l = 0; l < kIFLanguages; ++l)
    {
        if (l != shown && !fresh.GetLanguageSection(l))
            continue;
        if (shownpanel::Shown(fresh, reread.cells, l, IFLocation::kPages) != shownBefore[static_cast<std::size_t>(l)])
            std::abort();
    }
    return 0;
}
