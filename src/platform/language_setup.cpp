/*
 * Puts a language in force by setting Qt's default locale and installing a translation table.
 * QtTranslationTable wraps a QTranslator and looks texts up by their German source under one fixed
 * context. UseLanguage tries each search folder in order and installs the first table that loads.
 * Otherwise it installs none and reports every path it tried.
 */
#include "platform/language_setup.h"

#include <QLocale>
#include <QString>
#include <QTranslator>

#include <memory>
#include <string>

#include "core/translation.h"

namespace lumivo::platform {

namespace {

// The compiled translation files name every text by the context "texts"
// and its German source (scripts/update_translations.py writes them so).
class QtTranslationTable final : public TranslationTable {
 public:
  explicit QtTranslationTable(Language language) : language_(language) {}

  bool Load(const std::filesystem::path& file) { return translator_.load(QString::fromStdString(file.string())); }

  // translate takes a null-terminated C string, which a string_view need not be, so the text is
  // copied first.
  std::string Find(std::string_view german) const override {
    const std::string source(german);
    return translator_.translate("texts", source.c_str()).toStdString();
  }
  Language language() const override { return language_; }

 private:
  Language language_;
  QTranslator translator_;
};

QLocale LocaleOf(Language language) {
  return language == Language::German ? QLocale(QLocale::German, QLocale::Germany)
                                      : QLocale(QLocale::English, QLocale::UnitedStates);
}

}  // namespace

std::vector<std::filesystem::path> TranslationFolders(const std::filesystem::path& executableFolder) {
  return {executableFolder, executableFolder.parent_path() / "share" / "lumivo" / "translations"};
}

Status UseLanguage(Language language, const std::filesystem::path& executableFolder) {
  // The locale is set before the language check, so it follows the language even when no
  // translation file is found.
  QLocale::setDefault(LocaleOf(language));
  if (language == Language::German) {
    // German is the source language: no table is installed and the texts stand as written.
    InstallTranslation(nullptr);
    return Status::Ok();
  }
  const std::string name = "lumivo_" + std::string(LanguageCode(language)) + ".qm";
  std::string looked;
  for (const std::filesystem::path& folder : TranslationFolders(executableFolder)) {
    auto table = std::make_unique<QtTranslationTable>(language);
    if (table->Load(folder / name)) {
      InstallTranslation(std::move(table));
      return Status::Ok();
    }
    // The paths tried are joined with ", " so the error names each one in search order.
    looked += (looked.empty() ? "" : ", ") + (folder / name).string();
  }
  InstallTranslation(nullptr);
  return Error{looked, ErrorKind::Io};
}

Status UseLanguage(Language language) {
  std::error_code ec;
  // /proc/self/exe links to the running executable. If reading it fails, an empty folder is
  // passed, so the file is looked for as a bare name in the working directory and then under
  // share/lumivo/translations relative to it.
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  return UseLanguage(language, ec ? std::filesystem::path() : executable.parent_path());
}

}  // namespace lumivo::platform
