/*
 * Turns landmark and damping results into lines of text, a page at a time. The two page functions
 * fill the caller's array from index 0 and return how many lines they used. Each landmark or
 * damping point becomes one line: a padded keyword, then its fields or a short phrase in their
 * place. Numbers are first formatted into a small LineText of their own, then copied into the
 * line. Nothing is shared between calls, so they can come in any order.
 */
#include "polepath/landmarks/landmark_lines.h"

#include <cstdint>

namespace polepath::landmarks {

namespace {

// The keyword from column 2, in a field of ten.
void put_keyword(LineWriter& out, std::string_view keyword) {
  out.put(' ');
  out.put(keyword);
  // The longest keyword used here has nine letters, so at least one blank parts it from the first
  // field.
  for (size_t i = keyword.size(); i < 10; ++i) out.put(' ');
}

// "NAME = value", with two blanks before it unless it is the first field.
void put_field(LineWriter& out, char name, const LineText& value, bool first = false) {
  if (!first) out.put("  ");
  out.put(name);
  out.put(" = ");
  out.put(value);
}

std::string_view keyword_of(LandmarkKind kind) {
  switch (kind) {
    case LandmarkKind::kPole:
      return "Pole";
    case LandmarkKind::kZero:
      return "Zero";
    case LandmarkKind::kFixed:
      return "Fixed";
    case LandmarkKind::kCentroid:
      return "Centroid";
    case LandmarkKind::kAsymptote:
      return "Asymptote";
    case LandmarkKind::kBreakaway:
      return "Breakaway";
    case LandmarkKind::kCrossing:
      return "Crossing";
    case LandmarkKind::kDeparture:
      return "Departure";
    case LandmarkKind::kArrival:
      return "Arrival";
    case LandmarkKind::kStable:
      return "Stable";
  }
  // Reached only by a value outside the enumerators above; the line then starts with blanks alone.
  return "";
}

// `v` is not read for an infinite end, so it need not hold anything meaningful there.
void put_gain_end(LineWriter& out, bool infinite, const ShownValue& v, std::string_view mark) {
  if (infinite) {
    out.put(mark);
  } else {
    out.put(value_text(v));
  }
}

// "K from v to v", an infinite end as -inf or +inf.
void put_gains(LineWriter& out, const Landmark& l) {
  out.put("K from ");
  put_gain_end(out, l.low_infinite, l.low, "-inf");
  out.put(" to ");
  put_gain_end(out, l.high_infinite, l.high, "+inf");
}

void put_fields(LineWriter& out, const Landmark& l) {
  switch (l.kind) {
    case LandmarkKind::kPole:
    case LandmarkKind::kZero:
    case LandmarkKind::kFixed:
      put_field(out, 'X', value_text(l.x), true);
      put_field(out, 'Y', value_text(l.y));
      return;
    case LandmarkKind::kCentroid:
      put_field(out, 'X', value_text(l.x), true);
      // The count is a plain integer, so it bypasses put_field, which takes formatted text.
      out.put("  Q = ");
      out.put_number(l.count);
      return;
    case LandmarkKind::kAsymptote:
      put_field(out, 'A', angle_text(l.angle), true);
      return;
    case LandmarkKind::kBreakaway:
    case LandmarkKind::kCrossing:
      put_field(out, 'X', value_text(l.x), true);
      put_field(out, 'Y', value_text(l.y));
      put_field(out, 'K', value_text(l.k));
      return;
    case LandmarkKind::kDeparture:
    case LandmarkKind::kArrival:
      put_field(out, 'X', value_text(l.x), true);
      put_field(out, 'Y', value_text(l.y));
      put_field(out, 'A', angle_text(l.angle));
      return;
    case LandmarkKind::kStable:
      put_gains(out, l);
      return;
  }
}

}  // namespace

// `digits` holds four significant digits as one integer and must lie in 0..9999, since its
// thousands become a single character. A negative value with digits 1234 and exponent -12 gives
// "-1.234E-12". A blank stands in for a plus sign, so both signs take the same width.
LineText value_text(const ShownValue& v) {
  LineText text;
  LineWriter out(text);
  out.put(v.negative ? '-' : ' ');
  const int digits = v.digits;
  out.put(static_cast<char>('0' + digits / 1000));
  out.put('.');
  out.put_number(digits % 1000, 3);
  out.put('E');
  out.put(v.exponent < 0 ? '-' : '+');
  // Widened before it is negated, so that the negation cannot overflow a narrower type.
  out.put_number(v.exponent < 0 ? -static_cast<std::int64_t>(v.exponent) : v.exponent, 2);
  return text;
}

LineText angle_text(const ShownAngle& a) {
  LineText digits;
  LineWriter out(digits);
  // The sign is kept apart from the magnitude, so -0.5 does not lose it when its whole part is 0.
  if (a.negative) out.put('-');
  out.put_number(a.thousandths / 1000);
  out.put('.');
  out.put_number(a.thousandths % 1000, 3);
  LineText text;
  LineWriter aligned(text);
  // Right-aligned in eight characters: 45125 gives "45.125" after two blanks. A longer text is not
  // cut but marked: a negative 1234567 gives "%-1234.567".
  for (int i = digits.length; i < 8; ++i) aligned.put(' ');
  if (digits.length > 8) aligned.put('%');
  aligned.put(digits);
  return text;
}

LineText landmark_line(const Landmark& landmark) {
  LineText text;
  LineWriter out(text);
  put_keyword(out, keyword_of(landmark.kind));
  // The form is looked at before any value: the fields are read only for kValues, and the gains
  // also for kAlongAxis.
  switch (landmark.form) {
    case LineForm::kValues:
      put_fields(out, landmark);
      break;
    case LineForm::kNotDecided:
      out.put("not decided");
      break;
    case LineForm::kAlongAxis:
      out.put("along the axis  ");
      put_gains(out, landmark);
      break;
    case LineForm::kNone:
      out.put("none");
      break;
  }
  return text;
}

LineText damping_line(const DampingPoint& point) {
  LineText text;
  LineWriter out(text);
  put_keyword(out, "Damping");
  // An undecided point shows none of its values.
  if (!point.decided) {
    out.put("not decided");
    return text;
  }
  put_field(out, 'X', value_text(point.x), true);
  put_field(out, 'Y', value_text(point.y));
  put_field(out, 'K', value_text(point.k));
  put_field(out, 'W', value_text(point.w));
  return text;
}

LineText no_locus_line(PageStatus status) {
  LineText text;
  LineWriter out(text);
  switch (status) {
    case PageStatus::kNumeratorZero:
      out.put(" No locus: N(s) is zero");
      break;
    case PageStatus::kDenominatorZero:
      out.put(" No locus: D(s) is zero");
      break;
    case PageStatus::kConstantGain:
      out.put(" No locus: G(s) is a constant");
      break;
    // A page with landmarks has no such message, and the result stays empty; the callers here test
    // the status first.
    case PageStatus::kLandmarks:
      break;
  }
  return text;
}

int landmark_page_lines(const LandmarkPage& page, std::array<LineText, kMaxPageLines>& out) {
  if (page.status != PageStatus::kLandmarks) {
    out[0] = no_locus_line(page.status);
  } else {
    out[0] = {};
    LineWriter(out[0]).put(kGainsLine);
  }
  for (int i = 0; i < page.count; ++i) out[i + 1] = landmark_line(page.lines[i]);
  return page.count + 1;
}

int damping_page_lines(const DampingPage& page, std::array<LineText, kMaxDampingLines>& out) {
  if (page.status != PageStatus::kLandmarks) {
    out[0] = no_locus_line(page.status);
    return 1;
  }
  // No lines at all here, and `out` is left untouched.
  if (page.ray == RayStatus::kOutOfRange) return 0;
  // Along the ray takes precedence over the points: they are not listed even if `count` is above
  // 0.
  if (page.ray == RayStatus::kAlongRay || page.count == 0) {
    LineText text;
    LineWriter line(text);
    put_keyword(line, "Damping");
    line.put(page.ray == RayStatus::kAlongRay ? "along the ray" : "none");
    out[0] = text;
    return 1;
  }
  for (int i = 0; i < page.count; ++i) out[i] = damping_line(page.points[i]);
  return page.count;
}

}  // namespace polepath::landmarks
