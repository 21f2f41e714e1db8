#pragma once
#include <filesystem>
#include <string>

// The program's paths are byte strings: UTF-8 on Windows (where names are UTF-16 underneath, and
// std::filesystem's plain strings would be the system code page), the names' own bytes here.
inline std::filesystem::path PathOf(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string TextOf(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}
