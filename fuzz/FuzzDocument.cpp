// Reads arbitrary bytes as a backup file, writes it, reads that and writes again: the
// second write must equal the first.
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "BackupDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    BackupDocument doc;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    doc.Read(in);
    std::ostringstream first;
    doc.Write(first);

    BackupDocument again;
    std::istringstream in2(first.str());
    again.Read(in2);
    std::ostringstream second;
    again.Write(second);
    if (first.str() != second.str())
        std::abort();
    return 0;
}
