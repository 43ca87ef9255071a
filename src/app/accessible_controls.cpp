/*
 * Gives the app's own controls, and some stock check boxes and line edits, the roles, states,
 * values and actions a screen reader expects. InstallAccessibleInterfaces registers
 * ControlInterface once as a Qt factory, and Qt asks it for a wrapper whenever a reader queries a
 * control. Custom classes are matched by class name. A QCheckBox or QLineEdit is matched only
 * after MarkExclusiveChoice or MarkSpinField has set a dynamic property on it. MarkTab stores a
 * tab's selection in another property that PanelButtonAccessible reads. NameControls copies combo
 * box names and tooltips into the accessible name and description fields.
 */
#include "app/accessible_controls.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusFrame>
#include <QLineEdit>
#include <QWidget>

#include <mutex>

#include "app/drag_strip.h"
#include "app/main_window.h"
#include "app/panel_button.h"
#include "app/percent_bar.h"
#include "app/qt_text.h"
#include "app/tab_strip.h"
#include "app/up_down.h"
#include "core/text_format.h"
#include "resources/texts.h"

namespace lumivo::app {

namespace {

// The Mark functions write these dynamic properties, and the factory and wrappers read them. An
// unset tab property (an invalid QVariant) means the button is not a tab, while false means an
// unselected tab.
constexpr const char* kTabProperty = "accessibleTabSelected";
constexpr const char* kChoiceProperty = "accessibleExclusiveChoice";
constexpr const char* kStepsProperty = "accessibleSpinSteps";

// The arrow on a panel button does what the button does: a reader meets the
// button alone.
bool IsNestedPanel(const QObject* object) {
  // Both the object and its parent must be PanelButtons, so a panel whose parent is any other
  // widget stays visible to a reader.
  return qobject_cast<const PanelButton*>(object) != nullptr &&
         qobject_cast<const PanelButton*>(object->parent()) != nullptr;
}

// The role is worked out afresh on every call, so a later change to a caption, hint or tab mark
// shows up without a new interface.
class PanelButtonAccessible final : public QAccessibleWidget {
 public:
  explicit PanelButtonAccessible(PanelButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

  PanelButton* button() const { return static_cast<PanelButton*>(widget()); }

  // A panel with neither caption nor hint only separates its neighbours.
  QAccessible::Role role() const override {
    // The tab mark is checked first, so a tab with neither caption nor hint is still a page tab
    // and not a separator.
    if (button()->property(kTabProperty).isValid()) return QAccessible::PageTab;
    if (button()->text().isEmpty() && button()->toolTip().isEmpty()) return QAccessible::Separator;
    return QAccessible::Button;
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    const QVariant tab = button()->property(kTabProperty);
    if (tab.isValid()) {
      state.selectable = true;
      state.selected = tab.toBool();
    }
    // A sunken shadow counts as pressed only while a frame is drawn: with NoFrame set, the sunken
    // shadow is invisible and the button reports as not pressed.
    state.pressed = button()->frameShadow() == QFrame::Sunken && button()->frameStyle() != QFrame::NoFrame;
    return state;
  }

  QString text(QAccessible::Text t) const override {
    // The caption is used only when no explicit accessible name has been set.
    if (t == QAccessible::Name && button()->accessibleName().isEmpty()) return button()->text();
    return QAccessibleWidget::text(t);
  }

  // childCount, child and indexOfChild each rebuild the filtered list, so their indexes agree as
  // long as the children do not change between calls. QList::indexOf gives -1 for a child that was
  // filtered out.
  int childCount() const override { return static_cast<int>(Children().size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> children = Children();
    if (index < 0 || index >= children.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(children[index]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child == nullptr ? -1 : static_cast<int>(Children().indexOf(child->object()));
  }

  QStringList actionNames() const override {
    // A separator offers no press action, and doAction refuses one, so the two stay consistent.
    if (role() == QAccessible::Separator) return QAccessibleWidget::actionNames();
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
  }

  // As a left click: the open panel acts on the release, the others on the click.
  void doAction(const QString& action) override {
    if (action != pressAction() || role() == QAccessible::Separator) {
      QAccessibleWidget::doAction(action);
      return;
    }
    button()->Click();
  }

 private:
  QList<QWidget*> Children() const {
    QList<QWidget*> shown;
    // Windows, panels nested in this panel and Qt's focus frames are left out of the reader's
    // tree.
    for (QWidget* child : button()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (!child->isWindow() && !IsNestedPanel(child) && qobject_cast<QFocusFrame*>(child) == nullptr)
        shown.push_back(child);
    return shown;
  }
};

// Looks like a check box, acts as a radio button: a reader hears the latter.
class ExclusiveChoiceAccessible final : public QAccessibleWidget {
 public:
  // Checkable is forced on in state(), because the radio-button role needs a checked state even if
  // the underlying box is set up otherwise.
  explicit ExclusiveChoiceAccessible(QAbstractButton* box) : QAccessibleWidget(box, QAccessible::RadioButton) {}

  QAbstractButton* box() const { return static_cast<QAbstractButton*>(widget()); }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = box()->isChecked();
    return state;
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && box()->accessibleName().isEmpty()) return box()->text();
    return QAccessibleWidget::text(t);
  }

  QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
  void doAction(const QString& action) override {
    // QAbstractButton::click toggles the box and emits the same signals as a user's click.
    if (action == pressAction())
      box()->click();
    else
      QAccessibleWidget::doAction(action);
  }
};

// The number field with its up-down buttons is one spin box for a reader,
// and so are the buttons beside it: their arrows are part of them.
class SpinStepsAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  // Two kinds of widget use this class. For the UpDown itself, the factory passes the same object
  // twice. For a marked QLineEdit, it passes the field and its UpDown. IsButtons tells the two
  // apart.
  SpinStepsAccessible(QWidget* control, UpDown* steps) : QAccessibleWidget(control, QAccessible::SpinBox), steps_(steps) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    const auto* field = qobject_cast<const QLineEdit*>(widget());
    // The buttons are never editable, because the cast fails for them. The field is editable
    // unless it is read-only.
    state.editable = field != nullptr && !field->isReadOnly();
    return state;
  }

  QString text(QAccessible::Text t) const override {
    // The static_cast holds because the factory creates the field-side interface only for
    // QLineEdit objects.
    if (t == QAccessible::Value) return IsButtons() ? QString::number(steps_->position()) : static_cast<QLineEdit*>(widget())->text();
    return QAccessibleWidget::text(t);
  }

  // The button side hides its arrow children. The field side keeps whatever children Qt gives a
  // line edit.
  int childCount() const override { return IsButtons() ? 0 : QAccessibleWidget::childCount(); }
  QAccessibleInterface* child(int index) const override {
    return IsButtons() ? nullptr : QAccessibleWidget::child(index);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return IsButtons() ? -1 : QAccessibleWidget::indexOfChild(child);
  }

  QStringList actionNames() const override {
    if (!IsButtons()) return QAccessibleWidget::actionNames();
    // The field keeps its ordinary actions and does not list increase or decrease, though doAction
    // accepts both on either side.
    return {increaseAction(), decreaseAction()};
  }
  void doAction(const QString& action) override {
    if (action == increaseAction()) {
      steps_->Step(1);
    } else if (action == decreaseAction()) {
      steps_->Step(-1);
    } else {
      QAccessibleWidget::doAction(action);
    }
  }

  // Both sides read and write the UpDown's position. setCurrentValue turns an absolute value into
  // a relative step: from position 3, a request for 7 calls Step(4), and a request for 1 calls
  // Step(-2). A value that does not convert to an int becomes 0.
  QVariant currentValue() const override { return steps_->position(); }
  // As steps by the buttons: the field and the settings follow.
  void setCurrentValue(const QVariant& value) override { steps_->Step(value.toInt() - steps_->position()); }
  QVariant maximumValue() const override { return steps_->maximum(); }
  QVariant minimumValue() const override { return steps_->minimum(); }
  QVariant minimumStepSize() const override { return 1; }

 private:
  // The test is pointer identity: only the interface created for the UpDown object itself counts
  // as the buttons.
  bool IsButtons() const { return widget() == steps_; }

  UpDown* steps_;
};

class PercentBarAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit PercentBarAccessible(PercentBar* bar) : QAccessibleWidget(bar, QAccessible::Slider) {}

