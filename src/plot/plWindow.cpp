/*
 * Implements the plot widget's behaviour: the layer list, view changes (fit, zoom, pan, scroll),
 * painting and mouse handling. Every view change goes through PlotView on m_view and then
 * UpdateAll, which recomputes the data bounds and scroll bars, marks the buffered picture stale
 * and asks for a repaint. OnPaint redraws the non-info layers into the buffer only when
 * m_plotValid is false, blits just the update region, then paints the info layers on top. A left
 * press picks either an info layer to drag or a zoom rectangle; moves and the release then act on
 * that choice through m_draggedLayer and m_zoomRectShown. m_rightDownPos is shared by right-drag
 * panning and by the popup's Zoom in and Reference commands.
 */
#include "plWindow.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/settings.h>

#include "plSignalTrack.h"

wxIMPLEMENT_DYNAMIC_CLASS(plWindow, wxWindow);

// Right release and middle release both go to OnShowPopupMenu, which skips the menu when the mouse
// moved with the right button held since the last right press.
wxBEGIN_EVENT_TABLE(plWindow, wxWindow)
    EVT_PAINT(plWindow::OnPaint)
    EVT_SIZE(plWindow::OnSize)
    EVT_SCROLLWIN_THUMBTRACK(plWindow::OnScrollThumbTrack)
    EVT_SCROLLWIN_PAGEUP(plWindow::OnScrollPageUp)
    EVT_SCROLLWIN_PAGEDOWN(plWindow::OnScrollPageDown)
    EVT_SCROLLWIN_LINEUP(plWindow::OnScrollLineUp)
    EVT_SCROLLWIN_LINEDOWN(plWindow::OnScrollLineDown)
    EVT_SCROLLWIN_TOP(plWindow::OnScrollTop)
    EVT_SCROLLWIN_BOTTOM(plWindow::OnScrollBottom)
    EVT_MIDDLE_UP(plWindow::OnShowPopupMenu)
    EVT_RIGHT_DOWN(plWindow::OnMouseRightDown)
    EVT_RIGHT_UP(plWindow::OnShowPopupMenu)
    EVT_MOUSEWHEEL(plWindow::OnMouseWheel)
    EVT_MOTION(plWindow::OnMouseMove)
    EVT_LEFT_DOWN(plWindow::OnMouseLeftDown)
    EVT_LEFT_UP(plWindow::OnMouseLeftRelease)
    EVT_LEFT_DCLICK(plWindow::OnMouseLeftDClick)
    EVT_MENU(ID_POPUP_REFERENCE, plWindow::OnAddTrace)
    EVT_MENU(ID_POPUP_CENTER, plWindow::OnCenter)
    EVT_MENU(ID_POPUP_FIT, plWindow::OnFit)
    EVT_MENU(ID_POPUP_ZOOM_IN, plWindow::OnZoomIn)
    EVT_MENU(ID_POPUP_ZOOM_OUT, plWindow::OnZoomOut)
wxEND_EVENT_TABLE()

plWindow::plWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    // The scroll bar styles let GTK give the window its bars; they stay hidden while
    // their range is 0.
    : wxWindow(parent, id, pos, size, style | wxHSCROLL | wxVSCROLL, wxS("plotwindow"))
{
    // ID_POPUP_REFERENCE is bound to OnAddTrace, so this item adds a value trace at the last
    // right-press position.
    m_popupMenu.Append(ID_POPUP_REFERENCE, _("Reference"), _("Add reference line"));
    m_popupMenu.Append(ID_POPUP_CENTER, _("Center here"), _("Center plot view to this position"));
    m_popupMenu.Append(ID_POPUP_FIT, _("Fit"), _("Set plot view to show all items"));
    m_popupMenu.Append(ID_POPUP_ZOOM_IN, _("Zoom in"), _("Zoom in plot view."));
    m_popupMenu.Append(ID_POPUP_ZOOM_OUT, _("Zoom out"), _("Zoom out plot view."));
    SetBackgroundColour(*wxWHITE);
    m_textColour = *wxBLACK;
    SetSizeHints(size);
    // The paint handler fills the whole area itself (DrawPlotLayers draws the background
    // rectangle), so the system erase step is not needed.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // A range of 0 keeps both bars hidden until UpdateAll gives them one.
    SetScrollbar(wxHORIZONTAL, 0, 0, 0);
    SetScrollbar(wxVERTICAL, 0, 0, 0);
    // With no layers yet, UpdateBounds finds nothing, so this only marks the picture stale and
    // requests a paint.
    UpdateAll();
}

