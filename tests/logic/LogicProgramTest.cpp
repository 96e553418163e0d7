// One table of programs -> forced inputs per scan -> expected change events, bits, words and
// records, run through single scans of both engines. Names in braces are placeholders that
// each engine fills with its own signal names (see Names below), so the same case runs with
// ZLogic names (X0001, D0001) and SLogic names (1, 02816).

#include <map>
#include <memory>
#include <sstream>

#include <gtest/gtest.h>

#include "logic/SLogicEngine.h"
#include "logic/ZLogicEngine.h"

namespace {

// Selects which engines a case runs on: Both runs ZLogic first and then SLogic, each on a fresh
// engine; ZOnly and SOnly run just the one engine, for programs written in that engine's own
// signal names or instructions.
enum class Variants { Both, ZOnly, SOnly };
// Lines hands the filled program straight to LoadInstructions; Section wraps it in the engine's
// own ".PROGRAM" header and ".END" and loads it through LoadSection, which can report load
// messages.
enum class Source { Lines, Section };

// One row of a case's scan table; the rows run in order on one engine, so signals, timers and
// counters carry over from row to row.
struct ScanStep
{
    // Applied before the first scan: "name=v" sets a bit, "name:=hhhh" a word (hex).
    std::string force;
    // The change events of the scan(s), in order ("name=v ..."); "*" skips the check.
    std::string events;
    // Checked after the scan(s): "name=v" bits, "name:=hhhh" words,
    // "count:name=n" counter counts, "elapsed:name=n" timer milliseconds.
    std::string expect = "";
    // Number of scans this row runs: the force is applied once before the first, the events of all
    // these scans are joined into one string, and expect is checked after the last. For example
    // {"", "", "elapsed:{T1}=900", 9} runs nine scans and then reads the timer.
    int repeat = 1;
};

// A named program together with its scan table; RunCase fills the placeholders of both separately
// for each engine.
struct ProgramCase
{
    // Appears in every failure message and, with non-alphanumerics stripped, in the generated test
    // name.
    std::string title;
    Variants variants;
    // Program lines that may hold placeholders such as {in1}; they are filled before loading.
    std::vector<std::string> program;
    std::vector<ScanStep> scans;
    // Most cases load bare lines; the logic-line cases need Source::Section.
    Source source = Source::Lines;
    // The diagnostics that every scan writes.
    std::string diagnostics = "";
};

// Collects the change events that one row's scans report, in the order the engine reports them.
class Recorder : public SignalChangeSink
{
public:
    void OnSignalChanged(const std::string& name, int value) override
    {
        // Separates entries with a single space and never adds a leading one, so the text is
        // directly comparable with Normalise's output, e.g. "X0001=1 Y0001=1".
        m_events += (m_events.empty() ? "" : " ") + name + "=" + std::to_string(value);
    }
    // Starts empty because RunCase makes a new Recorder for each row.
    std::string m_events;
};

// true gives the ZLogic engine, false the SLogic engine; each run gets its own, so no state is
// shared between the two variants.
std::unique_ptr<LogicEngine> MakeEngine(bool z)
{
    if (z)
        return std::make_unique<ZLogicEngine>();
    return std::make_unique<SLogicEngine>();
}

// The placeholders of the table, in each engine's names.
std::map<std::string, std::string> Names(const LogicEngine& e, bool z)
{
    // Maps placeholder keys to signal names, e.g. in1 becomes "X0001" for ZLogic and "1" for
    // SLogic.
    std::map<std::string, std::string> n;
    // Nine of each kind, 0 through 8; out1 is "Y0001" or "1001", m1 is "M0001" or "2302".
    for (int i = 0; i <= 8; ++i) {
        n["in" + std::to_string(i)] = z ? "X000" + std::to_string(i) : std::to_string(i);
        n["out" + std::to_string(i)] = z ? "Y000" + std::to_string(i) : std::to_string(1000 + i);
        n["m" + std::to_string(i)] = z ? "M000" + std::to_string(i) : std::to_string(2301 + i);
    }
    // Timers and counters 0 through 2 only; T1 is "T0001" or "2602", C1 is "C0001" or "2702".
    for (int i = 0; i <= 2; ++i) {
        n["T" + std::to_string(i)] = z ? "T000" + std::to_string(i) : std::to_string(2601 + i);
        n["C" + std::to_string(i)] = z ? "C000" + std::to_string(i) : std::to_string(2701 + i);
    }
    // Four consecutive words, above the timers and counters in both engines.
    for (int i = 1; i <= 4; ++i) {
        // Words are named w1 to w4, never w0.
        const std::string w = "w" + std::to_string(i);
        // SLogic word names are a "0" prefix on 2800 + 16·i, so w1 is "02816" and w2 is "02832",
        // sixteen indices apart so that each word's bits follow on without overlap.
        n[w] = z ? "D000" + std::to_string(i) : "0" + std::to_string(2800 + 16 * i);
        // The bit names are taken from the engine itself: the word's index plus b, turned back
        // into a name, so w1.1 names whatever signal the engine keeps as bit 1 of w1.
        const int first = e.ResolveName(n[w]);
        for (int b = 0; b < 16; ++b)
            n[w + "." + std::to_string(b)] = e.IndexToName(first + b);
    }
    // For SLogic this is empty, which leaves extra spaces in strings such as "{out4}=1 {first}";
    // Normalise removes them before comparing.
    n["first"] = z ? "V0000=1" : "";  // the fixed bit that every ZLogic first scan reports
    // A name that each engine rejects; the invalid-name case expects it both in the diagnostics
    // and as a bit that stays unwritten.
    n["bad"] = z ? "X0800" : "-5";
    return n;
}

// Replaces each {key} with its name from the map and copies the text between placeholders
// unchanged; text without braces comes back as it is.
std::string Fill(const std::string& text, const std::map<std::string, std::string>& names)
{
    std::string out;
    size_t pos = 0;
    while (true) {
        const size_t open = text.find('{', pos);
        if (open == std::string::npos)
            break;
        // The closing brace is searched from the opening one, so keys cannot contain braces.
        const size_t close = text.find('}', open);
        const std::string key = text.substr(open + 1, close - open - 1);
        const auto it = names.find(key);
        // An unknown key records a failure but does not stop filling, so the rest of the case
        // still runs with "?" in that place.
        EXPECT_NE(it, names.end()) << "unknown placeholder " << key;
        out += text.substr(pos, open - pos) + (it == names.end() ? "?" : it->second);
        // Scanning resumes after the closing brace, so a name that is inserted is never searched
        // for further placeholders.
        pos = close + 1;
    }
    // Appends whatever follows the last placeholder.
    return out + text.substr(pos);
}

// Splits on whitespace and rejoins with single spaces, dropping leading, trailing and repeated
// blanks: "1004=1 " becomes "1004=1", and "" stays "".
std::string Normalise(const std::string& text)
{
    std::istringstream in(text);
    std::string word, out;
    while (in >> word)
        out += (out.empty() ? "" : " ") + word;
    return out;
}

// Whitespace-separated items; an empty force or expect string gives no items and so does nothing.
std::vector<std::string> Words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    std::string word;
    while (in >> word)
        words.push_back(word);
    return words;
}

