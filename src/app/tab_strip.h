#pragma once
// The page tabs under the caption: five tab panels, each holding a clickable
// inner panel with the caption, and a one-pixel line along the bottom. Each
// tab is a command of the window (Ctrl+1 to Ctrl+5) that shows its page.

#include <QFrame>
#include <QString>

#include <vector>

namespace lumivo::app {

class CommandAction;
class PanelButton;

struct TabDescription {
  QString name;  // "Panel_Start"
  QString caption;
  QString hint;
  int width;
};

class TabStrip final : public QFrame {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TabStrip)

 public:
  explicit TabStrip(const std::vector<TabDescription>& tabs, QWidget* parent = nullptr);

  // Every tab white, the one at `index` blue, text in the contrast colour of
  // each; then asks for the page at the same index.
  void Select(int index);
  PanelButton* TabButton(const QString& tabName) const;
  // The index of the tab so named, -1 for none.
  int IndexOf(const QString& tabName) const;

 signals:
  void pageRequested(int index);

 private:
  struct Tab {
    QFrame* frame;
    PanelButton* button;
    CommandAction* command;
  };
  void Paint(const Tab& tab, std::uint32_t face);

  std::vector<Tab> tabs_;
};

}  // namespace lumivo::app
