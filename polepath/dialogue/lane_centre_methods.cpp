/*
 * Each method copies the polynomial and centres into shared tables with one array per field, runs
 * one kernel routine on them, then copies the results back. Because every call overwrites those
 * tables, calls sharing them must not overlap, even though the methods are const.
 */
#include "polepath/dialogue/lane_centre_methods.h"

namespace polepath {

void LaneCentreMethods::load(const TypedValue* c, int d, const Centre* z, int count) const {
  LaneCentres& lanes = centres_;
  lanes.d = d;
  // Degree d has d + 1 coefficients, so d = 2 fills entries 0 to 2.
  for (int k = 0; k <= d; ++k) {
    lanes.c_hi[k] = c[k].hi;
    lanes.c_lo[k] = c[k].lo;
    lanes.c_error[k] = c[k].error;
  }
  lanes.count = count;
  for (int i = 0; i < count; ++i) {
    lanes.x[i] = z[i].x;
    lanes.y[i] = z[i].y;
  }
}

void LaneCentreMethods::polish(const TypedValue* c, int d, Centre* z, double* step,
                               int count) const {
  load(c, d, z, count);
  kernel_.polish(centres_);
  for (int i = 0; i < count; ++i) {
    z[i] = {centres_.x[i], centres_.y[i]};
    step[i] = centres_.step[i];
  }
}

void LaneCentreMethods::refine(const TypedValue* c, int d, double tolerance, Centre* z,
                               CentreValue* value, int count) const {
  load(c, d, z, count);
  centres_.tolerance = tolerance;
  kernel_.refine(centres_);
  for (int i = 0; i < count; ++i) {
    z[i] = {centres_.x[i], centres_.y[i]};
    value[i].re = {centres_.re_hi[i], centres_.re_lo[i]};
    value[i].im = {centres_.im_hi[i], centres_.im_lo[i]};
    value[i].dre = centres_.dre[i];
    value[i].dim = centres_.dim[i];
  }
}

void LaneCentreMethods::radii(const TypedValue* c, int d, const Centre* z, const CentreValue* value,
                              double* radius) const {
  // The count is d here: one disk for each root.
  load(c, d, z, d);
  for (int i = 0; i < d; ++i) {
    // Only the high parts are loaded; re_lo, im_lo, dre and dim may still hold an earlier refine's
    // results.
    centres_.re_hi[i] = value[i].re.hi;
    centres_.im_hi[i] = value[i].im.hi;
  }
  kernel_.radii(centres_);
  for (int i = 0; i < d; ++i) {
    radius[i] = centres_.outside[i] != 0 ? disk_radius(c, d, z, i, value[i]) : centres_.radius[i];
  }
}

}  // namespace polepath
