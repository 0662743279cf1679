/*
 * Turns typed coefficients of N and D into a page of root locus landmarks, or into the points of
 * the locus at one damping ratio. Both functions empty the page, form the reduced system from the
 * coefficients and go on to the locus only when its status is kLandmarks. One deadline is shared
 * by the steps, so time spent early is lost to later ones, and what stays open is entered as
 * undecided rather than left out.
 */
#include "polepath/exact/locus/landmark_functions.h"

#include "polepath/exact/locus/branches.h"
#include "polepath/exact/locus/crossings.h"
#include "polepath/exact/locus/poles.h"
#include "polepath/landmarks/landmark_order.h"

namespace polepath::exact {

namespace {

using landmarks::DampingPage;
using landmarks::LandmarkPage;
using landmarks::PageStatus;
using landmarks::RayStatus;

}  // namespace

void landmark_page(const console::ExactNumber* cn, int count_n, const console::ExactNumber* cd,
                   int count_d, ExactClock::time_point at, LandmarkPage& page) {
  page = {};
  const Deadline deadline(at);
  TypedSystem system;
  form_system(system, cn, clamped_coefficient_count(count_n), cd,
              clamped_coefficient_count(count_d));
  page.status = system.status;
  if (system.status != PageStatus::kLandmarks) {
    // No locus, but the roots of D + K N that every gain has, and its stable gains.
    add_fixed_lines(page, system, deadline);
    add_stable_lines_without_locus(page, system);
    landmarks::order_landmarks(page);
    return;
  }
  add_pole_lines(page, system, deadline);
  add_zero_lines(page, system, deadline);
  add_fixed_lines(page, system, deadline);
  add_asymptote_lines(page, system);
  // The stable gains before the breakaway points, whose non-real ones may take the rest of the
  // time; the page is ordered at the end.
  Crossings crossings;
  // Must come before the next two calls, which read the ray, points and origin gain it fills in;
  // the stable lines also tighten its root balls further to put the gains in order.
  find_crossings(crossings, system, deadline);
  add_crossing_lines(page, crossings, system, deadline);
  add_stable_lines(page, system, crossings, deadline);
  add_breakaway_lines(page, system, deadline);
  landmarks::order_landmarks(page);
}

void damping_points(const console::ExactNumber* cn, int count_n, const console::ExactNumber* cd,
                    int count_d, const console::ExactNumber& typed_zeta, ExactClock::time_point at,
                    DampingPage& page) {
  page = {};
  const Deadline deadline(at);
  Fmpq zeta;
  set_typed(zeta.v, typed_zeta);
  // Zeta = 1 is out because sigma = sqrt(1 - zeta^2) would be 0 and the ray's equation is divided
  // by sigma. Zeta = 3/5 gives sigma^2 = 16/25 and a rational sigma of 4/5.
  if (fmpq_sgn(zeta.v) < 0 || fmpq_cmp_ui(zeta.v, 1) >= 0) {
    page.ray = RayStatus::kOutOfRange;
    return;
  }
  TypedSystem system;
  form_system(system, cn, clamped_coefficient_count(count_n), cd,
              clamped_coefficient_count(count_d));
  page.status = system.status;
  if (system.status != PageStatus::kLandmarks) return;
  if (!affords(deadline, system, kProductUnits)) {
    // A single undecided point tells an unfinished search from a ray without points, which leaves
    // the count at 0.
    page.points[page.count++].decided = false;
    return;
  }
  Ray ray;
  form_ray(ray, system, zeta.v);
  if (ray.along) {
    page.ray = RayStatus::kAlongRay;
    return;
  }
  RootSet set;
  RayPoints points;
  find_ray_points(ray, set, deadline, points);
  if (!points.isolated) {
    page.points[page.count++].decided = false;
    return;
  }
  // Undecided points are copied too, so the page still shows that a root was found there.
  for (int i = 0; i < points.count && page.count < static_cast<int>(page.points.size()); ++i) {
    const RayPoint& p = points.points[i];
    page.points[page.count++] = {p.decided, p.x, p.y, p.k, p.w};
  }
  landmarks::order_damping_points(page);
}

}  // namespace polepath::exact
