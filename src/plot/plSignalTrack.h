#pragma once

#include <vector>

#include "plLayer.h"

// A value trace: a red dashed vertical line at a pixel column with, for every visible
// trackable plot layer crossing it, a yellow box with the value there. Named "Trace" and a
// number; the user drags it sideways with the left button.
class plSignalTrack : public plInfoLayer
{
public:
    // The line's column is the rectangle's x; the window is not kept.
    plSignalTrack(const wxRect& rect, plWindow* window, const wxBrush* brush);

    void Plot(wxDC& dc, plWindow& w) override;
    void UpdateInfo(plWindow&, wxMouseEvent&) override {}
    // True within 10 pixels of the line, whatever the y.
    bool Inside(const wxPoint& point) override;
    void Move(const wxPoint& delta) override;
    void UpdateReference() override;
    // Where the last paint drew while the line stays there; after a move or before the
    // first paint, where the boxes of the values at the line's column will be, their texts
    // measured now.
    wxRect GetDirtyRect(plWindow& w) const override;

    int GetLineX() const { return m_lineX; }
    // What the last Plot found: one text and one box corner per crossing.
    const std::vector<wxString>& GetValueTexts() const { return m_valueTexts; }
    const std::vector<wxPoint>& GetBoxPoints() const { return m_boxPoints; }

private:
    // The crossings of the visible trackable plot layers with the line: a text and a box
    // corner each (`xs` and `ys` as the layer last asked left them).
    void CollectValues(plWindow& w, std::vector<wxString>& texts, std::vector<wxPoint>& points,
                       std::vector<double>& xs, std::vector<double>& ys) const;

    std::vector<wxString> m_valueTexts;
    std::vector<wxPoint> m_boxPoints;
    int m_lineX;
    std::vector<double> m_trackXs;
    std::vector<double> m_trackYs;
};
