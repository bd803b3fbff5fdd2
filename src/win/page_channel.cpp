// JSON of the launcher channel: only what JSON.stringify makes of the channel script's messages is
// read (objects, strings, numbers, true, false, null); anything else reads as no message.
#include "win/page_channel.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace brimle {

// Runs in the page to give WebView2 the WebKit-style handler
// `window.webkit.messageHandlers.brimle`, and does nothing when chrome.webview is absent or a
// WebKit handler already exists. Each postMessage keeps only string, number and boolean fields,
// turned into strings. It tags the message with the next id and returns a promise. That promise
// resolves when the host posts back the same id, as channel_answer writes it; a null answer
// resolves to undefined.
const char kPageChannelScript[] = R"JS((() => {
  const host = window.chrome && window.chrome.webview;
  if (!host || (window.webkit && window.webkit.messageHandlers)) return;
  const pending = new Map();
  let nextId = 1;
  host.addEventListener('message', (event) => {
    const data = event.data;
    if (!data || !pending.has(data.id)) return;
    const resolve = pending.get(data.id);
    pending.delete(data.id);
    resolve(data.answer || undefined);
  });
  const brimle = {
    postMessage(message) {
      const fields = {};
      for (const key of Object.keys(message || {})) {
        const value = message[key];
        if (['string', 'number', 'boolean'].includes(typeof value)) fields[key] = String(value);
      }
      const id = nextId++;
      return new Promise((resolve) => {
        pending.set(id, resolve);
        host.postMessage(JSON.stringify({ id: id, message: fields }));
      });
    },
  };
  Object.defineProperty(window, 'webkit', { value: { messageHandlers: { brimle: brimle } } });
})();)JS";

namespace {

// A JSON value as far as the channel needs it.
struct Json {
  // Null is the default, so a value read from `null` needs no further setting.
  enum class Kind { Null, Bool, Number, String, Object } kind = Kind::Null;
  std::string text;  // a string's text, a number's or a boolean's spelling
  std::map<std::string, Json> members;
};

// Encodes one code point as UTF-8 in one to four bytes; for example U+00E9 gives 0xc3 then 0xa9.
void put_utf8(std::string& out, unsigned long code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xc0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3f));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xe0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (code & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (code & 0x3f));
  }
}

// A recursive-descent reader: `i_` is the cursor into `s_`, which is only referenced, so the text
// must outlive the reader.
class Reader {
 public:
  explicit Reader(const std::string& text) : s_(text) {}

  // The whole text must be used up; anything after the value but trailing space, as in `{} x`,
  // fails the document.
  std::optional<Json> document() {
    auto value = read_value(0);
    skip_space();
    if (!value || i_ != s_.size()) return std::nullopt;
    return value;
  }

 private:
  void skip_space() {
    while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
  }

  // Matches `word` at the cursor and advances only on a full match.
  bool take(const char* word) {
    const std::string w = word;
    if (s_.compare(i_, w.size(), w) != 0) return false;
    i_ += w.size();
    return true;
  }

  // Reads exactly four hex digits, so "00e9" gives 233. Too few characters or a non-hex digit
  // yields nothing.
  std::optional<unsigned long> hex4() {
    if (i_ + 4 > s_.size()) return std::nullopt;
    unsigned long code = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = s_[i_++];
      if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
      code = code * 16 + static_cast<unsigned long>(
                             std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (std::tolower(c) - 'a' + 10));
    }
    return code;
  }

  std::optional<std::string> read_string() {
    if (!take("\"")) return std::nullopt;
    std::string out;
    while (i_ < s_.size()) {
      const char c = s_[i_++];
      if (c == '"') return out;
      // Raw control characters are not allowed inside a string; bytes from 0x80 up are copied
      // unchanged.
      if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (i_ >= s_.size()) return std::nullopt;
      const char e = s_[i_++];
      switch (e) {
        case '"':
        case '\\':
        case '/':
          out += e;
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          auto code = hex4();
          if (!code) return std::nullopt;
          // A surrogate pair is one character; a lone surrogate becomes U+FFFD.
          if (*code >= 0xd800 && *code <= 0xdbff && s_.compare(i_, 2, "\\u") == 0) {
            i_ += 2;
            auto low = hex4();
            if (!low) return std::nullopt;
            if (*low >= 0xdc00 && *low <= 0xdfff) {
              put_utf8(out, 0x10000 + ((*code - 0xd800) << 10) + (*low - 0xdc00));
              break;
            }
            // A high surrogate followed by an escape that is not a low surrogate: the high half
            // becomes U+FFFD and the second escape is then written as a character of its own.
            put_utf8(out, 0xfffd);
            code = low;
          }
          put_utf8(out, *code >= 0xd800 && *code <= 0xdfff ? 0xfffd : *code);
          break;
        }
        default:
          return std::nullopt;
      }
    }
    return std::nullopt;
  }

  std::optional<Json> read_value(int depth) {
    // The top level is depth 0, so a value nested more than eight objects deep fails the whole
    // document.
    if (depth > 8) return std::nullopt;
    skip_space();
    if (i_ >= s_.size()) return std::nullopt;
    Json value;
    const char c = s_[i_];
    if (c == '{') {
      ++i_;
      value.kind = Json::Kind::Object;
      skip_space();
      if (take("}")) return value;
      for (;;) {
        skip_space();
        auto key = read_string();
        skip_space();
        if (!key || !take(":")) return std::nullopt;
        auto member = read_value(depth + 1);
        if (!member) return std::nullopt;
        // When a key repeats, its last value wins.
        value.members[*key] = std::move(*member);
        skip_space();
        if (take("}")) return value;
        if (!take(",")) return std::nullopt;
      }
    }
    if (c == '"') {
      auto text = read_string();
      if (!text) return std::nullopt;
      value.kind = Json::Kind::String;
      value.text = std::move(*text);
      return value;
    }
    for (const char* word : {"true", "false"}) {
      if (!take(word)) continue;
      value.kind = Json::Kind::Bool;
      value.text = word;
      return value;
    }
    if (take("null")) return value;
    // Numbers are not checked: any run of digits and the characters + - . e E is kept as text, so
    // `--` passes. Arrays and any other start yield nothing.
    const std::size_t start = i_;
    while (i_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[i_])) || std::strchr("+-.eE", s_[i_]))) ++i_;
    if (i_ == start) return std::nullopt;
    value.kind = Json::Kind::Number;
    value.text = s_.substr(start, i_ - start);
    return value;
  }

  const std::string& s_;
  std::size_t i_ = 0;
};

