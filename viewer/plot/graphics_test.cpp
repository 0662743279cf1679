/*
 * Checks where logical coordinates land on the 640 x 200 plane and what lines, points and sprites
 * set there. The drawing cases use one logical window and a screen put in mode 2. The line and
 * point cases count the set pixels of the whole plane besides probing chosen ones, so a stray
 * pixel fails them too. The sprite cases run capture and XOR on one screen, so their steps depend
 * on their order.
 */
#include "viewer/plot/graphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace viewer {
namespace {

using platform::Screen;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// Finite, yet close to the largest float (about 3.4e38): the offset and scaling stay finite, while
// no int could hold the result.
constexpr float kHuge = 3.0e38f;

// 799 units across 640 columns and 599 down 200 rows: a column step is about 1.25 units and a row
// step about 3, with y growing downward.
GraphicsWindow plot_window() {
  GraphicsWindow w;
  set_window(w, -399, -299, 400, 300, YAxis::kDown);
  return w;
}

Screen graphics_screen() {
  Screen s;
  s.set_mode(2);
  return s;
}

int set_pixels(const Screen& s) {
  int n = 0;
  for (int y = 0; y < platform::kPixelHeight; ++y)
    for (int x = 0; x < platform::kPixelWidth; ++x) n += s.pixel(x, y);
  return n;
}

// Rows of '#' (set) and '.' (clear) of the block whose upper-left pixel is (x0, y0).
std::vector<std::string> block(const Screen& s, int x0, int y0, int width, int height) {
  std::vector<std::string> rows;
  for (int y = y0; y < y0 + height; ++y) {
    std::string row;
    for (int x = x0; x < x0 + width; ++x) row += s.pixel(x, y) ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

TEST(Window, LogicalPointsLandOnTheNearestPixelWithHalvesToEven) {
  const GraphicsWindow w = plot_window();
  struct Case {
    float logical;
    float pixel;
  };
  // The edges, the plot area, and the cursor cross with its gap.
  const Case columns[] = {{-399, 0},   {400, 639},  {-160, 191}, {320, 575}, {-144, 204},
                          {-138, 209}, {-136, 210}, {-134, 212}, {-128, 217}};
  // Several logical rows share one pixel row: 245, 246 and 247 all give 181.
  const Case rows[] = {{-299, 0},  {300, 199}, {-159, 47}, {201, 166}, {241, 179},
                       {245, 181}, {246, 181}, {247, 181}, {251, 183}};
  for (const Case& c : columns) EXPECT_EQ(pixel_column(w, c.logical), c.pixel) << c.logical;
  for (const Case& c : rows) EXPECT_EQ(pixel_row(w, c.logical), c.pixel) << c.logical;
  // (x + 399) * 639/799 is exactly 284.5 here, and (y + 299) * 199/599 exactly 154.5.
  EXPECT_EQ(pixel_column(w, -44302 / 1024.0f), 284);
  // Rounding halves upward would give 285 and 155; both products fall to the even neighbour below.
  EXPECT_EQ(pixel_row(w, 170038 / 1024.0f), 154);
}

TEST(Window, UpwardAxisPutsTheLowerEdgeOnTheBottomRow) {
  GraphicsWindow w;
  set_window(w, 0, 0, 639, 199, YAxis::kUp);
  EXPECT_EQ(pixel_row(w, 0), 199);
  EXPECT_EQ(pixel_row(w, 199), 0);
  EXPECT_EQ(pixel_column(w, 17), 17);
}

// Expected count: the longer of the two pixel distances plus one. The plot diagonal runs from
// (191, 166) to (575, 47), 384 columns by 119 rows, so it must set 385 pixels, whichever end it
// starts from.
TEST(DrawLine, SetsBothEndsAndOnePixelPerStepOfTheLongerAxis) {
  const GraphicsWindow w = plot_window();
  struct Case {
    float x1, y1, x2, y2;
  };
  const Case cases[] = {
      {-144, 246, -138, 246},  // the cross's left bar: columns 204 to 209 on row 181
      {-136, 241, -136, 245},  // its upper bar: rows 179 to 181 on column 210
      {-160, 201, 320, -159},  // the plot area's diagonal
      {320, 201, -160, -159},  // the other diagonal, drawn backwards
      {10, 10, 10, 10},        // a single pixel
  };
  for (const Case& c : cases) {
    Screen s = graphics_screen();
    draw_line(s, w, c.x1, c.y1, c.x2, c.y2);
    const int px1 = pixel_column(w, c.x1), py1 = pixel_row(w, c.y1);
    const int px2 = pixel_column(w, c.x2), py2 = pixel_row(w, c.y2);
    EXPECT_TRUE(s.pixel(px1, py1));
    EXPECT_TRUE(s.pixel(px2, py2));
    EXPECT_EQ(set_pixels(s), std::max(std::abs(px2 - px1), std::abs(py2 - py1)) + 1);
  }
}

TEST(DrawLine, LinesReachingOffThePlaneAreClippedToIt) {
  const GraphicsWindow w = plot_window();
  {
    Screen s = graphics_screen();
    draw_line(s, w, -kHuge, 0, kHuge, 0);  // a whole row, however long the line
    EXPECT_EQ(set_pixels(s), platform::kPixelWidth);
    EXPECT_TRUE(s.pixel(0, 99));
    EXPECT_TRUE(s.pixel(639, 99));
  }
  {
    Screen s = graphics_screen();
    // Starts at (319, 99) and leaves through the bottom edge, so rows 99 to 199 are set: 101
    // pixels.
    draw_line(s, w, 0, 0, 0, 1.0e9f);  // from the plane to far below it
    EXPECT_TRUE(s.pixel(319, 99));
    EXPECT_TRUE(s.pixel(319, 199));
    EXPECT_EQ(set_pixels(s), 101);
  }
  {
    Screen s = graphics_screen();
    draw_line(s, w, -2000, -2000, -1000, 5000);  // wholly left of the plane
    // A line with an end that is NaN or infinite draws nothing at all, not even its finite end.
    draw_line(s, w, 0, 0, kNaN, 0);
    draw_line(s, w, 0, 0, kInf, 0);
    draw_line(s, w, -kInf, kInf, kInf, -kInf);
    EXPECT_EQ(set_pixels(s), 0);
  }
}

TEST(PlotPoint, SetsOnePixelAndIgnoresPointsOffThePlane) {
  const GraphicsWindow w = plot_window();
  Screen s = graphics_screen();
  // On paper column 319.5 and row 99.5; halves to even take both upward here, to (320, 100).
  plot_point(s, w, 0.5f, 0.5f);
  // 401 and -400 are the near misses: as columns they round to 640 and -1, one pixel past either
  // edge. Each value is tried as x and as y.
  for (float v : {kNaN, kInf, -kInf, kHuge, -kHuge, 401.0f, -400.0f}) {
    plot_point(s, w, v, 0);
    plot_point(s, w, 0, v);
  }
  EXPECT_EQ(set_pixels(s), 1);
  EXPECT_TRUE(s.pixel(320, 100));
}

TEST(Sprite, CapturedBlockPutTwiceByXorLeavesTheScreenAsItWas) {
  const GraphicsWindow w = plot_window();
  Screen s = graphics_screen();
  draw_line(s, w, -144, 246, -128, 246);
  draw_line(s, w, -136, 241, -136, 251);
  Sprite sprite;
  // The corners are pixels (204, 179) and (217, 183); both are included, hence 14 by 5.
  capture_sprite(s, w, -144, 241, -128, 251, sprite);
  EXPECT_EQ(sprite.width, 14);
  EXPECT_EQ(sprite.height, 5);
  const std::vector<std::string> cross{
      "......#.......",  //
      "......#.......",  //
      "##############",  //
      "......#.......",  //
      "......#.......",  //
  };
  EXPECT_EQ(block(s, 204, 179, 14, 5), cross);

  s.set_pixel(300, 100);  // a dot under the sprite's place
  const std::string before = s.pixels_pbm();
  xor_sprite(s, w, -25, -0.5f, sprite);  // upper-left pixel (299, 99)
  // The dot lies at offset (1, 1) of the sprite, where the sprite is clear, so XOR leaves it; the
  // row gains the upright bar at offset 6.
  EXPECT_EQ(block(s, 299, 99, 14, 5)[1], ".#....#.......");
  xor_sprite(s, w, -25, -0.5f, sprite);
  EXPECT_EQ(s.pixels_pbm(), before);
}

TEST(Sprite, PutAtTheEdgeOrOffThePlaneWritesOnlyInsideIt) {
  const GraphicsWindow w = plot_window();
  Screen s = graphics_screen();
  draw_line(s, w, -399, -299, -380, -299);
  Sprite sprite;
  // The corners span 16 columns by 11 rows, and the capture is cut to the sprite's maximum size.
  // The line fills its top row alone.
  capture_sprite(s, w, -399, -299, -380, -270, sprite);  // larger than a sprite holds
  EXPECT_EQ(sprite.width, Sprite::kMaxWidth);
  EXPECT_EQ(sprite.height, Sprite::kMaxHeight);
  // Setting the mode again clears the source line, so the count below sees what the sprite put
  // there and nothing else.
  s.set_mode(2);
  xor_sprite(s, w, 395, 0, sprite);  // upper-left pixel (635, 99): 5 pixels still on
  for (float v : {kNaN, kInf, -kInf, kHuge, -kHuge}) {
    xor_sprite(s, w, v, 0, sprite);
    xor_sprite(s, w, 0, v, sprite);
  }
  EXPECT_EQ(set_pixels(s), 5);

  capture_sprite(s, w, kNaN, 0, 10, 10, sprite);
  EXPECT_EQ(sprite.width, 0);
  // A finite corner too far off the plane must empty the sprite just as a NaN one does.
  capture_sprite(s, w, 0, 0, kHuge, 10, sprite);
  EXPECT_EQ(sprite.width, 0);
}

}  // namespace
}  // namespace viewer
