#pragma once
// The program's UTF-8 texts into Qt's strings and back. ToQString takes a
// text as it is (names, paths, filled messages); UiText shows a text of the
// table in the user's language.

#include <QLocale>
#include <QString>

#include <string>
#include <string_view>

#include "core/translation.h"

namespace lumivo::app {

inline QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QString UiText(std::string_view german) { return ToQString(Translated(german)); }

inline std::string ToUtf8(const QString& text) { return text.toUtf8().toStdString(); }

// Numbers, dates and times as the window's language writes them.
inline QLocale ShownLocale() {
  return QLocale(ShownLanguage() == Language::German ? QLocale::German : QLocale::English);
}

}  // namespace lumivo::app
