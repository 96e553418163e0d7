/*
 * Checks LogicLineCompiler, which turns one SOUT, STIM or SCNT line into instruction tokens ending
 * in OUT, TMR or CNTH, and groups them into LSQ lines. CompileLine runs Tokenize and then Compile
 * on a fresh compiler and collects the tokens, the line type, the diagnostic text, the LSQ lines
 * and the comment. Parameterised suites pin the exact tokens and messages for well-formed, oddly
 * shaped and faulty lines. LsqRun evaluates LSQ lines on a boolean stack, so further tests,
 * including those on random expressions, prove that the compiled lines compute the expression's
 * truth table and respect the stack bound.
 */
#include "LogicLineCompiler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Everything the tests read from one compile, copied out of the compiler so that each call starts
// from a new one.
struct Compiled
{
    std::string output;  // m_output joined by blanks
    LogicLineType type;
    std::string message;
    std::vector<std::string> lsq;
    std::string comment;
};

// Tokenize must run before Compile. The default line number 7 matches the expected messages below.
Compiled CompileLine(const std::string& line, std::int32_t lineNumber = 7)
{
    // The compiler writes its messages to this stream, so an empty string means it reported
    // nothing.
    std::ostringstream diagnostics;
    LogicLineCompiler compiler(diagnostics);
    compiler.Tokenize(line);
    compiler.Compile(lineNumber);
    Compiled result;
    for (const std::string& token : compiler.m_output)
        result.output += (result.output.empty() ? "" : " ") + token;
    result.type = compiler.m_type;
    result.message = diagnostics.str();
    result.lsq = compiler.LsqLines();
    result.comment = compiler.m_comment;
    // Every line, well-formed or not, must leave no pending tokens after Compile.
    EXPECT_TRUE(compiler.m_pending.empty()) << line;  // what still waits at the end is dropped
    return result;
}

// Each message is compared byte for byte, capitalisation included.
const std::string kSout = "Invalid SOUT syntax at line: 7";
const std::string kStim = "Invalid STMR Syntax at line: 7";
const std::string kScnt = "Invalid SCNT syntax at line: 7";
const std::string kTooDeep = "Expression too deeply nested at line: 7";

// output is the expected token list joined by single blanks. An empty message means no diagnostic
// is expected.
struct LineCase
{
    const char* line;
    const char* output;
    LogicLineType type;
    std::string message;
};

// Lets googletest name a failing parameter by the line's text.
void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << c.line;
}

class CompileLineTest : public ::testing::TestWithParam<LineCase>
{
};

TEST_P(CompileLineTest, EmitsTokensAndMessage)
{
    const LineCase& c = GetParam();
    const Compiled r = CompileLine(c.line);
    EXPECT_EQ(r.output, c.output) << c.line;
    EXPECT_EQ(r.type, c.type) << c.line;
    EXPECT_EQ(r.message, c.message) << c.line;
}

// SOUT lines report END as their type, even when they fail with a syntax error.
constexpr auto kOut = LogicLineType::END;
constexpr auto kTmr = LogicLineType::TIMER;
constexpr auto kCnt = LogicLineType::COUNTER;
// Comments, empty lines and unknown keywords leave the type at NONE.
constexpr auto kNone = LogicLineType::NONE;

