#include "platform/scene/json_location.h"

#include <iterator>
#include <unordered_set>

#include "platform/data/json.h"
#include "platform/data/text_position.h"

namespace airtime::scene_detail {
namespace {

// Reads like a plain character pointer but publishes how far the parser has read.
struct TrackingIterator {
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  const char* at;
  const char** readUpTo;

  reference operator*() const { return *at; }
  TrackingIterator& operator++() {
    *readUpTo = ++at;
    return *this;
  }
  TrackingIterator operator++(int) {
    TrackingIterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const TrackingIterator& other) const { return at == other.at; }
};

// Follows the parse with a stack of keys and indices and notes the line where `target` starts.
// A value event comes right after its last character is read (numbers read one past their end, so
// the character before the read position is the one that counts).
class LineFinder final : public nlohmann::json_sax<Json> {
 public:
  LineFinder(std::string_view text, const std::vector<JsonToken>& target, const char** readUpTo)
      : text_(text), target_(target), readUpTo_(readUpTo) {}
  int Line() const { return line_; }

  bool null() override { return Scalar(); }
  bool boolean(bool) override { return Scalar(); }
  bool number_integer(number_integer_t) override { return Scalar(); }
  bool number_unsigned(number_unsigned_t) override { return Scalar(); }
  bool number_float(number_float_t, const string_t&) override { return Scalar(); }
  bool string(string_t&) override { return Scalar(); }
  bool binary(binary_t&) override { return Scalar(); }
  bool start_object(std::size_t) override { return Open(false); }
  bool start_array(std::size_t) override { return Open(true); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool key(string_t& name) override {
    frames_.back().key = name;
    if (frames_.size() == target_.size() && PrefixMatches(frames_.size() - 1) && !target_.back().isIndex &&
        target_.back().key == name)
      return Found();
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  struct Frame {
    bool isArray;
    size_t index = 0;
    std::string key;
  };

  bool Matches(size_t i) const {
    const JsonToken& t = target_[i];
    const Frame& f = frames_[i];
    return t.isIndex ? (f.isArray && f.index == t.index) : (!f.isArray && f.key == t.key);
  }
  bool PrefixMatches(size_t count) const {
    for (size_t i = 0; i < count; ++i)
      if (!Matches(i)) return false;
    return true;
  }
  bool AtTarget() const { return frames_.size() == target_.size() && PrefixMatches(frames_.size()); }
  bool Found() {
    size_t read = static_cast<size_t>(*readUpTo_ - text_.data());
    line_ = PositionAt(text_, read == 0 ? 0 : read - 1).line;
    return false;  // stops the parse
  }
  void ValueDone() {
    if (!frames_.empty() && frames_.back().isArray) ++frames_.back().index;
  }
  bool Scalar() {
    if (AtTarget()) return Found();
    ValueDone();
    return true;
  }
  bool Open(bool isArray) {
    if (AtTarget()) return Found();
    frames_.push_back(Frame{isArray, 0, {}});
    return true;
  }
  bool Close() {
    frames_.pop_back();
    ValueDone();
    return true;
  }

  std::string_view text_;
  const std::vector<JsonToken>& target_;
  const char** readUpTo_;
  std::vector<Frame> frames_;
  int line_ = 0;
};

}  // namespace

int LineOf(std::string_view text, const std::vector<JsonToken>& pointer) {
  if (pointer.empty()) return text.empty() ? 0 : 1;
  const char* readUpTo = text.data();
  TrackingIterator first{text.data(), &readUpTo};
  TrackingIterator last{text.data() + text.size(), &readUpTo};
  LineFinder finder(text, pointer, &readUpTo);
  Json::sax_parse(first, last, &finder, nlohmann::detail::input_format_t::json, true, true);
  return finder.Line();
}

bool ParseJsonText(std::string_view text, Json& out, int& line, std::string& message, const JsonPrune& prune) {
  if (size_t deep = FindNestingDeeperThan(text, kMaxSceneJsonDepth); deep != std::string_view::npos) {
    line = PositionAt(text, deep).line;
    message = "nesting deeper than " + std::to_string(kMaxSceneJsonDepth) + " levels";
    return false;
  }
  // The parser takes a NUL byte for the end of the text and would ignore whatever follows it.
  if (size_t nul = text.find('\0'); nul != std::string_view::npos) {
    line = PositionAt(text, nul).line;
    message = "a NUL byte in the text";
    return false;
  }
  // A repeated key would silently drop the first value ("objects" twice loses half a scene).
  std::vector<std::unordered_set<std::string>> keys;
  std::string repeated;
  auto noteKeys = [&](int, Json::parse_event_t event, Json& parsed) {
    if (event == Json::parse_event_t::object_start) {
      keys.emplace_back();
    } else if (event == Json::parse_event_t::object_end) {
      keys.pop_back();
    } else if (event == Json::parse_event_t::key && !keys.empty() && repeated.empty() &&
               !keys.back().insert(parsed.get<std::string>()).second) {
      repeated = parsed.get<std::string>();
    }
    return !prune || prune(event, parsed);
  };
  try {
    out = Json::parse(text.begin(), text.end(), noteKeys, true, true);
    if (repeated.empty()) return true;
    line = 0;
    message = "the key \"" + repeated + "\" appears twice in one object";
    return false;
  } catch (const Json::parse_error& e) {
    // e.byte counts from 1 and points at the last character read.
    line = PositionAt(text, e.byte == 0 ? 0 : e.byte - 1).line;
    message = e.what();
    size_t at = message.find("parse error");
    size_t colon = at == std::string::npos ? std::string::npos : message.find(": ", at);
    if (colon != std::string::npos) message = message.substr(colon + 2);
    return false;
  } catch (const Json::exception& e) {
    // A number too large for a double ("1e400") is not a syntax error to the parser but must not
    // escape either; it carries no position.
    line = 0;
    message = e.what();
    if (size_t bracket = message.find("] "); bracket != std::string::npos) message = message.substr(bracket + 2);
    return false;
  }
}

}  // namespace airtime::scene_detail
