#pragma once
#include <string>
#include <vector>

namespace platform {

// The file of the running program as the system knows it, not as argument 0 names it (which
// the caller chooses freely); "" when the system does not say.
std::string ExecutablePath();

// The process's current folder, without a separator at its end; "" when it cannot be had.
std::string CurrentFolder();

// The path made absolute against the current folder (an absolute one stays as it is).
std::string AbsolutePath(const std::string& path);

// The program's arguments, argument 0 first, as byte strings. Where the system hands a program
// its command line in UTF-16 (Windows), they are read from there as UTF-8, so that any character
// a user can type in a file name survives; elsewhere they are argv itself.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

}  // namespace platform
