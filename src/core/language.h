#pragma once
// Which language the program speaks: German, its own, or English.

#include <functional>
#include <optional>
#include <string_view>

namespace lumivo {

enum class Language { German, English };

// "de" or "en", as LUMIVO_LANGUAGE and --language take them.
std::optional<Language> ParseLanguage(std::string_view code);
std::string_view LanguageCode(Language language);

// The separator of a number's fraction: "1,5" in German, "1.5" in English.
std::string_view DecimalSeparator(Language language);

// An environment variable's value; empty when unset.
using EnvironmentLookup = std::function<std::string_view(std::string_view name)>;

// LUMIVO_LANGUAGE when it names a language; otherwise the locale's message
// language as the C library finds it (LANGUAGE, then LC_ALL, LC_MESSAGES,
// LANG): German for "de...", English for everything else, which has no
// translation of its own.
Language LanguageFromEnvironment(const EnvironmentLookup& environment);
Language LanguageFromEnvironment();  // the process's own environment

}  // namespace lumivo
