/*
 * The frameless main window: a draggable caption with minimise and close buttons, a tab strip, and
 * a stacked area holding five pages. Every settings change funnels into PublishSettings, which
 * rebuilds the whole SettingsState from the pages and hands it, with the watermark bitmap, to
 * published_. Settings are loaded once in the constructor, applied with publishing muted, then
 * published; closing is held back while a run is going, and saves the settings when auto-save is
 * on.
 */
#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QScreen>
#include <QStackedLayout>
#include <QTimer>
#include <QUrl>

#include "app/accessible_controls.h"
#include "app/adjustments_page.h"
#include "app/command_action.h"
#include "app/contrast_colour.h"
#include "app/drag_strip.h"
#include "app/focus_marker.h"
#include "app/hint_switch.h"
#include "app/info_page.h"
#include "app/keyboard_focus.h"
#include "app/options_page.h"
#include "app/panel_button.h"
#include "app/profiles_page.h"
#include "app/qt_text.h"
#include "app/start_page.h"
#include "app/tab_strip.h"
#include "app/window_placement.h"
#include "app/window_run.h"
#include "resources/texts.h"

namespace lumivo::app {

namespace {

constexpr int kCaptionButton = 25;
// Top to bottom inside the 1-px frame: caption, a line, a 4-px strip, the
// tabs, the page.
constexpr int kLineTop = 1 + kCaptionHeight;
constexpr int kStripTop = kLineTop + 1;
constexpr int kTabsTop = kStripTop + 4;
// Each part starts right below the one before; the static_asserts below fail the build if the
// heights stop adding up to the window height.
constexpr int kPageTop = kTabsTop + kTabsHeight;
static_assert(kPageTop + kPageHeight == kDesignHeight, "the page reaches the window's lower edge");
static_assert(1 + kInnerWidth + 1 == kDesignWidth, "the parts fill the window between its side lines");

// Sets a face colour with a contrasting text colour; WindowText is what the focus frames draw
// with, so they stay readable on this face.
void PaintFace(QWidget* widget, std::uint32_t face) {
  widget->setAutoFillBackground(true);
  QPalette colours = widget->palette();
  colours.setColor(QPalette::Window, ToQColor(face));
  colours.setColor(QPalette::WindowText, ToQColor(ContrastTextColour(face)));
  widget->setPalette(colours);
}

// The usable area of each screen, without taskbars and docks, for placing the restored window
// position.
std::vector<QRect> ScreenAreas() {
  std::vector<QRect> areas;
  for (const QScreen* screen : QGuiApplication::screens()) areas.push_back(screen->availableGeometry());
  return areas;
}

// Only local-file URLs count; other URLs are skipped, and an empty result leaves the drag refused.
QStringList LocalFiles(const QMimeData* data) {
  QStringList names;
  if (data == nullptr) return names;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) names.push_back(url.toLocalFile());
  return names;
}

}  // namespace

// Name, version, date word and date from the translated texts, joined with no separators added
// here.
QString WindowTitle() {
  return ToQString(TranslatedText(texts::kTitleName) + std::string(texts::kTitleVersion) +
                   TranslatedText(texts::kTitleDateWord) + TranslatedText(texts::kTitleDate));
}

