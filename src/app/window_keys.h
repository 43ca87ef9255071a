#pragma once
// The window's shortcuts. Each presses the control it stands for, so it
// obeys that control's rules (no second run while one is going), and the
// control's hint names it.

namespace lumivo::app {

class MainWindow;

void InstallWindowKeys(MainWindow& window);

}  // namespace lumivo::app
