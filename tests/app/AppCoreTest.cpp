// The shell's window-free pieces: the watch checksum, the safe file write, the section
// tree as data and the way back from a tree item to its section.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "BackupDocument.h"
#include "Crc32.h"
#include "Preferences.h"
#include "SafeFile.h"
#include "SectionTree.h"
#include "../document/WriteProtection.h"

namespace
{
std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class ScratchDir
{
public:
    ScratchDir()
    {
        char name[] = "/tmp/roventa-core-XXXXXX";
        m_path = mkdtemp(name);
    }
    ~ScratchDir() { std::system(("rm -rf '" + m_path + "'").c_str()); }
    std::string File(const std::string& name) const { return m_path + "/" + name; }
    std::string Write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(File(name), std::ios::binary) << bytes;
        return File(name);
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

int CountEntries(const std::string& dir)
{
    FILE* pipe = popen(("ls -A '" + dir + "' | wc -l").c_str(), "r");
    int n = -1;
    if (pipe)
    {
        if (std::fscanf(pipe, "%d", &n) != 1)
            n = -1;
        pclose(pipe);
    }
    return n;
}

std::string Sample()
{
    return Slurp(std::string(ROVENTA_TEST_DATA) + "/app/sample.vq");
}

std::unique_ptr<BackupDocument> Read(const std::string& text)
{
    auto doc = std::make_unique<BackupDocument>();
    std::istringstream in(text);
    doc->Read(in);
    return doc;
}

// The tree as text: one line per node, two blanks per level, "+" for expanded nodes,
// the icon after "#".
void Outline(const std::vector<SectionTreeNode>& nodes, int depth, std::string& out)
{
    for (const SectionTreeNode& node : nodes)
    {
        out += std::string(depth * 2, ' ') + (node.expanded ? "+" : "") +
               std::string(node.text.utf8_str()) + " #" + std::to_string(node.icon) + "\n";
        Outline(node.children, depth + 1, out);
    }
}

class SectionTreeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir.Write("initial.ini", "[ENCODE] 0");
        m_prefs = std::make_unique<Preferences>(wxString::FromUTF8(m_dir.File("initial.ini")));
    }

    std::string TreeOf(const BackupDocument* doc)
    {
        std::string out;
        Outline(BuildSectionTree(doc, *m_prefs), 0, out);
        return out;
    }

    ScratchDir m_dir;
    std::unique_ptr<Preferences> m_prefs;
};
}  // namespace

TEST(Crc32, MatchesTheBzip2CheckValue)
{
    CrcTable table;
    EXPECT_EQ(Crc32(table, "123456789", 9), 0xFC891918u);
    EXPECT_TRUE(table.ready);
    EXPECT_EQ(Crc32(table, "", 0), 0u);
    // Fed in pieces or through a stream, the same value.
    std::uint32_t crc = UpdateCrc32(table, 0xFFFFFFFFu, "1234", 4);
    crc = UpdateCrc32(table, crc, "56789", 5);
    EXPECT_EQ(~crc, 0xFC891918u);
    std::istringstream in("123456789");
    EXPECT_EQ(StreamCrc32(table, in), 0xFC891918u);
}

TEST(Crc32, EightBytesAtATimeAgreeWithOneAtATime)
{
    CrcTable table;
    InitCrcTable(table);
    std::string bytes;
    for (int i = 0; i < 1000; ++i)
        bytes += static_cast<char>((i * 131 + 7) & 0xFF);
    for (size_t length : {0, 1, 7, 8, 9, 15, 16, 17, 999, 1000})
    {
        std::uint32_t slow = 0xFFFFFFFFu;
        for (size_t i = 0; i < length; ++i)
            slow = (slow << 8) ^ table.entries[((slow >> 24) ^ static_cast<unsigned char>(bytes[i])) & 0xFF];
        EXPECT_EQ(Crc32(table, bytes.data(), length), ~slow) << length;
    }
}

