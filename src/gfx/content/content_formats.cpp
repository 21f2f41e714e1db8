/*
 * Picks the decoder function for a picture from the kind its first bytes show, and gives null when
 * none of the three decoders here takes it.
 */
#include "gfx/content/avif_decoder.h"
#include "gfx/content/heif_decoder.h"
#include "gfx/content/jxl_decoder.h"
#include "gfx/content_kind.h"
#include "gfx/picture_decoder.h"

namespace gfx {

PictureDecoder DecoderForContent(const std::uint8_t* head, std::size_t size) {
  switch (ContentKindOf(head, size)) {
    case ContentKind::Heif: return DecodeHeif;
    case ContentKind::Avif: return DecodeAvif;
    case ContentKind::Jxl: return DecodeJxl;
    case ContentKind::Other: break;
  }
  return nullptr;
}

}  // namespace gfx
