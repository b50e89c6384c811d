// Hostile input at the game's edges: addresses handed to the URL opener, names and values from save
// files, preferences and scenes that point outside the data directory, and event values and log
// lines that try to start lines of their own.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engagement/analytics_bridge.h"
#include "packages/analytics/analytics_sdk.h"
#include "packages/analytics/event_file.h"
#include "persistence/quon_save_load.h"
#include "persistence/save_data.h"
#include "platform/data/json.h"
#include "platform/present/ui/register_ui_components.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/json_scene_source.h"
#include "platform/services/application.h"
#include "platform/services/url_launcher.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/data_files.h"
#include "platform/storage/preferences.h"
#include "tests/support/test_env.h"

namespace airtime::testing {
namespace {

namespace fs = std::filesystem;

// ---- The URL opener: forms the address tests of the services do not already cover ----

class UrlOpenerTest : public ::testing::Test {
 protected:
  UrlOpenerTest() : settings(ApplicationSettings{}) { SetUrlLauncher(launcher); }
  ~UrlOpenerTest() override { SetUrlLauncher(nullptr); }

  ScopedApplicationSettings settings;
  std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();
  ScopedLogCapture log;
};

TEST_F(UrlOpenerTest, SchemeTricksControlBytesAndLengthNeverReachTheLauncher) {
  const std::string refused[] = {
      "JavaScript:alert(1)",
      "javascript://example.com/%0Aalert(1)",
      "javascript:https://example.com/",
      "data:text/html,<script>alert(1)</script>",
      "vbscript://msgbox",
      "FILE:///etc/passwd",
      "file://localhost/etc/passwd",
      "\\\\server\\share",
      "smb://server/share;x",
      "https:example.com",
      "https:/example.com",
      " https://example.com/",
      "https://example.com/ --new-window",
      "https://example.com/\r",
      std::string("https://example.com/\0--help", 27),
      "https://example.com/\x1b]0;title\x07",
      "https://example.com/\x7f",
      "https://example.com/" + std::string(10 * 1024 / 3, 'A') + "%41",
      "https://example.com/\xe2\x80\xa8",  // a Unicode line separator
      "https://\xd0\xb5xample.com/",       // a look-alike Cyrillic letter
      "https://example.com:443@evil.example/",
      "https://[::1]/",
      "market://details?id=com.maker.game;reboot",
      "market://details?id=../../x",
      "-",
  };
  for (const std::string& url : refused) {
    log->Clear();
    EXPECT_FALSE(Application::OpenURL(url)) << url;
    ASSERT_EQ(log->Entries().size(), 1u) << url;
    EXPECT_EQ(log->Entries()[0].text.find_first_of("\n\r\x1b"), std::string::npos) << "the refusal is one plain line";
  }
  EXPECT_TRUE(launcher->launched.empty());
}

// Encoded forms pass unchanged: they are one argument to the opener, and the browser decodes them.
TEST_F(UrlOpenerTest, PunycodeAndEncodedBytesPassAsTheyAre) {
  const std::vector<std::string> allowed = {
      "https://xn--bcher-kva.example/",
      "https://example.com/a%0A--help",
      "https://example.com/?q=%22%27%3B%60",
  };
  for (const std::string& url : allowed) EXPECT_TRUE(Application::OpenURL(url)) << url;
  EXPECT_EQ(launcher->launched, allowed);
}

// The real opener is started without a shell, the address as its one argument: a stand-in
// "xdg-open" early on PATH writes down what it was given.
TEST(XdgOpenLauncher, PassesTheAddressAsOneArgumentWithoutAShell) {
  TempDir bin;
  const std::string record = bin.File("argv.txt");
  WriteFile(bin.File("xdg-open"), "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + record + ".part'\nmv '" + record +
                                      ".part' '" + record + "'\n");
  ::chmod(bin.File("xdg-open").c_str(), 0755);
  const char* old = std::getenv("PATH");
  const std::string oldPath = old ? old : "";
  ::setenv("PATH", (bin.Path().string() + ":" + oldPath).c_str(), 1);

  const std::string url = "https://example.com/a,b?x=1&y=$HOME&z=[1]#top";
  XdgOpenLauncher launcher;
  bool launched = launcher.Launch(url);
  ::setenv("PATH", oldPath.c_str(), 1);
  ASSERT_TRUE(launched);
  for (int i = 0; i < 500 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(ReadFile(record), "1\n" + url + "\n");
}

// ---- Nothing from data makes the game write outside its data directory ----

// Every file under `root`, relative to it.
std::set<std::string> FilesUnder(const fs::path& root) {
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (!entry.is_directory()) files.insert(fs::relative(entry.path(), root).string());
  return files;
}

const char* const kEscapes[] = {"../escape",  "../../escape", "/tmp/escape",  "data/../../escape",
                                "..\\escape", "./../escape",  "escape\n../x", "%2e%2e/escape"};

class DataDirectoryWalls : public ::testing::Test {
 protected:
  DataDirectoryWalls() {
    fs::create_directories(data);
    DataDirectory::SetPath(data.string());
    Preferences::Reload();
    SaveData::Instance = std::make_shared<SaveData>();
  }
  ~DataDirectoryWalls() override {
    SaveData::Instance.reset();
    AnalyticsSdk::Shutdown();
    DataDirectory::SetPath("");
    Preferences::Reload();
  }

  TempDir outer;  // the data directory sits inside it, so a write beside it would show
  fs::path data = outer.Path() / "data";
  ScopedLogCapture log;
};

TEST_F(DataDirectoryWalls, PathsInSavePreferencesAndSceneValuesStayData) {
  // The roster names and preference keys are values, never file names.
  for (const char* name : kEscapes) SaveData::Instance->Players.push_back({name, false});
  Quon_SaveLoad::SaveProgress();
  SaveData::Instance = std::make_shared<SaveData>();
  Quon_SaveLoad::LoadProgress();
  EXPECT_EQ(SaveData::Instance->Players.size(), std::size(kEscapes));
  for (const char* key : kEscapes) Preferences::SetInt(key, 1);
  ASSERT_TRUE(Preferences::Save());
  ASSERT_TRUE(Preferences::Reload());
  EXPECT_EQ(Preferences::GetInt("../../escape"), 1);

  // An edited save file with such names goes the tampering way, inside the directory too.
  Json saved = ParseJson(ReadFile((data / "SavedGame.json").string())).value;
  saved["Players"][0]["Name"] = "../../../escape2";
  WriteFile((data / "SavedGame.json").string(), WriteJson(saved));
  SaveData::Instance = std::make_shared<SaveData>();
  Quon_SaveLoad::LoadProgress();
  EXPECT_TRUE(SaveData::Instance->Players.empty());

  // Data-file names that climb out are refused; the others (odd but plain names) land inside.
  for (const char* name : kEscapes) {
    std::string n = name;
    bool climbs = n.front() == '/' || n.rfind("../", 0) == 0 || n.find("/../") != std::string::npos;
    EXPECT_NE(DataFiles::WriteAllText(n, "x"), climbs) << n;
  }

  // A scene whose sprite path climbs out is refused when it is prepared.
  ComponentRegistry registry;
  RegisterUIComponents(registry);
  std::string error;
  auto prepared = PrepareSceneText(registry, R"({"objects": [{"name": "Icon", "components": [
      {"type": "Image", "sprite": "../../../../../../etc/passwd"}]}]})",
                                   "Walls.json", error);
  EXPECT_FALSE(prepared);
  EXPECT_NE(error.find("Walls.json"), std::string::npos) << error;
  EXPECT_NE(error.find("sprite"), std::string::npos) << error;

  std::set<std::string> files = FilesUnder(outer.Path());
  EXPECT_TRUE(files.count("data/SavedGame.json") && files.count("data/preferences.json"));
  for (const std::string& file : files)
    EXPECT_EQ(file.rfind("data/", 0), 0u) << file << " is outside the data directory";
  EXPECT_FALSE(fs::exists(fs::temp_directory_path() / "escape"));
}

