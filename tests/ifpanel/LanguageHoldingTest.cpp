#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../app/CoreTestSupport.h"
#include "IFPanelSections.h"
#include "LanguageFixtures.h"
#include "LanguageHolding.h"
#include "PanelEditing.h"
#include "ShownPanel.h"

namespace
{
using coretest::ReadDoc;
using coretest::TempPrefs;
using coretest::WriteDoc;

std::string U(const wxString& s) { return s.utf8_string(); }

// Language 1 stops at an empty line, so its line at cell 1 is not read; language 2 has the
// lamp only.
const char kUnreadLine[] =
    ".INTER_PANEL_P\n"
    "0,1,\"  Lamp\",\"  Ready\",\" \",\" \",10,9,4,3,1001,0\n"
    "\n"
    "1,2,\"  E-Stop\",\"  Stop\",\" \",\" \",10,4,3,2001,-1\n"
    ".END\n"
    ".INTER_PANEL_LANG2_P\n"
    "0,1,\"  Lampe\",\"  Bereit\",\" \",\" \",10,9,4,3,1001,0\n"
    ".END\n";

// The designer's controls without windows, over one document.
class Designer
{
public:
    Designer(const Preferences& prefs, const std::string& text) : Designer(prefs, ReadDoc(text)) {}

    // A fresh designer over the same document.
    Designer(const Preferences& prefs, std::shared_ptr<BackupDocument> doc) : m_doc(std::move(doc)), m_sections(prefs)
    {
        for (int i = 0; i < IFLocation::kCells; ++i)
            m_array[static_cast<std::size_t>(i)] = &m_cells[static_cast<std::size_t>(i)];
        std::vector<IFControl*> toolbox;
        for (int i = 0; i < IFLocation::kToolboxCount; ++i)
        {
            IFToolboxSample(i, m_toolbox[static_cast<std::size_t>(i)]);
            toolbox.push_back(&m_toolbox[static_cast<std::size_t>(i)]);
        }
        m_editor = std::make_unique<IFPanelEditor>(std::vector<IFControl*>(m_array.begin(), m_array.end()), &m_holder,
                                                   toolbox);
        m_sections.Bind(m_doc.get());
        m_read = m_sections.Read(m_array, m_palette);
        m_editor->SetPageCount(m_read.needsEightPages ? 8 : 4);
    }

    // Shows `language` as the designer page does: every cell edits its captions, and the grid
    // takes no edit that would be lost.
    void Show(int language)
    {
        m_language = language;
        for (IFControl& c : m_cells)
            c.SetLanguage(language);
        m_editor->SetReadOnly(IFSharedEditRefusal(m_sections, language));
    }

    // A drag from `from` to `to` as the mouse makes it; the refusal shown, if any.
    wxString Drop(int from, int to, bool ctrl = false)
    {
        const IFEditResult pressed = m_editor->Press(from);
        if (!pressed.message.empty())
            return pressed.message;
        return m_editor->Release(to, ctrl).message;
    }

    // "Control Properties" closed with OK after `change` set the values on the cell.
    wxString Properties(int loc, const std::function<void(IFControl&)>& change)
    {
        IFControl& cell = m_cells[static_cast<std::size_t>(loc)];
        const wxString own = IFOwnEditRefusal(m_sections, m_language);
        if (!own.empty())
            return own;
        const IFControl before = cell;
        change(cell);
        return IFUndoRefusedPropertyEdit(m_sections, m_language, loc, before, cell);
    }

    std::vector<std::string> Shown(int language) const
    {
        return shownpanel::Shown(m_sections, m_array, language, m_editor->GetPageCount());
    }

    // Writes the cells, then reads what was written in a fresh designer. (The document's own
    // writer drops empty lines: that is not the designer's to show.)
    std::unique_ptr<Designer> WriteAndReopen(const Preferences& prefs)
    {
        m_sections.Write(m_array, m_palette, m_editor->GetPageCount());
        return std::make_unique<Designer>(prefs, m_doc);
    }

