#pragma once
// JSON text for save files, preferences and scene files, on nlohmann/json.
//
// `Json` keeps object members in insertion order, so a record written member by member comes out
// in declaration order. `WriteJson` always pretty-prints with the same indent, so equal values give
// byte-identical text (the save file's digest depends on that).

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/data/text_position.h"

namespace airtime {

using Json = nlohmann::ordered_json;

// Deeper nesting than this is refused before parsing, so hostile input cannot exhaust the stack of
// any recursive walk over the parsed value.
inline constexpr int kMaxJsonDepth = 64;

struct JsonParseResult {
  Json value;             // null when parsing failed
  std::string error;      // empty on success; otherwise "<source>: line L, column C: <what was wrong>"
  TextPosition position;  // where the error was found, when known
  bool Ok() const { return error.empty(); }
};

// The offset of the first bracket that opens nesting level maxDepth + 1, or npos. Brackets inside
// strings and comments do not count; malformed text is left to the parser.
size_t FindNestingDeeperThan(std::string_view text, int maxDepth);

// Parses UTF-8 JSON text. `sourceName` (usually a file name) starts every error message.
// Never throws; invalid UTF-8, syntax errors, trailing garbage and nesting deeper than `maxDepth`
// are all reported through the result.
JsonParseResult ParseJson(std::string_view text, std::string_view sourceName = "JSON", int maxDepth = kMaxJsonDepth);

// Pretty-printed text: 2-space indent, one member per line, no trailing newline, UTF-8 output
// (invalid UTF-8 in strings is replaced by U+FFFD rather than throwing).
std::string WriteJson(const Json& value);

// The name of a value's JSON type as an error message should show it: "object", "array",
// "string", "integer", "number", "boolean", "null".
const char* JsonTypeName(const Json& value);

}  // namespace airtime
