/*
 * Turns the plot on the screen and the numbers behind it into a pair of files, a picture and a
 * table, and reports the outcome in a one-line note on the screen. The saving functions wrap
 * screen and data in content objects that write themselves to a descriptor, derive a stem from the
 * title and publish both under it. PlotSaving carries the next file number and the cells under the
 * note from one call to the next. A note still showing must be taken off before another save, or
 * it would be kept as background and drawn into the picture.
 */
#include "viewer/files/plot_file.h"

#include <cerrno>
#include <cstddef>

#include "platform/screen/text.h"
#include "viewer/files/plot_csv.h"
#include "viewer/files/plot_png.h"

namespace viewer {

using platform::FileContent;
using platform::FileStem;
using platform::Published;

namespace {

// Holds only a reference and encodes the screen when write_to runs, so the picture shows whatever
// is on the screen at that moment.
class PictureFile final : public FileContent {
 public:
  explicit PictureFile(const platform::Screen& screen) : screen_(screen) {}
  std::string_view extension() const override { return ".png"; }
  int write_to(int fd) const override { return write_plot_png(fd, screen_); }

 private:
  const platform::Screen& screen_;
};

class PointsFile final : public FileContent {
 public:
  explicit PointsFile(const PlotRequest& request) : request_(request) {}
  std::string_view extension() const override { return ".csv"; }
  int write_to(int fd) const override { return write_points_csv(fd, request_); }

 private:
  const PlotRequest& request_;
};

class CurveFile final : public FileContent {
 public:
  // The span does not own the samples; they must stay alive until the files are published.
  CurveFile(double tend, std::span<const double> samples) : tend_(tend), samples_(samples) {}
  std::string_view extension() const override { return ".csv"; }
  int write_to(int fd) const override { return write_curve_csv(fd, tend_, samples_); }

 private:
  double tend_;
  std::span<const double> samples_;
};

// Explicit ASCII ranges, independent of the locale; they also make the cast to char in
// plot_file_stem lossless.
bool kept_in_name(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') ||
         c == U'-' || c == U'_';
}

// Keeps the cells of the line and the cursor, to be put back.
void keep_cells(const platform::Screen& screen, PlotSaving& saving) {
  saving.row = screen.row();
  saving.col = screen.col();
  for (int c = 0; c < kNoteColumns; ++c) saving.cells[c] = keep_cell(screen, kNoteRow, c + 1);
}

}  // namespace

bool is_save_key(std::string_view key) {
  return key == "S" || key == "s";
}

// Each code point gives one character, however many bytes it takes: "a/b é" becomes "a_b__".
platform::FileStem plot_file_stem(std::string_view title, std::string_view program) {
  FileStem stem;
  std::size_t pos = 0;
  while (pos < title.size() && stem.length < kMaxStemLength) {
    const char32_t c = platform::next_code_point(title, pos);
    stem.text[stem.length++] = kept_in_name(c) ? static_cast<char>(c) : '_';
  }
  // Only an empty title falls back to the program's name; a title of nothing but replaced
  // characters stays a row of underscores.
  if (stem.length == 0) {
    stem.length = std::min(program.size(), kMaxStemLength);
    program.copy(stem.text.data(), stem.length);
  }
  return stem;
}

std::string_view not_saved_reason(int error) {
  switch (error) {
    case EROFS:
      return "read-only";
    case EACCES:
    case EPERM:
      return "no access";
    case ENOSPC:
    case EDQUOT:
      return "disk full";
    case EFBIG:
      return "file too big";
    case EEXIST:
      return "no free name";
    case ENOENT:
      return "no folder";
    case ENOMEM:
      return "no memory";
    default:
      return "write error";
  }
}

namespace {

// Publishes the files under the stem and shows the line.
void save_files(console::Console& console, PlotSaving& saving, const FileStem& stem,
                std::span<const FileContent* const> files) {
  platform::Screen& screen = console.screen();
  // Published before the note is printed, so that the note is not in the picture.
  const Published published = publish_new_files(stem.view(), files, saving.next_number);

  std::array<char, 64> line;
  std::size_t length = 0;
  const auto append = [&](std::string_view text) {
    // length grows by no more than what is left of kNoteColumns, so the subtraction cannot wrap; a
    // long file name loses its tail.
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(kNoteColumns) - length);
    text.copy(line.data() + length, n);
    length += n;
  };
  if (published.error == 0) {
    // Advanced only on success; after a failure the next save starts from the same number.
    saving.next_number = published.number + 1;
    append("Saved ");
    append(published.name.view());
  } else {
    append("Not saved: ");
    append(not_saved_reason(published.error));
  }
  keep_cells(screen, saving);
  saving.note_shown = true;
  console.locate(kNoteRow, 1);
  console.print_text(std::string_view(line.data(), length), console::Ending::kNewline);
}

}  // namespace

void save_plot(console::Console& console, PlotSaving& saving, const ViewerProfile& profile,
               const PlotRequest& request) {
  const PictureFile picture(console.screen());
  const PointsFile points(request);
  const std::array<const FileContent*, 2> files{&picture, &points};
  save_files(console, saving, plot_file_stem(request.title, profile.program), files);
}

void save_curve_page(console::Console& console, PlotSaving& saving, const ViewerProfile& profile,
                     std::string_view title, std::string_view suffix, double tend,
                     std::span<const double> samples) {
  const PictureFile picture(console.screen());
  const CurveFile curve(tend, samples);
  const std::array<const FileContent*, 2> files{&picture, &curve};
  FileStem stem = plot_file_stem(title, profile.program);
  // The suffix after the stem, within the stem's room.
  const std::size_t room = stem.text.size() - stem.length;
  // The room is that of the whole array, not kMaxStemLength, and a longer suffix is cut. It
  // bypasses kept_in_name, so callers must pass characters fit for a file name.
  const std::size_t n = suffix.size() < room ? suffix.size() : room;
  suffix.copy(stem.text.data() + stem.length, n);
  stem.length += n;
  save_files(console, saving, stem, files);
}

void take_note_off(platform::Screen& screen, PlotSaving& saving) {
  // Without this check a second call would put outdated cells over newer output and move the
  // cursor.
  if (!saving.note_shown) return;
  saving.note_shown = false;
  for (int c = 0; c < kNoteColumns; ++c) put_back_cell(screen, kNoteRow, c + 1, saving.cells[c]);
  screen.locate(saving.row, saving.col);
}

}  // namespace viewer
