#pragma once
// Level selection: each won level's tile shows its best medal and best time ("GOLD 0:34.4") from the
// records file, on a line of its own along the tile's top. Sits beside the level selection's
// controller and only adds the lines once the tiles are set up; it changes nothing of theirs.

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace airtime {

template <typename T>
class TypeBuilder;

class LevelTileRecords final : public Component {
 public:
  static void Describe(TypeBuilder<LevelTileRecords>& t);
  const char* TypeName() const override { return "LevelTileRecords"; }

  Ref<GameObject> normalTiles;  // the tiles are named by their level number, anywhere below
  Ref<GameObject> megaTiles;    // its direct children are the mega-ramp tiles, first level 36
  static constexpr int kFirstMegaLevel = 36;

 protected:
  void LateUpdate() override;

 private:
  void Decorate(GameObject& tile, int family, int level);
  bool done_ = false;
};

}  // namespace airtime
