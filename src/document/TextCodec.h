#pragma once

#include <array>
#include <string>
#include <vector>

#include <wx/string.h>

// The program's "system code page": Windows-1252 with its five undefined bytes
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) mapped to U+0081, U+008D, U+008F, U+0090, U+009D, so
// every byte survives bytes -> text -> bytes. Never the C library's locale conversion.
namespace SystemCodePage
{
wxString Decode(const std::string& bytes);
// Characters the code page cannot hold become "_"; `lossless` is set false then.
std::string Encode(const wxString& text, bool* lossless = nullptr);
// True when `c` has a byte in the code page.
bool CanEncode(wchar_t c);
}

// True when `bytes` is well-formed UTF-8 (no overlongs, no surrogates, at most U+10FFFF).
bool IsValidUtf8(const std::string& bytes);
// True when no byte is 0x80 or above: such bytes read alike in every encoding.
bool IsAscii(const std::string& bytes);
// Decodes well-formed UTF-8; the caller checks IsValidUtf8 first.
wxString DecodeUtf8(const std::string& bytes);

// Under the default encoding one file may hold lines of two encodings. How a line is
// written back follows from how it was read, so that editing a character of a line never
// changes the bytes of another:
enum class LineForm : unsigned char
{
    Plain,     // plain ASCII, or a new line: reads alike both ways; text typed into it goes
               // through the system code page when that holds every character of the line,
               // and as UTF-8 only when it does not (never "_")
    Utf8,      // read as UTF-8, with bytes above 7F: stays UTF-8
    CodePage,  // read through the system code page (not UTF-8): stays code page
};
LineForm LineFormOf(const std::string& bytes);
// `text` as a line of `form` under the default encoding. A Plain line goes as UTF-8 when
// the code page cannot hold it or its code-page bytes would read back as UTF-8 (other
// text). A CodePage line gives "_" for what the code page lacks: `lossless` is set false
// then (a caller refuses such text before it gets here).
std::string EncodeInLineForm(const wxString& text, LineForm form, bool* lossless = nullptr);
// The index of the first character of `text` that the system code page cannot hold;
// wxString::npos when there is none.
std::size_t FirstCharNotInCodePage(const wxString& text);

// A converter to and from one named character set (iconv), made once and reused. NUL is
// a character like any other. Bytes it cannot decode are decoded one by one through the
// system code page, and Encode writes such a character back as the byte it came from, so
// that encoding undoes decoding; other characters it cannot encode become "_" one by one.
// Never deletes text.
class CharsetConverter
{
public:
    explicit CharsetConverter(const char* charset);
    ~CharsetConverter();
    CharsetConverter(const CharsetConverter&) = delete;
    CharsetConverter& operator=(const CharsetConverter&) = delete;

    bool IsOk() const;
    wxString Decode(const std::string& bytes) const;
    // As Decode; `starts` gets the byte offset of each character, and the length last.
    std::wstring Decode(const std::string& bytes, std::vector<size_t>& starts) const;
    // `lossless` false when a character became "_".
    std::string Encode(const wxString& text, bool* lossless = nullptr) const;
    // As Encode, for text that was not read from bytes (typed, pasted): every character is
    // written in the character set's own bytes or as "_". A character that merely shares
    // its code with a byte the character set cannot decode is not that byte: written raw,
    // such a byte would read back as another character, or join its neighbour into one.
    std::string EncodeTyped(const wxString& text, bool* lossless = nullptr) const;

private:
    // Puts "_" into `text` where the bytes have it; a character at a `refused` place never
    // goes back as a fallback byte. `fallbacks`: the places that did.
    std::string Encode(std::wstring& text, const std::vector<bool>& refused, bool* lossless,
                       std::vector<size_t>& fallbacks) const;

    void* m_toText;   // iconv_t
    void* m_toBytes;  // iconv_t
    // The bytes this character set cannot decode on their own.
    std::array<bool, 256> m_fallbackBytes;
};

// The conversions of one encoding number (see Preferences): made once, reused for every
// line. Never deletes text (see CharsetConverter).
class TextConverter
{
public:
    explicit TextConverter(int encoding);
    ~TextConverter();
    TextConverter(const TextConverter&) = delete;
    TextConverter& operator=(const TextConverter&) = delete;

    int GetEncoding() const { return m_encoding; }
    // Bytes to display text; a NUL byte is the character U+0000.
    wxString BytesToText(const std::string& bytes) const;
    // Text read from bytes back to bytes; `lossless` false when a character became "_". A
    // character read from a byte the encoding cannot decode goes back as that byte, so that
    // decoding and encoding give any bytes back. Never for text the user typed or pasted:
    // that goes through TypedTextToBytes or EditedTextToBytes.
    std::string TextToBytes(const wxString& text, bool* lossless = nullptr) const;
    // Text typed or pasted to bytes: as TextToBytes, except that a character the encoding
    // cannot hold becomes "_" even where its code is that of a byte the encoding cannot
    // decode (typed "\u00e9" under CP932 is not the lead byte E9).
    std::string TypedTextToBytes(const wxString& text, bool* lossless = nullptr) const;
    // `text` as an edit of the line `bytes` read with this encoding: every character the
    // edit left in place keeps its own bytes (a character may have more than one form),
    // however many places changed; the changed characters go as TypedTextToBytes writes
    // them, so a byte the encoding cannot decode is kept only for the character read from
    // it. Old and new text are compared character by character (a longest common
    // subsequence; lines too far apart keep only their common beginning and end). A kept
    // byte that would join a neighbour into another character (a lone lead byte) becomes "_".
    std::string EditedTextToBytes(const std::string& bytes, const wxString& text, bool* lossless = nullptr) const;
    // The index of the first character of `text` that EditedTextToBytes(bytes, text) writes
    // as "_" (a typed character the encoding lacks, or a kept byte that would join a new
    // neighbour); wxString::npos when it writes every character. Empty `bytes`: new text.
    std::size_t FirstUnwritableInEdit(const std::string& bytes, const wxString& text) const;

private:
    int m_encoding;
    CharsetConverter* m_charset;  // owned; null for the default encoding
};
