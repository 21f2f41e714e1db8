#pragma once
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

#include "gfx/orientation.h"
#include "gfx/picture_bytes.h"
#include "gfx/picture_decoder.h"
#include "gfx/resample.h"
#include "gfx/sized_picture.h"
#include "show/size_rules.h"

// What the show does with a decoded picture before any window sees it: the size rules for a
// surface, the pending stretch realised, a smooth stretch to the surface and a turn by an EXIF
// orientation. The surface and the rules come from the input's last bytes.
struct PictureSteps {
  gfx::PictureSize surface;
  show::PresentationSettings settings;
  int orientation = 1;

  explicit PictureSteps(FuzzedDataProvider& input) {
    surface = {input.ConsumeIntegralInRange(1, 400), input.ConsumeIntegralInRange(1, 300)};
    settings.SizeMode = input.ConsumeIntegralInRange(0, 4);
    settings.ZoomLevel = input.ConsumeIntegralInRange(-8, 8);
    orientation = input.ConsumeIntegralInRange(0, 9);
  }

  gfx::NeededSize Needed() const {
    return [this](gfx::PictureSize full) { return show::ShownSize(settings, surface, full); };
  }

  void Run(gfx::SizedPicture picture) const {
    if (picture.width <= 0 || picture.height <= 0) std::abort();
    const gfx::PictureSize scaled =
        show::ScaledSize(settings, surface, {picture.width, picture.height});
    show::TilesPicture(settings.SizeMode, scaled);
    // Keep the work per input small: the stretch is what a show does, not a memory test.
    if (!gfx::PictureSizeAllowed(scaled.width, scaled.height) ||
        std::int64_t{scaled.width} * scaled.height > 4'000'000)
      return;
    picture.width = scaled.width;
    picture.height = scaled.height;
    if (!gfx::RealisePixels(picture)) return;
    const gfx::Bitmap turned = gfx::ApplyOrientation(picture.pixels, orientation);
    gfx::Resample(turned, surface.width, surface.height);
  }
};

// One input for a decoder: the picture's bytes, then eight bytes that choose the surface and
// the rules, which also decide the size the decoder brings the picture to.
inline int FuzzPictureDecoder(gfx::PictureDecoder decoder, const std::uint8_t* data,
                              std::size_t size) {
  if (size < 8) return 0;
  FuzzedDataProvider rules(data + size - 8, 8);
  const PictureSteps steps(rules);
  gfx::MemoryBytes bytes(data, size - 8);
  if (auto picture = decoder(bytes, {0x00336699, steps.Needed()})) steps.Run(std::move(*picture));
  return 0;
}
