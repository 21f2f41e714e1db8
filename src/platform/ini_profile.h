#pragma once
#include <string>

namespace platform {

// Profile-call semantics over an INI text file (the file need not be loaded by the caller; on
// Windows the system's profile functions):
// section and key names match without regard to case, a missing file, section or key reads as
// the default.
std::string ReadIniString(const std::string& file, const std::string& section,
                              const std::string& key, const std::string& defaultValue);

// Replaces the key's value, or adds the key (and the section) when missing, creating the file
// when needed. False when it could not be written, and for a section, key or value that would
// change the file's structure (a line break, a key with '=' or that reads as a comment or
// section header, a section with ']'). Windows' own profile functions do it there (a file they
// create holds UTF-16, so that names of any script survive); elsewhere the file is rewritten
// atomically.
bool WriteIniString(const std::string& file, const std::string& section,
                        const std::string& key, const std::string& value);

}  // namespace platform
