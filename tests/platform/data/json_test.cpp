/*
 * Tests of JSON text in both directions and of reading JSON into plain structs. The writer must
 * give the same bytes for equal values and cope with invalid UTF-8. The parser must report the
 * source name, line and column of an error, limit nesting and keep member order. The record tests
 * run a parsed object through ReadRecord, which hands each array element to ReadRoster, and then
 * check which fields changed and what the reader's error text says.
 */
#include "platform/data/json.h"

#include <gtest/gtest.h>

#include <iterator>

#include "platform/data/json_record.h"

namespace airtime {
namespace {

TEST(Json, EqualValuesGiveIdenticalBytesInInsertionOrder) {
  auto make = [] {
    Json j;
    j["unlockedLevels"] = 3;
    j["coins"] = 250;
    j["Players"] = Json::array({Json{{"Name", "Jeep"}, {"Locked", false}}});
    j["sound_mute"] = true;
    j["label"] = "caf\xC3\xA9";
    return j;
  };
  // Two separate builds are compared, so equality cannot come from writing one object twice.
  std::string a = WriteJson(make());
  std::string b = WriteJson(make());
  EXPECT_EQ(a, b);
  EXPECT_EQ(a,
            "{\n"
            "  \"unlockedLevels\": 3,\n"
            "  \"coins\": 250,\n"
            "  \"Players\": [\n"
            "    {\n"
            "      \"Name\": \"Jeep\",\n"
            "      \"Locked\": false\n"
            "    }\n"
            "  ],\n"
            "  \"sound_mute\": true,\n"
            "  \"label\": \"caf\xC3\xA9\"\n"
            "}");
  // Parsing the text and writing it again changes nothing.
  JsonParseResult again = ParseJson(a);
  ASSERT_TRUE(again.Ok()) << again.error;
  EXPECT_EQ(WriteJson(again.value), a);
}

TEST(Json, InvalidUtf8InAStringIsWrittenWithoutThrowing) {
  Json j = std::string("bad\xFF");
  // The byte FF never occurs in valid UTF-8. It comes out as EF BF BD, the encoding of the
  // replacement character U+FFFD.
  EXPECT_EQ(WriteJson(j), "\"bad\xEF\xBF\xBD\"");
}

// Lines and columns count from 1. In the first case the third line is two spaces, "b", a colon, a
// space and then the bracket, which puts the bracket in column 8.
struct BadJson {
  const char* text;
  int line;
  int column;
  const char* fragment;
};

TEST(Json, ParseErrorsNameTheSourceAndPosition) {
  const BadJson cases[] = {
      {"{\n  \"a\": 1,\n  \"b\": ]\n}", 3, 8, "unexpected ']'"},
      {"{\"a\": 1} x", 1, 10, "expected end of input"},
      {"", 1, 1, "unexpected end of input"},
      {"\"\xFF\"", 1, 2, "invalid"},
  };
  for (const auto& c : cases) {
    JsonParseResult r = ParseJson(c.text, "prefs.json");
    EXPECT_FALSE(r.Ok()) << c.text;
    EXPECT_EQ(r.position.line, c.line) << r.error;
    EXPECT_EQ(r.position.column, c.column) << r.error;
    // Searching backwards from position 0 can only match at the very start, so this is a "starts
    // with" check.
    EXPECT_EQ(r.error.rfind("prefs.json: line ", 0), 0u) << r.error;
    EXPECT_NE(r.error.find(c.fragment), std::string::npos) << r.error;
  }
}

TEST(Json, NestingDeeperThanTheCapIsRefused) {
  std::string ok = std::string(64, '[') + std::string(64, ']');
  EXPECT_TRUE(ParseJson(ok).Ok());
  // With this many levels, a parser that recursed without a limit could run out of stack before
  // reporting anything.
  std::string deep = std::string(100000, '[') + std::string(100000, ']');
  JsonParseResult r = ParseJson(deep, "deep.json");
  ASSERT_FALSE(r.Ok());
  EXPECT_NE(r.error.find("nesting deeper than 64"), std::string::npos) << r.error;
  // Sixty-four brackets are accepted, so the error sits on the 65th.
  EXPECT_EQ(r.position.column, 65);
  // Brackets inside strings do not count.
  EXPECT_TRUE(ParseJson("[\"" + std::string(200, '[') + "\\\"\"]").Ok());
}

TEST(Json, ManyMembersKeepTheirOrderAndARepeatedKeyTakesTheLastValueInItsFirstPlace) {
  std::string text = "{";
  constexpr int kKeys = 50000;  // the ordered object's own insert made this quadratic
  for (int i = 0; i < kKeys; ++i) text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ",";
  // The repeated k7 holds a repeated "a" of its own. The rule therefore has to hold inside nested
  // objects too: the first "a" is dropped together with its array, and 3 remains.
  text += "\"k7\": {\"a\": [1, {\"b\": 2}], \"a\": 3}}";
  JsonParseResult r = ParseJson(text);
  ASSERT_TRUE(r.Ok()) << r.error;
  // The repeat replaces a value and adds no member, so the size stays at 50000.
  ASSERT_EQ(r.value.size(), static_cast<size_t>(kKeys));
  EXPECT_EQ(r.value.begin().key(), "k0");
  EXPECT_EQ(std::prev(r.value.end()).key(), "k" + std::to_string(kKeys - 1));
  EXPECT_EQ(std::next(r.value.begin(), 7).key(), "k7");
  EXPECT_EQ(r.value["k7"], Json::parse(R"({"a": 3})"));
}

// These defaults fill whatever an array element leaves out.
struct Roster {
  std::string Name = "none";
  bool Locked = true;
};

// The starting values are easy to recognise, so a test can tell a field that was left alone from
// one that was read.
struct Record {
  int32_t coins = 10;
  float speed = 1.5f;
  bool sound_mute = false;
  std::string label = "keep";
  std::vector<int32_t> stars{1, 2};
  std::vector<Roster> Players{Roster{"Old", false}};
};

void ReadRoster(JsonRecordReader& r, Roster& p) {
  r.Read("Name", p.Name);
  r.Read("Locked", p.Locked);
}

// Reading does not stop at a bad field. The outcome stays in the reader, and the caller checks Ok
// or ErrorText once at the end.
void ReadRecord(JsonRecordReader& r, Record& rec) {
  r.Read("coins", rec.coins);
  r.Read("speed", rec.speed);
  r.Read("sound_mute", rec.sound_mute);
  r.Read("label", rec.label);
  r.Read("stars", rec.stars);
  r.ReadRecords<Roster>("Players", rec.Players, ReadRoster);
}

TEST(JsonRecord, PresentOverwritesAbsentKeepsUnknownIgnored) {
  Record rec;
  Json j = Json::parse(R"({"coins": 99, "sound_mute": true, "extra": [1, 2],
                           "Players": [{"Name": "Jeep"}, {"Locked": false}]})");
  JsonRecordReader in(j, "SavedGame.json");
  ReadRecord(in, rec);
  EXPECT_TRUE(in.Ok()) << in.ErrorText();
  EXPECT_EQ(rec.coins, 99);
  EXPECT_TRUE(rec.sound_mute);
  EXPECT_FLOAT_EQ(rec.speed, 1.5f);
  EXPECT_EQ(rec.label, "keep");
  EXPECT_EQ(rec.stars, (std::vector<int32_t>{1, 2}));
  // The array replaces the old list instead of merging with it. "Old" was unlocked, yet the first
  // new element is locked, so it was built from the defaults.
  ASSERT_EQ(rec.Players.size(), 2u);
  EXPECT_EQ(rec.Players[0].Name, "Jeep");
  EXPECT_TRUE(rec.Players[0].Locked);  // absent in the element: the record type's default
  EXPECT_EQ(rec.Players[1].Name, "none");
  EXPECT_FALSE(rec.Players[1].Locked);
}

struct WrongType {
  const char* json;
  const char* message;
};

TEST(JsonRecord, WrongTypesAreErrorsAndKeepTheField) {
  // Each case has one fault, so the whole error text can be compared. 4294967296 is 2 to the power
  // 32, just too large even for an unsigned 32-bit value. Faults inside a record add the path to
  // the element, such as Players[0], to the source name.
  const WrongType cases[] = {
      {R"({"coins": "99"})", "SavedGame.json: \"coins\": expected a 32-bit integer, found string"},
      {R"({"coins": 1.5})", "SavedGame.json: \"coins\": expected a 32-bit integer, found number"},
      {R"({"coins": 4294967296})", "SavedGame.json: \"coins\": integer 4294967296 does not fit in 32 bits"},
      {R"({"speed": true})", "SavedGame.json: \"speed\": expected a number, found boolean"},
      {R"({"sound_mute": 1})", "SavedGame.json: \"sound_mute\": expected a boolean, found integer"},
      {R"({"label": null})", "SavedGame.json: \"label\": expected a string, found null"},
      {R"({"stars": [1, "x"]})", "SavedGame.json: \"stars\": element 1: expected a 32-bit integer, found string"},
      {R"({"Players": {}})", "SavedGame.json: \"Players\": expected an array, found object"},
      {R"({"Players": [{"Name": 3}]})", "SavedGame.json.Players[0]: \"Name\": expected a string, found integer"},
      {R"({"Players": [7]})", "SavedGame.json.Players[0]: expected an object, found integer"},
      {R"([1])", "SavedGame.json: expected an object, found array"},
  };
  for (const auto& c : cases) {
    // A fresh record for each case keeps the values of one case from hiding a change made by
    // another.
    Record rec;
    Json j = Json::parse(c.json);
    JsonRecordReader in(j, "SavedGame.json");
    ReadRecord(in, rec);
    EXPECT_EQ(in.ErrorText(), c.message) << c.json;
    EXPECT_EQ(rec.coins, 10) << c.json;
    EXPECT_EQ(rec.label, "keep") << c.json;
    // In the case [1, "x"] the first element is good, but the list is still kept as it was: an
    // array is stored whole or not at all.
    EXPECT_EQ(rec.stars, (std::vector<int32_t>{1, 2})) << c.json;
    ASSERT_EQ(rec.Players.size(), 1u) << c.json;
    EXPECT_EQ(rec.Players[0].Name, "Old") << c.json;
  }
}

}  // namespace
}  // namespace airtime
