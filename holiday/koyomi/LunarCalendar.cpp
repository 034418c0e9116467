/*
 * Turns new moon instants and solar longitudes into numbered lunisolar months, and those into the
 * source text of a table. LunarMonths drives the work: it widens the range, gets the month starts
 * from NewMoonDays and the sun's terms from PrincipalTerms, has NumberMonths label the months
 * between them, then trims the result to the range asked for. TableSource prints that result and
 * relies on its last entry being only the closing day. Instants become whole Japan Standard Time
 * days before any comparison, so the numbering works on integers alone.
 */
#include "holiday/koyomi/LunarCalendar.h"
#include "holiday/koyomi/Astronomy.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace Koyomi {

namespace {

// The Julian Day of 1970-01-01 00:00 UT; the half is there because Julian Days begin at noon. Here
// it only turns day numbers into starting points for the searches, which don't need the offset
// between time scales.
constexpr double UnixEpochJd = 2440587.5;

// Decisions on record for months the rule cannot number. 2033-34: the calendar publishers'
// association recommended (2015) a leap 11th month, from 22 December 2033.
struct TRecordedMonth {
    int Year, MonthOfYear, Day;
    int Month;
    bool Leap;
};
// Keyed by the month's first day: an entry takes effect only if the computed new moon falls on
// exactly that date.
constexpr TRecordedMonth RecordedMonths[] = {{2033, 8, 25, 8, false},   {2033, 9, 23, 9, false},
                                             {2033, 10, 23, 10, false}, {2033, 11, 22, 11, false},
                                             {2033, 12, 22, 11, true},  {2034, 1, 20, 12, false},
                                             {2034, 2, 19, 1, false}};

// The month a solstice or an equinox fixes; 0 for the other principal terms.
int AnchorMonth(int Degrees) {
    switch (Degrees) {
    case 270:
        return 11;
    case 0:
        return 2;
    case 90:
        return 5;
    case 180:
        return 8;
    default:
        return 0;
    }
}

// Wraps after the 12th: 11 gives 12, and 12 gives 12 % 12 + 1 = 1.
int NextMonth(int Month) {
    return Month % 12 + 1;
}

} // namespace

int DayNumber(int Year, int Month, int Day) {
    using namespace std::chrono;
    const sys_days Date{year{Year} / month{static_cast<unsigned>(Month)} /
                        day{static_cast<unsigned>(Day)}};
    return static_cast<int>(Date.time_since_epoch().count());
}

std::vector<int> NewMoonDays(int FromDay, int ToDay) {
    std::vector<int> Days;
    // LunationNear only promises a nearby lunation, so one more is taken at each end to have new
    // moons outside the range on both sides.
    const int First = LunationNear(UnixEpochJd + FromDay) - 1;
    const int Last = LunationNear(UnixEpochJd + ToDay) + 1;
    for (int K = First; K <= Last; ++K)
        Days.push_back(JstDay(NewMoonInstant(K)));
    return Days;
}

std::vector<TPrincipalTerm> PrincipalTerms(int FromDay, int ToDay) {
    std::vector<TPrincipalTerm> Terms;
    // From the equinox before FromDay to the one after ToDay, a 30-degree step each time.
    const double Year = 365.2422;
    // The floor puts the start one to two years before FromDay. With FromDay = -200 and the 1970
    // equinox at day 79, -279 / 365.2422 - 1 is about -1.76, so the start lies two years before
    // that equinox.
    const double FirstEquinox = UnixEpochJd + DayNumber(1970, 3, 21) +
                                Year * std::floor((FromDay - DayNumber(1970, 3, 21)) / Year - 1);
    for (double Approx = FirstEquinox; Approx < UnixEpochJd + ToDay + Year; Approx += Year) {
        for (int Degrees = 0; Degrees < 360; Degrees += 30) {
            // The guess assumes an even pace, 90 degrees being about 91.3 days after the equinox;
            // SolarLongitudeInstant finds the real instant from there.
            const double Jde = SolarLongitudeInstant(Degrees, Approx + Degrees * Year / 360.0);
            Terms.push_back({JstDay(Jde), Degrees});
        }
    }
    return Terms;
}

