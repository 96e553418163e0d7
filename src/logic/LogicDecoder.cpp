// Decoding of LSQ instruction lines: each line is read once, when the program is loaded,
// into a LogicInstruction that the scan executes with the same effect as reading the text.

#include "LogicEngine.h"

#include <algorithm>

namespace {

// The instruction that a prefix selects. Kinds without operands map straight to an op, and several
// kinds share one of the operand-reading lambdas in Decode.
enum class Kind
{
    Str, Strn, Fst, Start, Out, Rst, Set, Pts, Nts, And, Andn, Or, Orn, Ors, Ands, Not,
    Tmr, Tmrs, Cnth, Move, WMove, Mov, WMov, Movr, WMovr, WbMov,
    CmpEq, CmpNeq, CmpGt, CmpGe, CmpSt, CmpSe, Wbcd, Wbin, Wbsrl, Wup, Wdown, Wbrst, Usc, Flk,
};

struct Prefix
{
    std::string_view text;
    Kind kind;
};

// Tried in this order; the first prefix that the line begins with selects the instruction.
// Matching is exact and case-sensitive. "LSQ OUT" and "LSQ CNTH" have no comma.
constexpr Prefix kPrefixes[] = {
    {"LSQ STR,", Kind::Str},       {"LSQ STRN,", Kind::Strn},     {"LSQ FST", Kind::Fst},
    {"LSQ START", Kind::Start},    {"LSQ OUT", Kind::Out},        {"LSQ RST,", Kind::Rst},
    {"LSQ SET,", Kind::Set},       {"LSQ PTS", Kind::Pts},        {"LSQ NTS", Kind::Nts},
    {"LSQ AND,", Kind::And},       {"LSQ ANDN,", Kind::Andn},     {"LSQ OR,", Kind::Or},
    {"LSQ ORN,", Kind::Orn},       {"LSQ ORS", Kind::Ors},        {"LSQ ANDS", Kind::Ands},
    {"LSQ NOT", Kind::Not},        {"LSQ TMR,", Kind::Tmr},       {"LSQ TMRS,", Kind::Tmrs},
    {"LSQ CNTH", Kind::Cnth},      {"LSQ MOVE,", Kind::Move},     {"LSQ WMOVE,", Kind::WMove},
    {"LSQ MOV,", Kind::Mov},       {"LSQ WMOV,", Kind::WMov},     {"LSQ MOVR,", Kind::Movr},
    {"LSQ WMOVR,", Kind::WMovr},   {"LSQ WBMOV,", Kind::WbMov},   {"LSQ CMPEQ,", Kind::CmpEq},
    {"LSQ CMPNEQ,", Kind::CmpNeq}, {"LSQ CMPGT,", Kind::CmpGt},   {"LSQ CMPGE,", Kind::CmpGe},
    {"LSQ CMPST,", Kind::CmpSt},   {"LSQ CMPSE,", Kind::CmpSe},   {"LSQ WBCD,", Kind::Wbcd},
    {"LSQ WBIN,", Kind::Wbin},     {"LSQ WBSRL,", Kind::Wbsrl},   {"LSQ WUP,", Kind::Wup},
    {"LSQ WDOWN,", Kind::Wdown},   {"LSQ WBRST,", Kind::Wbrst},   {"LSQ USC,", Kind::Usc},
    {"LSQ FLK,", Kind::Flk},
};

constexpr size_t npos = std::string::npos;

// At most `count` characters of `line` from `pos`; empty past the end.
std::string_view Field(std::string_view line, size_t pos, size_t count = npos)
{
    // Guards substr, which throws for a position past the end; a position equal to the size also
    // gives an empty view.
    return pos >= line.size() ? std::string_view() : line.substr(pos, count);
}

// The 6 characters after the ampersand at `amp` (fewer at the end of the line).
std::string_view SixAfter(std::string_view line, size_t amp)
{
    // For "LSQ MOVE,&D0010L,&D0020H" the first ampersand is at 9, so this gives "D0010L".
    return Field(line, amp + 1, 6);
}

} // namespace

int LogicEngine::ByteOperand(std::string_view operand, std::string& messages) const
{
    // Five name characters are needed plus the byte selector.
    if (operand.size() < 6)
        return -1;
    const int index = NameToIndex(operand.substr(0, 5), messages);
    if (index < 0)
        return -1;
    // Any sixth character other than L or l selects the high byte. For a bit index of 35 the word
    // is 2, so L gives byte 4 and any other selector gives byte 5.
    const bool high = operand[5] != 'L' && operand[5] != 'l';
    return (index / 16) * 2 + (high ? 1 : 0);
}

int LogicEngine::WordOperand(std::string_view operand, std::string& messages) const
{
    // Only the first five characters name the word, and a sixth character is ignored.
    if (operand.size() < 5)
        return -1;
    const int index = NameToIndex(operand.substr(0, 5), messages);
    // A bit index is turned into a word by dividing by 16, so index 35 is word 2.
    return index < 0 ? -1 : index / 16;
}

