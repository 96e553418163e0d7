// Reads arbitrary bytes as a backup file, reads its interface-panel sections into the
// designer's cells and writes them back. A section read incompletely must stand as it was;
// every written section must read again completely and write again unchanged.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include <wx/filefn.h>

#include "BackupDocument.h"
#include "IFPanelSections.h"
#include "Preferences.h"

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
    return 0;
}
