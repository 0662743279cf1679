// A model of what a terminal that shows sixel and kitty images displays of them, for tests:
// fed the bytes a program writes, it follows the cursor (CUP, text, CR, LF) and keeps the text
// of each cell with its intensity (SGR 0, 2 and 22), draws each sixel
// image at the cursor's cell as libsixel decodes it, keeps each kitty image (base64, then zlib)
// and its placement, and removes what a terminal removes: a sixel's pixels under text written
// over them and at a screen clear, a kitty image at its deletion. A kitty image survives a
// screen clear here, so that a program that left one behind is caught wherever a terminal
// would keep it. Every image pixel is checked against its cell: a kitty image must have
// exactly the pixels of the cells it is placed on, unscaled.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image/image_types.h"

namespace platform {

class ImageTerminal {
 public:
  ImageTerminal(int cols, int rows, CellSize cells);

  // Takes the next bytes of the program's output; a sequence cut between two calls is held.
  void feed(std::string_view bytes);
  // The terminal's text area takes a new size; what lies outside it is gone.
  void resize(int cols, int rows);

  // The colour an image shows at pixel (x, y) of the text area, none where no image is.
  std::optional<Rgb> pixel(int x, int y) const;
  // Whether any image pixel is still shown.
  bool shows_image() const;
  // The character a cell shows, and whether it shows it faint; rows and columns from 1.
  char32_t cell(int row, int col) const { return text_[cell_index(row, col)]; }
  bool faint(int row, int col) const { return faint_text_[cell_index(row, col)]; }
  int sixel_images() const { return sixel_images_; }
  int kitty_images() const { return static_cast<int>(kitty_.size()); }
  int cursor_row() const { return row_; }
  int cursor_col() const { return col_; }
  // What could not be taken: an image that did not decode, a kitty image not exactly of its
  // cells, a kitty command that asks for a reply or moves the cursor.
  const std::string& faults() const { return faults_; }

 private:
  struct KittyImage {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;
    int row = 0, col = 0, z = 0;  // the placement
  };

  std::size_t cell_index(int row, int col) const {
    return static_cast<std::size_t>((row - 1) * cols_ + (col - 1));
  }
  std::size_t take(std::string_view bytes);
  void text(char32_t c);
  void csi(std::string_view params, char final);
  void sixel(std::string_view dcs);
  void kitty(std::string_view apc);
  void kitty_complete();
  void erase_cell(int row, int col);
  void scroll_up();

  int cols_, rows_;
  CellSize cells_;
  int row_ = 1, col_ = 1;
  std::string held_;  // a cut sequence
  std::vector<char32_t> text_;
  std::vector<bool> faint_text_;
  bool faint_ = false;  // what text is written in now
  std::vector<std::optional<Rgb>> sixel_pixels_;
  int sixel_images_ = 0;
  std::map<std::uint32_t, KittyImage> kitty_;
  // The kitty image on top in each cell, worked out again after the images change.
  const KittyImage* top_image(int x, int y) const;
  mutable std::vector<const KittyImage*> top_;
  mutable bool top_valid_ = false;
  std::map<char, std::string> kitty_keys_;  // of the image being transmitted in chunks
  std::string kitty_payload_;
  std::string faults_;
};

}  // namespace platform
