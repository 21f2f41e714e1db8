#pragma once
#include <string>
#include <vector>

namespace core {

// The settings file held in memory for the whole run. Section and key names match without
// regard to case; with duplicate keys the first one wins for reading; listing a section gives
// every key in file order (a line without '=' lists as an empty name and no key reads it).
class IniFile {
 public:
  IniFile() = default;
  explicit IniFile(std::string fileName) { Load(std::move(fileName)); }

  // A missing or unreadable file gives an empty INI.
  void Load(std::string fileName);
  void Parse(const std::string& text);
  const std::string& FileName() const { return fileName_; }

  // Missing key or empty value gives the default.
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& defaultValue) const;
  int ReadInteger(const std::string& section, const std::string& key, int defaultValue) const;
  bool ReadBool(const std::string& section, const std::string& key, bool defaultValue) const;
  bool ValueExists(const std::string& section, const std::string& key) const;
  bool SectionExists(const std::string& section) const;
  std::vector<std::string> SectionKeys(const std::string& section) const;

  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  void WriteInteger(const std::string& section, const std::string& key, int value);
  void WriteBool(const std::string& section, const std::string& key, bool value);

  // Every section in the order read, its entries as key=value lines, one empty line after each.
  std::string Text() const;
  // Writes Text() over the file, atomically. False when it could not be written.
  bool UpdateFile() const;

 private:
  struct Entry {
    std::string key;    // empty for a line without '='
    std::string value;  // for a line without '=': the line itself
    bool hasKey = true;
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
  };

  const Section* FindSection(const std::string& name) const;
  Section& SectionForWrite(const std::string& name);
  const Entry* FindEntry(const std::string& section, const std::string& key) const;

  std::string fileName_;
  std::vector<Section> sections_;
};

}  // namespace core