MainWindow::MainWindow(std::string settingsFolder, WindowDialogs dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      settingsFolder_(std::move(settingsFolder)),
      dialogs_(std::move(dialogs)) {
  setObjectName("Form1");
  InstallAccessibleInterfaces();
  const QString title = WindowTitle();
  QGuiApplication::setApplicationDisplayName(title);
  setWindowTitle(title);
  ApplyHintTiming();
  // Made before the pages, since the Start page is given *hints_.
  hints_ = new HintSwitch(this);
  // Design pixels: Qt's high-DPI scaling gives the larger size on denser screens.
  setFixedSize(kDesignWidth, kDesignHeight);
  PaintFace(this, kTabBlue);  // the one-pixel border round the holder
  // The platform's selection blue gives white text only about 3.7:1.
  QPalette selection = palette();
  selection.setColor(QPalette::Highlight, ToQColor(kSelectionBlue));
  selection.setColor(QPalette::HighlightedText, ToQColor(kWhite));
  setPalette(selection);
  setAcceptDrops(true);

  BuildCaption();
  // The tabs in the order of the pages, before them in Tab's way.
  tabs_ = new TabStrip(
      {{"Panel_Start", UiText(texts::kTabStart), UiText(texts::kTabStartHint), 70},
       {"Panel_Bildanpassungen", UiText(texts::kTabAdjustments), UiText(texts::kTabAdjustmentsHint), 130},
       {"Panel_Optionen", UiText(texts::kTabOptions), UiText(texts::kTabOptionsHint), 90},
       {"Panel_Profilverwaltung", UiText(texts::kTabProfiles), UiText(texts::kTabProfilesHint), 80},
       {"Panel_Info", UiText(texts::kTabInfo), UiText(texts::kTabInfoHint), 60}},
      this);
  tabs_->setGeometry(1, kTabsTop, kInnerWidth, kTabsHeight);
  // A tab press passes its index to ShowPage; tabs and pages are added in the same order, so the
  // index is the page's place in the stack.
  connect(tabs_, &TabStrip::pageRequested, this, &MainWindow::ShowPage);

  pageArea_ = new QWidget(this);
  pageArea_->setObjectName("Panel_Main");
  pageArea_->setGeometry(1, kPageTop, kInnerWidth, kPageHeight);
  auto* stack = new QStackedLayout(pageArea_);
  stack->setContentsMargins(0, 0, 0, 0);
  startPage_ = new StartPage(published_, *hints_, dialogs_, pageArea_);
  adjustmentsPage_ = new AdjustmentsPage(dialogs_, pageArea_);
  optionsPage_ = new OptionsPage(pageArea_);
  // The Profiles page reaches the rest of the window only through these four callbacks: the
  // current conversion, whether a run is going, activating loaded adjustments, and the current
  // options.
  profilesPage_ = new ProfilesPage(
      settingsFolder_, dialogs_,
      {[this] { return adjustmentsPage_->Conversion(); }, [this] { return startPage_->running(); },
       [this](const ConversionSettings& loaded) { ActivateAdjustments(loaded); },
       [this] { return BuildSettings().Options; }},
      pageArea_);
  infoPage_ = new InfoPage(pageArea_);
  for (QWidget* page : {static_cast<QWidget*>(startPage_), static_cast<QWidget*>(adjustmentsPage_),
                        static_cast<QWidget*>(optionsPage_), static_cast<QWidget*>(profilesPage_),
                        static_cast<QWidget*>(infoPage_)}) {
    PaintFace(page, kWhite);
    stack->addWidget(page);
  }

  connect(startPage_, &StartPage::settingsChanged, this, &MainWindow::PublishSettings);
  connect(adjustmentsPage_, &AdjustmentsPage::settingsChanged, this, &MainWindow::PublishSettings);
  connect(optionsPage_, &OptionsPage::settingsChanged, this, &MainWindow::PublishSettings);
  connect(optionsPage_, &OptionsPage::mouseHintsClicked, this, [this](bool on) { hints_->SetEnabled(on); });
  connect(optionsPage_, &OptionsPage::onlyFileNamesClicked, this,
          [this](bool on) { startPage_->SetOnlyFileNames(on); });
  connect(optionsPage_, &OptionsPage::autoSaveClicked, this,
          [this](bool on) { (void)SaveAutoSaveFlag(settingsFolder_, kSettingsFileName, on); });
  connect(startPage_, &StartPage::runFinished, this, [this] {
    // closeAfterRun_ is set by closeEvent when a close came during a run; the finished run repeats
    // the close, which then passes since no run is going.
    if (closeAfterRun_) close();
  });

  SettingsState state = BuildSettings();
  std::vector<std::string> notices;
  (void)LoadSettings(settingsFolder_, kSettingsFileName, state, &notices);  // a damaged file leaves the built state
  // Told once the window stands, not before it appears.
  if (!notices.empty() && dialogs_.message) {
    // The notices are copied into the lambda because the local vector is gone when the zero-delay
    // timer fires after the constructor has returned.
    QTimer::singleShot(0, this, [this, notices] {
      for (const std::string& notice : notices) dialogs_.message(this, ToQString(notice));
    });
  }
  // ApplySettings publishes once at its end; RefreshWindow below publishes again from the
  // refreshed pages.
  ApplySettings(state);
  hints_->SetEnabled(state.Options.MouseHints);
  RefreshWindow(/*startUp=*/true);
  profilesPage_->DescribeCurrentSettings(state.Conversion, state.Options);
  // Parented to the window, which owns it; from here on it follows the focus by itself.
  new FocusMarker(this);
  NameControls(this);  // after the keys: the descriptions carry their names
}

MainWindow::~MainWindow() {
  // The run's thread reads the published settings: it ends before they go.
  startPage_->run().StopAndWait();
}

void MainWindow::BuildCaption() {
  auto* caption = new DragStrip("Panel_Caption", UiText(texts::kCaptionHint), this);
  caption->setGeometry(1, 1, kInnerWidth, kCaptionHeight);
  PaintFace(caption, kSkyBlue);
  caption->setCursor(Qt::SizeAllCursor);
  caption->setText(WindowTitle());
  caption->setIndent(8);
  QFont bold = caption->font();
  bold.setBold(true);
  caption->setFont(bold);
  // Out of Tab's way: a click gives it the keys that move the window, and
  // its buttons are pressed by their own keys.
  caption->setFocusPolicy(Qt::ClickFocus);

  constexpr auto kCtrl = Qt::ControlModifier;
  auto* minimiseCommand = new CommandAction("Action_Minimise", UiText(texts::kMinimise), UiText(texts::kMinimiseHint),
                                     {kCtrl | Qt::Key_M}, this);
  minimiseCommand->SetAccessibleName(UiText(texts::kMinimiseName));
  connect(minimiseCommand, &QAction::triggered, this, [this] {
    if (isMinimized()) {
      showNormal();
    } else {
      showMinimized();
    }
  });
  // The close button's path saves the settings and lets a run end first.
  auto* closeCommand = new CommandAction("Action_Close", UiText(texts::kClose), UiText(texts::kCloseHint),
                                  {kCtrl | Qt::Key_Q, Qt::AltModifier | Qt::Key_F4}, this);
  closeCommand->SetAccessibleName(UiText(texts::kCloseName));
  // Keys and button all go through QWidget::close, so closeEvent decides whether the window really
  // closes.
  connect(closeCommand, &QAction::triggered, this, &QWidget::close);

  auto* minimiseButton = new PanelButton("Panel60", minimiseCommand, caption);
  // Right to left in the caption: close flush at the right edge, a 1-px separator, then minimise;
  // with kInnerWidth W, close starts at W-25, the separator at W-26, minimise at W-51.
  minimiseButton->setGeometry(kInnerWidth - 2 * kCaptionButton - 1, 0, kCaptionButton, kCaptionButton);
  auto* separator = new PanelButton("Panel42", QString(), QString(), caption);
  separator->setFrameStyle(QFrame::NoFrame);
  separator->setGeometry(kInnerWidth - kCaptionButton - 1, 0, 1, kCaptionButton);
  auto* closeButton = new PanelButton("Panel_Beenden", closeCommand, caption);
  closeButton->SetBold(true);
  closeButton->setGeometry(kInnerWidth - kCaptionButton, 0, kCaptionButton, kCaptionButton);
  // NoFocus: neither Tab nor a click gives these buttons the focus; their commands' keys press
  // them.
  for (PanelButton* button : {minimiseButton, separator, closeButton}) button->setFocusPolicy(Qt::NoFocus);

  // The line and the strip are drag strips too, so pressing anywhere above the tabs moves the
  // window.
  auto* line = new DragStrip("Panel61", QString(), this);
  line->setGeometry(1, kLineTop, kInnerWidth, 1);
  PaintFace(line, kTabBlue);
  auto* strip = new DragStrip("Panel59", QString(), this);
  strip->setGeometry(1, kStripTop, kInnerWidth, 4);
  PaintFace(strip, kWhite);
}

void MainWindow::ShowPage(int index) {
  if (QWidget* page = PageOfTab(index)) {
    // Compared before switching, so choosing the page already shown leaves the focus where it is.
    const bool changed = page != currentPage();
    static_cast<QStackedLayout*>(pageArea_->layout())->setCurrentWidget(page);
    page->setVisible(true);
    // The keys follow the page, past the tabs above its sub-pages.
    if (changed) FocusFirstControl(page == adjustmentsPage_ ? adjustmentsPage_->shownSubPage() : page);
  }
  // Runs on every tab press, even for an index with no page: the profile selection is cleared and
  // the description rebuilt from the current settings.
  profilesPage_->ClearSelection();
  SettingsState state = BuildSettings();
  profilesPage_->DescribeCurrentSettings(state.Conversion, state.Options);
}

QWidget* MainWindow::PageOfTab(int index) const {
  return pageArea_->layout()->itemAt(index) != nullptr ? pageArea_->layout()->itemAt(index)->widget() : nullptr;
}

QWidget* MainWindow::currentPage() const {
  return static_cast<QStackedLayout*>(pageArea_->layout())->currentWidget();
}

SettingsState MainWindow::BuildSettings() const {
  SettingsState state;
  adjustmentsPage_->BuildConversion(state.Conversion);
  optionsPage_->BuildOptions(state.Options);
  // The Start page fills state.Options after the Options page, so it writes last into that shared
  // part.
  startPage_->BuildOptions(state.Options);
  state.Window = {pos().x(), pos().y()};
  profilesPage_->BuildProfiles(state.Profiles);
  return state;
}

void MainWindow::ApplySettings(const SettingsState& state) {
  // applying_ mutes PublishSettings while the pages take the values, so any settingsChanged they
  // emit on the way does not publish a half-applied state; one publish follows at the end.
  applying_ = true;
  adjustmentsPage_->ApplyConversion(state.Conversion);
  optionsPage_->ApplyOptions(state.Options);
  startPage_->ApplyOptions(state.Options);
  startPage_->SetOnlyFileNames(state.Options.OnlyFileNames);
  hints_->SetEnabled(state.Options.MouseHints);
  profilesPage_->ApplyProfiles(state.Profiles);
  // The stored position goes through PlaceOnScreen, with the window size and the usable areas of
  // all screens, before the move.
  move(PlaceOnScreen({state.Window.Left, state.Window.Top}, size(), ScreenAreas()));
  applying_ = false;
  PublishSettings();
}

void MainWindow::RefreshWindow(bool startUp) {
  startPage_->ClearList();
  // Only at start-up is the first tab selected; a later refresh keeps the page that is shown.
  if (startUp) tabs_->Select(0);
  const SettingsState state = BuildSettings();
  startPage_->SetOnlyFileNames(state.Options.OnlyFileNames);
  startPage_->ShowSelectedEntry();
  adjustmentsPage_->RefreshAdjustmentsPage(startUp);
  infoPage_->FillTexts();
  PublishSettings();
}

void MainWindow::ActivateAdjustments(const ConversionSettings& loaded) {
  // Only the conversion part is applied here; options, profiles and window position stay as they
  // are.
  applying_ = true;
  adjustmentsPage_->ApplyConversion(loaded);
  applying_ = false;
  RefreshWindow(/*startUp=*/false);
}

void MainWindow::PublishSettings() {
  // Skipped while ApplySettings or ActivateAdjustments is writing into the pages.
  if (applying_) return;
  published_.Publish(BuildSettings(), adjustmentsPage_->WatermarkBitmap());
}

void MainWindow::AddNames(const QStringList& names) { startPage_->AddNames(names); }

void MainWindow::closeEvent(QCloseEvent* event) {
  // During a run the close is always refused here; it is repeated from runFinished once
  // closeAfterRun_ is set.
  if (startPage_->running()) {
    event->ignore();
    if (closeAfterRun_) return;
    // Without a confirm callback the stop is requested without asking; a refusal leaves the run
    // going and the window open.
    if (dialogs_.confirm && !dialogs_.confirm(this, UiText(texts::kCloseWhileRunning))) return;
    // The entries in progress are finished first; the window closes after.
    closeAfterRun_ = true;
    startPage_->RequestStop();
    return;
  }
  const SettingsState state = BuildSettings();
  // Saved only with auto-save on; a failed save does not stop the close.
  if (state.Options.AutoSave) (void)SaveSettings(settingsFolder_, kSettingsFileName, state);
  event->accept();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  // A drag that is not accepted here stays refused, so a drop without local files never reaches
  // dropEvent.
  if (!LocalFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const QStringList names = LocalFiles(event->mimeData());
  if (names.isEmpty()) return;
  event->acceptProposedAction();
  startPage_->AddDroppedFiles(names);
}

}  // namespace lumivo::app
