/*
 * Carries out the designer's mouse edits on controls the caller owns. HitTestPage turns page
 * pixels into a location code, Press and Release track one drag in m_dragFrom and m_dragTo, and
 * Release hands the drop to CopyControl, MoveControl or DeleteControl. Each change is first put to
 * Refused, which blocks anything touching a grid cell while a read-only message is set. A string
 * window spans cells of one row: its head holds the count and later blocks are copies with blank
 * captions and count 0. The last Move, Delete or Resize is kept as one undo record that Undo
 * replays and clears.
 */
#include "PanelEditing.h"

#include <algorithm>

#include <wx/translation.h>

namespace
{
using namespace IFLocation;
constexpr int Nothing = kNone;
constexpr int Holder = kHolder;
constexpr int DeleteTarget = kDelete;
constexpr int ToolboxFirst = kToolboxFirst;
// The last toolbox code, inclusive: codes ToolboxFirst to ToolboxLast index m_toolbox.
constexpr int ToolboxLast = kToolboxFirst + kToolboxCount - 1;
constexpr int GridCells = kCells;
constexpr int kCellsPerPage = kPerPage;
bool IsToolbox(int code) { return code >= ToolboxFirst && code <= ToolboxLast; }

bool Inside(int v, int start, int length)
{
    return v >= start && v < start + length;
}

// Includes start + length, one pixel past the area's width or height.
bool InsideInclusive(int v, int start, int length)
{
    return v >= start && v <= start + length;
}

// The caption written into every caption of a string window's later blocks.
const wxString kBlankCaption = wxS(" ");

// One toolbox sample; only the first `states` entries of stateColours are applied.
struct Sample
{
    int kind, subkind, states, back;
    const char* captions[4];
    int stateColours[3];
};

// Indexed by toolbox entry, so toolbox code ToolboxFirst + n shows row n.
const Sample kSamples[IFLocation::kToolboxCount] = {
    {1, 0, 2, 9, {"  Pilot", "  Light", " ", " "}, {3, 4, 0}},
    {2, 0, 2, 9, {"   Push", "  Button", " ", " "}, {3, 4, 0}},
    {3, 0, 2, 9, {"   Push", "  Button", "   With", "   Lamp"}, {3, 4, 0}},
    {4, 1, 2, 9, {"  2 Pos", "  Switch", " ", " "}, {3, 4, 0}},
    {5, 1, 3, 9, {"  3 Pos", "  Switch", " ", " "}, {3, 4, 5}},
    {6, 0, 1, 9, {" Digital", "  Switch", " ", " "}, {0, 0, 0}},
    {7, 0, 1, 9, {" Digital", " Display", " ", " "}, {0, 0, 0}},
    {8, 0, 1, 9, {"Variable", " Display", " ", " "}, {0, 0, 0}},
    {9, 0, 1, 4, {"  String", "  Window", " ", " "}, {0, 0, 0}},
    {10, 0, 2, 2, {" Monitor", " Command", "   Push", "  Button"}, {3, 4, 0}},
    {14, 0, 1, 9, {"  String", " Display", " ", " "}, {0, 0, 0}},
    {15, 1, 2, 9, {"  2 Pos", "  Switch", "   With", "   Lamp"}, {3, 4, 0}},
    {16, 1, 3, 9, {"  3 Pos", "  Switch", "   With", "   Lamp"}, {3, 4, 5}},
};

// A single blank stays as it is; other caption texts go through the translation lookup.
wxString Caption(const char* text)
{
    const wxString s = wxString::FromAscii(text);
    return s == wxS(" ") ? s : wxGetTranslation(s);
}
}  // namespace

void IFToolboxSample(int entry, IFControl& control)
{
    // An entry out of range leaves `control` untouched, not even reset.
    if (entry < 0 || entry >= IFLocation::kToolboxCount)
        return;
    const Sample& s = kSamples[entry];
    // Reset first so fields this sample does not set start from whatever Reset gives.
    control.Reset();
    control.SetKind(s.kind, s.subkind, s.states);
    control.SetTextColour(10);
    control.SetBackColour(s.back);
    control.SetCaptions(Caption(s.captions[0]), Caption(s.captions[1]), Caption(s.captions[2]), Caption(s.captions[3]),
                        -1);
    for (int state = 0; state < s.states; ++state)
        control.SetStateColour(state, s.stateColours[state]);
    if (s.kind >= 6 && s.kind <= 8)
        control.SetDigits(2);
    // A new string window covers one cell, so a drop from the toolbox needs no blocks.
    if (s.kind == IFControlKind::StringWindow)
    {
        control.SetWindowCount(1);
        control.SetWindowNumber(1);
    }
    if (s.kind == IFControlKind::CommandButton)
        control.SetCommandNumber(1);
}

