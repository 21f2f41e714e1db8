#pragma once
#include <memory>
#include <string>

#include "news/download/win32/transfer.h"

namespace news {

// The worker of one download: the GET of `url`, its redirects and its body, reported to the
// transfer. Runs on a thread of its own.
void Fetch(std::shared_ptr<FeedDownload::Transfer> transfer, std::string url);

}  // namespace news
