#pragma once
#include <string>

// Fetches the feed at `address` the way the news ticker does. False, with the download's reason
// in `error`, when it cannot.
bool FetchFeed(int argc, char** argv, const std::string& address, std::string& content,
               std::string& error);
