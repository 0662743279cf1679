// The root search of one characteristic polynomial as a sequence of Newton passes: the search
// says which pass to run next (its polynomial and start point), is told how the pass ended,
// and takes the root, the next start point or the failure from that. search_roots runs the
// passes one by one; the sweep runs the passes of several gains side by side in SIMD lanes.
#pragma once

#include <algorithm>
#include <array>

#include "polepath/search/newton_pass.h"

namespace polepath {

// The coefficients of the polynomial a pass runs on: the coefficient of s^j is at[stride * j].
struct PassPolynomial {
  const float* at;
  int stride;
  float operator()(int j) const { return at[stride * j]; }
};

class RootSearch {
 public:
  // Starts the search of the polynomial of degree n with char_poly(i) the coefficient of
  // s^(i-1), i = 1 to n + 1; it may end at once (zero roots only).
  void begin(int n, const std::array<float, 22>& char_poly);

  bool finished() const { return finished_; }
  bool polishing() const { return polishing_; }

  // The pass to run next: its polynomial, degree and start point.
  PassPolynomial polynomial() const {
    return polishing_ ? reference() : PassPolynomial{&work_[m_ + 1], -1};
  }
  int degree() const { return polishing_ ? reference_degree() : m_; }
  // The polynomial of the polishing passes: CharPoly without the constant terms of the zero
  // roots taken.
  PassPolynomial reference() const { return {&char_poly_[z_ + 1], 1}; }
  int reference_degree() const { return n_ - z_; }
  float start_x() const { return x_; }
  float start_y() const { return y_; }

  // The pass ended with `outcome` at (x, y).
  void end_pass(Pass outcome, float x, float y);

  // The roots stored, entries 1 to stored(); a pair accepted at degree 1 stores one more
  // than n.
  int stored() const { return r_ - 1; }
  int roots_found() const { return std::min(r_ - 1, n_); }
  bool failed() const { return failed_; }
  const std::array<float, 21>& root_re() const { return re_; }
  const std::array<float, 21>& root_im() const { return im_; }

 private:
  void next_root();
  void next_start();
  void store(float x, float y);

  std::array<float, 22> char_poly_;  // ascending: entry 1 the constant term
  std::array<float, 22> work_;       // the working polynomial, descending
  std::array<float, 21> re_, im_;
  int n_ = 0;
  int m_ = 0;  // working degree
  int z_ = 0;  // zero roots taken
  int r_ = 1;  // next root entry
  int start_ = 0;
  float x0_ = 0, y0_ = 0;  // the start point of the first pass
  float x_ = 0, y_ = 0;    // where the next pass starts
  bool polishing_ = false;
  bool failed_ = false;
  bool finished_ = true;
};

}  // namespace polepath