  PercentBar* bar() const { return static_cast<PercentBar*>(widget()); }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text t) const override {
    // A value of 40 is spoken as "40 %".
    if (t == QAccessible::Value) return QString("%1 %").arg(bar()->value());
    return QAccessibleWidget::text(t);
  }

  QVariant currentValue() const override { return bar()->value(); }
  // As a click on the bar: the page follows (labels, previews, settings).
  void setCurrentValue(const QVariant& value) override {
    // The position is set before the signal is emitted, so listeners read the new value.
    bar()->SetPosition(value.toInt());
    emit bar()->pointerUsed();
  }
  QVariant maximumValue() const override { return bar()->maximum(); }
  QVariant minimumValue() const override { return bar()->minimum(); }
  QVariant minimumStepSize() const override { return 1; }
};

// The strips move the window with the pointer; to a reader the bare ones
// are lines between parts of the window and the one with the title is the
// title's text (screen readers know no grips, and a title bar reaches them
// as an empty text field).
class DragStripAccessible final : public QAccessibleWidget {
 public:
  // Separator is only the initial role. role() replaces it on each call according to the strip's
  // text.
  explicit DragStripAccessible(DragStrip* strip) : QAccessibleWidget(strip, QAccessible::Separator) {}

  QAccessible::Role role() const override {
    return static_cast<const DragStrip*>(widget())->text().isEmpty() ? QAccessible::Separator
                                                                     : QAccessible::StaticText;
  }

