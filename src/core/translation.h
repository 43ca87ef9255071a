#pragma once
// The language the user sees. The program's texts are German and stay the
// source; a translation table, installed once at start-up before any other
// thread runs, answers a text in the chosen language. Without a table every
// text is shown as it stands.

#include <memory>
#include <string>
#include <string_view>

#include "core/language.h"

namespace lumivo {

// A table of translations, looked up by the German source text.
class TranslationTable {
 public:
  virtual ~TranslationTable() = default;
  // The translation, or an empty text when the table has none.
  virtual std::string Find(std::string_view german) const = 0;
  virtual Language language() const = 0;
};

// Replaces the table; nullptr goes back to German. The texts handed out by
// Translated stay valid until the next call.
void InstallTranslation(std::unique_ptr<const TranslationTable> table);

// The text in the installed language; the German text itself when there is
// no table or the table has no translation for it.
std::string_view Translated(std::string_view german);

// The language of the installed table; German without one.
Language ShownLanguage();

inline std::string TranslatedText(std::string_view german) { return std::string(Translated(german)); }

}  // namespace lumivo
