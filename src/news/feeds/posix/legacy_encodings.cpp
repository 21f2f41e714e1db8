#include "news/feeds/legacy_encodings.h"

namespace news {

// libxml2 converts through the C library's iconv here, which knows them all.
void RegisterLegacyEncodings() {}

}  // namespace news
