#pragma once
// OnlyDigitsKeyFilter: the number fields take typed digits and backspace
// only. Keys that type nothing (arrows, Delete, shortcuts such as paste) pass.

#include <QObject>
#include <QValidator>

namespace lumivo::app {

class OnlyDigitsKeyFilter final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(OnlyDigitsKeyFilter)

 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// The own size's fields refuse a side of 0, which would silently keep the
// source's side: the edit that would make one is not taken.
class NoZeroSideValidator final : public QValidator {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(NoZeroSideValidator)

 public:
  using QValidator::QValidator;
  State validate(QString& input, int& position) const override;
};

}  // namespace lumivo::app