// For example, "SOUT 1001 = 1 AND -2 OR 3" gives "STR &1 ANDN &2 OR &3 OUT &1001": the first
// operand loads with STR, a leading "-" picks the N form, and the coil comes last. SCNT's second
// token appears twice, once ORed with the first and once loaded alone. Operands clamp like atoi
// does: 99999999999999999999 becomes 2147483647. A minus sign only selects the N form, so
// -2147483648 also ends as &2147483647.
INSTANTIATE_TEST_SUITE_P(
    Statements, CompileLineTest,
    ::testing::Values(
        LineCase{"SOUT 1001 = 1", "STR &1 OUT &1001", kOut, ""},
        LineCase{"SOUT 1001 = 1 AND -2 OR 3", "STR &1 ANDN &2 OR &3 OUT &1001", kOut, ""},
        LineCase{"sout 1001=-1 ;note", "STRN &1 OUT &1001", kOut, ""},
        LineCase{"SOUT 1001 = ( 1 OR 2 ) AND ( 3 OR 4 )",
                 "STR &1 OR &2 STR &3 OR &4 ANDS OUT &1001", kOut, ""},
        LineCase{"SOUT 1001 = 1 AND NOT ( 2 OR 3 )", "STR &1 STR &2 OR &3 NOT ANDS OUT &1001",
                 kOut, ""},
        LineCase{"STIM 2601 = 5 AND 6 , 1.5", "STR &5 AND &6 TMR &2601,1.5", kTmr, ""},
        LineCase{"SCNT 2701 = 10 , 11 , 12 , 5",
                 "STR &10 OR &11 STR &11 STR &12 CNTH &2701,5", kCnt, ""},
        // Tokens glued to "(),=;", blanks and tabs anywhere, keywords in any case.
        LineCase{"SOUT 1001=1 AND(2 OR 3)", "STR &1 STR &2 OR &3 ANDS OUT &1001", kOut, ""},
        LineCase{" \tSOUT   1001\t\t=  1   OR\t2  ", "STR &1 OR &2 OUT &1001", kOut, ""},
        LineCase{"Stim 2601=5,1.5", "STR &5 TMR &2601,1.5", kTmr, ""},
        LineCase{"scnt 2701=10,11,12,5", "STR &10 OR &11 STR &11 STR &12 CNTH &2701,5", kCnt,
                 ""},
        // Tokens after the preset are ignored.
        LineCase{"STIM 2601 = 1 , 1.5 , 9", "STR &1 TMR &2601,1.5", kTmr, ""},
        LineCase{"SCNT 2701 = 10 , 11 , 12 , 5 , 99", "STR &10 OR &11 STR &11 STR &12 CNTH &2701,5",
                 kCnt, ""},
        // Operands read like atoi; lower-case words are operands, not operators.
        LineCase{"SOUT 1001 = 12abc OR X5", "STR &12 OR &0 OUT &1001", kOut, ""},
        LineCase{"SOUT 1001 = -0", "STR &0 OUT &1001", kOut, ""},
        LineCase{"SOUT 1001 = +7", "STR &7 OUT &1001", kOut, ""},
        LineCase{"SOUT 1001 = 99999999999999999999", "STR &2147483647 OUT &1001", kOut, ""},
        LineCase{"SOUT 1001 = -99999999999999999999", "STRN &2147483647 OUT &1001", kOut, ""},
        LineCase{"SOUT 1001 = -2147483648 OR 2147483647", "STRN &2147483647 OR &2147483647 OUT &1001",
                 kOut, ""},
        // A well-formed expression: NOT before an operand loads it inverted like "-", and
        // NOT, ANDS and ORS in front of a "(" are emitted at its own ")".
        LineCase{"SOUT 1001 = NOT 0", "STRN &0 OUT &1001", kOut, ""},
        LineCase{"SOUT 1001 = NOT NOT 5", "STR &5 OUT &1001", kOut, ""},
        LineCase{"SOUT 1001 = 1 AND NOT 5 OR NOT -6", "STR &1 ANDN &5 OR &6 OUT &1001", kOut, ""},
        LineCase{"SOUT 1001 = NOT ( 1 OR 2 ) AND 3", "STR &1 OR &2 NOT AND &3 OUT &1001", kOut,
                 ""},
        LineCase{"SOUT 1001 = ( ( 1 ) )", "STR &1 OUT &1001", kOut, ""},
        LineCase{"SOUT 1001 = 1 OR NOT ( 2 AND ( 3 OR NOT 4 ) )",
                 "STR &1 STR &2 STR &3 ORN &4 ANDS NOT ORS OUT &1001", kOut, ""},
        LineCase{"SOUT 1001 = NOT ( NOT ( 1 ) OR -2 ) OR 4", "STR &1 NOT ORN &2 NOT OR &4 OUT &1001",
                 kOut, ""},
        LineCase{"SOUT 1001 = NOT NOT ( 1 OR 2 )", "STR &1 OR &2 OUT &1001", kOut, ""},
        // Lines of other shapes keep what the plain left-to-right pass makes of them,
        // without a message: a ")" takes the most recently deferred operator, NOT before
        // an operand is an instruction of its own.
        LineCase{"SOUT 1001 = 1 AND NOT", "STR &1 NOT ANDS OUT &1001", kOut, ""},
        LineCase{"sout 1001 = 1 and 2", "STR &1 &0 &2 OUT &1001", kOut, ""},
        LineCase{"SOUT 1001 = 1 NOT 2", "STR &1 NOT &2 OUT &1001", kOut, ""},
        LineCase{"SOUT 1001 = NOT 5 6", "STR NOT &5 &6 OUT &1001", kOut, ""},
        LineCase{"SOUT 1001 = NOT -5 OR", "STR NOT &-5 OR OUT &1001", kOut, ""},
        LineCase{"SOUT 1001 = NOT", "STR NOT OUT &1001", kOut, ""},
        LineCase{"SOUT 1001 = 1 AND ( ( 2 AND 3 ) OR 4 ) 5",
                 "STR &1 STR &2 AND &3 ANDS OR &4 &5 OUT &1001", kOut, ""},
        LineCase{"SOUT 1001 = 1 AND NOT ( 2 ) AND NOT ( 3 ) OR",
                 "STR &1 STR &2 NOT STR &3 NOT OR ANDS OUT &1001", kOut, ""},
        LineCase{"SOUT 1001 = 1 ( 2 )", "STR &1 STR &2 OUT &1001", kOut, ""},
        LineCase{"SOUT 1001 =", "STR OUT &1001", kOut, ""},
        LineCase{"STIM 2601 = , 5", "STR TMR &2601,5", kTmr, ""},
        LineCase{"STIM , 5", "STR TMR &,,5", kTmr, ""},
        // Comments, empty lines and other keywords give nothing and say nothing.
        LineCase{"SOUT 1001 = 1 ; AND 2", "STR &1 OUT &1001", kOut, ""},
        LineCase{"; SOUT 1001 = 1", "", kNone, ""},
        LineCase{"", "", kNone, ""},
        LineCase{" \t ", "", kNone, ""},
        LineCase{"SSET 1001 = 1", "", kNone, ""},
        LineCase{"SOUTX 1001 = 1", "", kNone, ""}));

