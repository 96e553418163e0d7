/*
 * Draws the tree and application icons as vector shapes on a 16-unit grid, scaled onto a fully
 * transparent image of the requested size. DrawTreeIcon picks the drawing by icon number;
 * CreateTreeImageList adds icons 0 up to TREE_ICON_COUNT - 1 in order, so each image-list index
 * equals its icon number, and CreateAppIcons reuses the logo at 16, 32 and 48 pixels. Shapes drawn
 * at half-unit offsets with 1-unit pens land on pixel centres at size 16.
 */
#include "TreeIcons.h"

#include <cstring>
#include <memory>

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/pen.h>

namespace
{
// All drawing happens on a 16-unit grid that the context scales to the requested size.
constexpr double kGrid = 16.0;

void DrawLetters(wxGraphicsContext& gc, const wxString& text, const wxColour& colour)
{
    // Largest bold face whose letters fit the 16-unit square.
    double height = 15.0;
    double w = 0, h = 0;
    // Tries pixel heights from 16 down to 6 and draws with the first that fits; if none fits,
    // nothing is drawn and the icon stays transparent.
    for (int px = 16; px >= 6; --px)
    {
        wxFont font(wxFontInfo(wxSize(0, px)).Family(wxFONTFAMILY_SWISS).Bold());
        gc.SetFont(font, colour);
        double descent = 0, leading = 0;
        gc.GetTextExtent(text, &w, &h, &descent, &leading);
        // Width may use 15 of the 16 units; only the part above the baseline (height minus
        // descent) is limited to 13.
        if (w <= 15.0 && h - descent <= 13.0)
        {
            height = h;
            // Centred horizontally: a text 9 units wide starts at x = 3.5. Half the descent is
            // added to y so the letters above the baseline, not the whole line box, sit near the
            // middle.
            gc.DrawText(text, (kGrid - w) / 2, (kGrid - height) / 2 + descent / 2);
            return;
        }
    }
}

void DrawLogo(wxGraphicsContext& gc)
{
    // An industrial robot arm on its base.
    gc.SetPen(*wxTRANSPARENT_PEN);
    gc.SetBrush(wxBrush(wxColour(60, 60, 70)));
    gc.DrawRectangle(2, 13, 11, 3);
    gc.SetPen(wxPen(wxColour(235, 120, 0), 3));
    gc.StrokeLine(6, 13, 6, 7);
    gc.StrokeLine(6, 7, 12, 4);
    gc.SetPen(wxPen(wxColour(60, 60, 70), 1));
    gc.SetBrush(wxBrush(wxColour(60, 60, 70)));
    gc.DrawEllipse(4.5, 5.5, 3, 3);
    gc.SetPen(wxPen(wxColour(60, 60, 70), 1.5));
    gc.StrokeLine(12, 4, 14.5, 2);
    gc.StrokeLine(12, 4, 14.5, 6.5);
}

void DrawCircle(wxGraphicsContext& gc)
{
    gc.SetPen(wxPen(*wxBLACK, 2));
    gc.SetBrush(*wxTRANSPARENT_BRUSH);
    gc.DrawEllipse(2.5, 2.5, 11, 11);
}

void DrawCurveInFrame(wxGraphicsContext& gc)
{
    gc.SetPen(wxPen(wxColour(90, 90, 90), 1));
    gc.SetBrush(wxBrush(*wxWHITE));
    gc.DrawRectangle(0.5, 1.5, 15, 13);
    wxGraphicsPath path = gc.CreatePath();
    path.MoveToPoint(2, 11);
    path.AddCurveToPoint(5, 0, 8, 0, 9, 8);
    path.AddCurveToPoint(10, 13, 12, 12, 14, 4);
    gc.SetPen(wxPen(wxColour(0, 90, 220), 1.5));
    gc.StrokePath(path);
}

void DrawTorch(wxGraphicsContext& gc)
{
    // Handle, nozzle and a spark at the tip.
    gc.SetPen(wxPen(wxColour(40, 40, 40), 3.5));
    gc.StrokeLine(1, 1, 6, 6);
    gc.SetPen(wxPen(wxColour(150, 150, 160), 2.5));
    gc.StrokeLine(6, 6, 10, 10);
    gc.SetPen(wxPen(wxColour(255, 140, 0), 1.2));
    const double cx = 12.5, cy = 12.5;
    gc.StrokeLine(cx - 3, cy, cx + 3, cy);
    gc.StrokeLine(cx, cy - 3, cx, cy + 3);
    gc.StrokeLine(cx - 2, cy - 2, cx + 2, cy + 2);
    gc.StrokeLine(cx - 2, cy + 2, cx + 2, cy - 2);
    gc.SetPen(*wxTRANSPARENT_PEN);
    gc.SetBrush(wxBrush(wxColour(255, 230, 0)));
    gc.DrawEllipse(cx - 1.5, cy - 1.5, 3, 3);
}

void DrawPage(wxGraphicsContext& gc)
{
    wxGraphicsPath page = gc.CreatePath();
    // A page outline whose top-right corner is cut from (10, 0.5) to (13.5, 4); the two strokes
    // after it draw the fold.
    page.MoveToPoint(2.5, 0.5);
    page.AddLineToPoint(10, 0.5);
    page.AddLineToPoint(13.5, 4);
    page.AddLineToPoint(13.5, 15.5);
    page.AddLineToPoint(2.5, 15.5);
    page.CloseSubpath();
    gc.SetPen(wxPen(wxColour(90, 90, 90), 1));
    gc.SetBrush(wxBrush(*wxWHITE));
    gc.DrawPath(page);
    gc.StrokeLine(10, 0.5, 10, 4);
    gc.StrokeLine(10, 4, 13.5, 4);
    gc.SetPen(wxPen(wxColour(70, 110, 200), 1));
    // Five text lines, at y = 6.5, 8.5, 10.5, 12.5 and 14.5.
    for (double y = 6.5; y < 15; y += 2)
        gc.StrokeLine(4.5, y, 11.5, y);
}

void DrawContact(wxGraphicsContext& gc)
{
    // A normally open contact, --| |--, on whole pixels so that it stays sharp at 16.
    gc.SetPen(wxPen(wxColour(0, 70, 160), 2));
    // The wire stops one unit short of each plate, leaving the gap between x = 6 and x = 10 open.
    gc.StrokeLine(0, 8, 5, 8);
    gc.StrokeLine(11, 8, 16, 8);
    gc.StrokeLine(6, 2, 6, 14);
    gc.StrokeLine(10, 2, 10, 14);
}

void DrawBars(wxGraphicsContext& gc)
{
    gc.SetPen(*wxTRANSPARENT_PEN);
    // Each bar is 2.5 units wide and stands on y = 15: a bar of height 6 spans y = 9 to 15.
    const struct { double x, h; wxColour c; } bars[] = {
        {1.5, 6, wxColour(0, 120, 215)},
        {5.5, 11, wxColour(220, 50, 50)},
        {9.5, 8, wxColour(0, 150, 60)},
        {13.0, 13, wxColour(240, 160, 0)},
    };
    for (const auto& b : bars)
    {
        gc.SetBrush(wxBrush(b.c));
        gc.DrawRectangle(b.x, 15 - b.h, 2.5, b.h);
    }
    gc.SetPen(wxPen(wxColour(60, 60, 60), 1));
    gc.StrokeLine(0, 15.5, 16, 15.5);
}

void DrawIcon(wxGraphicsContext& gc, int icon)
{
    // An unknown icon number draws nothing, which leaves a transparent image of the right size.
    switch (icon)
    {
    case ICON_LOGO: DrawLogo(gc); break;
    case ICON_PROGRAM: DrawLetters(gc, wxS("P"), wxColour(210, 0, 0)); break;
    case ICON_REALS: DrawLetters(gc, wxS("R"), wxColour(0, 0, 220)); break;
    case ICON_TRANS: DrawLetters(gc, wxS("T"), wxColour(0, 128, 128)); break;
    case ICON_JOINTS: DrawLetters(gc, wxS("J"), wxColour(128, 0, 128)); break;
    case ICON_INTERFACE_PANEL: DrawLetters(gc, wxS("IF"), wxColour(0, 140, 0)); break;
    case ICON_STRINGS: DrawLetters(gc, wxS("S"), wxColour(235, 120, 0)); break;
    case ICON_OTHERS: DrawCircle(gc); break;
    case ICON_CBS: DrawLetters(gc, wxS("<$"), wxColour(70, 70, 90)); break;
    case ICON_STORAGE: DrawCurveInFrame(gc); break;
    case ICON_ARC_WELDING: DrawTorch(gc); break;
    case ICON_LOGS: DrawPage(gc); break;
    case ICON_LOGIC: DrawContact(gc); break;
    case ICON_INTEGERS: DrawLetters(gc, wxS("I"), wxColour(148, 0, 211)); break;
    case ICON_CONDITION: DrawBars(gc); break;
    default: break;
    }
}
}  // namespace

