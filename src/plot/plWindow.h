#pragma once

#include <vector>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/window.h>

#include "PlotView.h"
#include "plLayer.h"

class plInfoLayer;

enum
{
    ID_POPUP_FIT = 2000,
    ID_POPUP_ZOOM_IN = 2001,
    ID_POPUP_ZOOM_OUT = 2002,
    ID_POPUP_CENTER = 2003,
    ID_POPUP_REFERENCE = 2004
};

// The plot widget: an ordered list of layers drawn in world coordinates through a scale
// and a position per axis (PlotView), with fit, zoom (rectangle, wheel, menu), pan
// (right drag, wheel), optional scroll bars and value traces. Owns its layers.
//
// With double buffering on, the background and every layer that is not an info layer are
// kept in a bitmap that is redrawn only after a change of view, layers or size; the info
// layers (legend, traces) and the zoom rectangle are drawn over it at each paint, so a
// trace drag repaints only the columns it leaves and enters.
class plWindow : public wxWindow
{
public:
    plWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = 0);
    ~plWindow() override;

    // Appends a layer and takes it over; false (nothing changed) for null.
    bool AddLayer(plLayer* layer, bool refresh = true);
    // Removes every layer, deleting each when `deleteLayers`.
    void DelAllLayers(bool deleteLayers, bool refresh = true);
    unsigned GetLayerCount() const { return static_cast<unsigned>(m_layers.size()); }
    // Null for an index out of range.
    plLayer* GetLayer(int index) const;
    // The first layer named exactly `name`, or null.
    plLayer* GetLayerByName(const wxString& name) const;
    // Shows or hides the layer found by name or position and redraws; nothing when none.
    void SetLayerVisible(const wxString& name, bool visible);
    void SetLayerVisible(int index, bool visible);
    // The first info layer (hidden ones too) whose hit area holds the point, or null.
    plInfoLayer* IsInsideInfoLayer(const wxPoint& point) const;

    void SetMargins(int top, int right, int bottom, int left);
    void EnableDoubleBuffer(bool enable) { m_doubleBuffer = enable; }
    void EnableScrollbars(bool enable);
    bool GetScrollbarsEnabled() const { return m_scrollbars; }

    // Fits the view to the union of the layers' bounding boxes; nothing without one. An
    // axis on which the data has no span is centred on its value with a span of 1.
    void Fit() override;
    // Shows the world rectangle in the plot area; a rectangle too thin, too wide or not
    // finite is refused and nothing changes.
    void FitBounds(double xMin, double xMax, double yMin, double yMax);
    // Zooms by 1.5 about the pixel `centre`; wxDefaultPosition (-1, -1) is the default
    // centre. Within the view's limits.
    void ZoomIn(const wxPoint& centre = wxDefaultPosition);
    void ZoomOut(const wxPoint& centre = wxDefaultPosition);
    // Fits the view to the rectangle between two pixel corners.
    void ZoomRect(wxPoint p0, wxPoint p1);
    // Recomputes the data bounds and the scroll bars and redraws everything.
    void UpdateAll();
    // The data bounds from every layer with a bounding box, hidden or not; false when no
    // layer has one (the bounds keep their old values).
    virtual bool UpdateBounds();

    void SetPos(double x, double y);
    void SetPosX(double x);
    void SetPosY(double y);

    // Adds a value trace ("Trace" and the first free number) at pixel column `point.x`.
    void AddTrace(const wxPoint& point);

    // Redraws only the info layers (legend, traces) over the kept picture.
    void RefreshInfoLayers();

    // Drawing, also for benchmarks: the background and every layer but the info layers;
    // then the info layers. The view's screen size must be set.
    void DrawPlotLayers(wxDC& dc);
    void DrawInfoLayers(wxDC& dc);

    const PlotView& GetView() const { return m_view; }
    // Sets the drawing area's size, as a paint does.
    void SetScreenSize(int width, int height);
    int GetScreenWidth() const { return m_view.screenWidth; }
    int GetScreenHeight() const { return m_view.screenHeight; }
    double GetScaleX() const { return m_view.scaleX; }
    double GetScaleY() const { return m_view.scaleY; }
    double GetPosX() const { return m_view.posX; }
    double GetPosY() const { return m_view.posY; }
    int GetMarginTop() const { return m_view.marginTop; }
    int GetMarginRight() const { return m_view.marginRight; }
    int GetMarginBottom() const { return m_view.marginBottom; }
    int GetMarginLeft() const { return m_view.marginLeft; }
    double GetViewMinY() const { return m_view.viewMinY; }
    double GetViewMaxY() const { return m_view.viewMaxY; }
    double GetViewMinX() const { return m_view.viewMinX; }
    double GetViewMaxX() const { return m_view.viewMaxX; }
    double GetMinX() const { return m_minX; }
    double GetMaxX() const { return m_maxX; }
    double GetMinY() const { return m_minY; }
    double GetMaxY() const { return m_maxY; }
    double PixelToX(int px) const { return m_view.PixelToX(px); }
    double PixelToY(int py) const { return m_view.PixelToY(py); }
    int XToPixel(double x) const { return m_view.XToPixel(x); }
    int YToPixel(double y) const { return m_view.YToPixel(y); }

    // Times the picture of the non-info layers was drawn (tests).
    int GetPlotDrawCount() const { return m_plotDrawCount; }

    // Event handlers, public so that tests can drive them.
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMouseRightDown(wxMouseEvent& event);
    void OnShowPopupMenu(wxMouseEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnMouseLeftDown(wxMouseEvent& event);
    void OnMouseLeftRelease(wxMouseEvent& event);
    void OnMouseLeftDClick(wxMouseEvent& event);
    void OnCenter(wxCommandEvent& event);
    void OnFit(wxCommandEvent& event);
    void OnZoomIn(wxCommandEvent& event);
    void OnZoomOut(wxCommandEvent& event);
    void OnAddTrace(wxCommandEvent& event);
    void OnScrollThumbTrack(wxScrollWinEvent& event);
    void OnScrollPageUp(wxScrollWinEvent& event);
    void OnScrollPageDown(wxScrollWinEvent& event);
    void OnScrollLineUp(wxScrollWinEvent& event);
    void OnScrollLineDown(wxScrollWinEvent& event);
    void OnScrollTop(wxScrollWinEvent& event);
    void OnScrollBottom(wxScrollWinEvent& event);
    // Moves the view to a scroll position of the bar `orientation` (wxHORIZONTAL, wxVERTICAL).
    void ScrollTo(int position, int orientation);

private:
    void ReadClientSize();
    void InvalidatePlot();
    void Zoom(const wxPoint& centre, double factor);
    int ScrollRange(int orientation) const;

    std::vector<plLayer*> m_layers;
    wxMenu m_popupMenu;
    wxColour m_textColour;
    double m_minX = 0, m_maxX = 0, m_minY = 0, m_maxY = 0;
    PlotView m_view;
    int m_popupX = 0;
    int m_popupY = 0;
    int m_bufferWidth = 0;
    int m_bufferHeight = 0;
    wxMemoryDC m_bufferDC;
    wxBitmap* m_bufferBitmap = nullptr;
    bool m_doubleBuffer = false;
    bool m_plotValid = false;       // the buffer holds the current picture of the plot layers
    bool m_movedSinceRightDown = false;
    wxPoint m_rightDownPos;
    wxPoint m_leftDownPos;
    bool m_scrollbars = false;
    plInfoLayer* m_draggedLayer = nullptr;
    bool m_zoomRectShown = false;  // a left drag outside the info layers shows its rectangle
    wxRect m_zoomRect;
    int m_plotDrawCount = 0;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(plWindow);
    wxDECLARE_EVENT_TABLE();
    plWindow() = default;
};