int HitTestPage(const IFPageGeometry& g, int page, bool fourPages, int x, int y)
{
    const int pitchX = g.cellWidth + g.gapX;
    const int pitchY = g.cellHeight + g.gapY;
    // A zero or negative pitch would break the divisions below, so such a geometry hits nothing.
    if (pitchX <= 0 || pitchY <= 0)
        return Nothing;
    // The grid spans kColumns cells with the gaps between them and none after the last; e.g. with
    // the default 80-pixel cells and no gaps, x = 365 gives column (365 - 200) / 80 = 2.
    if (Inside(x, g.gridX, kColumns * g.cellWidth + (kColumns - 1) * g.gapX) &&
        Inside(y, g.gridY, kRows * g.cellHeight + (kRows - 1) * g.gapY))
    {
        // A point in a gap goes to the cell before it, because the division uses the full pitch.
        const int row = (y - g.gridY) / pitchY;
        const int column = (x - g.gridX) / pitchX;
        // E.g. page 1, row 0, column 2 gives kPerPage + 2.
        return page * kCellsPerPage + row * kColumns + column;
    }
    if (Inside(x, g.toolboxX, 2 * g.cellWidth + g.gapX) && Inside(y, g.toolboxY, 7 * g.cellHeight + g.gapY))
    {
        const int row = (y - g.toolboxY) / pitchY;
        const int column = (x - g.toolboxX) / pitchX;
        const int code = ToolboxFirst + row * 2 + column;
        // Seven rows of two give 14 slots for 13 samples, so the right slot of the last row gives
        // ToolboxFirst + 13 and hits nothing; with four pages, codes from ToolboxFirst + 10 hit
        // nothing as well.
        if (code > ToolboxLast || (fourPages && code >= ToolboxFirst + 10))
            return Nothing;
        return code;
    }
    // The delete target is tested before the holder, so where the two squares overlap it wins.
    if (InsideInclusive(x, g.deleteX, g.cellWidth) && InsideInclusive(y, g.deleteY, g.cellHeight))
        return DeleteTarget;
    if (InsideInclusive(x, g.holderX, g.cellWidth) && InsideInclusive(y, g.holderY, g.cellHeight))
        return Holder;
    return Nothing;
}

IFPanelEditor::IFPanelEditor(std::vector<IFControl*> cells, IFControl* holder, std::vector<IFControl*> toolbox)
    : m_cells(std::move(cells)), m_holder(holder), m_toolbox(std::move(toolbox))
{
}

IFControl* IFPanelEditor::At(int code) const
{
    // Any index of m_cells answers, even past the pages in force; IsGridCode is what limits edits
    // to the live pages.
    if (code >= 0 && code < static_cast<int>(m_cells.size()))
        return m_cells[code];
    if (code == Holder)
        return m_holder;
    // A toolbox code past the supplied vector gives null.
    if (IsToolbox(code) && code - ToolboxFirst < static_cast<int>(m_toolbox.size()))
        return m_toolbox[code - ToolboxFirst];
    return nullptr;
}

bool IFPanelEditor::SwitchSeries(int pages, IFEditResult& result)
{
    // Choosing the count already in force succeeds without the read-only check.
    if (pages == m_pageCount)
        return true;
    if (!m_readOnly.empty())
    {
        result.message = m_readOnly;
        return false;
    }
    m_pageCount = pages;
    result.modified = LaterPagesHoldControls();
    return true;
}

bool IFPanelEditor::LaterPagesHoldControls() const
{
    // Runs from the first cell past the four-page range to the end of m_cells, whatever
    // m_pageCount is.
    for (std::size_t n = IFLocation::kFourPageCells; n < m_cells.size(); ++n)
        if (m_cells[n]->GetKind() != IFControlKind::Empty)
            return true;
    return false;
}

