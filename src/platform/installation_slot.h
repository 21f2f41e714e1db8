#pragma once
#include <string>

namespace platform {

// A finished saver is a copy of the runtime that may be kept anywhere, far from the runtime's
// library folder. The packer writes the installation folder (the one holding bin/ and
// lib/orvane/) into a fixed slot of the copy's bytes, and the copy reads it from there.

// The folder written into this program's slot; "" in the runtime as built.
std::string InstalledFromFolder();

// Writes folder into the slot inside the bytes of a runtime executable. False (bytes
// unchanged) when the bytes hold no single slot or the folder does not fit.
bool WriteInstallationSlot(std::string& executableBytes, const std::string& folder);

}  // namespace platform
