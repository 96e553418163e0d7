/*
 * Turns a loaded backup document into plain tree nodes for the main window, and maps a clicked
 * item's text (and its parent's text) back to a section. BuildSectionTree adds the categories in a
 * fixed order, sorts most child lists with CompareTreeTexts, and moves programs whose text names a
 * logic program under "ZLogic". FindSectionForTreeItem reverses this by comparing the same
 * translated labels and the same decoded keyword lines, so a label or decoding changed in one
 * function must change in the other. Decoding uses either the preferences' encoding or the system
 * code page, matching how each category shows its lines.
 */
#include "SectionTree.h"

#include <algorithm>
#include <initializer_list>

#include <wx/intl.h>

#include "BackupDocument.h"
#include "Preferences.h"
#include "SectionKind.h"
#include "TextCodec.h"

namespace
{
// Image-list indexes, in the TreeIcon order of the main window.
enum
{
    IconLogo = 0,
    IconProgram = 1,
    IconReals = 2,
    IconTrans = 3,
    IconJoints = 4,
    IconInterPanel = 5,
    IconStrings = 6,
    IconOthers = 7,
    IconCbs = 8,
    IconStorage = 9,
    IconArcWelding = 10,
    IconLogs = 11,
    IconLogic = 12,
    IconIntegers = 13,
    IconCondition = 14,
};

// The trailing space is part of the prefix: ProgramTreeText strips it for display, and
// FindSectionForTreeItem adds it back to rebuild the whole keyword line from a program's tree
// text.
const wxString ProgramPrefix = wxS(".PROGRAM ");

// Uses the encoding chosen in the preferences, so the text of these nodes changes when the user
// switches encoding; Plain below always uses the system code page, whatever the preferences say.
wxString Decoded(const SectionData* section, const Preferences& prefs)
{
    return prefs.BytesToText(section->KeywordLine());
}

wxString Plain(const SectionData* section)
{
    return SystemCodePage::Decode(section->KeywordLine());
}

SectionTreeNode Leaf(const wxString& text, int icon, SectionData* section = nullptr)
{
    SectionTreeNode node;
    node.text = text;
    node.icon = icon;
    node.section = section;
    return node;
}

// Builds the same node as Leaf; the two names only mark whether the node is meant to hold
// children.
SectionTreeNode Category(const wxString& text, int icon, SectionData* section = nullptr)
{
    return Leaf(text, icon, section);
}

// A stable sort keeps equal texts in document order; CompareTreeTexts returns 0 only for identical
// texts, so two sections with the same line stay in the order the document holds them.
void SortChildren(SectionTreeNode& node)
{
    std::stable_sort(node.children.begin(), node.children.end(),
                     [](const SectionTreeNode& a, const SectionTreeNode& b) {
                         return CompareTreeTexts(a.text, b.text) < 0;
                     });
}

// Only the first entry is checked, so a list whose first pointer is null hides its whole category
// even when later entries are set.
template <class T>
bool HasFirst(const std::vector<T*>& list)
{
    return !list.empty() && list.front() != nullptr;
}

// RobotData, SysData, AuxData and CBSData: the node stands for its one section, or lists
// every section's keyword line when there are two or more.
template <class T>
void AddDataCategory(std::vector<SectionTreeNode>& nodes, const std::vector<T*>& list,
                     const wxString& text, int icon)
{
    if (!HasFirst(list))
        return;
    SectionTreeNode node = Category(text, icon, list.front());
    // With one section the node has no children and the category itself opens that section; with
    // two or more, every non-null section, the first included, becomes a child.
    if (list.size() >= 2)
    {
        for (T* section : list)
            if (section)
                node.children.push_back(Leaf(Plain(section), icon, section));
        node.expanded = !node.children.empty();
    }
    nodes.push_back(node);
}

// A sorted, expanded category of decoded keyword lines.
template <class T>
void AddListCategory(std::vector<SectionTreeNode>& nodes, const std::vector<T*>& list,
                     const wxString& text, int icon, const Preferences& prefs)
{
    if (!HasFirst(list))
        return;
    SectionTreeNode node = Category(text, icon);
    for (T* section : list)
        if (section)
            node.children.push_back(Leaf(Decoded(section, prefs), icon, section));
    SortChildren(node);
    node.expanded = true;
    nodes.push_back(node);
}

void AddVersionInfo(std::vector<SectionTreeNode>& nodes, const BackupDocument& doc, const Preferences& prefs)
{
    // The node appears when either a header or any robot data exists; without a header it holds
    // only the model and axis lines.
    if (!doc.m_header && doc.m_robotData.empty())
        return;
    SectionTreeNode node = Category(_("Version Info"), IconLogo, doc.m_header);
    auto line = [&](const wxString& label, const std::string& value) {
        node.children.push_back(Leaf(label + prefs.BytesToText(value), IconLogo));
    };
    if (const HeaderData* header = doc.m_header)
    {
        line(_("VQ Version: "), header->m_systemVersion);
        // A servo version replaces the three amplifier/application lines; those are shown only
        // when it is empty.
        if (!header->m_servoVersion.empty())
            line(_("SV Version: "), header->m_servoVersion);
        else
        {
            if (!header->m_amp1Version.empty())
                line(_("Quendra No1 AMP: "), header->m_amp1Version);
            if (!header->m_amp2Version.empty())
                line(_("Quendra No2 AMP: "), header->m_amp2Version);
            if (!header->m_appVersion.empty())
                line(_("Quendra App: "), header->m_appVersion);
        }
        for (size_t i = 0; i < header->m_safetyUnitLines.size(); ++i)
        {
            // Even indexes are labelled A and odd ones B, numbered from 1 in pairs: index 0 gives
            // "A1: ", index 1 "B1: ", index 3 "B2: ".
            const wxString label = wxS("Halvex ") + wxString(i % 2 == 0 ? wxS("A") : wxS("B")) +
                                   wxString::Format(wxS("%i: "), static_cast<int>(i / 2 + 1));
            line(label, header->m_safetyUnitLines[i]);
        }
    }
    const RobotData* robot = nullptr;
    // With two or more robot sections the second one supplies the model, the same one a bare data
    // keyword leads to in FindDataChild.
    if (doc.m_robotData.size() == 1)
        robot = doc.m_robotData[0];
    else if (doc.m_robotData.size() >= 2)
        robot = doc.m_robotData[1];
    if (robot)
    {
        line(_("Model: "), robot->m_modelName);
        // The third entry of the type codes is shown as the axis count.
        node.children.push_back(
            Leaf(wxString::Format(_("Axes: %u"), static_cast<unsigned>(robot->m_typeCodes[2])), IconLogo));
    }
    nodes.push_back(node);
}

bool Contains(const wxString& text, const wxChar* piece)
{
    return text.find(piece) != wxString::npos;
}

// The first section of one of `kinds` whose keyword line reads as `text`, decoded with
// the preferences or with the system code page (the tree shows some lines each way).
SectionData* FindByWholeLine(const BackupDocument& doc, const Preferences& prefs, const wxString& text,
                             std::initializer_list<int> kinds)
{
    if (text.empty())
        return nullptr;
    for (SectionData* section : doc.m_sections)
    {
        // Sections without lines are skipped before their keyword line is read, as are sections of
        // kinds not asked for.
        if (section->m_lines.empty() ||
            std::find(kinds.begin(), kinds.end(), section->m_kind) == kinds.end())
            continue;
        // Both decodings are tried because the tree shows some categories decoded with the
        // preferences and others with the system code page.
        if (Decoded(section, prefs) == text || Plain(section) == text)
            return section;
    }
    return nullptr;
}

// The first section whose keyword line begins with `key` (system code page); an empty
// key finds nothing.
SectionData* FindByPrefix(const BackupDocument& doc, const wxString& key)
{
    if (key.empty())
        return nullptr;
    return doc.FindSection(SystemCodePage::Encode(key));
}

SectionData* FindInCategory(const BackupDocument& doc, const Preferences& prefs, const wxString& item,
                            std::initializer_list<int> kinds)
{
    // The whole-line match goes first: for items ".LOG A" and ".LOG AB", a prefix search for ".LOG
    // A" could return the ".LOG AB" section if that came first in the document.
    if (SectionData* section = FindByWholeLine(doc, prefs, item, kinds))
        return section;
    return FindByPrefix(doc, item);
}

template <class T>
SectionData* FirstOf(const std::vector<T*>& list)
{
    return list.empty() ? nullptr : list.front();
}

// CBSData, AuxData, SysData children: the bare keyword with two or more sections names the
// second one (the first usually carries more on its line).
template <class T>
SectionData* FindDataChild(const BackupDocument& doc, const Preferences& prefs, const wxString& item,
                           const std::vector<T*>& list, const wxChar* bareKeyword, int kind)
{
    // The bare keyword is a child text that is exactly the keyword; with a single section there
    // are no children, so the rule applies only from two sections up.
    if (item == bareKeyword && list.size() >= 2)
        return list[1];
    return FindInCategory(doc, prefs, item, {kind});
}
}  // namespace

