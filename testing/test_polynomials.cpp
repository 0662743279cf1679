/*
 * Supplies fixed polynomials and gain ranges, the factored ones multiplied out by from_roots, and
 * combines a workload's two polynomials at one gain.
 */
#include "testing/test_polynomials.h"

#include "testing/reference_roots.h"

namespace polepath::testing {

std::vector<float> typical_cubic() {
  return {0, 2, 3, 1};
}

std::vector<float> eight_factors() {
  return from_roots({1, 2, 3, 4, 5, 6, 7, 8});
}

std::vector<float> fourteen_factors() {
  std::vector<double> roots;
  for (int i = 1; i <= 14; ++i) roots.push_back(0.5 * i);
  return from_roots(roots);
}

Workload w1() {
  return {{1}, typical_cubic(), 0, 10};
}

Workload w2() {
  return {{5, 2, 1}, eight_factors(), 0, 100};
}

Workload w3() {
  return {{1}, fourteen_factors(), 0, 1000};
}

Workload stuck_on_a_point() {
  return {{1}, {70000, 1, 1}, 0, 100};
}

Workload workload(int which) {
  switch (which) {
    case 0:
      return w1();
    case 1:
      return w2();
    case 3:
      return stuck_on_a_point();
    // 2 and every number not listed above give W3.
    default:
      return w3();
  }
}

std::vector<float> at_gain(const Workload& w, float K) {
  std::vector<float> p = w.cd;
  // Where N(s) has the longer list, zeros pad D(s) so that p[i] exists for each i of cn.
  if (w.cn.size() > p.size()) p.resize(w.cn.size(), 0);
  // W2 at K = 2: the constant term is 40320 + 5*2 = 40330.
  for (size_t i = 0; i < w.cn.size(); ++i) p[i] = p[i] + w.cn[i] * K;
  return p;
}

}  // namespace polepath::testing
