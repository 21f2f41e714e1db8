#pragma once
#include <string>
#include <vector>

namespace core {

bool FileExists(const std::string& path);    // a file, not a folder
bool FolderExists(const std::string& path);  // a folder (a trailing separator is allowed)

// Names of the files (not folders, "." or "..") in Folder that match Mask ("*.*" matches every
// name), hidden ones included, in the file system's order. Without extension a name is cut
// before its last '.'.
void ListFiles(const std::string& folder, const std::string& mask, std::vector<std::string>& list,
               bool withExtension);

// These let errors reach the caller: false when the file could not be read or written.
bool LoadTextFile(const std::string& path, std::string& text);          // "" when missing
bool SaveStringToFile(const std::string& bytes, const std::string& path);

// The file's bytes; false when it is missing or cannot be read.
bool ReadWholeFile(const std::string& path, std::string& bytes);
// Replaces the file atomically (everyone may read a new file); false when it could not be written.
bool WriteFileAtomically(const std::string& path, const std::string& bytes);
bool CopyFileOver(const std::string& from, const std::string& to);

// Makes a file plain: owner may read and write, nobody may execute.
void ClearFileAttributes(const std::string& path);

// Deletes every file directly in the folder; sub-folders are left alone; errors are ignored.
void EmptyFolder(const std::string& folder);

}  // namespace core
