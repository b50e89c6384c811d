#pragma once
// Builds an insertion-ordered Json value from parser events in linear time. The ordered object's own
// insert searches its members one by one, which makes a file with many keys load in quadratic time;
// this builder appends members and finds repeated keys through a hash index instead.

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/data/json.h"

namespace airtime::json_detail {

class OrderedJsonBuilder final : public nlohmann::json_sax<Json> {
 public:
  explicit OrderedJsonBuilder(Json& root) : root_(root) {}

  // Set when the parser stopped on an error: where (1-based byte past the fault) and why.
  size_t errorByte = 0;
  std::string errorMessage;

  bool null() override { return Add(Json(nullptr)); }
  bool boolean(bool v) override { return Add(Json(v)); }
  bool number_integer(number_integer_t v) override { return Add(Json(v)); }
  bool number_unsigned(number_unsigned_t v) override { return Add(Json(v)); }
  bool number_float(number_float_t v, const string_t&) override { return Add(Json(v)); }
  bool string(string_t& v) override { return Add(Json(std::move(v))); }
  bool binary(binary_t& v) override { return Add(Json::binary(std::move(v))); }
  bool start_object(std::size_t) override { return Open(Json::object()); }
  bool key(string_t& k) override {
    key_ = std::move(k);
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(Json::array()); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override;

 private:
  struct Frame {
    Json* value;
    std::unordered_map<std::string, size_t> keys;  // member name -> its index, for objects
  };

  // Places `v` where the parser is (the root, the open array, or the open object under key_) and
  // returns where it went.
  Json* Place(Json&& v);
  bool Add(Json&& v) { return Place(std::move(v)) != nullptr; }
  bool Open(Json&& container);
  bool Close() {
    frames_.pop_back();
    return true;
  }

  Json& root_;
  std::vector<Frame> frames_;
  std::string key_;
};

}  // namespace airtime::json_detail
