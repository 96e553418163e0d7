/*
 * Draws the plot page's toolbar icons and the series list's tick and blank marks at run time: each
 * picture is painted by a lambda on a background of one key colour, which is then masked out so
 * only the strokes show. PlotToolBitmap picks the drawing by the command ids of DataPlotPanel.h.
 */
#include "PlotIcons.h"

#include <wx/dcmemory.h>

#include "DataPlotPanel.h"

namespace
{
// Any pixel drawn in exactly this colour becomes transparent too, so no icon may use it.
const wxColour kKey(255, 0, 255);  // the transparent colour

template <typename Draw>
wxBitmap Picture(int width, int height, Draw draw)
{
    wxBitmap bitmap(width, height, 24);
    {
        // The memory DC's scope closes before SetMask, so the bitmap is no longer selected into it
        // when the mask is built from its pixels.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(kKey));
        dc.Clear();
        // A transparent brush by default makes rectangles and ellipses outlines; the drawings that
        // want a fill set their own brush.
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        draw(dc);
    }
    bitmap.SetMask(new wxMask(bitmap, kKey));
    return bitmap;
}

wxPen Pen(const wxColour& colour, int width = 1)
{
    return wxPen(colour, width, wxPENSTYLE_SOLID);
}
}  // namespace

wxBitmap PlotToolBitmap(int id)
{
    switch (id)
    {
    case ID_PLOT_FIT:
        return Picture(15, 15, [](wxDC& dc) {
            dc.SetPen(Pen(*wxBLACK));
            const wxPoint a[] = {{1, 5}, {1, 1}, {5, 1}};
            const wxPoint b[] = {{9, 1}, {13, 1}, {13, 5}};
            const wxPoint c[] = {{13, 9}, {13, 13}, {9, 13}};
            const wxPoint d[] = {{5, 13}, {1, 13}, {1, 9}};
            dc.DrawLines(3, a);
            dc.DrawLines(3, b);
            dc.DrawLines(3, c);
            dc.DrawLines(3, d);
        });
    case ID_PLOT_GRID:
        return Picture(15, 15, [](wxDC& dc) {
            dc.SetPen(Pen(*wxBLACK));
            // Lines at 1, 5, 9 and 13 in both directions, four pixels apart.
            for (int i = 1; i < 15; i += 4)
            {
                dc.DrawLine(i, 1, i, 14);
                dc.DrawLine(1, i, 14, i);
            }
        });
    case ID_PLOT_SCROLLBAR:
        return Picture(15, 15, [](wxDC& dc) {
            dc.SetPen(Pen(*wxBLACK));
            dc.DrawLine(1, 7, 14, 7);
            dc.DrawLine(1, 7, 5, 3);
            dc.DrawLine(1, 7, 5, 11);
            dc.DrawLine(13, 7, 9, 3);
            dc.DrawLine(13, 7, 9, 11);
        });
    case ID_PLOT_CLEAR_TRACE:
        return Picture(15, 15, [](wxDC& dc) {
            dc.SetPen(Pen(wxColour(64, 64, 64)));
            dc.SetBrush(wxBrush(wxColour(64, 64, 64)));
            dc.DrawRectangle(4, 2, 7, 11);
            dc.SetPen(Pen(*wxRED, 2));
            dc.DrawLine(1, 13, 13, 1);
            dc.DrawLine(1, 1, 13, 13);
        });
    case ID_PLOT_SPLIT:
        return Picture(15, 15, [](wxDC& dc) {
            dc.SetPen(Pen(wxColour(70, 90, 130), 2));
            dc.DrawLine(1, 3, 14, 3);
            dc.DrawLine(1, 7, 14, 7);
            dc.DrawLine(1, 11, 14, 11);
        });
    case ID_PLOT_MINMAX:
        // 16 pixels wide, one more than most icons, so the curve can reach x = 15.
        return Picture(16, 15, [](wxDC& dc) {
            dc.SetPen(Pen(*wxBLACK));
            const wxPoint curve[] = {{0, 9}, {3, 5}, {6, 8}, {9, 10}, {12, 6}, {15, 8}};
            dc.DrawLines(6, curve);
            dc.SetPen(Pen(*wxRED));
            dc.SetBrush(*wxRED_BRUSH);
            const wxPoint up[] = {{3, 0}, {0, 3}, {6, 3}};
            dc.DrawPolygon(3, up);
            dc.SetPen(Pen(*wxBLUE));
            dc.SetBrush(*wxBLUE_BRUSH);
            const wxPoint down[] = {{9, 14}, {6, 11}, {12, 11}};
            dc.DrawPolygon(3, down);
        });
    case ID_PLOT_SELECT_ALL:
        return Picture(16, 16, [](wxDC& dc) {
            dc.SetPen(Pen(*wxBLACK));
            dc.DrawRectangle(2, 1, 8, 8);
            dc.DrawLine(3, 5, 5, 7);
            dc.DrawLine(5, 7, 9, 2);
            dc.DrawLine(12, 3, 12, 14);
            dc.DrawLine(12, 14, 9, 11);
            dc.DrawLine(12, 14, 15, 11);
        });
    case ID_PLOT_XY:
        return Picture(16, 16, [](wxDC& dc) {
            dc.SetPen(Pen(*wxBLACK));
            dc.DrawLine(2, 0, 2, 14);
            dc.DrawLine(2, 14, 16, 14);
            dc.SetPen(Pen(*wxRED));
            dc.DrawEllipse(5, 3, 10, 7);
        });
    case ID_PLOT_XY_SWAP:
        return Picture(16, 16, [](wxDC& dc) {
            dc.SetPen(Pen(*wxRED, 2));
            dc.DrawLine(2, 1, 7, 6);
            dc.DrawLine(7, 1, 2, 6);
            dc.SetPen(Pen(*wxBLACK, 2));
            dc.DrawLine(9, 8, 11, 11);
            dc.SetPen(Pen(wxColour(0, 160, 0), 2));
            dc.DrawLine(14, 8, 11, 11);
            dc.DrawLine(11, 11, 11, 15);
        });
    // Any other id gets a blank, wholly transparent 16 by 16 picture.
    default:
        return Picture(16, 16, [](wxDC&) {});
    }
}

// Same 15 by 15 size as the blank mark, so the series list can swap one for the other as a series
// is shown or hidden.
wxBitmap SeriesTickBitmap()
{
    return Picture(15, 15, [](wxDC& dc) {
        dc.SetPen(Pen(*wxBLACK, 2));
        dc.DrawLine(2, 8, 6, 12);
        dc.DrawLine(6, 12, 13, 3);
    });
}

wxBitmap SeriesBlankBitmap()
{
    // Only the key colour, so the whole picture is masked out.
    return Picture(15, 15, [](wxDC&) {});
}
