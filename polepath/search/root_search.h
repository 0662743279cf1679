// The root search of one characteristic polynomial as a sequence of Newton passes: the search
// says which pass to run next (its polynomial and start point), is told how the pass ended,
// and takes the root, the next start point or the failure from that. search_roots runs the
// passes one by one; the sweep's lanes run the passes of several gains side by side.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>

#include "polepath/search/char_polynomial.h"
#include "polepath/search/newton_pass.h"
#include "polepath/search/table_sizes.h"

namespace polepath {

// What a search gives: the roots in the order accepted (zero roots first, a complex root
// followed by its conjugate), entries 1 to stored as RootRe and RootIm take them; roots_found
// of them count. When a root cannot be found from any of the five start points the search
// stops there and `failed` is set. A pair accepted at degree 1 stores its conjugate one entry
// past n, so the tables have one entry more than RootRe.
struct SearchResult {
  std::array<float, kPolyEntries> re, im;
  int stored = 0;
  int roots_found = 0;
  bool failed = false;
};

// The real test of the search: |y| - 0.0001*|x| is below zero.
inline bool within_real_threshold(float x, float y) {
  return std::fabs(y) - 0.0001f * std::fabs(x) < 0;
}

// The decision made on an accepted estimate x + iy: real when it is within the real threshold,
// and also when x*x + y*y is zero, since such a pair could not be divided out. Inline: the
// search takes it for every root.
inline bool accepted_as_real(float x, float y) {
  // A pair needs q above zero: 0 + 0i (or an estimate whose q underflows) taken as a pair would
  // take two degrees off the working polynomial but store only one root.
  const float q = x * x + y * y;
  return within_real_threshold(x, y) || q == 0;
}

// The coefficients of the polynomial a pass runs on: the coefficient of s^j is at[stride * j].
struct PassPolynomial {
  const float* at;
  int stride;
  float operator()(int j) const { return at[stride * j]; }
};

class RootSearch {
 public:
  // Starts the search of the polynomial of degree n (at most kMaxDegree) with char_poly(i) the
  // coefficient of s^(i-1), i = 1 to n + 1; it may end at once (zero roots only).
  void begin(int n, const PolyTable& char_poly);

  bool finished() const { return finished_; }
  bool polishing() const { return polishing_; }

  // The pass to run next: its polynomial, degree and start point.
  PassPolynomial polynomial() const {
    return polishing_ ? reference() : PassPolynomial{&work_[m_ + 1], -1};
  }
  int degree() const { return polishing_ ? reference_degree() : m_; }
  // The polynomial of the polishing passes: the characteristic polynomial without the constant
  // terms of the zero roots taken.
  PassPolynomial reference() const { return {&char_poly_[z_ + 1], 1}; }
  int reference_degree() const { return n_ - z_; }
  float start_x() const { return x_; }
  float start_y() const { return y_; }

  // The pass ended with `outcome` at (x, y).
  void end_pass(Pass outcome, float x, float y);

  // The result, once finished.
  const SearchResult& result() const { return result_; }

 private:
  void next_root();
  void next_start();
  void store(float x, float y);

  PolyTable char_poly_;  // ascending: entry 1 the constant term
  PolyTable work_;       // the working polynomial, descending
  SearchResult result_;
  int n_ = 0;
  int m_ = 0;  // working degree
  int z_ = 0;  // zero roots taken
  int r_ = 1;  // next root entry
  int start_ = 0;
  float x0_ = 0, y0_ = 0;  // the start point of the first pass
  float x_ = 0, y_ = 0;    // where the next pass starts
  bool polishing_ = false;
  bool finished_ = true;
};

// The roots of the polynomial of degree n in char_poly (entries 1 to n + 1, the constant term
// first), one pass after the other. A pass whose Newton state repeats bit for bit ends at once
// with what its 500 steps would have given (newton_pass.h); the result is that of the search
// without this exit.
SearchResult search_roots(int n, const PolyTable& char_poly);

// The same search run by `search` to its end, for a caller that keeps its engine: the result
// is search.result().
void run_search(RootSearch& search, int n, const PolyTable& char_poly);

}  // namespace polepath
