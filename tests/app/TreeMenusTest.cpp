/*
 * Tests that BuildTreeMenu turns the selected tree nodes, the document and a file path into a
 * context menu, with each menu compared as a compact id string built by Ids. The single-node rows
 * check how a node's name, parent, section and kind pick its items. The root tests check that its
 * create items depend on which sections the document lacks. The several-node test checks that a
 * mixed selection gets no menu. Each test reads its own document with ReadDoc and builds node
 * infos by value.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "SectionKind.h"
#include "TreeMenus.h"

using coretest::ReadDoc;

namespace
{
// "6014*,-,6018": ids in order, "*" after a bold item, "-" for a separator.
std::string Ids(const std::vector<TreeMenuItem>& items)
{
    std::string s;
    for (const TreeMenuItem& item : items)
    {
        // The comma goes only between items, so an empty menu gives "" and a single item gives no
        // comma.
        if (!s.empty())
            s += ",";
        // A separator prints "-" whatever its id, and "*" can follow only a real item that is
        // bold.
        s += item.IsSeparator() ? std::string("-") : std::to_string(item.id) + (item.bold ? "*" : "");
    }
    return s;
}

// kFull holds every section the root can offer to create, so the root menu built from it is empty
// (checked below).
const char* const kFull =
    ".ROBOTDATA1\nx\n.END\n.SYSDATA\n.END\n.AUXDATA\n.END\n.TRANS\n.END\n.JOINTS\n.END\n"
    ".REALS\n.END\n.STRINGS\n.END\n.INTEGERS\n.END\n.INTER_PANEL_P\n.END\n";
}

TEST(TreeMenus, SingleNodeFollowsTheFirstMatchingRow)
{
    auto doc = ReadDoc(".ROBOTDATA1\nx\n.END\n.PROGRAM pick()\n.END\n.STORAGE\n.END\n");
    const SectionData* program = doc->m_programs[0];
    const SectionData* robot = doc->m_robotData[0];
    const SectionData* storage = doc->m_storage;
    const SectionData* any = program;
    // Each row is built into one node and checked on its own, so a failing row names itself in the
    // streamed message.
    const struct
    {
        const char* item;
        const char* parent;
        const SectionData* section;
        int kind;
        const char* path;
        const char* menu;
    } cases[] = {
        {"pick()", "Programs", program, SectionKind::Program, "", "6014*,6020,6021,-,6018"},
        {"gone()", "Programs", nullptr, SectionKind::Program, "", ""},
        {"Interface Panel", "Robot Config", nullptr, SectionKind::InterPanel, "", "6015*"},
        {".INTER_PANEL_P", "Interface Panel", any, SectionKind::InterPanel, "", "6014*,-,6018"},
        {"Programs", "Robot Config", nullptr, 20, "", "6019*"},
        {"Logs", "Robot Config", nullptr, 20, "", ""},
        {"Others", "Robot Config", nullptr, 20, "", ""},
        {"ZLogic", "Robot Config", nullptr, 20, "", ""},
        {"RobotData", "Robot Config", robot, SectionKind::Robot, "", "6014*,-,6018"},
        {"lsqpg()", "ZLogic", any, SectionKind::Logic, "", "6014*,6016,-,6018"},
        {"spg() ;io", "ZLogic", any, SectionKind::Logic, "", "6014*,6016,-,6018"},
        {"numpg()", "ZLogic", any, SectionKind::Logic, "", "6014*,-,6018"},
        {"DataStorage", "Robot Config", storage, SectionKind::Storage, "/data/run.csv", "6014*,6017,-,6018"},
        {"DataStorage", "Robot Config", storage, SectionKind::Storage, "/data/run.CSV", "6014*,-,6018"},
        {"DataStorage", "Robot Config", storage, SectionKind::Storage, "/data/run.vq", "6014*,-,6018"},
        {"DataStorage", "Robot Config", storage, SectionKind::Storage, "", "6014*,-,6018"},
        {"DataStorage", "Robot Config", storage, SectionKind::Storage, "/data.csv/run", "6014*,-,6018"},
        {"Version Info", "Robot Config", any, SectionKind::Header, "", "6014*,-,6018"},
        {"VQ Version: 1", "Version Info", nullptr, 20, "", ""},
        {"Arc Welding", "Robot Config", nullptr, 20, "", "6014*,-,6018"},
        {".CONDITION", "Condition", any, SectionKind::Condition, "", ""},
    };
    for (const auto& c : cases)
    {
        // A Program node with a null section, like "gone()", gets no items at all.
        const TreeNodeInfo node{wxString::FromUTF8(c.item), wxString::FromUTF8(c.parent), c.section, c.kind};
        // The path matters only for DataStorage: 6017 appears only for a lowercase ".csv"
        // extension on the file name, not for ".CSV", ".vq", an empty path or a ".csv" directory.
        EXPECT_EQ(Ids(BuildTreeMenu({node}, doc.get(), wxString::FromUTF8(c.path))), c.menu)
            << c.item << " under " << c.parent << " path " << c.path;
    }
}

TEST(TreeMenus, ProgramMenuLabels)
{
    auto doc = ReadDoc(".PROGRAM pick()\n.END\n");
    const auto items = BuildTreeMenu({{wxS("pick()"), wxS("Programs"), doc->m_programs[0], SectionKind::Program}},
                                     doc.get(), wxString());
    std::vector<wxString> labels;
    // A separator contributes an empty label, which is why wxString() sits fourth in the expected
    // list.
    for (const TreeMenuItem& item : items)
        labels.push_back(item.label);
    EXPECT_EQ(labels, (std::vector<wxString>{wxS("&Edit"), wxS("&Rename"), wxS("&Copy As..."), wxString(),
                                             wxS("&Delete")}));
}

TEST(TreeMenus, RootOffersTheCreateItemsTheDocumentLacks)
{
    const TreeNodeInfo root{wxS("Robot Config"), wxString(), nullptr, 20};
    // Without a document there is nothing to compare against, so the root offers nothing.
    EXPECT_EQ(Ids(BuildTreeMenu({root}, nullptr, wxString())), "");

    auto empty = ReadDoc("");
    // The order is the menu's own, not numeric: 6024 comes before 6023.
    EXPECT_EQ(Ids(BuildTreeMenu({root}, empty.get(), wxString())), "6022,6024,6023,6025,6026,6027,6028,6029,6030");

    auto full = ReadDoc(kFull);
    EXPECT_EQ(Ids(BuildTreeMenu({root}, full.get(), wxString())), "");

    auto some = ReadDoc(".SYSDATA\n.END\n.REALS\n.END\n.INTER_PANEL_TITLE_LANG2\n.END\n");
    // SYSDATA and REALS being present removes 6024 and 6027. The language-2 title section does not
    // count as a panel, so 6030 stays.
    EXPECT_EQ(Ids(BuildTreeMenu({root}, some.get(), wxString())), "6022,6023,6025,6026,6028,6029,6030");
    const auto items = BuildTreeMenu({root}, some.get(), wxString());
    EXPECT_EQ(items.front().label, wxS("Create RobotData"));
    // Create items are never bold, unlike an item's first entry, such as 6014* or 6019*.
    EXPECT_FALSE(items.front().bold);
}

// "Create Interface Panel" stays on offer while no section binds as language 1's: the
// designer keeps no edit without one, and this command is the way to make it.
TEST(TreeMenus, CreateInterfacePanelWhileNoSectionBindsAsLanguageOne)
{
    const TreeNodeInfo root{wxS("Robot Config"), wxString(), nullptr, 20};
    // Every other creatable section is present, so 6030 is the only id that can still appear.
    const std::string others = ".ROBOTDATA1\n.END\n.SYSDATA\n.END\n.AUXDATA\n.END\n.TRANS\n.END\n.JOINTS\n.END\n"
                               ".REALS\n.END\n.STRINGS\n.END\n.INTEGERS\n.END\n";
    const struct
    {
        const char* panel;
        bool offered;
    } cases[] = {
        {".INTER_PANEL_COLOR_P\n182,3,224,244,28,159,252,255,251,255,0,31,2,241,52,219,\n.END\n", true},
        {".INTER_PANEL_P \n0,9,1,1,4\n.END\n", true},
        {".INTER_PANEL_P_OLD\n.END\n", true},
        {".INTER_PANEL_LANG2_P\n.END\n.INTER_PANEL_TITLE\n.END\n", true},
        {".INTER_PANEL_P\n.END\n", false},
        {".INTER_PANEL_P \n.END\n.INTER_PANEL_P\n.END\n", false},
    };
    // Only a header exactly ".INTER_PANEL_P" withdraws the item. A trailing blank, a suffix, COLOR
    // or LANG2 does not, while a duplicate plain header still withdraws it.
    for (const auto& c : cases)
    {
        auto doc = ReadDoc(others + c.panel);
        EXPECT_EQ(Ids(BuildTreeMenu({root}, doc.get(), wxString())), c.offered ? "6030" : "") << c.panel;
    }
}

TEST(TreeMenus, CategoryOfSeveralDataSectionsHasNoMenu)
{
    auto doc = ReadDoc(".ROBOTDATA1\n.END\n.ROBOTDATA2\n.END\n.AUXDATA\n.END\n");
    const TreeNodeInfo category{wxS("RobotData"), wxS("Robot Config"), doc->m_robotData[0], SectionKind::Robot};
    // With two RobotData sections, the category node gets no menu even though it carries the first
    // section.
    EXPECT_EQ(Ids(BuildTreeMenu({category}, doc.get(), wxString())), "");
    const TreeNodeInfo child{wxS(".ROBOTDATA2"), wxS("RobotData"), doc->m_robotData[1], SectionKind::Robot};
    EXPECT_EQ(Ids(BuildTreeMenu({child}, doc.get(), wxString())), "6014*,-,6018");
    const TreeNodeInfo aux{wxS("AuxData"), wxS("Robot Config"), doc->m_auxData[0], SectionKind::Aux};
    // AuxData with one section behaves like a child item and gets the edit and delete menu.
    EXPECT_EQ(Ids(BuildTreeMenu({aux}, doc.get(), wxString())), "6014*,-,6018");
}

TEST(TreeMenus, SeveralNodesOfferDeleteOnlyForPrograms)
{
    auto doc = ReadDoc(".PROGRAM a()\n.END\n.PROGRAM b()\n.END\n.PROGRAM c()\n.END\n");
    const TreeNodeInfo a{wxS("a()"), wxS("Programs"), doc->m_programs[0], SectionKind::Program};
    const TreeNodeInfo b{wxS("b()"), wxS("Programs"), doc->m_programs[1], SectionKind::Program};
    const TreeNodeInfo c{wxS("c()"), wxS("Programs"), doc->m_programs[2], SectionKind::Program};
    const TreeNodeInfo root{wxS("Robot Config"), wxString(), nullptr, 20};
    const TreeNodeInfo logic{wxS("lsqpg()"), wxS("ZLogic"), doc->m_programs[0], SectionKind::Logic};
    // Only an all-program selection offers 6018. A logic node, the root or an empty selection
    // removes every item.
    EXPECT_EQ(Ids(BuildTreeMenu({a, b, c}, doc.get(), wxString())), "6018");
    EXPECT_EQ(Ids(BuildTreeMenu({a, logic}, doc.get(), wxString())), "");
    EXPECT_EQ(Ids(BuildTreeMenu({root, a, b}, doc.get(), wxString())), "");
    EXPECT_EQ(Ids(BuildTreeMenu({}, doc.get(), wxString())), "");
}
