#pragma once

class MainFrame;

// Marks a command of the main window as running for as long as the scope lives: while any
// scope is open, MainFrame::IsBusy is true and nothing replaces the document (the "File
// Changed" reload waits for the next activation). Every handler that can wait on the user
// (a question, a name or file dialog, a popup menu, a drag) opens one first.
class CommandScope
{
public:
    explicit CommandScope(MainFrame& frame);
    ~CommandScope();
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;

private:
    MainFrame& m_frame;
};
