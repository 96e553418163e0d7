#include "Crc32.h"

#include <istream>
#include <vector>

void InitCrcTable(CrcTable& table)
{
    for (std::uint32_t i = 0; i < 256; ++i)
    {
        std::uint32_t value = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 0x80000000u) ? (value << 1) ^ 0x04C11DB7u : value << 1;
        table.entries[i] = value;
    }
    table.ready = true;
}

std::uint32_t UpdateCrc32(CrcTable& table, std::uint32_t crc, const void* data, std::size_t size)
{
    if (!table.ready)
        InitCrcTable(table);
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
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
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const std::streamsize got = in.gcount();
        if (got <= 0)
            break;
        crc = UpdateCrc32(table, crc, buffer.data(), static_cast<std::size_t>(got));
    }
    return ~crc;
}