// The type is still set from the keyword, but no tokens are emitted and the message names the
// line.
INSTANTIATE_TEST_SUITE_P(
    SyntaxErrors, CompileLineTest,
    ::testing::Values(
        // Unbalanced parentheses.
        LineCase{"SOUT 1001 = ( 1 OR 2", "", kOut, kSout},
        LineCase{"SOUT 1001 = 1 OR 2 )", "", kOut, kSout},
        LineCase{"SOUT 1001 = 1 AND NOT ( 2", "", kOut, kSout},
        LineCase{"SOUT 1001 = ( 1 ) ) AND ( 2", "", kOut, kSout},
        LineCase{"STIM 2601 = ( 1 , 5", "", kTmr, kStim},
        // No coil, no preset, too few counter tokens.
        LineCase{"SOUT", "", kOut, kSout},
        LineCase{"SOUT ; 1001 = 1", "", kOut, kSout},
        LineCase{"STIM 2601 = 1", "", kTmr, kStim},
        LineCase{"STIM 2601 = 1 ,", "", kTmr, kStim},
        LineCase{"SCNT 2701 = 1 , 2 , 3", "", kCnt, kScnt},
        LineCase{"SCNT 2701 = 10 , 11 , 12 ,", "", kCnt, kScnt}));

// The LSQ lines that the loader makes of a line, without "LSQ ", joined by " / ".
std::string JoinedLsq(const Compiled& compiled)
{
    // substr(4) drops "LSQ ", so "LSQ STR,&1" appears as "STR,&1". Every line from LsqLines must
    // therefore start with those four characters.
    std::string joined;
    for (const std::string& line : compiled.lsq)
        joined += (joined.empty() ? "" : " / ") + line.substr(4);
    return joined;
}

// lsq is the expected JoinedLsq text.
struct LsqCase
{
    const char* line;
    const char* lsq;
};

void PrintTo(const LsqCase& c, std::ostream* os)
{
    *os << c.line;
}

class CompileToLsqTest : public ::testing::TestWithParam<LsqCase>
{
};

TEST_P(CompileToLsqTest, MakesTheseLines)
{
    const Compiled r = CompileLine(GetParam().line);
    EXPECT_EQ(JoinedLsq(r), GetParam().lsq);
    // None of these lines may produce a diagnostic.
    EXPECT_EQ(r.message, "");
}

// Well-formed lines compute what they say.
INSTANTIATE_TEST_SUITE_P(
    WellFormed, CompileToLsqTest,
    ::testing::Values(
        LsqCase{"SOUT 1001 = 1 AND NOT ( 2 ) AND NOT ( 3 )",
                "STR,&1 / STR,&2 / NOT / ANDS / STR,&3 / NOT / ANDS / OUT,&1001"},
        LsqCase{"SOUT 1001 = NOT 5", "STRN,&5 / OUT,&1001"},
        LsqCase{"STIM 2601 = NOT 5 , 0.1", "STRN,&5 / TMR,&2601,0.1"},
        LsqCase{"SOUT 1001 = NOT ( 1 AND NOT ( 2 OR 3 ) )",
                "STR,&1 / STR,&2 / OR,&3 / NOT / ANDS / NOT / OUT,&1001"},
        LsqCase{"SOUT 1001 = 1 AND ( ( 2 AND 3 ) OR 4 )",
                "STR,&1 / STR,&2 / AND,&3 / OR,&4 / ANDS / OUT,&1001"},
        LsqCase{"SOUT 1001 = ( 1 OR 2 ) AND NOT 3", "STR,&1 / OR,&2 / ANDN,&3 / OUT,&1001"},
        LsqCase{"SOUT 1001 = NOT -5", "STR,&5 / OUT,&1001"}));