  QString text(QAccessible::Text t) const override {
    const auto* strip = static_cast<const DragStrip*>(widget());
    if (t == QAccessible::Name && strip->accessibleName().isEmpty())
      return strip->text().isEmpty() ? UiText(texts::kDragStripName) : strip->text();
    return QAccessibleWidget::text(t);
  }
};

QAccessibleInterface* ControlInterface(const QString& className, QObject* object) {
  // Every wrapper treats the object as a QWidget, so non-widgets are rejected before any cast.
  // Returning nullptr leaves the object to Qt's other factories and built-in interfaces.
  if (object == nullptr || !object->isWidgetType()) return nullptr;
  if (className == QLatin1String(PanelButton::staticMetaObject.className()))
    return new PanelButtonAccessible(static_cast<PanelButton*>(object));
  if (className == QLatin1String(PercentBar::staticMetaObject.className()))
    return new PercentBarAccessible(static_cast<PercentBar*>(object));
  if (className == QLatin1String(DragStrip::staticMetaObject.className()))
    return new DragStripAccessible(static_cast<DragStrip*>(object));
  // Passing the UpDown as both control and steps is what makes IsButtons true for this interface.
  if (className == QLatin1String(UpDown::staticMetaObject.className()))
    return new SpinStepsAccessible(static_cast<QWidget*>(object), static_cast<UpDown*>(object));
  if (className == QLatin1String(TabStrip::staticMetaObject.className()))
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::PageTabList);
  // Frameless, the window is still a window to a reader, not a filler.
  if (className == QLatin1String(MainWindow::staticMetaObject.className()))
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
  // A QCheckBox without the mark, or with the mark set to false, keeps its normal check-box
  // interface.
  if (className == QLatin1String("QCheckBox") && object->property(kChoiceProperty).toBool())
    return new ExclusiveChoiceAccessible(static_cast<QAbstractButton*>(object));
  if (className == QLatin1String("QLineEdit")) {
    // qobject_cast gives null when the property is unset or holds something other than an UpDown,
    // so an unmarked line edit falls through.
    if (auto* steps = qobject_cast<UpDown*>(object->property(kStepsProperty).value<QObject*>()))
      return new SpinStepsAccessible(static_cast<QWidget*>(object), steps);
  }
  return nullptr;
}