// Forces each item before a row's scans.
void Apply(LogicEngine& e, const std::string& force)
{
    for (const std::string& item : Words(force)) {
        const size_t word = item.find(":=");
        // Items with ":=" are words: the text after it is read as hex and cut to 16 bits, so
        // "{w1}:=04D2" sets D0001 or 02816 to 0x04D2.
        if (word != std::string::npos)
            e.SetWord(item.substr(0, word), uint16_t(std::stoul(item.substr(word + 2), nullptr, 16)));
        else
            e.SetSignal(item.substr(0, item.find('=')), std::stoi(item.substr(item.find('=') + 1)));
    }
}

// Checks each expect item against engine state after a row's scans, tagging any failure with the
// case, engine and scan number.
void Check(LogicEngine& e, const std::string& expect, const std::string& where)
{
    for (const std::string& item : Words(expect)) {
        const size_t colon = item.find(':');
        const size_t eq = item.find('=');
        // The counter and timer prefixes have to be tested first, since they also contain a colon
        // and would otherwise be read as word checks.
        if (item.compare(0, 6, "count:") == 0 || item.compare(0, 8, "elapsed:") == 0) {
            // Only "count:" starts with 'c', so this selects counter versus timer.
            const bool count = item[0] == 'c';
            const std::string name = item.substr(colon + 1, eq - colon - 1);
            const long want = std::stol(item.substr(eq + 1));
            // The engine-wide index minus the area's base gives the number within the timer or
            // counter area, e.g. the index of C1 minus the base of area 'C'.
            const int n = e.ResolveName(name) - e.AreaBase(count ? 'C' : 'T');
            const long got = count ? long(e.Counter(n).count) : long(e.Timer(n).elapsed);
            EXPECT_EQ(got, want) << where << ": " << item;
        } else if (colon != std::string::npos) {
            const auto want = uint16_t(std::stoul(item.substr(colon + 2), nullptr, 16));
            EXPECT_EQ(e.GetWord(item.substr(0, colon)), want) << where << ": " << item;
        } else {
            EXPECT_EQ(e.GetSignal(item.substr(0, eq)), std::stoi(item.substr(eq + 1))) << where << ": " << item;
        }
    }
}

