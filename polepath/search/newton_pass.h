// One pass of the root search: complex Newton steps in float from a start point on one
// polynomial, at most 500 of them. A pass that can no longer converge ends early: every step
// is a function of the bits of (x, y) alone, so once a state repeats exactly, the steps after
// it repeat the steps after its first visit, and none of them converges or fails. Such a pass
// ends where its 500 steps would have ended, found from the period of the repeat.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

namespace polepath {

inline constexpr int kMaxSteps = 500;
inline constexpr int kMaxStarts = 5;
// The state after this step is the first one kept for comparison; later ones are kept after
// steps 32, 64, 128 and 256. A pass that converges sooner pays nothing for the watch.
inline constexpr int kFirstCheckpoint = 16;

enum class Step { kMoved, kConverged, kVanished };
enum class Pass { kConverged, kExhausted, kVanished };

// One Newton step on the polynomial of degree d whose coefficient of s^j is a(j), from the
// estimate (x, y). P(s) and P'(s) are summed over the powers of s, each term in float. A
// vanishing derivative, or a value beyond the float range, takes no step and gives kVanished.
// Always inlined, so that the estimate stays in registers from step to step.
template <typename Coef>
[[gnu::always_inline]] inline Step newton_step(const Coef& a, int d, float& x, float& y) {
  float wr = 1, wi = 0;   // w = s^(j-1)
  float u = a(0), v = 0;  // P = u + iv
  float g = 0, h = 0;     // P' = g + ih
  for (int j = 1; j <= d; ++j) {
    const float tr = x * wr - y * wi;  // t = s^j
    const float ti = x * wi + y * wr;
    const float aj = a(j);
    u = u + aj * tr;
    v = v + aj * ti;
    const float jaj = static_cast<float>(j) * aj;
    g = g + jaj * wr;
    h = h + jaj * wi;
    wr = tr;
    wi = ti;
  }
  const float q = g * g + h * h;
  if (q == 0) return Step::kVanished;
  const float dx = -(u * g + v * h) / q;
  const float dy = -(v * g - u * h) / q;
  const float nx = x + dx;
  const float ny = y + dy;
  if (!std::isfinite(q) || !std::isfinite(dx) || !std::isfinite(dy) || !std::isfinite(nx) ||
      !std::isfinite(ny)) {
    return Step::kVanished;
  }
  x = nx;
  y = ny;
  return std::fabs(dx) + std::fabs(dy) < 1E-05f ? Step::kConverged : Step::kMoved;
}

// The rule of the early exit, which every pass follows, one by one or in lanes: the state after
// `step` steps is kept for comparison when `step` is a power of two from kFirstCheckpoint on, and
// from the step after kFirstCheckpoint on each state is compared with the one kept last.
constexpr bool is_checkpoint(int step) {
  return step >= kFirstCheckpoint && std::has_single_bit(static_cast<unsigned>(step));
}

// The state after `step` steps repeats the state kept last: the steps that the remaining ones
// of the 500 add to it, fewer than the period.
constexpr int steps_left_in_cycle(int step) {
  const int period = step - static_cast<int>(std::bit_floor(static_cast<unsigned>(step - 1)));
  return (kMaxSteps - step) % period;
}

// From a state after `step` steps that repeats the state kept last, the estimate that the 500th
// step gives: what a polishing pass keeps.
template <typename Coef>
[[gnu::always_inline]] inline void step_to_the_last(const Coef& a, int d, int step, float& x,
                                                    float& y) {
  for (int k = steps_left_in_cycle(step); k > 0; --k) newton_step(a, d, x, y);
}

inline std::uint32_t bits_of(float f) {
  return std::bit_cast<std::uint32_t>(f);
}

// Newton steps from (x, y) until one converges, the derivative vanishes (or the float range is
// left), or 500 steps have not converged; (x, y) is the estimate after the last step taken.
// When a state repeats, the pass ends at once as kExhausted; `final_state` asks for the
// estimate that the 500th step gives, which only a polishing pass keeps.
template <typename Coef>
Pass iterate(const Coef& a, int d, float& x, float& y, bool final_state) {
  // The first steps without the watch, which most passes need alone; the estimate in locals, so
  // that it stays in registers from step to step.
  float ex = x, ey = y;
  int step = 1;
  Step outcome = Step::kMoved;
  for (; step <= kFirstCheckpoint && outcome == Step::kMoved; ++step) {
    outcome = newton_step(a, d, ex, ey);
  }
  std::uint32_t kept_x = bits_of(ex), kept_y = bits_of(ey);
  for (; step <= kMaxSteps && outcome == Step::kMoved; ++step) {
    outcome = newton_step(a, d, ex, ey);
    if (outcome != Step::kMoved) break;
    if (bits_of(ex) == kept_x && bits_of(ey) == kept_y) {
      if (final_state) step_to_the_last(a, d, step, ex, ey);
      break;
    }
    if (is_checkpoint(step)) {
      kept_x = bits_of(ex);
      kept_y = bits_of(ey);
    }
  }
  x = ex;
  y = ey;
  if (outcome == Step::kConverged) return Pass::kConverged;
  return outcome == Step::kVanished ? Pass::kVanished : Pass::kExhausted;
}

}  // namespace polepath
