#pragma once
// WebP pictures written with libwebp: lossy and lossless, with transparent parts, animated.
#include "test_pictures.h"

namespace test_pictures {

struct WebpOptions {
  bool lossless = false;
  int quality = 90;
  bool alpha = false;  // TestAlpha gives its values
};

Bytes EncodeWebp(const RgbPicture& picture, const WebpOptions& options = {});

// An animation of the pictures (all of one size), each shown for 100 ms.
Bytes EncodeAnimatedWebp(const std::vector<RgbPicture>& frames);

}  // namespace test_pictures
