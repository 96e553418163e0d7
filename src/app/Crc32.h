#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>

// The checksum by which the main window notices that its file was changed by another
// program: CRC-32 with the generator 0x04C11DB7 taken most significant bit first, start
// value 0xFFFFFFFF and final complement (the CRC-32/BZIP2 parameters; "123456789" gives
// 0xFC891918). It is only ever compared with another checksum taken the same way.

// The 256-entry lookup table, built on first use, with seven more derived from it so
// that eight bytes are taken per step.
struct CrcTable
{
    bool ready = false;
    std::uint32_t entries[256] = {};
    std::uint32_t slices[7][256] = {};
};

// Fills the table and sets its ready flag.
void InitCrcTable(CrcTable& table);

// Feeds `size` bytes into a running checksum `crc` (start with 0xFFFFFFFF, complement
// the end result). Builds the table first when it is not ready.
std::uint32_t UpdateCrc32(CrcTable& table, std::uint32_t crc, const void* data, std::size_t size);

// The checksum of `size` bytes.
std::uint32_t Crc32(CrcTable& table, const void* data, std::size_t size);

// The checksum of everything `in` gives up to its end.
std::uint32_t StreamCrc32(CrcTable& table, std::istream& in);
