#pragma once
#include <string>

#include "platform/environment.h"

namespace platform {

// The private per-user temporary folder that stands in for the system temporary path:
// $XDG_RUNTIME_DIR/ when it is set and a real folder of ours that no one else may write, else
// ${TMPDIR:-/tmp}/orvane-<uid>/ created with mode 0700 and checked to be a real folder owned by
// us (a wrong mode of our own folder is repaired). Ends with '/'. "" when no safe folder can be
// had (the caller then works relative to the current folder).
std::string PrivateTempFolder(const Environment& env);

// The runtime's own library folder (stands in for the Windows system folder), ending in '/'.
std::string SystemFolder(const Environment& env);

// The per-user registry stand-in file: configHome/orvane/user.reg.
std::string UserRegistryFile(const Environment& env);

// Creates the folder and its missing parents; true when it exists afterwards.
bool MakeFolders(const std::string& path);

// As MakeFolders, but every folder it creates is readable by this user only (mode 0700).
bool MakePrivateFolders(const std::string& path);

// path with exactly one '/' at its end; "" stays "".
std::string WithTrailingSlash(std::string path);

}  // namespace platform
