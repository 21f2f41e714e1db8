#pragma once
#include <string>
#include <vector>

#include "folder_settings.h"

struct FolderSaverRequest {
  std::string runtime;
  std::string pictures;  // folder
  std::string music;     // folder, "" for none
  FolderSettingsChoice choice;
  std::string output;
};

struct FolderSaverResult {
  bool ok = false;
  std::string error;
  std::string settingsName;          // the settings file's name inside the saver
  int pictures = 0, tracks = 0;      // how many were packed
  std::vector<std::string> skipped;  // files and folders that could not be read
};

// Makes a saver of every picture (and track) found in the folders. Nothing is written when no
// picture can be packed; the output is replaced only once the saver is complete.
FolderSaverResult MakeFolderSaver(const FolderSaverRequest& request);
