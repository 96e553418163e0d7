#pragma once

#include <cstdint>

// One LSQ instruction line as LogicEngine decodes it once, when the program is loaded.
// Signal operands are resolved to indices; -1 marks an operand that names no valid signal
// (it reads as 0 and is never written).
enum class LogicOp : uint8_t
{
    Skip,         // a line without the operands its instruction needs: does nothing
    Unsupported,  // a line that begins with no known mnemonic
    Str, Strn, Fst, Start, Out, Rst, Set,        // a: bit index
    Pts, Nts,                                    // a: edge memory slot
    And, Andn, Or, Orn,                          // a: bit index
    Ors, Ands, Not,
    Tmr, Tmrs, Cnth,  // a: record (-1 out of range); preset: word b when flag, else real (timers) or c
    Move,         // a: source byte, b: destination byte (word * 2 + 1 for the high byte)
    WordMove,     // a: source word, b: destination word (WMOVE)
    ByteConst,    // MOV, MOVR: c: value, b: destination byte
    WordConst,    // WMOV, WMOVR: c: value, b: destination word
    BlockMove,    // WBMOV: a: source word, b: destination word, c: count
    CmpEq, CmpNeq, CmpGt, CmpGe, CmpSt, CmpSe,   // a, b: words
    Bcd, Bin,     // a: source word, b: destination word
    Shift,        // WBSRL: a: word, c: count
    BlockUp, BlockDown,  // WUP, WDOWN: a: word, c: count
    BitReset,     // WBRST: a: bit index, b: word added to it
    Clock,        // USC: a: clock number (1 or 2, else -1 when the line is incomplete), b: on, c: off
    Flicker,      // FLK: a: flicker slot, real: period
};

struct LogicInstruction
{
    LogicOp op = LogicOp::Skip;
    uint8_t flag = 0;      // TMR/TMRS/CNTH: 1 when the preset comes from word b
    int32_t a = -1;
    int32_t b = -1;
    uint32_t c = 0;
    float real = 0;        // TMR/TMRS constant preset in seconds, FLK period
    uint32_t message = 0;  // index of the diagnostics this line writes when it runs; 0 = none
};
