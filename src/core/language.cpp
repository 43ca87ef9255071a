/*
 * Picks the program's language from LUMIVO_LANGUAGE or the locale variables, and maps each
 * language to its code and decimal separator. The environment is read through a lookup function,
 * so the choice can be tested with a made-up environment; the form without arguments passes
 * getenv. Only German and English are known, and English is what any other or missing locale
 * gives.
 */
#include "core/language.h"

#include <cstdlib>
#include <string>

namespace lumivo {

namespace {

// A locale name's language ("de_AT.UTF-8" -> "de").
std::string_view LanguagePart(std::string_view locale) { return locale.substr(0, locale.find_first_of("_.@")); }

std::optional<Language> Spoken(std::string_view locale) {
  const std::string_view part = LanguagePart(locale);
  // Unlike ParseLanguage, this looks only at the language part, so "de_AT.UTF-8" and "de@euro"
  // both count as German.
  if (part == "de") return Language::German;
  if (part == "en") return Language::English;
  return std::nullopt;
}

}  // namespace

std::optional<Language> ParseLanguage(std::string_view code) {
  if (code == "de") return Language::German;
  if (code == "en") return Language::English;
  return std::nullopt;
}

std::string_view LanguageCode(Language language) { return language == Language::German ? "de" : "en"; }

std::string_view DecimalSeparator(Language language) { return language == Language::German ? "," : "."; }

Language LanguageFromEnvironment(const EnvironmentLookup& environment) {
  if (const auto chosen = ParseLanguage(environment("LUMIVO_LANGUAGE"))) return *chosen;
  std::string_view messages;
  // The first one set wins: LC_ALL over LC_MESSAGES over LANG.
  for (const std::string_view name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    messages = environment(name);
    if (!messages.empty()) break;
  }
  // As in the C library, LANGUAGE counts only under a real locale; its first
  // entry that has a translation wins.
  if (!messages.empty() && messages != "C" && messages != "POSIX") {
    std::string_view list = environment("LANGUAGE");
    while (!list.empty()) {
      const auto colon = list.find(':');
      if (const auto found = Spoken(list.substr(0, colon))) return *found;
      // An entry with no translation is skipped, so "fr:de" gives German.
      list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
  }
  // With no usable LANGUAGE entry the locale itself decides; "C", an empty value and unknown
  // languages all give English.
  return Spoken(messages).value_or(Language::English);
}

Language LanguageFromEnvironment() {
  return LanguageFromEnvironment([](std::string_view name) -> std::string_view {
    const char* value = std::getenv(std::string(name).c_str());
    // An unset variable reads as empty, as EnvironmentLookup requires.
    return value ? value : "";
  });
}

}  // namespace lumivo
