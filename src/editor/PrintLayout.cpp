#include "PrintLayout.h"

#include <algorithm>

LogicalPage ComputeLogicalPage(int paperWidthMm, int paperHeightMm, int marginLeft, int marginRight, int marginTop,
                               int marginBottom, float scale, bool landscape)
{
    const float longSide = static_cast<float>(std::max(paperWidthMm, paperHeightMm));
    const float shortSide = static_cast<float>(std::min(paperWidthMm, paperHeightMm));
    const float left = static_cast<float>(marginLeft);
    const float right = static_cast<float>(marginRight);
    const float top = static_cast<float>(marginTop);
    const float bottom = static_cast<float>(marginBottom);
    LogicalPage page;
    if (!landscape)
    {
        const float across = shortSide - left - right;
        const float ratio = across > 0 ? (longSide - top - bottom) / across : 1.0f;
        page.width = static_cast<int>((shortSide / 10 - left / 10 - right / 10) * scale);
        page.height = static_cast<int>(static_cast<float>(page.width) * ratio);
    }
    else
    {
        const float down = shortSide - top - bottom;
        const float ratio = down > 0 ? (longSide - left - right) / down : 1.0f;
        page.height = static_cast<int>((shortSide / 10 - top / 10 - bottom / 10) * scale);
        page.width = static_cast<int>(static_cast<float>(page.height) * ratio);
    }
    page.width = std::max(page.width, 1);
    page.height = std::max(page.height, 1);
    return page;
}

PageFrame ComputePageFrame(int width, int height, int textHeight)
{
    const int gap = 4;
    PageFrame frame;
    frame.width = width;
    frame.height = height;
    frame.headerLineY = std::max(14, textHeight + 2);
    frame.footerLineY = std::min(height - 14, height - textHeight - gap);
    frame.footerTextY = frame.footerLineY + 2;
    frame.bodyTop = frame.headerLineY + gap;
    frame.bodyBottom = std::max(frame.footerLineY - gap, frame.bodyTop + 1);
    return frame;
}

std::vector<PageRange> Paginate(int length, const std::function<int(int)>& fit,
                                const std::function<int(int)>& nextLineStart)
{
    std::vector<PageRange> pages;
    int pos = 0;
    while (pos < length)
    {
        PageRange page;
        page.first = pos;
        int next = fit(pos);
        if (next <= pos || next > length)
        {
            next = std::clamp(nextLineStart(pos), pos + 1, length);
            page.overfull = true;
        }
        page.last = next - 1;
        pages.push_back(page);
        pos = next;
    }
    if (pages.empty())
        pages.push_back(PageRange{0, -1, false});
    return pages;
}

wxString PageFooterText(int page, int pageCount)
{
    return wxString::Format(wxS("Page %d of %d"), page, pageCount);
}