TEST(Crc32, OneChangedByteChangesIt)
{
    CrcTable table;
    std::string text = Sample();
    const std::uint32_t before = Crc32(table, text.data(), text.size());
    text[text.size() / 2] ^= 0x01;
    EXPECT_NE(Crc32(table, text.data(), text.size()), before);
}

TEST(SafeFile, ReplacesTheFileAndKeepsItsPermissions)
{
    ScratchDir dir;
    const std::string path = dir.Write("a.vq", "old contents\r\n");
    chmod(path.c_str(), 0640);
    std::string error;
    ASSERT_TRUE(WriteFileSafely(path, "new\r\n", &error)) << error;
    EXPECT_EQ(Slurp(path), "new\r\n");
    struct stat st {};
    stat(path.c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(CountEntries(dir.Path()), 1) << "no temporary file left behind";
}

TEST(SafeFile, CreatesANewFile)
{
    ScratchDir dir;
    ASSERT_TRUE(WriteFileSafely(dir.File("new.vq"), "x"));
    EXPECT_EQ(Slurp(dir.File("new.vq")), "x");
}

TEST(SafeFile, ReplacesTheFileALinkNamesNotTheLink)
{
    ScratchDir dir;
    const std::string target = dir.Write("real.vq", "old");
    const std::string link = dir.File("link.vq");
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    ASSERT_TRUE(WriteFileSafely(link, "new"));
    EXPECT_EQ(Slurp(target), "new");
    struct stat st {};
    lstat(link.c_str(), &st);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST(SafeFile, MayWriteOnlyRegularFilesTheUserMayWrite)
{
    ScratchDir dir;
    const std::string file = dir.Write("a.vq", "x");
    EXPECT_TRUE(MayWriteFile(file));
    EXPECT_TRUE(MayWriteFile(dir.File("new.vq"))) << "a missing file may be created";
    EXPECT_FALSE(MayWriteFile(dir.Path())) << "a directory is no file";
    EXPECT_FALSE(MayWriteFile(""));
    const std::string pipe = dir.File("pipe.vq");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(MayWriteFile(pipe));
    EXPECT_FALSE(WriteFileSafelyOrInPlace(pipe, "x")) << "and no pipe is written, nor waited on";
    {
        const WriteProtection protection(file);
        if (protection.Holds())
        {
            EXPECT_FALSE(MayWriteFile(file)) << protection.How();
        }
    }
    EXPECT_TRUE(MayWriteFile(file)) << "the right comes back";
}

TEST(SafeFile, AFailureLeavesTheFileAsItWas)
{
    ScratchDir dir;
    const std::string file = dir.Write("a.vq", "precious");
    std::string error;
    EXPECT_FALSE(WriteFileSafely(file + "/inside.vq", "x", &error)) << "a file is no directory";
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(WriteFileSafely(dir.File("missing/dir/a.vq"), "x"));
    EXPECT_FALSE(WriteFileSafely(dir.Path(), "x")) << "a directory is no file";
    EXPECT_FALSE(WriteFileSafely("", "x"));
    EXPECT_EQ(Slurp(file), "precious");
    EXPECT_EQ(CountEntries(dir.Path()), 1);

    if (geteuid() == 0)
        return;  // root writes into read-only directories
    chmod(dir.Path().c_str(), 0500);  // no new file can be made beside it
    EXPECT_FALSE(WriteFileSafely(file, "new"));
    chmod(dir.Path().c_str(), 0700);
    EXPECT_EQ(Slurp(file), "precious");
    EXPECT_EQ(CountEntries(dir.Path()), 1);
}

TEST(SectionTreeOrder, IgnoresCaseThenFallsBackToCodePoints)
{
    EXPECT_LT(CompareTreeTexts(wxS("main()"), wxS("Zeta()")), 0);
    EXPECT_LT(CompareTreeTexts(wxS("alpha()"), wxS("Beta()")), 0);
    EXPECT_LT(CompareTreeTexts(wxS("ABC()"), wxS("abc()")), 0);
    EXPECT_EQ(CompareTreeTexts(wxS("x"), wxS("x")), 0);
}

TEST_F(SectionTreeTest, SampleDocumentShowsEveryCategoryInOrder)
{
    auto doc = Read(Sample());
    const std::string expected =
        "Version Info #0\n"
        "  VQ Version: VQ_01000010 #0\n"
        "  Quendra No1 AMP: AMP-1.20 #0\n"
        "  Quendra App: ADU0042- #0\n"
        "  Halvex A1: HXUV-A1-00000 #0\n"
        "  Halvex B1: HXUW-B1-00000 #0\n"
        "  Halvex A2: HXUV-A2-00000 #0\n"
        "  Model: \"RX200L\" #0\n"
        "  Axes: 7 #0\n"
        "+RobotData #0\n"
        "  .ROBOTDATA1 #0\n"
        "  .ROBOTDATA2 #0\n"
        "SysData #0\n"
        "AuxData #0\n"
        "+ZLogic #12\n"
        "  .SIG_COMMENT #12\n"
        "  .ZLOGIC_DATA #12\n"
        "  lsqpg() #12\n"
        "+Arc Welding #10\n"
        "  .AWDATA #10\n"
        "DataStorage #9\n"
        "+Condition #14\n"
        "  .CONDITION #14\n"
        "  .OPE_INFO1 #14\n"
        "CBSData #8\n"
        "+Logs #11\n"
        "  .ERRLOG #11\n"
        "+Programs #1\n"
        "  alpha(a,b) #1\n"
        "  main() ;main task #1\n"
        "  Zeta() #1\n"
        "Trans #3\n"
        "Joints #4\n"
        "Reals #2\n"
        "Strings #6\n"
        "Integers #13\n"
        "+Interface Panel #5\n"
        "  .INTER_PANEL_P #5\n"
        "  .INTER_PANEL_TITLE #5\n"
        "+Others #7\n"
        "  .UNKNOWN_THING #7\n";
    EXPECT_EQ(TreeOf(doc.get()), expected);
}

TEST_F(SectionTreeTest, SmallDocuments)
{
    const struct
    {
        const char* name;
        std::string text;
        std::string tree;
    } cases[] = {
        {"only programs, sorted without regard to case",
         ".PROGRAM b()\n.END\n.PROGRAM A()\n.END\n.PROGRAM c()\n.END\n",
         "+Programs #1\n  A() #1\n  b() #1\n  c() #1\n"},
        {"no program still shows Programs", ".TRANS\n.END\n", "+Programs #1\nTrans #3\n"},
        {"a logic program alone makes ZLogic after Programs", ".PROGRAM lsqpg()\n.END\n.PROGRAM numpg()\n.END\n",
         "+Programs #1\n+ZLogic #12\n  lsqpg() #12\n  numpg() #12\n"},
        {"one robot-data section stands for itself; servo version shown",
         "SV_12345678\n.ROBOTDATA\nZROBOT.TYPE 1 2 4 0 0 \"M\"\n.END\n",
         "Version Info #0\n  VQ Version:  #0\n  SV Version: SV_12345678 #0\n  Model: \"M\" #0\n  Axes: 4 #0\n"
         "RobotData #0\n+Programs #1\n"},
        {"a bare program keyword line shows whole", ".PROGRAM\n.END\n.PROGRAMx()\n.END\n",
         "+Programs #1\n  .PROGRAM #1\n  .PROGRAMx() #1\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto doc = Read(c.text);
        EXPECT_EQ(TreeOf(doc.get()), c.tree);
    }
    EXPECT_EQ(TreeOf(nullptr), "");
}

TEST_F(SectionTreeTest, DecodesProgramNamesWithTheEncoding)
{
    auto doc = Read(".PROGRAM gr\xfc\xdf()\n.END\n.PROGRAM Main()\n.END\n");
    EXPECT_EQ(TreeOf(doc.get()), "+Programs #1\n  gr\xc3\xbc\xc3\x9f() #1\n  Main() #1\n");
}

TEST_F(SectionTreeTest, FindsTheSectionOfEveryItem)
{
    auto doc = Read(Sample() +
                    ".PROGRAM dup(a)\n.END\n.PROGRAM dup(b)\n.END\n"
                    ".CBSDATA_EXT\n.END\n.CBSDATA\n.END\n"
                    ".SYSDATA\n.END\n");
    auto line0 = [&](const std::string& keyword) -> SectionData* { return doc->FindSectionExact(keyword); };
    const struct
    {
        const char* item;
        const char* parent;
        int kind;
        std::function<SectionData*()> section;
    } cases[] = {
        {"Version Info", "Robot Config", 0, [&] { return doc->m_header; }},
        {"main() ;main task", "Programs", 13, [&] { return line0(".PROGRAM main() ;main task"); }},
        {"dup(a)", "Programs", 13, [&] { return line0(".PROGRAM dup(a)"); }},
        {"dup(b)", "Programs", 13, [&] { return line0(".PROGRAM dup(b)"); }},
        {"dup(c)", "Programs", 13, [&] { return line0(".PROGRAM dup(a)"); }},  // by name before "("
        {"nothing()", "Programs", 13, [] { return nullptr; }},
        {"", "Programs", 13, [] { return nullptr; }},
        {".ERRLOG", "Logs", 11, [&] { return line0(".ERRLOG"); }},
        {"", "Logs", 11, [] { return nullptr; }},
        {".INTER_PANEL_TITLE", "Interface Panel", 6, [&] { return line0(".INTER_PANEL_TITLE"); }},
        {".INTER_PANEL_P", "Interface Panel", 6, [&] { return line0(".INTER_PANEL_P"); }},
        {"Interface Panel", "Robot Config", 6, [] { return nullptr; }},
        {"Reals", "Robot Config", 17, [&] { return doc->m_reals; }},
        {"Strings", "Robot Config", 18, [&] { return doc->m_strings; }},
        {"Integers", "Robot Config", 19, [&] { return doc->m_integers; }},
        {"Trans", "Robot Config", 15, [&] { return doc->m_trans; }},
        {"Joints", "Robot Config", 16, [&] { return doc->m_joints; }},
        {"lsqpg()", "ZLogic", 5, [&] { return line0(".PROGRAM lsqpg()"); }},
        {".SIG_COMMENT", "ZLogic", 5, [&] { return doc->m_sigComment; }},
        {".ZLOGIC_DATA", "ZLogic", 5, [&] { return line0(".ZLOGIC_DATA"); }},
        {".AWDATA", "Arc Welding", 8, [&] { return line0(".AWDATA"); }},
        {".OPE_INFO1", "Condition", 14, [&] { return line0(".OPE_INFO1"); }},
        {".CONDITION", "Condition", 12, [&] { return doc->m_condition; }},
        {"DataStorage", "Robot Config", 9, [&] { return doc->m_storage; }},
        {".CBSDATA", "CBSData", 10, [&] { return doc->m_cbsData[1]; }},
        {".CBSDATA_EXT", "CBSData", 10, [&] { return line0(".CBSDATA_EXT"); }},
        {"CBSData", "Robot Config", 10, [&] { return doc->m_cbsData[0]; }},
        {".ROBOTDATA2", "RobotData", 2, [&] { return line0(".ROBOTDATA2"); }},
        {"RobotData", "Robot Config", 2, [&] { return doc->m_robotData[0]; }},
        {".SYSDATA", "SysData", 4, [&] { return doc->m_sysData[1]; }},
        {"SysData", "Robot Config", 4, [&] { return doc->m_sysData[0]; }},
        {"AuxData", "Robot Config", 3, [&] { return doc->m_auxData[0]; }},
        {".UNKNOWN_THING", "Others", 20, [&] { return line0(".UNKNOWN_THING"); }},
        {"Robot Config", "", 20, [] { return nullptr; }},
        {"Programs", "Robot Config", 20, [] { return nullptr; }},
        {"Axes: 7", "Version Info", 20, [] { return nullptr; }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.item) + " under " + c.parent);
        int kind = -1;
        SectionData* found = FindSectionForTreeItem(doc.get(), *m_prefs, wxString::FromUTF8(c.item),
                                                    wxString::FromUTF8(c.parent), kind);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(found, c.section());
    }
    int kind = -1;
    EXPECT_EQ(FindSectionForTreeItem(nullptr, *m_prefs, wxS("Trans"), wxS("Robot Config"), kind), nullptr);
    EXPECT_EQ(kind, 20);
}

TEST_F(SectionTreeTest, EveryTreeItemFindsItsOwnSection)
{
    auto doc = Read(Sample() + ".PROGRAM dup(a)\n.END\n.PROGRAM dup(b) ;x\n.END\n.PROGRAM\n.END\n");
    const std::vector<SectionTreeNode> nodes = BuildSectionTree(doc.get(), *m_prefs);
    for (const char* category : {"Programs", "ZLogic", "Logs", "Interface Panel", "Others", "RobotData"})
    {
        for (const SectionTreeNode& node : nodes)
        {
            if (node.text != wxString::FromUTF8(category))
                continue;
            std::set<SectionData*> seen;
            for (const SectionTreeNode& child : node.children)
            {
                int kind = -1;
                SectionData* section = FindSectionForTreeItem(doc.get(), *m_prefs, child.text, node.text, kind);
                ASSERT_NE(section, nullptr) << child.text;
                EXPECT_TRUE(seen.insert(section).second) << "two items, one section: " << child.text;
            }
        }
    }
}

// The section a node was built from agrees with what its texts find where the texts are
// unique, and equal texts still lead to their own sections, in file order.
TEST_F(SectionTreeTest, NodesKeepTheSectionTheyWereBuiltFrom)
{
    auto doc = Read(Sample() + ".PROGRAM dup()\nA\n.END\n.TESTLOG\n.END\n.PROGRAM dup()\nB\n.END\n.TESTLOG\n.END\n");
    const std::vector<SectionTreeNode> nodes = BuildSectionTree(doc.get(), *m_prefs);
    std::vector<SectionData*> dups;
    std::vector<SectionData*> errlogs;
    for (const SectionTreeNode& node : nodes)
    {
        int kind = -1;
        EXPECT_EQ(node.section, FindSectionForTreeItem(doc.get(), *m_prefs, node.text, wxS("Robot Config"), kind))
            << node.text;
        for (const SectionTreeNode& child : node.children)
        {
            if (child.text == wxS("dup()"))
                dups.push_back(child.section);
            else if (child.text == wxS(".TESTLOG"))
                errlogs.push_back(child.section);
            else
                EXPECT_EQ(child.section, FindSectionForTreeItem(doc.get(), *m_prefs, child.text, node.text, kind))
                    << child.text;
        }
    }
    const size_t n = doc->m_sections.size();
    EXPECT_EQ(dups, (std::vector<SectionData*>{doc->m_sections[n - 4], doc->m_sections[n - 2]}));
    EXPECT_EQ(errlogs, (std::vector<SectionData*>{doc->m_sections[n - 3], doc->m_sections[n - 1]}));
}

TEST_F(SectionTreeTest, PageCaptions)
{
    auto doc = Read("head\n.PROGRAM main() ;comment;more\n.END\n.PROGRAM ;x\n.END\n.TRANS\n.END\n");
    EXPECT_EQ(SectionCaption(*doc->m_header, *m_prefs), wxS("Version Info"));
    EXPECT_EQ(SectionCaption(*doc->m_programs[0], *m_prefs), wxS(".PROGRAM main() "));
    EXPECT_EQ(SectionCaption(*doc->m_programs[1], *m_prefs), wxS(".PROGRAM "));
    EXPECT_EQ(SectionCaption(*doc->m_trans, *m_prefs), wxS(".TRANS"));
}
