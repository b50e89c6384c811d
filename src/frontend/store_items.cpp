/*
 * Finds what a store item does by searching a small fixed table for its key.
 */
#include "frontend/store_items.h"

#include <array>
#include <string_view>

namespace airtime {
namespace {

struct Entry {
  std::string_view key;
  ItemEffect effect;
};

// The three paints share one slot; the other items have a slot each. The array's size is written
// out, so a new entry means raising the 6 as well.
const std::array<Entry, 6> kItems{{
    {"paint_gold", {ItemKind::Paint, "paint", false, Color::FromBytes(255, 193, 7), "Paints your car gold."}},
    {"paint_midnight",
     {ItemKind::Paint, "paint", false, Color::FromBytes(40, 53, 147), "Paints your car midnight blue."}},
    {"paint_lime", {ItemKind::Paint, "paint", false, Color::FromBytes(118, 255, 3), "Paints your car lime green."}},
    {"decal_stripes",
     {ItemKind::Decal, "decal", false, Color::FromBytes(245, 245, 245), "Two white racing stripes over your car."}},
    {"trail_sparks",
     {ItemKind::Trail, "trail", true, Color::FromBytes(255, 112, 67),
      "A glowing trail behind your car: one level each."}},
    {"camera_wide", {ItemKind::Camera, "camera", false, Colors::White, "A wider chase camera: see more of the jump."}},
}};

}  // namespace

// Keys match exactly, case included. The result is a copy, and its texts are string literals that
// outlive it.
std::optional<ItemEffect> ItemEffectOf(const std::string& key) {
  for (const Entry& e : kItems)
    if (e.key == key) return e.effect;
  return std::nullopt;
}

}  // namespace airtime