// Lines of odd shape keep the output of the plain left-to-right pass, byte for byte.
INSTANTIATE_TEST_SUITE_P(
    OddShapes, CompileToLsqTest,
    ::testing::Values(LsqCase{"SOUT 1001 = 1 AND", "STR,&1 / AND / OUT,&1001"},
                      LsqCase{"SOUT 1001", "STR / OUT,&1001"},
                      LsqCase{"SOUT 1001 = AND 1", "STR / AND,&1 / OUT,&1001"},
                      LsqCase{"SOUT 1001 = 1 2", "STR,&1,&2 / OUT,&1001"},
                      LsqCase{"SOUT 1001 = ( )", "STR / OUT,&1001"},
                      LsqCase{"sout 1001 = and", "STR,&0 / OUT,&1001"}));

// The LSQ lines must follow the token order exactly, including NOT before ANDS for a negated
// group.
TEST(LogicLineCompilerTest, LsqLinesFollowTheInstructionTokens)
{
    EXPECT_EQ(CompileLine("SOUT 1001 = ( 1 OR 2 ) AND NOT ( 3 OR -4 )").lsq,
              (std::vector<std::string>{"LSQ STR,&1", "LSQ OR,&2", "LSQ STR,&3", "LSQ ORN,&4",
                                        "LSQ NOT", "LSQ ANDS", "LSQ OUT,&1001"}));
    EXPECT_EQ(CompileLine("STIM 2601 = 5 AND 6 , 1.5").lsq,
              (std::vector<std::string>{"LSQ STR,&5", "LSQ AND,&6", "LSQ TMR,&2601,1.5"}));
    EXPECT_EQ(CompileLine("SCNT 2701 = 10 , 11 , 12 , 5").lsq,
              (std::vector<std::string>{"LSQ STR,&10", "LSQ OR,&11", "LSQ STR,&11", "LSQ STR,&12",
                                        "LSQ CNTH,&2701,5"}));

    LogicLineCompiler compiler;
    // Each instruction token opens a new LSQ line, and the operand tokens after it are appended
    // with commas. "&9" comes before any instruction, so it is dropped; "NOT" then takes both "&5"
    // and "1.5".
    compiler.m_output = {"&9", "STR", "&1", "NOT", "&5", "1.5"};
    EXPECT_EQ(compiler.LsqLines(), (std::vector<std::string>{"LSQ STR,&1", "LSQ NOT,&5,1.5"}));
}

TEST(LogicLineCompilerTest, CommentKeepsEveryTokenFromTheSemicolon)
{
    // The comment keeps every token from ";" onwards, each followed by one blank. Original spacing
    // is lost, and "(" and ")" become tokens of their own, giving "; note here ( 1 ) ".
    const Compiled r = CompileLine("SOUT 1001 = 1 ;note  here(1)");
    EXPECT_EQ(r.output, "STR &1 OUT &1001");
    EXPECT_EQ(r.comment, "; note here ( 1 ) ");
    EXPECT_EQ(CompileLine("; SOUT 1001 = 1").comment, "; SOUT 1001 = 1 ");
}

// Unlike SplitLine, Split returns the number of pieces it appended, not the list's size.
TEST(LogicLineCompilerTest, SplitKeepsEmptyPiecesBetweenSeparators)
{
    struct SplitCase
    {
        const char* text;
        std::vector<std::string> pieces;
    };
    // Blanks and tabs both separate pieces. A leading separator or two separators in a row give an
    // empty piece, a trailing one gives none, and "" gives no pieces at all.
    const SplitCase cases[] = {
        {"a b", {"a", "b"}},
        {"a  b", {"a", "", "b"}},
        {" a\tb ", {"", "a", "b"}},
        {"\t\t", {"", ""}},
        {"", {}},
        {"ab", {"ab"}},
    };
    for (const SplitCase& c : cases)
    {
        std::vector<std::string> list{"kept"};
        EXPECT_EQ(LogicLineCompiler::Split(list, c.text), static_cast<int>(c.pieces.size()))
            << c.text;
        std::vector<std::string> expected{"kept"};
        expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
        EXPECT_EQ(list, expected) << c.text;
    }
}

TEST(LogicLineCompilerTest, TokenizeSeparatesTheFiveTokenCharacters)
{
    LogicLineCompiler compiler;
    compiler.Tokenize("SOUT 1=(2,3);x");
    // Each of "=", "(", ",", ")" and ";" becomes a token of its own. Two of them side by side
    // leave an empty token between them, as after "=" and after ")", so Compile must pass over
    // empty tokens.
    EXPECT_EQ(compiler.m_tokens,
              (std::vector<std::string>{"SOUT", "1", "=", "", "(", "2", ",", "3", ")", "", ";",
                                        "x"}));
}

