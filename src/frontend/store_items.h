#pragma once
// What each store item does, by its ItemKey: the kind of effect, the slot it is worn in, whether
// it is used up, and the words the store shows for it. The store sells what the scene lists; the
// keys below are the ones the game knows how to grant.

#include <optional>
#include <string>

#include "platform/core/math.h"

namespace airtime {

enum class ItemKind {
  Paint,   // the car's body colour, in vehicle selection and in the level
  Decal,   // racing stripes over the body
  Trail,   // a trail of puffs behind the car; used up, one per level started
  Camera,  // a wider chase camera in the level
};

struct ItemEffect {
  ItemKind kind;
  const char* slot;   // the inventory slot it is worn in
  bool consumable;    // counted and used up; otherwise owned once
  Color color;        // paint, stripe or trail colour
  const char* gives;  // what the player gets, in the store's words ("Paints your car gold.")
};

// The effect of `key`, or nothing for a key the game does not know.
std::optional<ItemEffect> ItemEffectOf(const std::string& key);

}  // namespace airtime
