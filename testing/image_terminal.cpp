/*
 * Plays the receiving end of a terminal: feed collects bytes, take cuts one character or sequence
 * at a time from their front, and text, csi, sixel or kitty acts on it. Sixel pixels are painted
 * into one buffer for the whole text area, where later text wipes them cell by cell. Kitty images
 * stay separate objects with a placement, and pixel lays them over that buffer when asked.
 * Whatever changes those images, their rows or the grid must clear top_valid_, because top_ holds
 * pointers into kitty_.
 */
#include "testing/image_terminal.h"

#include <sixel.h>

#include <algorithm>

#include "platform/screen/text.h"
#include "testing/zlib_inflate.h"

namespace platform {

namespace {

// Each character adds six bits, and a byte leaves as soon as eight are there: for "TW", 19 << 6 |
// 22 is 1238, and 1238 >> 4 is 77, 'M', with four bits left over. Decoding stops at '=', and
// leftover bits are dropped. ok is only ever set to false, so the caller must start it as true.
std::string base64_decode(std::string_view text, bool& ok) {
  std::string out;
  unsigned value = 0;
  int bits = 0;
  for (char c : text) {
    int v;
    if (c >= 'A' && c <= 'Z')
      v = c - 'A';
    else if (c >= 'a' && c <= 'z')
      v = c - 'a' + 26;
    else if (c >= '0' && c <= '9')
      v = c - '0' + 52;
    else if (c == '+')
      v = 62;
    else if (c == '/')
      v = 63;
    else if (c == '=')
      break;
    else {
      ok = false;
      return out;
    }
    // Bits already written out move up and off the top of the unsigned value; the mask at the push
    // hides those still there.
    value = value << 6 | static_cast<unsigned>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((value >> bits) & 0xFF));
    }
  }
  return out;
}

// An absent key gives otherwise; a present one must start with a number, or std::stol throws.
long number(const std::map<char, std::string>& keys, char key, long otherwise) {
  const auto it = keys.find(key);
  return it == keys.end() ? otherwise : std::stol(it->second);
}

}  // namespace

ImageTerminal::ImageTerminal(int cols, int rows, CellSize cells)
    : cols_(cols),
      rows_(rows),
      cells_(cells),
      text_(static_cast<std::size_t>(cols * rows), U' '),
      faint_text_(static_cast<std::size_t>(cols * rows)),
      sixel_pixels_(static_cast<std::size_t>(cols * cells.width * rows * cells.height)) {}

void ImageTerminal::feed(std::string_view bytes) {
  held_ += bytes;
  std::size_t pos = 0;
  while (pos < held_.size()) {
    const std::size_t used = take(std::string_view(held_).substr(pos));
    if (used == 0) break;  // a sequence still to be completed
    pos += used;
  }
  // What remains is the start of a cut sequence: after "ESC [ 2" the next call may bring the "J",
  // and take then reads the sequence from its ESC again.
  held_.erase(0, pos);
}

void ImageTerminal::resize(int cols, int rows) {
  std::vector<std::optional<Rgb>> pixels(
      static_cast<std::size_t>(cols * cells_.width * rows * cells_.height));
  const int old_width = cols_ * cells_.width;
  const int width = std::min(cols, cols_) * cells_.width;
  const int height = std::min(rows, rows_) * cells_.height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The two buffers have different row lengths, so each side needs its own width in the index.
      pixels[static_cast<std::size_t>(y * cols * cells_.width + x)] =
          sixel_pixels_[static_cast<std::size_t>(y * old_width + x)];
    }
  }
  sixel_pixels_ = std::move(pixels);
  std::vector<char32_t> cells(static_cast<std::size_t>(cols * rows), U' ');
  std::vector<bool> faint(static_cast<std::size_t>(cols * rows));
  for (int r = 1; r <= std::min(rows, rows_); ++r) {
    for (int c = 1; c <= std::min(cols, cols_); ++c) {
      const std::size_t to = static_cast<std::size_t>((r - 1) * cols + (c - 1));
      cells[to] = text_[cell_index(r, c)];
      faint[to] = faint_text_[cell_index(r, c)];
    }
  }
  text_ = std::move(cells);
  faint_text_ = std::move(faint);
  // Set only after the copies, since cell_index reads the old texts with the old cols_.
  cols_ = cols;
  rows_ = rows;
  top_valid_ = false;
  row_ = std::min(row_, rows_);
  col_ = std::min(col_, cols_);
}