    std::shared_ptr<BackupDocument> m_doc;
    IFPanelSections m_sections;
    std::array<IFControl, IFLocation::kCells> m_cells;
    IFCellArray m_array{};
    IFControl m_holder;
    std::array<IFControl, IFLocation::kToolboxCount> m_toolbox;
    IFPaletteModel m_palette;
    IFReadResult m_read;
    std::unique_ptr<IFPanelEditor> m_editor;
    int m_language = 0;
};

const std::string kLanguage1Blocks = "Language 1 (\".INTER_PANEL_P\") could not be read completely";

// While one language's section will not be rewritten, no language takes an edit of places,
// kinds or shared fields; the captions of a complete language stay editable, and what is
// written reads back as it was shown.
TEST(LanguageHolding, SharedEditsAreRefusedInEveryLanguageWhileOneIsReadOnly)
{
    TempPrefs prefs;
    for (int shown = 0; shown < kIFLanguages; ++shown)
    {
        Designer d(*prefs, kReadOnlyBesideFile);
        ASSERT_FALSE(d.m_sections.IsWritable(0));
        ASSERT_TRUE(d.m_sections.IsWritable(1));
        ASSERT_TRUE(d.m_sections.IsWritable(2));
        d.Show(shown);
        const std::array<std::vector<std::string>, kIFLanguages> before = {d.Shown(0), d.Shown(1), d.Shown(2)};

        const wxString refusal = IFSharedEditRefusal(d.m_sections, shown);
        EXPECT_NE(U(refusal).find(kLanguage1Blocks), std::string::npos) << shown;
        if (shown > 0)
        {
            EXPECT_EQ(U(refusal).rfind("The languages share their controls' places and settings, so this change "
                                       "would also change the section of Language 1.", 0),
                      0u);
        }
        const struct
        {
            const char* what;
            std::function<wxString()> edit;
        } edits[] = {
            {"move", [&] { return d.Drop(0, 3); }},
            {"delete", [&] { return d.Drop(2, IFLocation::kDelete); }},
            {"drop", [&] { return d.Drop(IFLocation::kToolboxFirst, 5); }},
            {"copy", [&] { return d.Drop(0, 5, true); }},
            {"stretch", [&] {
                 IFEditResult r;
                 d.m_editor->ResizeStringWindow(0, 1, 2, r);
                 return r.message;
             }},
            {"series switch", [&] {
                 IFEditResult r;
                 EXPECT_FALSE(d.m_editor->SwitchSeries(8, r));
                 EXPECT_EQ(d.m_editor->GetPageCount(), 4);
                 return r.message;
             }},
            {"lamp signal", [&] { return d.Properties(0, [](IFControl& c) { c.SetLampSignal(1005); }); }},
            {"colour and caption", [&] {
                 return d.Properties(2, [](IFControl& c) {
                     c.SetCaption(0, wxS("  Go"));
                     c.SetTextColour(3);
                 });
             }},
        };
        for (const auto& e : edits)
            EXPECT_NE(U(e.edit()).find(kLanguage1Blocks), std::string::npos) << e.what << " in " << shown + 1;
        for (int l = 0; l < kIFLanguages; ++l)
            EXPECT_EQ(d.Shown(l), before[static_cast<std::size_t>(l)]) << "language " << l + 1;

        // A caption of a complete language is its own section's business.
        const wxString caption = d.Properties(0, [](IFControl& c) { c.SetCaption(1, wxS("  Hell")); });
        EXPECT_EQ(caption.empty(), shown > 0) << U(caption);

        std::array<std::vector<std::string>, kIFLanguages> shownBeforeWrite = {d.Shown(0), d.Shown(1), d.Shown(2)};
        const std::vector<std::string> language1 = d.m_doc->m_sections[1]->m_lines;
        auto again = d.WriteAndReopen(*prefs);
        EXPECT_EQ(d.m_doc->m_sections[1]->m_lines, language1);
        for (int l = 0; l < kIFLanguages; ++l)
            EXPECT_EQ(again->Shown(l), shownBeforeWrite[static_cast<std::size_t>(l)]) << "language " << l + 1;
        if (shown > 0)
        {
            EXPECT_EQ(again->m_cells[0].GetCaptionOf(shown, 1), wxS("  Hell"));
        }
    }
}

// The series decides which cells every language's section is written from: beside a
// read-only language the switch is refused in every language, before anything changes, and
// what is written reads back as it was shown. With every language complete the switch to
// "P / P+" drops pages 5 to 8 from every section alike.
TEST(LanguageHolding, TheSeriesSwitchIsRefusedBesideAReadOnlyLanguage)
{
    TempPrefs prefs;
    for (int shown = 0; shown < 2; ++shown)
    {
        Designer d(*prefs, kReadOnlyBesideEightPagesFile);
        ASSERT_FALSE(d.m_sections.IsWritable(0));
        ASSERT_TRUE(d.m_sections.IsWritable(1));
        ASSERT_EQ(d.m_editor->GetPageCount(), 8);
        d.Show(shown);
        ASSERT_TRUE(d.m_editor->LaterPagesHoldControls());
        IFEditResult r;
        EXPECT_FALSE(d.m_editor->SwitchSeries(4, r)) << shown;
        EXPECT_EQ(r.message, IFSharedEditRefusal(d.m_sections, shown)) << shown;
        EXPECT_NE(U(r.message).find(kLanguage1Blocks), std::string::npos) << shown;
        EXPECT_FALSE(r.modified);
        EXPECT_EQ(d.m_editor->GetPageCount(), 8) << shown;

        // A caption of the shown complete language is still taken.
        const wxString caption = d.Properties(0, [](IFControl& c) { c.SetCaption(0, wxS("  Licht")); });
        EXPECT_EQ(caption.empty(), shown == 1) << U(caption);
        const std::array<std::vector<std::string>, 2> before = {d.Shown(0), d.Shown(1)};
        auto again = d.WriteAndReopen(*prefs);
        EXPECT_EQ(again->m_editor->GetPageCount(), 8);
        for (int l = 0; l < 2; ++l)
            EXPECT_EQ(again->Shown(l), before[static_cast<std::size_t>(l)]) << "language " << l + 1;
    }

    // Every language complete: the switch is taken and changes every section alike.
    std::string complete = kReadOnlyBesideEightPagesFile;
    complete.replace(complete.find("Emergency Stop"), 14, "  E-Stop");
    Designer d(*prefs, complete);
    ASSERT_TRUE(d.m_sections.IsWritable(0));
    d.Show(1);
    IFEditResult r;
    EXPECT_TRUE(d.m_editor->SwitchSeries(4, r));
    EXPECT_TRUE(r.message.empty());
    EXPECT_TRUE(r.modified);
    EXPECT_EQ(d.m_editor->GetPageCount(), 4);
    const std::array<std::vector<std::string>, 2> before = {d.Shown(0), d.Shown(1)};
    auto again = d.WriteAndReopen(*prefs);
    EXPECT_EQ(again->m_editor->GetPageCount(), 4);
    for (int l = 0; l < 2; ++l)
        EXPECT_EQ(again->Shown(l), before[static_cast<std::size_t>(l)]) << "language " << l + 1;
    // Back to eight pages with nothing on pages 5 to 8: nothing to write.
    IFEditResult back;
    EXPECT_TRUE(again->m_editor->SwitchSeries(8, back));
    EXPECT_FALSE(back.modified);
}

// A cell whose line one language did not read shows so in every language that has no control
// there, and takes no control.
TEST(LanguageHolding, ACellNotReadInOneLanguageIsNotReadInAll)
{
    TempPrefs prefs;
    Designer d(*prefs, kUnreadLine);
    ASSERT_TRUE(d.m_read.unread[0][1]);
    ASSERT_FALSE(d.m_read.unread[1][1]);
    for (int shown = 0; shown < 2; ++shown)
    {
        d.Show(shown);
        EXPECT_EQ(d.Shown(shown)[2], "not read") << shown;
        EXPECT_NE(d.Shown(shown)[1], "not read") << shown;
        EXPECT_NE(d.Shown(shown)[3], "not read") << shown;
        EXPECT_FALSE(d.Drop(IFLocation::kToolboxFirst, 1).empty()) << shown;
        EXPECT_EQ(d.m_cells[1].GetKind(), IFControlKind::Empty) << shown;
    }
    const std::vector<std::string> language2 = d.Shown(1);
    auto again = d.WriteAndReopen(*prefs);
    EXPECT_EQ(again->Shown(1), language2);

    // A language with a control of its own there shows its control.
    Designer own(*prefs, std::string(kUnreadLine) +
                             ".INTER_PANEL_LANG3_P\n1,2,\"  Halt\",\"  Stop\",\" \",\" \",10,4,3,2001,-1\n.END\n");
    EXPECT_EQ(own.Shown(0)[2], "not read");
    EXPECT_EQ(own.Shown(2)[2], "2 1,2,\"  Halt\",\"  Stop\",\" \",\" \",10,4,3,2001,-1");
}

// A language without a bound section takes no edit, and is told how to get one; nothing is
// written for it.
TEST(LanguageHolding, ALanguageWithoutABoundSectionTakesNoEdit)
{
    TempPrefs prefs;
    const char* const files[] = {
        ".INTER_PANEL_COLOR_P\n182,3,224,244,28,159,252,255,251,255,0,31,2,241,52,219,\n.END\n",
        ".INTER_PANEL_P \n0,1,\"  Lamp\",\"  Ready\",\" \",\" \",10,9,4,3,1001,0\n.END\n"
        ".INTER_PANEL_COLOR_P\n182,3,224,244,28,159,252,255,251,255,0,31,2,241,52,219,\n.END\n",
        ".INTER_PANEL_LANG2_P\n0,1,\"  Lamp\",\"  Ready\",\" \",\" \",10,9,4,3,1001,0\n.END\n"
        ".INTER_PANEL_COLOR_P\n182,3,224,244,28,159,252,255,251,255,0,31,2,241,52,219,\n.END\n",
    };
    const std::string told = "The file has no section for Language 1 (\".INTER_PANEL_P\"), so the designer has "
                             "nowhere to keep this change.\n\nTo make one, close this page, choose \"Create "
                             "Interface Panel\" in the menu of \"Robot Config\" in the tree, and open the designer "
                             "again.";
    for (const char* file : files)
    {
        Designer d(*prefs, file);
        const std::string bytes = WriteDoc(*d.m_doc);
        d.Show(0);
        EXPECT_EQ(U(IFOwnEditRefusal(d.m_sections, 0)), told) << file;
        EXPECT_EQ(U(d.Drop(IFLocation::kToolboxFirst, 5)), told) << file;
        EXPECT_EQ(d.m_cells[5].GetKind(), IFControlKind::Empty) << file;
        d.m_sections.Write(d.m_array, d.m_palette, 4);
        EXPECT_EQ(WriteDoc(*d.m_doc), bytes) << file;
    }
    EXPECT_NE(U(IFNoSectionMessage(1)).find("\".INTER_PANEL_LANG2_P\" and \".END\" as text"), std::string::npos);

    Designer bound(*prefs, ".INTER_PANEL_P\n.END\n");
    bound.Show(0);
    EXPECT_TRUE(IFSharedEditRefusal(bound.m_sections, 0).empty());
    EXPECT_TRUE(bound.Drop(IFLocation::kToolboxFirst, 5).empty());
    EXPECT_EQ(bound.m_cells[5].GetKind(), IFControlKind::PilotLight);
}

// A string window stays within its row: a line whose window runs into the next row is not
// held, and its section is kept as it is.
TEST(LanguageHolding, AStringWindowAcrossARowIsNotHeld)
{
    TempPrefs prefs;
    const std::string lamp = "0,1,\"  Lamp\",\"  Ready\",\" \",\" \",10,9,4,3,1001,0";
    const struct
    {
        const char* window;
        bool held;
    } cases[] = {
        {"5,9,1,3,12", false}, {"13,9,1,2,12", false}, {"111,9,1,2,12", false}, {"6,9,1,7,12", false},
        {"4,9,1,3,12", true},  {"6,9,1,1,12", true},   {"7,9,1,7,12", true},    {"110,9,1,2,12", true},
    };
    for (const auto& c : cases)
    {
        const std::string text = ".INTER_PANEL_P\n" + lamp + "\n" + c.window + "\n.END\n";
        Designer d(*prefs, text);
        EXPECT_EQ(d.m_sections.IsWritable(0), c.held) << c.window;
        const int head = std::stoi(c.window);
        if (c.held)
        {
            EXPECT_EQ(d.m_cells[static_cast<std::size_t>(head)].GetKind(), IFControlKind::StringWindow) << c.window;
            continue;
        }
        EXPECT_EQ(U(d.m_read.problem[0].reason), "the string window runs past the end of its row") << c.window;
        EXPECT_TRUE(d.m_read.unread[0][static_cast<std::size_t>(head)]) << c.window;
        for (const IFControl& cell : d.m_cells)
            EXPECT_NE(cell.GetKind(), IFControlKind::StringWindow) << c.window;
        d.m_cells[20].SetKind(IFControlKind::PushButton, 0, 2);
        d.m_sections.Write(d.m_array, d.m_palette, 8);
        EXPECT_EQ(d.m_doc->m_sections[0]->m_lines,
                  (std::vector<std::string>{".INTER_PANEL_P", lamp, c.window, ".END"}))
            << c.window;
    }
}
}  // namespace
