/*
 * Joins path parts and checks relative names purely as text, without looking at the disk. The
 * yes-or-no guard is the reason function with an empty answer, so the two cannot disagree.
 */
#include "platform/storage/path.h"

namespace airtime {

std::string PathJoin(std::string_view base, std::string_view name) {
  if (base.empty()) return std::string(name);
  if (name.empty()) return std::string(base);
  // Joining "data//" and "/a" gives "data/a"; a base of "/" keeps its slash and gets no second
  // one.
  std::string joined(base);
  while (joined.size() > 1 && joined.back() == '/') joined.pop_back();
  size_t skip = 0;
  while (skip < name.size() && name[skip] == '/') ++skip;
  if (joined != "/") joined += '/';
  joined.append(name.substr(skip));
  return joined;
}

std::string UnsafeNameReason(std::string_view name) {
  if (name.empty()) return "is empty";
  if (name.find('\0') != std::string_view::npos) return "contains a NUL character";
  if (name.front() == '/') return "is an absolute path";
  if (name.back() == '/') return "ends with '/'";
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    if (part.empty()) return "has an empty path component";
    // Whole components are compared, so "a/../b" is refused while "..a" passes.
    if (part == "..") return "contains \"..\"";
    start = end + 1;
  }
  return {};
}

bool IsSafeRelativeName(std::string_view name) { return UnsafeNameReason(name).empty(); }

}  // namespace airtime