plWindow::~plWindow()
{
    // Layers are deleted without a refresh, since the window is being destroyed.
    DelAllLayers(true, false);
    // The bitmap is taken out of the memory DC before it is deleted.
    m_bufferDC.SelectObject(wxNullBitmap);
    delete m_bufferBitmap;
}

bool plWindow::AddLayer(plLayer* layer, bool refresh)
{
    if (!layer)
        return false;
    m_layers.push_back(layer);
    // With refresh the bounds and scroll bars are recomputed too; without it a plot layer only
    // marks the buffer stale for the next paint.
    if (refresh)
        UpdateAll();
    else if (!layer->IsInfo())
        InvalidatePlot();  // info layers are drawn over the kept picture, never into it
    return true;
}

void plWindow::DelAllLayers(bool deleteLayers, bool refresh)
{
    while (!m_layers.empty())
    {
        plLayer* layer = m_layers.front();
        m_layers.erase(m_layers.begin());
        // A layer being dragged must not outlive its removal as m_draggedLayer, or the next mouse
        // move would use it.
        if (layer == m_draggedLayer)
            m_draggedLayer = nullptr;
        if (deleteLayers)
            delete layer;
    }
    // The buffer is marked stale even without a refresh, so the next paint cannot show removed
    // layers.
    InvalidatePlot();
    if (refresh)
        UpdateAll();
}

plLayer* plWindow::GetLayer(int index) const
{
    // The negative check comes first, so the cast to size_t cannot turn -1 into a huge
    // valid-looking index.
    if (index < 0 || static_cast<size_t>(index) >= m_layers.size())
        return nullptr;
    return m_layers[index];
}

plLayer* plWindow::GetLayerByName(const wxString& name) const
{
    // Linear search in list order; when names repeat, the earliest-added layer is returned.
    for (plLayer* layer : m_layers)
        if (layer->GetName() == name)
            return layer;
    return nullptr;
}

void plWindow::SetLayerVisible(const wxString& name, bool visible)
{
    // An unknown name changes nothing and causes no redraw.
    if (plLayer* layer = GetLayerByName(name))
    {
        layer->SetVisible(visible);
        UpdateAll();
    }
}

void plWindow::SetLayerVisible(int index, bool visible)
{
    if (plLayer* layer = GetLayer(index))
    {
        layer->SetVisible(visible);
        UpdateAll();
    }
}

plInfoLayer* plWindow::IsInsideInfoLayer(const wxPoint& point) const
{
    // List order decides overlaps: a left press over two stacked traces picks the older one.
    for (plLayer* layer : m_layers)
    {
        if (!layer->IsInfo())
            continue;
        auto* info = static_cast<plInfoLayer*>(layer);
        if (info->Inside(point))
            return info;
    }
    return nullptr;
}

void plWindow::SetMargins(int top, int right, int bottom, int left)
{
    // Nothing is invalidated or repainted here; the new margins show on the next redraw of the
    // plot layers.
    m_view.marginTop = top;
    m_view.marginRight = right;
    m_view.marginBottom = bottom;
    m_view.marginLeft = left;
}

void plWindow::EnableScrollbars(bool enable)
{
    m_scrollbars = enable;
    // Enabling leaves the bars hidden until the UpdateAll below gives them a range; disabling
    // zeroes them here because UpdateAll then skips them.
    if (!enable)
    {
        SetScrollbar(wxHORIZONTAL, 0, 0, 0);
        SetScrollbar(wxVERTICAL, 0, 0, 0);
    }
    UpdateAll();
}

void plWindow::ReadClientSize()
{
    // Unlike SetScreenSize, this does not mark the buffered picture stale.
    const wxSize size = GetClientSize();
    m_view.screenWidth = size.x;
    m_view.screenHeight = size.y;
}

void plWindow::SetScreenSize(int width, int height)
{
    // Only a real size change invalidates, so repeated paints at the same size reuse the buffer.
    if (width != m_view.screenWidth || height != m_view.screenHeight)
        InvalidatePlot();
    m_view.screenWidth = width;
    m_view.screenHeight = height;
}

