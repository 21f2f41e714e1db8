#pragma once
#include <string>

// Whether the window system that the program's windows need can be reached. Qt aborts the
// process when its X connection fails, before any clean-up could run, so the program asks
// first. When not, `problem` says why in one line.
bool WindowSystemReachable(std::string& problem);