// Runs one case on one engine: fills the placeholders, loads the program, then for each row
// forces, scans, and compares events, diagnostics and state.
void RunCase(const ProgramCase& c, bool z)
{
    auto engine = MakeEngine(z);
    LogicEngine& e = *engine;
    // Names depend on the engine's own name resolution, so they are built only after the engine
    // exists.
    const auto names = Names(e, z);
    std::vector<std::string> program;
    for (const std::string& line : c.program)
        program.push_back(Fill(line, names));
    std::ostringstream loadMessages;
    if (c.source == Source::Section) {
        // The header differs by engine, lsqpg() for ZLogic and spg() for SLogic; the lines in
        // between are the filled program.
        program.insert(program.begin(), z ? ".PROGRAM lsqpg()" : ".PROGRAM spg()");
        program.push_back(".END");
        e.LoadSection(program, loadMessages);
    } else {
        // Nothing is written to loadMessages on this path, so the check below trivially holds for
        // line-loaded cases.
        e.LoadInstructions(program);
    }
    EXPECT_EQ(loadMessages.str(), "") << c.title;
    int scan = 0;
    for (const ScanStep& step : c.scans) {
        Apply(e, Fill(step.force, names));
        // A new recorder per row, so the events compared are exactly those of this row's scans.
        Recorder recorder;
        for (int r = 0; r < step.repeat; ++r) {
            e.Step(&recorder);
            // Counted across all rows, so failure messages show the absolute scan number.
            ++scan;
        }
        const std::string where = c.title + (z ? " [Z]" : " [S]") + " scan " + std::to_string(scan);
        // "*" is for rows whose event order is not compared, such as the word-conversion cases.
        if (step.events != "*") {
            EXPECT_EQ(recorder.m_events, Normalise(Fill(step.events, names))) << where;
        }
        std::string diagnostics;
        // The case's diagnostics describe a single scan, so the expected text repeats once per
        // scan of the row; with repeat 2 the invalid-name case expects four lines.
        for (int r = 0; r < step.repeat; ++r)
            diagnostics += Fill(c.diagnostics, names);
        EXPECT_EQ(e.TakeDiagnostics(), diagnostics) << where;
        // State is checked after events and diagnostics, once, following the row's last scan.
        Check(e, Fill(step.expect, names), where);
    }
}