// ---- The analytics file and the log hold only the game's own records and lines ----

TEST_F(DataDirectoryWalls, EventValuesThatLookLikeRecordsStayOneField) {
  AnalyticsSdk::Initialize(data);
  AnalyticsSdk::SetAnalyticsCollectionEnabled(true);
  const std::string values[] = {
      "3\n{\"kind\":\"event\",\"name\":\"forged\"}",
      "\"},{\"name\":\"forged\",\"x\":\"",
      "\r\n",
      "\xe2\x80\xa8\xe2\x80\xa9",  // Unicode line and paragraph separators
      std::string("nul\0inside", 10),
      "\\\"\\n",
      std::string(10 * 1024, '{'),
  };
  for (const std::string& value : values) AnalyticsBridge::Event("gameplay_1_started", "level", value);
  AnalyticsBridge::Event("bad_utf8", "level", "\xff\xfe");

  std::ifstream in(AnalyticsSdk::EventFilePath(), std::ios::binary);
  std::vector<Json> lines;
  for (std::string line; std::getline(in, line);) {
    JsonParseResult parsed = ParseJson(line, "analytics line");
    ASSERT_TRUE(parsed.Ok() && parsed.value.is_object()) << line.substr(0, 200);
    lines.push_back(parsed.value);
  }
  // Each event is a user property and an event record, one line each.
  ASSERT_EQ(lines.size(), 2 * (std::size(values) + 1));
  for (size_t i = 0; i < std::size(values); ++i) {
    EXPECT_EQ(lines[2 * i + 1]["name"], "gameplay_1_started");
    EXPECT_EQ(lines[2 * i + 1]["parameter_value"], values[i]);
  }
  EXPECT_EQ(lines.back()["parameter_value"], "\xef\xbf\xbd\xef\xbf\xbd") << "invalid UTF-8 becomes U+FFFD";
}

TEST_F(DataDirectoryWalls, ALogLineQuotingOutsideDataStaysOneLineInTheLogFile) {
  const std::string path = (data / "game.log").string();
  auto file = std::make_shared<FileSink>(path);
  Log::AddSink(file);
  // The refused name is quoted in the error; its newline and escape byte must not reach the file raw.
  DataFiles::Resolve("../x\n[error] forged line\x1b[2J");
  Log::Info("Game Load Successful --> /data\r\nforged");
  Log::RemoveSink(file);
  file.reset();

  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind("Refused data file name \"../x\\n[error] forged line\\x1B[2J\"", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1], "Game Load Successful --> /data\\r\\nforged");
  EXPECT_EQ(log->Entries().at(1).text, "Game Load Successful --> /data\r\nforged") << "captured lines stay exact";
}

}  // namespace
}  // namespace airtime::testing
