#include "polepath/search/root_search.h"

namespace polepath {

void RootSearch::begin(int n, const PolyTable& char_poly) {
  for (int i = 1; i <= n + 1; ++i) char_poly_[i] = char_poly[i];
  n_ = n;
  m_ = n;
  z_ = 0;
  r_ = 1;
  result_.failed = false;
  finished_ = false;
  for (int j = 1; j <= n + 1; ++j) work_[j] = char_poly_[n + 2 - j];
  next_root();
}

void RootSearch::store(float x, float y) {
  result_.re[r_] = x;
  result_.im[r_] = y;
  r_ = r_ + 1;
}

// Zero roots are taken without iterating: divided out by s, and their constant terms dropped
// from the reference polynomial too. Then the first pass on the working polynomial.
void RootSearch::next_root() {
  while (m_ > 0 && work_[m_ + 1] == 0) {
    z_ = z_ + 1;
    m_ = m_ - 1;
    store(0, 0);
  }
  if (m_ <= 0) {  // a pair taken at degree 1 leaves -1
    finished_ = true;
    result_.stored = r_ - 1;
    result_.roots_found = std::min(r_ - 1, n_);
    return;
  }
  x0_ = 0.005f;
  y0_ = 0.01f;
  start_ = 0;
  next_start();
}

void RootSearch::next_start() {
  start_ = start_ + 1;
  const float next_x0 = -10 * y0_;
  const float next_y0 = -10 * x0_;
  x0_ = next_x0;
  y0_ = next_y0;
  x_ = x0_;
  y_ = y0_;
  polishing_ = false;
}

void RootSearch::end_pass(Pass outcome, float x, float y) {
  if (!polishing_) {
    if (outcome == Pass::kConverged) {
      // Polishing pass on the reference polynomial: the characteristic polynomial without the
      // constant terms of the zero roots taken.
      polishing_ = true;
      x_ = x;
      y_ = y;
    } else if (start_ < kMaxStarts) {
      next_start();
    } else {
      result_.failed = true;
      result_.stored = r_ - 1;
      result_.roots_found = r_ - 1;
      finished_ = true;
    }
    return;
  }

  // When the polishing pass's derivative vanishes or a value leaves the float range, the
  // first-pass estimate stands.
  if (outcome == Pass::kVanished) {
    x = x_;
    y = y_;
  }
  auto& w = work_;
  if (accepted_as_real(x, y)) {
    // Divided by (s - x); the remainder lands in entry m + 1 of the old degree.
    m_ = m_ - 1;
    w[2] = w[2] + x * w[1];
    for (int j = 2; j <= m_; ++j) w[j + 1] = w[j + 1] + x * w[j];
    store(x, 0);
  } else {
    // Divided by (s^2 - b*s + q).
    const float b = x + x;
    const float q = x * x + y * y;
    m_ = m_ - 2;
    w[2] = w[2] + b * w[1];
    for (int j = 2; j <= m_; ++j) w[j + 1] = w[j + 1] + (b * w[j] - q * w[j - 1]);
    store(x, y);
    store(x, -y);
  }
  next_root();
}

SearchResult search_roots(int n, const PolyTable& char_poly) {
  RootSearch search;
  run_search(search, n, char_poly);
  return search.result();
}

void run_search(RootSearch& search, int n, const PolyTable& char_poly) {
  search.begin(n, char_poly);
  while (!search.finished()) {
    // The pass's polynomial in ascending powers, so that the steps read it in order.
    const PassPolynomial a = search.polynomial();
    const int d = search.degree();
    std::array<float, kPolyEntries> coef;
    for (int j = 0; j <= d; ++j) coef[j] = a(j);
    float x = search.start_x();
    float y = search.start_y();
    const Pass pass = iterate([&](int j) { return coef[j]; }, d, x, y, search.polishing());
    search.end_pass(pass, x, y);
  }
}

}  // namespace polepath