// Takes one character or sequence from the start of `bytes`; 0 when it is not complete yet.
std::size_t ImageTerminal::take(std::string_view bytes) {
  const auto b = static_cast<unsigned char>(bytes[0]);
  if (b == '\r') {
    col_ = 1;
    return 1;
  }
  // A line feed keeps the column; only a carriage return goes back to column 1.
  if (b == '\n') {
    if (row_ == rows_) {
      scroll_up();
    } else {
      ++row_;
    }
    return 1;
  }
  if (b == 0x1b) {
    if (bytes.size() < 2) return 0;
    const char kind = bytes[1];
    if (kind == '[') {
      // A byte from 0x40 to 0x7E ends the sequence. In "ESC [ 12;5H" the H is at index 6, so csi
      // gets "12;5" and 'H', and 7 bytes are taken.
      std::size_t end = 2;
      while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7E)) ++end;
      if (end >= bytes.size()) return 0;
      csi(bytes.substr(2, end - 2), bytes[end]);
      return end + 1;
    }
    if (kind == 'P' || kind == '_' || kind == ']') {
      std::size_t end = 2;
      // These strings end at BEL or at ESC \; an ESC followed by another byte belongs to the body.
      while (end < bytes.size() && bytes[end] != '\x07' &&
             !(bytes[end] == 0x1b && end + 1 < bytes.size() && bytes[end + 1] == '\\')) {
        ++end;
      }
      if (end >= bytes.size() || (bytes[end] == 0x1b && end + 1 >= bytes.size())) return 0;
      const std::size_t size = end + (bytes[end] == 0x1b ? 2 : 1);
      // libsixel parses the whole sequence, introducer and terminator included, while kitty wants
      // only the body. A ']' string is taken and ignored.
      if (kind == 'P') sixel(bytes.substr(0, size));
      if (kind == '_') kitty(bytes.substr(2, end - 2));
      return size;
    }
    return 2;
  }
  if (b < 0x20 || b == 0x7F) return 1;
  // A UTF-8 character cut between two feeds waits until its last byte is in.
  const int length = utf8_sequence_length(b);
  if (length > 1 && bytes.size() < static_cast<std::size_t>(length)) return 0;
  std::size_t pos = 0;
  text(next_code_point(bytes, pos));
  return pos;
}

// The wrap is put off until the next character: on 80 columns, writing in column 80 leaves col_ at
// 81. A full bottom row therefore does not scroll by itself, and a CR at that point stays on the
// same row.
void ImageTerminal::text(char32_t c) {
  if (col_ > cols_) {  // the wrap that a character after the last column makes
    col_ = 1;
    if (row_ == rows_) {
      scroll_up();
    } else {
      ++row_;
    }
  }
  erase_cell(row_, col_);
  text_[cell_index(row_, col_)] = c;
  faint_text_[cell_index(row_, col_)] = faint_;
  ++col_;
}

void ImageTerminal::csi(std::string_view params, char final) {
  if (final == 'H') {
    const std::size_t semi = params.find(';');
    // Empty parameters mean row 1, column 1, and "5" means row 5, column 1. The clamps below stop
    // a position such as "999;999" at the last cell.
    row_ = params.empty() ? 1 : std::stoi(std::string(params.substr(0, semi)));
    col_ = semi == std::string_view::npos ? 1 : std::stoi(std::string(params.substr(semi + 1)));
    row_ = std::clamp(row_, 1, rows_);
    col_ = std::clamp(col_, 1, cols_);
  } else if (final == 'J' && params == "2") {
    // The cursor, the current intensity and the kitty images stay as they are.
    std::fill(sixel_pixels_.begin(), sixel_pixels_.end(), std::nullopt);
    std::fill(text_.begin(), text_.end(), U' ');
    std::fill(faint_text_.begin(), faint_text_.end(), false);
  } else if (final == 'm') {
    // Of the attributes only the intensity: SGR 0 and 22 normal, 2 faint.
    std::size_t pos = 0;
    // The body runs once even for empty parameters, so "ESC [ m" resets the intensity. "0;2" goes
    // first to normal, then to faint.
    do {
      const std::size_t semi = params.find(';', pos);
      const std::string_view p = params.substr(pos, semi == params.npos ? params.npos : semi - pos);
      if (p.empty() || p == "0" || p == "22") faint_ = false;
      if (p == "2") faint_ = true;
      pos = semi == params.npos ? params.npos : semi + 1;
    } while (pos != params.npos);
  }
}

void ImageTerminal::erase_cell(int row, int col) {
  const int width = cols_ * cells_.width;
  for (int y = 0; y < cells_.height; ++y) {
    for (int x = 0; x < cells_.width; ++x) {
      // With cells of 8 by 16 pixels, the cell at row 2, column 3 covers x 16 to 23 and y 16 to
      // 31.
      sixel_pixels_[static_cast<std::size_t>(((row - 1) * cells_.height + y) * width +
                                             (col - 1) * cells_.width + x)] = std::nullopt;
    }
  }
}

