#include <cstdio>
#include <random>

#include <gtest/gtest.h>

#include "TextCodec.h"

TEST(SystemCodePage, EveryByteSurvivesARoundTrip)
{
    for (int b = 0; b < 256; ++b)
    {
        const std::string bytes(1, static_cast<char>(b));
        bool lossless = false;
        EXPECT_EQ(SystemCodePage::Encode(SystemCodePage::Decode(bytes), &lossless), bytes) << b;
        EXPECT_TRUE(lossless) << b;
    }
}

TEST(SystemCodePage, IsWindows1252)
{
    EXPECT_EQ(SystemCodePage::Decode("\x80\xe9\x9f"), wxString::FromUTF8("\xe2\x82\xac\xc3\xa9\xc5\xb8"));
    bool lossless = true;
    EXPECT_EQ(SystemCodePage::Encode(wxString::FromUTF8("a\xce\xb1" "b"), &lossless), "a_b");  // Greek alpha
    EXPECT_FALSE(lossless);
}

TEST(IsValidUtf8, AcceptsWellFormedOnly)
{
    EXPECT_TRUE(IsValidUtf8(""));
    EXPECT_TRUE(IsValidUtf8("abc"));
    EXPECT_TRUE(IsValidUtf8("\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"));
    EXPECT_FALSE(IsValidUtf8("\xe9"));
    EXPECT_FALSE(IsValidUtf8("\xc0\xaf"));          // overlong
    EXPECT_FALSE(IsValidUtf8("\xed\xa0\x80"));      // surrogate
    EXPECT_FALSE(IsValidUtf8("\xf4\x90\x80\x80"));  // past U+10FFFF
    EXPECT_FALSE(IsValidUtf8("\xe2\x82"));          // cut short
}

TEST(TextConverter, DefaultEncodingPrefersUtf8ThenTheCodePage)
{
    TextConverter c(0);
    EXPECT_EQ(c.BytesToText("\xc3\xa9t\xc3\xa9"), wxString::FromUTF8("\xc3\xa9t\xc3\xa9"));
    EXPECT_EQ(c.BytesToText("\xe9t\xe9"), wxString::FromUTF8("\xc3\xa9t\xc3\xa9"));
    EXPECT_EQ(c.BytesToText(""), wxString());
    EXPECT_EQ(c.BytesToText(std::string("ab\0cd", 5)), wxString(L"ab\0cd", 5));
    EXPECT_EQ(c.TextToBytes(wxString::FromUTF8("\xc3\xa9t\xc3\xa9")), "\xe9t\xe9");
    EXPECT_EQ(c.TextToBytes(wxString::FromUTF8("x\xce\xb1y")), "x_y");
    EXPECT_EQ(c.TextToBytes(wxString(L"ab\0cd", 5)), std::string("ab\0cd", 5));
}

TEST(TextConverter, EveryCharsetBothWays)
{
    const struct { int encoding; std::string bytes; const char* utf8; } cases[] = {
        {27, "\x93\xfa\x96\x7b", "\xe6\x97\xa5\xe6\x9c\xac"},          // CP932
        {28, "\xd6\xd0\xce\xc4", "\xe4\xb8\xad\xe6\x96\x87"},          // GB2312 / code page 936
        {28, "\x81\x40", "\xe4\xb8\x82"},                              // GBK beyond strict EUC-CN
        {3, "\xa1\xf5\xff", "\xc4\xa6\xc4\xa1\xcb\x99"},               // ISO 8859-3
        {5, "\xc3\xa9", "\xc3\xa9"},                                   // unknown number: as 0
    };
    for (const auto& c : cases)
    {
        TextConverter conv(c.encoding);
        EXPECT_EQ(conv.BytesToText(c.bytes), wxString::FromUTF8(c.utf8)) << c.encoding;
        bool lossless = false;
        const std::string back = conv.TextToBytes(wxString::FromUTF8(c.utf8), &lossless);
        if (c.encoding != 5)
        {
            EXPECT_EQ(back, c.bytes) << c.encoding;
            EXPECT_TRUE(lossless) << c.encoding;
        }
    }
}

TEST(TextConverter, UndecodableBytesAreKeptOneByOne)
{
    TextConverter sjis(27);
    // 0x80 alone is not CP932; the text around it must survive.
    const wxString text = sjis.BytesToText("ab\x80\x93\xfa" "cd");
    EXPECT_EQ(text, wxString::FromUTF8("ab\xe2\x82\xac\xe6\x97\xa5" "cd"));
    TextConverter latin3(3);
    EXPECT_FALSE(latin3.BytesToText("x\xa5y").empty());  // 0xA5 is undefined in ISO 8859-3
    EXPECT_EQ(latin3.BytesToText("x\xa5y").length(), 3u);
}

