/*
 * Attaches each parsed value to the innermost open container, the last entry of frames_. Opening a
 * container places it empty and pushes a frame pointing at it; later values fill it in place until
 * Close pops it. A parent gains no members while its child is open, so those pointers stay valid.
 */
#include "platform/data/ordered_json_builder.h"

namespace airtime::json_detail {

bool OrderedJsonBuilder::parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
  errorMessage = ex.what();
  // Other exception kinds carry no byte, so errorByte stays 0 for them.
  if (const auto* parse = dynamic_cast<const nlohmann::detail::parse_error*>(&ex)) errorByte = parse->byte;
  return false;
}

Json* OrderedJsonBuilder::Place(Json&& v) {
  if (frames_.empty()) {
    root_ = std::move(v);
    return &root_;
  }
  Frame& top = frames_.back();
  if (top.value->is_array()) {
    auto& array = top.value->get_ref<Json::array_t&>();
    array.push_back(std::move(v));
    return &array.back();
  }
  auto& members = top.value->get_ref<Json::object_t&>();
  // A repeated key keeps its first place and takes the last value, as the plain parser does.
  auto [it, added] = top.keys.try_emplace(key_, members.size());
  // For {"a":1,"b":2,"a":3} the third value finds index 0, giving a:3, b:2.
  if (!added) {
    auto member = members.begin() + static_cast<std::ptrdiff_t>(it->second);
    member->second = std::move(v);
    return &member->second;
  }
  members.emplace_back(std::move(key_), std::move(v));
  return &members.back().second;
}

bool OrderedJsonBuilder::Open(Json&& container) {
  Json* placed = Place(std::move(container));
  frames_.push_back(Frame{placed, {}});
  return true;
}

}  // namespace airtime::json_detail
