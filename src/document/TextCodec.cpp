#include "TextCodec.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace
{
// A line whose fallback bytes keep joining their neighbours is not tried over and over.
constexpr int kMaxFallbackRetries = 16;

// Windows-1252 for 0x80..0x9F; the five bytes the code page leaves undefined map to the
// C1 control of the same number so that they survive a round trip.
const wchar_t kHighTable[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

wchar_t ByteToChar(unsigned char b)
{
    return (b >= 0x80 && b < 0xA0) ? kHighTable[b - 0x80] : static_cast<wchar_t>(b);
}

// The byte for `c`, or -1 when the code page has none.
int CharToByte(wchar_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<int>(c);
    for (int i = 0; i < 32; ++i)
        if (kHighTable[i] == c)
            return 0x80 + i;
    return -1;
}
}

namespace SystemCodePage
{
wxString Decode(const std::string& bytes)
{
    std::wstring text;
    text.reserve(bytes.size());
    for (unsigned char b : bytes)
        text.push_back(ByteToChar(b));
    return wxString(text);
}

std::string Encode(const wxString& text, bool* lossless)
{
    std::string bytes;
    bytes.reserve(text.length());
    bool exact = true;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
    {
        const int b = CharToByte(static_cast<wchar_t>((*it).GetValue()));
        if (b < 0)
        {
            bytes.push_back('_');
            exact = false;
        }
        else
            bytes.push_back(static_cast<char>(b));
    }
    if (lossless)
        *lossless = exact;
    return bytes;
}

bool CanEncode(wchar_t c)
{
    return CharToByte(c) >= 0;
}
}

bool IsAscii(const std::string& bytes)
{
    return std::none_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; });
}

