#include "app/window_keys.h"

#include <QShortcut>

#include <functional>

#include "app/adjustments_page.h"
#include "app/key_names.h"
#include "app/main_window.h"
#include "app/panel_button.h"
#include "app/start_page.h"
#include "app/tab_strip.h"

namespace lumivo::app {

namespace {

void AddShortcut(MainWindow& window, QKeyCombination keys, std::function<void()> action) {
  auto* shortcut = new QShortcut(QKeySequence(keys), &window);
  shortcut->setAutoRepeat(false);
  QObject::connect(shortcut, &QShortcut::activated, &window, std::move(action));
}

// The button's shortcuts press it with `mouseButton` and are named in its hint.
void PressWith(MainWindow& window, const char* buttonName, std::initializer_list<QKeyCombination> keys,
               Qt::MouseButton mouseButton = Qt::LeftButton) {
  auto* button = window.findChild<PanelButton*>(buttonName);
  if (button == nullptr) return;
  for (const QKeyCombination combination : keys)
    AddShortcut(window, combination, [button, mouseButton] { button->Click(mouseButton); });
}

}  // namespace

void InstallWindowKeys(MainWindow& window) {
  constexpr auto kCtrl = Qt::ControlModifier;
  constexpr auto kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

  // Left click opens files, right click a folder tree: one hint names both keys.
  PressWith(window, "Panel16", {kCtrl | Qt::Key_O});
  PressWith(window, "Panel16", {kCtrlShift | Qt::Key_O}, Qt::RightButton);
  AddKeysToHint(window.findChild<PanelButton*>("Panel16"), {kCtrl | Qt::Key_O, kCtrlShift | Qt::Key_O});
  const struct {
    const char* button;
    QKeyCombination keys;
  } presses[] = {{"Panel6", kCtrl | Qt::Key_S}, {"Panel3", kCtrlShift | Qt::Key_S}, {"Panel17", kCtrl | Qt::Key_L}};
  for (const auto& press : presses) {
    PressWith(window, press.button, {press.keys});
    AddKeysToHint(window.findChild<PanelButton*>(press.button), {press.keys});
  }

  // Escape means "Stopp" only while there is a run to stop.
  auto* stop = window.findChild<PanelButton*>("Panel_Stopp");
  AddShortcut(window, QKeyCombination(Qt::Key_Escape), [&window, stop] {
    if (window.startPage()->running()) stop->Click();
  });
  AddKeysToHint(stop, {QKeyCombination(Qt::Key_Escape)});

  // The close button's path saves the settings and lets a run end first.
  auto* close = window.findChild<PanelButton*>("Panel_Beenden");
  PressWith(window, "Panel_Beenden", {kCtrl | Qt::Key_Q, Qt::AltModifier | Qt::Key_F4});
  AddKeysToHint(close, {kCtrl | Qt::Key_Q, Qt::AltModifier | Qt::Key_F4});

  // The caption's buttons, out of Tab's way, by their keys alone.
  PressWith(window, "Panel60", {kCtrl | Qt::Key_M});
  AddKeysToHint(window.findChild<PanelButton*>("Panel60"), {kCtrl | Qt::Key_M});

  const char* const tabNames[] = {"Panel_Start", "Panel_Bildanpassungen", "Panel_Optionen", "Panel_Profilverwaltung",
                                  "Panel_Info"};
  for (int i = 0; i < static_cast<int>(std::size(tabNames)); ++i) {
    PanelButton* tab = window.tabs()->TabButton(tabNames[i]);
    if (tab == nullptr) continue;
    const QKeyCombination keys = kCtrl | static_cast<Qt::Key>(Qt::Key_1 + i);
    AddShortcut(window, keys, [tab] { tab->Click(); });
    AddKeysToHint(tab, {keys});
  }

  // The sub-pages turn only where they can be seen.
  AdjustmentsPage* adjustments = window.adjustmentsPage();
  for (const std::pair<Qt::Key, int>& turn : {std::pair{Qt::Key_PageUp, -1}, std::pair{Qt::Key_PageDown, 1}}) {
    AddShortcut(window, kCtrl | turn.first, [&window, adjustments, by = turn.second] {
      if (window.currentPage() == adjustments) adjustments->SelectNeighbourSubPage(by);
    });
  }
  for (const char* subTab : {"Panel_Bildqualitaet", "Panel_Bildgroesse", "Panel_Faerbung", "Panel_H2O"})
    if (auto* tab = adjustments->findChild<PanelButton*>(subTab))
      AddKeysToHint(tab, {kCtrl | Qt::Key_PageUp, kCtrl | Qt::Key_PageDown});
}

}  // namespace lumivo::app
