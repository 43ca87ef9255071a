#include "core/translation.h"

#include <mutex>
#include <unordered_map>

namespace lumivo {

namespace {

// Lookups may come from the run's worker threads; each text is asked of the
// table once and kept, so the views handed out stay valid.
struct Installed {
  std::mutex lock;
  std::unique_ptr<const TranslationTable> table;
  std::unordered_map<std::string, std::string> answers;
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
  auto [answer, added] = installed.answers.try_emplace(std::string(german));
  if (added) answer->second = installed.table->Find(german);
  return answer->second.empty() ? german : std::string_view(answer->second);
}

}  // namespace lumivo
