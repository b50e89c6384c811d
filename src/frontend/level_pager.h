#pragma once
// Shows a long grid of level tiles a page at a time: the tiles keep their places, the page's own are
// shown and the rest hidden; two arrow buttons turn the page and a label says which page it is.

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/present/ui/button.h"
#include "platform/present/ui/text.h"
#include "platform/scene/reflection.h"

namespace airtime {

class LevelPager final : public Component {
 public:
  static void Describe(TypeBuilder<LevelPager>& t);
  const char* TypeName() const override { return "LevelPager"; }

  int32_t perPage = 10;
  Ref<GameObject> previous;  // hidden on the first page
  Ref<GameObject> next;      // hidden on the last page
  Ref<Text> label;           // "2 / 3"

  // Takes the tiles in level order and opens the page holding tile `index` (the newest level).
  void Paginate(const std::vector<Button*>& tiles, int index);
  void Next();
  void Previous();
  int Page() const { return page_; }
  int Pages() const;

 private:
  void Show(int page);

  std::vector<Ref<Button>> tiles_;
  int page_ = 0;
};

}  // namespace airtime
