#include "platform/ini_profile.h"

#include <optional>
#include <string_view>
#include <vector>

#include "platform/ascii_case.h"
#include "platform/file_io.h"

namespace platform {
namespace {

// The file as lines without their line ends; every line that is not touched is written back
// exactly as it was, comments and lines of unknown form included.
struct IniLines {
  std::vector<std::string> lines;
  std::string lineEnd = "\n";
};

IniLines SplitLines(const std::string& text) {
  IniLines ini;
  if (text.find("\r\n") != std::string::npos) ini.lineEnd = "\r\n";
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (line.ends_with('\r')) line.pop_back();
    ini.lines.push_back(std::move(line));
    start = end + 1;
  }
  return ini;
}

std::optional<std::string_view> SectionName(std::string_view line) {
  line = TrimBlanks(line);
  const auto close = line.find(']');
  if (!line.starts_with('[') || close == std::string_view::npos) return std::nullopt;
  return TrimBlanks(line.substr(1, close - 1));
}

// The key of a `key=value` line; nothing for sections, comments and other lines.
std::optional<std::string_view> KeyName(std::string_view line) {
  const std::string_view trimmed = TrimBlanks(line);
  const auto eq = line.find('=');
  if (trimmed.starts_with(';') || SectionName(line) || eq == std::string_view::npos)
    return std::nullopt;
  return TrimBlanks(line.substr(0, eq));
}

// Where the section's header is and where its lines end (one past its last line).
struct SectionSpan {
  std::size_t header = 0;
  std::size_t end = 0;
};

// The first section of that name; a later one of the same name is not consulted.
std::optional<SectionSpan> FindSection(const std::vector<std::string>& lines,
                                       std::string_view section) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto name = SectionName(lines[i]);
    if (!name || !EqualsNoCase(*name, section)) continue;
    std::size_t end = i + 1;
    while (end < lines.size() && !SectionName(lines[end])) ++end;
    return SectionSpan{i, end};
  }
  return std::nullopt;
}

std::optional<std::size_t> FindKey(const std::vector<std::string>& lines, SectionSpan span,
                                   std::string_view key) {
  for (std::size_t i = span.header + 1; i < span.end; ++i) {
    const auto name = KeyName(lines[i]);
    if (name && EqualsNoCase(*name, key)) return i;
  }
  return std::nullopt;
}

bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

std::string ReadIniString(const std::string& file, const std::string& section,
                              const std::string& key, const std::string& defaultValue) {
  // Writes refuse such names, so no file holds them: trimming the break would find another one.
  if (HasLineBreak(section) || HasLineBreak(key)) return defaultValue;
  const FileRead read = ReadWholeFile(file);
  if (read.status != FileRead::Status::Read) return defaultValue;
  const IniLines ini = SplitLines(read.text);
  // Names count without the blanks around them, in the file and in the call alike.
  const auto span = FindSection(ini.lines, TrimBlanks(section));
  if (!span) return defaultValue;
  const auto line = FindKey(ini.lines, *span, TrimBlanks(key));
  if (!line) return defaultValue;
  const std::string& text = ini.lines[*line];
  return std::string(TrimBlanks(std::string_view(text).substr(text.find('=') + 1)));
}

bool WriteIniString(const std::string& file, const std::string& sectionArgument,
                        const std::string& keyArgument, const std::string& value) {
  const std::string section(TrimBlanks(sectionArgument));
  const std::string key(TrimBlanks(keyArgument));
  const std::string entry = key + "=" + value;
  // Each of these would change the file's structure instead of setting one value (a key that
  // reads as a comment or a section header, too).
  if (HasLineBreak(sectionArgument) || HasLineBreak(keyArgument) || HasLineBreak(value) ||
      section.find(']') != std::string::npos || key.find('=') != std::string::npos ||
      KeyName(entry) != std::optional<std::string_view>(key))
    return false;
  const FileRead read = ReadWholeFile(file);
  if (read.status == FileRead::Status::Failed) return false;
  IniLines ini = SplitLines(read.text);
  auto& lines = ini.lines;

  if (const auto span = FindSection(lines, section)) {
    if (const auto line = FindKey(lines, *span, key)) {
      lines[*line] = std::string(*KeyName(lines[*line])) + "=" + value;
    } else {
      // After the section's last non-blank line, so the blank line before the next section stays.
      std::size_t at = span->end;
      while (at > span->header + 1 && TrimBlanks(lines[at - 1]).empty()) --at;
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), entry);
    }
  } else {
    if (!lines.empty() && !TrimBlanks(lines.back()).empty()) lines.emplace_back();
    lines.push_back("[" + section + "]");
    lines.push_back(entry);
  }

  std::string text;
  for (const auto& line : lines) text += line + ini.lineEnd;
  return WriteFileAtomically(file, text, FileReaders::Everyone);
}

}  // namespace platform
