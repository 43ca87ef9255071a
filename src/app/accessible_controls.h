#pragma once
// What screen readers learn about the window: the self-drawn controls get
// the role, state and value of the control they stand for, and every
// control a name (its caption, or a short name where it shows none) and its
// hint as description.

class QAbstractButton;
class QLineEdit;
class QWidget;

namespace lumivo::app {

class PanelButton;
class UpDown;

// Installs the interfaces of the self-drawn controls, once per process. Qt
// keeps the first interface it made for a widget, so this comes before the
// first control is built.
void InstallAccessibleInterfaces();

// Names every control below `window` that has no caption of its own.
void NameControls(QWidget* window);

// A panel that stands as a page tab, selected or not.
void MarkTab(PanelButton* tab, bool selected);

// A check box that is one of exclusive choices: a reader hears a radio
// button.
void MarkExclusiveChoice(QAbstractButton* box);

// A number field stepped by `steps`: a reader hears a spin box with its
// range.
void MarkSpinField(QLineEdit* field, UpDown* steps);

}  // namespace lumivo::app
