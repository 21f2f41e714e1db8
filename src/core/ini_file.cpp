/*
 * Keeps an INI file in memory as a list of sections, each with its entries in file order. Load
 * hands the file's text to Parse, the read methods search what it built, and the write methods
 * change only the memory. Nothing reaches the disk until UpdateFile writes the result of Text. All
 * lookups go through FindSection and FindEntry, which take the first match.
 */
#include "core/ini_file.h"

#include "core/file_helpers.h"
#include "core/text_helpers.h"

namespace core {

void IniFile::Load(std::string fileName) {
  // Kept even when the read fails, so a later UpdateFile can create the file.
  fileName_ = std::move(fileName);
  std::string text;
  if (!ReadWholeFile(fileName_, text)) text.clear();
  Parse(text);
}

void IniFile::Parse(const std::string& text) {
  sections_.clear();
  // Points into sections_, whose growth may move the elements; it is therefore set again after
  // each push_back.
  Section* current = nullptr;
  // A UTF-8 byte-order mark, as some editors write it, is no part of the first line.
  std::size_t pos = std::string_view(text).starts_with("\xEF\xBB\xBF") ? 3 : 0;
  while (pos < text.size()) {
    auto end = text.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = text.size();
    const std::string line = Trim(std::string_view(text).substr(pos, end - pos));
    // After CR LF this lands on the LF, which then reads as an empty line and is skipped.
    pos = end + 1;
    // Blank lines and those starting with ';' are not stored, so Text does not give them back.
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[' && line.back() == ']') {
      sections_.push_back({Trim(std::string_view(line).substr(1, line.size() - 2)), {}});
      current = &sections_.back();
      continue;
    }
    // Lines ahead of the first section header belong nowhere and are dropped.
    if (!current) continue;
    // Only the first '=' splits: "a=b=c" gives key "a" and value "b=c".
    const auto eq = line.find('=');
    if (eq == std::string::npos) {
      current->entries.push_back({"", line, false});
    } else {
      current->entries.push_back({Trim(std::string_view(line).substr(0, eq)),
                                  Trim(std::string_view(line).substr(eq + 1)), true});
    }
  }
}

// When a section name occurs twice, only the first one is found, so keys in the second cannot be
// read.
const IniFile::Section* IniFile::FindSection(const std::string& name) const {
  for (const auto& s : sections_)
    if (EqualsNoCase(s.name, name)) return &s;
  return nullptr;
}

// The reference holds only until another section is added.
IniFile::Section& IniFile::SectionForWrite(const std::string& name) {
  for (auto& s : sections_)
    if (EqualsNoCase(s.name, name)) return s;
  sections_.push_back({name, {}});
  return sections_.back();
}

const IniFile::Entry* IniFile::FindEntry(const std::string& section, const std::string& key) const {
  const Section* s = FindSection(section);
  if (!s) return nullptr;
  for (const auto& e : s->entries)
    if (e.hasKey && EqualsNoCase(e.key, key)) return &e;
  return nullptr;
}

std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) const {
  const Entry* e = FindEntry(section, key);
  return (e && !e->value.empty()) ? e->value : defaultValue;
}

int IniFile::ReadInteger(const std::string& section, const std::string& key,
                         int defaultValue) const {
  const Entry* e = FindEntry(section, key);
  if (!e || e->value.empty()) return defaultValue;
  // A value that does not parse as a number gives the default, as a missing one does.
  return ParseIniInteger(e->value).value_or(defaultValue);
}

bool IniFile::ReadBool(const std::string& section, const std::string& key,
                       bool defaultValue) const {
  // Any number other than 0 counts as true.
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

// True for "key=" as well, although ReadString gives the default for its empty value.
bool IniFile::ValueExists(const std::string& section, const std::string& key) const {
  return FindEntry(section, key) != nullptr;
}

bool IniFile::SectionExists(const std::string& section) const {
  return FindSection(section) != nullptr;
}

// Repeated keys are listed as often as they occur; an unknown section gives an empty list.
std::vector<std::string> IniFile::SectionKeys(const std::string& section) const {
  std::vector<std::string> keys;
  if (const Section* s = FindSection(section))
    for (const auto& e : s->entries) keys.push_back(e.key);
  return keys;
}

void IniFile::WriteString(const std::string& section, const std::string& key,
                          const std::string& value) {
  Section& s = SectionForWrite(section);
  // Changes the first match, the same entry that reading finds, and keeps its place and the
  // spelling of its key.
  for (auto& e : s.entries) {
    if (e.hasKey && EqualsNoCase(e.key, key)) {
      e.value = value;
      return;
    }
  }
  s.entries.push_back({key, value, true});
}

void IniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

std::string IniFile::Text() const {
  std::string out;
  for (const auto& s : sections_) {
    out += "[" + s.name + "]\r\n";
    // A line without '=' goes out as it was read, without a '=' added.
    for (const auto& e : s.entries) out += (e.hasKey ? e.key + "=" + e.value : e.value) + "\r\n";
    out += "\r\n";
  }
  return out;
}

// An INI that was never given a file name reports false and writes nothing.
bool IniFile::UpdateFile() const { return !fileName_.empty() && WriteFileAtomically(fileName_, Text()); }

}  // namespace core