wxBitmap DrawTreeIcon(int icon, int size)
{
    wxImage image(size, size);
    image.InitAlpha();
    // The alpha plane has one byte per pixel, so size * size zero bytes make every pixel
    // transparent until drawn on.
    std::memset(image.GetAlpha(), 0, static_cast<size_t>(size) * size);
    {
        // If no graphics context can be made, the transparent image is returned as it is.
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
        if (gc)
        {
            gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
            // Maps the 16-unit grid onto the image: at size 32 every unit becomes 2 pixels.
            gc->Scale(size / kGrid, size / kGrid);
            DrawIcon(*gc, icon);
        }
    }  // the context writes into the image when it is destroyed
    return wxBitmap(image);
}

wxImageList* CreateTreeImageList()
{
    // 16 x 16 images with mask support; the final 1 is only the initial capacity.
    auto* images = new wxImageList(16, 16, true, 1);
    for (int icon = 0; icon < TREE_ICON_COUNT; ++icon)
        images->Add(DrawTreeIcon(icon, 16));
    return images;
}

wxIconBundle CreateAppIcons()
{
    wxIconBundle bundle;
    for (int size : {16, 32, 48})
    {
        wxIcon icon;
        // Each size is drawn anew from the vector shapes rather than scaled up from the 16-pixel
        // image.
        icon.CopyFromBitmap(DrawTreeIcon(ICON_LOGO, size));
        bundle.AddIcon(icon);
    }
    return bundle;
}
