/*
 * Puts the test display's keyboard into a known state and types on it: setxkbmap sets and restores
 * the XKB layout, XKB locks and unlocks Num Lock or Caps Lock, and XTest presses keys found by
 * their XKB key names. A layout change is only taken as done once GDK emits "keys-changed", so
 * later key events are translated with the new map. Each guard records the display's state in its
 * constructor, and its destructor puts that state back when it changed or locked something. All X
 * calls share one connection that is opened on first use.
 */
#include "KeyboardLayout.h"

#include <cstdio>
#include <cstring>
#include <map>

#include <spawn.h>
#include <sys/wait.h>

#include "GuiTest.h"

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <gdk/gdk.h>

// Passed to posix_spawnp so that setxkbmap inherits DISPLAY and the rest of the test's
// environment.
extern char** environ;

namespace
{
// A connection of our own to the test's display (DISPLAY), for XKB and XTest; kept open.
Display* XDisplay()
{
    // Opened on the first call and never closed; null when the display cannot be opened, in which
    // case every caller reports failure.
    static Display* display = XOpenDisplay(nullptr);
    return display;
}

// Runs setxkbmap with `arguments`; true when it succeeded.
bool RunSetxkbmap(const std::vector<std::string>& arguments)
{
    // argv[0] is the program name, followed by the caller's arguments. The array ends with the
    // null pointer that posix_spawnp requires.
    std::vector<std::string> all{"setxkbmap"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers point into `all`, which is not changed afterwards, so they stay valid through
    // the spawn.
    for (std::string& argument : all)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // The "p" variant looks setxkbmap up on PATH. If the spawn fails, false is returned at once
    // and there is nothing to wait for.
    if (posix_spawnp(&pid, "setxkbmap", nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    // Success needs all three: waitpid reaped this child, the child exited normally rather than by
    // a signal, and its exit code was 0.
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// setxkbmap -query as name -> value (rules, model, layout, variant, options).
std::map<std::string, std::string> QueryLayout()
{
    // An empty map when the pipe cannot be opened; the constructor then reports that no layout was
    // given.
    std::map<std::string, std::string> values;
    FILE* pipe = popen("setxkbmap -query", "r");
    if (!pipe)
        return values;
    char line[512];
    while (std::fgets(line, sizeof line, pipe))
    {
        std::string text(line);
        const std::size_t colon = text.find(':');
        if (colon == std::string::npos)
            continue;
        // Example: "layout:     de\n" gives "layout" -> "de". A value made only of blanks becomes
        // empty, because both erase calls cope with npos (npos + 1 wraps to 0).
        std::string value = text.substr(colon + 1);
        value.erase(0, value.find_first_not_of(" \t"));
        value.erase(value.find_last_not_of(" \t\r\n") + 1);
        values[text.substr(0, colon)] = value;
    }
    pclose(pipe);
    return values;
}

// Sets a layout and waits until GDK has read the new keymap: it says so with the keymap's
// "keys-changed" signal, after which its key events are translated with the new layout.
bool SetLayoutAndWait(const std::vector<std::string>& arguments)
{
    // The handler counts "keys-changed" emissions through a pointer to the local `changes`. It is
    // disconnected before returning, so the pointer never outlives this frame.
    GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_display_get_default());
    int changes = 0;
    const gulong handler = g_signal_connect(
        keymap, "keys-changed", G_CALLBACK(+[](GdkKeymap*, gpointer count) { ++*static_cast<int*>(count); }),
        &changes);
    // WaitFor runs only after setxkbmap succeeded. The result is false when GDK never signalled
    // before WaitFor gave up; the events flushed afterwards are handled before the handler goes.
    const bool done = RunSetxkbmap(arguments) && WaitFor([&] { return changes > 0; });
    FlushEvents();
    g_signal_handler_disconnect(keymap, handler);
    return done;
}

// Keycode of the key whose XKB name is `place`, compared over at most XkbKeyNameLength characters.
// The result is 0, which no key has, when the display, the map or the names are missing or no name
// matches. The map is fetched on every call, so a layout change is followed.
KeyCode KeyCodeOf(const char* place)
{
    Display* display = XDisplay();
    if (!display)
        return 0;
    XkbDescPtr keyboard = XkbGetMap(display, 0, XkbUseCoreKbd);
    if (!keyboard)
        return 0;
    KeyCode found = 0;
    if (XkbGetNames(display, XkbKeyNamesMask, keyboard) == Success && keyboard->names && keyboard->names->keys)
    {
        // The loop ends at the first match because the condition tests `found`.
        for (int code = keyboard->min_key_code; code <= keyboard->max_key_code && !found; ++code)
        {
            if (std::strncmp(keyboard->names->keys[code].name, place, XkbKeyNameLength) == 0)
                found = static_cast<KeyCode>(code);
        }
    }
    // Frees the description together with the names that XkbGetNames added to it.
    XkbFreeKeyboard(keyboard, 0, True);
    return found;
}
}  // namespace

KeyboardLayout::KeyboardLayout(const std::string& layout)
{
    // Reads the display's state before changing anything, so the destructor can restore exactly
    // that state.
    const std::map<std::string, std::string> before = QueryLayout();
    if (before.count("layout") == 0)
    {
        m_error = "setxkbmap -query gave no layout";
        return;
    }
    const auto value = [&](const char* name) {
        const auto at = before.find(name);
        return at == before.end() ? std::string() : at->second;
    };
    // The empty "-option" comes first so that the restore starts from no options. The recorded
    // options are added only when there were any.
    m_previous = {"-rules", value("rules"), "-model", value("model"), "-layout", value("layout"),
                  "-variant", value("variant"), "-option", ""};
    if (!value("options").empty())
        m_previous.insert(m_previous.end(), {"-option", value("options")});
    // Already this layout with no variant: m_changed stays false, the destructor does nothing and
    // Error() stays empty.
    if (value("layout") == layout && value("variant").empty())
        return;
    m_changed = true;  // restored even when GDK did not say so in time
    // The variant is set empty explicitly so that a variant of the previous layout is not kept
    // with the new one.
    if (!SetLayoutAndWait({"-layout", layout, "-variant", ""}))
        m_error = "setxkbmap -layout " + layout + " did not reach GDK";
}

// The restore waits for GDK again; its result is dropped because a destructor has no way to report
// it.
KeyboardLayout::~KeyboardLayout()
{
    if (m_changed)
        SetLayoutAndWait(m_previous);
}

KeyLock::KeyLock(Key key, bool on)
{
    Display* display = XDisplay();
    if (!display)
    {
        m_error = "no display";
        return;
    }
    // Caps Lock is the core Lock modifier. Num Lock has no fixed modifier, so its mask is
    // whichever modifier the keymap gives XK_Num_Lock, and 0 when there is none.
    m_mask = key == Key::CapsLock ? LockMask : XkbKeysymToModifiers(display, XK_Num_Lock);
    XkbStateRec state;
    if (m_mask == 0 || XkbGetState(display, XkbUseCoreKbd, &state) != Success)
    {
        m_error = "no such lock";
        // Cleared so that the destructor leaves the lock alone when the state could not be read.
        m_mask = 0;
        return;
    }
    // Remembers only this lock's bit, so the destructor can put back on or off exactly as it was.
    m_wasOn = (state.locked_mods & m_mask) != 0;
    // Only the bits in m_mask are affected: the value m_mask locks them and 0 unlocks them.
    XkbLockModifiers(display, XkbUseCoreKbd, m_mask, on ? m_mask : 0);
    // XSync makes the server apply the change before FlushEvents lets the toolkit handle what
    // followed from it.
    XSync(display, False);
    FlushEvents();
}

KeyLock::~KeyLock()
{
    if (m_mask == 0)
        return;
    XkbLockModifiers(XDisplay(), XkbUseCoreKbd, m_mask, m_wasOn ? m_mask : 0);
    XSync(XDisplay(), False);
    FlushEvents();
}

// Every keycode is looked up before any event is sent. A missing key therefore returns false
// without leaving a modifier held down.
bool PressKey(const PlacedKey& key)
{
    Display* display = XDisplay();
    const KeyCode code = KeyCodeOf(key.place);
    if (!display || code == 0)
        return false;
    // Maps each KeyHeld bit to the physical key pressed for it. The table order is the press
    // order.
    static const struct
    {
        unsigned held;
        const char* place;
    } kHeld[] = {{kHeldCtrl, "LCTL"}, {kHeldAlt, "LALT"}, {kHeldShift, "LFSH"}, {kHeldAltGr, "RALT"}};
    std::vector<KeyCode> held;
    for (const auto& modifier : kHeld)
    {
        if ((key.held & modifier.held) == 0)
            continue;
        const KeyCode heldCode = KeyCodeOf(modifier.place);
        if (heldCode == 0)
            return false;
        held.push_back(heldCode);
    }
    // Modifiers go down in table order and come up in reverse order around the key. Example:
    // Ctrl|Shift gives LCTL down, LFSH down, key down, key up, LFSH up, LCTL up.
    for (KeyCode modifier : held)
        XTestFakeKeyEvent(display, modifier, True, CurrentTime);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        XTestFakeKeyEvent(display, *it, False, CurrentTime);
    // Sends the faked events to the server; this does not wait for the toolkit to receive them.
    XSync(display, False);
    return true;
}