// The text area moves up one row, the images with it.
void ImageTerminal::scroll_up() {
  // The pixels of one row of cells: 80 columns of 8 by 16 pixels make 10240 entries.
  const std::size_t band = static_cast<std::size_t>(cols_ * cells_.width * cells_.height);
  std::move(sixel_pixels_.begin() + static_cast<long>(band), sixel_pixels_.end(),
            sixel_pixels_.begin());
  std::fill(sixel_pixels_.end() - static_cast<long>(band), sixel_pixels_.end(), std::nullopt);
  const auto row = static_cast<long>(cols_);
  std::move(text_.begin() + row, text_.end(), text_.begin());
  std::fill(text_.end() - row, text_.end(), U' ');
  std::move(faint_text_.begin() + row, faint_text_.end(), faint_text_.begin());
  std::fill(faint_text_.end() - row, faint_text_.end(), false);
  // A row may fall to 0 or below. The image stays in kitty_ and still counts there until it is
  // deleted, and top_image skips the cells above the text area.
  for (auto& [id, image] : kitty_) --image.row;
  top_valid_ = false;
}

void ImageTerminal::sixel(std::string_view dcs) {
  sixel_allocator_t* allocator = nullptr;
  sixel_allocator_new(&allocator, nullptr, nullptr, nullptr, nullptr);
  unsigned char* indices = nullptr;
  unsigned char* palette = nullptr;
  int width = 0, height = 0, colours = 0;
  // A copy, because sixel_decode_raw takes a pointer to bytes that are not const.
  std::string bytes(dcs);
  const SIXELSTATUS status = sixel_decode_raw(reinterpret_cast<unsigned char*>(bytes.data()),
                                              static_cast<int>(bytes.size()), &indices, &width,
                                              &height, &palette, &colours, allocator);
  if (SIXEL_FAILED(status)) {
    faults_ += "a sixel image that does not decode; ";
  } else {
    ++sixel_images_;
    const int area_width = cols_ * cells_.width;
    const int area_height = rows_ * cells_.height;
    const int x0 = (col_ - 1) * cells_.width;
    const int y0 = (row_ - 1) * cells_.height;
    // The image is cut at the right and bottom edges; it neither scrolls the text area nor moves
    // the cursor.
    for (int y = 0; y < height && y0 + y < area_height; ++y) {
      for (int x = 0; x < width && x0 + x < area_width; ++x) {
        const int index = indices[y * width + x];
        if (index == 255) continue;  // not painted: what was there stays
        const unsigned char* c = palette + 3 * index;
        sixel_pixels_[static_cast<std::size_t>((y0 + y) * area_width + x0 + x)] =
            Rgb{c[0], c[1], c[2]};
      }
    }
  }
  // Both buffers go back through the allocator that made them, before it is released itself.
  sixel_allocator_free(allocator, indices);
  sixel_allocator_free(allocator, palette);
  sixel_allocator_unref(allocator);
}

// "G keys ; payload": the keys of the first chunk, then chunks with m=1 until one with m=0.
void ImageTerminal::kitty(std::string_view apc) {
  if (apc.empty() || apc[0] != 'G') return;
  const std::size_t semi = apc.find(';');
  const std::string_view control =
      apc.substr(1, semi == std::string_view::npos ? apc.npos : semi - 1);
  std::map<char, std::string> keys;
  std::size_t pos = 0;
  while (pos < control.size()) {
    std::size_t comma = control.find(',', pos);
    if (comma == std::string_view::npos) comma = control.size();
    const std::string_view pair = control.substr(pos, comma - pos);
    if (pair.size() >= 2 && pair[1] == '=') keys[pair[0]] = std::string(pair.substr(2));
    pos = comma + 1;
  }
  // Empty keys mark the first chunk. A later chunk changes only m, and one without m counts as the
  // last; otherwise the m=1 of the chunk before would keep the image open.
  if (kitty_keys_.empty()) {
    kitty_keys_ = keys;
  } else {
    kitty_keys_['m'] = keys.count('m') ? keys['m'] : "0";
  }
  // The pieces are joined before decoding, so a chunk may end anywhere in the base64 text.
  if (semi != std::string_view::npos) kitty_payload_ += apc.substr(semi + 1);
  if (number(kitty_keys_, 'm', 0) == 0) kitty_complete();
}

