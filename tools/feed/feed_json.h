#pragma once
#include <nlohmann/json.hpp>

#include "news/feed_model.h"

// The feed model as orvane-feed prints it; item titles also as the ticker lists them.
nlohmann::ordered_json FeedJson(const news::FeedModel& model);
