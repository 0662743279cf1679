// For the viewer's tests: a plot drawn and browsed with keys typed as a terminal sends them,
// and the screen as a user sees it, pixel by pixel with the shade of each pixel and cell by cell.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "testing/scripted_console.h"
#include "viewer/browse_points.h"
#include "viewer/draw_plot.h"
#include "viewer/viewer_profile.h"
#include "viewer/viewer_state.h"

namespace viewer::testing {

inline const std::string kRight = "\x1b[C";
inline const std::string kLeft = "\x1b[D";
inline const std::string kEsc = "\x1b";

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
    browse_points(sc.console(), state, profile, request());
  }

  PlotRequest request() const {
    return {points, static_cast<int>(points.size()) - 1, title, mode, 4 * std::atan(1.0f), extras};
  }
  Shown screen() { return shown(sc.screen()); }

  std::vector<PlotPoint> points;
  std::string title;
  ReadoutMode mode = ReadoutMode::kLocus;
  LocusExtras* extras = nullptr;
  console::testing::ScriptedConsole sc;
  ViewerState state;
};

}  // namespace viewer::testing
