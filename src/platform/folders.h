#pragma once
#include <string>

#include "platform/environment.h"

namespace platform {

// The separator of this system's paths, which folder strings end with: '/' on POSIX systems,
// '\\' on Windows.
extern const char kPathSeparator;

// This user's temporary folder, ending with the separator: a folder that no one but this user
// may write (Windows gives every user one; elsewhere it is made so). "" when no safe folder can
// be had (the caller then works relative to the current folder).
std::string PrivateTempFolder(const Environment& env);

// The system folder of the documents, ending with the separator: Windows' own, and where there
// is none the runtime's library folder, which stands in for it.
std::string SystemFolder(const Environment& env);

// Creates the folder and its missing parents; true when it exists afterwards.
bool MakeFolders(const std::string& path);

// As MakeFolders, but every folder it creates is readable by this user only (on Windows a new
// folder takes the rights of the one it is made in).
bool MakePrivateFolders(const std::string& path);

// path with exactly one separator at its end; "" stays "".
std::string WithTrailingSeparator(std::string path);

}  // namespace platform
