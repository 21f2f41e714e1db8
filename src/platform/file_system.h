#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Files and folders as entries of the file system: what is there, and the few changes the
// program makes to a file as a whole.

bool FileExists(const std::string& path);    // a file (or a link to one), not a folder
bool FolderExists(const std::string& path);  // a folder (or a link to one)

// The names of the files (not folders) directly in `folder` that match `mask`, hidden ones
// included, in the order the file system gives them; none when the folder cannot be read. The
// mask matches as the system's own listing does: '*' any run of characters, '?' one, and
// "*.*" and "*" every name.
std::vector<std::string> ListFolderFiles(const std::string& folder, const std::string& mask);

bool RemoveFile(const std::string& path);

// Whether the file exists and this user may not write it (the user made it read-only).
bool IsReadOnlyFile(const std::string& path);

// Makes a file plain: its owner may read and write it, and it is nothing more (not read-only,
// not a program).
void MakeFilePlain(const std::string& path);

// Gives a file unpacked from an archive the rights the archive recorded, as Unix permission
// bits (0777 at most); its owner can always read it. Where files have no such bits, bits that
// let no one write make it read-only.
void SetArchivedPermissions(const std::string& path, std::uint32_t permissionBits);

}  // namespace platform
