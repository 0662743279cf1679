// Compiled once per instruction set by Highway's foreach_target; the part under HWY_ONCE
// chooses among them.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "polepath/lanes/module.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep
// clang-format off
#include "hwy/highway.h"
// clang-format on

#include "polepath/lanes/lane_kernel.h"
#include "polepath/search/newton_pass.h"

HWY_BEFORE_NAMESPACE();
namespace polepath {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// The lanes whose step vanished (the derivative, or a value beyond the float range) and those
// whose step converged.
template <class DF>
struct LaneStepEnd {
  hn::Mask<DF> vanished, converged;
};

// newton_step's twin (search/newton_pass.h): one Newton step in every lane, the very float
// operations of newton_step in the same order, on the reference polynomial where
// `on_reference` is set and on the working one elsewhere. A lane's sums stay as they are past its
// own degree. x and y take the step where it neither vanished nor left the float range.
template <class DF, class VI, class MF>
HWY_INLINE auto newton_step_lanes(DF df, const LaneBuffers& lanes, int max_degree, VI degree,
                                  MF on_reference, hn::Vec<DF>& x, hn::Vec<DF>& y) {
  const hn::RebindToSigned<DF> di;
  using VF = hn::Vec<DF>;
  const VF zero = hn::Zero(df);
  const auto a = [&](int j) {
    return hn::IfThenElse(on_reference, hn::Load(df, lanes.reference[j].data()),
                          hn::Load(df, lanes.coef[j].data()));
  };
  VF wr = hn::Set(df, 1.0f), wi = zero;  // w = s^(j-1)
  VF u = a(0), v = zero;                 // P = u + iv
  VF g = zero, h = zero;                 // P' = g + ih
  for (int j = 1; j <= max_degree; ++j) {
    const VF tr = hn::Sub(hn::Mul(x, wr), hn::Mul(y, wi));  // t = s^j
    const VF ti = hn::Add(hn::Mul(x, wi), hn::Mul(y, wr));
    const VF aj = a(j);
    const auto within = hn::RebindMask(df, hn::Lt(hn::Set(di, j - 1), degree));
    u = hn::IfThenElse(within, hn::Add(u, hn::Mul(aj, tr)), u);
    v = hn::IfThenElse(within, hn::Add(v, hn::Mul(aj, ti)), v);
    const VF jaj = hn::Mul(hn::Set(df, static_cast<float>(j)), aj);
    g = hn::IfThenElse(within, hn::Add(g, hn::Mul(jaj, wr)), g);
    h = hn::IfThenElse(within, hn::Add(h, hn::Mul(jaj, wi)), h);
    wr = tr;
    wi = ti;
  }
  const VF q = hn::Add(hn::Mul(g, g), hn::Mul(h, h));
  const VF dx = hn::Div(hn::Neg(hn::Add(hn::Mul(u, g), hn::Mul(v, h))), q);
  const VF dy = hn::Div(hn::Neg(hn::Sub(hn::Mul(v, g), hn::Mul(u, h))), q);
  const VF nx = hn::Add(x, dx);
  const VF ny = hn::Add(y, dy);
  const auto finite =
      hn::And(hn::And(hn::IsFinite(q), hn::IsFinite(dx)),
              hn::And(hn::And(hn::IsFinite(dy), hn::IsFinite(nx)), hn::IsFinite(ny)));
  const auto vanished = hn::Or(hn::Eq(q, zero), hn::Not(finite));
  x = hn::IfThenElse(vanished, x, nx);
  y = hn::IfThenElse(vanished, y, ny);
  const auto converged =
      hn::AndNot(vanished, hn::Lt(hn::Add(hn::Abs(dx), hn::Abs(dy)), hn::Set(df, 1E-05f)));
  return LaneStepEnd<DF>{vanished, converged};
}

std::uint32_t RunLaneSteps(LaneBuffers& lanes) {
  const hn::ScalableTag<float> df;
  const hn::RebindToSigned<decltype(df)> di;
  using VF = hn::Vec<decltype(df)>;

  VF x = hn::Load(df, lanes.x.data());
  VF y = hn::Load(df, lanes.y.data());
  auto steps = hn::Load(di, lanes.steps.data());
  auto kept_x = hn::Load(di, lanes.kept_x.data());
  auto kept_y = hn::Load(di, lanes.kept_y.data());
  auto degree = hn::Load(di, lanes.degree.data());
  const auto reference_degree = hn::Load(di, lanes.reference_degree.data());
  auto polishing = hn::Ne(hn::Load(di, lanes.polishing.data()), hn::Zero(di));
  VF first_x = hn::Load(df, lanes.first_x.data());
  VF first_y = hn::Load(df, lanes.first_y.data());
  const auto busy_lanes = hn::Ne(hn::Load(di, lanes.busy.data()), hn::Zero(di));
  const auto busy = hn::RebindMask(df, busy_lanes);
  if (hn::AllFalse(df, busy)) return 0;
  // The sums run to the largest degree among the busy lanes, that of a reference polynomial
  // (never below its working polynomial's).
  const int max_degree =
      hn::GetLane(hn::MaxOfLanes(di, hn::IfThenElseZero(busy_lanes, reference_degree)));

  const auto max_steps = hn::Set(di, kMaxSteps);
  const auto first_checkpoint = hn::Set(di, kFirstCheckpoint);
  const auto before_first_checkpoint = hn::Set(di, kFirstCheckpoint - 1);
  const auto int_one = hn::Set(di, 1);

  for (;;) {
    const auto step =
        newton_step_lanes(df, lanes, max_degree, degree, hn::RebindMask(df, polishing), x, y);
    steps = hn::Add(steps, int_one);

    // A first pass that converged: its polishing pass starts from there, at step 0.
    const auto converged_lanes = hn::RebindMask(di, step.converged);
    const auto to_polish = hn::AndNot(polishing, converged_lanes);
    first_x = hn::IfThenElse(hn::RebindMask(df, to_polish), x, first_x);
    first_y = hn::IfThenElse(hn::RebindMask(df, to_polish), y, first_y);
    degree = hn::IfThenElse(to_polish, reference_degree, degree);
    steps = hn::IfThenElseZero(hn::Not(to_polish), steps);
    const auto polished = hn::RebindMask(df, hn::And(polishing, converged_lanes));
    polishing = hn::Or(polishing, to_polish);

    // A pass still moving ends at its 500th step, or when its state is the one kept: the rule
    // of iterate and is_checkpoint in every lane, compared after step kFirstCheckpoint, kept at
    // the powers of two from it on (steps & (steps - 1) is 0).
    const auto moving = hn::RebindMask(di, hn::Not(hn::Or(step.vanished, step.converged)));
    const auto bits_x = hn::BitCast(di, x);
    const auto bits_y = hn::BitCast(di, y);
    const auto exhausted = hn::And(moving, hn::Eq(steps, max_steps));
    const auto repeated = hn::And(hn::And(moving, hn::Lt(first_checkpoint, steps)),
                                  hn::And(hn::Eq(bits_x, kept_x), hn::Eq(bits_y, kept_y)));
    const auto checkpoint = hn::And(hn::Lt(before_first_checkpoint, steps),
                                    hn::Eq(hn::And(steps, hn::Sub(steps, int_one)), hn::Zero(di)));
    kept_x = hn::IfThenElse(checkpoint, bits_x, kept_x);
    kept_y = hn::IfThenElse(checkpoint, bits_y, kept_y);

    const auto ended = hn::And(busy, hn::Or(hn::Or(step.vanished, polished),
                                            hn::RebindMask(df, hn::Or(exhausted, repeated))));
    if (hn::AllFalse(df, ended)) continue;

    hn::Store(x, df, lanes.x.data());
    hn::Store(y, df, lanes.y.data());
    hn::Store(steps, di, lanes.steps.data());
    hn::Store(kept_x, di, lanes.kept_x.data());
    hn::Store(kept_y, di, lanes.kept_y.data());
    hn::Store(degree, di, lanes.degree.data());
    hn::Store(hn::VecFromMask(di, polishing), di, lanes.polishing.data());
    hn::Store(first_x, df, lanes.first_x.data());
    hn::Store(first_y, df, lanes.first_y.data());
    auto event = hn::IfThenElseZero(exhausted, hn::Set(di, LaneBuffers::kExhausted));
    event = hn::IfThenElse(repeated, hn::Set(di, LaneBuffers::kRepeated), event);
    event = hn::IfThenElse(hn::RebindMask(di, step.vanished), hn::Set(di, LaneBuffers::kVanished),
                           event);
    event = hn::IfThenElse(hn::RebindMask(di, step.converged), hn::Set(di, LaneBuffers::kConverged),
                           event);
    hn::Store(event, di, lanes.event.data());
    std::uint8_t bits[8] = {};
    hn::StoreMaskBits(df, ended, bits);
    return static_cast<std::uint32_t>(bits[0]) | static_cast<std::uint32_t>(bits[1]) << 8;
  }
}

int LaneCount() {
  return static_cast<int>(hn::Lanes(hn::ScalableTag<float>()));
}

const char* LaneTargetName() {
  return hwy::TargetName(HWY_TARGET);
}

}  // namespace HWY_NAMESPACE
}  // namespace polepath
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace polepath {

HWY_EXPORT(RunLaneSteps);
HWY_EXPORT(LaneCount);
HWY_EXPORT(LaneTargetName);

namespace {

std::uint32_t run_steps(LaneBuffers& lanes) {
  return HWY_DYNAMIC_DISPATCH(RunLaneSteps)(lanes);
}

int count() {
  return HWY_DYNAMIC_DISPATCH(LaneCount)();
}

const char* target_name() {
  return HWY_DYNAMIC_DISPATCH(LaneTargetName)();
}

std::int64_t targets() {
  return HWY_TARGETS & hwy::SupportedTargets();
}

constexpr LaneKernel kTable = {&run_steps, &count, &target_name, &targets};

}  // namespace
}  // namespace polepath

extern "C" __attribute__((visibility("default"))) const polepath::LaneKernel*
polepath_lane_kernel() {
  return &polepath::kTable;
}
#endif  // HWY_ONCE
