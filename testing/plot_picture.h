// The plot's saved picture held against the Screen it was saved from, read by the PNG reader of
// the tests: pixel (X, Y) of the picture is the plane's pixel (X / 2, Y / 5), black where a
// point or text set it, mid-grey where only lines did, white where it is clear.
#pragma once

#include <string>
#include <string_view>

#include "platform/screen/screen.h"

namespace testing_support {

// "" when the file is a 1280 x 1000 grey PNG of exactly the screen; else what is wrong: the
// reader's fault, the size, or how many pixels differ and the first of them.
std::string plot_picture_differences(std::string_view png, const platform::Screen& screen);

}  // namespace testing_support