bool IFPanelEditor::Refused(int from, int to, IFEditResult& result) const
{
    // Only an edit touching a grid cell at either end is blocked, so holder-only and toolbox-only
    // steps still go through while read-only.
    if (m_readOnly.empty() || !(IsGridCode(from) || IsGridCode(to)))
        return false;
    result.message = m_readOnly;
    return true;
}

bool IFPanelEditor::IsWindow(int code) const
{
    const IFControl* c = At(code);
    return c && c->GetKind() == IFControlKind::StringWindow;
}

bool IFPanelEditor::IsLaterBlock(int code) const
{
    const IFControl* c = At(code);
    // Count 0 is the mark MakeBlock leaves on a later block.
    return c && c->GetKind() == IFControlKind::StringWindow && c->GetWindowCount() == 0;
}

void IFPanelEditor::Take(int to, const IFControl& source)
{
    IFControl* target = At(to);
    // Copying a control onto itself is skipped, and a code with no control is ignored.
    if (!target || target == &source)
        return;
    target->CopySettings(&source);
}

void IFPanelEditor::Exchange(int a, int b)
{
    if (a == b)
        return;
    // b's control is copied first, because Take overwrites b before a gets its old value.
    const IFControl held = *At(b);
    Take(b, *At(a));
    Take(a, held);
}

void IFPanelEditor::MakeBlock(int cell, const IFControl& head)
{
    IFControl* block = At(cell);
    if (!block)
        return;
    block->CopySettings(&head);
    // Only the head carries captions and a count; the blank captions and count 0 let IsLaterBlock
    // recognise the block.
    block->SetCaptions(kBlankCaption, kBlankCaption, kBlankCaption, kBlankCaption, -1);
    block->SetWindowCount(0);
}

bool IFPanelEditor::RangeHasOtherWindow(int first, int count, int own) const
{
    int ownCount = 0;
    // The own window's span runs from `own` for its count (at least 1) and is skipped. E.g. own 10
    // with count 3, first 11, count 3: cells 11 and 12 are skipped and only 13 is tested.
    if (own >= 0 && IsWindow(own))
        ownCount = std::max(1, At(own)->GetWindowCount());
    // The scan stops at GridCells even when count runs further.
    for (int cell = first; cell - first < count && cell < GridCells; ++cell)
    {
        if (own >= 0 && cell >= own && cell - own < ownCount)
            continue;
        if (IsWindow(cell))
            return true;
    }
    return false;
}

bool IFPanelEditor::RangeOccupied(int first, int count) const
{
    for (int cell = first; cell - first < count && cell < GridCells; ++cell)
    {
        // Any cell that is not empty counts, a window block or not.
        if (At(cell)->GetKind() != IFControlKind::Empty)
            return true;
    }
    return false;
}

void IFPanelEditor::ClearWindowAround(int cell, IFEditResult& result)
{
    if (!IsWindow(cell))
        return;
    // The left-most block is the nearest cell at or before `cell` in the same row that
    // holds a cell count.
    const int rowStart = cell - Column(cell);
    int head = cell;
    // The walk stops at the row start, so it never reaches the previous row.
    while (head > rowStart && IsLaterBlock(head))
        --head;
    // If the walk ends on a block (row start reached without a head), only that cell is cleared.
    const int count = IsLaterBlock(head) ? 1 : std::max(1, At(head)->GetWindowCount());
    for (int c = head; c - head < count && c < rowStart + kColumns; ++c)
    {
        // Stops at the first cell that is not a block of this window or at the row end. E.g. head
        // h with count 3 and cell h + 2: cells h, h + 1 and h + 2 are reset.
        if (!IsWindow(c) || (c != head && !IsLaterBlock(c)))
            break;
        At(c)->Reset();
        result.refreshed.push_back(c);
    }
}

IFEditResult IFPanelEditor::Press(int code)
{
    IFEditResult result;
    // The delete target and kNone start no drag.
    if (!(IsGridCode(code) || IsToolbox(code) || code == Holder))
        return result;
    // Only the head of a string window can be picked up, so a drag always starts at the cell that
    // holds the count.
    if (IsGridCode(code) && IsLaterBlock(code))
    {
        result.message = _("Please select the left-most string window block!");
        return result;
    }
    m_dragFrom = code;
    // The target is cleared so a release over no target leaves it at kNone and does nothing.
    m_dragTo = Nothing;
    m_dragging = true;
    return result;
}

