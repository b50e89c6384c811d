#pragma once
// A headless engine in a temporary data directory with the process state of a fresh start (new
// GameManager, no save record, empty preferences, the main menu's ad skip unset), plus builders
// for the widgets the menu controllers are configured with.

#include <memory>
#include <string>

#include "persistence/save_data.h"
#include "platform/present/ui/button.h"
#include "platform/present/ui/image.h"
#include "platform/present/ui/sprite.h"
#include "platform/present/ui/text.h"
#include "platform/services/application.h"
#include "platform/services/url_launcher.h"
#include "tests/support/test_env.h"

namespace airtime::testing {

class FrontendTest : public EngineTest {
 protected:
  FrontendTest();
  ~FrontendTest() override;

  // A loaded save record, as the splash leaves it.
  SaveData& UseSave(int level = 1, int megaRampLevel = 1, int coins = 0);
  // Runs frames until `seconds` of game time have passed.
  void RunGameSeconds(double seconds);
  // The ad dispatcher has been asked for something (it makes the first network's controller).
  bool AdRequested() const;
  void SetPlatform(PlatformKind platform);

  // A button on a new object under `parent`, with an image; `children` texts below it, named.
  Button* MakeButton(GameObject* parent, const std::string& name);
  Text* AddChildText(GameObject* parent, const std::string& name);
  Image* MakeImage(GameObject* parent, const std::string& name);

  std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();
  SpritePtr spriteA = Sprite::Solid("A", 2, 2);
  SpritePtr spriteB = Sprite::Solid("B", 2, 2);
  SpritePtr spriteC = Sprite::Solid("C", 2, 2);

 private:
  std::unique_ptr<ScopedApplicationSettings> settings_;
};

}  // namespace airtime::testing
