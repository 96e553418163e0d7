/*
 * Translates one source statement (SOUT, STIM or SCNT) into LSQ instruction lines for the logic
 * engine. Tokenize must come first: it splits the text into m_tokens. Compile then reads those
 * tokens with a line number, drops the comment after ";", picks the statement from the first token
 * and builds m_output, a flat list of mnemonics and "&" operands. LsqLines groups that list into
 * one "LSQ" line per instruction. Expressions go through CompileExpression, which tries a
 * structured pass and, for shapes it rejects, a plain left-to-right pass, then refuses output that
 * nests deeper than kMaxStackDepth. A syntax error writes to the diagnostics stream and leaves
 * m_output empty.
 */
#include "LogicLineCompiler.h"

#include <algorithm>
#include <iostream>
#include <limits>

namespace
{
// SyntaxError writes one of these followed by the line number, with no line break.
const char* const kSoutSyntax = "Invalid SOUT syntax at line: ";
const char* const kStimSyntax = "Invalid STMR Syntax at line: ";
const char* const kScntSyntax = "Invalid SCNT syntax at line: ";
const char* const kTooDeep = "Expression too deeply nested at line: ";
}  // namespace

LogicLineCompiler::LogicLineCompiler(std::ostream& diagnostics)
    : m_type(LogicLineType::NONE),
      m_lineNumber(0),
      m_typeNames{"NONE", "START", "END", "AND", "OR", "COMM",
                  "ARG", "RUNG", "ERUNG", "TIMER", "COUNTER"},
      m_diagnostics(&diagnostics)
{
}

// Without a stream, diagnostics go to standard error.
LogicLineCompiler::LogicLineCompiler() : LogicLineCompiler(std::cerr) {}

void LogicLineCompiler::Tokenize(std::string line)
{
    std::string spaced;
    spaced.reserve(line.size());
    for (char c : line)
    {
        // Separators are padded with blanks so that "A,B" becomes "A , B" and "(1" splits into two
        // tokens.
        if (c == '(' || c == ')' || c == ',' || c == '=' || c == ';')
        {
            spaced += ' ';
            spaced += c;
            spaced += ' ';
        }
        else
        {
            spaced += c;
        }
    }
    m_tokens.clear();
    m_comment.clear();
    // The padding produces doubled blanks, which Split turns into empty tokens that Compile drops.
    Split(m_tokens, std::move(spaced));
}

std::int32_t LogicLineCompiler::Split(std::vector<std::string>& list, std::string text)
{
    std::int32_t count = 0;
    std::size_t pos = 0;
    for (;;)
    {
        // Each blank or tab ends a token, so adjacent separators yield empty strings. A separator
        // at the very end adds no empty last token.
        const std::size_t sep = text.find_first_of(" \t", pos);
        if (sep == std::string::npos)
            break;
        list.push_back(text.substr(pos, sep - pos));
        pos = sep + 1;
        // The count saturates instead of overflowing, while every token is still appended.
        if (count < std::numeric_limits<std::int32_t>::max())
            ++count;
    }
    if (pos < text.size())
    {
        list.push_back(text.substr(pos));
        if (count < std::numeric_limits<std::int32_t>::max())
            ++count;
    }
    return count;
}

