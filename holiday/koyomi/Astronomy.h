#pragma once
// The astronomy the lunisolar table is made from: the instants of new moons and of the
// sun reaching a given apparent longitude, both in Terrestrial Time as Julian Ephemeris
// Days, and the Japan Standard Time day they fall on. Only the generator uses this; the
// program reads the finished table.

namespace Koyomi {

// TT - UT in seconds for a Julian Day, from the yearly observed values (1969..2036).
double DeltaTSeconds(double Jd);

// The sun's apparent geocentric longitude in degrees, 0 <= result < 360.
double ApparentSolarLongitude(double Jde);

// The instant near ApproxJde at which the apparent solar longitude equals Degrees.
double SolarLongitudeInstant(double Degrees, double ApproxJde);

// The instant of the mean lunation K's true new moon (K = 0 is January 2000).
double NewMoonInstant(int K);

// The lunation number whose new moon falls near Jde.
int LunationNear(double Jde);

// Days from 1970-01-01 of the Japan Standard Time date holding the instant Jde.
int JstDay(double Jde);

// The instant, as a Julian Ephemeris Day, of a Japan Standard Time date and time.
double JdeOfJst(int Year, int Month, int Day, int Hour, int Minute);

} // namespace Koyomi
