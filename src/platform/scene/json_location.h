#pragma once
// Where in a JSON text a value sits, for error messages. The good path keeps only a stack of keys
// and indices; the line is worked out by re-reading the text once an error is found.

#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace airtime::scene_detail {

using Json = nlohmann::json;

struct JsonToken {
  std::string_view key;  // object member (views into the parsed document's keys)
  size_t index = 0;      // array element, when isIndex
  bool isIndex = false;
};

// 1-based line of the member or element at `pointer` (its key when it is a member), 0 if not found.
int LineOf(std::string_view text, const std::vector<JsonToken>& pointer);

// Scene text nested deeper than this is refused before parsing, so the recursive readers of scene
// objects, records and arrays cannot exhaust the stack (a child object is three levels).
inline constexpr int kMaxSceneJsonDepth = 192;

// Parses `text` (comments allowed). On a syntax error returns false and sets `line` and `message`
// (nlohmann's explanation without its position prefix). `prune`, when given, sees every parse
// event after the checks and drops the value just read by returning false.
using JsonPrune = std::function<bool(Json::parse_event_t event, Json& parsed)>;
bool ParseJsonText(std::string_view text, Json& out, int& line, std::string& message, const JsonPrune& prune = nullptr);

}  // namespace airtime::scene_detail
