#pragma once
// What screen readers learn about the window: the self-drawn controls get
// the role, state and value of the control they stand for, and every
// control a name (its caption, or a short name where it shows none) and its
// hint as description.

#include <QString>

#include <string_view>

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

// Gives the parts of combo boxes their box's name, and the hints that a
// control does not speak by itself to its description.
void NameControls(QWidget* window);

// What a reader calls a "-" or "+" beside the control named `name` (a text
// of resources/texts.h): "Bildqualität: weniger".
QString StepName(std::string_view name, int by);

// A panel that stands as a page tab, selected or not.
void MarkTab(PanelButton* tab, bool selected);

// A check box that is one of exclusive choices: a reader hears a radio
// button.
void MarkExclusiveChoice(QAbstractButton* box);

// A number field stepped by `steps`: a reader hears a spin box with its
// range.
void MarkSpinField(QLineEdit* field, UpDown* steps);

}  // namespace lumivo::app
