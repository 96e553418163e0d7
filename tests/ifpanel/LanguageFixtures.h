#pragma once

// Panel files that show how the languages share the cells, for the designer's tests.

// Language 1 cannot be read completely (a caption of 14 characters); languages 2 and 3 can.
inline constexpr char kReadOnlyBesideFile[] =
    ".AUXDATA\r\nVERSION 1\r\n.END\r\n"
    ".INTER_PANEL_P\r\n"
    "0,1,\"  Lamp\",\"  Ready\",\" \",\" \",10,9,4,3,1001,0\r\n"
    "1,2,\"Emergency Stop\",\"  Stop\",\" \",\" \",10,4,3,2001,-1\r\n"
    "2,2,\"  Start\",\"  Cycle\",\" \",\" \",10,4,3,2002,-1\r\n"
    ".END\r\n"
    ".INTER_PANEL_LANG2_P\r\n"
    "0,1,\"  Lampe\",\"  Bereit\",\" \",\" \",10,9,4,3,1001,0\r\n"
    "2,2,\"  Start\",\"  Zyklus\",\" \",\" \",10,4,3,2002,-1\r\n"
    ".END\r\n"
    ".INTER_PANEL_LANG3_P\r\n"
    "0,1,\"  Lampe\",\"  Prete\",\" \",\" \",10,9,4,3,1001,0\r\n"
    "2,2,\"  Depart\",\"  Cycle\",\" \",\" \",10,4,3,2002,-1\r\n"
    ".END\r\n"
    ".INTER_PANEL_COLOR_P\r\n"
    "182,3,224,244,28,159,252,255,251,255,0,31,2,241,52,219,\r\n"
    ".END\r\n";

// Language 1 cannot be read completely (a caption of 14 characters); language 2 can. Both have
// a control on page 5, so the panel is of the "R / T" series.
inline constexpr char kReadOnlyBesideEightPagesFile[] =
    ".AUXDATA\r\nVERSION 1\r\n.END\r\n"
    ".INTER_PANEL_P\r\n"
    "0,1,\"  Lamp\",\"  Ready\",\" \",\" \",10,9,4,3,1001,0\r\n"
    "120,1,\"  Lamp120\",\"  X\",\" \",\" \",10,9,4,3,1002,0\r\n"
    "1,2,\"Emergency Stop\",\"  Stop\",\" \",\" \",10,4,3,2001,-1\r\n"
    ".END\r\n"
    ".INTER_PANEL_LANG2_P\r\n"
    "0,1,\"  Lampe\",\"  Bereit\",\" \",\" \",10,9,4,3,1001,0\r\n"
    "120,1,\"  Lampe120\",\"  Y\",\" \",\" \",10,9,4,3,1002,0\r\n"
    ".END\r\n"
    ".INTER_PANEL_COLOR_P\r\n"
    "182,3,224,244,28,159,252,255,251,255,0,31,2,241,52,219,\r\n"
    ".END\r\n";
