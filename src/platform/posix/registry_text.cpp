/*
 * Turns a hive into its stored text and back, and names the file it lives in. Parsing goes line by
 * line: the header must come first, a bracketed line selects a key, and a value line goes into the
 * key selected last. One malformed line rejects the whole text, so that a caller never gets a
 * partial hive and writes it back over the file. Formatting escapes the same two characters that
 * parsing unescapes; line breaks have no escape, so callers must keep them out of paths, names and
 * texts.
 */
#include "platform/posix/registry_text.h"

#include <cstdio>

#include "platform/ascii_case.h"
#include "platform/folders.h"

namespace platform {
namespace {

constexpr std::string_view kHeader = "REGEDIT4";
constexpr std::string_view kRoot = "HKEY_CURRENT_USER\\";

// A quoted string starting at text[pos] == '"'; only backslash and double quote are escaped.
// On success pos is left after the closing quote.
std::optional<std::string> ParseQuoted(std::string_view text, std::size_t& pos) {
  if (pos >= text.size() || text[pos] != '"') return std::nullopt;
  std::string out;
  for (std::size_t i = pos + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      pos = i + 1;
      return out;
    }
    if (c == '\\') {
      // A backslash before any other character, or at the end, makes the string invalid instead of
      // being taken literally.
      if (i + 1 >= text.size() || (text[i + 1] != '\\' && text[i + 1] != '"')) return std::nullopt;
      out += text[++i];
    } else {
      out += c;
    }
  }
  return std::nullopt;
}

std::optional<std::uint32_t> ParseDword(std::string_view digits) {
  // Eight hex digits fill 32 bits exactly, so the sum below cannot overflow.
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  std::uint32_t value = 0;
  for (const char c : digits) {
    const char l = LowerAscii(c);
    int d = 0;
    if (l >= '0' && l <= '9')
      d = l - '0';
    else if (l >= 'a' && l <= 'f')
      d = l - 'a' + 10;
    else
      return std::nullopt;
    // Each digit shifts the earlier ones up by four bits: "1f" gives 1, then 1 * 16 + 15 = 31.
    value = value * 16 + static_cast<std::uint32_t>(d);
  }
  return value;
}

// `"Name"="text"`, `"Name"=dword:0000000a` or `@=` with either value.
bool ParseValueLine(std::string_view line, RegistryKey& key) {
  std::size_t pos = 0;
  std::string name;
  if (line.starts_with("@=")) {
    // The '=' is at index 1 and the name stays empty, which is how the key's default value is
    // kept.
    pos = 1;
  } else {
    auto quoted = ParseQuoted(line, pos);
    if (!quoted || pos >= line.size() || line[pos] != '=') return false;
    name = std::move(*quoted);
  }
  ++pos;  // past '='
  const std::string_view rest = line.substr(pos);
  if (rest.starts_with("dword:")) {
    const auto value = ParseDword(rest.substr(6));
    if (!value) return false;
    key.Set(std::move(name), RegistryValue::Dword(*value));
    return true;
  }
  auto text = ParseQuoted(line, pos);
  // The closing quote must end the line; even a trailing blank makes it invalid.
  if (!text || pos != line.size()) return false;
  key.Set(std::move(name), RegistryValue::String(std::move(*text)));
  return true;
}

std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out + '"';
}

}  // namespace

const StoredKey* FindStoredKey(const StoredHive& hive, std::string_view path) {
  for (const auto& key : hive)
    if (EqualsNoCase(key.path, path)) return &key;
  return nullptr;
}

// The reference points into the vector, so it holds only until another key is added.
StoredKey& FindOrAddStoredKey(StoredHive& hive, std::string_view path) {
  for (auto& key : hive)
    if (EqualsNoCase(key.path, path)) return key;
  hive.push_back({std::string(path), {}});
  return hive.back();
}

std::optional<StoredHive> ParseRegistryText(std::string_view text) {
  StoredHive hive;
  // An empty text is a hive without keys, not an error, so the first write can start from nothing.
  if (text.empty()) return hive;
  StoredKey* current = nullptr;
  bool headerSeen = false;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (line.ends_with('\r')) line.remove_suffix(1);

    if (!headerSeen) {
      if (line != kHeader) return std::nullopt;
      headerSeen = true;
    } else if (line.empty()) {
      continue;
    } else if (line.front() == '[') {
      // The last ']' closes the path: key names taken from web addresses may hold brackets.
      if (line.back() != ']') return std::nullopt;
      const std::string_view full = line.substr(1, line.size() - 2);
      // The root alone is refused too, because it would leave a key with an empty path.
      if (!EqualsNoCase(full.substr(0, kRoot.size()), kRoot) || full.size() == kRoot.size())
        return std::nullopt;
      // A path that appears twice, in whatever case, continues the first key. The pointer is
      // renewed at each header, so it never outlives a growth of the vector.
      current = &FindOrAddStoredKey(hive, full.substr(kRoot.size()));
    } else if (!current || !ParseValueLine(line, current->values)) {
      return std::nullopt;
    }
  }
  return hive;
}

std::string FormatRegistryText(const StoredHive& hive) {
  std::string out = std::string(kHeader) + "\n\n";
  for (const auto& key : hive) {
    out += "[" + std::string(kRoot) + key.path + "]\n";
    for (const auto& [name, value] : key.values.Values()) {
      out += name.empty() ? std::string("@") : Quote(name);
      out += '=';
      if (value.type == RegistryValue::Type::Dword) {
        // Eight digits and the terminating zero.
        char digits[9];
        std::snprintf(digits, sizeof digits, "%08x", value.dword);
        out += "dword:";
        out += digits;
      } else {
        out += Quote(value.text);
      }
      out += '\n';
    }
    out += '\n';
  }
  return out;
}

std::string UserRegistryFile(const Environment& env) {
  const std::string config = !env.configHome.empty() ? env.configHome
                             : !env.home.empty()     ? WithTrailingSeparator(env.home) + ".config"
                                                     : std::string();
  return config.empty() ? std::string() : WithTrailingSeparator(config) + "orvane/user.reg";
}

}  // namespace platform