// Works in three passes: count the terms in each month and note its anchor, number the months
// between neighbouring anchors, then apply the recorded decisions. NewMoons must be ascending and
// hold at least one day. Months before the first anchor or after the last keep the number 0 unless
// a record names them, so callers must pass a range wider than the one they need.
std::vector<TLunarMonth> NumberMonths(const std::vector<int>& NewMoons,
                                      const std::vector<TPrincipalTerm>& Terms) {
    const int Count = static_cast<int>(NewMoons.size()) - 1;
    std::vector<TLunarMonth> Months;
    std::vector<int> TermCount(Count, 0), Anchor(Count, 0);
    for (int I = 0; I < Count; ++I) {
        Months.push_back({NewMoons[I], 0, false});
        for (const TPrincipalTerm& T : Terms)
            if (T.Day >= NewMoons[I] && T.Day < NewMoons[I + 1]) {
                ++TermCount[I];
                if (AnchorMonth(T.Degrees)) Anchor[I] = AnchorMonth(T.Degrees);
            }
    }
    std::vector<bool> Undecided(Count, false);
    int Previous = -1;
    for (int I = 0; I < Count; ++I) {
        if (!Anchor[I]) continue;
        Months[I].Month = Anchor[I];
        if (Previous >= 0) {
            // Two months between anchors are numbered straight on: 11, then 12 and 1, then 2. With
            // three, the first without a term repeats the number before it: if that is the second,
            // the run is 12, leap 12, 1.
            const int Between = I - Previous - 1;
            int LeapAt = -1;
            if (Between == 3)
                for (int J = Previous + 1; J < I && LeapAt < 0; ++J)
                    if (!TermCount[J]) LeapAt = J;
            if (Between == 2 || LeapAt >= 0) {
                for (int J = Previous + 1; J < I; ++J) {
                    Months[J].Leap = J == LeapAt;
                    Months[J].Month =
                        Months[J].Leap ? Months[J - 1].Month : NextMonth(Months[J - 1].Month);
                }
            } else {
                // Both anchors are marked as well, so they too need a record.
                for (int J = Previous; J <= I; ++J)
                    Undecided[J] = true;
            }
        }
        Previous = I;
    }
    for (int I = 0; I < Count; ++I) {
        bool Recorded = false;
        // A record replaces whatever label the passes above gave, whether or not the month was
        // undecided.
        for (const TRecordedMonth& R : RecordedMonths)
            if (DayNumber(R.Year, R.MonthOfYear, R.Day) == Months[I].FirstDay) {
                Months[I].Month = R.Month;
                Months[I].Leap = R.Leap;
                Recorded = true;
            }
        if (Undecided[I] && !Recorded) {
            char Text[80];
            std::snprintf(Text, sizeof Text, "no rule numbers the month from day %d",
                          Months[I].FirstDay);
            throw std::runtime_error(Text);
        }
    }
    return Months;
}

std::vector<TLunarMonth> LunarMonths(int FromDay, int ToDay) {
    // Half a year on either side, so that a solstice or an equinox numbers the edges.
    const std::vector<int> NewMoons = NewMoonDays(FromDay - 200, ToDay + 200);
    const std::vector<TLunarMonth> All =
        NumberMonths(NewMoons, PrincipalTerms(FromDay - 200, ToDay + 200));
    std::vector<TLunarMonth> Months;
    for (size_t I = 0; I < All.size(); ++I) {
        // The last month has no successor in All; the closing new moon ends it.
        const int Next = I + 1 < All.size() ? All[I + 1].FirstDay : NewMoons.back();
        if (Next > FromDay && All[I].FirstDay <= ToDay) Months.push_back(All[I]);
        if (All[I].FirstDay > ToDay) {
            // Added once, for its first day alone: it ends the month that holds ToDay.
            Months.push_back(All[I]);
            break;
        }
    }
    return Months;
}

// Months must not be empty, and its last entry supplies a start but no label.
std::string TableSource(const std::vector<TLunarMonth>& Months, int FromDay, int ToDay) {
    std::string Text;
    char Line[400];
    auto Add = [&](const char* Format, auto... Args) {
        std::snprintf(Line, sizeof Line, Format, Args...);
        Text += Line;
    };
    Add("// Made by koyomi_gen (holiday/koyomi); the target koyomi_table makes it again.\n"
        "// The lunisolar months holding days %d..%d from 1970-01-01: each month's first day\n"
        "// in days from KyurekiFirstDay, then the first day of the month after the last.\n",
        FromDay, ToDay);
    Add("inline constexpr int KyurekiFirstDay = %d;\n", Months.front().FirstDay);
    Add("inline constexpr uint16_t KyurekiMonthStarts[%zu] = {", Months.size());
    for (size_t I = 0; I < Months.size(); ++I)
        Add("%s%d,", I % 12 ? " " : "\n    ", Months[I].FirstDay - Months.front().FirstDay);
    Text += "\n};\n// Each month's number, plus 16 for a leap month.\n";
    Add("inline constexpr uint8_t KyurekiMonthLabels[%zu] = {", Months.size() - 1);
    // Month numbers stay below 16, so the sum can be split again: a leap 11th month is 11 + 16 =
    // 27.
    for (size_t I = 0; I + 1 < Months.size(); ++I)
        Add("%s%d,", I % 16 ? " " : "\n    ", Months[I].Month + (Months[I].Leap ? 16 : 0));
    Text += "\n};\n";
    return Text;
}

} // namespace Koyomi
