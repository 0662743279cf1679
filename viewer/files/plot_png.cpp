#include "viewer/files/plot_png.h"

#include <png.h>

#include <array>
#include <cerrno>
#include <csetjmp>

#include "platform/files/fd_write.h"

namespace viewer {

namespace {

constexpr std::uint8_t kDark = 0;
constexpr std::uint8_t kWhite = 255;
// Lines (the axes, the grid, rays) halfway between, as a terminal shows them dimmer.
constexpr std::uint8_t kGrey = 128;

// What the callbacks of libpng share: the descriptor, and the errno of the first failure.
struct PngTarget {
  int fd;
  int error;
};

void write_bytes(png_structp png, png_bytep data, png_size_t size) {
  auto* target = static_cast<PngTarget*>(png_get_io_ptr(png));
  errno = 0;
  if (platform::write_all(target->fd, reinterpret_cast<const char*>(data), size)) return;
  target->error = errno != 0 ? errno : EIO;
  png_error(png, "write failed");
}

void flush_nothing(png_structp) {}

// libpng's own failures (its memory) end the writing; nothing is printed.
void fail(png_structp png, png_const_charp) {
  auto* target = static_cast<PngTarget*>(png_get_error_ptr(png));
  if (target->error == 0) target->error = ENOMEM;
  png_longjmp(png, 1);
}

void warn_nothing(png_structp, png_const_charp) {}

// One row of the picture from plane row y: every pixel twice.
void picture_row(const platform::Screen& screen, int y, std::array<png_byte, kPictureWidth>& row) {
  for (int x = 0; x < platform::kPixelWidth; ++x) {
    const std::uint8_t shade = plot_pixel_shade(screen, x, y);
    for (int k = 0; k < kPictureScaleX; ++k) row[x * kPictureScaleX + k] = shade;
  }
}

}  // namespace

std::uint8_t plot_pixel_shade(const platform::Screen& screen, int x, int y) {
  if (!screen.pixel(x, y)) return kWhite;
  return screen.line_pixel(x, y) ? kGrey : kDark;
}

// Only trivially destructible objects live here, since libpng leaves by longjmp on a failure.
int write_plot_png(int fd, const platform::Screen& screen) {
  PngTarget target{fd, 0};
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &target, fail, warn_nothing);
  if (png == nullptr) return ENOMEM;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return ENOMEM;
  }
  std::array<png_byte, kPictureWidth> row;
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    return target.error != 0 ? target.error : EIO;
  }
  png_set_write_fn(png, &target, write_bytes, flush_nothing);
  png_set_IHDR(png, info, kPictureWidth, kPictureHeight, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Four of every five rows repeat the one above: the filter Up turns them into zeros.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  png_write_info(png, info);
  for (int y = 0; y < platform::kPixelHeight; ++y) {
    picture_row(screen, y, row);
    for (int k = 0; k < kPictureScaleY; ++k) png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return 0;
}

}  // namespace viewer
