#pragma once
#include <string>
#include <vector>

// What goes into a finished saver.
struct PackRequest {
  std::string runtime;   // the runtime executable
  std::string settings;  // the settings file; its name is the one stored in the trailer
  struct Member {
    std::string file;
    bool plain = false;  // stored as its own bytes rather than as a zip archive holding it
  };
  std::vector<Member> members;
  std::vector<std::string> extras;  // further files for the trailer archive
  std::string output;
};

// Writes the saver: runtime, members, then marker, settings name, "**" and the trailer
// archive holding the settings file (with the member table filled in) and the extras.
// False with a message in `error` when something cannot be done.
bool PackSaver(const PackRequest& request, std::string& error);