TEST(LogicLineCompilerTest, NewCompilerAndToString)
{
    LogicLineCompiler compiler;
    EXPECT_EQ(compiler.m_type, LogicLineType::NONE);
    // m_typeNames is indexed by the enum's value, so index 10 must be COUNTER.
    EXPECT_EQ(compiler.m_typeNames[0], "NONE");
    EXPECT_EQ(compiler.m_typeNames[static_cast<int>(LogicLineType::END)], "END");
    EXPECT_EQ(compiler.m_typeNames[10], "COUNTER");
    EXPECT_TRUE(compiler.m_output.empty());
    EXPECT_EQ(LogicLineCompiler::ToString(-5), "-5");
    // The most negative int must come out as its full decimal text.
    EXPECT_EQ(LogicLineCompiler::ToString(-2147483647 - 1), "-2147483648");
}

TEST(LogicLineCompilerTest, MessageCarriesTheLineNumber)
{
    // The message carries whatever number was passed to Compile, negative ones included.
    EXPECT_EQ(CompileLine("SCNT 1", 42).message, "Invalid SCNT syntax at line: 42");
    EXPECT_EQ(CompileLine("STIM 1 = 2", -3).message, "Invalid STMR Syntax at line: -3");
}

// --- The compiled lines compute the function that the line says --------------------------

// Runs LSQ lines over a boolean stack the way the interpreter does, for the instructions
// that the compiler emits. Signals are plain decimal numbers.
struct LsqRun
{
    // The back of the vector is the top of the stack.
    std::vector<bool> stack;
    // Signals not yet seen read as false, since operator[] inserts false.
    std::map<int, bool> signals;
    // TMR and CNTH have no output in this model, so their inputs are recorded here for the tests
    // to compare.
    std::vector<bool> popped;  // inputs taken by TMR and CNTH, in pop order
    // Set when a pop finds the stack empty; that pop yields false, so the run still finishes.
    bool underflow = false;
    // The highest stack size reached after any push, compared with the compiler's bound.
    std::size_t maxDepth = 0;

    bool Pop()
    {
        if (stack.empty())
        {
            underflow = true;
            return false;
        }
        const bool v = stack.back();
        stack.pop_back();
        return v;
    }
    void Push(bool v)
    {
        stack.push_back(v);
        maxDepth = std::max(maxDepth, stack.size());
    }
    void Run(const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines)
        {
            const std::size_t amp = line.find('&');
            // The mnemonic is the text from the fifth character up to the first comma. When there
            // is no comma, npos - 4 is still huge and substr takes the rest: "LSQ ANDS" gives
            // "ANDS".
            const std::string mnemonic = line.substr(4, line.find(',') - 4);
            // The signal number follows "&". Lines without "&" get -1 and read as false.
            const int signal = amp == std::string::npos ? -1 : std::atoi(line.c_str() + amp + 1);
            const bool value = signal >= 0 && signals[signal];
            // Comparing the value with "is the N form" flips it only for STRN, ANDN and ORN.
            if (mnemonic == "STR" || mnemonic == "STRN")
                Push(value != (mnemonic == "STRN"));
            else if (mnemonic == "AND" || mnemonic == "ANDN")
                Push(Pop() && (value != (mnemonic == "ANDN")));
            else if (mnemonic == "OR" || mnemonic == "ORN")
                Push(Pop() || (value != (mnemonic == "ORN")));
            else if (mnemonic == "ANDS")
            {
                // The top entry is the right-hand block, so it is popped first and combined with
                // the one beneath it.
                const bool b = Pop();
                Push(Pop() && b);
            }
            else if (mnemonic == "ORS")
            {
                const bool b = Pop();
                Push(Pop() || b);
            }
            else if (mnemonic == "NOT")
                Push(!Pop());
            else if (mnemonic == "OUT")
                signals[signal] = Pop();
            else if (mnemonic == "TMR")
                popped.push_back(Pop());
            else if (mnemonic == "CNTH")
                for (int i = 0; i < 3; ++i)
                    popped.push_back(Pop());
            else
                ADD_FAILURE() << "unexpected line " << line;
        }
    }
};

// expected reads indexes 1..4, matching signal numbers; index 0 is unused.
struct FunctionCase
{
    const char* expression;
    std::function<bool(const std::array<bool, 5>&)> expected;  // inputs 1..4
};

