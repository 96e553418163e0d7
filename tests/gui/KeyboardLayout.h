#pragma once

// Real keys by their place on the keyboard, typed under a keyboard layout that a test sets.
// The layout and the lock states belong to the X server: the whole display types with them.
// The GUI test program runs alone on its display (RUN_SERIAL), and every change made here is
// undone when its guard goes, also when the test fails.

#include <string>
#include <vector>

// Sets an XKB layout ("de", "fr", "jp", "us") on the test's display with setxkbmap and waits
// until GDK has taken the new keymap. The destructor puts back the rules, model, layout,
// variant and options that the display had, and waits for GDK again.
class KeyboardLayout
{
public:
    explicit KeyboardLayout(const std::string& layout);
    ~KeyboardLayout();
    KeyboardLayout(const KeyboardLayout&) = delete;
    KeyboardLayout& operator=(const KeyboardLayout&) = delete;

    // Empty when the layout is set, else what went wrong.
    const std::string& Error() const { return m_error; }

private:
    std::vector<std::string> m_previous;  // setxkbmap's arguments for the display's own layout
    bool m_changed = false;
    std::string m_error;
};

// Num Lock or Caps Lock locked on or off for the guard's lifetime; the destructor puts back
// the state the display had.
class KeyLock
{
public:
    enum class Key
    {
        NumLock,
        CapsLock
    };
    KeyLock(Key key, bool on);
    ~KeyLock();
    KeyLock(const KeyLock&) = delete;
    KeyLock& operator=(const KeyLock&) = delete;

    const std::string& Error() const { return m_error; }

private:
    unsigned m_mask = 0;
    bool m_wasOn = false;
    std::string m_error;
};

// Keys held down while a key is pressed, each by its own place: Shift the left Shift key,
// AltGr the right Alt key (ISO Level 3 on layouts that have it), Ctrl and Alt the left ones.
enum KeyHeld : unsigned
{
    kHeldNone = 0,
    kHeldShift = 1,
    kHeldAltGr = 2,
    kHeldCtrl = 4,
    kHeldAlt = 8
};

// A key by its XKB name, which says its place whatever the layout ("AE02" the key of "2" on
// a US keyboard, "AD01" its "Q", "AC01" its "A", "TLDE", "LSGT", "SPCE", "RTRN", "BKSP",
// "DELE", "LEFT", "KP1", "KPDV"), and the keys held with it (KeyHeld).
struct PlacedKey
{
    PlacedKey(const char* place, unsigned held = kHeldNone) : place(place), held(held) {}
    const char* place;
    unsigned held;
};

// Presses and releases `key` (the held keys around it) through XTest, as a user's fingers
// would. False when the display has no key of that name.
bool PressKey(const PlacedKey& key);