TEST(TextConverter, UnencodableCharactersBecomeUnderscoresOneByOne)
{
    TextConverter sjis(27);
    bool lossless = true;
    EXPECT_EQ(sjis.TextToBytes(wxString::FromUTF8("A\xce\xb1\xe6\x97\xa5" "B\xf0\x9f\x98\x80"), &lossless),
              "A\x83\xbf\x93\xfa" "B_");
    EXPECT_FALSE(lossless);
    TextConverter latin3(3);
    EXPECT_EQ(latin3.TextToBytes(wxString::FromUTF8("a\xe2\x82\xac" "b")), "a_b");
}

// A byte that the encoding cannot decode reads as its system code page character; written
// back beside edited text, that character is the byte again, not "_".
TEST(TextConverter, FallbackCharactersAreWrittenAsTheirByte)
{
    const struct
    {
        int encoding;
        std::string bytes;  // holds bytes the encoding cannot decode
    } cases[] = {
        {3, "\x63\x6e\x20\xd6\xd0\xce\xc4"},            // D0 is undefined in ISO 8859-3
        {3, "\xa5\xae\xbe\xc3\xd0\xe3\xf0"},            // every undefined byte
        {27, "\x63\x6e\x20\x82\xa0\xfd\x80\xa0\xfe"},   // CP932 has no 80, A0, FD, FE alone
        {27, "\x63\x6e\x20\x81"},                       // a lead byte that ends the line
        {28, "\x63\x6e\x20\xd6\xd0\xff"},               // GBK has no FF
    };
    for (const auto& c : cases)
    {
        TextConverter conv(c.encoding);
        const wxString text = conv.BytesToText(c.bytes);
        bool lossless = false;
        EXPECT_EQ(conv.TextToBytes(text, &lossless), c.bytes) << c.encoding;
        EXPECT_TRUE(lossless) << c.encoding;
        if (c.encoding != 27 || c.bytes.back() != '\x81')
        {
            EXPECT_EQ(conv.TextToBytes(text + wxS("x"), &lossless), c.bytes + "x") << c.encoding;
            EXPECT_TRUE(lossless) << c.encoding;
        }
    }
}

// A fallback byte that would read as part of another character beside the text after it
// goes back as "_", and says so; so does a character that no byte decodes to.
TEST(TextConverter, FallbackBytesThatWouldJoinTheirNeighbourBecomeUnderscores)
{
    TextConverter sjis(27);
    bool lossless = true;
    // 0x81 alone ends a line; before "x" it would open a double-byte character.
    EXPECT_EQ(sjis.TextToBytes(sjis.BytesToText("cn \x81") + wxS("x"), &lossless), "cn _x");
    EXPECT_FALSE(lossless);
    // The other fallback byte of the line still goes back as itself.
    EXPECT_EQ(sjis.TextToBytes(sjis.BytesToText("\xfd\x81") + wxS("x"), &lossless), "\xfd_x");
    EXPECT_FALSE(lossless);
    TextConverter latin3(3);
    // The euro sign is 0x80 in the system code page, but ISO 8859-3 reads 0x80 as U+0080.
    EXPECT_EQ(latin3.TextToBytes(wxString::FromUTF8("\xe2\x82\xac\xc3\x90"), &lossless), "_\xd0");
    EXPECT_FALSE(lossless);
}

// NUL is a character like any other in every encoding.
TEST(TextConverter, NulIsKeptBothWays)
{
    for (int encoding : {0, 3, 27, 28})
    {
        TextConverter conv(encoding);
        const std::string bytes("a\0b\0", 4);
        const wxString text = conv.BytesToText(bytes);
        EXPECT_EQ(text, wxString(L"a\0b\0", 4)) << encoding;
        EXPECT_EQ(conv.TextToBytes(text), bytes) << encoding;
    }
}

namespace
{
// Up to 11 bytes, any of them, a quarter of them printable ASCII.
std::string RandomLine(std::mt19937& random)
{
    std::string bytes(random() % 12, '\0');
    for (char& b : bytes)
        b = static_cast<char>(random() % 4 == 0 ? 0x20 + random() % 0x60 : random() % 256);
    return bytes;
}

std::string Hex(const std::string& bytes)
{
    std::string hex;
    for (unsigned char b : bytes)
    {
        char piece[4];
        std::snprintf(piece, sizeof piece, " %02X", b);
        hex += piece;
    }
    return hex;
}
}  // namespace

