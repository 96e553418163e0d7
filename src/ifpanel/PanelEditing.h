#pragma once

#include <vector>

#include <wx/string.h>

#include "IFControl.h"
#include "IFPanelSections.h"

// Mouse editing of an interface panel as plain operations on the designer's controls
// (window-free): the hit test of the page, picking a control up and dropping it, copying,
// moving and deleting, string windows stretched and shrunk, and the one-step undo record.
// The designer page turns mouse events into these calls and then repaints the locations
// each call names and shows its message.

// Where the page's places lie, in page pixels (the designer's layout fields).
struct IFPageGeometry
{
    int gridX = 200;
    int gridY = 20;
    int cellWidth = 80;
    int cellHeight = 80;
    int gapX = 0;
    int gapY = 0;
    int deleteX = 680;
    int deleteY = 385;
    int holderX = 500;
    int holderY = 385;
    int toolboxX = 20;
    int toolboxY = 20;
};

// The location code under (x, y): a grid cell of `page`, a toolbox entry (none for the three
// "R / T" entries while `fourPages`, none beside the last entry), the delete target, the
// holder (both with their right and bottom edges inside), or IFLocation::kNone.
int HitTestPage(const IFPageGeometry& geometry, int page, bool fourPages, int x, int y);

// Gives `control` the settings of toolbox sample `entry` (0-12: kinds 1-10, 14, 15, 16),
// captions in all three languages; nothing for another entry.
void IFToolboxSample(int entry, IFControl& control);

// What one editing step did: the locations to repaint, in order, and at most one refusal
// to show ("Message", OK). `modified` is true when the page now holds changes to save.
struct IFEditResult
{
    std::vector<int> refreshed;
    wxString message;
    bool modified = false;
};

// Kinds of the undo record.
enum class IFUndoKind
{
    None = 0,
    Move = 1,
    Resize = 2,
    Delete = 3,
};

// Editing on the designer's 224 grid cells, its holder and its 13 toolbox samples. The
// controls belong to the caller and must outlive the editor. Grid codes are the cells of the
// pages in force (SetPageCount); cells of later pages keep their controls but cannot be
// reached.
//
// Beyond the plain rules: a string window never covers cells past its row, and moves,
// copies, growth and undo never leave part of another string window behind; an undefined
// control's lines follow it to its new cell.
class IFPanelEditor
{
public:
    IFPanelEditor(std::vector<IFControl*> cells, IFControl* holder, std::vector<IFControl*> toolbox);

    void SetPageCount(int pages) { m_pageCount = pages; }
    int GetPageCount() const { return m_pageCount; }
    bool IsGridCode(int code) const { return code >= 0 && code < m_pageCount * IFLocation::kPerPage; }

    // The series: 4 pages ("P / P+") or 8 ("R / T"). Every language's section is written
    // from the cells of the pages in force, so a switch is an edit of every section: while
    // the grid is read-only it is refused with the read-only message, before anything
    // changes, and the page count stays. `result.modified` when a Write now gives other
    // lines (pages 5 to 8 hold controls). False when refused.
    bool SwitchSeries(int pages, IFEditResult& result);
    // True when a cell of pages 5 to 8 holds a control: "P / P+" does not write it.
    bool LaterPagesHoldControls() const;

    // While `message` is not empty the grid cells may not change (their language's section
    // will not be rewritten): every drop, move, copy, delete, stretch and undo that would
    // change a grid cell is refused with `message`. Picking a control up, stepping a cell's
    // state and what touches only the holder stay.
    void SetReadOnly(const wxString& message) { m_readOnly = message; }
    bool IsReadOnly() const { return !m_readOnly.empty(); }

    // The control at a grid code (any of the 224), the holder or a toolbox entry; null
    // elsewhere.
    IFControl* At(int code) const;

    // --- Dragging ---

    // A left press at `code`. Grid cells, toolbox entries and the holder start a drag
    // (empty ones too); a string window's later block is refused with a message.
    IFEditResult Press(int code);
    // The left release at `code` (any code; only grid cells, the holder and the delete
    // target are targets) with Ctrl down or not: ends the drag and does what the drop means.
    IFEditResult Release(int code, bool ctrl);
    bool IsDragging() const { return m_dragging; }
    int GetDragFrom() const { return m_dragFrom; }

