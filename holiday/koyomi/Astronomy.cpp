/*
 * Computes the instants at which the sun reaches a given longitude and the moon is new, and turns
 * them into Japanese calendar days. The astronomy runs in Julian days of dynamical time (Jde);
 * only JstDay and JdeOfJst cross to and from civil time, through DeltaTSeconds.
 * SolarLongitudeInstant searches by calling ApparentSolarLongitude repeatedly, whereas
 * NewMoonInstant evaluates a closed formula for a lunation number, which LunationNear can supply.
 */
#include "holiday/koyomi/Astronomy.h"
#include "holiday/koyomi/EarthSeries.h"

#include <chrono>
#include <cmath>
#include <iterator>

namespace Koyomi {

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double J2000 = 2451545.0;
constexpr double UnixEpochJd = 2440587.5;
constexpr double ArcSecond = 1.0 / 3600.0;

double Radians(double Degrees) {
    return Degrees * Pi / 180.0;
}

// Brings an angle into one turn from 0 up to 360. fmod keeps the sign of its argument, so -30
// stays -30 there and needs the added turn to become 330.
double Normalized(double Degrees) {
    const double D = std::fmod(Degrees, 360.0);
    return D < 0 ? D + 360.0 : D;
}

// TT - UT at the start of each year from 1969 on; the last years are predictions, which
// move an instant by a second or two at most.
constexpr double DeltaTByYear[] = {
    39.20, 40.18, 41.17, 42.23, 43.37, 44.49, 45.48, 46.46, 47.52, 48.53, 49.59, 50.54,
    51.38, 52.17, 52.96, 53.79, 54.34, 54.87, 55.32, 55.82, 56.30, 56.86, 57.57, 58.31,
    59.12, 59.98, 60.78, 61.63, 62.30, 62.97, 63.47, 63.83, 64.09, 64.30, 64.47, 64.57,
    64.69, 64.85, 65.15, 65.46, 65.78, 66.07, 66.32, 66.60, 66.91, 67.28, 67.64, 68.10,
    68.59, 68.97, 69.22, 69.36, 69.36, 69.29, 69.20, 69.18, 69.10, 69.10, 69.20, 69.30,
    69.40, 69.50, 69.60, 69.70, 69.80, 69.90, 70.00, 70.10, 70.20};
// Must be the year of the table's first entry, since DeltaTSeconds uses the distance from it as
// the index.
constexpr int DeltaTFirstYear = 1969;

double SeriesSum(const TEarthTerm* Terms, int Count, double Tau) {
    double Sum = 0;
    for (int I = 0; I < Count; ++I)
        Sum += Terms[I].A * std::cos(Terms[I].B + Terms[I].C * Tau);
    return Sum;
}

template <size_t N> double Series(const TEarthTerm (&Terms)[N], double Tau) {
    return SeriesSum(Terms, static_cast<int>(N), Tau);
}

// The sun's geometric longitude on the dynamical ecliptic, and the earth's distance.
void EarthPosition(double Jde, double& LongitudeDegrees, double& DistanceAu) {
    // Tau counts Julian millennia from J2000, the unit the series expect; the nutation and new
    // moon formulas use centuries instead.
    const double Tau = (Jde - J2000) / 365250.0;
    // A polynomial in Tau whose coefficients are themselves series, nested so that no powers are
    // needed. The terms are in units of 1e-8 radian, and of 1e-8 au for the distance.
    const double L =
        (Series(EarthL0, Tau) +
         Tau * (Series(EarthL1, Tau) +
                Tau * (Series(EarthL2, Tau) +
                       Tau * (Series(EarthL3, Tau) +
                              Tau * (Series(EarthL4, Tau) + Tau * Series(EarthL5, Tau)))))) /
        1e8;
    // The series give the earth as seen from the sun; half a turn more gives the sun as seen from
    // the earth.
    LongitudeDegrees = Normalized(L * 180.0 / Pi + 180.0);
    DistanceAu =
        (Series(EarthR0, Tau) + Tau * (Series(EarthR1, Tau) + Tau * Series(EarthR2, Tau))) / 1e8;
}

// Nutation in longitude, degrees.
double NutationInLongitude(double Jde) {
    const double T = (Jde - J2000) / 36525.0;
    // The order of these five angles has to match the columns of Multiple in the nutation table.
    const double Args[5] = {297.85036 + 445267.111480 * T - 0.0019142 * T * T +
                                T * T * T / 189474.0,
                            357.52772 + 35999.050340 * T - 0.0001603 * T * T - T * T * T / 300000.0,
                            134.96298 + 477198.867398 * T + 0.0086972 * T * T + T * T * T / 56250.0,
                            93.27191 + 483202.017538 * T - 0.0036825 * T * T + T * T * T / 327270.0,
                            125.04452 - 1934.136261 * T + 0.0020708 * T * T + T * T * T / 450000.0};
    double Sum = 0;
    for (const TNutationTerm& N : NutationTerms) {
        double Arg = 0;
        for (int I = 0; I < 5; ++I)
            Arg += N.Multiple[I] * Args[I];
        Sum += (N.Sine + N.SineT * T) * std::sin(Radians(Arg));
    }
    // The table's coefficients are in units of 0.0001 arcsecond.
    return Sum * 0.0001 * ArcSecond;
}

} // namespace

