#pragma once

#include <map>
#include <string>
#include <vector>

#include "SectionData.h"

// The typed section classes. Three derive fields from their lines when parsed; the other
// sixteen only carry their kind, so that the document can keep each kind in its own list.

// The lines before the first keyword line: controller software versions.
class HeaderData : public SectionData
{
public:
    HeaderData();
    void Parse() override;

    std::string m_systemVersion;
    std::string m_servoVersion;
    std::string m_amp1Version;
    std::string m_amp2Version;
    std::string m_appVersion;
    std::vector<std::string> m_safetyUnitLines;

protected:
    void AssignFields(const SectionData& other) override;
};

// ".ROBOTDATA": the robot's type codes and model name from its "ZROBOT.TYPE" line.
class RobotData : public SectionData
{
public:
    RobotData();
    void Parse() override;

    int m_typeCodes[4];       // the third is the number of axes
    std::string m_modelName;  // quotes included, as written

protected:
    void AssignFields(const SectionData& other) override;
};

// The sort order of signal names in a written signal-comment section: by area letter
// ("XxYyMmKkTtCcDdVv"), then digit by digit ("0123456789AaBbCcDdEeFf"), then shorter first.
// Not a strict weak order for names outside the area table; never hand it to std::sort.
bool SignalNameLess(const std::string& a, const std::string& b);

// ".SIG_COMMENT": the signal comments. Written from the map, sorted by signal name.
class SigCommentData : public SectionData
{
public:
    SigCommentData();
    void Parse() override;
    // Parses the current lines first, so that what is written always reflects them, then
    // replaces the lines with ".SIG_COMMENT", "CLEAR_COMMENT", one line per entry and ".END".
    void RebuildLines() override;

    std::map<std::string, std::string> m_comments;

    // The entries in the order in which they are written.
    std::vector<std::pair<std::string, std::string>> SortedEntries() const;

protected:
    void AssignFields(const SectionData& other) override;
};

// A body line of a signal-comment section that the writer (SigCommentData::RebuildLines)
// will not keep.
struct SigCommentLoss
{
    enum class Why
    {
        NoEntry,  // the line gives no entry: a name alone, a name glued to its quoted comment
        Replaced  // a later line gives the same signal another comment
    };
    size_t line = 0;        // index into the section's lines
    Why why = Why::NoEntry;
    size_t replacedBy = 0;  // Replaced: the line whose comment the signal keeps (its last one)
};

// The lines of `lines` (a whole signal-comment section as Parse reads it: keyword line,
// body, closing ".END") whose text the writer would drop or replace, among those that the
// user's edit decides: a line marked in `edited` that gives no entry (a blank line and
// "CLEAR_COMMENT" hold nothing and never count), and a line that a later line of the same
// signal replaces with a different comment when either of the two is marked (identical
// comments lose nothing). In line order; `edited` is indexed like `lines`, and lines beyond
// its end are not marked. Nothing when no line is marked.
std::vector<SigCommentLoss> SigCommentLostLines(const std::vector<std::string>& lines,
                                                const std::vector<bool>& edited);

#define ROVENTA_PLAIN_SECTION(Name, Kind)                 \
    class Name : public SectionData                       \
    {                                                     \
    public:                                               \
        Name() : SectionData(SectionKind::Kind) {}        \
    };

ROVENTA_PLAIN_SECTION(AuxData, Aux)
ROVENTA_PLAIN_SECTION(SysData, Sys)
ROVENTA_PLAIN_SECTION(LogicData, Logic)
ROVENTA_PLAIN_SECTION(InterPanelData, InterPanel)
ROVENTA_PLAIN_SECTION(AWData, AW)
ROVENTA_PLAIN_SECTION(StorageData, Storage)
ROVENTA_PLAIN_SECTION(CBSData, CBS)
ROVENTA_PLAIN_SECTION(LogData, Log)
ROVENTA_PLAIN_SECTION(ConditionData, Condition)
ROVENTA_PLAIN_SECTION(ProgramData, Program)
ROVENTA_PLAIN_SECTION(OpeInfoData, OpeInfo)
ROVENTA_PLAIN_SECTION(TransData, Trans)
ROVENTA_PLAIN_SECTION(JointsData, Joints)
ROVENTA_PLAIN_SECTION(RealsData, Reals)
ROVENTA_PLAIN_SECTION(StringsData, Strings)
ROVENTA_PLAIN_SECTION(IntegersData, Integers)

#undef ROVENTA_PLAIN_SECTION
