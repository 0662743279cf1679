// For the viewer's tests: a plot drawn and browsed with keys typed as a terminal sends them,
// and the screen as a user sees it, pixel by pixel with the shade of each pixel and cell by cell.
#pragma once

#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "testing/reference_roots.h"
#include "testing/scripted_console.h"
#include "testing/typed_keys.h"
#include "viewer/browse_points.h"
#include "viewer/locus_extras.h"
#include "viewer/plot/draw_plot.h"
#include "viewer/plot/plot_area.h"
#include "viewer/plot/plot_mapping.h"
#include "viewer/plot/viewer_profile.h"
#include "viewer/plot/viewer_state.h"

namespace viewer::testing {

using typed_keys::kEsc;
using typed_keys::kLeft;
using typed_keys::kRight;

inline std::string repeat(const std::string& key, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += key;
  return s;
}

// What the screen shows: each pixel's shade (0 clear, 1 a line, 2 full), then the text rows.
struct Shown {
  std::vector<std::uint8_t> shades;
  std::string text;
  friend bool operator==(const Shown&, const Shown&) = default;
};

inline Shown shown(const platform::Screen& s) {
  Shown out;
  for (int y = 0; y < platform::kPixelHeight; ++y)
    for (int x = 0; x < platform::kPixelWidth; ++x)
      out.shades.push_back(!s.pixel(x, y) ? 0 : s.line_pixel(x, y) ? 1 : 2);
  out.text = s.text_dump();
  return out;
}

// A plot of entries 1 to N of `points` (entry 0 unused) drawn, then browsed with `keys` (end
// them with ESC), as view_plot does before its question; `extras` serve the keys L, M and Z.
struct Browsed {
  Browsed(const ViewerProfile& profile, std::vector<PlotPoint> entries, const std::string& keys,
          std::string title = "t", ReadoutMode mode = ReadoutMode::kLocus,
          LocusExtras* extras = nullptr)
      : points(std::move(entries)), title(std::move(title)), mode(mode), extras(extras), sc(keys) {
    draw_plot(sc.console(), state, profile, request());
    browse_points(sc.console(), state, profile, request(), extras);
  }

  PlotRequest request() const {
    return {points, static_cast<int>(points.size()) - 1, title, mode, 4 * std::atan(1.0f)};
  }
  Shown screen() { return shown(sc.screen()); }

  std::vector<PlotPoint> points;
  std::string title;
  ReadoutMode mode = ReadoutMode::kLocus;
  LocusExtras* extras = nullptr;
  console::testing::ScriptedConsole sc;
  ViewerState state;
};

// Browsing with `keys`, then ESC, ends on the screen that browsing with `ordinary` keys in
// their place ends on; `in_transcript`: the transcripts are the same too (keys that are
// ordinary ones themselves).
inline void expect_like_ordinary_keys(const ViewerProfile& profile,
                                      const std::vector<PlotPoint>& points, const std::string& keys,
                                      const std::string& ordinary,
                                      ReadoutMode mode = ReadoutMode::kLocus,
                                      LocusExtras* extras = nullptr, bool in_transcript = false) {
  Browsed pressed(profile, points, keys + kEsc, "t", mode, extras);
  Browsed other(profile, points, ordinary + kEsc, "t", mode, extras);
  EXPECT_EQ(pressed.screen(), other.screen()) << keys;
  if (in_transcript) {
    EXPECT_EQ(pressed.sc.transcript(), other.sc.transcript()) << keys;
  }
}

// A program's branches for the tests: the pixels of a fixed list of data points through each
// mapping it is asked for (placed as the pen places points), counted.
class FixedBranches final : public BranchSource {
 public:
  explicit FixedBranches(std::vector<PlotPoint> points) : points_(std::move(points)) {}
  std::span<const std::uint64_t> branch_pixels(const ShownMapping& m) override {
    ++requests;
    last = m;
    words_.assign(kPixelWords, 0);
    for (const PlotPoint& p : points_) {
      const PixelPos q = pixel_of(m.window, map_to_screen(m.frame, p.x, p.y), m.rows_up);
      if (!(q.x >= m.area.left && q.x <= m.area.right && q.y >= m.area.top && q.y <= m.area.bottom))
        continue;
      const int x = static_cast<int>(q.x), y = static_cast<int>(q.y);
      words_[y * kWordsPerRow + x / 64] |= std::uint64_t{1} << (x % 64);
    }
    return words_;
  }
  int requests = 0;
  ShownMapping last;

