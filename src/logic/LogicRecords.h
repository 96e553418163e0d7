#pragma once

#include <cstdint>

// The records that the instructions TMR, TMRS, CNTH, USC and FLK feed and that
// LogicEngine::UpdateTimers advances once per scan. All fields are 0 after a reset.

struct LogicCounter
{
    uint8_t input = 0;    // count input
    uint8_t down = 0;     // 1 = count down
    uint32_t preset = 0;  // 0 = never done
    uint32_t count = 0;   // stays at its largest value instead of wrapping
    uint8_t done = 0;
    uint8_t edge = 0;     // the count input was seen on and has been counted
    uint8_t reset = 0;
};

struct LogicTimer
{
    float preset = 0;      // seconds; 0 = never done
    uint32_t elapsed = 0;  // milliseconds counted; stays at its largest value instead of wrapping
    uint8_t enable = 0;
    uint8_t started = 0;   // enabled at least once; never cleared
    uint8_t done = 0;
    uint8_t retentive = 0; // TMRS: elapsed time and done survive while the enable is off
    uint8_t reset = 0;     // reset input of a retentive timer
};

struct LogicClock
{
    int onPasses = 0;
    int offPasses = 0;
    int counter = 0;       // passes in the current phase; stays at its largest value
    uint8_t state = 0;
};

struct LogicFlicker
{
    float period = 0;      // full period in seconds, read at the first execution of its line
    uint8_t state = 0;     // the value that FLK pushes
    int counter = 0;       // passes in the current half period
};
