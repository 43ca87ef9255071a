/*
 * Builds the page tab strip: one filled frame per described tab, laid out left to right, each
 * holding a bold PanelButton driven by a CommandAction whose Ctrl+digit key and trigger both call
 * Select with the tab's index. tabs_ keeps each tab's frame, button and command in construction
 * order, and that order is the index used by Select, IndexOf and the keys. Select repaints every
 * tab and only then emits pageRequested.
 */
#include "app/tab_strip.h"

#include "app/accessible_controls.h"
#include "app/command_action.h"
#include "app/contrast_colour.h"
#include "app/panel_button.h"
#include "app/qt_text.h"
#include "app/window_geometry.h"
#include "resources/texts.h"

namespace lumivo::app {

namespace {

constexpr int kStripHeight = kTabsHeight;
constexpr int kTabTop = 4;
// Tabs start at x 4 and each next one at the previous x plus its width plus kTabGap; widths 80 and
// 90 give x 4 and 86.
constexpr int kTabGap = 2;

void PaintFace(QWidget* panel, std::uint32_t face) {
  QPalette colours = panel->palette();
  colours.setColor(QPalette::Window, ToQColor(face));
  colours.setColor(QPalette::WindowText, ToQColor(ContrastTextColour(face)));
  panel->setPalette(colours);
}

}  // namespace

TabStrip::TabStrip(const std::vector<TabDescription>& tabs, QWidget* parent) : QFrame(parent) {
  setObjectName("Panel_SetupTop");
  setAccessibleName(UiText(texts::kPagesName));
  setAutoFillBackground(true);
  PaintFace(this, kWhite);
  // The commands belong to the window when there is a parent, else to the strip itself.
  QWidget* keys = parent != nullptr ? parent->window() : this;
  int x = 4;
  for (const TabDescription& tab : tabs) {
    auto* panel = new QFrame(this);
    panel->setObjectName(tab.name);
    panel->setAutoFillBackground(true);
    panel->setGeometry(x, kTabTop, tab.width, kStripHeight - kTabTop - 1);
    // The key comes from the tab count before this tab is added, so the tab at index 2 gets
    // Ctrl+3; the lambda captures the same count as its index.
    const QKeySequence key(Qt::ControlModifier | static_cast<Qt::Key>(Qt::Key_1 + tabs_.size()));
    auto* command = new CommandAction(("Action_" + tab.name).toUtf8().constData(), tab.caption, tab.hint, {key}, keys);
    connect(command, &QAction::triggered, this, [this, index = static_cast<int>(tabs_.size())] { Select(index); });
    auto* inner = new PanelButton(tab.name + "_Reiter", command, panel);
    inner->setFrameStyle(QFrame::NoFrame);
    inner->SetBold(true);
    inner->setGeometry(0, 0, tab.width, kStripHeight - kTabTop - 1);
    tabs_.push_back({panel, inner, command});
    x += tab.width + kTabGap;
  }
  auto* line = new QFrame(this);
  line->setObjectName("Panel62");
  line->setAutoFillBackground(true);
  line->setGeometry(0, kStripHeight - 1, kInnerWidth, 1);
  QPalette lineColour = line->palette();
  lineColour.setColor(QPalette::Window, ToQColor(kTabBlue));
  line->setPalette(lineColour);
  // All tabs start white, so none is marked until Select is called.
  for (const Tab& tab : tabs_) Paint(tab, kWhite);
}

void TabStrip::Paint(const Tab& tab, std::uint32_t face) {
  PaintFace(tab.frame, face);
  tab.button->SetColours(ToQColor(face), ToQColor(ContrastTextColour(face)));
  // MarkTab is told the tab is selected only when its face is kTabBlue.
  MarkTab(tab.button, face == kTabBlue);
}

PanelButton* TabStrip::TabButton(const QString& tabName) const {
  // Matches the frame's name, which is the described name, not the inner button's name with its
  // _Reiter suffix.
  for (const Tab& tab : tabs_)
    if (tab.frame->objectName() == tabName) return tab.button;
  return nullptr;
}

int TabStrip::IndexOf(const QString& tabName) const {
  for (std::size_t index = 0; index < tabs_.size(); ++index)
    if (tabs_[index].frame->objectName() == tabName) return static_cast<int>(index);
  return -1;
}

void TabStrip::Select(int index) {
  for (std::size_t tab = 0; tab < tabs_.size(); ++tab)
    Paint(tabs_[tab], static_cast<int>(tab) == index ? kTabBlue : kWhite);
  emit pageRequested(index);
}

}  // namespace lumivo::app
