/*
 * Builds the refusal texts the designer shows when an edit cannot be kept in a panel's language
 * sections, and decides which cells show the not-read look. IFUndoRefusedPropertyEdit ties the
 * parts together. IFChangesSharedFields tells whether an edit reaches beyond the shown language,
 * which picks IFSharedEditRefusal or IFOwnEditRefusal. Both fall back on IFNoSectionMessage and
 * the sections' ReadOnlyMessage. An empty text means the edit is taken, and the functions keep no
 * state of their own.
 */
#include "LanguageHolding.h"

#include <wx/translation.h>

wxString IFNoSectionMessage(int language)
{
    // An index outside 0 to kIFLanguages - 1 gets an empty text, so no refusal is built for it
    // here.
    if (language < 0 || language >= kIFLanguages)
        return wxString();
    const wxString key = wxString::FromUTF8(IFSectionKey::kLanguage[language]);
    wxString how;
    // Only the first language's section is made through the menu; for the others the message
    // quotes the section key so the user can type it.
    if (language == 0)
        how = _("To make one, close this page, choose \"Create Interface Panel\" in the menu of \"Robot Config\" "
                "in the tree, and open the designer again.");
    else
        how = wxString::Format(_("To make one, add a section of the two lines \"%s\" and \".END\" as text."), key);
    // Languages are shown counting from 1, so index 0 reads as Language 1.
    return wxString::Format(_("The file has no section for Language %d (\"%s\"), so the designer has nowhere to keep "
                              "this change.\n\n%s"),
                            language + 1, key, how);
}

wxString IFOwnEditRefusal(const IFPanelSections& sections, int language)
{
    // A missing section is checked before the read-only state, so a language with nowhere to write
    // gets the how-to text rather than ReadOnlyMessage.
    if (!sections.GetLanguageSection(language))
        return IFNoSectionMessage(language);
    return sections.ReadOnlyMessage(language);
}

wxString IFSharedEditRefusal(const IFPanelSections& sections, int language)
{
    // The shown language's own refusal wins; only when it is empty are the other sections checked.
    const wxString own = IFOwnEditRefusal(sections, language);
    if (!own.empty())
        return own;
    // Languages are scanned in order and only the first other one whose ReadOnlyMessage is not
    // empty is reported.
    for (int other = 0; other < kIFLanguages; ++other)
    {
        const wxString blocked = other == language ? wxString() : sections.ReadOnlyMessage(other);
        if (!blocked.empty())
            return wxString::Format(_("The languages share their controls' places and settings, so this change would "
                                      "also change the section of Language %d.\n\n"),
                                    other + 1) +
                   blocked;
    }
    return wxString();
}

bool IFShowsUnread(const IFReadResult& read, int language, int cell, const IFControl& control)
{
    if (language < 0 || language >= kIFLanguages || !IFLocation::IsCell(cell))
        return false;
    const std::size_t at = static_cast<std::size_t>(cell);
    if (read.unread[static_cast<std::size_t>(language)][at])
        return true;
    // A cell holding a control is drawn as read in this language even if other languages left
    // lines there; only an empty cell takes on another language's unread line.
    if (control.GetKind() != IFControlKind::Empty)
        return false;
    for (const auto& lines : read.unread)
        if (lines[at])
            return true;
    return false;
}

bool IFChangesSharedFields(const IFPanelSections& sections, const IFControl& before, const IFControl& after,
                           int language, int location)
{
    // Compares the line each other language would write for the control before and after the edit;
    // any difference means the edit reaches past the shown language's captions.
    for (int other = 0; other < kIFLanguages; ++other)
        if (other != language &&
            sections.ComposeLine(before, other, location) != sections.ComposeLine(after, other, location))
            return true;
    // A change of kind counts as shared even when no other language's line tells the two apart.
    return before.GetKind() != after.GetKind();
}

wxString IFUndoRefusedPropertyEdit(const IFPanelSections& sections, int language, int location,
                                   const IFControl& before, IFControl& cell)
{
    // The shared check is used only when the edit reaches other languages' lines, so a
    // caption-only edit is judged by the shown language's section alone.
    const wxString refusal = IFChangesSharedFields(sections, before, cell, language, location)
                                 ? IFSharedEditRefusal(sections, language)
                                 : IFOwnEditRefusal(sections, language);
    // On refusal the cell gets `before`'s settings back, so the dialog's values do not stay in a
    // cell whose section cannot take them.
    if (!refusal.empty())
        cell.CopySettings(&before);
    return refusal;
}
