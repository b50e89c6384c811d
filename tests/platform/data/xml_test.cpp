/*
 * Tests of the XML reader: which nodes a loaded document exposes, how their text is put together,
 * and how bad input is refused. Each test loads a string into an XmlDocument and then walks its
 * children or reads its error. The name passed to Load is what error messages begin with.
 */
#include "platform/data/xml.h"

#include <gtest/gtest.h>

namespace airtime {
namespace {

constexpr const char* kGames =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<!-- publisher list -->\n"
    "<games>\n"
    "  <game>\n"
    "    <name>  Mega Ramp  </name>\n"
    "    <bundleid>com.example.ramp</bundleid>\n"
    "    <appid>   </appid>\n"
    "  </game>\n"
    "  <!-- between games -->\n"
    "  <game><name>Caf\xC3\xA9 &amp; <![CDATA[<Co>]]></name></game>\n"
    "</games>\n";

TEST(Xml, ChildrenInOrderWithUntrimmedText) {
  XmlDocument doc;
  ASSERT_TRUE(doc.Load(kGames, "Halvenor.xml")) << doc.Error();
  auto top = doc.Children();
  ASSERT_EQ(top.size(), 3u);
  EXPECT_EQ(top[0].Kind(), XmlNodeKind::Declaration);
  EXPECT_EQ(top[1].Kind(), XmlNodeKind::Comment);
  EXPECT_EQ(top[1].Value(), " publisher list ");
  // The last child is the root here only because nothing follows it. DocumentElement does not
  // depend on that, as the next test's trailing comment makes clear.
  XmlNode list = doc.LastChild();
  EXPECT_EQ(list.Name(), "games");
  EXPECT_EQ(doc.DocumentElement().Name(), "games");

  auto games = list.Children();
  ASSERT_EQ(games.size(), 3u);  // whitespace between elements is not a node; the comment is
  EXPECT_EQ(games[1].Kind(), XmlNodeKind::Comment);
  EXPECT_EQ(list.ChildElements().size(), 2u);
  EXPECT_EQ(games[0].Child("name").Text(), "  Mega Ramp  ");
  EXPECT_EQ(games[0].Child("bundleid").Text(), "com.example.ramp");
  // Whitespace that is an element's whole content is kept, unlike the whitespace between elements.
  EXPECT_EQ(games[0].Child("appid").Text(), "   ");
  // The decoded entity and the CDATA section join the plain text in one string, and the markup
  // inside the CDATA stays literal.
  EXPECT_EQ(games[2].Child("name").Text(), "Caf\xC3\xA9 & <Co>");
  EXPECT_TRUE(games[0].Child("Name").Empty());  // names are case-sensitive
  // A missing child reads as empty text, so only Empty tells it apart from an element without
  // content.
  EXPECT_EQ(games[0].Child("Name").Text(), "");
}

TEST(Xml, ACommentAfterTheRootIsTheLastChild) {
  XmlDocument doc;
  ASSERT_TRUE(doc.Load("<games><game/></games>\n<!-- trailing -->\n")) << doc.Error();
  EXPECT_EQ(doc.LastChild().Kind(), XmlNodeKind::Comment);
  EXPECT_EQ(doc.LastChild().Value(), " trailing ");
  EXPECT_TRUE(doc.LastChild().Children().empty());
}

TEST(Xml, BadDocumentsAreRefusedWithTheFileAndPosition) {
  const std::pair<std::string, const char*> cases[] = {
      {"<games>\n  <game>\n</games>", "Bad.xml: line 3, column 3"},
      {"", "Bad.xml: line 1, column 1"},
      {"<a></a><b></b>", "Bad.xml: line 1"},
      {std::string(1000, '<'), "Bad.xml: line 1"},
  };
  // Each expected string is just a prefix, so a case fixes the position only as far as it is
  // written out.
  for (const auto& [text, prefix] : cases) {
    XmlDocument doc;
    EXPECT_FALSE(doc.Load(text, "Bad.xml")) << text;
    EXPECT_EQ(doc.Error().rfind(prefix, 0), 0u) << doc.Error();
    // A refused document exposes no partial tree.
    EXPECT_TRUE(doc.Children().empty());
  }
}

TEST(Xml, NestingDeeperThanTheCapIsRefused) {
  auto nested = [](int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<a>";
    for (int i = 0; i < depth; ++i) text += "</a>";
    return text;
  };
  XmlDocument doc;
  // Sixty-four levels is the deepest accepted nesting, and one more is refused. The same document
  // object is loaded again after each failure.
  EXPECT_TRUE(doc.Load(nested(64))) << doc.Error();
  EXPECT_FALSE(doc.Load(nested(65), "deep.xml"));
  EXPECT_EQ(doc.Error(), "deep.xml: elements nested deeper than 64 levels");
  EXPECT_FALSE(doc.Load(nested(200000), "deep.xml"));
}

}  // namespace
}  // namespace airtime