// Decoding and then encoding a line the way it was read gives its bytes back, whatever
// the bytes, in the single-byte encodings (under 0, a line read as UTF-8 is written as
// UTF-8).
TEST(TextConverter, EncodingUndoesDecodingForAnyBytes)
{
    std::mt19937 random(28);
    for (int encoding : {0, 3})
    {
        TextConverter conv(encoding);
        int failures = 0;
        for (int n = 0; n < 20000 && failures < 5; ++n)
        {
            const std::string bytes = RandomLine(random);
            const wxString text = conv.BytesToText(bytes);
            bool lossless = false;
            const std::string back = encoding == 0 && IsValidUtf8(bytes) ? text.utf8_string()
                                                                        : conv.TextToBytes(text, &lossless);
            if (back != bytes || (!lossless && !(encoding == 0 && IsValidUtf8(bytes))))
            {
                ++failures;
                ADD_FAILURE() << "encoding " << encoding << ":" << Hex(bytes);
            }
        }
    }
}

// A typed character is written in the encoding's own bytes or as "_": never as a byte the
// encoding cannot decode that merely has its code (typed "é" under CP932 is not the lead
// byte E9, which would take the line end or the closing quote with it). Such a byte read
// from the file keeps it while it stays the character read.
TEST(TextConverter, ATypedCharacterIsNeverAnUndecodableByte)
{
    const struct
    {
        int encoding;
        std::string line;    // holds a byte the encoding cannot decode
        const char* lacks;   // UTF-8 of a character below 256 the encoding lacks
        const char* beyond;  // one above 255 it lacks
        const char* holds;   // one it holds, and its bytes
        std::string held;
    } cases[] = {
        {27, "; a\xFD b", "\xC3\xA9", "\xC5\x82", "\xE3\x82\xA2", "\x83\x41"},  // é, ł, ア
        {28, "; a\xFF b", "\xC2\xA9", "\xED\x95\x9C", "\xE4\xB8\xAD", "\xD6\xD0"},  // ©, 한, 中
        {3, "; a\xD0 b", "\xC3\xB0", "\xCE\xA9", "\xC4\x9D", "\xF8"},                  // ð, Ω, ĝ
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.encoding);
        TextConverter conv(c.encoding);
        const wxString text = conv.BytesToText(c.line);
        const wxString lacks = wxString::FromUTF8(c.lacks);
        bool lossless = true;
        EXPECT_EQ(Hex(conv.EditedTextToBytes(c.line, text + lacks, &lossless)), Hex(c.line + "_"));
        EXPECT_FALSE(lossless);
        EXPECT_EQ(conv.EditedTextToBytes(c.line, text + wxString::FromUTF8(c.beyond), &lossless), c.line + "_");
        EXPECT_FALSE(lossless);
        EXPECT_EQ(Hex(conv.TypedTextToBytes(wxS("x") + lacks, &lossless)), Hex("x_"));
        EXPECT_FALSE(lossless);
        EXPECT_EQ(Hex(conv.EditedTextToBytes(std::string(), lacks, &lossless)), Hex("_"));
        EXPECT_FALSE(lossless);
        // The byte read from the file stays beside typed text, before and after it.
        EXPECT_EQ(Hex(conv.EditedTextToBytes(c.line, wxS("x") + text + wxString::FromUTF8(c.holds), &lossless)),
                  Hex("x" + c.line + c.held));
        EXPECT_TRUE(lossless);
        // Read back as text, the line goes back as it came (what a page holds unchanged).
        EXPECT_EQ(Hex(conv.TextToBytes(text, &lossless)), Hex(c.line));
        EXPECT_TRUE(lossless);
        // Where the refusal points.
        EXPECT_EQ(conv.FirstUnwritableInEdit(c.line, text), wxString::npos);
        EXPECT_EQ(conv.FirstUnwritableInEdit(c.line, text + lacks), text.length());
        EXPECT_EQ(conv.FirstUnwritableInEdit(c.line, lacks + text), 0u);
        EXPECT_EQ(conv.FirstUnwritableInEdit(std::string(), text), 3u);
        EXPECT_EQ(conv.FirstUnwritableInEdit(std::string(), wxString::FromUTF8(c.holds)), wxString::npos);
    }
}

