/*
 * Turns the Screen into terminal bytes, sent as differences from the last frame. Text and image
 * each keep their own front state; when render() switches between them, it takes off the image,
 * forgets both states and repaints. Output is only appended, in the order the terminal must
 * receive it.
 */
#include "platform/terminal/terminal_presenter.h"

#include "platform/escapes/escape_sequences.h"
#include "platform/screen/text.h"

namespace platform {

TextStyle TerminalPresenter::text_style(int first_row) const {
  // Braille needs UTF-8; an ASCII picture is chosen, or the fallback of an image elsewhere.
  const bool halves =
      picture_ == Picture::kAscii || (picture_ != Picture::kBraille && !charset_.utf8());
  return {halves ? CellPicture::kHalves : CellPicture::kBraille, charset_, first_row};
}

TextStyle TerminalPresenter::end_style() const {
  if (!is_image(picture_)) return text_style();
  return {CellPicture::kBlank, charset_, 1};
}

void TerminalPresenter::set_picture(Picture picture, const ImageStyle& image) {
  // The style matters only for an image, so a new one given with a text picture repaints nothing.
  if (picture == picture_ && (!is_image(picture) || image == image_)) return;
  picture_ = picture;
  image_ = image;
  image_.protocol = picture == Picture::kKitty ? ImageProtocol::kKitty : ImageProtocol::kSixel;
  // The cells of mode 2 are pictured anew.
  invalidate();
}

void TerminalPresenter::invalidate() {
  platform::invalidate(text_front_);
  image_front_.valid = false;
}

void TerminalPresenter::take_image_off(std::string& out) {
  if (!image_shown_) return;
  remove_image(image_front_, image_, out);
  platform::invalidate(text_front_);
  image_shown_ = false;
}

void TerminalPresenter::render(std::string& out, Show show) {
  const bool image = show == Show::kPicture && screen_.mode() == 2 && is_image(picture_);
  if (image != image_shown_) {
    take_image_off(out);
    invalidate();
  }
  if (!image) {
    render_frame(screen_, text_front_, show == Show::kText ? end_style() : text_style(), out);
    return;
  }
  // The rows below the image as text first: a full frame starts with the screen clear.
  render_frame(screen_, text_front_, text_style(image_.image_rows + 1), out);
  const std::size_t before = out.size();
  render_image(screen_, image_front_, image_, kitty_, out);
  // Once image bytes are sent the cursor position counts as unknown (0), so the next text cell
  // starts with an explicit move.
  if (out.size() != before) text_front_.cursor_row = text_front_.cursor_col = 0;
  image_shown_ = true;
}

void TerminalPresenter::append_emergency_text(std::string& out) {
  if (image_shown_) {
    append_image_deletion(image_front_, image_, out);
    // A separate grid, invalidated to force a full repaint, keeps text_front_ matching the frames
    // render() appended.
    platform::invalidate(scratch_);
    render_frame(screen_, scratch_, end_style(), out);
  }
  out += escape::kCursorBelowScreen;
}

void TerminalPresenter::append_lines(std::string& out) const {
  const TextStyle style = end_style();
  const std::size_t start = out.size();
  std::size_t end_of_text = start;  // after the last row that holds text
  std::string line;
  for (int row = 1; row <= kRows; ++row) {
    line.clear();
    for (int col = 1; col <= kCols; ++col) {
      append_utf8(line, charset_.sent_char(screen_.shown_char(row, col, style.picture)));
    }
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole line goes.
    line.erase(line.find_last_not_of(' ') + 1);
    out += line;
    out += "\r\n";
    if (!line.empty()) end_of_text = out.size();
  }
  // With text on row 3 only, the two blank rows above stay as line ends and the 22 below are cut.
  out.resize(end_of_text);
}

}  // namespace platform
