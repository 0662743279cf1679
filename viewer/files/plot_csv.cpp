#include "viewer/files/plot_csv.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <string_view>

#include "platform/files/fd_write.h"

namespace viewer {

namespace {

// to_chars gives the shortest text that reads back as the same float, in no locale.
char* put_value(float value, char* out) {
  return std::to_chars(out, out + 16, value).ptr;
}

// The same for a double, in at most 24 characters.
char* put_double(double value, char* out) {
  return std::to_chars(out, out + 24, value).ptr;
}

// Lines gathered in a block on the stack and written a block at a time.
class BlockWriter {
 public:
  explicit BlockWriter(int fd) : fd_(fd) {}
  char* room() {
    if (used_ + kMaxCsvLine > block_.size()) flush();
    return block_.data() + used_;
  }
  void add(std::size_t length) { used_ += length; }
  void add(std::string_view text) {
    char* out = room();
    text.copy(out, text.size());
    add(text.size());
  }
  // 0, or the errno of the first failed write.
  int flush() {
    if (used_ > 0 && error_ == 0) {
      errno = 0;
      if (!platform::write_all(fd_, block_.data(), used_)) error_ = errno != 0 ? errno : EIO;
    }
    used_ = 0;
    return error_;
  }

 private:
  int fd_;
  int error_ = 0;
  std::array<char, 4096> block_;
  std::size_t used_ = 0;
};

}  // namespace

std::size_t csv_point_line(const PlotPoint& point, bool with_k, char* out) {
  char* end = out;
  if (with_k) {
    end = put_value(point.k, end);
    *end++ = ',';
  }
  end = put_value(point.x, end);
  *end++ = ',';
  end = put_value(point.y, end);
  *end++ = '\n';
  return static_cast<std::size_t>(end - out);
}

int write_points_csv(int fd, const PlotRequest& request) {
  const bool with_k = request.mode == ReadoutMode::kLocus;
  BlockWriter writer(fd);
  writer.add(with_k ? std::string_view("K,X,Y\n") : std::string_view("X,Y\n"));
  for (int j = 1; j <= request.count; ++j)
    writer.add(csv_point_line(request.points[j], with_k, writer.room()));
  return writer.flush();
}

int write_curve_csv(int fd, double tend, std::span<const double> samples) {
  BlockWriter writer(fd);
  writer.add("T,Y\n");
  const std::size_t count = samples.size();
  for (std::size_t i = 0; i < count; ++i) {
    char* out = writer.room();
    char* end = put_double(count > 1 ? tend * static_cast<double>(i) / (count - 1) : 0, out);
    *end++ = ',';
    end = put_double(samples[i], end);
    *end++ = '\n';
    writer.add(static_cast<std::size_t>(end - out));
  }
  return writer.flush();
}

}  // namespace viewer
