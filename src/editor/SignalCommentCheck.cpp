/*
 * Measures the quoted comment of one signal-comment line in UTF-8 characters and, when it exceeds
 * the limit, gives the byte range of the excess for marking.
 */
#include "SignalCommentCheck.h"

SignalCommentCheck CheckSignalComment(std::string_view line)
{
    SignalCommentCheck check;
    // Line ends are dropped first so an unclosed comment does not count them.
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    const std::size_t open = line.find('"');
    if (open == std::string_view::npos)
        return check;
    const std::size_t begin = open + 1;
    std::size_t close = line.find('"', begin);
    if (close == std::string_view::npos)
        close = line.size();
    int characters = 0;
    for (std::size_t i = begin; i < close; ++i)
    {
        if ((static_cast<unsigned char>(line[i]) & 0xC0) == 0x80)
            continue;  // a UTF-8 continuation byte belongs to the character before it
        // Set at the first byte of the 31st character. Example: an opening quote at 3 followed by
        // 32 ASCII characters gives markStart 34 and markEnd 36, the closing quote's offset.
        if (characters == MaxSignalCommentLength)
            check.markStart = static_cast<int>(i);
        ++characters;
    }
    check.length = characters;
    if (characters > MaxSignalCommentLength)
    {
        check.tooLong = true;
        // markEnd is the closing quote, or the line end while that quote is not typed yet.
        check.markEnd = static_cast<int>(close);
    }
    else
    {
        check.markStart = 0;
    }
    return check;
}
