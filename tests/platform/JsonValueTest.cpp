// Reading damaged content: a value of the wrong type gives the reader's default.
#include <gtest/gtest.h>

#include "platform/resources/JsonValue.h"

using eng::ValueOr;
using nlohmann::json;

namespace {

TEST(JsonValue, AValueOfTheWrongTypeOrNoneAtAllGivesTheDefault) {
  const json doc = json::parse(R"({"name": 5, "title": "Đường", "speed": "fast", "limit": 60, "on": 1,
                                   "off": false, "empty": null, "list": {"a": 1}, "table": {"b": 2}})");
  EXPECT_EQ(ValueOr(doc, "name", "?"), "?");
  EXPECT_EQ(ValueOr(doc, "title", "?"), "Đường");
  EXPECT_EQ(ValueOr(doc, "speed", 35.0f), 35.0f);
  EXPECT_EQ(ValueOr(doc, "limit", 35.0f), 60.0f);
  EXPECT_EQ(ValueOr(doc, "on", false), false) << "a number is no switch";
  EXPECT_EQ(ValueOr(doc, "off", true), false);
  EXPECT_EQ(ValueOr(doc, "empty", 7), 7);
  EXPECT_EQ(ValueOr(doc, "missing", 7), 7);
  EXPECT_EQ(ValueOr(doc, "list", json::array()), json::array()) << "an object does not stand for a list";
  EXPECT_EQ(ValueOr(doc, "table", json::object()), (json{{"b", 2}}));
  EXPECT_EQ(ValueOr(doc, "title", json()), "Đường") << "a null default takes anything";
  EXPECT_EQ(ValueOr(json::array({1, 2}), "name", "?"), "?") << "not an object at all";
}

}  // namespace
