#pragma once
#include <string>

namespace platform {

// Profile-call semantics over an INI text file (the file need not be loaded by the caller):
// section and key names match without regard to case, a missing file, section or key reads as
// the default.
std::string ReadProfileString(const std::string& file, const std::string& section,
                              const std::string& key, const std::string& defaultValue);

// Replaces the key's value, or adds the key (and the section) when missing, creating the file
// when needed. The file is rewritten atomically. False when it could not be written.
bool WriteProfileString(const std::string& file, const std::string& section,
                        const std::string& key, const std::string& value);

}  // namespace platform