void plWindow::InvalidatePlot()
{
    m_plotValid = false;
}

bool plWindow::UpdateBounds()
{
    // The first layer with a box seeds the bounds and later ones widen them: boxes x in [0, 5] and
    // [-2, 3] give m_minX = -2 and m_maxX = 5.
    bool first = true;
    for (plLayer* layer : m_layers)
    {
        if (!layer->HasBoundingBox())
            continue;
        if (first)
        {
            m_minX = layer->GetMinX();
            m_maxX = layer->GetMaxX();
            m_minY = layer->GetMinY();
            m_maxY = layer->GetMaxY();
            first = false;
            continue;
        }
        m_minX = std::min(m_minX, layer->GetMinX());
        m_maxX = std::max(m_maxX, layer->GetMaxX());
        m_minY = std::min(m_minY, layer->GetMinY());
        m_maxY = std::max(m_maxY, layer->GetMaxY());
    }
    return !first;
}

void plWindow::Fit()
{
    // With no bounding box anywhere the view stays as it is.
    if (!UpdateBounds())
        return;
    // Widening works on copies, so m_minX to m_maxY keep the data's true extent, which UpdateAll
    // uses for the scroll bars.
    double minX = m_minX, maxX = m_maxX, minY = m_minY, maxY = m_maxY;
    WidenFlatRange(minX, maxX);
    WidenFlatRange(minY, maxY);
    FitBounds(minX, maxX, minY, maxY);
}

void plWindow::FitBounds(double xMin, double xMax, double yMin, double yMax)
{
    // Works on a copy sized to the current client area and commits only if PlotView accepts the
    // rectangle, so a refused fit leaves m_view untouched.
    PlotView view = m_view;
    const wxSize size = GetClientSize();
    view.screenWidth = size.x;
    view.screenHeight = size.y;
    if (!view.FitBounds(xMin, xMax, yMin, yMax))
        return;
    m_view = view;
    UpdateAll();
}

void plWindow::Zoom(const wxPoint& centre, double factor)
{
    wxPoint c = centre;
    // wxDefaultPosition asks for the plot area's centre: a 400-pixel-wide plot area with a left
    // margin of 50 gives column 250.
    if (c == wxPoint(-1, -1))
    {
        ReadClientSize();
        c = wxPoint(m_view.PlotWidth() / 2 + m_view.marginLeft, m_view.PlotHeight() / 2 - m_view.marginTop);
    }
    if (m_view.Zoom(c.x, c.y, factor))
        UpdateAll();
}

void plWindow::ZoomIn(const wxPoint& centre)
{
    Zoom(centre, kPlotZoomFactor);
}

void plWindow::ZoomOut(const wxPoint& centre)
{
    // Zooming out uses the reciprocal of the same factor.
    Zoom(centre, 1 / kPlotZoomFactor);
}

void plWindow::ZoomRect(wxPoint p0, wxPoint p1)
{
    const double x0 = PixelToX(p0.x), x1 = PixelToX(p1.x);
    const double y0 = PixelToY(p0.y), y1 = PixelToY(p1.y);
    // Sorting the corners makes the drag direction irrelevant: dragging from (300, 50) to (100,
    // 200) fits the same rectangle as the reverse drag.
    FitBounds(std::min(x0, x1), std::max(x0, x1), std::min(y0, y1), std::max(y0, y1));
}

void plWindow::UpdateAll()
{
    // The scroll bars are only touched when enabled and some layer has bounds; otherwise they keep
    // their last state.
    if (UpdateBounds() && m_scrollbars)
    {
        const wxSize client = GetClientSize();
        const ScrollBarState h = HorizontalScrollBar(m_view, m_minX, m_maxX, client.x);
        SetScrollbar(wxHORIZONTAL, h.position, h.thumb, h.range);
        const ScrollBarState v = VerticalScrollBar(m_view, m_minY, m_maxY, client.y);
        SetScrollbar(wxVERTICAL, v.position, v.thumb, v.range);
    }
    InvalidatePlot();
    // Refresh(false) requests the paint without a background erase.
    Refresh(false);
}

void plWindow::SetPos(double x, double y)
{
    m_view.posX = x;
    m_view.posY = y;
    UpdateAll();
}

void plWindow::SetPosX(double x)
{
    m_view.posX = x;
    UpdateAll();
}

