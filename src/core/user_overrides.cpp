/*
 * Carries a user's settings between SaverSetting and the registry, under a key named after the
 * executable. Reading is driven by a table whose rows tie a value name to a settings field and to
 * the saver kinds it applies to. ApplyUserOverrides walks the rows in order and Store converts
 * each DWORD to the field's type. WriteUserSettings has its own list of names, which must agree
 * with the table in spelling and in the inverted sense of CaptionForceHide.
 */
#include "core/user_overrides.h"

#include <cstdint>
#include <utility>
#include <variant>
#include <vector>

#include "core/text_helpers.h"

namespace core {
namespace {

using S = TSaverSetting;

// Which kinds of saver a value applies to.
enum Applies : std::uint8_t { kAny = 0xF, kImage = 1, kFlash = 2, kVideo = 4, kWeb = 8 };

// One table row. The variant of member pointers lets a single table address bool, int and byte
// fields. `applies` is a mask of Applies bits, and `inverted` has an effect on bool fields only.
struct Override {
  const char* name;
  std::variant<bool S::*, int S::*, std::uint8_t S::*> member;
  std::uint8_t applies;
  bool inverted = false;
};

// In the order they are read; a wrong type stops the reading there.
const std::vector<Override>& Overrides() {
  // PlayMusic has two rows with separate masks, so one saver kind never reads it twice.
  static const std::vector<Override> table = {
      {"UseFeed", &S::UseFeed, kAny},
      {"RandomFeed", &S::RandomFeed, kAny},
      {"BlogInterval", &S::BlogInterval, kAny},
      {"HookApplete", &S::HookApplete, kAny},
      {"MouseMoveExit", &S::MouseMove, kAny},
      {"MousePressExit", &S::MousePress, kAny},
      {"KeyboardPressExit", &S::KeyboardPress, kAny},
      {"ShowCursor", &S::ShowCursor, kAny},
      {"OnlyEscKeyExit", &S::OnlyEscKeyExit, kAny},
      {"BackgroundColor", &S::BackgroundColor, kImage},
      {"ImageInterval", &S::ImageInterval, kImage},
      {"ImageSize", &S::ImageSize, kImage},
      {"ImageSequence", &S::ImageSequence, kImage},
      {"EffectSpeed2", &S::EffectSpeed2, kImage},
      {"PlayMusic", &S::PlayMusic, kImage},  // web savers read it last, below
      {"CaptionForceHide", &S::ForceHide, kImage, true},
      {"FlashSequence", &S::FlashSequence, kFlash},
      {"FlashSize", &S::FlashSize, kFlash},
      {"FlashQuality", &S::FlashQuality, kFlash},
      {"FlashColor", &S::FlashColor, kFlash},
      {"FlashDownloadTime", &S::FlashDownloadTime, kFlash},
      {"FlashMute", &S::FlashMute, kFlash},
      {"VideoSequence", &S::VideoSequence, kVideo},
      {"VideoSize", &S::VideoSize, kVideo},
      {"VideoMute", &S::VideoMute, kVideo},
      {"VideoDownloadTime", &S::VideoDownloadTime, kVideo},
      {"VideoShowStatus", &S::VideoShowStatus, kVideo},
      {"VideoControlBar", &S::VideoControlBar, kVideo},
      {"WebSequence", &S::WebSequence, kWeb},
      {"WebInterval", &S::WebInterval, kWeb},
      {"WebOffline", &S::WebOffline, kWeb},
      {"WebOnline", &S::WebOnline, kWeb},
      {"WebHideScrollBar", &S::WebHideScrollBar, kWeb},
      {"WebShowStatus", &S::WebShowStatus, kWeb},
      {"WebLastPage", &S::WebLastPage, kWeb},
      {"WebLinkExit", &S::WebLinkExit, kWeb},
      {"PlayMusic", &S::PlayMusic, kWeb},
  };
  return table;
}

void Store(const Override& row, std::uint32_t value, S& s) {
  std::visit(
      [&](auto member) {
        using T = std::remove_reference_t<decltype(s.*member)>;
        if constexpr (std::is_same_v<T, bool>) {
          // For an inverted row a stored 0 means true and anything else false.
          s.*member = row.inverted ? value == 0 : value != 0;
        } else if constexpr (std::is_same_v<T, std::uint8_t>) {
          // Only the low byte is kept: 0x102 is stored as 2.
          s.*member = static_cast<std::uint8_t>(value & 0xFF);
        } else {
          s.*member = static_cast<int>(value);
        }
      },
      row.member);
}

}  // namespace

std::string UserOverridesKey(const Runtime& rt) {
  // Savers with different file names keep separate settings; the same name in two folders shares
  // one key.
  return "\\Software\\Quillant\\" + FileNamePart(rt.context.argv0);
}

void ApplyUserOverrides(Runtime& rt) {
  const auto key = rt.Registry.OpenKey(platform::Hive::CurrentUser, UserOverridesKey(rt));
  if (!key) return;
  // Turns the kind number into its Applies bit: kind 2 gives 1 << 2 = 4, which is kVideo. The enum
  // values must therefore follow the numbering set in ParseCommandLine. The mask with 3 keeps the
  // shift within the four bits.
  const std::uint8_t kind = static_cast<std::uint8_t>(1u << (rt.SaverKind & 3));
  for (const auto& row : Overrides()) {
    if (!(row.applies & kind)) continue;
    const auto value = key->Value(row.name);
    // An absent value leaves the setting as it was loaded.
    if (!value) continue;
    // Fields stored by earlier rows keep their new values.
    if (value->type != platform::RegistryValue::Type::Dword) return;
    Store(row, value->dword, rt.SaverSetting);
  }
}

bool WriteUserSettings(const Runtime& rt) {
  const auto& s = rt.SaverSetting;
  using platform::RegistryValue;
  // Going through uint32_t turns a bool into 0 or 1 and an int of -1 into 0xFFFFFFFF, which Store
  // casts back to -1.
  auto dword = [](auto v) { return RegistryValue::Dword(static_cast<std::uint32_t>(v)); };
  // Written whatever the saver kind, since the reader filters by kind. All are DWORDs because
  // another type would end the reading. ForceHide is negated: true is stored as 0, and the
  // inverted row reads 0 back as true.
  const std::vector<std::pair<std::string, RegistryValue>> values = {
      {"MouseMoveExit", dword(s.MouseMove)},
      {"MousePressExit", dword(s.MousePress)},
      {"KeyboardPressExit", dword(s.KeyboardPress)},
      {"ShowCursor", dword(s.ShowCursor)},
      {"OnlyEscKeyExit", dword(s.OnlyEscKeyExit)},
      {"BackgroundColor", dword(s.BackgroundColor)},
      {"ImageInterval", dword(s.ImageInterval)},
      {"ImageSize", dword(s.ImageSize)},
      {"ImageSequence", dword(s.ImageSequence)},
      {"EffectSpeed2", dword(s.EffectSpeed2)},
      {"PlayMusic", dword(s.PlayMusic)},
      {"CaptionForceHide", dword(!s.ForceHide)},
      {"UseFeed", dword(s.UseFeed)},
  };
  return rt.Registry.WriteValues(UserOverridesKey(rt), values);
}

}  // namespace core