void NameControl(QWidget* control) {
  // A combo box's field and list of choices go by the box's name.
  if (auto* combo = qobject_cast<QComboBox*>(control); combo != nullptr && !combo->accessibleName().isEmpty()) {
    // lineEdit() is null for a combo box that is not editable, hence the null check. A part that
    // already has its own name keeps it.
    for (QWidget* part : {static_cast<QWidget*>(combo->view()), static_cast<QWidget*>(combo->lineEdit())})
      if (part != nullptr && part->accessibleName().isEmpty()) part->setAccessibleName(combo->accessibleName());
  }
  // Most controls speak their hint by themselves; lists do not.
  if (control->toolTip().isEmpty() || !control->accessibleDescription().isEmpty()) return;
  // The description is set only if the control's interface says nothing yet, so a hint that is
  // already spoken is not repeated.
  QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(control);
  if (spoken != nullptr && spoken->text(QAccessible::Description).isEmpty())
    control->setAccessibleDescription(control->toolTip());
}

// Qt keeps the first interface made for a control; one made before the mark
// goes, so that the next question makes the marked one.
void Remark(QWidget* control, QAccessible::Role role) {
  QAccessibleInterface* made = QAccessible::queryAccessibleInterface(control);
  // If no interface exists yet, or it already has the wanted role, nothing is deleted.
  if (made != nullptr && made->role() != role) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

}  // namespace

void InstallAccessibleInterfaces() {
  // call_once registers the factory a single time, even when the function is called repeatedly.
  // Each Mark function calls it first so the factory exists before Remark forces Qt to ask again.
  static std::once_flag installed;
  std::call_once(installed, [] { QAccessible::installFactory(&ControlInterface); });
}

void NameControls(QWidget* window) {
  // findChildren searches all descendants, not just direct children. Names and tooltips must
  // already be set, because this copies them once and does not track later changes.
  for (QWidget* control : window->findChildren<QWidget*>()) NameControl(control);
}

QString StepName(std::string_view name, int by) {
  // A negative step picks the step-down text, while zero or a positive step picks the step-up
  // text. The name is translated before it is formatted in.
  return ToQString(FormatText(by < 0 ? texts::kStepDownName : texts::kStepUpName, Translated(name)));
}

void MarkTab(PanelButton* tab, bool selected) {
  InstallAccessibleInterfaces();
  const QVariant before = tab->property(kTabProperty);
  tab->setProperty(kTabProperty, selected);
  // The first mark always notifies, even of an unselected tab. After that, only a real change
  // notifies. The event's state has just the selected flag set, naming which flag changed.
  if (before.isValid() && before.toBool() == selected) return;
  QAccessible::State changed;
  changed.selected = true;
  QAccessibleStateChangeEvent event(tab, changed);
  QAccessible::updateAccessibility(&event);
}

void MarkExclusiveChoice(QAbstractButton* box) {
  InstallAccessibleInterfaces();
  // The property is set before Remark so that, once the old interface is deleted, the factory sees
  // the mark.
  box->setProperty(kChoiceProperty, true);
  Remark(box, QAccessible::RadioButton);
}

void MarkSpinField(QLineEdit* field, UpDown* steps) {
  InstallAccessibleInterfaces();
  // The property is stored as QObject* to match the value<QObject*>() read in ControlInterface.
  field->setProperty(kStepsProperty, QVariant::fromValue<QObject*>(steps));
  Remark(field, QAccessible::SpinBox);
}

}  // namespace lumivo::app
