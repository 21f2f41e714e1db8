#pragma once
#include <string>

#include "platform/environment.h"

namespace platform {

// The private per-user temporary folder that stands in for the system temporary path: a folder
// that no one but this user may write, ending with the separator. "" when no safe folder can be
// had (the caller then works relative to the current folder).
std::string PrivateTempFolder(const Environment& env);

// The runtime's own library folder (stands in for the Windows system folder), ending with the
// separator.
std::string SystemFolder(const Environment& env);

// Creates the folder and its missing parents; true when it exists afterwards.
bool MakeFolders(const std::string& path);

// As MakeFolders, but every folder it creates is readable by this user only.
bool MakePrivateFolders(const std::string& path);

// path with exactly one '/' at its end; "" stays "".
std::string WithTrailingSlash(std::string path);

}  // namespace platform
