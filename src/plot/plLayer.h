#pragma once

#include <vector>

#include <wx/brush.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/object.h>
#include <wx/pen.h>
#include <wx/string.h>

class wxDC;
class wxMouseEvent;
class plWindow;

// What kind of thing a layer is.
enum plLayerType
{
    mpLAYER_UNDEF = 0,
    mpLAYER_AXIS = 1,
    mpLAYER_PLOT = 2,
    mpLAYER_INFO = 3
};

// Everything a plot window shows is a layer: it may have a bounding box in world
// coordinates and draws itself on the window's drawing surface in Plot, through the
// window's conversions. A window owns the layers handed to it (plWindow::AddLayer).
class plLayer : public wxObject
{
public:
    plLayer();

    virtual bool HasBoundingBox() { return true; }
    virtual bool IsInfo() { return false; }
    virtual double GetMinX() { return -1.0; }
    virtual double GetMaxX() { return 1.0; }
    virtual double GetMinY() { return -1.0; }
    virtual double GetMaxY() { return 1.0; }
    // Draws the layer; a hidden layer draws nothing.
    virtual void Plot(wxDC& dc, plWindow& w) = 0;

    void SetName(const wxString& name) { m_name = name; }
    wxString GetName() const { return m_name; }
    void SetFont(const wxFont& font) { m_font = font; }
    const wxFont& GetFont() const { return m_font; }
    void SetPen(const wxPen& pen) { m_pen = pen; }
    const wxPen& GetPen() const { return m_pen; }
    void SetVisible(bool visible) { m_visible = visible; }
    bool IsVisible() const { return m_visible; }
    bool IsTrackable() const { return m_trackable; }
    plLayerType GetLayerType() const { return m_layerType; }
    void SetDrawOutsideMargins(bool drawOutside) { m_drawOutsideMargins = drawOutside; }
    bool GetDrawOutsideMargins() const { return m_drawOutsideMargins; }
    // Stored only: the layers of this program draw the same whatever they hold.
    void SetContinuity(bool continuity) { m_continuity = continuity; }
    bool GetContinuity() const { return m_continuity; }
    void SetShowName(bool show) { m_showName = show; }
    bool GetShowName() const { return m_showName; }

protected:
    wxFont m_font;
    wxPen m_pen;
    wxString m_name;
    bool m_drawOutsideMargins = true;
    plLayerType m_layerType = mpLAYER_UNDEF;
    bool m_visible = true;
    bool m_trackable = false;
    bool m_continuity = false;
    bool m_showName = true;

    wxDECLARE_ABSTRACT_CLASS(plLayer);
};

// A box placed in pixels (the legend, a value trace); the user drags it with the left
// button. It has no bounding box.
class plInfoLayer : public plLayer
{
public:
    plInfoLayer(const wxRect& rect, const wxBrush* brush);

    bool HasBoundingBox() override { return false; }
    bool IsInfo() override { return true; }
    void Plot(wxDC& dc, plWindow& w) override;

    // Called on mouse motion without buttons; nothing here.
    virtual void UpdateInfo(plWindow& w, wxMouseEvent& event);
    // True when the point is in the box.
    virtual bool Inside(const wxPoint& point);
    // Moves the box by `delta` from where the current drag began.
    virtual void Move(const wxPoint& delta);
    // The drag ends: the next one starts from here.
    virtual void UpdateReference();
    // The pixels that the layer drew at its last Plot, or will draw after a Move; what a
    // window `w` must repaint when only this layer changed.
    virtual wxRect GetDirtyRect(plWindow& w) const;

    const wxRect& GetBox() const { return m_box; }

protected:
    // Keeps the box at the same fraction of the window when its size changed.
    void RescaleBox(plWindow& w);

    wxRect m_box;
    wxPoint m_reference;
    wxBrush m_boxBrush;
    int m_lastWidth = 1;
    int m_lastHeight = 1;

    wxDECLARE_ABSTRACT_CLASS(plInfoLayer);
};

// The legend: one line and name per visible plot layer of the window, in list order.
class plInfoLegend : public plInfoLayer
{
public:
    plInfoLegend(const wxRect& rect, const wxBrush* brush) : plInfoLayer(rect, brush) {}
    void Plot(wxDC& dc, plWindow& w) override;
    void UpdateInfo(plWindow&, wxMouseEvent&) override {}
};

// A layer that is a sequence of points in world coordinates.
class plFXY : public plLayer
{
public:
    explicit plFXY(const wxString& name = wxString(), int flags = 0);

    virtual void Rewind() = 0;
    virtual bool GetNextXY(double& x, double& y) = 0;
    // The crossings of the curve with the vertical line at pixel column `pixelX`: empties
    // `xs` and `ys` (not `points`) and appends one point, x and value per crossing. Nothing
    // here; see PlotLayer.
    virtual void GetTrackValues(int pixelX, std::vector<wxPoint>& points, std::vector<double>& xs,
                                std::vector<double>& ys, plWindow& w);

protected:
    int m_flags;

    wxDECLARE_ABSTRACT_CLASS(plFXY);
};

// The horizontal axis: a line across the window at the plot area's bottom edge, ticks
// or dotted grid lines, number labels and the title.
class plScaleX : public plLayer
{
public:
    plScaleX(const wxString& name, int flags = 2, bool ticks = true, unsigned labelType = 0);
    bool HasBoundingBox() override { return false; }
    void Plot(wxDC& dc, plWindow& w) override;
    void SetTicks(bool ticks) { m_ticks = ticks; }
    bool GetTicks() const { return m_ticks; }

protected:
    int m_flags;
    bool m_ticks;

    wxDECLARE_ABSTRACT_CLASS(plScaleX);
};

// The vertical axis: a line down the window at the plot area's left edge, ticks or
// dotted grid lines, number labels and the title (turned to read upwards when it fits).
class plScaleY : public plLayer
{
public:
    plScaleY(const wxString& name, int flags = 2, bool ticks = true);
    bool HasBoundingBox() override { return false; }
    void Plot(wxDC& dc, plWindow& w) override;
    void SetTicks(bool ticks) { m_ticks = ticks; }
    bool GetTicks() const { return m_ticks; }

protected:
    int m_flags;
    bool m_ticks;

    wxDECLARE_ABSTRACT_CLASS(plScaleY);
};
