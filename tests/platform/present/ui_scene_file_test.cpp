// A whole UI screen laid out by a scene file: widgets, a sprite and a sound by resource path, and a
// click bound in the file.

#include <stb_image_write.h>

#include <fstream>

#include "platform/present/audio/audio_source.h"
#include "platform/present/audio/register_audio_components.h"
#include "platform/present/ui/canvas_group.h"
#include "platform/present/ui/register_ui_components.h"
#include "platform/present/ui/text.h"
#include "platform/present/ui/ui_layout.h"
#include "platform/present/ui/ui_shiny.h"
#include "platform/scene/json_scene_source.h"
#include "platform/storage/resources.h"
#include "tests/platform/present/present_fixture.h"

namespace airtime::testing {
namespace {

// Panel is stretched over the whole canvas, so the centre anchors of Play put it in the middle of
// the screen. fillAmount is above 1 to see it clamped, Icon takes child index 0 so that Label is
// child 1, and onClick names Sound, which stands later in the file, so a reference may point
// forward.
constexpr const char* kMenu = R"({
  "objects": [
    {"name": "Canvas", "components": [{"type": "Canvas", "fields": {"matchWidthOrHeight": 1}}],
     "children": [
       {"name": "Panel", "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
          {"type": "CanvasGroup", "fields": {"alpha": 0.5}}],
        "children": [
          {"name": "Play", "components": [
             {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [300, 120]}},
             {"type": "Image", "fields": {"sprite": "UI/button", "color": "#ff8000", "type": "Filled",
                                          "fillMethod": "Radial360", "fillAmount": 1.5}},
             {"type": "Button", "fields": {"targetGraphic": "Canvas/Panel/Play",
                                           "onClick": [{"target": "Sound", "component": "AudioSource", "operation": "Play"}]}},
             {"type": "UIShiny", "fields": {"duration": 0.5}}],
           "children": [
             {"name": "Icon"},
             {"name": "Label", "components": [
                {"type": "Text", "fields": {"text": "PLAY", "fontSize": 48, "alignment": "MiddleLeft"}}]}]}
        ]}
     ]},
    {"name": "Sound", "components": [{"type": "AudioSource", "fields": {"clip": "click", "playOnAwake": false}}]}
  ]
})";

// Writes a silent mono 16-bit PCM file at 22050 samples a second. Header numbers go out a byte at
// a time, low byte first, so the result does not depend on the byte order of the machine.
void WriteWav(const std::string& path, float seconds) {
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    out.put(static_cast<char>(v));
    out.put(static_cast<char>(v >> 8));
  };
  // The cast comes before the doubling, so the byte count stays even and no half sample is
  // written. 0.25 s gives 5512.5, cut to 5512 samples or 11024 bytes, which leaves the clip about
  // 0.00002 s short, within the 1e-4 the test allows.
  uint32_t bytes = static_cast<uint32_t>(seconds * 22050) * 2;
  out.write("RIFF", 4);
  // This size leaves out the RIFF tag and the size field themselves: 44 - 8 = 36 header bytes plus
  // the samples, 11060 for the 0.25 s clip.
  u32(36 + bytes);
  out.write("WAVE", 4);
  out.write("fmt ", 4);
  u32(16);
  u16(1);
  u16(1);
  u32(22050);
  // Bytes a second (22050 * 2) and, next, bytes a sample frame (2): both must change along with
  // the rate, channel count or sample width.
  u32(44100);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  out << std::string(bytes, '\0');
}

class UISceneFileTest : public PresentTest {
 protected:
  // Component types are registered and the files written before a test loads Menu. The directories
  // come first because neither the PNG writer nor an ofstream creates them.
  UISceneFileTest() {
    RegisterUIComponents(registry);
    RegisterAudioComponents(registry);
    std::filesystem::create_directories(assets.Path() / "Resources" / "UI");
    std::filesystem::create_directories(assets.Path() / "sounds");
    Resources::SetRoot((assets.Path() / "Resources").string());
    const unsigned char pixels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    // The last argument is the row stride, 2 pixels of 4 bytes.
    stbi_write_png(assets.File("Resources/UI/button.png").c_str(), 2, 2, 4, pixels, 8);
    WriteWav(assets.File("sounds/click.wav"), 0.25f);
    auto source = std::make_shared<JsonSceneSource>(registry, assets.Path().string());
    engine->Scenes().SetSource(source);
    engine->Scenes().SetBuildList({"Menu"});
    WriteFile(source->PathOf("Menu"), kMenu);
  }
  // The resource root is shared by the whole process, so it must not go on pointing into this
  // fixture's directory. The body runs before the assets member is destroyed.
  ~UISceneFileTest() override { Resources::SetRoot(""); }

  ComponentRegistry registry;
  TempDir assets;
};

TEST_F(UISceneFileTest, AScreenFromAFileIsLaidOutAndItsBoundClickPlaysTheSound) {
  LoadNow("Menu");
  GameObject* play = ActiveScene().FindByPath("Canvas/Panel/Play");
  ASSERT_NE(play, nullptr);
  auto* image = play->GetComponent<Image>();
  ASSERT_NE(image->sprite, nullptr);
  EXPECT_EQ(image->sprite->Width(), 2);
  // Alpha of the fourth pixel, the one pixel that is not opaque. Had the rows been flipped on
  // loading, the second pixel would be here with 255.
  EXPECT_EQ(image->sprite->Pixels()[4 * 3 + 3], 128);
  EXPECT_EQ(image->fillMethod, FillMethod::Radial360);
  EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f);
  EXPECT_EQ(play->GetComponent<Button>()->targetGraphic.Get(), image);
  Text* label = play->GetTransform().GetChild(1)->Owner().GetComponent<Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->alignment, TextAnchor::MiddleLeft);
  EXPECT_FLOAT_EQ(play->GetComponent<UIShiny>()->duration, 0.5f);
  auto* sound = ActiveScene().FindByPath("Sound")->GetComponent<AudioSource>();
  ASSERT_NE(sound->clip, nullptr);
  EXPECT_NEAR(sound->clip->Length(), 0.25f, 1e-4);

  // 300x120 canvas units in the middle of a 1280x720 screen, scaled by 720/1080.
  EXPECT_EQ(UIScreenRect(*play), (Rect{540, 320, 200, 80}));

  Tap({640, 360});
  EXPECT_EQ(present.mixer->StartCount("click"), 1);
  EXPECT_TRUE(sound->IsPlaying());
  // Longer than the 0.25 s clip, so the source must have stopped by itself.
  engine->RunFor(0.3);
  EXPECT_FALSE(sound->IsPlaying());
}

TEST_F(UISceneFileTest, AMissingSpriteMakesTheSceneFileInvalid) {
  // The constructor wrote this sprite, so the scene text is still valid and the absent file alone
  // makes the load fail.
  std::filesystem::remove(assets.File("Resources/UI/button.png"));
  EXPECT_FALSE(engine->Scenes().LoadSceneNow("Menu"));
  EXPECT_TRUE(log->Contains("sprite \"UI/button\" not found"));
}

}  // namespace
}  // namespace airtime::testing
