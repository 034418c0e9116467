// Writes the lunisolar table the program reads (holiday/KyurekiTable.inc) for the
// calendar's years, from the astronomy in this folder.

#include "holiday/koyomi/LunarCalendar.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: koyomi_gen <output file>\n");
        return 2;
    }
    try {
        const int From = Koyomi::DayNumber(1970, 1, 1);
        const int To = Koyomi::DayNumber(2035, 12, 31);
        const std::string Text = Koyomi::TableSource(Koyomi::LunarMonths(From, To), From, To);
        std::FILE* File = std::fopen(argv[1], "wb");
        if (!File || std::fwrite(Text.data(), 1, Text.size(), File) != Text.size() ||
            std::fclose(File) != 0) {
            std::fprintf(stderr, "koyomi_gen: cannot write %s\n", argv[1]);
            return 1;
        }
    } catch (const std::exception& E) {
        std::fprintf(stderr, "koyomi_gen: %s\n", E.what());
        return 1;
    }
    return 0;
}