TEST(LogicLineCompilerTest, OutputComputesTheExpression)
{
    // AND and OR have equal rank and combine left to right, so "1 OR 2 AND 3" means (1 OR 2) AND
    // 3.
    const FunctionCase cases[] = {
        {"1 OR 2 AND 3", [](auto s) { return (s[1] || s[2]) && s[3]; }},
        {"1 AND 2 OR 3", [](auto s) { return (s[1] && s[2]) || s[3]; }},
        {"1 AND ( ( 2 AND 3 ) OR 4 )", [](auto s) { return s[1] && ((s[2] && s[3]) || s[4]); }},
        {"1 AND NOT ( 2 ) AND NOT ( 3 )", [](auto s) { return s[1] && !s[2] && !s[3]; }},
        {"1 OR NOT ( 2 AND ( 3 OR NOT 4 ) )",
         [](auto s) { return s[1] || !(s[2] && (s[3] || !s[4])); }},
        {"-1 AND NOT -2 OR NOT 3", [](auto s) { return (!s[1] && s[2]) || !s[3]; }},
        {"NOT NOT 1 AND NOT NOT ( 2 OR 3 )", [](auto s) { return s[1] && (s[2] || s[3]); }},
        {"( ( 1 ) ) AND ( 2 ) OR NOT ( NOT ( NOT 3 ) )",
         [](auto s) { return (s[1] && s[2]) || !s[3]; }},
        {"( 1 OR 2 ) AND ( 3 OR 4 )", [](auto s) { return (s[1] || s[2]) && (s[3] || s[4]); }},
        {"NOT ( 1 OR 2 ) AND 3", [](auto s) { return !(s[1] || s[2]) && s[3]; }},
        {"1 AND NOT ( 2 OR -3 )", [](auto s) { return s[1] && !(s[2] || !s[3]); }},
        {"-1 AND -2 OR -3", [](auto s) { return (!s[1] && !s[2]) || !s[3]; }},
        {"NOT ( NOT ( 1 ) OR -2 ) OR 4", [](auto s) { return !(!s[1] || !s[2]) || s[4]; }},
        {"1 AND ( 2 OR ( 3 AND ( 4 OR 1 ) ) )",
         [](auto s) { return s[1] && (s[2] || (s[3] && (s[4] || s[1]))); }},
        {"( ( 1 ) ) AND ( 2 ) OR ( 3 AND 4 )", [](auto s) { return (s[1] && s[2]) || (s[3] && s[4]); }},
    };
    for (const FunctionCase& c : cases)
    {
        const Compiled r = CompileLine(std::string("SOUT 1001 = ") + c.expression);
        ASSERT_EQ(r.message, "") << c.expression;
        // Bit i-1 of bits is signal i, so the 16 values cover every input combination. For
        // example, bits 5 sets signals 1 and 3.
        for (int bits = 0; bits < 16; ++bits)
        {
            std::array<bool, 5> s{};
            LsqRun run;
            for (int i = 1; i <= 4; ++i)
                run.signals[i] = s[i] = (bits >> (i - 1)) & 1;
            // After the run, the stack must be exactly {true}. So the compiled lines pop only what
            // they pushed, and OUT consumes their single result.
            run.Push(true);  // something already on the stack must stay as it was
            run.Run(r.lsq);
            EXPECT_EQ(run.signals[1001], c.expected(s)) << c.expression << " inputs " << bits;
            EXPECT_FALSE(run.underflow) << c.expression;
            EXPECT_EQ(run.stack, std::vector<bool>{true}) << c.expression;
        }
    }
}

// Random well-formed expressions over the signals 1..6, each with its truth table: bit k
// of a table is the expression's value when signal n is bit n-1 of k. Parentheses nest
// to kMaxNesting; NOT (once, twice or three times) stands before operands and groups.
class RandomExpression
{
public:
    // Six signals give 2^6 = 64 input combinations, one per bit of a uint64_t truth table.
    static constexpr int kSignals = 6;
    static constexpr int kMaxNesting = 4;

    // A fixed seed makes the sequence of expressions the same on every run.
    explicit RandomExpression(unsigned seed) : m_random(seed) {}

    // A new expression: its tokens joined by random blanks (none, at times, around
    // parentheses) and its truth table.
    std::pair<std::string, std::uint64_t> Next()
    {
        // Expression fills m_tokens while it computes the table, so the list must start empty.
        m_tokens.clear();
        const std::uint64_t table = Expression(0, false);
        std::string text;
        for (std::size_t i = 0; i < m_tokens.size(); ++i)
        {
            // Blanks next to a parenthesis are left out one time in three, which exercises
            // Tokenize's splitting of glued parentheses. Elsewhere, "\t " is used one time in
            // four.
            const bool paren = m_tokens[i] == "(" || m_tokens[i] == ")" ||
                               (i > 0 && (m_tokens[i - 1] == "(" || m_tokens[i - 1] == ")"));
            if (i > 0)
                text += paren && Pick(3) == 0 ? "" : Pick(4) == 0 ? "\t " : " ";
            text += m_tokens[i];
        }
        return {text, table};
    }

    // What the expressions so far have held, so that the test can show it covered them.
    int deepest = 0;
    // Each counter counts terms of that shape over all expressions generated so far, and the test
    // requires minimum counts at the end.
    int notBeforeOperand = 0;
    int notBeforeNegativeOperand = 0;
    int notBeforeGroup = 0;
    int notInsideNotGroup = 0;
    int repeatedNot = 0;

private:
    // Returns a value in 0..n-1 taken from the generator.
    unsigned Pick(unsigned n) { return m_random() % n; }

