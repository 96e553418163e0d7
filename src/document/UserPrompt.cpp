/*
 * Sends every message through one stored handler, or to standard error with the first of wxCANCEL,
 * wxNO or wxOK as the answer when none is installed. Show and WaitScope raise and lower the same
 * atomic counter, which IsShowing reads. SetHandler swaps the stored handler and returns the one
 * it replaced.
 */
#include "UserPrompt.h"

#include <atomic>
#include <iostream>
#include <utility>

namespace
{
// A function-local static, built on first call and shared by Show and SetHandler.
UserPrompt::Handler& CurrentHandler()
{
    static UserPrompt::Handler handler;
    return handler;
}

// Messages shown now; a question's event loop may show another one above it.
std::atomic<int> g_showing{0};

struct ShowingScope
{
    ShowingScope() { ++g_showing; }
    ~ShowingScope() { --g_showing; }
};
}

namespace UserPrompt
{
int Show(const wxString& message, const wxString& caption, long style, wxWindow* parent)
{
    // The counter stays raised for the whole call, including a handler's nested event loop, and
    // drops again when Show returns or throws.
    const ShowingScope showing;
    if (CurrentHandler())
        return CurrentHandler()(message, caption, style, parent);
    std::cerr << caption.utf8_string() << ": " << message.utf8_string() << '\n';
    if (style & wxCANCEL)
        return wxCANCEL;
    if (style & wxYES_NO)
        return wxNO;
    return wxOK;
}

bool IsShowing()
{
    return g_showing > 0;
}

WaitScope::WaitScope()
{
    ++g_showing;
}

WaitScope::~WaitScope()
{
    --g_showing;
}

Handler SetHandler(Handler handler)
{
    Handler previous = std::move(CurrentHandler());
    CurrentHandler() = std::move(handler);
    return previous;
}
}
