// The sizes of polepath's tables and the limits that follow from them, in one place. Tables keep
// their entry 0 unused, so a table of entries 1 to N has N + 1 entries. This header lives in the
// lowest room, so that every room derives its arrays from it.
#pragma once

namespace polepath {

// The orders of N(s) and D(s), and so the degree of every characteristic polynomial the program
// forms; CN and CD hold the coefficients of s^0 to s^14 in entries 1 to 15.
inline constexpr int kMaxOrder = 14;
inline constexpr int kCoefficientEntries = kMaxOrder + 2;

// The degree the root search and the solvers take: a polynomial table (CharPoly) holds its
// coefficients in entries 1 to 21, a root table (RootRe, RootIm) its roots in entries 1 to 20.
inline constexpr int kMaxDegree = 20;
inline constexpr int kPolyEntries = kMaxDegree + 2;
inline constexpr int kRootEntries = kMaxDegree + 1;
inline constexpr int kMaxPairs = kMaxDegree / 2;
static_assert(kMaxOrder <= kMaxDegree);

// A sweep: the plot shows 300 points, and the sweep stops once it has written the point after
// them. LocusPoints has entries 0 to 302. Enough gains to write every point with one root per
// gain.
inline constexpr int kShownPoints = 300;
inline constexpr int kMaxSweepPoints = kShownPoints + 1;
inline constexpr int kLocusEntries = kMaxSweepPoints + 2;
inline constexpr int kMaxGains = kMaxSweepPoints;

// The searches of a sweep side by side: at most one gain per float of a 512-bit vector, and at
// most this many gains searched ahead of the one the sweep takes next.
inline constexpr int kMaxLanes = 16;
inline constexpr int kLaneWindow = 64;
// The gains a run of the lanes waits for and then certifies: as many as may be searched ahead
// (four 512-bit vectors' worth), so that the sweep calls the lanes seldom.
inline constexpr int kMaxBatch = 4 * kMaxLanes;
static_assert(kMaxBatch <= kLaneWindow);

}  // namespace polepath