// A line edited in one place keeps the bytes of every other character, whatever the bytes
// and the encoding: written unchanged it is its bytes again, and with a character typed
// anywhere it is its bytes with that character's byte put in.
TEST(TextConverter, AnEditKeepsTheBytesOfEveryOtherCharacter)
{
    std::mt19937 random(18);
    for (int encoding : {0, 3, 27, 28})
    {
        TextConverter conv(encoding);
        int failures = 0;
        for (int n = 0; n < 20000 && failures < 5; ++n)
        {
            const std::string bytes = RandomLine(random);
            if (encoding == 0 && IsValidUtf8(bytes))
                continue;  // written as UTF-8, not through the encoding
            const wxString text = conv.BytesToText(bytes);
            bool lossless = false;
            const std::string same = conv.EditedTextToBytes(bytes, text, &lossless);
            // "1" is never part of a double-byte character, so it joins no neighbour.
            wxString edited = text;
            edited.insert(random() % (text.length() + 1), wxS("1"));
            bool editedLossless = false;
            const std::string typed = conv.EditedTextToBytes(bytes, edited, &editedLossless);
            size_t head = 0;
            while (head < bytes.size() && head < typed.size() && bytes[head] == typed[head])
                ++head;
            size_t tail = 0;
            while (tail < bytes.size() && tail < typed.size() &&
                   bytes[bytes.size() - 1 - tail] == typed[typed.size() - 1 - tail])
                ++tail;
            const bool kept = typed.size() == bytes.size() + 1 && head + tail >= bytes.size();
            if (same != bytes || !lossless || !kept || !editedLossless || conv.BytesToText(typed) != edited)
            {
                ++failures;
                ADD_FAILURE() << "encoding " << encoding << ":" << Hex(bytes) << " edited " << edited.utf8_string();
            }
        }
    }
}

namespace
{
// A line made of pieces: each entry is one piece's bytes; `forms` are the alternatives of
// one character, of which a line uses one throughout (a text alone cannot tell which of
// two equal characters of different bytes an edit removed).
struct LinePool
{
    int encoding;
    std::vector<std::string> pieces;
    std::vector<std::vector<std::string>> forms;
    std::vector<wxString> typed;  // characters no piece holds
};

std::string PoolLine(const LinePool& pool, std::mt19937& random)
{
    std::vector<std::string> chosen;
    for (const std::vector<std::string>& alternatives : pool.forms)
        chosen.push_back(alternatives[random() % alternatives.size()]);
    std::string bytes;
    const std::size_t count = random() % 14;
    for (std::size_t k = 0; k < count; ++k)
    {
        const std::size_t pick = random() % (pool.pieces.size() + chosen.size());
        bytes += pick < pool.pieces.size() ? pool.pieces[pick] : chosen[pick - pool.pieces.size()];
    }
    return bytes;
}
}  // namespace

// However many characters of a line an edit replaces, removes or puts in, every character
// it left in place is written with the bytes it was read from: double-byte characters
// that have a second form, NUL, bytes read one by one. Only a byte that would now join the
// character after it into another one (a lone lead byte) may become "_".
TEST(TextConverter, EditsKeepTheBytesOfEveryUntouchedCharacter)
{
    const LinePool pools[] = {
        {27,
         {"a", " ", ";", "\\", std::string(1, '\0'), "\xB6", "\x88\xCA", "\x95\x5C", "\x83\x65", "\x81 ", "\xA0", "\xFD",
          "\x81"},
         {{"\x87\x54", "\xFA\x4A"}, {"\xEE\xEF", "\xFA\x40"}, {"\xED\x40", "\xFA\x5C"},
          {"\x81\xCA", "\xEE\xF9", "\xFA\x54"}, {"\x81\xE6", "\x87\x9A", "\xFA\x5B"}},
         {wxS("A"), wxS("Z"), wxString::FromUTF8("\xE2\x85\xA1"), wxString::FromUTF8("\xE3\x82\xAB"),
          wxString::FromUTF8("\xED\x95\x9C")}},
        {28,
         {"a", " ", std::string(1, '\0'), "\xB1\xED", "\xD6\xD0", "\x81 ", "\xFF", "\x81"},
         {},
         {wxS("A"), wxS("Z"), wxString::FromUTF8("\xCE\xA9"), wxString::FromUTF8("\xE3\x82\xAB"),
          wxString::FromUTF8("\xE2\x82\xA9")}},
    };
    std::mt19937 random(33);
    for (const LinePool& pool : pools)
    {
        TextConverter conv(pool.encoding);
        CharsetConverter charset(pool.encoding == 27 ? "CP932" : "CP936");
        int failures = 0;
        for (int n = 0; n < 20000 && failures < 5; ++n)
        {
            const std::string bytes = PoolLine(pool, random);
            std::vector<size_t> starts;
            const std::wstring before = charset.Decode(bytes, starts);
            // The edited text, and for each of its characters the one it was read as (or npos).
            std::wstring edited;
            std::vector<size_t> origin;
            const auto type = [&] {
                edited += pool.typed[random() % pool.typed.size()].ToStdWstring();
                origin.push_back(std::wstring::npos);
            };
            for (size_t i = 0; i < before.size(); ++i)
            {
                switch (random() % 8)
                {
                case 0: break;                    // removed
                case 1: type(); break;            // replaced
                case 2: type(); [[fallthrough]];  // typed before it
                default:
                    edited += before[i];
                    origin.push_back(i);
                }
            }
            if (random() % 4 == 0)
                type();

            bool lossless = false;
            const std::string written = conv.EditedTextToBytes(bytes, wxString(edited), &lossless);
            std::vector<size_t> at;
            const std::wstring read = charset.Decode(written, at);
            bool ok = read.size() == edited.size() && (!lossless || read == edited);
            for (size_t k = 0; ok && k < edited.size(); ++k)
            {
                if (read[k] == L'_' && edited[k] != L'_')
                {
                    // Only what the encoding cannot hold, or a byte read alone, becomes "_".
                    const bool loneByte = origin[k] != std::wstring::npos && starts[origin[k] + 1] - starts[origin[k]] == 1 &&
                                          static_cast<unsigned char>(bytes[starts[origin[k]]]) >= 0x80;
                    ok = !lossless && (loneByte || (origin[k] == std::wstring::npos && charset.Encode(wxString(1, edited[k])) == "_"));
                    continue;
                }
                if (read[k] != edited[k])
                    ok = false;
                else if (origin[k] != std::wstring::npos)
                    ok = written.compare(at[k], at[k + 1] - at[k], bytes, starts[origin[k]],
                                         starts[origin[k] + 1] - starts[origin[k]]) == 0;
            }
            if (!ok)
            {
                ++failures;
                ADD_FAILURE() << "encoding " << pool.encoding << ":" << Hex(bytes) << " edited "
                              << wxString(edited).utf8_string() << " written" << Hex(written);
            }
        }
    }
}

