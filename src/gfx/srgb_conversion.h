#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

namespace gfx {

// Turns the colours of a picture tagged with a colour profile into sRGB, the space the screen
// and every untagged picture are taken to be in: a wide-gamut photo shows dull when its numbers
// are shown as they stand.
class SrgbConversion {
 public:
  ~SrgbConversion();
  SrgbConversion(const SrgbConversion&) = delete;
  SrgbConversion& operator=(const SrgbConversion&) = delete;

  // From an embedded ICC profile. Null when there is nothing to convert: the profile is
  // unreadable, not an RGB profile, or sRGB itself (its conversion would change no colour).
  static std::unique_ptr<SrgbConversion> FromIcc(const std::uint8_t* icc, std::size_t size);
  // From the colour primaries of the coding-independent code points (H.273) that HEIF, AVIF and
  // video streams carry instead of a profile, with sRGB's tone curve. Null for BT.709/sRGB's
  // own primaries and for those not known here.
  static std::unique_ptr<SrgbConversion> FromPrimaries(int colour_primaries);

  // Converts `width` pixels in place: blue, green, red (and alpha, which stays as it is).
  void BgrRow(std::uint8_t* bgr, int width) const;
  void BgraRow(std::uint8_t* bgra, int width) const;

 private:
  SrgbConversion(void* bgr, void* bgra) : bgr_(bgr), bgra_(bgra) {}
  static std::unique_ptr<SrgbConversion> FromProfile(void* profile);

  void* bgr_;   // the lcms2 transforms
  void* bgra_;
};

}  // namespace gfx
