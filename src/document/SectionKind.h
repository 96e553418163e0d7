#pragma once

// The kind code of a section. A plain integer: pages, the tree and the drop target
// compare and store these codes directly.
namespace SectionKind
{
enum : int
{
    Header = 0,      // the lines before the first keyword line
    Outside = 1,     // the reader's state between sections; never a section
    Robot = 2,
    Aux = 3,
    Sys = 4,
    Logic = 5,
    InterPanel = 6,
    SigComment = 7,
    AW = 8,
    Storage = 9,
    CBS = 10,
    Log = 11,
    Condition = 12,
    Program = 13,
    OpeInfo = 14,
    Trans = 15,
    Joints = 16,
    Reals = 17,
    Strings = 18,
    Integers = 19,
    Other = 20,      // a section opened by an unknown "." line between sections
    End = 21         // ".END": closes a section; never an object
};
}