void plWindow::SetPosY(double y)
{
    m_view.posY = y;
    UpdateAll();
}

void plWindow::AddTrace(const wxPoint& point)
{
    // Only point.x matters: it becomes the trace's line column, and the rectangle's other values
    // are not used for the line.
    plSignalTrack trace(wxRect(point.x, point.y, 10, 10), this, wxTRANSPARENT_BRUSH);
    // Picks the smallest unused number: with Trace0 and Trace2 present the new trace is named
    // Trace1.
    for (int n = 0;; ++n)
    {
        const wxString name = wxString::Format(wxS("Trace%i"), n);
        if (!GetLayerByName(name))
        {
            trace.SetName(name);
            break;
        }
    }
    // The window owns the heap copy; as an info layer it leaves the buffer valid, and only its own
    // area is repainted below.
    AddLayer(new plSignalTrack(trace), false);
    RefreshInfoLayers();
}

void plWindow::RefreshInfoLayers()
{
    // Each info layer refreshes just its dirty rectangle; OnPaint blits those regions from the
    // buffer and redraws the info layers over them.
    for (plLayer* layer : m_layers)
        if (layer->IsInfo())
            RefreshRect(static_cast<plInfoLayer*>(layer)->GetDirtyRect(*this), false);
}

void plWindow::DrawPlotLayers(wxDC& dc)
{
    ++m_plotDrawCount;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.SetTextForeground(m_textColour);
    // The background uses the view's screen size, so SetScreenSize must run before this, as
    // OnPaint does.
    dc.DrawRectangle(0, 0, m_view.screenWidth, m_view.screenHeight);
    // Without a plot area only the background is drawn.
    if (!m_view.HasPlotArea())
        return;
    for (plLayer* layer : m_layers)
        if (!layer->IsInfo())
            layer->Plot(dc, *this);
}

void plWindow::DrawInfoLayers(wxDC& dc)
{
    // Without a plot area the info layers and the zoom rectangle are not drawn either.
    if (!m_view.HasPlotArea())
        return;
    dc.SetTextForeground(m_textColour);
    for (plLayer* layer : m_layers)
        if (layer->IsInfo())
            layer->Plot(dc, *this);
    // The zoom rectangle is drawn last, over every layer.
    if (m_zoomRectShown)
    {
        dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(m_zoomRect);
    }
}

void plWindow::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxSize size = dc.GetSize();
    // A changed size marks the buffer stale here, before any drawing.
    SetScreenSize(size.x, size.y);
    // Without double buffering both passes draw straight to the paint DC at every paint.
    if (!m_doubleBuffer)
    {
        DrawPlotLayers(dc);
        DrawInfoLayers(dc);
        return;
    }
    // The buffer is rebuilt on a size change; std::max keeps a zero-sized window's bitmap at least
    // 1 by 1 pixel.
    if (m_bufferWidth != size.x || m_bufferHeight != size.y || !m_bufferBitmap)
    {
        m_bufferDC.SelectObject(wxNullBitmap);
        delete m_bufferBitmap;
        m_bufferBitmap = new wxBitmap(std::max(1, size.x), std::max(1, size.y));
        m_bufferDC.SelectObject(*m_bufferBitmap);
        m_bufferWidth = size.x;
        m_bufferHeight = size.y;
        m_plotValid = false;
    }
    // The plot layers are redrawn only when stale, so trace drags and hover updates reuse the kept
    // picture.
    if (!m_plotValid)
    {
        DrawPlotLayers(m_bufferDC);
        m_plotValid = true;
    }
    // Only what was invalidated: a trace drag repaints two narrow columns.
    for (wxRegionIterator it(GetUpdateRegion()); it; ++it)
    {
        const wxRect r = it.GetRect();
        dc.Blit(r.x, r.y, r.width, r.height, &m_bufferDC, r.x, r.y);
    }
    // Info layers are drawn after the blit so they sit over the restored picture.
    DrawInfoLayers(dc);
}

void plWindow::OnSize(wxSizeEvent&)
{
    // Refits the same world rectangle to the new size; PlotView may refuse it.
    FitBounds(m_view.viewMinX, m_view.viewMaxX, m_view.viewMinY, m_view.viewMaxY);
    // A window smaller than its margins keeps its view but must still be repainted.
    InvalidatePlot();
    Refresh(false);
}

