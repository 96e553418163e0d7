/*
 * Computes a CRC-32 that is fed most significant bit first, from a lookup table that is built
 * lazily. UpdateCrc32 builds the table through InitCrcTable the first time the table is not ready.
 * It then takes eight bytes per step through the derived slices, and any remaining bytes one at a
 * time. Crc32 and StreamCrc32 both start from 0xFFFFFFFF and complement the result, so a buffer
 * and a stream holding the same bytes give the same checksum.
 */
#include "Crc32.h"

#include <istream>
#include <vector>

void InitCrcTable(CrcTable& table)
{
    for (std::uint32_t i = 0; i < 256; ++i)
    {
        // The byte goes in the top bits because bits are taken most significant first. Each of the
        // eight shifts drops the top bit, and the generator is xored in when that bit was set.
        std::uint32_t value = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 0x80000000u) ? (value << 1) ^ 0x04C11DB7u : value << 1;
        table.entries[i] = value;
    }
    // slices[k][i]: the checksum of byte i followed by k + 1 zero bytes.
    for (int i = 0; i < 256; ++i)
    {
        std::uint32_t value = table.entries[i];
        for (int k = 0; k < 7; ++k)
        {
            // Each step pushes one more zero byte through the checksum: shift left by a byte and
            // fold the top byte back in through the base table.
            value = (value << 8) ^ table.entries[value >> 24];
            table.slices[k][i] = value;
        }
    }
    table.ready = true;
}

std::uint32_t UpdateCrc32(CrcTable& table, std::uint32_t crc, const void* data, std::size_t size)
{
    if (!table.ready)
        InitCrcTable(table);
    const auto* bytes = static_cast<const unsigned char*>(data);
    const std::uint32_t* t0 = table.entries;
    const std::uint32_t(*t)[256] = table.slices;
    std::size_t i = 0;
    // Each of the eight bytes is looked up in the table for the number of bytes that follow it.
    // The byte at i has seven bytes after it, so it uses t[6]; the byte at i + 7 uses the base
    // table. The running crc only overlaps the first four bytes, so it is xored into those alone.
    for (; i + 8 <= size; i += 8)
    {
        const std::uint32_t high = crc ^ (std::uint32_t(bytes[i]) << 24 | std::uint32_t(bytes[i + 1]) << 16 |
                                          std::uint32_t(bytes[i + 2]) << 8 | bytes[i + 3]);
        crc = t[6][high >> 24] ^ t[5][(high >> 16) & 0xFF] ^ t[4][(high >> 8) & 0xFF] ^ t[3][high & 0xFF] ^
              t[2][bytes[i + 4]] ^ t[1][bytes[i + 5]] ^ t[0][bytes[i + 6]] ^ t0[bytes[i + 7]];
    }
    // Bytes left over after the eight-byte loop go one at a time: 13 bytes take one eight-byte
    // step here, then 5 single steps.
    for (; i < size; ++i)
        crc = (crc << 8) ^ table.entries[((crc >> 24) ^ bytes[i]) & 0xFFu];
    return crc;
}

std::uint32_t Crc32(CrcTable& table, const void* data, std::size_t size)
{
    return ~UpdateCrc32(table, 0xFFFFFFFFu, data, size);
}

std::uint32_t StreamCrc32(CrcTable& table, std::istream& in)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    std::vector<char> buffer(1 << 16);
    while (in)
    {
        // A short last read sets the stream's fail state but still reports its bytes through
        // gcount. A 70000-byte stream is read as 65536 bytes and then 4464 bytes, and the loop
        // then ends.
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const std::streamsize got = in.gcount();
        if (got <= 0)
            break;
        crc = UpdateCrc32(table, crc, buffer.data(), static_cast<std::size_t>(got));
    }
    return ~crc;
}