 private:
  std::vector<PlotPoint> points_;
  std::vector<std::uint64_t> words_;
};

// A line of points from (-2.5, 0.5) to (0.1, 1.2), across the typical road's plot.
inline std::vector<PlotPoint> branch_line() {
  std::vector<PlotPoint> line;
  for (int i = 0; i <= 400; ++i) line.push_back({-2.5f + 2.6f * i / 400, 0.5f + 0.7f * i / 400});
  return line;
}

// A program's landmarks as fixed lists; it records what it is asked.
class FixedExtras final : public LocusExtras {
 public:
  explicit FixedExtras(std::vector<std::string> landmark_lines = {" Pole      X = 0"},
                       std::vector<LocusMark> marks = {})
      : landmark_lines_(std::move(landmark_lines)), marks_(std::move(marks)) {
    for (const std::string& line : landmark_lines_) landmark_views_.push_back(line);
  }
  std::span<const std::string_view> landmark_page() override {
    ++landmark_pages;
    return landmark_views_;
  }
  std::span<const std::string_view> damping_page(const console::ExactNumber& zeta) override {
    ratios.push_back(zeta);
    return damping_views_;
  }
  std::span<const LocusMark> marks() override {
    ++mark_requests;
    return marks_;
  }
  BranchSource* branches() override { return &fixed_branches; }
  // y = 1 - e^(-t) over Tend 5, its final value 1 and band drawn, settling at ln 50.
  StepPicture step_response(float gain) override {
    gains.push_back(gain);
    step_samples_.resize(kStepSamples);
    for (int i = 0; i < kStepSamples; ++i) {
      step_samples_[i] = 1 - std::exp(-5.0 * i / (kStepSamples - 1));
    }
    StepPicture picture;
    picture.lines = step_views_;
    picture.has_curve = true;
    picture.tend = 5;
    picture.ymin = -0.102;
    picture.ymax = 1.122;
    picture.has_final = true;
    picture.final_value = 1;
    picture.has_settle = true;
    picture.settle = std::log(50.0);
    picture.samples = step_samples_;
    return picture;
  }

  int landmark_pages = 0;
  int mark_requests = 0;
  FixedBranches fixed_branches{branch_line()};
  std::vector<console::ExactNumber> ratios;
  std::vector<float> gains;

 private:
  std::vector<std::string> landmark_lines_;
  std::vector<std::string_view> landmark_views_;
  std::vector<std::string_view> damping_views_{" Damping   X = -3.333E-01"};
  std::vector<LocusMark> marks_;
  std::vector<std::string_view> step_views_{"K      = 1", "Final  =  1.000E+00"};
  std::vector<double> step_samples_;
};

// The typical road's landmarks: poles 0, -1, -2; the centroid -1 with its asymptotes; the
// breakaway point -0.4226; the crossings at the origin and at +-j sqrt 2.
const std::vector<LocusMark> kRoadMarks{
    {LocusMark::Kind::kPole, 0, 0},
    {LocusMark::Kind::kPole, -1, 0},
    {LocusMark::Kind::kPole, -2, 0},
    {LocusMark::Kind::kCentroid, -1, 0},
    {LocusMark::Kind::kAsymptote, -1, 0, 60},
    {LocusMark::Kind::kAsymptote, -1, 0, 180},
    {LocusMark::Kind::kAsymptote, -1, 0, 300},
    {LocusMark::Kind::kBreakaway, -0.42265, 0},
    {LocusMark::Kind::kCrossing, 0, 0},
    {LocusMark::Kind::kCrossing, 0, 1.41421},
    {LocusMark::Kind::kCrossing, 0, -1.41421},
};

// The typical road: the roots of s^3 + 3s^2 + 2s + K for K = 0, 0.1, ..., 9.9, 300 points.
inline std::vector<PlotPoint> typical_road() {
  std::vector<PlotPoint> points{{}};
  for (int i = 0; i < 100; ++i) {
    const float k = static_cast<float>(i) / 10;
    for (const auto& r : polepath::testing::reference_roots({k, 2, 3, 1}))
      points.push_back({static_cast<float>(r.real()), static_cast<float>(r.imag()), k});
  }
  return points;
}

}  // namespace viewer::testing