    // Bit k is set when signal is on in input k. Signal 1 gives 0xAAAAAAAAAAAAAAAA, and signal 2
    // gives 0xCCCCCCCCCCCCCCCC.
    static std::uint64_t SignalTable(int signal)
    {
        std::uint64_t table = 0;
        for (int k = 0; k < 64; ++k)
            if ((k >> (signal - 1)) & 1)
                table |= std::uint64_t{1} << k;
        return table;
    }

    // Adds zero to three more terms. Each term is folded into the running table by AND or OR in
    // order, which is how the compiled lines must evaluate too.
    std::uint64_t Expression(int nesting, bool insideNot)
    {
        std::uint64_t table = Term(nesting, insideNot);
        for (unsigned more = Pick(4); more > 0; --more)
        {
            const bool isAnd = Pick(2) == 0;
            m_tokens.push_back(isAnd ? "AND" : "OR");
            const std::uint64_t term = Term(nesting, insideNot);
            table = isAnd ? (table & term) : (table | term);  // left to right, equal rank
        }
        return table;
    }

    std::uint64_t Term(int nesting, bool insideNot)
    {
        // Rolls 0..8 give no NOT (9 in 20), 9..15 one (7 in 20), 16..18 two (3 in 20), and 19
        // three.
        const unsigned roll = Pick(20);
        const int nots = roll < 9 ? 0 : roll < 16 ? 1 : roll < 19 ? 2 : 3;
        for (int i = 0; i < nots; ++i)
            m_tokens.push_back("NOT");
        repeatedNot += nots > 1;
        std::uint64_t table;
        // A group is opened with chance 2 in 5, and only below kMaxNesting, so nesting never goes
        // deeper than that.
        if (nesting < kMaxNesting && Pick(5) < 2)
        {
            notBeforeGroup += nots > 0;
            notInsideNotGroup += nots > 0 && insideNot;
            deepest = std::max(deepest, nesting + 1);
            m_tokens.push_back("(");
            // The flag stays set inside any group that has a NOT before it or before an enclosing
            // group.
            table = Expression(nesting + 1, insideNot || nots > 0);
            m_tokens.push_back(")");
        }
        else
        {
            const int signal = 1 + static_cast<int>(Pick(kSignals));
            const bool minus = Pick(4) == 0;
            notBeforeOperand += nots > 0;
            notBeforeNegativeOperand += nots > 0 && minus;
            m_tokens.push_back((minus ? "-" : "") + std::to_string(signal));
            // A leading "-" negates the operand, so its table is inverted bit for bit.
            table = minus ? ~SignalTable(signal) : SignalTable(signal);
        }
        // An odd number of NOTs inverts the table; an even number cancels out.
        return nots % 2 ? ~table : table;
    }

    std::mt19937 m_random;
    std::vector<std::string> m_tokens;
};

TEST(LogicLineCompilerTest, RandomWellFormedExpressionsComputeTheirFunction)
{
    RandomExpression generator(20261212);
    for (int n = 0; n < 1000; ++n)
    {
        const auto [expression, table] = generator.Next();
        const Compiled coil = CompileLine("SOUT 1001 = " + expression);
        // The same expression as a timer input checks that TMR receives exactly the expression's
        // value.
        const Compiled timer = CompileLine("STIM 2601 = " + expression + " , 1.5");
        ASSERT_EQ(coil.message + timer.message, "") << expression;
        for (int k = 0; k < 64; ++k)
        {
            const bool expected = (table >> k) & 1;
            // The low bit of k alternates the entry below between false and true, so both values
            // are checked as untouched.
            const bool below = k % 2;  // an entry already on the stack must stay as it was
            LsqRun coilRun;
            LsqRun timerRun;
            for (int signal = 1; signal <= RandomExpression::kSignals; ++signal)
                coilRun.signals[signal] = timerRun.signals[signal] = (k >> (signal - 1)) & 1;
            coilRun.Push(below);
            timerRun.Push(below);
            coilRun.Run(coil.lsq);
            timerRun.Run(timer.lsq);
            const bool same = coilRun.signals[1001] == expected &&
                              timerRun.popped == std::vector<bool>{expected} &&
                              coilRun.stack == std::vector<bool>{below} &&
                              timerRun.stack == std::vector<bool>{below} &&
                              !coilRun.underflow && !timerRun.underflow;
            // Only the first failing input is reported for each expression, keeping one failure
            // per expression.
            if (!same)
            {
                ADD_FAILURE() << expression << " with inputs " << k << " should give "
                              << expected << "; compiled: " << JoinedLsq(coil);
                break;
            }
        }
    }
    // The counters show that the fixed seed really produced the deepest nesting and every NOT
    // placement the compiler must handle.
    EXPECT_EQ(generator.deepest, RandomExpression::kMaxNesting);
    EXPECT_GT(generator.notBeforeOperand, 100);
    EXPECT_GT(generator.notBeforeNegativeOperand, 10);
    EXPECT_GT(generator.notBeforeGroup, 100);
    EXPECT_GT(generator.notInsideNotGroup, 10);
    EXPECT_GT(generator.repeatedNot, 10);
}

