#pragma once
// OnlyDigitsKeyFilter: the number fields take typed digits and backspace
// only. Keys that type nothing (arrows, Delete, shortcuts such as paste) pass.

#include <QObject>
#include <QValidator>

#include <functional>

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
// source's side: the edit that would make one is not taken, and `refused`
// is told (the line edit's own rejected signal misses edits such as Delete).
class NoZeroSideValidator final : public QValidator {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(NoZeroSideValidator)

 public:
  NoZeroSideValidator(std::function<void()> refused, QObject* parent)
      : QValidator(parent), refused_(std::move(refused)) {}
  State validate(QString& input, int& position) const override;

 private:
  std::function<void()> refused_;
};

}  // namespace lumivo::app
