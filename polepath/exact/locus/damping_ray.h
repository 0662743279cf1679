// The points of the locus on a ray from the origin, s = w c with c = -zeta + j sigma and
// sigma = sqrt(1 - zeta^2), w > 0: the points of one damping ratio, and at zeta = 0 the
// crossings of the jw-axis. With c^k = a_k + j sigma b_k (a_k, b_k rational),
// D(wc) = Da(w) + j sigma Db(w) and N(wc) likewise, so that D + K N vanishes there for a real K
// exactly where Im(D conj N) / sigma = Db Na - Da Nb vanishes with N(wc) != 0, and then
// K = -Re(D conj N) / |N|^2 = -(Da Na + sigma^2 Db Nb) / (Na^2 + sigma^2 Nb^2): all rational.
#pragma once

#include <array>

#include "polepath/exact/locus/system.h"
#include "polepath/exact/root_set.h"

namespace polepath::exact {

struct Ray {
  Fmpq zeta;
  Fmpq sigma2;                  // 1 - zeta^2
  bool sigma_rational = false;  // sigma itself a rational, then in `sigma`
  Fmpq sigma;
  bool along = false;     // Db Na - Da Nb is identically zero: the whole ray is locus
  FmpzPoly points;        // that polynomial, squarefree, without the roots w = 0 and
                          // those where N(wc) = 0: its positive roots are the points
  FmpzPoly above, below;  // K = -above(w) / below(w) at them
};

// The ray of the ratio zeta (0 <= zeta < 1) for the reduced G.
void form_ray(Ray& ray, const TypedSystem& system, const fmpq_t zeta);

// One point of the ray, rounded: X = -zeta w, Y = sigma w, K and W = w.
struct RayPoint {
  slong root = 0;  // the index of w among the roots of ray.points
  bool decided = false;
  landmarks::ShownValue x, y, k, w;
  landmarks::Place place;  // of X, Y and K
};

struct RayPoints {
  bool isolated = false;  // the roots of ray.points were isolated by the deadline
  int count = 0;
  std::array<RayPoint, kMaxRootDegree> points{};
};

// The points of the ray (not along), from the roots of ray.points, isolated into `set`.
void find_ray_points(const Ray& ray, RootSet& set, const Deadline& deadline, RayPoints& out);

}  // namespace polepath::exact