IFEditResult IFPanelEditor::Release(int code, bool ctrl)
{
    IFEditResult result;
    // Toolbox codes and kNone are no drop targets; m_dragTo then keeps kNone.
    if (IsGridCode(code) || code == DeleteTarget || code == Holder)
        m_dragTo = code;
    const int from = m_dragFrom;
    const int to = m_dragTo;
    const bool act = m_dragging && from != Nothing && to != Nothing;
    // The drag state is cleared before acting, so every release ends the drag, even a refused one.
    m_dragging = false;
    m_dragFrom = m_dragTo = Nothing;
    if (!act)
        return result;

    const bool fromGrid = IsGridCode(from);
    const bool fromToolbox = IsToolbox(from);
    // A press and release on the same grid cell steps its state and is allowed while read-only;
    // every other drop goes through Refused.
    if (!(fromGrid && to == from) && Refused(from, to, result))
        return result;
    if (fromGrid && to == from)
    {
        At(from)->NextState();
        result.refreshed.push_back(from);
    }
    else if ((fromGrid || from == Holder) && to == DeleteTarget)
    {
        DeleteControl(from, result);
        result.modified = true;
    }
    else if (fromToolbox && to == DeleteTarget)
    {
        // A sample dropped on the delete target changes no control; it only drops the undo record.
        ClearUndo();
    }
    else if (fromToolbox && IsGridCode(to))
    {
        // A new control lands only on an empty cell; the sample is copied, so the toolbox keeps
        // it.
        if (At(to)->GetKind() != IFControlKind::Empty)
        {
            result.message = _("Cannot put a new control over an existing one!\nDelete the old one first!");
        }
        else
        {
            Take(to, *At(from));
            result.refreshed.push_back(to);
            result.modified = true;
        }
    }
    else if (fromToolbox && to == Holder)
    {
        // Replaces whatever the holder held, leaves `modified` false and arms no undo.
        Take(Holder, *At(from));
        result.refreshed.push_back(Holder);
    }
    else if (fromGrid || from == Holder)
    {
        if (ctrl)
            CopyControl(from, to, result);
        else
            MoveControl(from, to, result);
        result.modified = true;
    }
    return result;
}

bool IFPanelEditor::PlaceWindow(const IFControl& head, int to, const wxString& noRoom, IFEditResult& result)
{
    // A head with count 0 still takes one cell.
    const int count = std::max(1, head.GetWindowCount());
    // E.g. count 3 dropped at column kColumns - 2 leaves only 2 cells in the row, so it is refused
    // with `noRoom`.
    if (count > kColumns - Column(to))
    {
        result.message = noRoom;
        return false;
    }
    if (RangeOccupied(to, count))
    {
        result.message = _("Cannot copy a control over an existing one!");
        return false;
    }
    // The blocks are made from a copy of the head's settings as they were before any Take.
    const IFControl source = head;
    Take(to, source);
    result.refreshed.push_back(to);
    for (int i = 1; i < count; ++i)
    {
        MakeBlock(to + i, source);
        result.refreshed.push_back(to + i);
    }
    return true;
}

bool IFPanelEditor::CopyControl(int from, int to, IFEditResult& result)
{
    if (Refused(from, to, result))
        return false;
    // Only a grid target must be empty; a copy into the holder replaces what it holds.
    if (IsGridCode(to) && At(to)->GetKind() != IFControlKind::Empty)
    {
        result.message = _("Cannot copy a control over an existing one!");
        return false;
    }
    const bool sourceOk = IsGridCode(from) || from == Holder || IsToolbox(from);
    // A source or target of another kind, or a copy onto itself, changes nothing and still returns
    // true.
    if (!sourceOk || !(IsGridCode(to) || to == Holder) || from == to)
        return true;
    // A string window goes to the grid through PlaceWindow, which checks room and emptiness over
    // its whole span; into the holder it may go only as a toolbox sample.
    if (IsWindow(from))
    {
        if (to == Holder)
        {
            if (!IsToolbox(from))
            {
                result.message =
                    _("Cannot put a string window into the temporary holder!\nPlease recreate it instead!");
                return false;
            }
        }
        else
        {
            return PlaceWindow(*At(from), to, _("Not enough room to copy the String Window here!"), result);
        }
    }
    // A copy arms no undo and leaves the existing record as it is.
    Take(to, *At(from));
    result.refreshed.push_back(to);
    return true;
}

