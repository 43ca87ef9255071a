/*
 * Builds the main window for each test over the fixture's settings folder and hands it dialog
 * callbacks that answer from the fixture's fields instead of waiting for a user, recording what
 * the window offered and asked. SetUp opens the window and TearDown destroys it; OpenWindow may be
 * called again inside a test to rebuild the window over the same folder, so what the previous
 * window stored is read back. The remaining helpers click panel buttons, read the report and
 * profile list, wait for runs and previews to end, and write small noisy BMP pictures.
 */
#include "window_fixture.h"

#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QThreadPool>

#include <random>

#include "app/panel_button.h"
#include "app/qt_text.h"
#include "filelist/file_type_table.h"
#include "support/gui_application.h"
#include "support/picture_files.h"

namespace lumivo::test {

namespace {

// Widgets need a QApplication; one for the whole test program.
[[maybe_unused]] const auto* const registered = ::testing::AddGlobalTestEnvironment(new TestApplication<QApplication>);

}  // namespace

void WindowTest::SetUp() { OpenWindow(); }

void WindowTest::TearDown() { window.reset(); }

void WindowTest::OpenWindow() {
  // The old window is destroyed before the new one is built, so two windows never work over the
  // settings folder at once.
  window.reset();
  app::WindowDialogs dialogs;
  dialogs.message = [this](QWidget*, const QString& text) { messages.push_back(text); };
  dialogs.openFiles = [this](QWidget*, const QString&, const QStringList& filters) {
    offeredFilters = filters;
    return pickedFiles;
  };
  dialogs.pickFolder = [this](QWidget*, const QString&, const QString&) { return pickedFolder; };
  dialogs.pickColour = [this](QWidget*, const QColor&) { return pickedColour; };
  dialogs.pickFont = [this](QWidget*, const FontDescription&) { return pickedFont; };
  // Answers are consumed from the front, one per prompt; an empty list answers nullopt, which the
  // window takes as a cancelled prompt.
  dialogs.askText = [this](QWidget*, const QString&, const QString&) -> std::optional<QString> {
    if (typedNames.isEmpty()) return std::nullopt;
    return typedNames.takeFirst();
  };
  dialogs.openPicture = [this](QWidget*, const QString&, const QStringList&) { return pickedPicture; };
  dialogs.confirm = [this](QWidget*, const QString& question) {
    questions.push_back(question);
    // Every question is recorded even when no answer is left; with none left the answer is false.
    return !answers.isEmpty() && answers.takeFirst();
  };
  window = std::make_unique<app::MainWindow>(Folder(), dialogs);
  window->show();
  // A failed ASSERT here returns only from OpenWindow, so the calling test goes on with an
  // unexposed window.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
}

void SettlePreviews() {
  // Order matters: waiting first lets every decode in the global pool finish and post its result,
  // and only then does sendPostedEvents deliver those results to the GUI thread so the preview
  // shows them.
  QThreadPool::globalInstance()->waitForDone();
  QCoreApplication::sendPostedEvents();
}

void WindowTest::CheckOnlyType(std::string_view extension) {
  ChangeSettings([&](SettingsState& state) {
    // Every row is written, so afterwards exactly the rows whose table extension equals the
    // argument are checked.
    for (std::size_t row = 0; row < FileTypeTable.size(); ++row)
      state.Options.FileTypeChecked[row] = FileTypeTable[row].extension == extension;
  });
}

void WindowTest::Click(const char* name) const {
  QTest::mouseClick(Control<app::PanelButton>(name), Qt::LeftButton);
}

QStringList WindowTest::ReportLines() const {
  return Control<QPlainTextEdit>("Memo_ErrorReport")->toPlainText().split('\n');
}

QStringList WindowTest::ListedProfiles() const {
  const auto* list = Control<QListWidget>("ListBox_Profile");
  QStringList names;
  for (int row = 0; row < list->count(); ++row) names.push_back(list->item(row)->text());
  return names;
}

void WindowTest::RunThrough(const char* button) const {
  Click(button);
  ASSERT_TRUE(QTest::qWaitFor([this] { return !window->startPage()->running(); }, 60000));
}

std::filesystem::path WritePicture(const TempDir& folder, std::string_view name, int size) {
  // The seed depends only on the name's length and first character, so equal names give equal
  // pictures; "p0.bmp" and "p1.bmp" both seed 6 * 7919 + 112 = 47626 and come out identical.
  std::mt19937 noise(static_cast<unsigned>(name.size() * 7919 + static_cast<unsigned char>(name.front())));
  const Bitmap picture = MakeBitmap(size, size, [&](int, int) {
    // Each pixel draws three values and keeps their low byte, giving channels in 0..255.
    return Bgr{static_cast<int>(noise() & 0xFF), static_cast<int>(noise() & 0xFF), static_cast<int>(noise() & 0xFF)};
  });
  return folder.Write(name, MakeBmp(picture));
}

}  // namespace lumivo::test
