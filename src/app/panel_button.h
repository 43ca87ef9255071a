#pragma once
// A panel that acts as a button: a caption on a coloured face. Bound to a
// command, it shows that command's caption and hint and presses it. Tab
// reaches it, Space and Enter press it.

#include <QLabel>

namespace lumivo::app {

class CommandAction;

class PanelButton final : public QLabel {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(PanelButton)

 public:
  PanelButton(const QString& name, const QString& caption, const QString& hint, QWidget* parent = nullptr);
  // A panel for `action`: its caption, and a left click presses it. A right
  // click presses `rightAction` where there is one.
  PanelButton(const QString& name, CommandAction* action, QWidget* parent, CommandAction* rightAction = nullptr);

  // Takes hint (with the keys of both actions), spoken name and enabled
  // state from the actions, and presses them on a click; the caption stays.
  void Bind(CommandAction* action, CommandAction* rightAction = nullptr);
  CommandAction* action() const { return action_; }
  void SetColours(const QColor& face, const QColor& text);
  void SetBold(bool bold);
  // What a click with that mouse button does; keys and shortcuts press the
  // panel through it.
  void Click(Qt::MouseButton mouseButton = Qt::LeftButton);

 signals:
  // A left click: pressed and released inside.
  void clicked();
  // The second press of a left double click (its release still clicks).
  void doubleClicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void FollowActions();

  CommandAction* action_ = nullptr;
  CommandAction* rightAction_ = nullptr;
  bool leftPressed_ = false;
};

}  // namespace lumivo::app
