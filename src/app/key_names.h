#pragma once
// Keys as a German keyboard labels them ("Strg+Umschalt+O", "Bild ab"), and
// hints that name the keys of their control.

#include <QKeyCombination>
#include <QList>
#include <QString>

#include <initializer_list>

class QWidget;

namespace lumivo::app {

QString KeyName(QKeyCombination keys);
// "hint (Strg+O, Strg+Umschalt+O)".
QString WithKeys(const QString& hint, const QList<QKeyCombination>& keys);
// The widget's hint gets its keys appended.
void AddKeysToHint(QWidget* widget, std::initializer_list<QKeyCombination> keys);

}  // namespace lumivo::app
