// For polepath's tests and benchmarks: the polynomials they run on, by name, each from the
// constant term up in floats, and the workloads W1 to W3 (a transfer function and a gain range,
// as a user would type them).
#pragma once

#include <vector>

namespace polepath::testing {

// s(s + 1)(s + 2): the typical road's D(s).
std::vector<float> typical_cubic();
// (s + 1)(s + 2)...(s + 8).
std::vector<float> eight_factors();
// (s + 0.5)(s + 1)...(s + 7): 14 factors; the search fails or is inaccurate at every gain.
std::vector<float> fourteen_factors();

struct Workload {
  std::vector<float> cn, cd;
  float initial, final;
};

// W1: G(s) = 1/(s(s + 1)(s + 2)) from 0 to 10, the typical road.
Workload w1();
// W2: G(s) = (s^2 + 2s + 5)/((s + 1)(s + 2)...(s + 8)) from 0 to 100.
Workload w2();
// W3: G(s) = 1/((s + 0.5)(s + 1)...(s + 7)) from 0 to 1000.
Workload w3();
// G(s) = 1/(s^2 + s + 70000) from 0 to 100: every start stays on a point that is not a root.
Workload stuck_on_a_point();

// W1, W2, W3 for 0, 1, 2 and stuck_on_a_point for 3: the benchmarks' ranges.
Workload workload(int which);

// D(s) + K*N(s) of the workload, each coefficient in float as the program forms it.
std::vector<float> at_gain(const Workload& w, float K);

}  // namespace polepath::testing
