// Inclusion disks: for approximations z_1 to z_d of the roots of a polynomial P of degree d with
// leading coefficient a_d, the disks of centre z_i and radius d |P(z_i)| / |a_d prod_{j != i}
// (z_i - z_j)| together hold every root of P, and a connected group of k of them exactly k
// roots. So where no two closed disks meet, each disk holds exactly one root. The certificate
// (root_certificate.h, in plain double for the search's roots) and the checked roots
// (checked_roots.h, every rounding counted) each bound the radii and the distances in their own
// arithmetic; this is the one test both make of them.
#pragma once

namespace polepath {

// Whether every two of the `count` disks are apart, by apart(k, l) for k < l, in that order.
template <typename Apart>
bool inclusion_disks_apart(int count, const Apart& apart) {
  for (int k = 0; k < count; ++k) {
    for (int l = k + 1; l < count; ++l) {
      if (!apart(k, l)) return false;
    }
  }
  return true;
}

}  // namespace polepath