bool IsValidUtf8(const std::string& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    size_t i = 0;
    while (i < n)
    {
        const unsigned char c = p[i];
        if (c < 0x80)
        {
            ++i;
            continue;
        }
        size_t len;
        unsigned long cp;
        if (c >= 0xC2 && c <= 0xDF)
            len = 2, cp = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF)
            len = 3, cp = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF4)
            len = 4, cp = c & 0x07;
        else
            return false;
        if (i + len > n)
            return false;
        for (size_t k = 1; k < len; ++k)
        {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        if ((len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

wxString DecodeUtf8(const std::string& bytes)
{
    return wxString::FromUTF8(bytes.data(), bytes.size());
}

LineForm LineFormOf(const std::string& bytes)
{
    if (IsAscii(bytes))
        return LineForm::Plain;
    return IsValidUtf8(bytes) ? LineForm::Utf8 : LineForm::CodePage;
}

std::string EncodeInLineForm(const wxString& text, LineForm form, bool* lossless)
{
    if (form == LineForm::Utf8)
        return text.utf8_string();
    bool held = true;
    std::string bytes = SystemCodePage::Encode(text, &held);
    if (form == LineForm::CodePage)
    {
        if (lossless && !held)
            *lossless = false;
        return bytes;
    }
    // Code-page bytes that are valid UTF-8 would read back as other text.
    if (held && (IsAscii(bytes) || !IsValidUtf8(bytes)))
        return bytes;
    return text.utf8_string();
}

std::size_t FirstCharNotInCodePage(const wxString& text)
{
    std::size_t at = 0;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it, ++at)
        if (!SystemCodePage::CanEncode(static_cast<wchar_t>((*it).GetValue())))
            return at;
    return wxString::npos;
}

CharsetConverter::CharsetConverter(const char* charset)
{
    m_toText = reinterpret_cast<void*>(iconv_open("WCHAR_T", charset));
    m_toBytes = reinterpret_cast<void*>(iconv_open(charset, "WCHAR_T"));
    m_fallbackBytes.fill(false);
    if (!IsOk())
        return;
    iconv_t cd = reinterpret_cast<iconv_t>(m_toText);
    for (int b = 0; b < 256; ++b)
    {
        char byte = static_cast<char>(b);
        char* in = &byte;
        size_t inLeft = 1;
        wchar_t c[2];
        char* out = reinterpret_cast<char*>(c);
        size_t outLeft = sizeof c;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        m_fallbackBytes[static_cast<size_t>(b)] = iconv(cd, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1);
    }
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
}

CharsetConverter::~CharsetConverter()
{
    if (m_toText != reinterpret_cast<void*>(-1))
        iconv_close(reinterpret_cast<iconv_t>(m_toText));
    if (m_toBytes != reinterpret_cast<void*>(-1))
        iconv_close(reinterpret_cast<iconv_t>(m_toBytes));
}

bool CharsetConverter::IsOk() const
{
    return m_toText != reinterpret_cast<void*>(-1) && m_toBytes != reinterpret_cast<void*>(-1);
}

wxString CharsetConverter::Decode(const std::string& bytes) const
{
    if (!IsOk())
        return SystemCodePage::Decode(bytes);
    iconv_t cd = reinterpret_cast<iconv_t>(m_toText);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);

    std::wstring text;
    std::wstring buffer(bytes.size() + 4, L'\0');
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    while (inLeft > 0)
    {
        char* out = reinterpret_cast<char*>(&buffer[0]);
        size_t outLeft = buffer.size() * sizeof(wchar_t);
        const size_t rc = iconv(cd, &in, &inLeft, &out, &outLeft);
        text.append(buffer.data(), (buffer.size() * sizeof(wchar_t) - outLeft) / sizeof(wchar_t));
        if (rc != static_cast<size_t>(-1))
            break;
        if (errno == E2BIG)
            continue;
        // EILSEQ or EINVAL: this byte cannot start a character here; keep it as the
        // system code page reads it and go on after it.
        text.push_back(ByteToChar(static_cast<unsigned char>(*in)));
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return wxString(text);
}

std::wstring CharsetConverter::Decode(const std::string& bytes, std::vector<size_t>& starts) const
{
    starts.clear();
    if (!IsOk())
    {
        for (size_t i = 0; i <= bytes.size(); ++i)
            starts.push_back(i);
        return SystemCodePage::Decode(bytes).ToStdWstring();
    }
    iconv_t cd = reinterpret_cast<iconv_t>(m_toText);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::wstring text;
    char* const begin = const_cast<char*>(bytes.data());
    char* in = begin;
    size_t inLeft = bytes.size();
    while (inLeft > 0)
    {
        // Room for one character: each call reads exactly one.
        wchar_t c;
        char* out = reinterpret_cast<char*>(&c);
        size_t outLeft = sizeof c;
        char* const at = in;
        const size_t rc = iconv(cd, &in, &inLeft, &out, &outLeft);
        if (outLeft == 0)
        {
            starts.push_back(static_cast<size_t>(at - begin));
            text.push_back(c);
            continue;
        }
        if (in != at || rc != static_cast<size_t>(-1))
            continue;  // bytes that make no character (none in these character sets)
        starts.push_back(static_cast<size_t>(in - begin));
        text.push_back(ByteToChar(static_cast<unsigned char>(*in)));
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    starts.push_back(bytes.size());
    return text;
}

std::string CharsetConverter::Encode(const wxString& text, bool* lossless) const
{
    if (!IsOk())
        return SystemCodePage::Encode(text, lossless);
    // A fallback byte beside other bytes may read as part of another character (a lone
    // lead byte of a double-byte code page): the first character that reads back as
    // another one goes back as "_" instead, until the bytes read back as written.
    std::vector<bool> refused(text.length(), false);
    for (int attempt = 0;; ++attempt)
    {
        std::wstring written = text.ToStdWstring();
        std::vector<size_t> fallbacks;
        const std::string bytes = Encode(written, refused, lossless, fallbacks);
        if (fallbacks.empty())
            return bytes;
        const std::wstring read = Decode(bytes).ToStdWstring();
        if (read == written)
            return bytes;
        const size_t differs = static_cast<size_t>(
            std::mismatch(read.begin(), read.end(), written.begin(), written.end()).second - written.begin());
        const auto at = std::find(fallbacks.begin(), fallbacks.end(), differs);
        if (at == fallbacks.end() || attempt >= kMaxFallbackRetries)
            refused.assign(refused.size(), true);
        else
            refused[differs] = true;
    }
}

std::string CharsetConverter::EncodeTyped(const wxString& text, bool* lossless) const
{
    if (!IsOk())
        return SystemCodePage::Encode(text, lossless);
    std::wstring written = text.ToStdWstring();
    std::vector<size_t> fallbacks;
    return Encode(written, std::vector<bool>(written.size(), true), lossless, fallbacks);
}

std::string CharsetConverter::Encode(std::wstring& text, const std::vector<bool>& refused, bool* lossless,
                                     std::vector<size_t>& fallbacks) const
{
    iconv_t cd = reinterpret_cast<iconv_t>(m_toBytes);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);

    bool exact = true;
    std::string bytes;
    std::string buffer(text.size() * 4 + 16, '\0');
    char* in = reinterpret_cast<char*>(&text[0]);
    size_t inLeft = text.size() * sizeof(wchar_t);
    while (inLeft > 0)
    {
        char* out = &buffer[0];
        size_t outLeft = buffer.size();
        const size_t rc = iconv(cd, &in, &inLeft, &out, &outLeft);
        bytes.append(buffer.data(), buffer.size() - outLeft);
        if (rc != static_cast<size_t>(-1))
            break;
        if (errno == E2BIG)
            continue;
        // A character this encoding cannot hold. When decoding makes it from one byte
        // that the encoding cannot decode, that byte goes back; otherwise one "_".
        const size_t at = (text.size() * sizeof(wchar_t) - inLeft) / sizeof(wchar_t);
        const int fallback = CharToByte(text[at]);
        if (!refused[at] && fallback >= 0 && m_fallbackBytes[static_cast<size_t>(fallback)])
        {
            bytes.push_back(static_cast<char>(fallback));
            fallbacks.push_back(at);
        }
        else
        {
            bytes.push_back('_');
            text[at] = L'_';
            exact = false;
        }
        in += sizeof(wchar_t);
        inLeft -= sizeof(wchar_t);
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    // Flush any shift state.
    char* out = &buffer[0];
    size_t outLeft = buffer.size();
    iconv(cd, nullptr, nullptr, &out, &outLeft);
    bytes.append(buffer.data(), buffer.size() - outLeft);
    if (lossless)
        *lossless = exact;
    return bytes;
}

namespace
{
const char* CharsetOf(int encoding)
{
    switch (encoding)
    {
    case 27: return "CP932";
    case 28: return "CP936";  // what the controller calls GB2312 is code page 936 (GBK)
    case 3: return "ISO-8859-3";
    default: return nullptr;
    }
}
}

TextConverter::TextConverter(int encoding) : m_encoding(encoding), m_charset(nullptr)
{
    if (const char* charset = CharsetOf(encoding))
        m_charset = new CharsetConverter(charset);
}

TextConverter::~TextConverter()
{
    delete m_charset;
}

wxString TextConverter::BytesToText(const std::string& bytes) const
{
    if (m_charset)
        return m_charset->Decode(bytes);
    if (IsValidUtf8(bytes))
        return DecodeUtf8(bytes);
    return SystemCodePage::Decode(bytes);
}

std::string TextConverter::TextToBytes(const wxString& text, bool* lossless) const
{
    return m_charset ? m_charset->Encode(text, lossless) : SystemCodePage::Encode(text, lossless);
}

std::string TextConverter::TypedTextToBytes(const wxString& text, bool* lossless) const
{
    return m_charset ? m_charset->EncodeTyped(text, lossless) : SystemCodePage::Encode(text, lossless);
}

std::size_t TextConverter::FirstUnwritableInEdit(const std::string& bytes, const wxString& text) const
{
    bool lossless = true;
    const std::wstring read = BytesToText(EditedTextToBytes(bytes, text, &lossless)).ToStdWstring();
    const std::wstring meant = text.ToStdWstring();
    if (lossless && read == meant)
        return wxString::npos;
    // Each character written as "_" reads back as "_" in its own place.
    const std::size_t at = static_cast<std::size_t>(
        std::mismatch(meant.begin(), meant.end(), read.begin(), read.end()).first - meant.begin());
    return meant.empty() ? 0 : std::min(at, meant.size() - 1);
}

namespace
{
// The edit script of a changed line is searched up to this many inserted and deleted
// characters, and to about this many steps over the whole line: past either bound the
// line keeps the bytes of its common beginning and end only.
constexpr std::size_t kMaxEditDistance = 512;
constexpr std::size_t kMaxDiffSteps = std::size_t(1) << 25;
// A line whose kept bytes keep joining their neighbours is encoded afresh after this many.
constexpr std::size_t kMaxJoinRepairs = 64;

// For each character of `after`, the index of the character of `before` it is unchanged
// from, or npos: a longest common subsequence of the two (Myers' O((N+M)D) search, from
// both ends' common part inwards).
std::vector<std::size_t> MatchUnchanged(const std::wstring& before, const std::wstring& after)
{
    constexpr std::size_t npos = std::wstring::npos;
    std::vector<std::size_t> match(after.size(), npos);
    std::size_t head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head])
    {
        match[head] = head;
        ++head;
    }
    std::size_t tail = 0;
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
    {
        match[after.size() - 1 - tail] = before.size() - 1 - tail;
        ++tail;
    }
    const long n = static_cast<long>(before.size() - head - tail);
    const long m = static_cast<long>(after.size() - head - tail);
    if (n == 0 || m == 0)
        return match;
    const long limit = static_cast<long>(
        std::min<std::size_t>({kMaxEditDistance, kMaxDiffSteps / static_cast<std::size_t>(n + m), static_cast<std::size_t>(n + m)}));
    const wchar_t* a = before.data() + head;
    const wchar_t* b = after.data() + head;
    const long offset = limit + 1;
    std::vector<long> v(static_cast<std::size_t>(2 * limit + 3), 0);
    std::vector<std::vector<long>> trace;
    bool found = false;
    for (long d = 0; d <= limit && !found; ++d)
    {
        trace.push_back(v);
        for (long k = -d; k <= d; k += 2)
        {
            long x = (k == -d || (k != d && v[static_cast<std::size_t>(offset + k - 1)] < v[static_cast<std::size_t>(offset + k + 1)]))
                         ? v[static_cast<std::size_t>(offset + k + 1)]
                         : v[static_cast<std::size_t>(offset + k - 1)] + 1;
            long y = x - k;
            while (x < n && y < m && a[x] == b[y])
                ++x, ++y;
            v[static_cast<std::size_t>(offset + k)] = x;
            if (x >= n && y >= m)
            {
                found = true;
                break;
            }
        }
    }
    if (!found)
        return match;  // too far apart: only the common beginning and end are kept
    long x = n;
    long y = m;
    for (long d = static_cast<long>(trace.size()) - 1; d >= 0; --d)
    {
        const std::vector<long>& w = trace[static_cast<std::size_t>(d)];
        const long k = x - y;
        const long previousK = (k == -d || (k != d && w[static_cast<std::size_t>(offset + k - 1)] < w[static_cast<std::size_t>(offset + k + 1)]))
                                   ? k + 1
                                   : k - 1;
        const long previousX = w[static_cast<std::size_t>(offset + previousK)];
        const long previousY = previousX - previousK;
        while (x > previousX && y > previousY)
        {
            --x, --y;
            match[static_cast<std::size_t>(head + y)] = static_cast<std::size_t>(head + x);
        }
        x = previousX;
        y = previousY;
    }
    return match;
}

// A piece of an edited line: bytes and the text they stand for on their own.
struct Piece
{
    std::string bytes;
    std::wstring text;
};
}  // namespace

std::string TextConverter::EditedTextToBytes(const std::string& bytes, const wxString& text, bool* lossless) const
{
    // Without a character set every byte reads back as itself: nothing to keep.
    if (!m_charset)
        return TypedTextToBytes(text, lossless);
    std::vector<size_t> starts;
    const std::wstring before = m_charset->Decode(bytes, starts);
    const std::wstring after = text.ToStdWstring();
    const std::vector<std::size_t> match = MatchUnchanged(before, after);

    // Every unchanged character keeps its own bytes (a character may have more than one
    // form); each run of changed characters is encoded as TypedTextToBytes does.
    bool exact = true;
    std::vector<Piece> pieces;
    for (std::size_t j = 0; j < after.size();)
    {
        if (match[j] != std::wstring::npos)
        {
            const std::size_t i = match[j];
            pieces.push_back(Piece{bytes.substr(starts[i], starts[i + 1] - starts[i]), before.substr(i, 1)});
            ++j;
            continue;
        }
        std::size_t end = j;
        while (end < after.size() && match[end] == std::wstring::npos)
            ++end;
        bool pieceExact = true;
        Piece typed;
        typed.bytes = m_charset->EncodeTyped(wxString(after.substr(j, end - j)), &pieceExact);
        typed.text = m_charset->Decode(typed.bytes).ToStdWstring();
        exact = exact && pieceExact;
        pieces.push_back(std::move(typed));
        j = end;
    }

    // A byte kept or written alone (a lone lead byte) may join the next piece's first byte
    // into another character: the character it stands for becomes "_", the others stay.
    for (std::size_t attempt = 0;; ++attempt)
    {
        std::string edited;
        std::wstring meant;
        for (const Piece& piece : pieces)
        {
            edited += piece.bytes;
            meant += piece.text;
        }
        const std::wstring read = m_charset->Decode(edited).ToStdWstring();
        if (read == meant)
        {
            if (lossless)
                *lossless = exact;
            return edited;
        }
        if (attempt >= kMaxJoinRepairs)
            return TypedTextToBytes(text, lossless);
        std::size_t at = static_cast<std::size_t>(
            std::mismatch(meant.begin(), meant.end(), read.begin(), read.end()).first - meant.begin());
        if (at >= meant.size())
            at = meant.size() - 1;
        for (Piece& piece : pieces)
        {
            if (at >= piece.text.size())
            {
                at -= piece.text.size();
                continue;
            }
            if (piece.text[at] == L'_')
                return TypedTextToBytes(text, lossless);
            std::wstring written = piece.text;
            written[at] = L'_';
            bool ignored = true;
            piece.bytes = m_charset->EncodeTyped(wxString(written), &ignored);
            piece.text = m_charset->Decode(piece.bytes).ToStdWstring();
            exact = false;
            break;
        }
    }
}
