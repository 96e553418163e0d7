#pragma once

#include <wx/bitmap.h>

// The data plot page's tool pictures, drawn in code and transparent outside the drawing;
// `id` is one of the page's command ids (DataPlotPanel.h). An unknown id gives an empty
// 16 by 16 picture.
wxBitmap PlotToolBitmap(int id);
// The black tick that marks a visible series in the series list (15 by 15), and the empty
// picture of a hidden one.
wxBitmap SeriesTickBitmap();
wxBitmap SeriesBlankBitmap();
