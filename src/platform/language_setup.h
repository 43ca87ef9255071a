#pragma once
// Puts the chosen language in force for the program's texts and for Qt's
// numbers and dialogs.

#include <filesystem>
#include <vector>

#include "core/language.h"
#include "core/result.h"

namespace lumivo::platform {

// The folders searched for "lumivo_<code>.qm", in order: beside the program
// (a build tree), then ../share/lumivo/translations (an installed program).
std::vector<std::filesystem::path> TranslationFolders(const std::filesystem::path& executableFolder);

// German, the program's own language, needs no file. Another language
// loads its translation from the folders above; when it is missing the
// texts stay German and the error says where it was looked for. Qt's
// default locale follows the language either way.
Status UseLanguage(Language language, const std::filesystem::path& executableFolder);
Status UseLanguage(Language language);  // beside the running program

}  // namespace lumivo::platform