// The line of the report: two edits, and the character between them keeps its form.
TEST(TextConverter, TwoEditsKeepTheFormOfTheCharactersBetweenThem)
{
    TextConverter sjis(27);
    const std::string line = "\x3B\x20\x49\x42\x4D\x20\xFA\x40\xFA\x4A\xFA\x5C\x20\x65\x6E\x64";
    wxString text = sjis.BytesToText(line);
    text[4] = 'X';
    text[text.length() - 1] = 'X';
    bool lossless = false;
    EXPECT_EQ(Hex(sjis.EditedTextToBytes(line, text, &lossless)),
              Hex("\x3B\x20\x49\x42\x58\x20\xFA\x40\xFA\x4A\xFA\x5C\x20\x65\x6E\x58"));
    EXPECT_TRUE(lossless);
    // A character the encoding cannot hold typed at the end: "_", the rest as it was.
    text += wxString::FromUTF8("\xED\x95\x9C");
    EXPECT_EQ(Hex(sjis.EditedTextToBytes(line, text, &lossless)),
              Hex("\x3B\x20\x49\x42\x58\x20\xFA\x40\xFA\x4A\xFA\x5C\x20\x65\x6E\x58_"));
    EXPECT_FALSE(lossless);
    // A lone lead byte that now has "A" after it: it is written as "_", the others keep
    // their form.
    const std::string lone = "\xFA\x4A\x20\x61\x62\x63\x81";
    EXPECT_EQ(Hex(sjis.EditedTextToBytes(lone, sjis.BytesToText(lone) + wxS("A"), &lossless)),
              Hex("\xFA\x4A\x20\x61\x62\x63_A"));
    EXPECT_FALSE(lossless);
}

// A line changed in too many places for the character comparison still reads back as
// typed; it keeps the bytes of its common beginning and end.
TEST(TextConverter, ALineChangedEverywhereReadsBackAsTyped)
{
    TextConverter sjis(27);
    std::string line;
    for (int i = 0; i < 20000; ++i)
        line += "\xFA\x4A";
    wxString text = sjis.BytesToText(line);
    for (size_t i = 5; i + 5 < text.length(); i += 7)
        text[i] = 'x';
    bool lossless = false;
    const std::string written = sjis.EditedTextToBytes(line, text, &lossless);
    EXPECT_TRUE(lossless);
    EXPECT_EQ(sjis.BytesToText(written), text);
    EXPECT_EQ(written.substr(0, 10), line.substr(0, 10));
    EXPECT_EQ(written.substr(written.size() - 10), line.substr(0, 10));
}
