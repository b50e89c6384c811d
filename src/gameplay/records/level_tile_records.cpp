/*
 * Puts a medal and best-time label on the tiles of won levels, once, in the first LateUpdate.
 * Normal tiles are the buttons under one panel and take their level from the object's name; mega
 * tiles are the direct children of the other and take it from their order. Decorate looks up the
 * record, finds or creates the strip and its text child, and fills them in. Nothing clears done_,
 * so a record changed afterwards does not reach labels already drawn.
 */
#include "gameplay/records/level_tile_records.h"

#include <string>

#include "gameplay/records/level_records.h"
#include "gameplay/records/medals.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/present/ui/button.h"
#include "platform/present/ui/image.h"
#include "platform/present/ui/rect_transform.h"
#include "platform/present/ui/text.h"
#include "platform/scene/reflection.h"

namespace airtime {
namespace {

constexpr const char* kLineName = "Record";

Color MedalColour(Medal medal) {
  switch (medal) {
    case Medal::Gold:
      return Color{0.96f, 0.78f, 0.25f, 1};
    case Medal::Silver:
      return Color{0.80f, 0.83f, 0.87f, 1};
    case Medal::Bronze:
      return Color{0.85f, 0.52f, 0.25f, 1};
    case Medal::None:
      break;
  }
  return Color{1, 1, 1, 1};
}

// The whole number a tile is named by, or 0.
int NumberOf(const GameObject& tile) {
  const std::string& name = tile.Name();
  // Checking for digits first keeps std::stoi from throwing, and the limit of six characters keeps
  // the result at 999999 or less. A button with any other name gives 0, which LateUpdate skips.
  if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos || name.size() > 6) return 0;
  return std::stoi(name);
}

// Anchors and pivot are all at the top centre, so `position` is measured from the middle of the
// parent's top edge: {0, -8} leaves a gap of 8 above the strip.
void Place(GameObject& object, Vector2 position, Vector2 size) {
  RectTransform* rect = object.GetComponent<RectTransform>();
  if (!rect) rect = object.AddComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
  rect->pivot = {0.5f, 1.0f};
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
}

}  // namespace

void LevelTileRecords::Describe(TypeBuilder<LevelTileRecords>& t) {
  t.Field("normalTiles", &LevelTileRecords::normalTiles);
  t.Field("megaTiles", &LevelTileRecords::megaTiles);
}

void LevelTileRecords::LateUpdate() {
  if (done_) return;
  done_ = true;
  if (GameObject* panel = normalTiles.Get())
    for (Button* button : panel->GetComponentsInChildren<Button>(true))
      if (int level = NumberOf(button->GetGameObject())) Decorate(button->GetGameObject(), 1, level);
  if (GameObject* panel = megaTiles.Get()) {
    int level = kFirstMegaLevel;
    // The number advances for every child, with or without a record, so the order in the scene
    // decides the level: the third child is 36 + 2 = 38. Inserting or moving a child renumbers
    // those after it.
    for (Transform* child : panel->GetTransform().Children()) Decorate(child->Owner(), 2, level++);
  }
}

void LevelTileRecords::Decorate(GameObject& tile, int family, int level) {
  const LevelRecord record = LevelRecords::Current().Get(family, level);
  // An unwon level keeps its tile untouched; Get returns zeros for one that was never played.
  if (record.wins <= 0 || record.bestTime <= 0) return;
  const Medal medal = static_cast<Medal>(record.medal);
  // A dark rounded label across the tile's top with the line on it, readable on every tile colour
  // and inside the tile's rounded corners.
  Transform* kept = tile.GetTransform().Find(kLineName);
  GameObject* strip = kept ? &kept->Owner() : tile.GetScene()->CreateObject(kLineName);
  strip->GetTransform().SetParent(&tile.GetTransform(), false);
  Place(*strip, {0, -8}, {214, 34});
  // The background is set up only when the strip has no Image yet, so an existing one keeps its
  // look, while the text's size, colour and content are written every time.
  if (!strip->GetComponent<Image>()) {
    Image* back = strip->AddComponent<Image>();
    back->color = Color{0.04f, 0.08f, 0.14f, 0.85f};
    back->cornerRadius = 12;
  }
  Transform* label = strip->GetTransform().Find("Text");
  GameObject* line = label ? &label->Owner() : tile.GetScene()->CreateObject("Text");
  line->GetTransform().SetParent(&strip->GetTransform(), false);
  Place(*line, {0, 0}, {214, 34});
  Text* text = line->GetComponent<Text>();
  if (!text) text = line->AddComponent<Text>();
  text->fontSize = 26;
  text->color = MedalColour(medal);
  const std::string name = MedalName(medal);
  // Medal::None has an empty name, so a win without a medal reads "BEST 0:41.0" where a gold one
  // reads "GOLD 0:34.4".
  text->text = (name.empty() ? "BEST" : name) + " " + RaceTime(record.bestTime);
}

}  // namespace airtime
