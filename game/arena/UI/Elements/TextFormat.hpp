#pragma once
#include <string>

namespace UI::Elements {

// Fills the "{0}" placeholders of a designer's format text, as the window templates write them.
// A float is written in its shortest exact form (14.4, 12, 33.3); "{0:F1}" asks for fixed decimals.
std::string FormatText(const std::string& format, float value);
std::string FormatText(const std::string& format, int value);

} // namespace UI::Elements
