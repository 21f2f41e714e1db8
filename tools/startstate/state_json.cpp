/*
 * Builds a JSON snapshot of a runtime: start flags, folders and settings, then the media lists as
 * stored, and last the picture and music entries after resolution. The ordered JSON type keeps
 * keys in the order they are first assigned.
 */
#include "state_json.h"

#include "core/media_entries.h"
#include "core/settings_fields.h"

namespace {

using Json = nlohmann::ordered_json;

Json SettingJson(const core::TSaverSetting& s) {
  Json out = Json::object();
  for (const auto& field : core::SettingFields()) {
    // The member pointer's type varies by field, so the visitor is compiled for each one; a new
    // member type must be convertible to JSON.
    std::visit(
        [&](auto member) {
          using T = std::remove_cvref_t<decltype(s.*member)>;
          if constexpr (std::is_same_v<T, std::uint8_t>) {
            out[field.key] = static_cast<int>(s.*member);
          } else {
            out[field.key] = s.*member;
          }
        },
        field.member);
  }
  // Lists the positions of the set bits: bits 0 and 3 give [0,3], and no bits give an empty array.
  Json effects = Json::array();
  for (std::size_t n = 0; n < s.UseEffects.size(); ++n)
    if (s.UseEffects.test(n)) effects.push_back(n);
  out["UseEffects"] = effects;
  return out;
}

Json Resolved(core::Runtime& rt, const core::StringList& list) {
  Json out = Json::array();
  for (const auto& raw : list) {
    // Resolution works on a copy, so the entry can be output as listed beside the path left after
    // the call.
    std::string path = raw;
    const bool exists = core::ResolveMediaEntry(rt, path);
    out.push_back({{"entry", raw}, {"exists", exists}, {"path", path}});
  }
  return out;
}

}  // namespace

nlohmann::ordered_json StateJson(core::Runtime& rt) {
  const auto& s = rt.SaverSetting;
  Json out;
  // main calls this for the Started outcome, so both flags are fixed at false.
  out["InstallHandOff"] = false;
  out["SecondInstance"] = false;
  out["RunMode"] = rt.RunMode;
  out["HostWindow"] = rt.HostWindow;
  out["SaverKind"] = rt.SaverKind;
  out["Packaged"] = rt.Packaged;
  out["PackagedExe"] = rt.PackagedExe;
  out["ExeFolder"] = rt.ExeFolder;
  out["SaverName"] = rt.SaverName;
  out["SettingsFile"] = rt.SettingsFile;
  out["SampleFolder"] = rt.SampleFolder;
  out["WorkFolder"] = rt.WorkFolder;
  out["WorkTmpFolder"] = rt.WorkTmpFolder;
  out["DataFolder"] = rt.DataFolder;
  out["SystemFolder"] = rt.SystemFolder;
  out["SaverSetting"] = SettingJson(s);
  out["PictureList"] = s.PictureList;
  out["MusicList"] = s.MusicList;
  out["FlashList"] = s.FlashList;
  out["VideoList"] = s.VideoList;
  out["WebList"] = s.WebList;
  out["FeedList"] = s.FeedList;
  out["Resolved"] = {{"PictureList", Resolved(rt, s.PictureList)},
                     {"MusicList", Resolved(rt, s.MusicList)}};
  return out;
}