// Interpolates linearly between the starts of two years and holds the end values outside the
// table. At J2000 the index is 31 and the result 63.83 s; half a year later it is halfway to
// 64.09, about 63.96 s.
double DeltaTSeconds(double Jd) {
    const double Year = 2000.0 + (Jd - J2000) / 365.2425;
    const double Index = Year - DeltaTFirstYear;
    constexpr int Last = static_cast<int>(std::size(DeltaTByYear)) - 1;
    if (Index <= 0) return DeltaTByYear[0];
    // Returning here for the last entry also keeps the read of I + 1 below inside the table.
    if (Index >= Last) return DeltaTByYear[Last];
    const int I = static_cast<int>(Index);
    const double F = Index - I;
    return DeltaTByYear[I] + F * (DeltaTByYear[I + 1] - DeltaTByYear[I]);
}

double ApparentSolarLongitude(double Jde) {
    double Longitude, Distance;
    EarthPosition(Jde, Longitude, Distance);
    // From the dynamical ecliptic to FK5, then nutation and the annual aberration.
    const double Fk5 = -0.09033 * ArcSecond;
    // At 1 au this is about -0.0057 degrees, the sun's motion in the 8.3 minutes its light takes
    // to arrive.
    const double Aberration = -20.4898 * ArcSecond / Distance;
    return Normalized(Longitude + Fk5 + NutationInLongitude(Jde) + Aberration);
}

// Finds the passage through Degrees nearest to ApproxJde, so the guess must lie well within half a
// year of the one wanted. If the steps have not settled after 20 rounds, the last estimate is
// returned.
double SolarLongitudeInstant(double Degrees, double ApproxJde) {
    double Jde = ApproxJde;
    for (int I = 0; I < 20; ++I) {
        // Shifting by half a turn before and after wrapping gives the short way round, from -180
        // to below 180. For a target of 0 and a longitude of 359 the gap is 1, not -359.
        double Gap = Normalized(Degrees - ApparentSolarLongitude(Jde) + 180.0) - 180.0;
        // Turns degrees into days at the sun's mean speed; the true speed varies over the year,
        // hence the repetition. The loop ends once a step is under 1e-8 day, about a millisecond.
        const double Step = Gap * 365.2422 / 360.0;
        Jde += Step;
        if (std::fabs(Step) < 1e-8) break;
    }
    return Jde;
}

