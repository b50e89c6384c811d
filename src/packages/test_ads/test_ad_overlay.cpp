/*
 * Draws simulated ads under one lazily made root object in the persistent scene. Showing an ad
 * goes through Overlay, which builds the canvas when none is alive, while removal and lookup use
 * State and never create one. A full-screen ad is a panel whose buttons all lead to one shared
 * finish step that destroys the panel and reports the result once. Banners are kept in a map by
 * the caller's key, so a repeated call moves the existing strip.
 */
#include "packages/test_ads/test_ad_overlay.h"

#include <map>
#include <memory>

#include "packages/test_ads/test_ad_countdown.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/present/ui/button.h"
#include "platform/present/ui/canvas.h"
#include "platform/present/ui/image.h"
#include "platform/present/ui/rect_transform.h"
#include "platform/present/ui/text.h"

namespace airtime::testads {
namespace {

const Color kShade = Color::FromBytes(18, 22, 32);
const Color kInterstitialCreative = Color::FromBytes(52, 120, 230);
const Color kRewardedCreative = Color::FromBytes(130, 60, 200);
const Color kBannerStrip = Color::FromBytes(250, 204, 40);
const Color kButtonFace = Color::FromBytes(236, 238, 242);
const Color kInk = Color::FromBytes(24, 28, 38);

// Lives in static storage and so outlasts an engine, which is why it holds Refs that can be tested
// rather than raw pointers.
struct OverlayState {
  Ref<GameObject> root;
  Ref<GameObject> banners;     // drawn first
  Ref<GameObject> fullScreen;  // drawn over the banners
  std::map<const void*, Ref<GameObject>> strips;
};

OverlayState& State() {
  static OverlayState state;
  return state;
}

GameObject* Child(GameObject* parent, const char* name) {
  return parent->GetScene()->CreateObject(name, &parent->GetTransform());
}

GameObject* Stretched(GameObject* parent, const char* name) {
  GameObject* o = Child(parent, name);
  o->AddComponent<RectTransform>()->SetStretched();
  return o;
}

GameObject* Box(GameObject* parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size, Color colour) {
  GameObject* o = Child(parent, name);
  o->AddComponent<RectTransform>()->SetAnchored(anchor, position, size);
  o->AddComponent<Image>()->color = colour;
  return o;
}

Text* Label(GameObject* parent, const char* name, const std::string& text, int fontSize, Color colour) {
  Text* label = Stretched(parent, name)->AddComponent<Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = colour;
  return label;
}

Button* MakeButton(GameObject* parent, const char* name, const std::string& text, Vector2 anchor, Vector2 position,
                   Vector2 size) {
  GameObject* o = Box(parent, name, anchor, position, size, kButtonFace);
  Label(o, "Label", text, 16, kInk);
  return o->AddComponent<Button>();
}

// The canvas in the running engine, made again when an earlier engine took it along.
OverlayState& Overlay() {
  OverlayState& s = State();
  if (s.root) return s;
  // Strips listed here belonged to the canvas that is gone, so their entries are dropped before
  // the new one is filled.
  s.strips.clear();
  GameObject* root = Engine::Current().Scenes().PersistentScene().CreateObject("TestAds");
  Canvas* canvas = root->AddComponent<Canvas>();
  // The reference height is 360 units, so a screen 1080 pixels high draws 3 pixels per unit and a
  // 320x50 banner covers 960x150 pixels.
  canvas->referenceResolution = {TestAdOverlay::kReferenceWidth, TestAdOverlay::kReferenceHeight};
  canvas->matchWidthOrHeight = 1;  // banner sizes follow the screen's height, as dp do on a phone in landscape
  canvas->sortOrder = TestAdOverlay::kSortOrder;
  s.root = root;
  // Creation order matters: Banners comes first so that a full-screen ad covers the strips.
  s.banners = Stretched(root, "Banners");
  s.fullScreen = Stretched(root, "FullScreen");
  return s;
}

}  // namespace

void TestAdOverlay::ShowFullScreen(const FullScreenAd& ad, std::function<void(FullScreenEnd)> ended) {
  const bool rewarded = ad.format == FullScreenFormat::RewardedVideo;
  GameObject* panel = Stretched(Overlay().fullScreen.Get(), rewarded ? "TestRewardedVideo" : "TestInterstitial");
  panel->AddComponent<Image>()->color = kShade;  // also keeps clicks from the scene below
  GameObject* creative =
      Box(panel, "Creative", {0.5f, 0.5f}, {0, 10}, {440, 230}, rewarded ? kRewardedCreative : kInterstitialCreative);
  Label(creative, "Title", "Test Ad", 44, Colors::White)->alignment = TextAnchor::UpperCenter;
  Label(creative, "Kind", (rewarded ? "Rewarded video - " : "Interstitial - ") + ad.network, 18, Colors::White)
      ->alignment = TextAnchor::MiddleCenter;

  // Every button listener holds its own copy of finish, so the callback sits behind a shared
  // pointer: once one copy has used it, all of them see it empty. An empty holder reads as already
  // finished, so `ended` must hold a callable.
  auto once = std::make_shared<std::function<void(FullScreenEnd)>>(std::move(ended));
  Ref<GameObject> panelRef(panel);
  auto finish = [once, panelRef](FullScreenEnd end) {
    if (!*once) return;
    // Taken out and emptied before anything else happens, so a second press, or a callback that
    // opens the next ad, cannot report this ad again. The panel is destroyed before the caller
    // hears of the end.
    auto call = std::move(*once);
    *once = nullptr;
    if (GameObject* p = panelRef.Get()) Destroy(p);
    call(end);
  };

  Button* close = MakeButton(panel, "Close", "X", {1, 1}, {-10, -10}, {40, 40});
  if (!rewarded) {
    close->onClick.AddListener([finish] { finish(FullScreenEnd::Closed); });
    return;
  }
  // Hidden until the countdown elapses, so Rewarded cannot be reported by a press before then.
  close->GetGameObject().SetActive(false);
  close->onClick.AddListener([finish] { finish(FullScreenEnd::Rewarded); });
  Button* skip = MakeButton(panel, "Skip", "Skip", {1, 0}, {-10, 10}, {90, 36});
  skip->onClick.AddListener([finish] { finish(FullScreenEnd::Skipped); });

  GameObject* countdownObject = Box(panel, "Countdown", {0.5f, 0}, {0, 14}, {260, 36}, Color::FromBytes(0, 0, 0, 120));
  auto* countdown = countdownObject->AddComponent<TestAdCountdown>();
  countdown->label = Label(countdownObject, "Label", "", 18, Colors::White);
  countdown->remaining = ad.rewardSeconds;
  // Held as Refs because the countdown's closure runs in a later frame and must check that the
  // buttons still exist.
  Ref<GameObject> closeRef(&close->GetGameObject()), skipRef(&skip->GetGameObject());
  countdown->onElapsed = [closeRef, skipRef] {
    // Skip goes as Close appears, so a video that has run out can no longer end as Skipped.
    if (GameObject* s = skipRef.Get()) s->SetActive(false);
    if (GameObject* c = closeRef.Get()) c->SetActive(true);
  };
}

void TestAdOverlay::ShowBanner(const void* key, Vector2 anchor, Vector2 size, const std::string& network) {
  OverlayState& s = Overlay();
  // Indexing adds an empty Ref for an unknown key, so a new key and a key whose strip has been
  // destroyed both take the creation path below.
  Ref<GameObject>& strip = s.strips[key];
  if (!strip) {
    strip = Box(s.banners.Get(), "TestBanner", anchor, {0, 0}, size, kBannerStrip);
    Label(strip.Get(), "Label", "Test Ad - " + network, 16, kInk);
  }
  // Runs for new and existing strips alike, which is how a repeated call moves or resizes one. The
  // label keeps the network name it was created with.
  strip->GetComponent<RectTransform>()->SetAnchored(anchor, {0, 0}, size);
}

void TestAdOverlay::RemoveBanner(const void* key) {
  // Uses State, not Overlay, so removing a banner does not build a canvas just to find nothing in
  // it.
  OverlayState& s = State();
  auto it = s.strips.find(key);
  if (it == s.strips.end()) return;
  // The strip may already be gone, but its map entry is erased either way.
  if (GameObject* strip = it->second.Get()) Destroy(strip);
  s.strips.erase(it);
}

GameObject* TestAdOverlay::Root() { return State().root.Get(); }

}  // namespace airtime::testads
