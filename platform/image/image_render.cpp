#include "platform/image/image_render.h"

#include <algorithm>

#include "platform/escapes/escape_sequences.h"
#include "platform/image/sixel_image.h"

namespace platform {

namespace {

// xterm draws no image wider or higher than this (its default maxGraphicSize); larger
// rectangles go as several images.
constexpr int kMaxImagePixels = 1000;
// Unchanged cells between two changed ones of a row that still go in the same sixel.
constexpr int kSixelGap = 2;

void append_sixel_rect(std::string& out, const Screen& screen, const ImageStyle& style,
                       CellRect rect) {
  // Split so that no image passes the largest size the terminal draws.
  const int max_cols = std::max(1, kMaxImagePixels / style.cells.width);
  const int max_rows = std::max(1, kMaxImagePixels / style.cells.height);
  for (int r = 0; r < rect.rows; r += max_rows) {
    for (int c = 0; c < rect.cols; c += max_cols) {
      const CellRect part{rect.row + r, rect.col + c, std::min(max_rows, rect.rows - r),
                          std::min(max_cols, rect.cols - c)};
      escape::append_cursor_move(out, part.row, part.col);
      append_sixel(out, ImagePixels(screen, style.cells, part), style.foreground, style.background);
    }
  }
}

// The rectangles of changed cells: on each row the runs of changed cells (gaps of up to
// kSixelGap unchanged ones included), a run joining the rectangle of the row above when their
// columns overlap.
template <typename Changed>
void append_sixel_changes(std::string& out, const Screen& screen, const ImageStyle& style,
                          Changed changed) {
  constexpr int kMaxOpen = kCols;
  std::array<CellRect, kMaxOpen> open{};  // rectangles that reach the row above
  int open_count = 0;
  for (int row = 1; row <= style.image_rows + 1; ++row) {
    std::array<CellRect, kMaxOpen> next{};
    int next_count = 0;
    for (int col = 1; row <= style.image_rows && col <= kCols; ++col) {
      if (!changed(row, col)) continue;
      int end = col;
      for (int c = col + 1; c <= kCols && c <= end + kSixelGap + 1; ++c) {
        if (changed(row, c)) end = c;
      }
      CellRect run{row, col, 1, end - col + 1};
      // Join the rectangles above that overlap it.
      for (int i = 0; i < open_count;) {
        const CellRect& o = open[i];
        if (o.col <= end && o.col + o.cols - 1 >= col) {
          const int top = std::min(o.row, run.row);
          const int left = std::min(o.col, run.col);
          const int right = std::max(o.col + o.cols, run.col + run.cols);
          run = {top, left, row - top + 1, right - left};
          open[i] = open[--open_count];
        } else {
          ++i;
        }
      }
      next[next_count++] = run;
      col = end;
    }
    for (int i = 0; i < open_count; ++i) append_sixel_rect(out, screen, style, open[i]);
    open = next;
    open_count = next_count;
  }
}

void append_tile_deletion(const ImageFront& front, std::string& out) {
  for (std::size_t i = 0; i < front.tiles_shown.size(); ++i) {
    if (front.tiles_shown.test(i)) append_kitty_delete(out, kitty_tile_id(i));
  }
}

void append_kitty(std::string& out, const Screen& screen, const ImageStyle& style,
                  KittyEncoder& kitty, CellRect rect, std::uint32_t id, int z) {
  escape::append_cursor_move(out, rect.row, rect.col);
  kitty.append_image(out, ImagePixels(screen, style.cells, rect), style.foreground,
                     style.background, id, z);
}

}  // namespace

CellBits cell_pixels(const Screen& screen, int row, int col) {
  CellBits bits;
  const int x0 = (col - 1) * kCellPixels;
  const int y0 = (row - 1) * kCellPixels;
  for (int y = 0; y < kCellPixels; ++y) {
    for (int x = 0; x < kCellPixels; ++x) {
      bits.set = bits.set << 1 | (screen.pixel(x0 + x, y0 + y) ? 1 : 0);
      bits.line = bits.line << 1 | (screen.line_pixel(x0 + x, y0 + y) ? 1 : 0);
    }
  }
  return bits;
}

void render_image(const Screen& screen, ImageFront& front, const ImageStyle& style,
                  KittyEncoder& kitty, std::string& out) {
  if (front.valid && front.version == screen.version()) return;
  const bool full = !front.valid;
  // The cells whose pixels differ from what was sent; only those changed since the last
  // frame can.
  std::bitset<kRows * kCols> changed;
  for (int row = 1; row <= kRows; ++row) {
    for (int col = 1; col <= kCols; ++col) {
      if (!full && screen.cell_version(row, col) <= front.version) continue;
      const int i = (row - 1) * kCols + (col - 1);
      const CellBits bits = cell_pixels(screen, row, col);
      if (full || bits != front.cells[i]) changed.set(static_cast<std::size_t>(i));
      front.cells[i] = bits;
    }
  }
  const auto is_changed = [&](int row, int col) {
    return changed.test(static_cast<std::size_t>((row - 1) * kCols + (col - 1)));
  };
  if (style.protocol == ImageProtocol::kSixel) {
    append_sixel_changes(out, screen, style, is_changed);
  } else if (full) {
    append_tile_deletion(front, out);
    front.tiles_shown.reset();
    append_kitty(out, screen, style, kitty, {1, 1, kRows, kCols}, kKittyBaseId, 0);
    front.base_shown = true;
  } else {
    for (int row = 1; row <= kRows; ++row) {
      for (int tile = 0; tile < kTilesPerRow; ++tile) {
        bool touched = false;
        for (int c = 1; c <= kTileCols; ++c)
          touched = touched || is_changed(row, tile * kTileCols + c);
        if (!touched) continue;
        const std::size_t index = kitty_tile_index(row, tile);
        append_kitty(out, screen, style, kitty, {row, tile * kTileCols + 1, 1, kTileCols},
                     kitty_tile_id(index), 1);
        front.tiles_shown.set(index);
      }
    }
  }
  front.valid = true;
  front.version = screen.version();
}

void append_image_deletion(const ImageFront& front, const ImageStyle& style, std::string& out) {
  if (style.protocol != ImageProtocol::kKitty) return;
  append_tile_deletion(front, out);
  if (front.base_shown) append_kitty_delete(out, kKittyBaseId);
}

void remove_image(ImageFront& front, const ImageStyle& style, std::string& out) {
  append_image_deletion(front, style, out);
  front.tiles_shown.reset();
  front.base_shown = false;
  front.valid = false;
}

}  // namespace platform
