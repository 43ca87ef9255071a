/*
 * Implements the platform versions of the WindowDialogs callbacks as modal Qt dialogs created on
 * the stack and run with exec(). PlatformDialogs bundles them into the struct. A cancelled dialog
 * gives an empty list, std::nullopt, an empty string or false, depending on the callback. The
 * folder picker uses Qt's own non-native dialog so that a helper object can be attached to the
 * completion popup of its name field.
 */
#include "app/window_dialogs.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QColorDialog>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>

#include "app/dialog_preview.h"
#include "app/font_colour_dialog.h"

namespace lumivo::app {

namespace {

void ShowMessage(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Information, QApplication::applicationDisplayName(), text, QMessageBox::Ok, parent);
  box.exec();
}

QStringList OpenFiles(QWidget* parent, const QString& startFolder, const QStringList& nameFilters) {
  // The empty title leaves the caption to Qt's default.
  QFileDialog dialog(parent, QString(), startFolder);
  AddPicturePreview(dialog);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setNameFilters(nameFilters);
  // Preselection is skipped for an empty filter list, which has no first entry.
  if (!nameFilters.isEmpty()) dialog.selectNameFilter(nameFilters.front());
  dialog.setOption(QFileDialog::ReadOnly, false);
  dialog.setSizeGripEnabled(true);
  // A rejected dialog returns an empty list, even if files were selected.
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.selectedFiles();
}

// While the completion popup is open over the name field it takes the
// click that closes it: a click meant for "Auswählen" is passed on, so that
// a typed folder is taken with one click.
class TypedFolderTaker final : public QObject {
 public:
  // Parenting to the popup ties the helper's lifetime to the popup's. The referenced button lives
  // in the same dialog.
  TypedFolderTaker(QWidget& popup, QPushButton& choose) : QObject(&popup), choose_(choose) {
    popup.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* popup, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonPress) return false;
    // The press position is mapped from global into the button's coordinates. Presses outside the
    // button return false, so the popup closes as usual.
    const QPoint at = choose_.mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    if (!choose_.rect().contains(at)) return false;
    // The press is consumed and the popup is hidden first. If the button is disabled, the press
    // only closes the popup.
    static_cast<QWidget*>(popup)->hide();
    if (choose_.isEnabled()) choose_.click();
    return true;
  }

 private:
  QPushButton& choose_;
};

std::optional<QString> PickFolder(QWidget* parent, const QString& title, const QString& startFolder) {
  QFileDialog dialog(parent, title, startFolder);
  // The non-native dialog is required: the findChild lookups below search for Qt's own
  // "fileNameEdit" and "buttonBox", which a native dialog does not have.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  dialog.setFileMode(QFileDialog::Directory);
  auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit");
  auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
  QPushButton* choose = buttons ? buttons->button(QDialogButtonBox::Open) : nullptr;
  // If any of these widgets is missing, no helper is attached and the dialog works without it.
  if (edit && edit->completer() && choose) new TypedFolderTaker(*edit->completer()->popup(), *choose);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front();
}

std::optional<QColor> PickColour(QWidget* parent, const QColor& initial) {
  const QColor colour = QColorDialog::getColor(initial, parent);
  // getColor returns an invalid colour when cancelled, which is mapped to nullopt.
  if (!colour.isValid()) return std::nullopt;
  return colour;
}

std::optional<FontDescription> PickFont(QWidget* parent, const FontDescription& initial) {
  FontColourDialog dialog(initial, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Chosen();
}

std::optional<QString> AskText(QWidget* parent, const QString& title, const QString& prompt) {
  bool confirmed = false;
  // The confirmed flag tells a cancel apart from an accepted empty answer, which is returned as an
  // empty string.
  const QString text = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, QString(), &confirmed);
  if (!confirmed) return std::nullopt;
  return text;
}

QString OpenPicture(QWidget* parent, const QString& startFolder, const QStringList& nameFilters) {
  QFileDialog dialog(parent, QString(), startFolder);
  AddPicturePreview(dialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters(nameFilters);
  if (!nameFilters.isEmpty()) dialog.selectNameFilter(nameFilters.front());
  // Both a rejection and an empty selection give an empty string.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

bool Confirm(QWidget* parent, const QString& question) {
  QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), question,
                  QMessageBox::Yes | QMessageBox::No, parent);
  box.setDefaultButton(QMessageBox::No);
  // Escape also answers No, so closing the box never confirms.
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

}  // namespace

WindowDialogs PlatformDialogs() {
  // The functions are listed in the order of the struct's fields, which is the order aggregate
  // initialisation fills them.
  return {ShowMessage, OpenFiles, PickFolder, PickColour, PickFont, AskText, OpenPicture, Confirm};
}

}  // namespace lumivo::app