    // --- The operations ---

    // Copies the control at `from` to `to`; false when refused (with the message).
    bool CopyControl(int from, int to, IFEditResult& result);
    // Moves (exchanges) the controls and arms "Undo Move"; false for a location that is no
    // grid code or holder, and when a string window has no room in its row.
    bool MoveControl(int from, int to, IFEditResult& result);
    // Deletes the control at a grid code or the holder (a string window with all its
    // blocks) and arms "Undo Delete".
    void DeleteControl(int from, IFEditResult& result);
    // Changes the cell count of the string window whose left-most block is at `loc`; the
    // count never passes the end of its row. Cells a growth covers are kept for the undo.
    // A cell beyond the page count is left alone.
    void ResizeStringWindow(int loc, int oldCount, int newCount, IFEditResult& result);

    // After "Control Properties" closed with OK on the grid cell `code` whose window count
    // was `oldCount` before: a string window whose count changed is stretched or shrunk
    // (arming "Undo Resize"); one whose count did not change passes its settings to its
    // blocks. A count that does not fit (past the row, or over another string window) is
    // refused with a message and the old count stays.
    IFEditResult AfterProperties(int code, int oldCount);

    // --- Undo ---

    IFUndoKind GetUndoKind() const { return m_undoKind; }
    int GetUndoFrom() const { return m_undoFrom; }
    int GetUndoTo() const { return m_undoTo; }
    int GetUndoCount() const { return m_undoCount; }
    const std::vector<IFControl>& GetUndoControls() const { return m_undoControls; }
    // The label of "Undo Action" for the record: "Undo Move", "Undo Resize", "Undo Delete";
    // empty for no record (the button keeps its label).
    wxString GetUndoLabel() const;

    void ClearUndo();
    // True when undoing the record would put controls over cells that hold controls placed
    // after it: the caller asks before calling Undo. False for an undo that is refused.
    bool UndoOverwrites() const;
    // Reverts the record and clears it; "Nothing to Undo!" without one.
    IFEditResult Undo();

private:
    // True, with the refusal in `result`, when the grid is read-only and `from` or `to` is a
    // grid code.
    bool Refused(int from, int to, IFEditResult& result) const;
    bool IsWindow(int code) const;
    bool IsLaterBlock(int code) const;
    int Column(int code) const { return code % IFLocation::kColumns; }
    // Copies `source`'s settings into the control at `to` (an undefined control's lines
    // included: the section writer gives them their new location).
    void Take(int to, const IFControl& source);
    void Exchange(int a, int b);
    // The block of a string window made from its left-most block.
    void MakeBlock(int cell, const IFControl& head);
    // Empties every cell of the string window that `cell` belongs to.
    void ClearWindowAround(int cell, IFEditResult& result);
    // True when a cell in [first, first + count) belongs to a string window that is not the
    // window at `own` (-1: none is own).
    bool RangeHasOtherWindow(int first, int count, int own) const;
    bool RangeOccupied(int first, int count) const;
    // Places the string window `head` (count cells) at `to` (copy or from the holder).
    bool PlaceWindow(const IFControl& head, int to, const wxString& noRoom, IFEditResult& result);
    void Arm(IFUndoKind kind, int from, int to, int count);
    // Cells (grid codes) or the holder that an undo of the record would overwrite.
    std::vector<int> UndoTargets() const;

    std::vector<IFControl*> m_cells;
    IFControl* m_holder;
    std::vector<IFControl*> m_toolbox;
    int m_pageCount = 4;
    wxString m_readOnly;

    bool m_dragging = false;
    int m_dragFrom = IFLocation::kNone;
    int m_dragTo = IFLocation::kNone;

    IFUndoKind m_undoKind = IFUndoKind::None;
    int m_undoFrom = IFLocation::kNone;
    int m_undoTo = IFLocation::kNone;
    int m_undoCount = 0;
    std::vector<IFControl> m_undoControls;
};