void LogicLineCompiler::Compile(std::int32_t lineNumber)
{
    // Every field of the previous line is cleared first, so a failed statement leaves no output.
    m_lineNumber = lineNumber;
    m_type = LogicLineType::NONE;
    m_output.clear();
    m_pending.clear();
    m_target.clear();
    m_timerPreset.clear();
    m_countUp.clear();
    m_countDown.clear();
    m_countReset.clear();
    m_counterPreset.clear();

    std::vector<std::string> kept;
    kept.reserve(m_tokens.size());
    bool inComment = false;
    // Everything from the first ";" token on, the ";" included, goes into m_comment as
    // blank-separated text.
    for (std::string& token : m_tokens)
    {
        if (token.empty())
            continue;
        if (inComment || token == ";")
        {
            inComment = true;
            m_comment += token;
            m_comment += ' ';
            continue;
        }
        kept.push_back(std::move(token));
    }
    m_tokens = std::move(kept);
    if (m_tokens.empty())
        return;

    // Only ASCII lower-case letters are raised, so "sout" matches while operand tokens keep their
    // case.
    std::string keyword = m_tokens[0];
    for (char& c : keyword)
    {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    const auto count = static_cast<std::int64_t>(m_tokens.size());

    // SOUT target = expression: the expression starts at the fourth token. Example: "SOUT 100 = 1
    // AND NOT 2" gives STR &1, ANDN &2, OUT &100.
    if (keyword == "SOUT")
    {
        m_type = LogicLineType::END;
        // With only two or three tokens the expression range is empty, and the fallback pass turns
        // it into a lone STR.
        if (count < 2)
        {
            SyntaxError(kSoutSyntax);
            return;
        }
        m_target = m_tokens[1];
        if (!CompileStatementExpression(count - 1, kSoutSyntax))
            return;
        m_output.push_back("OUT");
        m_output.push_back("&" + m_target);
    }
    else if (keyword == "STIM")
    {
        m_type = LogicLineType::TIMER;
        // The first comma ends the expression, and the token after it is copied unchanged as the
        // preset. Example: "STIM 200 = 1 , 5" gives STR &1 and TMR &200,5.
        const auto comma = std::find(m_tokens.begin(), m_tokens.end(), ",");
        if (comma == m_tokens.end() || comma + 1 == m_tokens.end())
        {
            SyntaxError(kStimSyntax);
            return;
        }
        const auto commaPos = comma - m_tokens.begin();
        m_target = m_tokens[1];
        m_timerPreset = *(comma + 1);
        if (!CompileStatementExpression(commaPos - 1, kStimSyntax))
            return;
        m_output.push_back("TMR");
        m_output.push_back("&" + m_target + "," + m_timerPreset);
    }
    else if (keyword == "SCNT")
    {
        m_type = LogicLineType::COUNTER;
        if (count < 10)
        {
            SyntaxError(kScntSyntax);
            return;
        }
        // The operands are read by position, so "SCNT 300 = 1 , 2 , 3 , 10" gives up 1, down 2,
        // reset 3 and preset 10, and the tokens between them are not checked. The count input is
        // up OR down, so a pulse on either counts, while down alone sets the direction.
        m_target = m_tokens[1];
        m_countUp = m_tokens[3];
        m_countDown = m_tokens[5];
        m_countReset = m_tokens[7];
        m_counterPreset = m_tokens[9];
        // CNTH pops reset, then up/down (1 = count down), then the count input.
        m_output = {"STR", "&" + m_countUp, "OR", "&" + m_countDown,
                    "STR", "&" + m_countDown, "STR", "&" + m_countReset,
                    "CNTH", "&" + m_target + "," + m_counterPreset};
    }
}

bool LogicLineCompiler::CompileExpression(std::int32_t first, std::int32_t last)
{
    // m_tooDeep tells CompileStatementExpression which message to write when this returns false.
    m_tooDeep = false;
    m_pending.clear();
    const auto count = static_cast<std::int64_t>(m_tokens.size());
    // Positions outside the tokens are left out; what remains may be empty.
    const std::int64_t from = std::max<std::int64_t>(first, 0);
    const std::int64_t to = std::min<std::int64_t>(last, count - 1);

    // Parentheses must pair up; any other shape is compiled below.
    std::int64_t open = 0;
    // An unmatched ")" fails as soon as it appears, and an unclosed "(" fails at the end.
    // CompileWellFormed relies on this when it pops a group's marker unchecked.
    for (std::int64_t i = from; i <= to; ++i)
    {
        const std::string& token = m_tokens[static_cast<std::size_t>(i)];
        if (token == "(")
            ++open;
        else if (token == ")" && --open < 0)
            return false;
    }
    if (open != 0)
        return false;

    // A well-formed expression is compiled into what it says. Programs also hold lines of
    // other shapes ("1 AND", "1 2", "( )") and rely on what the plain left-to-right pass
    // makes of them, so those keep exactly that output.
    std::vector<std::string> out;
    if (!CompileWellFormed(from, to, out))
    {
        out.clear();
        m_pending.clear();
        CompileLeftToRight(from, to, out);
    }
    m_pending.clear();

    // Depth counts values on the engine's stack: STR and STRN push one, ANDS and ORS join two into
    // one. STR, STR, STR, ANDS, ANDS reaches 3. The guard keeps the count at or above 0 for
    // fallback output.
    int depth = 0;
    int maxDepth = 0;
    for (const std::string& token : out)
    {
        if (token == "STR" || token == "STRN")
            maxDepth = std::max(maxDepth, ++depth);
        else if ((token == "ANDS" || token == "ORS") && depth > 0)
            --depth;
    }
    // An expression that is too deep is rejected whole, so none of it reaches m_output.
    if (maxDepth > kMaxStackDepth)
    {
        m_tooDeep = true;
        return false;
    }
    // The expression is appended after anything already in m_output, and the statement adds its
    // final instruction after it.
    m_output.insert(m_output.end(), std::make_move_iterator(out.begin()),
                    std::make_move_iterator(out.end()));
    return true;
}

bool LogicLineCompiler::CompileWellFormed(std::int64_t from, std::int64_t to,
                                          std::vector<std::string>& out)
{
    // A state machine instead of recursion, so that nesting costs only heap. Every group's
    // first operand opens a stack entry with STR; a group that follows AND or OR is joined
    // at its own ")" with ANDS or ORS, after its NOT. "(" on m_pending marks where each
    // open group's deferred operators begin. NOTs in front of an operand fold into its
    // load (STRN, ANDN, ORN), just like a minus sign.
    bool expectTerm = true;
    bool negate = false;  // an odd number of NOTs stands before the current term
    std::string op;       // "AND" or "OR" before the current term; empty for a first term
    // Example: "1 AND ( 2 OR NOT 3 )" gives STR &1, STR &2, ORN &3, ANDS. The "(" defers ANDS, the
    // group opens with STR, NOT folds into ORN, and ")" releases ANDS.
    for (std::int64_t i = from; i <= to; ++i)
    {
        const std::string& token = m_tokens[static_cast<std::size_t>(i)];
        if (expectTerm)
        {
            if (token == "NOT")
            {
                negate = !negate;
            }
            else if (token == "(")
            {
                // The join is pushed before any NOT, so at ")" the group's NOT comes out first.
                if (!op.empty())
                    m_pending.push_back(op + "S");
                if (negate)
                    m_pending.push_back("NOT");
                m_pending.push_back("(");
                op.clear();
                negate = false;
            }
            else if (token == ")" || token == "AND" || token == "OR")
            {
                return false;
            }
            else
            {
                // A minus sign counts as one more NOT, so "NOT -5" loads plainly. A token with no
                // leading digits reads as 0.
                const std::int64_t value = ReadOperand(token);
                std::string instruction = op.empty() ? "STR" : op;
                if ((value < 0) != negate)
                    instruction += 'N';
                out.push_back(std::move(instruction));
                // The operand is written unsigned. ReadOperand never returns less than -INT32_MAX,
                // so the negation fits.
                out.push_back("&" + ToString(static_cast<std::int32_t>(value < 0 ? -value : value)));
                op.clear();
                negate = false;
                expectTerm = false;
            }
        }
        else if (token == "AND" || token == "OR")
        {
            op = token;
            expectTerm = true;
        }
        else if (token == ")")
        {
            // The parentheses pair up, so this group's "(" is on m_pending.
            m_pending.pop_back();
            while (!m_pending.empty() && m_pending.back() != "(")
            {
                out.push_back(std::move(m_pending.back()));
                m_pending.pop_back();
            }
        }
        else
        {
            // Two terms in a row, as in "1 2", do not form an expression.
            return false;
        }
    }
    // An empty range, or one ending on AND, OR or NOT, is rejected here.
    return !expectTerm;
}

void LogicLineCompiler::CompileLeftToRight(std::int64_t from, std::int64_t to,
                                           std::vector<std::string>& out)
{
    // AND/OR in front of "(" or NOT, and NOT in front of "(", wait on m_pending for the
    // next ")" (or the end); everything else is emitted at once.
    std::string lastEmitted;
    // lastEmitted holds the last mnemonic, or "NUMBER" after an operand. The STR and N decisions
    // below depend on it.
    auto emit = [&](std::string token) {
        lastEmitted = token;
        out.push_back(std::move(token));
    };
    // Every fallback output begins with STR: "1 AND" gives STR &1 AND, "1 2" gives STR &1 &2, and
    // "( )" gives a lone STR.
    emit("STR");
    for (std::int64_t i = from; i <= to; ++i)
    {
        const std::string& token = m_tokens[static_cast<std::size_t>(i)];
        static const std::string kNone;
        const std::string& next = i < to ? m_tokens[static_cast<std::size_t>(i + 1)] : kNone;
        if (token == "(")
        {
            // A "(" opens a new STR unless STR was the last token emitted.
            if (lastEmitted != "STR")
                emit("STR");
        }
        else if (token == "AND" || token == "OR")
        {
            // An operator in front of "(" or NOT waits as ANDS or ORS until the next ")".
            if (next == "(" || next == "NOT")
                m_pending.push_back(token + "S");
            else
                emit(token);
        }
        else if (token == "NOT")
        {
            if (next == "(")
                m_pending.push_back(token);
            else
                emit(token);
        }
        else if (token == ")")
        {
            if (!m_pending.empty())
            {
                emit(std::move(m_pending.back()));
                m_pending.pop_back();
            }
        }
        else
        {
            std::int64_t value = ReadOperand(token);
            // A negative operand folds into the load just emitted: STR, AND or OR gains an N and
            // the operand is written positive. After anything else, the minus stays in the
            // operand.
            if (value < 0 && (lastEmitted == "AND" || lastEmitted == "OR" || lastEmitted == "STR"))
            {
                out.back() += 'N';
                lastEmitted = out.back();
                value = -value;
            }
            out.push_back("&" + ToString(static_cast<std::int32_t>(value)));
            lastEmitted = "NUMBER";
        }
    }
    // Only the most recently deferred operator is emitted at the end.
    if (!m_pending.empty())
        out.push_back(std::move(m_pending.back()));
}

bool LogicLineCompiler::CompileStatementExpression(std::int64_t last, const char* syntaxMessage)
{
    // The end position must fit the int32 parameter of CompileExpression, so a larger token count
    // is reported as a syntax error.
    if (last > std::numeric_limits<std::int32_t>::max())
    {
        SyntaxError(syntaxMessage);
        return false;
    }
    // Expressions always start at the fourth token, after the keyword, the target and the token
    // between them.
    if (!CompileExpression(3, static_cast<std::int32_t>(last)))
    {
        SyntaxError(m_tooDeep ? kTooDeep : syntaxMessage);
        return false;
    }
    return true;
}

std::string LogicLineCompiler::ToString(std::int32_t value)
{
    return std::to_string(value);
}

std::vector<std::string> LogicLineCompiler::LsqLines() const
{
    std::vector<std::string> lines;
    // An operand joins the preceding instruction's line after a comma, and an operand before any
    // instruction is dropped. Example: STR, &1, TMR, &200,5 gives "LSQ STR,&1" and "LSQ
    // TMR,&200,5".
    for (const std::string& token : m_output)
    {
        if (IsInstruction(token))
            lines.push_back("LSQ " + token);
        else if (!lines.empty())
            lines.back() += "," + token;
    }
    return lines;
}

bool LogicLineCompiler::IsInstruction(const std::string& token)
{
    // Only these exact upper-case mnemonics start a line. NOT is among them, although it takes no
    // operand.
    static const char* const kInstructions[] = {"STR", "STRN", "AND", "ANDN", "OR",  "ORN",
                                                "ANDS", "ORS", "NOT", "OUT",  "TMR", "CNTH"};
    for (const char* instruction : kInstructions)
    {
        if (token == instruction)
            return true;
    }
    return false;
}

void LogicLineCompiler::SyntaxError(const char* message)
{
    *m_diagnostics << message << m_lineNumber;
}

std::int64_t LogicLineCompiler::ReadOperand(const std::string& token)
{
    // The magnitude is capped at INT32_MAX, so the absolute value of the result fits int32. "12x"
    // gives 12, "-7" gives -7, and "x" gives 0.
    constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max();
    std::size_t i = 0;
    while (i < token.size() &&
           (token[i] == ' ' || (token[i] >= '\t' && token[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-'))
    {
        negative = token[i] == '-';
        ++i;
    }
    std::int64_t magnitude = 0;
    for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i)
        magnitude = std::min(kLimit, magnitude * 10 + (token[i] - '0'));
    return negative ? -magnitude : magnitude;
}