bool IFPanelEditor::MoveControl(int from, int to, IFEditResult& result)
{
    const bool fromGrid = IsGridCode(from);
    const bool toGrid = IsGridCode(to);
    if (!(fromGrid || from == Holder) || !(toGrid || to == Holder) || Refused(from, to, result))
        return false;
    // The previous record is dropped before the move, even when the move is then refused with a
    // message.
    ClearUndo();

    bool changed = false;
    // A string window head moves its whole span through Exchange, so what sat in the target span
    // ends up where the window was.
    if (fromGrid && toGrid && IsWindow(from))
    {
        const int n = std::max(1, At(from)->GetWindowCount());
        if (n > kColumns - Column(to))
        {
            result.message = _("Not enough room to move the String Window here!");
            return false;
        }
        // The window's own cells are left out so it can slide along its row over itself.
        if (RangeHasOtherWindow(to, n, from))
        {
            result.message = _("Cannot drag a control onto a string window!");
            return true;
        }
        const int d = from - to;
        // When the target lies right of the source and the spans overlap, exchanging from the
        // right end keeps each step off cells already moved. E.g. from 4, to 5, n 3: pairs (6,7),
        // (5,6), (4,5) carry the control at 7 to 4 and the window to 5 to 7.
        const bool descending = d < 0 && d > -n;
        for (int k = 0; k < n; ++k)
        {
            const int i = descending ? n - 1 - k : k;
            Exchange(from + i, to + i);
            result.refreshed.push_back(from + i);
            result.refreshed.push_back(to + i);
        }
        changed = true;
    }
    else if (fromGrid && toGrid)
    {
        // A single control may not be swapped onto any cell of a string window, head or block.
        if (IsWindow(to))
        {
            result.message = _("Cannot drag a control onto a string window!");
            return true;
        }
        Exchange(from, to);
        result.refreshed.push_back(from);
        result.refreshed.push_back(to);
        changed = true;
    }
    else if (from == Holder && toGrid)
    {
        // From the holder the target must be empty; the holder is emptied afterwards, so this is a
        // move, not an exchange.
        if (At(to)->GetKind() != IFControlKind::Empty)
        {
            result.message = _("Cannot drag a control from the temporary holder onto another control!\nPlease "
                               "drag to an empty location!");
            return true;
        }
        // A count above 1 is placed with its blocks; count 1 or 0 fits in one cell.
        if (IsWindow(Holder) && At(Holder)->GetWindowCount() > 1)
        {
            if (!PlaceWindow(*m_holder, to, _("Not enough room to move the String Window here!"), result))
                return false;
        }
        else
        {
            Take(to, *m_holder);
        }
        m_holder->Reset();
        // The holder is repainted first, ahead of the grid cell.
        result.refreshed.insert(result.refreshed.begin(), Holder);
        result.refreshed.push_back(to);
        changed = true;
    }
    else if (fromGrid && to == Holder)
    {
        if (IsWindow(from))
        {
            result.message = _("Cannot put a string window into the temporary holder!\nPlease recreate it instead!");
            return true;
        }
        Take(Holder, *At(from));
        At(from)->Reset();
        result.refreshed.push_back(from);
        result.refreshed.push_back(Holder);
        changed = true;
    }
    // Only a done change arms Undo Move with `from` and `to`, so Undo moves back with
    // MoveControl(to, from).
    if (changed)
        Arm(IFUndoKind::Move, from, to, 0);
    return true;
}

