#pragma once

// Command identifiers of the main window: one range shared by the menu bar, the
// accelerators and the section tree's context menus. All arrive at MainFrame::OnCommand.
// 6006 is not used.
enum MainCommandId
{
    ID_OPEN = 6000,
    ID_NEW = 6001,
    ID_SAVE = 6002,
    ID_SAVEAS = 6003,
    ID_EXIT = 6004,
    ID_FIND = 6005,
    ID_ENCODING_ENGLISH = 6007,
    ID_ENCODING_JAPANESE = 6008,
    ID_ENCODING_CHINESE = 6009,
    ID_ENCODING_SPANISH = 6010,
    ID_HELP_CONTENTS = 6011,
    ID_ABOUT = 6012,
    ID_TERMINAL = 6013,
    // The tree's context menus.
    ID_EDIT_SECTION = 6014,
    ID_EDIT_INTERFACE_PANEL = 6015,
    ID_SIMULATE = 6016,
    ID_PLOT = 6017,
    ID_DELETE = 6018,
    ID_NEW_PROGRAM = 6019,
    ID_RENAME_PROGRAM = 6020,
    ID_COPY_PROGRAM = 6021,
    ID_CREATE_ROBOTDATA = 6022,
    ID_CREATE_AUXDATA = 6023,
    ID_CREATE_SYSDATA = 6024,
    ID_CREATE_TRANS = 6025,
    ID_CREATE_JOINTS = 6026,
    ID_CREATE_REALS = 6027,
    ID_CREATE_STRINGS = 6028,
    ID_CREATE_INTEGERS = 6029,
    ID_CREATE_INTERFACE_PANEL = 6030
};
