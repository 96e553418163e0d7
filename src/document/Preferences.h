#pragma once

#include <memory>
#include <string>
#include <vector>

#include <wx/string.h>

class TextConverter;

// The text-encoding setting kept in "initial.ini" and the conversions between a backup
// file's bytes and display text. Every component that converts text owns one; it reads
// the file once, when it is constructed.
//
// Encodings: 0 default (valid UTF-8 as UTF-8, otherwise Windows-1252; written as
// Windows-1252), 27 "CP932", 28 "GB2312" (code page 936), 3 "iso-8859-3". No conversion
// deletes text: undecodable bytes decode one by one as Windows-1252 and encode back as
// those bytes, other unencodable characters become "_" one by one. Other numbers behave
// as 0.
class Preferences
{
public:
    // Reads "initial.ini" at DefaultIniPath(); may ask to create it (through UserPrompt).
    Preferences();
    // Reads the given file instead (tests, and callers that know the path).
    explicit Preferences(const wxString& iniPath);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // "initial.ini" beside the executable when it exists there or that directory is
    // writable; otherwise in $XDG_CONFIG_HOME/Velmora/ (or ~/.config/Velmora/).
    // Tests and callers that choose the file for every component: a non-empty path
    // replaces the rule above for every Preferences() made afterwards.
    static wxString DefaultIniPath();
    static void SetDefaultIniPath(const wxString& path);

    int GetEncoding() const { return m_encoding; }
    const wxString& GetPath() const { return m_path; }

    // Reads the encoding from the file, stores and returns it. A missing file asks
    // "Confirm" (AskCreateFile) and gives 0 whatever the answer.
    int ReadFile();
    // Rewrites the file as "[ENCODE] <number>" (no line end). On failure shows
    // "Unable to create preference file!", keeps the encoding and returns false.
    bool SetEncoding(int number);
    // True when `ext` (without its dot) is a known backup-file extension, ignoring case.
    bool IsKnownExtension(const wxString& ext) const;
    // Asks whether to create the missing file; true when it was created with encoding 0.
    bool AskCreateFile();

    // Bytes to display text with the current encoding (NUL is the character U+0000).
    wxString BytesToText(const std::string& bytes) const;
    // Text read from the file back to bytes with the current encoding (a character read
    // from a byte the encoding cannot decode is that byte again; see TextConverter).
    // `lossless` (optional) is set false when a character had to become "_".
    std::string TextToBytes(const wxString& text, bool* lossless = nullptr) const;
    // Text typed or pasted to bytes: only the encoding's own bytes, or "_".
    std::string TypedTextToBytes(const wxString& text, bool* lossless = nullptr) const;
    // `text` as an edit of the line `bytes`: every character the edit left in place keeps
    // its own bytes, the changed ones go as typed text (see TextConverter::EditedTextToBytes).
    std::string EditedTextToBytes(const std::string& bytes, const wxString& text, bool* lossless = nullptr) const;
    // The first character of `text` that EditedTextToBytes(bytes, text) cannot write, or
    // wxString::npos (see TextConverter::FirstUnwritableInEdit).
    std::size_t FirstUnwritableInEdit(const std::string& bytes, const wxString& text) const;
    // The conversions of the current encoding, for code that takes a TextConverter; valid
    // until the next SetEncoding.
    const TextConverter& GetConverter() const { return *m_converter; }

    std::vector<wxString> m_extensions;
    wxString m_path;
    int m_encoding;

private:
    bool WriteIni(int number);

    std::unique_ptr<TextConverter> m_converter;  // for m_encoding
};

// Reads the encoding number from the contents of "initial.ini" (its last line, the
// value after the last "[ENCODE]" piece, read as strtol does; 0 when there is none).
int ParseEncodingLine(const std::string& contents);