void IFPanelEditor::DeleteControl(int from, IFEditResult& result)
{
    if (!(IsGridCode(from) || from == Holder) || Refused(from, Nothing, result))
        return;
    // The record is cleared and armed before the cells change; each removed control is saved in
    // cell order in m_undoControls.
    ClearUndo();
    Arm(IFUndoKind::Delete, from, Nothing, 0);
    int count = 1;
    // The count is clamped at the row end, so only cells of this row are deleted.
    if (IsGridCode(from) && IsWindow(from))
        count = std::min(std::max(1, At(from)->GetWindowCount()), kColumns - Column(from));
    for (int i = 0; i < count; ++i)
    {
        // For the holder the count is 1 and the offset stays 0, so its control is saved once.
        IFControl* cell = At(from + (from == Holder ? 0 : i));
        m_undoControls.push_back(*cell);
        cell->Reset();
        result.refreshed.push_back(from == Holder ? Holder : from + i);
    }
}

void IFPanelEditor::ResizeStringWindow(int loc, int oldCount, int newCount, IFEditResult& result)
{
    if (!IsGridCode(loc) || Refused(loc, Nothing, result))
        return;
    // Both counts are clamped to between 1 and the cells left in the row; e.g. at column kColumns
    // - 2 a request of 5 becomes 2.
    newCount = std::max(1, std::min(newCount, kColumns - Column(loc)));
    oldCount = std::max(1, std::min(oldCount, kColumns - Column(loc)));
    IFControl* head = At(loc);
    // Equal counts after clamping only store the count; no cell changes or is repainted.
    if (newCount == oldCount)
    {
        head->SetWindowCount(newCount);
        return;
    }
    head->SetWindowNumber(head->GetWindowNumber());  // the head's four captions
    head->SetWindowCount(newCount);
    result.refreshed.push_back(loc);
    for (int i = loc + 1; i < loc + newCount; ++i)
    {
        // Cells from oldCount on were not blocks; their controls are saved in order before
        // MakeBlock overwrites them, so Undo can put them back. E.g. old 2, new 4: loc + 1 is
        // rebuilt, loc + 2 and loc + 3 are saved and made blocks.
        if (i - loc >= oldCount)
            m_undoControls.push_back(*At(i));
        MakeBlock(i, *head);
        result.refreshed.push_back(i);
    }
    // A shrink resets the cells the window gives up.
    for (int i = loc + newCount; i < loc + oldCount; ++i)
    {
        At(i)->Reset();
        result.refreshed.push_back(i);
    }
}

IFEditResult IFPanelEditor::AfterProperties(int code, int oldCount)
{
    IFEditResult result;
    if (!IsGridCode(code) || !IsWindow(code))
        return result;
    IFControl* head = At(code);
    int newCount = head->GetWindowCount();
    // Only the newly covered cells are tested, and only for another string window; ordinary
    // controls there are allowed because the resize saves them. E.g. old 1, new 3 at c tests c + 1
    // and c + 2.
    if (newCount > oldCount &&
        (newCount > kColumns - Column(code) || RangeHasOtherWindow(code + oldCount, newCount - oldCount, -1)))
    {
        result.message = _("Not enough room to stretch the String Window here!");
        // The dialog's count is put back on the head so it matches the cells it covers.
        head->SetWindowCount(oldCount);
        newCount = oldCount;
    }
    if (newCount != oldCount)
    {
        // ClearUndo comes first so m_undoControls holds only the cells this resize covers.
        ClearUndo();
        Arm(IFUndoKind::Resize, code, Nothing, oldCount);
        ResizeStringWindow(code, oldCount, newCount, result);
    }
    else
    {
        // With the count unchanged the blocks are rebuilt from the head so its new settings reach
        // them; Column(i) == 0 marks the next row.
        for (int i = code + 1; i - code < newCount && Column(i) != 0; ++i)
        {
            MakeBlock(i, *head);
            result.refreshed.push_back(i);
        }
    }
    return result;
}

void IFPanelEditor::Arm(IFUndoKind kind, int from, int to, int count)
{
    // m_undoControls is left alone; callers clear or fill it themselves.
    m_undoKind = kind;
    m_undoFrom = from;
    m_undoTo = to;
    m_undoCount = count;
}

wxString IFPanelEditor::GetUndoLabel() const
{
    switch (m_undoKind)
    {
    case IFUndoKind::Move: return _("Undo Move");
    case IFUndoKind::Resize: return _("Undo Resize");
    case IFUndoKind::Delete: return _("Undo Delete");
    case IFUndoKind::None: break;
    }
    return wxString();
}

