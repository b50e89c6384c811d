#pragma once
// Turns a byte offset into a text into a 1-based line and column, for error messages.

#include <cstddef>
#include <string>
#include <string_view>

namespace airtime {

struct TextPosition {
  int line = 0;    // 1-based; 0 when unknown
  int column = 0;  // 1-based, counted in bytes from the start of the line
};

// Lines end at '\n'; an offset past the end is clamped to the end of the text.
TextPosition PositionAt(std::string_view text, size_t offset);

// "line L, column C", the form every parser error message of the engine uses.
std::string DescribePosition(TextPosition position);

}  // namespace airtime
