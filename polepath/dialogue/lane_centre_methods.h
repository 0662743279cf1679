// The methods of the true roots' proof on the centres of its disks (the Newton methods and the
// radii) run in a sweep's double lanes: the centres of a polynomial side by side, with the
// results of checked_roots's own methods, bit for bit.
#pragma once

#include "polepath/lanes/lane_centres.h"
#include "polepath/lanes/lane_kernel.h"
#include "polepath/truth/checked_roots.h"

namespace polepath {

// With the kernel of a sweep's lanes and tables for its centres (SweepSearches::centres()).
class LaneCentreMethods final : public CentreMethods {
 public:
  LaneCentreMethods(const LaneKernel& kernel, LaneCentres& centres)
      : kernel_(kernel), centres_(centres) {}

  void polish(const TypedValue* c, int d, Centre* z, double* step, int count) const override;
  void refine(const TypedValue* c, int d, double tolerance, Centre* z, CentreValue* value,
              int count) const override;
  // A radius whose modulus lay beyond the lanes' range is disk_radius's own.
  void radii(const TypedValue* c, int d, const Centre* z, const CentreValue* value,
             double* radius) const override;

 private:
  void load(const TypedValue* c, int d, const Centre* z, int count) const;

  const LaneKernel& kernel_;
  LaneCentres& centres_;  // scratch of each call
};

}  // namespace polepath