int LogicEngine::WordIndex(std::string_view name, std::string& messages) const
{
    const int index = NameToIndex(name, messages);
    return index < 0 ? -1 : index / 16;
}

LogicInstruction LogicEngine::Decode(const std::string& text, std::string& messages)
{
    const std::string_view line(text);
    LogicInstruction in;

    const Prefix* match = nullptr;
    // The first match wins. The commas keep similar mnemonics apart: "LSQ STRN,&..." does not
    // begin with "LSQ STR," and "LSQ MOVE," does not begin with "LSQ MOV,".
    for (const Prefix& prefix : kPrefixes)
        if (StartsWith(line, prefix.text)) {
            match = &prefix;
            break;
        }
    // An unmatched line becomes Unsupported, and its whole text is added to the messages.
    if (!match) {
        in.op = LogicOp::Unsupported;
        messages += "Unsupported Instruction: ";
        messages += line;
        messages += '\n';
        return in;
    }

    // Each delimiter is npos when the one it is searched after is missing, so a check needs to
    // test only the delimiter it uses.
    const size_t amp1 = line.find('&');
    const size_t comma1 = amp1 == npos ? npos : line.find(',', amp1 + 1);
    const size_t amp2 = amp1 == npos ? npos : line.find('&', amp1 + 1);
    const size_t comma2 = amp2 == npos ? npos : line.find(',', amp2 + 1);

    // Like the other lambdas, it leaves the instruction at its defaults when a delimiter it needs
    // is missing.
    auto bit = [&](LogicOp op) {
        if (amp1 == npos)
            return;
        in.op = op;
        // NameToIndex receives everything after the ampersand up to the end of the line.
        in.a = NameToIndex(Field(line, amp1 + 1), messages);
    };
    auto twoWords = [&](LogicOp op) {
        if (amp1 == npos || amp2 == npos)
            return;
        in.op = op;
        in.a = WordIndex(SixAfter(line, amp1), messages);
        in.b = WordIndex(SixAfter(line, amp2), messages);
    };
    // For timers and counters, the name between the first ampersand and its comma becomes an
    // offset within its area. For example, an area base of 100 and an index of 103 give 3. An
    // unknown name, or an offset outside 0 to count-1, gives -1. A second ampersand makes the
    // preset a word operand and sets flag 1. Otherwise the text after the comma is read as a real
    // for timers or as a decimal for counters.
    auto record = [&](LogicOp op, char area, bool timer) {
        if (amp1 == npos || comma1 == npos)
            return;
        in.op = op;
        const int index = NameToIndex(line.substr(amp1 + 1, comma1 - amp1 - 1), messages);
        const int n = index - AreaBase(area);
        const int count = timer ? m_timerCount : m_counterCount;
        in.a = (index >= 0 && n >= 0 && n < count) ? n : -1;
        if (amp2 != npos) {
            in.flag = 1;
            in.b = WordOperand(SixAfter(line, amp2), messages);
        } else if (timer) {
            in.real = LeadingReal(Field(line, comma1 + 1));
        } else {
            in.c = ParseDecimal(Field(line, comma1 + 1));
        }
    };
    // Reads two characters after the comma as an integer and clamps negatives to 0: ",12" gives 12
    // and ",-3" gives 0.
    auto count = [&](size_t comma) { return uint32_t(std::max(0, LeadingInt(Field(line, comma + 1, 2)))); };

    switch (match->kind) {
    case Kind::Str: bit(LogicOp::Str); break;
    case Kind::Strn: bit(LogicOp::Strn); break;
    case Kind::Out: bit(LogicOp::Out); break;
    case Kind::Rst: bit(LogicOp::Rst); break;
    case Kind::Set: bit(LogicOp::Set); break;
    case Kind::And: bit(LogicOp::And); break;
    case Kind::Andn: bit(LogicOp::Andn); break;
    case Kind::Or: bit(LogicOp::Or); break;
    case Kind::Orn: bit(LogicOp::Orn); break;
    case Kind::Fst: in.op = LogicOp::Fst; break;
    case Kind::Start: in.op = LogicOp::Start; break;
    case Kind::Ors: in.op = LogicOp::Ors; break;
    case Kind::Ands: in.op = LogicOp::Ands; break;
    case Kind::Not: in.op = LogicOp::Not; break;
    case Kind::Pts:
    case Kind::Nts:
        in.op = match->kind == Kind::Pts ? LogicOp::Pts : LogicOp::Nts;
        // Each PTS or NTS line gets its own slot in m_edgeMemory, whose index is stored in a; the
        // slot starts at -1.
        in.a = int32_t(m_edgeMemory.size());
        m_edgeMemory.push_back(-1);
        break;
    case Kind::Tmr: record(LogicOp::Tmr, 'T', true); break;
    case Kind::Tmrs: record(LogicOp::Tmrs, 'T', true); break;
    case Kind::Cnth: record(LogicOp::Cnth, 'C', false); break;
    case Kind::Move:
        if (amp1 == npos || amp2 == npos)
            break;
        in.op = LogicOp::Move;
        in.a = ByteOperand(SixAfter(line, amp1), messages);
        in.b = ByteOperand(SixAfter(line, amp2), messages);
        break;
    case Kind::WMove:
        if (amp1 == npos || amp2 == npos)
            break;
        in.op = LogicOp::WordMove;
        in.a = WordOperand(SixAfter(line, amp1), messages);
        in.b = WordOperand(SixAfter(line, amp2), messages);
        break;
    case Kind::Mov:
    case Kind::Movr:
        if (amp1 == npos)
            break;
        in.op = LogicOp::ByteConst;
        // The constant sits at fixed columns: four characters right after "LSQ MOV," read as hex,
        // or three after "LSQ MOVR," read as decimal. It is masked to 8 bits, so decimal 300
        // becomes 44.
        in.c = (match->kind == Kind::Mov ? ParseHex(Field(line, 8, 4)) : ParseDecimal(Field(line, 9, 3))) & 0xFF;
        in.b = ByteOperand(SixAfter(line, amp1), messages);
        break;
    case Kind::WMov:
    case Kind::WMovr:
        if (amp1 == npos)
            break;
        in.op = LogicOp::WordConst;
        // Words are read the same way, with six hex or five decimal characters after the
        // mnemonic's comma. The value is masked to 16 bits, so 70000 becomes 4464.
        in.c = (match->kind == Kind::WMov ? ParseHex(Field(line, 9, 6)) : ParseDecimal(Field(line, 10, 5))) & 0xFFFF;
        in.b = WordOperand(SixAfter(line, amp1), messages);
        break;
    case Kind::WbMov:
        if (amp1 == npos || amp2 == npos || comma2 == npos)
            break;
        twoWords(LogicOp::BlockMove);
        // The block length is at most two decimal characters after the comma that follows the
        // second operand.
        in.c = ParseDecimal(Field(line, comma2 + 1, 2));
        break;
    case Kind::CmpEq: twoWords(LogicOp::CmpEq); break;
    case Kind::CmpNeq: twoWords(LogicOp::CmpNeq); break;
    case Kind::CmpGt: twoWords(LogicOp::CmpGt); break;
    case Kind::CmpGe: twoWords(LogicOp::CmpGe); break;
    case Kind::CmpSt: twoWords(LogicOp::CmpSt); break;
    case Kind::CmpSe: twoWords(LogicOp::CmpSe); break;
    case Kind::Wbcd: twoWords(LogicOp::Bcd); break;
    case Kind::Wbin: twoWords(LogicOp::Bin); break;
    case Kind::Wbsrl:
    case Kind::Wup:
    case Kind::Wdown:
        if (amp1 == npos || comma1 == npos)
            break;
        in.op = match->kind == Kind::Wbsrl ? LogicOp::Shift
              : match->kind == Kind::Wup   ? LogicOp::BlockUp
                                           : LogicOp::BlockDown;
        in.a = WordIndex(SixAfter(line, amp1), messages);
        // The count comes from the two characters after the comma that follows the operand.
        in.c = count(comma1);
        break;
    case Kind::Wbrst:
        if (amp1 == npos || amp2 == npos)
            break;
        in.op = LogicOp::BitReset;
        // The first operand is read as a six-character bit name and the second as a word.
        in.a = NameToIndex(SixAfter(line, amp1), messages);
        in.b = WordOperand(SixAfter(line, amp2), messages);
        break;
    case Kind::Usc: {
        // Pops its input whatever the line holds; acts only on a complete line.
        in.op = LogicOp::Clock;
        // Commas are searched from the start of the line, so the first one is the comma right
        // after the mnemonic.
        const size_t c1 = line.find(',');
        const size_t c2 = c1 == npos ? npos : line.find(',', c1 + 1);
        const size_t c3 = c2 == npos ? npos : line.find(',', c2 + 1);
        if (c3 == npos)
            break;
        const uint32_t k = ParseDecimal(Field(line, c1 + 1, 1));
        // Only kinds 1 and 2 fill a, b and c; any other value leaves them at their defaults.
        if (k == 1 || k == 2) {
            in.a = int32_t(k);
            in.b = int32_t(ParseDecimal(Field(line, c2 + 1, 3)));
            in.c = ParseDecimal(Field(line, c3 + 1, 3));
        }
        break;
    }
    case Kind::Flk:
        in.op = LogicOp::Flicker;
        // Each FLK line gets its own entry in m_flickers, indexed by a. Its real value is read
        // from column 8, right after "LSQ FLK,".
        in.a = int32_t(m_flickers.size());
        in.real = LeadingReal(Field(line, 8));
        m_flickers.emplace_back();
        break;
    }
    return in;
}