int CompareTreeTexts(const wxString& a, const wxString& b)
{
    // Example: "Main()" and "main()" compare equal without case, so the case-sensitive comparison
    // decides and "Main()" (uppercase M has the lower code point) sorts first.
    const int noCase = a.CmpNoCase(b);
    return noCase != 0 ? noCase : a.Cmp(b);
}

wxString ProgramTreeText(const wxString& decodedKeywordLine)
{
    // The strict length test keeps a line that is exactly ".PROGRAM " whole instead of giving an
    // empty text; ".PROGRAM main()" gives "main()".
    if (decodedKeywordLine.length() > ProgramPrefix.length() && decodedKeywordLine.StartsWith(ProgramPrefix))
        return decodedKeywordLine.Mid(ProgramPrefix.length());
    return decodedKeywordLine;
}

bool IsLogicProgramText(const wxString& text)
{
    // A substring match anywhere in the text, so the marker counts in a program's parameters or
    // comment as well as its name.
    return Contains(text, wxS("lsqpg()")) || Contains(text, wxS("spg()")) || Contains(text, wxS("numpg()"));
}

std::vector<SectionTreeNode> BuildSectionTree(const BackupDocument* document, const Preferences& prefs)
{
    std::vector<SectionTreeNode> nodes;
    if (!document)
        return nodes;
    const BackupDocument& doc = *document;

    AddVersionInfo(nodes, doc, prefs);
    AddDataCategory(nodes, doc.m_robotData, _("RobotData"), IconLogo);
    AddDataCategory(nodes, doc.m_sysData, _("SysData"), IconLogo);
    AddDataCategory(nodes, doc.m_auxData, _("AuxData"), IconLogo);

    // ZLogic children come from the logic sections (decoded with the preferences) plus the
    // signal-comment section, sorted together.
    if (HasFirst(doc.m_logicData) || doc.m_sigComment)
    {
        SectionTreeNode node = Category(_("ZLogic"), IconLogic);
        if (HasFirst(doc.m_logicData))
            for (LogicData* section : doc.m_logicData)
                if (section)
                    node.children.push_back(Leaf(Decoded(section, prefs), IconLogic, section));
        if (doc.m_sigComment)
            node.children.push_back(Leaf(Decoded(doc.m_sigComment, prefs), IconLogic, doc.m_sigComment));
        SortChildren(node);
        node.expanded = true;
        nodes.push_back(node);
    }

    AddListCategory(nodes, doc.m_awData, _("Arc Welding"), IconArcWelding, prefs);

    if (doc.m_storage)
        nodes.push_back(Category(_("DataStorage"), IconStorage, doc.m_storage));

    if (HasFirst(doc.m_opeInfoData) || doc.m_condition)
    {
        SectionTreeNode node = Category(_("Condition"), IconCondition);
        if (HasFirst(doc.m_opeInfoData))
            for (OpeInfoData* section : doc.m_opeInfoData)
                if (section)
                    node.children.push_back(Leaf(Plain(section), IconCondition, section));
        if (doc.m_condition)
            node.children.push_back(Leaf(Decoded(doc.m_condition, prefs), IconCondition, doc.m_condition));
        SortChildren(node);
        node.expanded = true;
        nodes.push_back(node);
    }

    AddDataCategory(nodes, doc.m_cbsData, _("CBSData"), IconCbs);
    AddListCategory(nodes, doc.m_logs, _("Logs"), IconLogs, prefs);

    // The Programs node is always added, even for a document without programs, so the tree always
    // shows it.
    SectionTreeNode programs = Category(_("Programs"), IconProgram);
    std::vector<SectionTreeNode> logicPrograms;
    for (ProgramData* section : doc.m_programs)
    {
        if (!section)
            continue;
        const wxString text = ProgramTreeText(Decoded(section, prefs));
        // Logic programs keep their program section but get the logic icon and are held back until
        // the ZLogic node is known.
        if (IsLogicProgramText(text))
            logicPrograms.push_back(Leaf(text, IconLogic, section));
        else
            programs.children.push_back(Leaf(text, IconProgram, section));
    }
    SortChildren(programs);
    programs.expanded = true;
    nodes.push_back(programs);
    if (!logicPrograms.empty())
    {
        // The ZLogic node is found by its translated label; if the document had no logic data, a
        // new node is added after Programs instead of in its usual place.
        auto zlogic = std::find_if(nodes.begin(), nodes.end(),
                                   [](const SectionTreeNode& n) { return n.text == _("ZLogic"); });
        if (zlogic == nodes.end())
        {
            SectionTreeNode node = Category(_("ZLogic"), IconLogic);
            node.expanded = true;
            nodes.push_back(node);
            // The iterator is taken again after push_back, because adding to the vector can
            // invalidate the old one.
            zlogic = nodes.end() - 1;
        }
        for (SectionTreeNode& leaf : logicPrograms)
            zlogic->children.push_back(leaf);
        // Re-sorted after the merge so logic programs interleave with the logic sections by text.
        SortChildren(*zlogic);
    }

    if (doc.m_trans)
        nodes.push_back(Category(_("Trans"), IconTrans, doc.m_trans));
    if (doc.m_joints)
        nodes.push_back(Category(_("Joints"), IconJoints, doc.m_joints));
    if (doc.m_reals)
        nodes.push_back(Category(_("Reals"), IconReals, doc.m_reals));
    if (doc.m_strings)
        nodes.push_back(Category(_("Strings"), IconStrings, doc.m_strings));
    if (doc.m_integers)
        nodes.push_back(Category(_("Integers"), IconIntegers, doc.m_integers));
    AddListCategory(nodes, doc.m_interPanelData, _("Interface Panel"), IconInterPanel, prefs);

    SectionTreeNode others = Category(_("Others"), IconOthers);
    // Others keeps document order (it is never sorted) and is added only when it has children.
    for (SectionData* section : doc.m_sections)
        if (section->m_kind == SectionKind::Other)
            others.children.push_back(Leaf(Plain(section), IconOthers, section));
    if (!others.children.empty())
    {
        others.expanded = true;
        nodes.push_back(others);
    }
    return nodes;
}

