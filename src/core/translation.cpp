#include "core/translation.h"

#include <functional>
#include <mutex>
#include <unordered_map>

namespace lumivo {

namespace {

// Looks a view up without making a key string of it first.
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};

// Lookups may come from the run's worker threads; each text is asked of the
// table once and kept, so the views handed out stay valid.
struct Installed {
  std::mutex lock;
  std::unique_ptr<const TranslationTable> table;
  std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> answers;
};

Installed& Current() {
  static Installed installed;
  return installed;
}

}  // namespace

void InstallTranslation(std::unique_ptr<const TranslationTable> table) {
  Installed& installed = Current();
  const std::lock_guard guard(installed.lock);
  installed.table = std::move(table);
  installed.answers.clear();
}

Language ShownLanguage() {
  Installed& installed = Current();
  const std::lock_guard guard(installed.lock);
  return installed.table ? installed.table->language() : Language::German;
}

std::string_view Translated(std::string_view german) {
  Installed& installed = Current();
  const std::lock_guard guard(installed.lock);
  if (!installed.table || german.empty()) return german;
  auto answer = installed.answers.find(german);
  if (answer == installed.answers.end()) answer = installed.answers.emplace(german, installed.table->Find(german)).first;
  return answer->second.empty() ? german : std::string_view(answer->second);
}

}  // namespace lumivo
