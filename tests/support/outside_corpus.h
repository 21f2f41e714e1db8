#pragma once
// The outside corpus of real-world files lies beside a full checkout (CI has it), not in the
// project. Sweeps over it run when it is there and skip, saying why, when it is not:
//
//   const std::string dir = testing_support::CorpusPath("images/");
//   if (!testing_support::CorpusPresent(dir)) GTEST_SKIP() << testing_support::NoCorpus(dir);
#include <filesystem>
#include <string>

namespace testing_support {

inline std::string CorpusPath(const std::string& relative) {
  return std::string(ORVANE_CORPUS_DIR) + relative;
}

inline bool CorpusPresent(const std::string& path) { return std::filesystem::exists(path); }

inline std::string NoCorpus(const std::string& path) {
  return "the outside corpus is not beside this checkout (" + path +
         " is missing); the project's own fixtures cover each behaviour";
}

}  // namespace testing_support