// Accepts names of letters, digits, `_` and `$` that do not start with a digit; "1a" and "a.b" are
// rejected.
bool is_identifier(const std::string& name) {
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
  for (const char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '$') return false;
  return true;
}

}  // namespace

// Reads `{"id": N, "message": {...}}`. String, number and boolean fields keep their text, so true
// arrives as "true" and 2 as "2". Object and null fields are dropped, and the field "kind" becomes
// the message's kind.
std::optional<ChannelMessage> parse_channel_message(const std::string& json) {
  auto document = Reader(json).document();
  if (!document || document->kind != Json::Kind::Object) return std::nullopt;
  const auto id = document->members.find("id");
  const auto message = document->members.find("message");
  if (id == document->members.end() || id->second.kind != Json::Kind::Number) return std::nullopt;
  if (message == document->members.end() || message->second.kind != Json::Kind::Object) return std::nullopt;
  char* end = nullptr;
  ChannelMessage out;
  out.id = std::strtoll(id->second.text.c_str(), &end, 10);
  // The id must be a plain decimal integer; "1.5" or "1e3" leaves characters after the number and
  // is rejected.
  if (*end != '\0') return std::nullopt;
  for (const auto& [name, field] : message->second.members) {
    if (field.kind == Json::Kind::Object || field.kind == Json::Kind::Null) continue;
    if (name == "kind")
      out.message.kind = field.text;
    else
      out.message.fields[name] = field.text;
  }
  return out;
}

std::string json_string(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  // Line and paragraph separators end a line in older script engines.
  for (std::size_t at; (at = out.find("\xe2\x80\xa8")) != std::string::npos;) out.replace(at, 3, "\\u2028");
  // Each search restarts from the beginning, which ends because the escape text never contains the
  // raw bytes.
  for (std::size_t at; (at = out.find("\xe2\x80\xa9")) != std::string::npos;) out.replace(at, 3, "\\u2029");
  return out + "\"";
}

// Writes what the channel script waits for. For id 3 and {ok: "1"} that is
// {"id":3,"answer":{"ok":"1"}}, and no fields gives "answer":null. An empty map gives {}, which
// the page receives as an empty object.
std::string channel_answer(long long id, const std::optional<std::map<std::string, std::string>>& fields) {
  std::string out = "{\"id\":" + std::to_string(id) + ",\"answer\":";
  if (!fields) return out + "null}";
  out += "{";
  bool first = true;
  for (const auto& [name, text] : *fields) {
    out += (first ? "" : ",") + json_string(name) + ":" + json_string(text);
    first = false;
  }
  return out + "}}";
}

// Yields nothing unless `name` passes is_identifier. The script's value is true once the call
// returns and false when it throws, including when no function of that name exists.
std::optional<std::string> page_call_script(const std::string& name, const std::vector<std::string>& args) {
  if (!is_identifier(name)) return std::nullopt;
  // The arguments travel as string literals, never as script text.
  std::string call = "(() => { try { " + name + "(";
  for (std::size_t i = 0; i < args.size(); ++i) call += (i ? ", " : "") + json_string(args[i]);
  return call + "); return true; } catch (e) { return false; } })()";
}

}  // namespace brimle
