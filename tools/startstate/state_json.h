#pragma once
#include <nlohmann/json.hpp>

#include "core/runtime.h"

// The state of a started saver as one JSON object, keys named as the runtime names them.
nlohmann::ordered_json StateJson(core::Runtime& rt);
