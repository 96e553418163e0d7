#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

// The statement a logic line holds. The values are fixed: they are the indexes of
// LogicLineCompiler::m_typeNames. Only NONE, END (SOUT), TIMER (STIM) and COUNTER (SCNT)
// are ever set by the compiler.
enum class LogicLineType : std::int32_t
{
    NONE = 0,
    START = 1,
    END = 2,
    AND = 3,
    OR = 4,
    COMM = 5,
    ARG = 6,
    RUNG = 7,
    ERUNG = 8,
    TIMER = 9,
    COUNTER = 10,
};

// Compiles one logic line of ".PROGRAM spg()" (SOUT, STIM or SCNT over decimal signal
// numbers, an optional ";" comment) into instruction and operand tokens for the boolean
// stack of the LSQ interpreter. One compiler per line: construct, Tokenize, Compile, then
// read m_output (or LsqLines). The line is taken as raw 8-bit text; nothing is decoded.
//
// Expressions: signal numbers read like atoi (saturated at +-2147483647; "-n" is the
// inverse of n), AND and OR of equal rank evaluated left to right, NOT in front of an
// operand or a "(", and parentheses. A well-formed expression compiles into exactly that
// function and leaves the interpreter's stack as it found it: the NOT and the ANDS/ORS
// in front of a "(" are emitted at its own ")", and "NOT n" loads like "-n". Lines of
// any other shape ("1 AND", "1 2", "( )", a SOUT with only its coil) compile by one plain
// left-to-right pass, in which an AND or OR in front of "(" or NOT, and a NOT in front of
// "(", waits for the next ")" (the most recent one first) and only one waiting operator is
// emitted at the end; programs rely on what that pass emits. Two kinds of line yield no
// output and one message on the diagnostics stream, without a line end: unbalanced
// parentheses, and output that would need more than kMaxStackDepth stack entries.
// Nothing is ever thrown; no input makes the compiler recurse.
class LogicLineCompiler
{
public:
    // The interpreter's boolean stack holds this many entries; deeper lines are refused.
    static constexpr int kMaxStackDepth = 32;

    // Type NONE, the eleven type names filled, every list and string empty. Messages go
    // to `diagnostics`, which must outlive the compiler.
    explicit LogicLineCompiler(std::ostream& diagnostics);
    LogicLineCompiler();  // messages go to std::cerr

    // Splits `line` into m_tokens: blanks and tabs separate tokens, and each of "(),=;"
    // is a token by itself. Empties m_tokens and m_comment first.
    void Tokenize(std::string line);

    // Appends to `list` the pieces of `text` between blanks and tabs, an empty piece for
    // each separator that follows another separator or starts the text, none for a
    // separator at the end. Returns the number of pieces appended.
    static std::int32_t Split(std::vector<std::string>& list, std::string text);

    // Removes the empty and the comment tokens from m_tokens (the comment goes to
    // m_comment), recognises the keyword (letters compared as capitals) and replaces
    // m_output with the compiled tokens. `lineNumber` appears only in messages.
    // An unknown keyword, an empty line or a comment line gives type NONE, no output and
    // no message.
    void Compile(std::int32_t lineNumber);

    // Compiles tokens first..last (inclusive) as an expression and appends its tokens to
    // m_output, starting with "STR" or "STRN" (an empty range emits only "STR"). Returns false,
    // appending nothing, when the parentheses do not pair up or the output would need too
    // deep a stack; it writes no message itself. Positions outside m_tokens are left out.
    bool CompileExpression(std::int32_t first, std::int32_t last);

    // The decimal text of `value`, with a leading "-" when it is negative.
    static std::string ToString(std::int32_t value);

    // The LSQ instruction lines of m_output, as the interpreter reads them: each
    // instruction token starts a line "LSQ " + token, each other token is appended to the
    // line before it after a ",". Tokens before the first instruction are dropped.
    std::vector<std::string> LsqLines() const;

    // True for the twelve instruction tokens that the compiler emits.
    static bool IsInstruction(const std::string& token);

    LogicLineType m_type;
    std::int32_t m_lineNumber;
    std::array<std::string, 11> m_typeNames;
    std::vector<std::string> m_tokens;
    std::string m_target;
    std::string m_timerPreset;
    std::string m_countUp;
    std::string m_countDown;
    std::string m_countReset;
    std::string m_counterPreset;
    // Operators deferred to a ")" or the end of the expression. Empty after every Compile:
    // in a line of odd shape, operators still waiting at the end beyond the one emitted
    // are dropped.
    std::vector<std::string> m_pending;
    std::string m_comment;
    std::vector<std::string> m_output;

private:
    void SyntaxError(const char* message);
    // Compiles tokens 3..last as the statement's expression; on failure writes the
    // statement's syntax message (or the depth message) and returns false.
    bool CompileStatementExpression(std::int64_t last, const char* syntaxMessage);
    // Compiles tokens from..to of an expression whose parentheses pair up into `out`, as
    // the function it says; false (with `out` and m_pending to be discarded) when the
    // tokens are no well-formed expression.
    bool CompileWellFormed(std::int64_t from, std::int64_t to, std::vector<std::string>& out);
    // Compiles tokens from..to into `out` by the plain left-to-right pass, whatever their shape.
    void CompileLeftToRight(std::int64_t from, std::int64_t to, std::vector<std::string>& out);
    // Reads an operand token as atoi would, saturating instead of overflowing.
    static std::int64_t ReadOperand(const std::string& token);

    std::ostream* m_diagnostics;
    // Set by CompileExpression when it refused an expression for its depth.
    bool m_tooDeep = false;
};
