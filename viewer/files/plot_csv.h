// The points handed to the viewer as a CSV table: a header line ("K,X,Y" for a root locus,
// "X,Y" otherwise), then one line per point in order, each value in the fewest digits that
// read back as its single-precision value, with a point as the decimal mark in any locale.
#pragma once

#include <cstddef>
#include <span>

#include "viewer/plot/plot_types.h"
#include "viewer/plot/viewer_state.h"

namespace viewer {

// The most characters of one line: three values and their separators.
inline constexpr std::size_t kMaxCsvLine = 3 * 16 + 3;

// Writes the line of `point` (with its k first when `with_k`), ending in '\n', into `out`
// (room for kMaxCsvLine characters); returns its length.
std::size_t csv_point_line(const PlotPoint& point, bool with_k, char* out);

// Writes the table of entries 1 to count of `request` to `fd`: 0, or the errno of the failure.
int write_points_csv(int fd, const PlotRequest& request);

// Writes the table of a curve sampled at t = tend * i / (count - 1): a header "T,Y", then one
// line "t,y" per sample, each value in the fewest digits that read back as its double.
int write_curve_csv(int fd, double tend, std::span<const double> samples);

}  // namespace viewer
