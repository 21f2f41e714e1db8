#include "platform/posix/xscreensaver_config.h"

#include <cctype>
#include <initializer_list>
#include <vector>

#include "platform/ascii_case.h"

namespace platform {
namespace {

// The file is a list of resources `name: value`; a line ending in a backslash continues on
// the next one. The entries of the multi-line `programs:` value each end with the two
// characters \n, mostly one entry a line, followed by the continuing backslash except on the
// value's last line.
constexpr std::string_view kEntryEnd = "\\n";

bool Continues(const std::string& line) { return line.ends_with('\\'); }

// The value after `name:` on a resource line, or nothing when the line sets another resource.
std::optional<std::string_view> ResourceValue(std::string_view line, std::string_view name) {
  line = TrimBlanks(line);
  if (!line.starts_with(name)) return std::nullopt;
  line.remove_prefix(name.size());
  const auto colon = line.find_first_not_of(" \t");
  if (colon == std::string_view::npos || line[colon] != ':') return std::nullopt;
  return line.substr(colon + 1);
}

// The command as /bin/sh reads it, written as a resource value (where a backslash is doubled).
std::string EntryCommand(const std::string& exePath) {
  std::string quoted = "'";
  for (const char c : exePath) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  quoted += "'";
  std::string escaped;
  for (const char c : quoted) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return escaped;
}

std::string EntryLine(const std::string& command, bool last) {
  return "\t\t\t\t" + command + " /s\t\t\t\t" + std::string(kEntryEnd) + (last ? "" : "\\");
}

bool IsVisualName(std::string_view name) {
  for (const char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
  return true;
}

// An entry may start with '-' (disabled) and a visual name like "GL:" before its command.
bool IsEntryFor(std::string_view line, std::string_view command) {
  line = TrimBlanks(line);
  if (line.starts_with('-')) line = TrimBlanks(line.substr(1));
  const auto blank = line.find_first_of(" \t");
  if (blank != std::string_view::npos && blank > 1 && line[blank - 1] == ':' &&
      IsVisualName(line.substr(0, blank - 1)))
    line = TrimBlanks(line.substr(blank));
  if (!line.starts_with(command)) return false;
  const std::string_view after = line.substr(command.size());
  return after.empty() || after.front() == ' ' || after.front() == '\t';
}

// Sets a resource to a value of one line. The lines its old value went on over go with it: left
// behind, the first of them would start a resource of its own.
void ReplaceResource(std::vector<std::string>& lines, std::size_t at, std::string line,
                     std::initializer_list<std::optional<std::size_t>*> laterOnes) {
  std::size_t end = at;
  while (end + 1 < lines.size() && Continues(lines[end])) ++end;
  lines[at] = std::move(line);
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at) + 1,
              lines.begin() + static_cast<std::ptrdiff_t>(end) + 1);
  for (auto* other : laterOnes)
    if (*other && **other > at) **other -= end - at;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Moves a value written on the header line itself onto a line of its own, so that every entry
// sits below a header that continues. The usual header, with nothing but the backslash, stays.
void SplitHeader(std::vector<std::string>& lines, std::size_t header) {
  const std::string_view value = TrimBlanks(*ResourceValue(lines[header], "programs"));
  const bool continued = Continues(lines[header]);
  const std::string entry(TrimBlanks(continued ? value.substr(0, value.size() - 1) : value));
  if (continued && entry.empty()) return;
  lines[header] = "programs:\t\\";
  const auto below = lines.begin() + static_cast<std::ptrdiff_t>(header) + 1;
  std::string moved = entry.empty() ? std::string() : "\t\t\t\t" + entry;
  // A value that ends in a backslash followed by blanks did not continue; keep one blank so
  // that it still does not.
  if (continued) {
    moved += '\\';
  } else if (Continues(moved)) {
    moved += ' ';
  }
  lines.insert(below, std::move(moved));
}

// Whether a line of the block ends an entry: its text, before the continuing backslash, ends
// with \n. A long command may go on over several lines before that.
bool EndsEntry(const std::string& line) {
  std::string_view text = line;
  if (Continues(line)) text.remove_suffix(1);
  return TrimBlanks(text).ends_with(kEntryEnd);
}

// Puts the entry first in the block that starts at the header line, removing an older one.
void PlaceEntryFirst(std::vector<std::string>& lines, std::size_t header,
                     const std::string& command) {
  SplitHeader(lines, header);
  std::size_t last = header;
  while (last + 1 < lines.size() && Continues(lines[last])) ++last;
  const bool terminated = last > header && !Continues(lines[last]);

  for (std::size_t first = header + 1; first <= last;) {
    std::size_t end = first;
    while (end < last && !EndsEntry(lines[end])) ++end;
    if (!IsEntryFor(lines[first], command)) {
      first = end + 1;
      continue;
    }
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(first),
                lines.begin() + static_cast<std::ptrdiff_t>(end) + 1);
    last -= end - first + 1;
  }
  // The removed entry may have held the value's last line: the new last one must end it.
  if (terminated && last > header && Continues(lines[last])) lines[last].pop_back();
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(header) + 1,
               EntryLine(command, last == header));
}

}  // namespace

std::optional<std::string> XscreensaverConfigSelecting(std::string_view text,
                                                       const std::string& exePath) {
  if (exePath.find_first_of("\r\n") != std::string::npos) return std::nullopt;
  const std::string command = EntryCommand(exePath);
  std::vector<std::string> lines = SplitLines(text);

  std::optional<std::size_t> programs, mode, selected;
  bool startsResource = true;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (startsResource) {
      if (!programs && ResourceValue(lines[i], "programs")) programs = i;
      if (!mode && ResourceValue(lines[i], "mode")) mode = i;
      if (!selected && ResourceValue(lines[i], "selected")) selected = i;
    }
    startsResource = !Continues(lines[i]);
  }
  if (mode) ReplaceResource(lines, *mode, "mode:\t\tone", {&programs, &selected});
  if (selected) ReplaceResource(lines, *selected, "selected:\t0", {&programs, &mode});

  if (!programs) {
    // A last line that continues would swallow what comes after it: end that value first.
    if (!lines.empty() && Continues(lines.back())) lines.emplace_back();
    programs = lines.size();
    lines.push_back("programs:\t\\");
    lines.push_back("");
  }
  PlaceEntryFirst(lines, *programs, command);
  // Missing settings go just before the programs, where the program itself writes them.
  if (!selected)
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*programs), "selected:\t0");
  if (!mode) lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*programs), "mode:\t\tone");

  std::string out;
  for (const auto& line : lines) out += line + "\n";
  return out;
}

}  // namespace platform
