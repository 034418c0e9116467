#pragma once
// A settings file of 10,000 [Holidays] lines for the benchmarks: every form of key, days of
// 1970 to 2035 (or of 2026 alone), and a few unreadable lines; the same lines every time.

#include "common/Date.h"

#include <random>
#include <string>

inline std::string HolidayKeyDay(int Y, int M, int D) {
    return (Y ? std::to_string(Y) + "/" : std::string()) + std::to_string(M) + "/" +
           std::to_string(D);
}

// 10,000 lines of every form: days and ranges of every year, days and short ranges of
// 1970 to 2035 (or of 2026 alone), and a few unreadable lines.
inline std::string HolidayLines(bool OneYear) {
    std::mt19937 Random(17);
    const auto Pick = [&](int Low, int High) {
        return std::uniform_int_distribution<int>(Low, High)(Random);
    };
    std::string Text = "[Setting]\r\nStayOnTop=0\r\n[Holidays]\r\n";
    for (int I = 0; I < 10000; ++I) {
        const int Y = OneYear ? 2026 : Pick(1970, 2035), M = Pick(1, 12);
        const int D = Pick(1, DaysInMonth(Y, M) - 3);
        std::string Key;
        if (I % 10 == 0)
            Key = HolidayKeyDay(0, M, D);
        else if (I % 50 == 1)
            Key = HolidayKeyDay(0, M, D) + "-" + HolidayKeyDay(0, M, D + 3);
        else if (I % 20 == 2)
            Key = HolidayKeyDay(Y, M, D) + "-" + HolidayKeyDay(Y, M, D + 2);
        else if (I % 1000 == 3)
            Key = "99/99";
        else
            Key = HolidayKeyDay(Y, M, D);
        Text += Key + "=休み" + std::to_string(I) + "\r\n";
    }
    return Text;
}
