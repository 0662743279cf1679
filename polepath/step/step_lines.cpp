/*
 * Turns a StepPage into text, one line per entry of the caller's array. step_page_lines wraps that
 * array in a Lines, whose writing methods each claim the next entry, and the page's status picks
 * what follows K. The count of claimed entries is the only state and becomes the return value, so
 * the order of calls is the order on the page.
 */
#include "polepath/step/step_lines.h"

namespace polepath::step {

namespace {

using landmarks::LineWriter;

class Lines {
 public:
  explicit Lines(std::array<LineText, kMaxStepLines>& out) : out_(out) {}

  // "LABEL  = " and the value's text.
  void field(std::string_view label, std::string_view value) {
    LineWriter line(next());
    line.put(label);
    // A label of six characters or more gets no padding and is not cut, so a longer one would push
    // its equals sign out of line.
    for (std::size_t i = label.size(); i < 6; ++i) line.put(' ');
    line.put(" = ");
    line.put(value);
  }
  void figure(std::string_view label, const Figure& f) {
    field(label,
          f.form == FigureForm::kValue ? landmarks::value_text(f.value).view() : form_text(f.form));
  }
  void percent(std::string_view label, const PercentFigure& f) {
    field(label,
          f.form == FigureForm::kValue ? landmarks::angle_text(f.value).view() : form_text(f.form));
  }
  void text(std::string_view words) { LineWriter(next()).put(words); }
  int count() const { return count_; }

 private:
  static std::string_view form_text(FigureForm form) {
    return form == FigureForm::kDash ? "-" : "not decided";
  }
  LineText& next() {
    // Once all 13 entries are taken the count stays put and the last one is cleared and reused, so
    // a surplus line overwrites text instead of running past the array. The longest page takes 12:
    // K, the stability line, seven figures and three axes.
    LineText& line = out_[count_ < kMaxStepLines ? count_++ : kMaxStepLines - 1];
    line = {};
    return line;
  }
  std::array<LineText, kMaxStepLines>& out_;
  int count_ = 0;
};

void axes_lines(Lines& lines, const StepPage& page) {
  lines.figure("Tend", page.tend);
  lines.figure("Ymin", page.ymin);
  lines.figure("Ymax", page.ymax);
}

}  // namespace

int step_page_lines(const StepPage& page, std::string_view gain,
                    std::array<LineText, kMaxStepLines>& out) {
  Lines lines(out);
  lines.field("K", gain);
  if (page.hidden_unstable) lines.text("not internally stable");
  switch (page.status) {
    case StepStatus::kFigures:
      lines.figure("Final", page.final_value);
      lines.figure("Rise", page.rise);
      lines.figure("PeakT", page.peak_t);
      lines.figure("PeakY", page.peak_y);
      lines.percent("OS %", page.overshoot);
      lines.percent("US %", page.undershoot);
      lines.figure("Settle", page.settle);
      axes_lines(lines, page);
      break;
    case StepStatus::kUnstable:
    case StepStatus::kOnAxis:
      // Written as a fixed word, so final_value is not read for these two statuses.
      lines.field("Final", "none");
      lines.text(page.status == StepStatus::kUnstable ? "unstable" : "on the jw-axis");
      axes_lines(lines, page);
      break;
    case StepStatus::kZeroOutput:
      lines.figure("Final", page.final_value);
      lines.text("y = 0 for all t");
      axes_lines(lines, page);
      break;
    case StepStatus::kImproper:
      lines.text("impulse at t = 0");
      break;
    case StepStatus::kNoLoop:
      lines.text("no closed loop");
      break;
    case StepStatus::kNotDecided:
      lines.text("not decided");
      break;
  }
  return lines.count();
}

}  // namespace polepath::step
