#pragma once
// Every analytics event the game sends, as a triple of strings (event name, identifier, value).
// The catalogue below is the complete list; screens call these at the points they document and
// hand the triple to AnalyticsBridge::Event or, for the coin store, LogEvents::Instance().Event.

#include <string>

namespace airtime {

struct AnalyticsEvent {
  std::string SceneName;   // the event name
  std::string Identifier;  // the parameter's name and the user property's name
  std::string value;       // the parameter's and the user property's value

  bool operator==(const AnalyticsEvent&) const = default;
};

struct AnalyticsCatalogue {
  // Main menu: its controller has started / Play was pressed.
  static AnalyticsEvent MainMenuStarted() { return Same("main_menu_started", "started"); }
  static AnalyticsEvent MainMenuEnded() { return Same("main_menu_ended", "ended"); }
  // Vehicle selection: start-up finished / the shown vehicle was confirmed.
  static AnalyticsEvent PlayerSelectionStarted() { return Same("player_selection_started", "started"); }
  static AnalyticsEvent PlayerSelectionEnded() { return Same("player_selection_ended", "ended"); }
  // Level selection: start-up finished / a level was chosen.
  static AnalyticsEvent LevelSelectionStarted() { return Same("level_selection_started", "started"); }
  static AnalyticsEvent LevelSelectionCompleted() { return Same("level_selection_completed", "completed"); }

  // Level events: `currentLevel` is GameManager.CurrentLevel at the moment of the call (the name),
  // `level` the level controller's own copy (the value). Both in decimal, no leading zeros.
  static AnalyticsEvent GameplayStarted(int currentLevel, int level) { return Level(currentLevel, "_started", level); }
  static AnalyticsEvent GameplayFailed(int currentLevel, int level) { return Level(currentLevel, "_failed", level); }
  static AnalyticsEvent GameplayCompleted(int currentLevel, int level) {
    return Level(currentLevel, "_completed", level);
  }
  // Sent instead of GameplayCompleted when the won level is the last playable one.
  static AnalyticsEvent GameplayAllCompleted(int level) {
    return {"gameplay_completed", "gameplay_completed", std::to_string(level)};
  }

  // Coin store, through LogEvents only: the store panel was enabled / disabled.
  static AnalyticsEvent StoreOpened() { return Same("store_opened", "started"); }
  static AnalyticsEvent StoreClosed() { return Same("store_closed", "completed"); }

 private:
  static AnalyticsEvent Same(const char* name, const char* value) { return {name, name, value}; }
  static AnalyticsEvent Level(int currentLevel, const char* suffix, int level) {
    std::string name = "gameplay_" + std::to_string(currentLevel) + suffix;
    return {name, name, std::to_string(level)};
  }
};

}  // namespace airtime
