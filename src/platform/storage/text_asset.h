#pragma once
// A text resource as loaded: the resource path it was asked for and its whole text.

#include <string>

namespace airtime {

struct TextAsset {
  std::string path;  // the resource path as asked for ("CrossPromotion/Developers/Halvenor")
  std::string text;  // the file's whole content, UTF-8
};

}  // namespace airtime