void plWindow::OnMouseRightDown(wxMouseEvent& event)
{
    // OnMouseMove sets this flag on a right drag, which suppresses the popup on release.
    m_movedSinceRightDown = false;
    // Also the anchor for right-drag panning and the target of the popup's Zoom in and Reference
    // commands.
    m_rightDownPos = event.GetPosition();
    SetCursor(wxCursor(wxCURSOR_CROSS));
}

void plWindow::OnShowPopupMenu(wxMouseEvent& event)
{
    // The cursor is restored even when the menu is suppressed.
    SetCursor(*wxSTANDARD_CURSOR);
    if (m_movedSinceRightDown)
        return;
    // Kept for OnCenter, which runs after the menu closes.
    m_popupX = event.GetX();
    m_popupY = event.GetY();
    PopupMenu(&m_popupMenu, event.GetX(), event.GetY());
}

void plWindow::OnCenter(wxCommandEvent&)
{
    ReadClientSize();
    // A popup at (300, 200) over a 400 by 300 plot area calls SetPos(PixelToX(100), PixelToY(50)).
    const int cx = m_view.PlotWidth() / 2;
    const int cy = m_view.PlotHeight() / 2;
    SetPos(PixelToX(m_popupX - cx), PixelToY(m_popupY - cy));
}

void plWindow::OnFit(wxCommandEvent&)
{
    Fit();
}

void plWindow::OnZoomIn(wxCommandEvent&)
{
    // Zoom in centres on the right-press position; zoom out below uses the default centre.
    ZoomIn(m_rightDownPos);
}

void plWindow::OnZoomOut(wxCommandEvent&)
{
    ZoomOut();
}

void plWindow::OnAddTrace(wxCommandEvent&)
{
    AddTrace(m_rightDownPos);
}

void plWindow::OnMouseLeftDClick(wxMouseEvent& event)
{
    AddTrace(event.GetPosition());
    // Skip lets other handlers also see the double click.
    event.Skip();
}

void plWindow::OnMouseMove(wxMouseEvent& event)
{
    if (event.RightIsDown())
    {
        m_movedSinceRightDown = true;
        const wxPoint p = event.GetPosition();
        // Pixel deltas become world units through the scales, y negated: a 20-pixel drag right at
        // scaleX 10 gives ax = -20 and a pan of -2. The anchor moves each time, so each event pans
        // only the increment.
        const int ax = m_rightDownPos.x - p.x;
        const int ay = m_rightDownPos.y - p.y;
        m_rightDownPos = p;
        if (m_view.Pan(ax / m_view.scaleX, -ay / m_view.scaleY))
            UpdateAll();
    }
    else if (event.LeftIsDown())
    {
        // The delta is measured from the press, not the last move; Move adds it to the reference
        // saved by UpdateReference, so the trace does not drift.
        const wxPoint delta = event.GetPosition() - m_leftDownPos;
        if (m_draggedLayer)
        {
            // The rectangle before and after the move are both refreshed, so the old column is
            // restored from the buffer and the new one drawn.
            RefreshRect(m_draggedLayer->GetDirtyRect(*this), false);
            m_draggedLayer->Move(delta);
            RefreshRect(m_draggedLayer->GetDirtyRect(*this), false);
        }
        else
        {
            if (m_zoomRectShown)
                RefreshRect(wxRect(m_zoomRect).Inflate(2), false);
            m_zoomRect = wxRect(m_leftDownPos, wxSize(delta.x, delta.y));
            // wxRect wants a positive size.
            if (m_zoomRect.width < 0)
            {
                m_zoomRect.x += m_zoomRect.width;
                m_zoomRect.width = -m_zoomRect.width;
            }
            if (m_zoomRect.height < 0)
            {
                m_zoomRect.y += m_zoomRect.height;
                m_zoomRect.height = -m_zoomRect.height;
            }
            m_zoomRectShown = true;
            RefreshRect(wxRect(m_zoomRect).Inflate(2), false);
        }
    }
    else
    {
        // With no button held, visible info layers get hover updates.
        for (plLayer* layer : m_layers)
        {
            if (!layer->IsInfo() || !layer->IsVisible())
                continue;
            auto* info = static_cast<plInfoLayer*>(layer);
            info->UpdateInfo(*this, event);
        }
    }
    event.Skip();
}