TEST(LogicLineCompilerTest, TimerAndCounterInputsReachTheirInstructions)
{
    const Compiled timer = CompileLine("STIM 2601 = 1 AND NOT ( 2 OR 3 ) , 1.5");
    const Compiled counter = CompileLine("SCNT 2701 = 1 , 2 , 3 , 5");
    for (int bits = 0; bits < 8; ++bits)
    {
        const bool a = bits & 1, b = bits & 2, c = bits & 4;
        LsqRun t;
        t.signals = {{1, a}, {2, b}, {3, c}};
        t.Run(timer.lsq);
        // The timer's one input is the whole expression, and nothing may remain on the stack.
        EXPECT_EQ(t.popped, (std::vector<bool>{a && !(b || c)}));
        EXPECT_TRUE(t.stack.empty());

        LsqRun n;
        n.signals = {{1, a}, {2, b}, {3, c}};
        n.Run(counter.lsq);
        // CNTH pops reset, then up/down, then the count input.
        EXPECT_EQ(n.popped, (std::vector<bool>{c, b, a || b}));
        EXPECT_FALSE(n.underflow);
        EXPECT_TRUE(n.stack.empty());
    }
}

// --- Bounds ----------------------------------------------------------------------------

std::string Nested(int groups)
{
    // Nested(2) gives "SOUT 1001 = 1 AND ( 1 AND ( 1 ) )". Each group follows an AND and keeps its
    // left side on the stack.
    std::string line = "SOUT 1001 = 1";
    for (int i = 0; i < groups; ++i)
        line += " AND ( 1";
    for (int i = 0; i < groups; ++i)
        line += " )";
    return line;
}

TEST(LogicLineCompilerTest, StackDepthIsBoundedByTheInterpreterStack)
{
    // n nested groups after AND need n + 1 entries.
    const Compiled fits = CompileLine(Nested(LogicLineCompiler::kMaxStackDepth - 1));
    // kMaxStackDepth - 1 groups need exactly kMaxStackDepth entries, which is still allowed, so
    // the measured depth must equal the bound.
    EXPECT_EQ(fits.message, "");
    LsqRun run;
    run.signals[1] = true;
    run.Run(fits.lsq);
    EXPECT_EQ(run.maxDepth, static_cast<std::size_t>(LogicLineCompiler::kMaxStackDepth));
    EXPECT_TRUE(run.signals[1001]);

    // One more group exceeds the bound. All output is dropped, but the type stays END.
    const Compiled tooDeep = CompileLine(Nested(LogicLineCompiler::kMaxStackDepth));
    EXPECT_EQ(tooDeep.message, kTooDeep);
    EXPECT_EQ(tooDeep.output, "");
    EXPECT_EQ(tooDeep.type, LogicLineType::END);

    // substr(12) drops "SOUT 1001 = ", leaving "1 AND ( 1 ...". Forty groups as a timer input must
    // also exceed the bound.
    EXPECT_EQ(CompileLine("STIM 2601 = " + Nested(40).substr(12) + " , 1").message, kTooDeep);
}

TEST(LogicLineCompilerTest, HugeAndDeeplyNestedLinesDoNotCrash)
{
    // The nesting check must report the error even for 200000 groups.
    EXPECT_EQ(CompileLine(Nested(200000)).message, kTooDeep);

    // Groups that open an expression need no stack entry of their own.
    std::string line = "SOUT 1001 = " + std::string(200000, '(') + "-3" + std::string(200000, ')');
    // The groups come before any operand, so they push no entries of their own, and only the
    // inverted load and the coil remain.
    EXPECT_EQ(CompileLine(line).output, "STRN &3 OUT &1001");

    // Only opening parentheses, or only closing ones, are unbalanced, so both get the SOUT syntax
    // message.
    EXPECT_EQ(CompileLine("SOUT 1001 = " + std::string(500000, '(')).message, kSout);
    EXPECT_EQ(CompileLine("SOUT 1001 = 1" + std::string(500000, ')')).message, kSout);

    std::string wide = "SOUT 1001 = 1";
    for (int i = 0; i < 100000; ++i)
        wide += " OR -2";
    const Compiled r = CompileLine(wide);
    EXPECT_EQ(r.message, "");
    // STR &1, then one ORN line for each of the 100000 "OR -2", then OUT gives 100002 LSQ lines.
    EXPECT_EQ(r.lsq.size(), 100002u);
}
}  // namespace