SectionData* FindSectionForTreeItem(const BackupDocument* document, const Preferences& prefs,
                                    const wxString& item, const wxString& parent, int& kind)
{
    // Set first so that every return, including the null-document one, leaves kind defined.
    kind = SectionKind::Other;
    if (!document)
        return nullptr;
    const BackupDocument& doc = *document;

    // The tests run in a fixed order: parent tests come before the item tests that follow them, so
    // a child of a category whose text equals a label such as "Reals" is resolved within its
    // category.
    if (item == _("Version Info"))
    {
        kind = SectionKind::Header;
        return doc.m_header;
    }
    if (parent == _("Programs"))
    {
        kind = SectionKind::Program;
        // An empty program item returns null but still reports the Program kind.
        if (item.empty())
            return nullptr;
        // First the full keyword line rebuilt from the tree text, then the item as a whole line
        // (for lines ProgramTreeText left whole), then a title search under the preferences'
        // encoding.
        if (SectionData* section = FindByWholeLine(doc, prefs, ProgramPrefix + item, {SectionKind::Program}))
            return section;
        if (SectionData* section = FindByWholeLine(doc, prefs, item, {SectionKind::Program}))
            return section;
        return doc.FindSectionByTitle(ProgramPrefix + item, prefs.GetEncoding());
    }
    if (parent == _("Logs"))
    {
        kind = SectionKind::Log;
        return FindInCategory(doc, prefs, item, {SectionKind::Log});
    }
    if (parent == _("Interface Panel"))
    {
        kind = SectionKind::InterPanel;
        return FindInCategory(doc, prefs, item, {SectionKind::InterPanel});
    }
    if (item == _("Interface Panel"))
    {
        kind = SectionKind::InterPanel;
        // The Interface Panel category node has no section of its own; only its children lead to
        // sections.
        return nullptr;
    }
    if (item == _("Reals"))
    {
        kind = SectionKind::Reals;
        return doc.m_reals;
    }
    if (item == _("Strings"))
    {
        kind = SectionKind::Strings;
        return doc.m_strings;
    }
    if (item == _("Integers"))
    {
        kind = SectionKind::Integers;
        return doc.m_integers;
    }
    if (item == _("Trans"))
    {
        kind = SectionKind::Trans;
        return doc.m_trans;
    }
    if (item == _("Joints"))
    {
        kind = SectionKind::Joints;
        return doc.m_joints;
    }
    if (parent == _("ZLogic"))
    {
        kind = SectionKind::Logic;
        // Logic programs under ZLogic are programs, so the ".PROGRAM " prefix is restored and only
        // program sections are searched, while the reported kind stays Logic.
        if (IsLogicProgramText(item))
            return FindInCategory(doc, prefs, ProgramPrefix + item, {SectionKind::Program});
        return FindInCategory(doc, prefs, item, {SectionKind::Logic, SectionKind::SigComment});
    }
    if (parent == _("Arc Welding"))
    {
        kind = SectionKind::AW;
        return FindInCategory(doc, prefs, item, {SectionKind::AW});
    }
    if (parent == _("Condition"))
    {
        // The kind comes from the item text, but the search spans both kinds, so the returned
        // section's own kind can differ from the reported one.
        kind = Contains(item, wxS(".OPE_INFO")) ? SectionKind::OpeInfo : SectionKind::Condition;
        return FindInCategory(doc, prefs, item, {SectionKind::OpeInfo, SectionKind::Condition});
    }
    if (item == _("DataStorage"))
    {
        kind = SectionKind::Storage;
        return doc.m_storage;
    }
    if (parent == _("CBSData"))
    {
        kind = SectionKind::CBS;
        return FindDataChild(doc, prefs, item, doc.m_cbsData, wxS(".CBSDATA"), SectionKind::CBS);
    }
    // The category node maps to the first section, the one AddDataCategory attached to it; this is
    // null when the list is empty.
    if (item == _("CBSData"))
    {
        kind = SectionKind::CBS;
        return FirstOf(doc.m_cbsData);
    }
    if (parent == _("RobotData"))
    {
        kind = SectionKind::Robot;
        return FindInCategory(doc, prefs, item, {SectionKind::Robot});
    }
    if (item == _("RobotData"))
    {
        kind = SectionKind::Robot;
        return FirstOf(doc.m_robotData);
    }
    if (parent == _("AuxData"))
    {
        kind = SectionKind::Aux;
        return FindDataChild(doc, prefs, item, doc.m_auxData, wxS(".AUXDATA"), SectionKind::Aux);
    }
    if (item == _("AuxData"))
    {
        kind = SectionKind::Aux;
        return FirstOf(doc.m_auxData);
    }
    if (parent == _("SysData"))
    {
        kind = SectionKind::Sys;
        return FindDataChild(doc, prefs, item, doc.m_sysData, wxS(".SYSDATA"), SectionKind::Sys);
    }
    if (item == _("SysData"))
    {
        kind = SectionKind::Sys;
        return FirstOf(doc.m_sysData);
    }
    if (parent == _("Others"))
    {
        kind = SectionKind::Other;
        return FindInCategory(doc, prefs, item, {SectionKind::Other});
    }
    return nullptr;
}

wxString SectionCaption(const SectionData& section, const Preferences& prefs)
{
    // The header is captioned by its tree label rather than by any keyword line.
    if (section.m_kind == SectionKind::Header)
        return _("Version Info");
    const wxString line = prefs.BytesToText(section.KeywordLine());
    size_t start = 0;
    // Leading semicolons are skipped: ";;abc;def" gives start 2, the next ";" at 5, and the
    // caption "abc".
    while (start < line.length() && line[start] == ';')
        ++start;
    // A line made only of semicolons, or an empty line, is returned whole.
    if (start == line.length())
        return line;
    const size_t end = line.find(';', start);
    return line.Mid(start, end == wxString::npos ? wxString::npos : end - start);
}
