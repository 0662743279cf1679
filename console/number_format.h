// The number formats of the console, as pure functions. Rounding is half away from zero on the
// exact binary value of the float; zero of either sign prints with a blank sign.
#pragma once

#include <string>
#include <string_view>

namespace console {

// Free format: a blank (a minus below zero), the value rounded to 7 significant digits without
// trailing zeros, a trailing blank. Plain decimal without a 0 before the point, or d.dddE+dd
// when the exponent is above 7 or below -7 or the digits reach past the 7th place.
// 0.5 -> " .5 ", 100 -> " 100 ", 1E7 -> " 1E+07 ", -1.5E-8 -> "-1.5E-08 ".
std::string format_free(float value);

// A value through one of the masks "####.###", "##.###^^^^" and "  ##.###^^^^ ". A value too
// wide for "####.###" is printed in full with three decimals after "%". Any other mask text
// is printed as "%" and the free format.
std::string format_using(std::string_view mask, float value);

// A value computed in double through the same masks, rounded once from its own digits (not
// first to float): "##.###^^^^" also shows a value beyond the float range, with three exponent
// digits from 1E+100 on.
std::string format_using_double(std::string_view mask, double value);

}  // namespace console
