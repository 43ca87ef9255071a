#pragma once
// Up-down buttons attached to a number field: each step moves the position
// by one inside its range and writes it into the field; a number typed into
// the field becomes the position (held inside the range). The arrow keys in
// the field step as the buttons do, so the buttons take no focus of their own.
// Screen readers hear the field as a spin box, and the buttons as one too,
// their arrows part of it.

#include <string_view>

#include <QWidget>

class QLineEdit;

namespace lumivo::app {

class UpDown final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(UpDown)

 public:
  // `spoken` is what a reader calls the field and the buttons (a text of resources/texts.h).
  UpDown(const char* name, std::string_view spoken, QLineEdit* buddy, int minimum, int maximum,
         QWidget* parent = nullptr);

  int position() const { return position_; }
  int minimum() const { return minimum_; }
  int maximum() const { return maximum_; }
  // Sets the position and the field's text, without a change signal.
  void SetPosition(int position);
  void Step(int by);

 signals:
  void positionChanged(int position);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void TakeBuddyText();

  QLineEdit* buddy_;
  int minimum_;
  int maximum_;
  int position_ = 0;
};

}  // namespace lumivo::app
