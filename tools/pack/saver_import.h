#pragma once
#include <string>

struct ImportRequest {
  std::string runtime;
  std::string source;  // a saver file of the same package format, made on any system
  std::string output;
};

// Puts the content package of another saver file behind this runtime: every member's bytes
// are copied and the member table rewritten to their new places; the settings file and the
// other files of the trailer archive are kept. The result is read back and compared with the
// source before it replaces the output. False with a message in `error` (nothing written)
// when the source holds no package or a damaged one.
bool ImportSaver(const ImportRequest& request, std::string& error);