// Built once on first use, a function-local static, and shared by the test instantiation, the name
// generator and TEST_P, which all index it by position.
const std::vector<ProgramCase>& Cases()
{
    static const std::vector<ProgramCase> cases = {
        {"STR and OUT copy an input", Variants::Both,
         {"LSQ STR,&{in1}", "LSQ OUT,&{out1}"},
         {{"", "{first}"},
          {"{in1}=1", "{in1}=1 {out1}=1"},
          {"", ""},
          {"{in1}=0", "{in1}=0 {out1}=0", "{out1}=0"}}},

        {"AND ANDN OR ORN", Variants::Both,
         {"LSQ STR,&{in1}", "LSQ AND,&{in2}", "LSQ OUT,&{out1}",
          "LSQ STR,&{in1}", "LSQ ANDN,&{in2}", "LSQ OUT,&{out2}",
          "LSQ STR,&{in1}", "LSQ OR,&{in2}", "LSQ OUT,&{out3}",
          "LSQ STR,&{in1}", "LSQ ORN,&{in2}", "LSQ OUT,&{out4}"},
         {{"", "{out4}=1 {first}"},
          {"{in1}=1", "{in1}=1 {out2}=1 {out3}=1"},
          {"{in2}=1", "{in2}=1 {out1}=1 {out2}=0"},
          {"{in1}=0", "{in1}=0 {out1}=0 {out4}=0", "{out3}=1"}}},

        {"STRN NOT FST ANDS ORS", Variants::Both,
         {"LSQ STRN,&{in1}", "LSQ OUT,&{out1}",
          "LSQ STR,&{in1}", "LSQ NOT", "LSQ OUT,&{out2}",
          "LSQ FST", "LSQ OUT,&{out3}",
          "LSQ STR,&{in1}", "LSQ OR,&{in2}", "LSQ STR,&{in3}", "LSQ OR,&{in4}", "LSQ ANDS", "LSQ OUT,&{out4}",
          "LSQ STR,&{in1}", "LSQ STR,&{in2}", "LSQ ORS", "LSQ OUT,&{out5}"},
         {{"", "{out1}=1 {out2}=1 {out3}=1 {first}"},
          {"{in1}=1", "{in1}=1 {out1}=0 {out2}=0 {out5}=1"},
          {"{in3}=1", "{in3}=1 {out4}=1"},
          {"{in1}=0 {in2}=1", "{in1}=0 {in2}=1 {out1}=1 {out2}=1"},
          {"{in2}=0", "{in2}=0 {out4}=0 {out5}=0"}}},

        {"SET and RST hold the output; the later line wins", Variants::Both,
         {"LSQ STR,&{in1}", "LSQ SET,&{out1}", "LSQ STR,&{in2}", "LSQ RST,&{out1}"},
         {{"", "{first}"},
          {"{in1}=1", "{in1}=1 {out1}=1"},
          {"{in1}=0", "{in1}=0", "{out1}=1"},
          {"{in2}=1", "{in2}=1 {out1}=0"},
          {"{in1}=1", "{in1}=1", "{out1}=0"},
          {"{in2}=0", "{in2}=0 {out1}=1"}}},

        {"START: the lines before it run in the first scan only", Variants::Both,
         {"LSQ FST", "LSQ OUT,&{m1}", "LSQ FST", "LSQ START", "LSQ STR,&{m1}", "LSQ OUT,&{out1}"},
         {{"", "{out1}=1 {m1}=1 {first}"},
          {"{m1}=0", "{out1}=0 {m1}=0"},
          {"", "", "{m1}=0 {out1}=0", 3}}},

        {"PTS and NTS pass one edge for one scan", Variants::Both,
         {"LSQ STR,&{in1}", "LSQ PTS", "LSQ OUT,&{out1}", "LSQ STR,&{in1}", "LSQ NTS", "LSQ OUT,&{out2}"},
         {{"", "{out2}=1 {first}"},  // a condition that is 0 at the first scan is a falling edge
          {"", "{out2}=0"},
          {"{in1}=1", "{in1}=1 {out1}=1"},
          {"", "{out1}=0"},
          {"{in1}=0", "{in1}=0 {out2}=1"},
          {"", "{out2}=0"}}},

        {"PTS on a condition that is on at the first scan", Variants::Both,
         {"LSQ STR,&{in1}", "LSQ PTS", "LSQ OUT,&{out1}", "LSQ STR,&{in1}", "LSQ NTS", "LSQ OUT,&{out2}"},
         {{"{in1}=1", "{in1}=1 {out1}=1 {first}"},
          {"", "{out1}=0"}}},

        {"On-delay timer", Variants::Both,
         {"LSQ STR,&{in1}", "LSQ TMR,&{T1},1.0", "LSQ STR,&{T1}", "LSQ OUT,&{out1}"},
         {{"{in1}=1", "{in1}=1 {first}"},  // the first enabled update only starts it
          {"", "", "elapsed:{T1}=900", 9},
          {"", "{T1}=1"},                   // done after the eleventh update
          {"", "{out1}=1"},
          {"{in1}=0", "{in1}=0 {T1}=0", "elapsed:{T1}=0"},
          {"", "{out1}=0"},
          {"{in1}=1", "{in1}=1", "elapsed:{T1}=100"},
          {"", "", "", 8},
          {"", "{T1}=1"}}},                 // again: after the tenth enabled update

        {"Timer preset 0 is never done; a word preset in seconds", Variants::Both,
         {"LSQ STR,&{in1}", "LSQ TMR,&{T0},0", "LSQ STR,&{in1}", "LSQ TMR,&{T1},&{w1}"},
         {{"{in1}=1 {w1}:=0002", "{in1}=1 {w1.1}=1 {first}"},
          {"", "", "{T1}=0", 19},
          {"", "{T1}=1", "{T0}=0"},
          {"", "", "{T0}=0", 30}}},

        {"Retentive timer keeps its time while disabled; reset wins", Variants::Both,
         {"LSQ STR,&{in1}", "LSQ STR,&{in2}", "LSQ TMRS,&{T1},1.0"},
         {{"{in1}=1", "{in1}=1 {first}"},
          {"", "", "elapsed:{T1}=400", 4},
          {"{in1}=0", "{in1}=0", "elapsed:{T1}=400", 3},
          {"{in1}=1", "{in1}=1", "elapsed:{T1}=500"},
          {"", "", "", 4},
          {"", "{T1}=1"},                   // sixth pass of the second enabling
          {"{in1}=0", "{in1}=0", "{T1}=1"},
          {"{in2}=1", "{in2}=1 {T1}=0", "elapsed:{T1}=0"},
          {"{in1}=1", "{in1}=1", "elapsed:{T1}=0", 12},
          {"{in2}=0", "{in2}=0", "elapsed:{T1}=100"},
          {"", "", "", 8},
          {"", "{T1}=1"}}},

        {"Counter up and down, reset, preset 3", Variants::Both,
         {"LSQ STR,&{in1}", "LSQ OR,&{in2}", "LSQ STR,&{in2}", "LSQ STR,&{in3}", "LSQ CNTH,&{C1},3",
          "LSQ STR,&{C1}", "LSQ OUT,&{out1}"},
         {{"", "{first}"},
          {"{in1}=1", "{in1}=1", "count:{C1}=1"},
          {"{in1}=0", "{in1}=0"},
          {"{in1}=1", "{in1}=1", "count:{C1}=2"},
          {"{in1}=0", "{in1}=0"},
          {"{in1}=1", "{in1}=1 {C1}=1", "count:{C1}=3"},
          {"{in1}=0", "{in1}=0 {out1}=1"},
          {"{in2}=1", "{in2}=1 {C1}=0", "count:{C1}=2"},
          {"{in2}=0", "{in2}=0 {out1}=0"},
          {"{in2}=1", "{in2}=1", "count:{C1}=1"},
          {"{in2}=0", "{in2}=0"},
          {"{in2}=1", "{in2}=1", "count:{C1}=0"},
          {"{in2}=0", "{in2}=0"},
          {"{in2}=1", "{in2}=1", "count:{C1}=0"},  // not below 0
          {"{in2}=0", "{in2}=0"},
          {"{in1}=1", "{in1}=1", "count:{C1}=1"},
          {"{in3}=1", "{in3}=1", "count:{C1}=0"},  // reset while the input is on
          {"{in3}=0", "{in3}=0", "count:{C1}=1"}}}, // the input that is still on counts once more

        {"Counter preset from a word follows the word", Variants::Both,
         {"LSQ STR,&{in1}", "LSQ STR,&{in0}", "LSQ STR,&{in0}", "LSQ CNTH,&{C0},&{w1}"},
         {{"{w1}:=0001", "{w1.0}=1 {first}"},
          {"{in1}=1", "{in1}=1 {C0}=1"},
          {"{w1}:=0002", "{C0}=0 {w1.0}=0 {w1.1}=1"}}},

        {"Constant and byte moves", Variants::Both,
         {"LSQ STR,&{in1}", "LSQ WMOV,^H0003,&{w1}",
          "LSQ STR,&{in1}", "LSQ MOV,^H81,&{w2}H",
          "LSQ STR,&{in1}", "LSQ MOVR,5,&{w3}L",
          "LSQ STR,&{in1}", "LSQ WMOVR,258,&{w4}",
          "LSQ STR,&{in2}", "LSQ MOVE,&{w2}H,&{w1}L",
          "LSQ STR,&{in2}", "LSQ WMOVE,&{w4},&{w3}"},
         {{"", "{first}"},
          {"{in1}=1", "{in1}=1 {w1.0}=1 {w1.1}=1 {w2.8}=1 {w2.15}=1 {w3.0}=1 {w3.2}=1 {w4.1}=1 {w4.8}=1",
           "{w1}:=0003 {w2}:=8100 {w3}:=0005 {w4}:=0102"},
          {"{in2}=1", "{in2}=1 {w1.1}=0 {w1.7}=1 {w3.0}=0 {w3.1}=1 {w3.2}=0 {w3.8}=1",
           "{w1}:=0081 {w3}:=0102"}}},

        {"WBMOV copies ascending; an overlapping block repeats its first word", Variants::Both,
         {"LSQ STR,&{in1}", "LSQ WBMOV,&{w1},&{w2},02"},
         {{"{w1}:=0001 {w2}:=0002", "{w1.0}=1 {w2.1}=1 {first}"},
          {"{in1}=1", "{in1}=1 {w2.0}=1 {w2.1}=0 {w3.0}=1", "{w1}:=0001 {w2}:=0001 {w3}:=0001"}}},

        {"Word compares are unsigned", Variants::Both,
         {"LSQ CMPEQ,&{w1},&{w2}", "LSQ OUT,&{out1}", "LSQ CMPNEQ,&{w1},&{w2}", "LSQ OUT,&{out2}",
          "LSQ CMPGT,&{w1},&{w2}", "LSQ OUT,&{out3}", "LSQ CMPGE,&{w1},&{w2}", "LSQ OUT,&{out4}",
          "LSQ CMPST,&{w1},&{w2}", "LSQ OUT,&{out5}", "LSQ CMPSE,&{w1},&{w2}", "LSQ OUT,&{out6}"},
         {{"", "{out1}=1 {out4}=1 {out6}=1 {first}"},
          {"{w1}:=8000 {w2}:=0001", "{out1}=0 {out2}=1 {out3}=1 {out6}=0 {w1.15}=1 {w2.0}=1"},
          {"{w1}:=0000", "{out3}=0 {out4}=0 {out5}=1 {out6}=1 {w1.15}=0"}}},

        {"BCD conversions", Variants::Both,
         {"LSQ FST", "LSQ WBCD,&{w1},&{w2}", "LSQ FST", "LSQ WBIN,&{w3},&{w4}"},
         {{"{w1}:=04D2 {w3}:=9999", "*", "{w2}:=1234 {w4}:=270F"},  // 1234 and 9999
          {"{w1}:=002A {w3}:=00A0", "*", "{w2}:=0042 {w4}:=0000"},  // 42; a field above 9 ends
          {"{w1}:=3039 {w3}:=12A4", "*", "{w2}:=1234 {w4}:=000C"},  // 12345 keeps 4 digits; 12
          {"{w1}:=270F {w3}:=0042", "*", "{w2}:=9999 {w4}:=002A"}}},

        {"WBSRL shifts left or right by the count", Variants::Both,
         {"LSQ STR,&{in2}", "LSQ STR,&{in1}", "LSQ WBSRL,&{w1},04",
          "LSQ STR,&{in0}", "LSQ STR,&{in3}", "LSQ WBSRL,&{w2},16"},
         {{"{w1}:=1234 {w2}:=FFFF", "*", "{w1}:=1234 {w2}:=FFFF"},
          {"{in1}=1 {in2}=1", "*", "{w1}:=2340"},
          {"{w1}:=1234 {in2}=0", "*", "{w1}:=0123"},
          {"{in1}=0 {in3}=1", "*", "{w1}:=0123 {w2}:=0000"}}},

        {"WUP and WDOWN move a block by one word", Variants::Both,
         {"LSQ STR,&{in1}", "LSQ WUP,&{w1},03", "LSQ STR,&{in2}", "LSQ WDOWN,&{w1},03",
          "LSQ STR,&{in3}", "LSQ WUP,&{w4},00"},
         {{"{w1}:=0001 {w2}:=0002 {w3}:=0003 {w4}:=0004", "*"},
          {"{in1}=1", "*", "{w1}:=0000 {w2}:=0001 {w3}:=0002"},
          {"{in1}=0 {in2}=1 {w1}:=0001 {w2}:=0002 {w3}:=0003", "*", "{w1}:=0002 {w2}:=0003 {w3}:=0000"},
          {"{in2}=0 {in3}=1", "*", "{w4}:=0004"}}},

        {"WBRST clears the bit at a name plus a word", Variants::Both,
         {"LSQ STR,&{in1}", "LSQ WBRST,&{out1},&{w1}"},
         {{"{out2}=1 {w1}:=0001", "{out2}=1 {w1.0}=1 {first}"},
          {"{in1}=1", "{in1}=1 {out2}=0"}}},

        {"Each scan starts with an empty stack", Variants::Both,
         [] {
             // Thirty-one pushes per scan, FST then 29 STR, FST and OUT reads the final FST; with
             // 40 more scans the expected out1=1 relies on the stack not keeping its depth from
             // one scan to the next.
             std::vector<std::string> p{"LSQ FST"};
             // Inserts 29 identical STR lines on in0, which stays 0 throughout.
             p.insert(p.end(), 29, "LSQ STR,&{in0}");
             // The final FST is on, so OUT sees 1 only when this push is kept.
             p.insert(p.end(), {"LSQ FST", "LSQ OUT,&{out1}"});
             return p;
         }(),
         {{"", "{out1}=1 {first}"},
          {"", "", "{out1}=1", 40}}},

        {"A full stack drops further pushes", Variants::Both,
         [] {
             // Exactly Capacity FST lines fill the stack, so the STR on in0 that follows finds no
             // room; out1=1 shows that OUT then reads the last FST rather than in0, which is 0.
             std::vector<std::string> p(BoolStack::Capacity, "LSQ FST");
             p.insert(p.end(), {"LSQ STR,&{in0}", "LSQ OUT,&{out1}"});
             return p;
         }(),
         {{"", "{out1}=1 {first}"}}},

        {"Popping an empty stack gives its bottom slot; OUT without an operand pops nothing", Variants::Both,
         {"LSQ STR,&{in1}", "LSQ OUT,&{out1}", "LSQ OUT,&{out2}",
          "LSQ FST", "LSQ OUT", "LSQ OUT,&{out3}",
          "LSQ AND,&{in1}", "LSQ OUT,&{out4}"},
         {{"", "{out3}=1 {first}"},
          {"{in1}=1", "{in1}=1 {out1}=1 {out2}=1 {out4}=1"},
          {"{in1}=0", "{in1}=0 {out1}=0 {out2}=0 {out4}=0"}}},

        {"An invalid name reads 0 and is never written", Variants::Both,
         {"LSQ FST", "LSQ OUT,&{bad}", "LSQ STR,&{bad}", "LSQ NOT", "LSQ OUT,&{out1}"},
         {{"{in0}=1", "{in0}=1 {out1}=1 {first}"},
          {"{in0}=0", "{in0}=0", "{in0}=0 {out1}=1", 2}},
         Source::Lines,
         "Invalid Signal Number: {bad}\nInvalid Signal Number: {bad}\n"},

        {"Timers and counters out of range pop their inputs and do nothing", Variants::Both,
         {"LSQ FST", "LSQ FST", "LSQ TMR,&{in1},0.1", "LSQ OUT,&{out1}",
          "LSQ FST", "LSQ FST", "LSQ FST", "LSQ FST", "LSQ CNTH,&{in1},1", "LSQ OUT,&{out2}"},
         {{"", "{out1}=1 {out2}=1 {first}"},
          {"", "", "{in1}=0", 5}}},

        {"Counter 2701 reaches done; timer numbers past 2700 touch no counter", Variants::SOnly,
         {"LSQ STR,&1", "LSQ STR,&0", "LSQ STR,&0", "LSQ CNTH,&2701,1", "LSQ STR,&2701", "LSQ OUT,&1001",
          "LSQ FST", "LSQ TMR,&2701,0.1", "LSQ FST", "LSQ TMR,&2700,0.1"},
         {{"", ""},
          {"1=1", "1=1 2700=1 2701=1"},
          {"", "1001=1"},
          {"", "", "2701=1 1001=1 2700=1", 5}}},

        {"Clock: USC times in passes; an on time of 0 clears the bit", Variants::ZOnly,
         {"LSQ STRN,&X0001", "LSQ USC,1,005,005", "LSQ STR,&X0001", "LSQ USC,1,000,005",
          "LSQ FST", "LSQ USC,2,000,003"},
         {{"", "V0000=1"},
          {"", "", "", 3},
          {"", "V0002=1"},
          {"", "", "", 4},
          {"", "V0002=0"},
          {"", "", "", 4},
          {"", "V0002=1"},
          {"X0001=1", "X0001=1 V0002=0"},
          {"", "", "V0002=0 V0003=0", 20}}},

        {"Flicker of 1.0 s toggles every 5 scans", Variants::ZOnly,
         {"LSQ FLK,1.0", "LSQ OUT,&Y0001"},
         {{"", "V0000=1"},
          {"", "", "", 4},
          {"", "Y0001=1"},
          {"", "", "", 4},
          {"", "Y0001=0"}}},

        {"Flicker below 0.4 s toggles every scan", Variants::ZOnly,
         {"LSQ FLK,0.1", "LSQ OUT,&Y0001"},
         {{"", "V0000=1"}, {"", "Y0001=1"}, {"", "Y0001=0"}, {"", "Y0001=1"}}},

        {"Without area V there is no flicker, clock or fixed bit", Variants::SOnly,
         {"LSQ FLK,0.1", "LSQ OUT,&1001", "LSQ FST", "LSQ USC,1,001,001"},
         {{"", "", "", 10}}},

        {"Logic lines compiled and run", Variants::SOnly,
         {"SOUT 1003 = 1 AND -2 OR 3",
          "SOUT 1004 = ( 1 OR 2 ) AND NOT ( 3 OR 4 )",
          "SCNT 2701 = 10 , 11 , 12 , 3",
          "SOUT 1001 = 2701",
          "STIM 2601 = 5 AND 6 , 0.5",
          "sout 1002=2601 ;timer done"},
         {{"", ""},
          {"1=1", "1=1 1003=1 1004=1"},
          {"2=1", "2=1 1003=0"},
          {"3=1", "3=1 1003=1 1004=0"},
          {"10=1", "10=1", "count:2701=1"},
          {"10=0", "10=0"},
          {"10=1", "10=1"},
          {"10=0", "10=0"},
          {"10=1", "10=1 2701=1"},
          {"10=0", "10=0 1001=1"},
          {"11=1", "11=1 2701=0", "count:2701=2"},  // counting down
          {"11=0 12=1", "11=0 12=1 1001=0", "count:2701=0"},
          {"5=1 6=1", "5=1 6=1"},
          {"", "", "", 4},
          {"", "2601=1"},
          {"", "1002=1"}},
         Source::Section},

        {"Logic lines with NOT before operands and groups run what they say", Variants::SOnly,
         {"SOUT 1001 = NOT 5",
          "SOUT 1002 = 1 AND NOT ( 2 ) AND NOT ( 3 )",
          "STIM 2601 = NOT 5 , 0.1",
          "SOUT 1003 = NOT ( 1 AND NOT ( 2 OR 3 ) )"},
         {{"", "1001=1 1003=1"},
          {"", "2601=1"},
          {"1=1", "1=1 1002=1 1003=0"},
          {"2=1", "2=1 1002=0 1003=1"},
          {"2=0 3=1", "2=0 3=1"},
          {"3=0", "3=0 1002=1 1003=0"},
          {"5=1", "5=1 1001=0 2601=0"}},
         Source::Section},

        {"An lsqpg() section is taken over line by line", Variants::ZOnly,
         {"LSQ STR,&X0001", "LSQ OUT,&Y0001"},
         {{"X0001=1", "X0001=1 Y0001=1 V0000=1"}},
         Source::Section},
    };
    // A reference to the static table, so later callers get the same vector without copying it.
    return cases;
}

// The test parameter is a position in Cases().
class ProgramTable : public ::testing::TestWithParam<size_t>
{
};

TEST_P(ProgramTable, Runs)
{
    // Looks up the case by the parameter that the Range below provides.
    const ProgramCase& c = Cases()[GetParam()];
    // Both and ZOnly run on ZLogic; Both then also runs on SLogic, each on its own engine.
    if (c.variants != Variants::SOnly)
        RunCase(c, true);
    if (c.variants != Variants::ZOnly)
        RunCase(c, false);
}

// One test per table entry, from index 0 up to but not including the table size.
INSTANTIATE_TEST_SUITE_P(Logic, ProgramTable, ::testing::Range<size_t>(0, Cases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             std::string name;
                             // Keeps only letters and digits so that the test name is valid;
                             // isalnum gets an unsigned char, because a negative char is not a
                             // valid argument.
                             for (char ch : Cases()[info.param].title)
                                 if (std::isalnum(static_cast<unsigned char>(ch)))
                                     name += ch;
                             // The index prefix keeps names distinct even when two titles agree in
                             // their first 40 kept characters, e.g. "0_STRandOUTcopyaninput".
                             return std::to_string(info.param) + "_" + name.substr(0, 40);
                         });

} // namespace