void plWindow::OnMouseLeftDown(wxMouseEvent& event)
{
    m_leftDownPos = event.GetPosition();
    // The press decides the gesture: over an info layer it drags that layer, otherwise it draws a
    // zoom rectangle.
    m_draggedLayer = IsInsideInfoLayer(m_leftDownPos);
    event.Skip();
}

void plWindow::OnMouseLeftRelease(wxMouseEvent& event)
{
    const wxPoint release = event.GetPosition();
    if (m_zoomRectShown)
    {
        m_zoomRectShown = false;
        RefreshRect(wxRect(m_zoomRect).Inflate(2), false);
    }
    if (m_draggedLayer)
    {
        // The new position becomes the base for the next drag.
        m_draggedLayer->UpdateReference();
        m_draggedLayer = nullptr;
    }
    else if (release != m_leftDownPos)
        ZoomRect(m_leftDownPos, release);
    event.Skip();
}

void plWindow::OnMouseWheel(wxMouseEvent& event)
{
    const int rotation = event.GetWheelRotation();
    if (event.ControlDown())
    {
        // Ctrl+wheel zooms about the cursor; a zero rotation counts as zooming out.
        if (rotation > 0)
            ZoomIn(event.GetPosition());
        else
            ZoomOut(event.GetPosition());
        return;
    }
    // Wheel units become world units through the scale: rotation 120 at scaleY 2 gives change -120
    // and a vertical pan of 60. Shift pans horizontally instead.
    const double change = -rotation;
    bool moved = false;
    if (event.ShiftDown())
        moved = m_view.Pan(change / m_view.scaleX, 0);
    else
        moved = m_view.Pan(0, -change / m_view.scaleY);
    if (moved)
        UpdateAll();
}

int plWindow::ScrollRange(int orientation) const
{
    // The largest position the thumb can reach: range 1000 with thumb 200 gives 800.
    return GetScrollRange(orientation) - GetScrollThumb(orientation);
}

void plWindow::OnScrollThumbTrack(wxScrollWinEvent& event)
{
    ScrollTo(event.GetPosition(), event.GetOrientation());
}

void plWindow::OnScrollPageUp(wxScrollWinEvent& event)
{
    const int o = event.GetOrientation();
    // A page is one thumb length, clamped to the bar's ends.
    ScrollTo(std::max(0, GetScrollPos(o) - GetScrollThumb(o)), o);
}

void plWindow::OnScrollPageDown(wxScrollWinEvent& event)
{
    const int o = event.GetOrientation();
    ScrollTo(std::min(ScrollRange(o), GetScrollPos(o) + GetScrollThumb(o)), o);
}

void plWindow::OnScrollLineUp(wxScrollWinEvent& event)
{
    const int o = event.GetOrientation();
    // A line step is 10 scroll units.
    ScrollTo(std::max(0, GetScrollPos(o) - 10), o);
}

void plWindow::OnScrollLineDown(wxScrollWinEvent& event)
{
    const int o = event.GetOrientation();
    ScrollTo(std::min(ScrollRange(o), GetScrollPos(o) + 10), o);
}

void plWindow::OnScrollTop(wxScrollWinEvent& event)
{
    ScrollTo(0, event.GetOrientation());
}

void plWindow::OnScrollBottom(wxScrollWinEvent& event)
{
    ScrollTo(ScrollRange(event.GetOrientation()), event.GetOrientation());
}

void plWindow::ScrollTo(int position, int orientation)
{
    if (orientation == wxVERTICAL)
    {
        // Position 0 means the higher of the view's top and the data's top: maxY 10, position 100,
        // scaleY 10 and marginTop 20 give posY 10 - 10 + 2 = 2.
        const double maxY = std::max(m_view.viewMaxY, m_maxY);
        SetPosY(maxY - position / m_view.scaleY + m_view.marginTop / m_view.scaleY);
    }
    else
    {
        // Position 0 means the lower of the view's left edge and the data's: minX 0, position 50,
        // scaleX 5 and marginLeft 25 give posX 0 + 10 - 5 = 5.
        const double minX = std::min(m_view.viewMinX, m_minX);
        SetPosX(minX + position / m_view.scaleX - m_view.marginLeft / m_view.scaleX);
    }
}
