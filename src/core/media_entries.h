#pragma once
#include <string>

#include "core/effect_set.h"
#include "core/runtime.h"

namespace core {

// Every "**" stands for one "=" (keys cannot hold "=" in the settings file).
std::string DecodeEntry(const std::string& entry);

// The rest of Entry after Prefix when it starts with it (stored back into Entry when Store),
// else Entry unchanged.
std::string StripPrefix(std::string& entry, const std::string& prefix, bool store);

// True when the entry names something that exists; rewrites Entry to the path or address to
// use. Packaged files are extracted into WorkFolder on first use.
bool ResolveMediaEntry(Runtime& rt, std::string& entry);

bool ExtractOnDemand(Runtime& rt, std::string& path, const std::string& member);
void ExtractResourceEntry(Runtime& rt, const std::string& entry);

// Numbers each followed by a comma; bad items and numbers outside 0..175 are skipped.
EffectSet ParseEffectSet(const std::string& text);

// The key of a picture's own settings: its file name without square brackets.
std::string PictureKey(const std::string& entry);

bool IsPictureFile(const std::string& path);

}  // namespace core