void IFPanelEditor::ClearUndo()
{
    m_undoKind = IFUndoKind::None;
    m_undoFrom = m_undoTo = Nothing;
    m_undoCount = 0;
    m_undoControls.clear();
}

std::vector<int> IFPanelEditor::UndoTargets() const
{
    std::vector<int> targets;
    if (m_undoKind == IFUndoKind::Delete)
    {
        // For a delete the targets follow the deleted cells in order, matching m_undoControls
        // index by index.
        if (m_undoFrom == Holder)
            targets.push_back(Holder);
        else
            for (size_t i = 0; i < m_undoControls.size(); ++i)
                targets.push_back(m_undoFrom + static_cast<int>(i));
    }
    else if (m_undoKind == IFUndoKind::Move && m_undoFrom == Holder && m_undoTo != Holder)
    {
        // The control goes back into the holder, replacing what the holder holds now.
        targets.push_back(Holder);
    }
    else if (m_undoKind == IFUndoKind::Resize && IsWindow(m_undoFrom))
    {
        // Undoing a shrink grows the window back over the cells it gave up.
        const int current = std::max(1, At(m_undoFrom)->GetWindowCount());
        // E.g. shrunk from 4 to 2 at c gives c + 2 and c + 3; after a growth the current count is
        // above the old one and the list is empty.
        for (int i = current; i < m_undoCount; ++i)
            targets.push_back(m_undoFrom + i);
    }
    return targets;
}

bool IFPanelEditor::UndoOverwrites() const
{
    IFEditResult refusal;
    // A refused undo reports false, so the caller is not asked about an undo that will not run.
    if (Refused(m_undoFrom, m_undoTo, refusal))
        return false;
    for (int code : UndoTargets())
    {
        const IFControl* c = At(code);
        if (c && c->GetKind() != IFControlKind::Empty)
            return true;
    }
    return false;
}

IFEditResult IFPanelEditor::Undo()
{
    IFEditResult result;
    if (m_undoKind == IFUndoKind::None)
    {
        result.message = _("Nothing to Undo!");
        return result;
    }
    // A refused undo returns before ClearUndo, so the record stays.
    if (Refused(m_undoFrom, m_undoTo, result))
        return result;
    switch (m_undoKind)
    {
    case IFUndoKind::None:
        break;
    case IFUndoKind::Move:
        // Moving back is a fresh MoveControl that checks room again and arms its own record, which
        // ClearUndo below drops.
        MoveControl(m_undoTo, m_undoFrom, result);
        break;
    case IFUndoKind::Resize:
    {
        // Only a head can be resized back; otherwise nothing changes.
        if (!IsWindow(m_undoFrom) || IsLaterBlock(m_undoFrom))
            break;
        // Windows now in the cells to be regained are emptied whole first, so none is left half
        // covered.
        for (int code : UndoTargets())
            ClearWindowAround(code, result);
        const int current = At(m_undoFrom)->GetWindowCount();
        // The saved controls are copied out first, because a growth in ResizeStringWindow appends
        // to m_undoControls.
        const std::vector<IFControl> kept = m_undoControls;
        ResizeStringWindow(m_undoFrom, current, m_undoCount, result);
        if (current > m_undoCount)
        {
            // Undoing a growth puts the saved controls back into the cells given up, from
            // m_undoFrom + m_undoCount on.
            for (size_t i = 0; i < kept.size(); ++i)
            {
                const int cell = m_undoFrom + m_undoCount + static_cast<int>(i);
                if (cell >= GridCells)
                    break;
                Take(cell, kept[i]);
                result.refreshed.push_back(cell);
            }
        }
        break;
    }
    case IFUndoKind::Delete:
    {
        const std::vector<int> targets = UndoTargets();
        // Windows overlapping the targets are emptied whole first; then each saved control returns
        // to its target, stopping at the grid end.
        for (int code : targets)
            ClearWindowAround(code, result);
        for (size_t i = 0; i < targets.size(); ++i)
        {
            if (targets[i] != Holder && targets[i] >= GridCells)
                break;
            Take(targets[i], m_undoControls[i]);
            result.refreshed.push_back(targets[i]);
        }
        break;
    }
    }
    ClearUndo();
    // Modified only when something was repainted and no message was set.
    result.modified = result.message.empty() && !result.refreshed.empty();
    return result;
}
