/*
 * Paginate stores the tiles and picks a page, and Next and Previous step from it. All of them end
 * in Show, which limits the page to the valid range before it updates tiles, arrows and label.
 */
#include "frontend/level_pager.h"

#include <algorithm>
#include <string>

namespace airtime {

void LevelPager::Describe(TypeBuilder<LevelPager>& t) {
  t.Field("perPage", &LevelPager::perPage);
  t.Field("previous", &LevelPager::previous);
  t.Field("next", &LevelPager::next);
  t.Field("label", &LevelPager::label);
  t.Operation("Next", &LevelPager::Next);
  t.Operation("Previous", &LevelPager::Previous);
}

// Rounds up, so a part-filled page counts: 11 tiles at 10 a page give (11 + 9) / 10 = 2. An empty
// list still gives 1, which keeps the clamp range in Show valid.
int LevelPager::Pages() const {
  const int per = std::max(1, perPage);
  return std::max(1, (static_cast<int>(tiles_.size()) + per - 1) / per);
}

void LevelPager::Paginate(const std::vector<Button*>& tiles, int index) {
  tiles_.assign(tiles.begin(), tiles.end());
  Show(std::max(0, index) / std::max(1, perPage));
}

void LevelPager::Next() { Show(page_ + 1); }

void LevelPager::Previous() { Show(page_ - 1); }

void LevelPager::Show(int page) {
  const int pages = Pages();
  page_ = std::clamp(page, 0, pages - 1);
  const int per = std::max(1, perPage);
  for (size_t i = 0; i < tiles_.size(); ++i)
    if (tiles_[i]) tiles_[i]->GetGameObject().SetActive(static_cast<int>(i) / per == page_);
  if (previous) previous->SetActive(page_ > 0);
  if (next) next->SetActive(page_ < pages - 1);
  if (label) label->text = pages > 1 ? std::to_string(page_ + 1) + " / " + std::to_string(pages) : "";
}

}  // namespace airtime
