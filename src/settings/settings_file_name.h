#pragma once
// The settings file's name, which profiles must never take.

#include <string_view>

namespace lumivo {

inline constexpr std::string_view kSettingsFileName = "setup.xml";

}  // namespace lumivo
