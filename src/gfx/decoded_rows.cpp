/*
 * Rows go either into a bitmap or through the resampler, as the constructor decides once. The
 * decoder alternates Next and Commit, then calls Finish a single time, since that moves the pixels
 * out. Turning upright waits until then, so rows keep their stored order.
 */
#include "gfx/decoded_rows.h"

#include "gfx/orientation.h"

namespace gfx {

PictureSize DecodedSize(PictureSize full, const NeededSize& shown) {
  if (!shown) return full;
  const PictureSize wanted = shown(full);
  // One smaller axis is enough: 400x300 shown at 500x100 decodes to 500x100.
  const bool smaller = wanted.width < full.width || wanted.height < full.height;
  return smaller && PictureSizeAllowed(wanted.width, wanted.height) ? wanted : full;
}

DecodedRows::DecodedRows(PictureSize rows, PictureSize full, PictureSize decoded,
                         int orientation)
    : rows_(rows), full_(full), orientation_(orientation) {
  // The decoded size is upright but rows are not: with swapped axes 600x800 is compared as
  // 800x600.
  const PictureSize stored = OrientationSwapsAxes(orientation)
                                 ? PictureSize{decoded.height, decoded.width}
                                 : decoded;
  if (stored == rows) {
    whole_.Resize(rows.width, rows.height);
  } else {
    resampler_.emplace(rows.width, rows.height, stored.width, stored.height);
  }
}

std::uint8_t* DecodedRows::Next() {
  return resampler_ ? resampler_->Next() : whole_.Row(committed_);
}

void DecodedRows::Commit() {
  if (resampler_) resampler_->Commit();
  ++committed_;
}

SizedPicture DecodedRows::Finish() {
  Bitmap pixels = resampler_ ? resampler_->Finish() : std::move(whole_);
  if (orientation_ != 1) pixels = ApplyOrientation(pixels, orientation_);
  return {std::move(pixels), full_.width, full_.height};
}

}  // namespace gfx
