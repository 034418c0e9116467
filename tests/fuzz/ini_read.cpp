// The settings reader on any bytes: it never fails and keeps every byte.

#include "common/IniStore.h"
#include "common/IniText.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const std::string Bytes(reinterpret_cast<const char*>(Data), Size);
    const TIniText Ini(Bytes, Latin1Codec());
    if (Ini.Bytes() != Bytes) std::abort();
    for (const std::string& Section : Ini.SectionNames())
        for (const TIniEntry& Entry : Ini.SectionEntries(Section))
            (void)Ini.Value(Section, Entry.Key);
    return 0;
}