void ImageTerminal::kitty_complete() {
  const std::map<char, std::string> keys = std::move(kitty_keys_);
  const std::string payload = std::move(kitty_payload_);
  // A moved-from map or string need not be empty, and the next command counts as a first chunk
  // only when the keys are. Clearing here covers every return below.
  kitty_keys_.clear();
  kitty_payload_.clear();
  const std::string action = keys.count('a') ? keys.at('a') : "t";
  if (action == "q") return;  // the query
  // q=2 silences both the OK and the error replies. This fault does not stop the command from
  // being carried out.
  if (number(keys, 'q', 0) != 2) faults_ += "a kitty command that asks for a reply; ";
  const auto id = static_cast<std::uint32_t>(number(keys, 'i', 0));
  if (action == "d") {
    const std::string what = keys.count('d') ? keys.at('d') : "a";
    if (what == "I" || what == "i") kitty_.erase(id);
    if (what == "A" || what == "a") kitty_.clear();
    top_valid_ = false;
    return;
  }
  if (action != "T") {
    faults_ += "a kitty action other than T, d and q; ";
    return;
  }
  if (number(keys, 'C', 0) != 1) faults_ += "a kitty image that moves the cursor; ";
  bool ok = true;
  std::string data = base64_decode(payload, ok);
  if (keys.count('o') && keys.at('o') == "z") {
    std::string raw;
    // Data that failed as base64 is not inflated.
    ok = ok && testing_support::inflate_all(data, raw);
    data = std::move(raw);
  }
  KittyImage image;
  image.width = static_cast<int>(number(keys, 's', 0));
  image.height = static_cast<int>(number(keys, 'v', 0));
  // f=24 means three bytes per pixel, so 16 by 16 pixels need 768 bytes. An absent f counts as 32,
  // which is refused here.
  if (!ok || number(keys, 'f', 32) != 24 ||
      data.size() != static_cast<std::size_t>(image.width) * image.height * 3) {
    faults_ += "a kitty image that does not decode; ";
    return;
  }
  const long cols = number(keys, 'c', 0);
  const long rows = number(keys, 'r', 0);
  // With cells of 8 by 16 pixels, c=2 and r=1 demand an image of 16 by 16. A mismatch is noted,
  // but the image is still placed.
  if (cols * cells_.width != image.width || rows * cells_.height != image.height) {
    faults_ += "a kitty image not of exactly its cells; ";
  }
  for (std::size_t i = 0; i + 2 < data.size(); i += 3) {
    image.pixels.push_back(Rgb{static_cast<std::uint8_t>(data[i]),
                               static_cast<std::uint8_t>(data[i + 1]),
                               static_cast<std::uint8_t>(data[i + 2])});
  }
  // The placement is the cursor's cell when the last chunk arrives.
  image.row = row_;
  image.col = col_;
  image.z = static_cast<int>(number(keys, 'z', 0));
  // An image with the same id is replaced, placement included.
  kitty_[id] = std::move(image);
  top_valid_ = false;
}

// The highest z-index, and of those the highest id. A kitty image covers whole cells (one that
// does not is a fault), so the top one is found per cell, once for each change of the images.
const ImageTerminal::KittyImage* ImageTerminal::top_image(int x, int y) const {
  if (!top_valid_) {
    top_.assign(static_cast<std::size_t>(cols_ * rows_), nullptr);
    for (const auto& [id, image] : kitty_) {
      // Rounded up, so a partly covered cell counts: 17 pixels over cells 8 wide give (17 + 7) / 8
      // = 3 columns.
      const int image_cols = (image.width + cells_.width - 1) / cells_.width;
      const int image_rows = (image.height + cells_.height - 1) / cells_.height;
      for (int r = image.row; r < image.row + image_rows; ++r) {
        for (int c = image.col; c < image.col + image_cols; ++c) {
          if (r < 1 || r > rows_ || c < 1 || c > cols_) continue;
          const KittyImage*& top = top_[cell_index(r, c)];
          // The map runs through the ids in rising order, so >= lets the higher id win at an equal
          // z.
          if (top == nullptr || image.z >= top->z) top = &image;
        }
      }
    }
    top_valid_ = true;
  }
  // x and y count from 0 and must lie inside the text area. With cells of 8 by 16, pixel (17, 20)
  // is in row 2, column 3.
  return top_[cell_index(y / cells_.height + 1, x / cells_.width + 1)];
}

// A kitty image hides sixel pixels whatever its z. Where the top image ends inside its last cell,
// the sixel buffer shows, not a lower kitty image.
std::optional<Rgb> ImageTerminal::pixel(int x, int y) const {
  const KittyImage* top = top_image(x, y);
  if (top != nullptr) {
    const int x0 = (top->col - 1) * cells_.width;
    const int y0 = (top->row - 1) * cells_.height;
    if (x - x0 < top->width && y - y0 < top->height)
      return top->pixels[static_cast<std::size_t>((y - y0) * top->width + (x - x0))];
  }
  return sixel_pixels_[static_cast<std::size_t>(y * cols_ * cells_.width + x)];
}

bool ImageTerminal::shows_image() const {
  // Any kitty image still held counts, even one scrolled out of the text area.
  if (!kitty_.empty()) return true;
  return std::any_of(sixel_pixels_.begin(), sixel_pixels_.end(),
                     [](const std::optional<Rgb>& p) { return p.has_value(); });
}

}  // namespace platform
