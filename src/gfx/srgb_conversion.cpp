#include "gfx/srgb_conversion.h"

#include <lcms2.h>

#include <array>
#include <cstdlib>

namespace gfx {
namespace {

// Damaged profiles are expected in pictures from anywhere: lcms2 is not to print about them.
void Quiet(cmsContext, cmsUInt32Number, const char*) {}

struct ProfileCloser {
  void operator()(void* profile) const { cmsCloseProfile(static_cast<cmsHPROFILE>(profile)); }
};
using Profile = std::unique_ptr<void, ProfileCloser>;

cmsHTRANSFORM Transform(cmsHPROFILE from, cmsHPROFILE to, cmsUInt32Number format,
                        cmsUInt32Number flags) {
  return cmsCreateTransform(from, format, to, format, INTENT_PERCEPTUAL, flags);
}

// Whether a conversion leaves every colour where it was (a profile of sRGB under another name,
// as most cameras embed): then the picture is not converted at all. Primaries, corners and a
// gray ramp are where a profile of another space moves colours furthest.
bool LeavesColoursAlone(cmsHTRANSFORM transform) {
  std::array<std::uint8_t, 3 * 16> samples{};
  int n = 0;
  for (int corner = 0; corner < 8; ++corner, ++n) {
    for (int c = 0; c < 3; ++c) samples[3 * n + c] = (corner >> c & 1) ? 255 : 0;
  }
  for (int level : {32, 64, 96, 128, 160, 192, 224}) {
    for (int c = 0; c < 3; ++c) samples[3 * n + c] = static_cast<std::uint8_t>(level);
    ++n;
  }
  samples[3 * n] = 200, samples[3 * n + 1] = 80, samples[3 * n + 2] = 60;
  ++n;
  std::array<std::uint8_t, samples.size()> converted{};
  cmsDoTransform(transform, samples.data(), converted.data(), static_cast<cmsUInt32Number>(n));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (std::abs(samples[i] - converted[i]) > 1) return false;
  }
  return true;
}

}  // namespace

SrgbConversion::~SrgbConversion() {
  cmsDeleteTransform(static_cast<cmsHTRANSFORM>(bgr_));
  cmsDeleteTransform(static_cast<cmsHTRANSFORM>(bgra_));
}

std::unique_ptr<SrgbConversion> SrgbConversion::FromProfile(void* opened) {
  static const bool quiet = (cmsSetLogErrorHandler(Quiet), true);
  (void)quiet;
  const Profile from(opened);
  if (!from || cmsGetColorSpace(from.get()) != cmsSigRgbData) return nullptr;
  const Profile srgb(cmsCreate_sRGBProfile());
  if (!srgb) return nullptr;
  cmsHTRANSFORM bgr = Transform(from.get(), srgb.get(), TYPE_BGR_8, 0);
  if (!bgr) return nullptr;
  if (LeavesColoursAlone(bgr)) {
    cmsDeleteTransform(bgr);
    return nullptr;
  }
  cmsHTRANSFORM bgra = Transform(from.get(), srgb.get(), TYPE_BGRA_8, cmsFLAGS_COPY_ALPHA);
  if (!bgra) {
    cmsDeleteTransform(bgr);
    return nullptr;
  }
  return std::unique_ptr<SrgbConversion>(new SrgbConversion(bgr, bgra));
}

std::unique_ptr<SrgbConversion> SrgbConversion::FromIcc(const std::uint8_t* icc, std::size_t size) {
  if (!icc || size < 128) return nullptr;
  return FromProfile(cmsOpenProfileFromMem(icc, static_cast<cmsUInt32Number>(size)));
}

std::unique_ptr<SrgbConversion> SrgbConversion::FromPrimaries(int colour_primaries) {
  // Red, green, blue and the white point as CIE xy (H.273's table).
  struct Primaries {
    int code;
    cmsCIExyYTRIPLE rgb;
    cmsCIExyY white;
  };
  static const Primaries kKnown[] = {
      {9, {{0.708, 0.292, 1}, {0.170, 0.797, 1}, {0.131, 0.046, 1}}, {0.3127, 0.3290, 1}},  // BT.2020
      {11, {{0.680, 0.320, 1}, {0.265, 0.690, 1}, {0.150, 0.060, 1}}, {0.314, 0.351, 1}},    // DCI-P3
      {12, {{0.680, 0.320, 1}, {0.265, 0.690, 1}, {0.150, 0.060, 1}}, {0.3127, 0.3290, 1}},  // Display P3
  };
  for (const Primaries& known : kKnown) {
    if (known.code != colour_primaries) continue;
    // sRGB's curve: a 2.4 power with a linear toe (IEC 61966-2-1).
    const cmsFloat64Number params[5] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
    cmsToneCurve* curve = cmsBuildParametricToneCurve(nullptr, 4, params);
    if (!curve) return nullptr;
    cmsToneCurve* curves[3] = {curve, curve, curve};
    cmsCIExyYTRIPLE rgb = known.rgb;
    void* profile = cmsCreateRGBProfile(&known.white, &rgb, curves);
    cmsFreeToneCurve(curve);
    return FromProfile(profile);
  }
  return nullptr;
}

void SrgbConversion::BgrRow(std::uint8_t* bgr, int width) const {
  if (width > 0) cmsDoTransform(static_cast<cmsHTRANSFORM>(bgr_), bgr, bgr, static_cast<cmsUInt32Number>(width));
}

void SrgbConversion::BgraRow(std::uint8_t* bgra, int width) const {
  if (width > 0) cmsDoTransform(static_cast<cmsHTRANSFORM>(bgra_), bgra, bgra, static_cast<cmsUInt32Number>(width));
}

}  // namespace gfx
