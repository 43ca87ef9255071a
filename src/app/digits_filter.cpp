/*
 * Guards for number fields: a key filter that swallows any key press typing a printable non-digit,
 * and a validator that turns down all-zero text and reports each refusal.
 */
#include "app/digits_filter.h"

#include <QKeyEvent>

#include <algorithm>

namespace lumivo::app {

bool OnlyDigitsKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  const auto* key = static_cast<const QKeyEvent*>(event);
  if (key->key() == Qt::Key_Backspace || key->modifiers().testFlag(Qt::ControlModifier)) return false;
  const QString typed = key->text();
  for (const QChar c : typed)
    if (c.isPrint() && !(c >= '0' && c <= '9')) return true;
  return false;
}

QValidator::State NoZeroSideValidator::validate(QString& input, int& /*position*/) const {
  // An empty field does not count as zero and passes; "0" and "000" are Invalid.
  const bool zero = !input.isEmpty() && std::all_of(input.cbegin(), input.cend(), [](QChar c) { return c == '0'; });
  if (!zero) return Acceptable;
  if (refused_) refused_();
  return Invalid;
}

}  // namespace lumivo::app
