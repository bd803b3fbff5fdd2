// The launcher channel's JSON: what the page's script sends, what the launcher
// answers, and the calls into the page.
#include "win/page_channel.h"

#include <gtest/gtest.h>

namespace brimle {
namespace {

// A message is an object with a numeric id and a "message" object. Its "kind" string becomes kind,
// and its other string members become fields. Spacing and member order do not matter, and JSON
// escapes, including \n, \" and \\, are decoded into the UTF-8 field text.
TEST(PageChannel, ReadsTheMessagesTheChannelScriptSends) {
  const struct {
    const char *json;
    long long id;
    const char *kind;
    std::map<std::string, std::string> fields;
  } cases[] = {
      {R"json({"id":1,"message":{"kind":"backdrop","colour":"rgb(15, 23, 42)"}})json",
       1,
       "backdrop",
       {{"colour", "rgb(15, 23, 42)"}}},
      {R"({"id":42,"message":{"kind":"save-file","fileName":"砾晶计算器_预设1.txt","text":"{\n  \"a\": \"\\\\\"\n}"}})",
       42,
       "save-file",
       {{"fileName", "砾晶计算器_预设1.txt"},
        {"text", "{\n  \"a\": \"\\\\\"\n}"}}},
      {R"( { "message" : { "kind" : "zoom", "level" : "1.25" } , "id" : 7 } )",
       7,
       "zoom",
       {{"level", "1.25"}}},
      {R"({"id":3,"message":{"kind":"x","t":"\u7825\ud83d\ude00\ud800z"}})",
       3,
       "x",
       {{"t", "\xe7\xa0\xa5\xf0\x9f\x98\x80\xef\xbf\xbdz"}}},
  };
  // ASSERT_TRUE ends the test at the first unread case, so read-> is never used on an empty
  // result.
  for (const auto &c : cases) {
    const auto read = parse_channel_message(c.json);
    ASSERT_TRUE(read) << c.json;
    EXPECT_EQ(read->id, c.id) << c.json;
    EXPECT_EQ(read->message.kind, c.kind) << c.json;
    EXPECT_EQ(read->message.fields, c.fields) << c.json;
  }
}

// Rejected: non-objects, a string id, a missing message, an unclosed brace, trailing text after
// the object, the unknown escape \q and the malformed number 1.5e.
TEST(PageChannel, AnythingElseIsNoMessage) {
  for (const char *json :
       {"", "null", "[]", "{}", R"({"id":"1","message":{}})", R"({"id":1})",
        R"({"id":1,"message":{"kind":"x"})",
        R"({"id":1,"message":{"kind":"x"}} x)",
        R"({"id":1,"message":{"kind":"\q"}})", R"({"id":1.5e,"message":{}})"})
    EXPECT_FALSE(parse_channel_message(json)) << json;
}

// channel_answer writes the id and then the answer object, with its fields escaped the same way
// json_string does. With nullopt the answer is the literal null.
TEST(PageChannel, AnswersCarryTheIdAndTheFieldsOrNull) {
  EXPECT_EQ(
      channel_answer(
          5, std::map<std::string, std::string>{{"outcome", "failed"},
                                                {"reason", "磁盘已满\n\"x\""}}),
      R"({"id":5,"answer":{"outcome":"failed","reason":"磁盘已满\n\"x\""}})");
  EXPECT_EQ(channel_answer(6, std::nullopt), R"({"id":6,"answer":null})");
  // Text the launcher writes as a JSON string reads back unchanged.
  for (const std::string text : {"\t\x01\\\"", "砾晶\r\n", "\xe2\x80\xa8"}) {
    // Each text is passed through json_string as field "k" and parsed back, so the escaping and
    // the parser must agree byte for byte, including control bytes and CR LF.
    const auto round = parse_channel_message(R"({"id":9,"message":{"k":)" +
                                             json_string(text) + "}}");
    ASSERT_TRUE(round) << text;
    EXPECT_EQ(round->message.field("k"), text);
  }
  EXPECT_EQ(json_string("a\t\x01\\\"\xe2\x80\xa8"), R"("a\t\u0001\\\"\u2028")");
}

TEST(
    PageChannel,
    PageCallsPassArgumentsAsStringLiteralsAndReportWhetherTheFunctionReturned) {
  // The call is wrapped in an arrow function whose try/catch gives true when the function returns
  // and false when it throws. Each argument is passed as a quoted JSON string.
  EXPECT_EQ(page_call_script("onLauncherZoomChange", {"1.1"}),
            "(() => { try { onLauncherZoomChange(\"1.1\"); return true; } "
            "catch (e) { return false; } })()");
  EXPECT_EQ(page_call_script("writePendingCalcState", {}),
            "(() => { try { writePendingCalcState(); return true; } catch (e) "
            "{ return false; } })()");
  // The argument tries to close its literal, but its quotes are escaped, so it stays one string
  // argument. The result is dereferenced because page_call_script returns an optional.
  EXPECT_EQ(
      *page_call_script("f", {"\"); alert(1); (\""}),
      R"((() => { try { f("\"); alert(1); (\""); return true; } catch (e) { return false; } })())");
  // An empty name, a call, a dotted path, a leading digit or a space each give no script.
  for (const char *name : {"", "alert(1)", "a.b", "1x", "a b"})
    EXPECT_FALSE(page_call_script(name, {})) << name;
}

TEST(PageChannel, TheScriptGivesThePageTheChannelItUsesUnderWebKit) {
  const std::string script = kPageChannelScript;
  EXPECT_NE(script.find("messageHandlers: { brimle: brimle }"),
            std::string::npos);
  EXPECT_NE(script.find("window.chrome && window.chrome.webview"),
            std::string::npos);
  EXPECT_NE(script.find("JSON.stringify({ id: id, message: fields })"),
            std::string::npos);
}

} // namespace
} // namespace brimle