// Starts from the mean new moon, then adds the periodic corrections for sun and moon and last the
// small planetary ones. K counts lunations from the new moon of January 2000, which is 0, and is
// negative before it. The result is in dynamical time.
double NewMoonInstant(int K) {
    const double k = K;
    const double T = k / 1236.85;
    const double T2 = T * T, T3 = T2 * T, T4 = T3 * T;
    double Jde =
        2451550.09766 + 29.530588861 * k + 0.00015437 * T2 - 0.000000150 * T3 + 0.00000000073 * T4;
    // Scales terms that hang on the sun's anomaly M as the eccentricity of the earth's orbit
    // slowly shrinks; the term in 2M takes it squared.
    const double E = 1 - 0.002516 * T - 0.0000074 * T2;
    const double M = Radians(2.5534 + 29.10535670 * k - 0.0000014 * T2 - 0.00000011 * T3);
    const double Mp =
        Radians(201.5643 + 385.81693528 * k + 0.0107582 * T2 + 0.00001238 * T3 - 0.000000058 * T4);
    const double F =
        Radians(160.7108 + 390.67050284 * k - 0.0016118 * T2 - 0.00000227 * T3 + 0.000000011 * T4);
    const double Om = Radians(124.7746 - 1.56375588 * k + 0.0020672 * T2 + 0.00000215 * T3);
    Jde += -0.40720 * std::sin(Mp) + 0.17241 * E * std::sin(M) + 0.01608 * std::sin(2 * Mp) +
           0.01039 * std::sin(2 * F) + 0.00739 * E * std::sin(Mp - M) -
           0.00514 * E * std::sin(Mp + M) + 0.00208 * E * E * std::sin(2 * M) -
           0.00111 * std::sin(Mp - 2 * F) - 0.00057 * std::sin(Mp + 2 * F) +
           0.00056 * E * std::sin(2 * Mp + M) - 0.00042 * std::sin(3 * Mp) +
           0.00042 * E * std::sin(M + 2 * F) + 0.00038 * E * std::sin(M - 2 * F) -
           0.00024 * E * std::sin(2 * Mp - M) - 0.00017 * std::sin(Om) -
           0.00007 * std::sin(Mp + 2 * M) + 0.00004 * std::sin(2 * Mp - 2 * F) +
           0.00004 * std::sin(3 * M) + 0.00003 * std::sin(Mp + M - 2 * F) +
           0.00003 * std::sin(2 * Mp + 2 * F) - 0.00003 * std::sin(Mp + M + 2 * F) +
           0.00003 * std::sin(Mp - M + 2 * F) - 0.00002 * std::sin(Mp - M - 2 * F) -
           0.00002 * std::sin(3 * Mp + M) + 0.00002 * std::sin(4 * Mp);
    // The planetary arguments in degrees, with their coefficients in millionths of a day.
    const struct {
        double Base, PerLunation, PerT2, Coefficient;
    } Planetary[] = {
        {299.77, 0.107408, -0.009173, 325}, {251.88, 0.016321, 0, 165}, {251.83, 26.651886, 0, 164},
        {349.42, 36.412478, 0, 126},        {84.66, 18.206239, 0, 110}, {141.74, 53.303771, 0, 62},
        {207.14, 2.453732, 0, 60},          {154.84, 7.306860, 0, 56},  {34.52, 27.261239, 0, 47},
        {207.19, 0.121824, 0, 42},          {291.34, 1.844379, 0, 40},  {161.72, 24.198154, 0, 37},
        {239.56, 25.513099, 0, 35},         {331.55, 3.592518, 0, 23}};
    for (const auto& P : Planetary)
        Jde += P.Coefficient * 1e-6 * std::sin(Radians(P.Base + P.PerLunation * k + P.PerT2 * T2));
    return Jde;
}

// Rounds to the nearest mean new moon, which may lie after Jde: 20 days past lunation 0 gives 20 /
// 29.53 = 0.68 and so 1. True new moons stray from the mean by hours, so a caller that needs the
// last one before an instant must compare the neighbours.
int LunationNear(double Jde) {
    return static_cast<int>(std::lround((Jde - 2451550.09766) / 29.530588861));
}

int JstDay(double Jde) {
    const double Ut = Jde - DeltaTSeconds(Jde) / 86400.0;
    // Counts days from 1970-01-01 as 0, changing at midnight in Japan: day 0 begins at UT
    // 2440587.125, nine hours before the Unix epoch. floor, unlike a bare cast, also puts instants
    // before 1970 on the right day.
    return static_cast<int>(std::floor(Ut + 9.0 / 24.0 - UnixEpochJd));
}

double JdeOfJst(int Year, int Month, int Day, int Hour, int Minute) {
    using namespace std::chrono;
    const sys_days Date{year{Year} / month{static_cast<unsigned>(Month)} /
                        day{static_cast<unsigned>(Day)}};
    // Hours before 9 give a negative fraction, which falls on the previous UT day as it should.
    const double Ut =
        UnixEpochJd + Date.time_since_epoch().count() + (Hour - 9) / 24.0 + Minute / 1440.0;
    // Takes Delta T at Ut where JstDay takes it at Jde; the two lie about a minute apart, over
    // which it hardly changes.
    return Ut + DeltaTSeconds(Ut) / 86400.0;
}

} // namespace Koyomi
