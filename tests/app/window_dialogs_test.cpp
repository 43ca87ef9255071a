// The platform dialogs as the window opens them, driven while they wait for
// an answer: a typed folder taken at once, a picture preview beside the list.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <type_traits>

#include "app/dialog_preview.h"
#include "app/font_colour_dialog.h"
#include "app/qt_text.h"
#include "app/window_dialogs.h"
#include "support/picture_files.h"
#include "support/temp_dir.h"
#include "window_fixture.h"

namespace lumivo::test {
namespace {

// Runs `act` on the dialog that the next exec() shows, then closes the dialog
// if `act` left it open, so that a fault fails the test instead of hanging it.
// Answers whether `act` closed it.
template <typename Dialog = QFileDialog>
std::shared_ptr<bool> WhenShown(std::type_identity_t<std::function<void(Dialog&)>> act) {
  auto closedByAct = std::make_shared<bool>(false);
  QTimer::singleShot(0, [act = std::move(act), closedByAct] {
    Dialog* dialog = nullptr;
    if (!QTest::qWaitFor([&] { return (dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())); },
                         5000)) {
      ADD_FAILURE() << "no dialog shown";
      return;
    }
    act(*dialog);
    *closedByAct = QTest::qWaitFor([&] { return !dialog->isVisible(); }, 2000);
    if (!*closedByAct) dialog->reject();
  });
  return closedByAct;
}

// Types a path as a user does; Qt's completion popup may open over the dialog.
QLineEdit* Type(QFileDialog& dialog, const QString& path) {
  auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit");
  EXPECT_NE(edit, nullptr);
  dialog.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
  edit->setFocus();
  QTest::keyClicks(edit, path);
  // The completion's model fills on a thread of its own.
  (void)QTest::qWaitFor([edit] { return edit->completer() && edit->completer()->popup()->isVisible(); }, 1000);
  return edit;
}

// Where the user's keys and clicks go: into the popup while it is open.
QWidget* Receiver(QLineEdit* edit) {
  QWidget* popup = edit->completer() ? edit->completer()->popup() : nullptr;
  return popup && popup->isVisible() ? popup : edit;
}

class FolderDialog : public ::testing::TestWithParam<bool> {
 protected:
  TempDir root;
};

TEST_P(FolderDialog, TakesATypedPathAtOnce) {
  const bool byClick = GetParam();
  root.Write("Fotos/Ziel/x.txt", "x");
  root.Write("Fotos/Zielscheibe/x.txt", "x");
  const QString target = app::ToQString((root.path() / "Fotos" / "Ziel").string());
  const auto closed = WhenShown([&](QFileDialog& dialog) {
    QLineEdit* edit = Type(dialog, target);
    if (!byClick) {
      QTest::keyClick(Receiver(edit), Qt::Key_Return);
      return;
    }
    QPushButton* choose = dialog.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Open);
    ASSERT_NE(choose, nullptr);
    QWidget* receiver = Receiver(edit);
    QTest::mouseClick(receiver, Qt::LeftButton, {}, receiver->mapFromGlobal(choose->mapToGlobal(choose->rect().center())));
  });
  const auto picked = app::PlatformDialogs().pickFolder(nullptr, "Ordner", app::ToQString(root.path().string()));
  EXPECT_TRUE(*closed) << "one " << (byClick ? "click" : "Enter") << " takes the path";
  EXPECT_EQ(picked, std::optional<QString>(target));
}

INSTANTIATE_TEST_SUITE_P(ByEnterAndByClick, FolderDialog, ::testing::Bool(),
                         [](const auto& instance) { return instance.param ? "Click" : "Enter"; });

// Waits until the dialog's list shows `file`, then makes it current as a
// click on it does.
void MakeCurrent(QFileDialog& dialog, const QString& file) {
  auto* view = dialog.findChild<QAbstractItemView*>("listView");
  auto* model = dialog.findChild<QFileSystemModel*>();
  ASSERT_TRUE(view && model);
  ASSERT_TRUE(QTest::qWaitFor([&] { return model->index(file).isValid(); }, 5000)) << file.toStdString();
  view->setCurrentIndex(model->index(file));
}

TEST(OpenDialog, PreviewsTheCurrentFileThroughOurReaders) {
  TempDir folder;
  // SGI: a type that only our own readers read.
  const std::string picture = (folder.path() / "bild.sgi").string();
  const std::string command = "convert -size 320x200 gradient:navy-gold sgi:'" + picture + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const QString broken = app::ToQString(folder.Write("kaputt.sgi", "\x01\xDA kein Bild").string());

  for (const bool single : {false, true}) {
    SCOPED_TRACE(single ? "openPicture" : "openFiles");
    const auto closed = WhenShown([&](QFileDialog& dialog) {
      auto* preview = dialog.findChild<app::DialogPreview*>();
      ASSERT_NE(preview, nullptr);
      EXPECT_TRUE(preview->isVisible());
      MakeCurrent(dialog, app::ToQString(picture));
      ASSERT_TRUE(QTest::qWaitFor([&] { return !preview->pixmap().isNull(); }, 10000));
      EXPECT_EQ(preview->pixmap().size(), QSize(160, 100)) << "at thumbnail size";

      MakeCurrent(dialog, broken);
      ASSERT_TRUE(QTest::qWaitFor([&] { return preview->pixmap().isNull(); }, 10000));
      EXPECT_EQ(preview->text(), "Keine Vorschau");
      dialog.reject();
    });
    const app::WindowDialogs dialogs = app::PlatformDialogs();
    const QString start = app::ToQString(folder.path().string());
    if (single) {
      (void)dialogs.openPicture(nullptr, start, {"Alle (*)"});
    } else {
      (void)dialogs.openFiles(nullptr, start, {"Alle (*)"});
    }
    EXPECT_TRUE(*closed);
  }
}

// The font choice sits inside the dialog as a dialog of its own: the keys
// must close the whole dialog, not empty it.
TEST(FontDialog, EscapeCancelsAndEnterTakesTheChoice) {
  FontDescription stored;
  stored.face = "DejaVu Sans";
  stored.size = 12;
  for (const bool confirm : {false, true}) {
    SCOPED_TRACE(confirm ? "Enter" : "Escape");
    const auto closed = WhenShown<app::FontColourDialog>([confirm](app::FontColourDialog& dialog) {
      auto* fonts = dialog.findChild<QFontDialog*>();
      ASSERT_NE(fonts, nullptr);
      fonts->setCurrentFont(QFont("DejaVu Sans", 20));
      dialog.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
      QWidget* focus = QApplication::focusWidget();
      ASSERT_TRUE(focus != nullptr && fonts->isAncestorOf(focus));
      QTest::keyClick(focus, confirm ? Qt::Key_Return : Qt::Key_Escape);
    });
    const std::optional<FontDescription> picked = app::PlatformDialogs().pickFont(nullptr, stored);
    EXPECT_TRUE(*closed);
    if (confirm) {
      ASSERT_TRUE(picked.has_value());
      EXPECT_EQ(picked->size, 20);
    } else {
      EXPECT_EQ(picked, std::nullopt) << "the font stays as it was";
    }
  }
}

}  // namespace
}  // namespace lumivo::test
