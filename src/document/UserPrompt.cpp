#include "UserPrompt.h"

#include <iostream>
#include <utility>

namespace
{
UserPrompt::Handler& CurrentHandler()
{
    static UserPrompt::Handler handler;
    return handler;
}
}

namespace UserPrompt
{
int Show(const wxString& message, const wxString& caption, long style, wxWindow* parent)
{
    if (CurrentHandler())
        return CurrentHandler()(message, caption, style, parent);
    std::cerr << caption.utf8_string() << ": " << message.utf8_string() << '\n';
    if (style & wxCANCEL)
        return wxCANCEL;
    if (style & wxYES_NO)
        return wxNO;
    return wxOK;
}

Handler SetHandler(Handler handler)
{
    Handler previous = std::move(CurrentHandler());
    CurrentHandler() = std::move(handler);
    return previous;
}
}
