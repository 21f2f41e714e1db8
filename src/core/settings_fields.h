#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "core/settings_record.h"

namespace core {

// One scalar field of the settings record: its key, its section ("" for fields that no key
// fills) and where it lives. Loading, saving and the inspection tool all walk this table, so
// a field is described once. Defaults are those of a fresh TSaverSetting.
struct SettingField {
  const char* key;
  const char* section;
  std::variant<bool TSaverSetting::*, int TSaverSetting::*, std::uint8_t TSaverSetting::*,
               std::string TSaverSetting::*>
      member;
};

// In declaration order.
const std::vector<SettingField>& SettingFields();

}  // namespace core
