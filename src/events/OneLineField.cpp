#include "OneLineField.h"

#include <memory>

#include <wx/clipbrd.h>
#include <wx/dnd.h>
#include <wx/textctrl.h>

#include "OneLineText.h"
#include "UserPrompt.h"

namespace
{
// The text the clipboard, or the primary selection (what a middle click pastes), holds.
wxString ClipboardText(bool primary)
{
    wxString text;
    wxTheClipboard->UsePrimarySelection(primary);
    if (wxTheClipboard->Open())
    {
        wxTextDataObject data;
        if ((wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT)) &&
            wxTheClipboard->GetData(data))
            text = data.GetText();
        wxTheClipboard->Close();
    }
    wxTheClipboard->UsePrimarySelection(false);
    return text;
}

class Field
{
public:
    Field(wxTextCtrl* field, const wxString& what, const wxString& caption, OneLineField::Limit limit)
        : m_field(field), m_what(what), m_caption(caption), m_limit(std::move(limit))
    {
    }

    void OnPaste(wxClipboardTextEvent& event)
    {
        long from = 0;
        long to = 0;
        m_field->GetSelection(&from, &to);
        const wxString pasted = ClipboardText(false);
        std::size_t limit = 0;
        if (TakeOneLine(pasted, Room(from, to, limit)).text == pasted)
            event.Skip();  // the toolkit's own paste takes it whole
        else
            Take(from, to, pasted, false);
    }

    void OnMiddleDown(wxMouseEvent& event)
    {
        // The primary selection goes where the click is (after the text for a click beyond
        // it).
        const wxString pasted = ClipboardText(true);
        if (pasted.empty())
        {
            event.Skip();
            return;
        }
        long at = 0;
        if (m_field->HitTest(event.GetPosition(), &at) == wxTE_HT_UNKNOWN)
            at = m_field->GetLastPosition();
        Take(at, at, pasted, false);
    }

    // Text dropped at `point` (the field's own coordinates).
    void TakeDrop(const wxPoint& point, const wxString& text)
    {
        long at = 0;
        if (m_field->HitTest(point, &at) == wxTE_HT_UNKNOWN)
            at = m_field->GetLastPosition();
        long from = 0;
        long to = 0;
        m_field->GetSelection(&from, &to);
        // The field's own selection, dragged within it, moves: the length stays as it is,
        // and no text comes in from outside.
        if (wxWindow::FindFocus() == m_field && from < to && m_field->GetStringSelection() == text)
        {
            if (at >= from && at <= to)
                return;
            m_field->Remove(from, to);
            if (at > to)
                at -= to - from;
            m_field->SetInsertionPoint(at);
            m_field->WriteText(text);
            m_field->SetSelection(at, at + static_cast<long>(text.length()));
            return;
        }
        Take(at, at, text, true);
    }

private:
    // The characters the field has room for once [from, to) is replaced; `limit` gets the
    // field's limit (0: none).
    std::size_t Room(long from, long to, std::size_t& limit) const
    {
        limit = m_limit ? m_limit() : 0;
        if (limit == 0)
            return wxString::npos;
        const std::size_t length = m_field->GetValue().length();
        const std::size_t replaced = to > from ? static_cast<std::size_t>(to - from) : 0;
        const std::size_t kept = length > replaced ? length - replaced : 0;
        return limit > kept ? limit - kept : 0;
    }

    // Puts what the field takes of `text` in place of [from, to) and says what it did not.
    void Take(long from, long to, const wxString& text, bool dropped)
    {
        std::size_t limit = 0;
        const OneLineTake take = TakeOneLine(text, Room(from, to, limit));
        m_field->Replace(from, to, take.text);
        m_field->SetInsertionPoint(from + static_cast<long>(take.text.length()));
        const wxString message = OneLineTakeMessage(m_what, take, limit, dropped);
        if (message.empty())
            return;
        // Said once the field shows what it took.
        const wxString caption = m_caption;
        m_field->CallAfter([message, caption] { UserPrompt::Show(message, caption, wxOK | wxICON_INFORMATION); });
    }

    wxTextCtrl* m_field;
    wxString m_what;
    wxString m_caption;
    OneLineField::Limit m_limit;
};

// The toolkit's own drop would take the text whole, line breaks included, or nothing of a
// text that does not fit, and a drag that moves text within a full field would lose it
// (the drop is refused, the source deleted all the same). Here every drop is a copy, so
// the source keeps its text, and the field takes it by the paste's rule.
class FieldDropTarget : public wxTextDropTarget
{
public:
    explicit FieldDropTarget(std::shared_ptr<Field> field) : m_field(std::move(field)) {}

    wxDragResult OnDragOver(wxCoord, wxCoord, wxDragResult def) override
    {
        return def == wxDragNone ? wxDragNone : wxDragCopy;
    }
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult def) override
    {
        if (def == wxDragNone || !GetData())
            return wxDragNone;
        return OnDropText(x, y, static_cast<wxTextDataObject*>(GetDataObject())->GetText()) ? wxDragCopy : wxDragNone;
    }
    bool OnDropText(wxCoord x, wxCoord y, const wxString& text) override
    {
        m_field->TakeDrop(wxPoint(x, y), text);
        return true;
    }

private:
    std::shared_ptr<Field> m_field;
};
}  // namespace

void OneLineField::Attach(wxTextCtrl* field, const wxString& what, const wxString& caption, Limit limit)
{
    if (!field)
        return;
    auto state = std::make_shared<Field>(field, what, caption, std::move(limit));
    field->Bind(wxEVT_TEXT_PASTE, [state](wxClipboardTextEvent& event) { state->OnPaste(event); });
    field->Bind(wxEVT_MIDDLE_DOWN, [state](wxMouseEvent& event) { state->OnMiddleDown(event); });
    field->SetDropTarget(new FieldDropTarget(state));
}
