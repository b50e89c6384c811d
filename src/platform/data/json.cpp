/*
 * Turns JSON text into an ordered value or a message with a line and column, and values back into
 * text. ParseJson first scans the raw characters for excess nesting, then feeds parser events to
 * an OrderedJsonBuilder that fills the result. Errors go through Failure, which starts a fresh
 * result, so a half-built value is not returned.
 */
#include "platform/data/json.h"

#include "platform/data/ordered_json_builder.h"

namespace airtime {

// With maxDepth 2, [{"a":[1]}] gives 6, the offset of the third opening bracket.
size_t FindNestingDeeperThan(std::string_view text, int maxDepth) {
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') {
      // The character after a backslash is skipped, so an escaped quote does not end the string
      // early and expose brackets inside it.
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      size_t end = text.find("*/", i + 2);
      // Leaves i on the closing slash, which the loop's own increment then passes; an unclosed
      // comment ends the scan.
      i = end == std::string_view::npos ? text.size() : end + 1;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::string_view::npos;
}

namespace {

// nlohmann's messages start with "[json.exception.parse_error.101] parse error at line 1, column 5: ";
// the position is given separately, so keep only what went wrong.
std::string TrimParserMessage(const std::string& what) {
  size_t colon = what.find(": ");
  std::string rest = colon == std::string::npos ? what : what.substr(colon + 2);
  return rest;
}

JsonParseResult Failure(std::string_view text, std::string_view sourceName, size_t offset, const std::string& what) {
  JsonParseResult result;
  result.position = PositionAt(text, offset);
  result.error = std::string(sourceName) + ": " + DescribePosition(result.position) + ": " + what;
  return result;
}

}  // namespace

JsonParseResult ParseJson(std::string_view text, std::string_view sourceName, int maxDepth) {
  size_t deep = FindNestingDeeperThan(text, maxDepth);
  if (deep != std::string_view::npos)
    return Failure(text, sourceName, deep, "nesting deeper than " + std::to_string(maxDepth) + " levels");
  JsonParseResult result;
  json_detail::OrderedJsonBuilder builder(result.value);
  try {
    if (Json::sax_parse(text.begin(), text.end(), &builder)) return result;
  } catch (const std::exception& e) {
    return Failure(text, sourceName, 0, e.what());
  }
  // errorByte is 1-based and points just past the offending character.
  size_t offset = builder.errorByte > 0 ? builder.errorByte - 1 : 0;
  return Failure(text, sourceName, offset, TrimParserMessage(builder.errorMessage));
}

std::string WriteJson(const Json& value) { return value.dump(2, ' ', false, Json::error_handler_t::replace); }

const char* JsonTypeName(const Json& value) {
  switch (value.type()) {
    case Json::value_t::object:
      return "object";
    case Json::value_t::array:
      return "array";
    case Json::value_t::string:
      return "string";
    // Signed or unsigned storage is a library detail, so both are shown as an integer.
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "integer";
    case Json::value_t::number_float:
      return "number";
    case Json::value_t::boolean:
      return "boolean";
    case Json::value_t::null:
      return "null";
    default:
      return "binary";
  }
}

}  // namespace airtime
