// What the lanes' Newton methods on the centres of inclusion disks (lane_centres-inl.h) read
// and write: one polynomial in doubles, the centres side by side, one per double lane, and
// what each method gives back for each centre.
#pragma once

#include <array>
#include <cstdint>

#include "polepath/search/table_sizes.h"

namespace polepath {

struct LaneCentres {
  // Room for the centres of a polynomial of degree kMaxDegree in whole vectors of any width.
  static constexpr int kEntries = kMaxDegree + kMaxLanes;

  // The polynomial: the coefficient of s^k is c_hi[k] + c_lo[k], within c_error[k] of the
  // typed one, k = 0 to d.
  int d = 0;
  alignas(64) std::array<double, kPolyEntries> c_hi{}, c_lo{}, c_error{};

  // The centres x[i] + i y[i], i = 0 to count - 1, moved by the methods; entries past count
  // are scratch.
  int count = 0;
  alignas(64) std::array<double, kEntries> x{}, y{};

  // The polish: the size of each centre's last step (infinite where none could be taken).
  alignas(64) std::array<double, kEntries> step{};

  // The refinement: how far a step may move a centre, relative to its size, for it not to be
  // taken; and P at each centre it ends on in double-double (re_hi + re_lo + i (im_hi +
  // im_lo)), with P' in double (dre + i dim) where that evaluation formed it (else 0).
  double tolerance = 0;
  alignas(64) std::array<double, kEntries> re_hi{}, re_lo{}, im_hi{}, im_lo{}, dre{}, dim{};

  // The radii, of the disks of all d centres (count d) with P at each in re_hi, im_hi: each
  // disk's radius, and whether a modulus on the way lay outside the range the lanes take (1),
  // where that one has to be had one by one.
  alignas(64) std::array<double, kEntries> radius{};
  alignas(64) std::array<std::int64_t, kEntries> outside{};
};

}  // namespace polepath
