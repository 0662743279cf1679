// The certificates of a run's gains in double lanes, for the instruction set Highway compiles
// this copy for (module.cpp includes it once per instruction set): roots_certified's twin
// (truth/root_certificate.h) on each gain's search result against its typed polynomial, formed
// in the lanes where short_typed_sum's fast path forms it (truth/typed_sum.h), in the same
// double operations in the same order; what the lanes cannot decide is left undecided, for the
// one-by-one certificate. CertifyLanes is what the kernel runs after the search
// (lane_search-inl.h).
#include <cstdint>

#include "polepath/lanes/lane_buffers.h"
#include "polepath/search/table_sizes.h"

// Highway's per-target include guard (as in lane_search-inl.h).
#if defined(POLEPATH_LANES_LANE_CERTIFICATE_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef POLEPATH_LANES_LANE_CERTIFICATE_INL_H_
#undef POLEPATH_LANES_LANE_CERTIFICATE_INL_H_
#else
#define POLEPATH_LANES_LANE_CERTIFICATE_INL_H_
#endif

#include "hwy/highway.h"

HWY_BEFORE_NAMESPACE();
namespace polepath {
namespace HWY_NAMESPACE {
namespace {

namespace hn = hwy::HWY_NAMESPACE;

using DD = hn::ScalableTag<double>;
using VD = hn::Vec<DD>;
using MD = hn::Mask<DD>;
using DH = hn::Rebind<float, DD>;  // a float for each double lane
using DHI = hn::Rebind<std::int32_t, DD>;
using DL = hn::RebindToSigned<DD>;

constexpr int kDoubleLanes = static_cast<int>(hn::MaxLanes(DD()));
// A batch (at most kMaxBatch gains) is certified in whole vectors from places 0, kDoubleLanes,
// ..., each within the tables of kMaxBatch places.
static_assert(kMaxBatch % kDoubleLanes == 0);

HWY_INLINE VD SquaredMagnitude(VD re, VD im) {
  return hn::Add(hn::Mul(re, re), hn::Mul(im, im));
}

HWY_INLINE MD AsDouble(hn::Mask<DHI> m) {
  const DL dl;
  return hn::RebindMask(DD(), hn::Ne(hn::PromoteTo(dl, hn::VecFromMask(DHI(), m)), hn::Zero(dl)));
}

// The gains of the run's batch from place `from` on, kDoubleLanes of them (those past the
// batch decide nothing): the coefficients of their typed polynomials as short_typed_sum's fast
// path forms them (D where N is 0 or K is 0, else D + K*N by two_sum), each as far as the
// certificate reads it (its nearest double, and whether it is 0), and the certificate of their
// search results, roots_certified's twin where the lanes can decide it: the disks of
// the n roots by Horner's scheme from the leading coefficient down and the products of the
// differences, in the same double operations in the same order. Where a root is exactly 0 (or
// a coefficient could not be formed) the one-by-one certificate decides.
HWY_INLINE void CertifyHalf(LaneBuffers& lanes, int n, int from, bool any_other) {
  const DD dd;
  const DH dh;
  const DHI dhi;
  const DL dl;
  const TypedTerms& terms = lanes.typed;
  const VD zero = hn::Zero(dd);
  const int first = lanes.first + from;
  const VD K = hn::PromoteTo(dd, hn::LoadU(dh, &lanes.gains[first]));
  const MD zero_gain = hn::Eq(K, zero);
  const MD in_batch = hn::RebindMask(dd, hn::FirstN(dl, lanes.count - from));

  VD hi[kPolyEntries];
  MD is_zero[kPolyEntries];
  for (int i = 1; i <= n + 1; ++i) {
    const TypedValue& d = terms.d[i];
    const VD d_hi = hn::Set(dd, d.hi);
    VD c = d_hi;
    MD c_zero = hn::RebindMask(dd, hn::Ne(hn::Set(dl, d.zero ? 1 : 0), hn::Zero(dl)));
    if (terms.kind[i] == TypedTerms::kSum) {
      // two_sum's sum, fl(D + K*N): K*N is exact, and the error term is not read.
      const VD sum = hn::Add(d_hi, hn::Mul(K, hn::Set(dd, terms.n_hi[i])));
      c = hn::IfThenElse(zero_gain, c, sum);
      c_zero = hn::Or(hn::And(zero_gain, c_zero), hn::AndNot(zero_gain, hn::Eq(sum, zero)));
    }
    hi[i] = c;
    is_zero[i] = c_zero;
  }
  const MD all = hn::Eq(zero, zero);
  const MD formed = any_other ? zero_gain : all;

  // The search results, from the gains' slots.
  const int column = LaneBuffers::slot(first);
  const auto roots_found = hn::LoadU(dhi, &lanes.roots_found[column]);
  const auto failed = hn::LoadU(dhi, &lanes.failed[column]);
  VD re[kMaxDegree], im[kMaxDegree];
  MD zero_root = hn::Not(all);
  for (int k = 0; k < n; ++k) {
    re[k] = hn::PromoteTo(dd, hn::LoadU(dh, &lanes.root_re[k + 1][column]));
    im[k] = hn::PromoteTo(dd, hn::LoadU(dh, &lanes.root_im[k + 1][column]));
    zero_root = hn::Or(zero_root, hn::And(hn::Eq(re[k], zero), hn::Eq(im[k], zero)));
  }

  // roots_certified's order of decisions: no certificate for a failed search, fewer than n
  // roots or a leading coefficient 0; the roots exactly 0 are left to it; then none for a
  // constant term 0 with no root 0.
  const VD a_n = hi[n + 1];
  const MD searched =
      AsDouble(hn::And(hn::Eq(failed, hn::Zero(dhi)), hn::Eq(roots_found, hn::Set(dhi, n))));
  const MD rejected =
      hn::And(in_batch, hn::Or(hn::Not(searched), hn::And(formed, hn::Eq(a_n, zero))));
  const MD undecided = hn::AndNot(rejected, hn::Or(hn::Not(formed), zero_root));
  const MD rejected_too = hn::AndNot(undecided, hn::Or(rejected, is_zero[1]));
  MD ok = hn::AndNot(hn::Or(undecided, rejected_too), in_batch);

  VD value[kMaxDegree], product[kMaxDegree], reach[kMaxDegree], radius[kMaxDegree];
  const VD degree = hn::Set(dd, static_cast<double>(n));
  const VD degree_squared = hn::Mul(degree, degree);
  for (int k = 0; k < n; ++k) {
    const VD x = re[k], y = im[k];
    VD pr = hn::Add(hn::Mul(a_n, x), hi[n]), pi = hn::Mul(a_n, y);
    for (int j = n - 1; j >= 1; --j) {
      const VD next = hn::Add(hn::Sub(hn::Mul(pr, x), hn::Mul(pi, y)), hi[j]);
      pi = hn::Add(hn::Mul(pr, y), hn::Mul(pi, x));
      pr = next;
    }
    const int first_other = k == 0 ? 1 : 0;
    VD dr = a_n, di = zero;
    if (first_other < n) {
      dr = hn::Mul(a_n, hn::Sub(x, re[first_other]));
      di = hn::Mul(a_n, hn::Sub(y, im[first_other]));
    }
    for (int l = first_other + 1; l < n; ++l) {
      if (l == k) continue;
      const VD ex = hn::Sub(x, re[l]);
      const VD ey = hn::Sub(y, im[l]);
      const VD next = hn::Sub(hn::Mul(dr, ex), hn::Mul(di, ey));
      di = hn::Add(hn::Mul(dr, ey), hn::Mul(di, ex));
      dr = next;
    }
    value[k] = hn::Mul(degree_squared, SquaredMagnitude(pr, pi));
    product[k] = SquaredMagnitude(dr, di);
    ok = hn::And(ok, hn::And(hn::And(hn::IsFinite(value[k]), hn::IsFinite(product[k])),
                             hn::Ne(product[k], zero)));
    ok = hn::And(ok, hn::Le(value[k], hn::Mul(hn::Mul(hn::Set(dd, 1E-06), SquaredMagnitude(x, y)),
                                              product[k])));
    reach[k] = hn::Mul(hn::Set(dd, 1E-03), hn::Add(hn::Abs(x), hn::Abs(y)));
  }
  // inclusion_disks_apart: every two disks far apart (the radii allowed cannot meet), or their
  // radii short of meeting; the radii are formed only where two disks are not far apart.
  MD near = hn::Not(all);
  for (int k = 0; k < n; ++k) {
    for (int l = k + 1; l < n; ++l) {
      const VD far = hn::Add(reach[k], reach[l]);
      near = hn::Or(near,
                    hn::Not(hn::Gt(SquaredMagnitude(hn::Sub(re[k], re[l]), hn::Sub(im[k], im[l])),
                                   hn::Mul(far, far))));
    }
  }
  if (!hn::AllFalse(dd, hn::And(ok, near))) {
    for (int k = 0; k < n; ++k) radius[k] = hn::Sqrt(hn::Div(value[k], product[k]));
    for (int k = 0; k < n; ++k) {
      for (int l = k + 1; l < n; ++l) {
        const VD distance_squared = SquaredMagnitude(hn::Sub(re[k], re[l]), hn::Sub(im[k], im[l]));
        const VD far = hn::Add(reach[k], reach[l]);
        const VD meet = hn::Add(radius[k], radius[l]);
        ok = hn::And(ok, hn::Or(hn::Gt(distance_squared, hn::Mul(far, far)),
                                hn::Not(hn::Le(distance_squared, hn::Mul(meet, meet)))));
      }
    }
  }
  const VD decision = hn::IfThenElse(
      ok, hn::Set(dd, static_cast<double>(LaneCertificate::kCertified)),
      hn::IfThenElseZero(hn::Or(rejected, hn::AndNot(undecided, in_batch)),
                         hn::Set(dd, static_cast<double>(LaneCertificate::kRejected))));
  hn::StoreU(hn::ConvertTo(dl, decision), dl, &lanes.certificate[from]);
}

// The results in the first slots repeated after the last, as far as the run's gains reach
// past it: the gains' results are then in the columns from slot(first) on, in a row.
HWY_INLINE void RepeatWrappedSlots(LaneBuffers& lanes) {
  const int end = LaneBuffers::slot(lanes.first) + lanes.count;
  for (int column = LaneBuffers::kSlots; column < end; ++column) {
    const int slot = column - LaneBuffers::kSlots;
    for (int i = 1; i <= lanes.stored[slot]; ++i) {
      lanes.root_re[i][column] = lanes.root_re[i][slot];
      lanes.root_im[i][column] = lanes.root_im[i][slot];
    }
    lanes.stored[column] = lanes.stored[slot];
    lanes.roots_found[column] = lanes.roots_found[slot];
    lanes.failed[column] = lanes.failed[slot];
    lanes.ended_gain[column] = lanes.ended_gain[slot];
  }
}

// The certificates of the run's batch (lane_kernel.h): what roots_certified decides for each
// gain's search result against its typed polynomial, decided in lanes where it can be.
HWY_INLINE void CertifyLanes(LaneBuffers& lanes) {
  const int n = lanes.n;
  const TypedTerms& terms = lanes.typed;
  if (terms.count == 0 || n < 1) {
    lanes.certificate.fill(static_cast<std::int64_t>(LaneCertificate::kUndecided));
    return;
  }
  RepeatWrappedSlots(lanes);
  bool any_other = false;
  for (int i = 1; i <= n + 1; ++i) any_other = any_other || terms.kind[i] == TypedTerms::kOther;
  for (int from = 0; from < lanes.count; from += kDoubleLanes) {
    CertifyHalf(lanes, n, from, any_other);
  }
}

}  // namespace
}  // namespace HWY_NAMESPACE
}  // namespace polepath
HWY_AFTER_NAMESPACE();

#endif  // POLEPATH_LANES_LANE_CERTIFICATE_INL_H_
