#pragma once

class wxWindow;

// A notebook page that names the window its keys belong to. Whenever the page becomes the
// selected one, the main window gives that window the keyboard focus, so the user's keys
// never land on the tab strip, a destroyed window or nothing.
class PageInput
{
public:
    virtual ~PageInput() = default;
    // The window that takes the page's keys: a shown child of the page or the page itself;
    // never null.
    virtual wxWindow* GetInputControl() const = 0;
};
