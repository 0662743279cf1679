// What a terminal is sent, frame by frame, to show the Screen: the text grid, or in mode 2 the
// picture chosen for the graphics screen, an image in true pixels or one character per cell;
// the change between the two (an image is taken off before text replaces it); and the bytes
// that give the terminal back in a hurry. Pure: the front end sends what is appended here.
#pragma once

#include <string>

#include "platform/image/image_render.h"
#include "platform/image/kitty_image.h"
#include "platform/screen/screen.h"
#include "platform/terminal/picture_choice.h"
#include "platform/terminal/terminal_charset.h"
#include "platform/terminal/text_render.h"

namespace platform {

class TerminalPresenter {
 public:
  TerminalPresenter(const Screen& screen, const TerminalCharset& charset)
      : screen_(screen), charset_(charset) {}

  // The picture of the graphics screen; for an image, how it is drawn. Braille until set.
  void set_picture(Picture picture, const ImageStyle& image = {});
  Picture picture() const { return picture_; }

  // Forgets what the terminal shows: the next frame clears it and repaints everything.
  void invalidate();

  // Appends the bytes of one frame; nothing when nothing changed. kText shows mode 2 as text
  // even where an image could be shown (the end of the program): braille or ASCII cells stay,
  // but of an image only the printed characters are left, every other cell blank.
  enum class Show { kPicture, kText };
  void render(std::string& out, Show show = Show::kPicture);

  // Appends what takes an image off the terminal (kitty: its deletion; sixel: the screen clear
  // of the next frame, which then repaints every cell); nothing when none is shown.
  void take_image_off(std::string& out);
  bool showing_image() const { return image_shown_; }

  // The bytes that give the terminal back when there is no time to ask (a signal, a crash, a
  // stop): where an image is shown, its removal and the screen's printed characters (every
  // other cell blank); then the cursor shown on the row below the screen.
  void append_emergency_text(std::string& out);

  // The screen as plain text lines ("\r\n" after each, trailing blanks and rows dropped), for
  // a terminal too small to show it in place; of an image, as at the end, only the text.
  void append_lines(std::string& out) const;

 private:
  TextStyle text_style(int first_row = 1) const;
  // The text left at the end: an image leaves only its printed characters.
  TextStyle end_style() const;

  const Screen& screen_;
  const TerminalCharset& charset_;
  Picture picture_ = Picture::kBraille;
  ImageStyle image_;
  FrontGrid text_front_;
  ImageFront image_front_;
  KittyEncoder kitty_;
  bool image_shown_ = false;  // the last frame showed an image
  FrontGrid scratch_;         // for the emergency text
};

}  // namespace platform
