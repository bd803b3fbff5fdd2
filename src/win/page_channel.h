// The launcher channel over WebView2's web messages. The page posts through
// window.webkit.messageHandlers.brimle.postMessage({kind, ...}) as it does under WebKitGTK; a script
// run at document creation puts that object in place and carries each message as the text
// {"id": n, "message": {fields as text}}. The launcher answers with {"id": n, "answer": {...}} or
// {"id": n, "answer": null}, which resolves the page's promise.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace brimle {

// The script run at every document creation, before the page's own scripts.
extern const char kPageChannelScript[];

struct ChannelMessage {
  long long id = 0;
  PageMessage message;
};

// A message as the channel script sends it; nothing for any other text.
std::optional<ChannelMessage> parse_channel_message(const std::string& json);

// The answer to message `id`; no fields given means "no answer" (null).
std::string channel_answer(long long id, const std::optional<std::map<std::string, std::string>>& fields);

// A JSON string literal of UTF-8 text.
std::string json_string(const std::string& text);

// Script that calls the page's global function `name` with text arguments and evaluates to true when
// it returned, false when it is missing or threw. Nothing for a name that is not a plain identifier.
std::optional<std::string> page_call_script(const std::string& name, const std::vector<std::string>& args);

}  // namespace brimle
