/*
 * Builds the Start page and connects its file list, preview and report to a WindowRun. Files enter
 * the list through the open dialog, folder trees, drops and AddNames, and all of these end in
 * Append. Every removal or change of selection goes through ShowListState, which asks previews_
 * for the selected picture when the published preview option is on. ConvertList turns the list
 * into a run. WindowRun reports entries, previews, failures, progress and the end through signals,
 * which mark the list, fill the counter and name line, and add to the report. File types and
 * options are read from PublishedSettings rather than from the window's controls.
 */
#include "app/start_page.h"

#include <QApplication>
#include <QDateTime>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFontMetrics>
#include <QLocale>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStyle>
#include <QToolTip>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "app/command_action.h"
#include "app/contrast_colour.h"
#include "app/file_list_box.h"
#include "app/hint_switch.h"
#include "app/keyboard_focus.h"
#include "app/panel_button.h"
#include "app/picture_view.h"
#include "app/preview_image.h"
#include "app/published_settings.h"
#include "app/qt_text.h"
#include "app/window_run.h"
#include "core/builtin_pictures.h"
#include "core/folder_path.h"
#include "core/text_format.h"
#include "filelist/file_collection.h"
#include "filelist/file_type_table.h"
#include "filelist/path_fitting.h"
#include "resources/texts.h"

namespace lumivo::app {

namespace fs = std::filesystem;

namespace {

QImage LogoImage() { return ToQImage(ProgramLogoBitmap()); }

QImage FailureImage() { return ToQImage(FailurePictureBitmap()); }

void SetTextColour(QWidget* widget, std::uint32_t colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, ToQColor(colour));
  widget->setPalette(palette);
}

// Returns the extensions of the ticked rows of FileTypeTable in table order; checked is indexed by
// the same rows.
std::vector<std::string> MarkedExtensions(const FileTypeChecks& checked) {
  std::vector<std::string> marked;
  for (std::size_t row = 0; row < FileTypeTable.size(); ++row)
    if (checked[row]) marked.emplace_back(FileTypeTable[row].extension);
  return marked;
}

// A wait pointer for the length of a scope.
class BusyPointer {
 public:
  // The override is set on construction and restored on scope exit, so early returns still restore
  // the cursor.
  BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyPointer() { QApplication::restoreOverrideCursor(); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;
};

// Whether any file lies among the names or in the folders below them, of
// whatever type: tells a choice of types that matched nothing from an empty place.
bool HoldsAnyFile(const QStringList& names) {
  // The error_code overloads keep missing or unreadable paths from throwing. A failed check counts
  // as false, and an iteration error ends the walk of that folder only.
  std::error_code error;
  for (const QString& name : names) {
    const fs::path path(ToUtf8(name));
    if (fs::is_regular_file(path, error)) return true;
    if (!fs::is_directory(path, error)) continue;
    for (fs::recursive_directory_iterator it(path, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error))
      if (it->is_regular_file(error)) return true;
  }
  return false;
}

// The start of a run in the report: date and time as the window's language writes them.
QString RunStartedLine() {
  // Uses ShownLocale, not the system locale, so the line matches the window's language.
  const QString when = ShownLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
  return ToQString(FormatText(texts::kRunStartedLine, ToUtf8(when)));
}

int CoreCount() {
  const unsigned cores = std::thread::hardware_concurrency();
  // hardware_concurrency may return 0 when it cannot tell, so at least one job is used.
  return cores == 0 ? 1 : static_cast<int>(cores);
}

}  // namespace

StartPage::StartPage(PublishedSettings& settings, HintSwitch& hints, const WindowDialogs& dialogs, QWidget* parent)
    : QWidget(parent), settings_(settings), hints_(hints), dialogs_(dialogs), previews_(this) {
  setObjectName("Panel_Main_Start");
  setAutoFillBackground(true);
  setMouseTracking(true);
  run_ = new WindowRun(settings_, this);

  // Keys anywhere in the window press these, as a click on their panels does.
  QWidget* keys = parent != nullptr ? parent->window() : this;
  const auto command = [&](const char* name, std::string_view caption, std::string_view hint,
                           QList<QKeySequence> shortcuts) {
    return new CommandAction(name, UiText(caption), UiText(hint), shortcuts, keys);
  };
  constexpr auto kCtrl = Qt::ControlModifier;
  constexpr auto kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;
  commands_.openFiles = command("Action_OpenFiles", texts::kOpen, texts::kOpenHint, {kCtrl | Qt::Key_O});
  commands_.openFolderTree =
      command("Action_OpenFolderTree", texts::kOpenFolderCommandName, texts::kOpenFolderTitle, {kCtrlShift | Qt::Key_O});
  commands_.saveToFolder =
      command("Action_SaveToFolder", texts::kSaveToFolder, texts::kSaveToFolderHint, {kCtrlShift | Qt::Key_S});
  commands_.saveBeside = command("Action_SaveBeside", texts::kSaveBeside, texts::kSaveBesideHint, {kCtrl | Qt::Key_S});
  commands_.stop = command("Action_Stop", texts::kStop, texts::kStopHint, {QKeySequence(Qt::Key_Escape)});
  commands_.log = command("Action_Log", texts::kLog, texts::kLogHint, {kCtrl | Qt::Key_P});
  commands_.clearList = command("Action_ClearList", texts::kClearList, texts::kClearListHint, {kCtrl | Qt::Key_L});
  connect(commands_.openFiles, &QAction::triggered, this, &StartPage::OpenFiles);
  connect(commands_.openFolderTree, &QAction::triggered, this, &StartPage::OpenFolderTree);
  connect(commands_.saveToFolder, &QAction::triggered, this, [this] { ConvertList(DestinationMode::ChosenFolder); });
  connect(commands_.saveBeside, &QAction::triggered, this, [this] { ConvertList(DestinationMode::BesideSource); });
  // Escape means "Stopp" only while there is a run to stop.
  connect(commands_.stop, &QAction::triggered, this, [this] {
    if (running()) RequestStop();
  });
  connect(commands_.log, &QAction::triggered, this, [this] { ShowReport(/*toggle=*/true); });
  connect(commands_.clearList, &QAction::triggered, this, &StartPage::ClearList);

  // Left click opens files, right click a folder tree: one hint names both keys.
  panels_.open = AddPanel("Panel16", commands_.openFiles, {8, 4, 97, 25}, commands_.openFolderTree);
  panels_.saveToFolder = AddPanel("Panel3", commands_.saveToFolder, {112, 4, 145, 25});
  panels_.saveBeside = AddPanel("Panel6", commands_.saveBeside, {264, 4, 105, 25});
  panels_.stop = AddPanel("Panel_Stopp", commands_.stop, {384, 4, 89, 25});
  panels_.log = AddPanel("Panel8", commands_.log, {584, 4, 65, 25});
  panels_.clearList = AddPanel("Panel17", commands_.clearList, {200, 400, 97, 25});

  previewSwitch_ = new QCheckBox(UiText(texts::kPreviewSwitch), this);
  previewSwitch_->setObjectName("CheckBox_Start_Vorschau");
  previewSwitch_->setToolTip(UiText(texts::kPreviewSwitchHint));
  previewSwitch_->setGeometry(480, 8, 97, 17);
  // clicked fires only on user clicks, not on setChecked in ApplyOptions. settingsChanged is
  // emitted before ShowSelectedEntry, which reads StartPreview from the published settings rather
  // than from the box.
  connect(previewSwitch_, &QCheckBox::clicked, this, [this] {
    emit settingsChanged();
    ShowSelectedEntry();
  });

  list_ = new FileListBox(this);
  list_->setGeometry(8, 32, 289, 361);
  list_->setAccessibleName(UiText(texts::kFileListName));
  // Delete works in the list alone: elsewhere it belongs to the field it is typed in.
  commands_.removeEntries = new CommandAction("Action_RemoveEntries", UiText(texts::kRemoveEntriesName),
                                              UiText(texts::kFileListHint), {QKeySequence(Qt::Key_Delete)}, list_);
  connect(commands_.removeEntries, &QAction::triggered, this, &StartPage::DeleteSelectedEntry);
  list_->setToolTip(HintWithKeys(commands_.removeEntries->hint(), {commands_.removeEntries}));
  // Every selection change, by mouse or keyboard, goes to ShowListState. Code that changes the
  // list itself blocks this signal and calls ShowListState once afterwards.
  connect(list_, &QListWidget::itemSelectionChanged, this, [this] { ShowSelectedEntry(); });
  connect(list_, &FileListBox::pointerOverRow, this, &StartPage::OnPointerOverList);

  previewFrame_ = new QWidget(this);
  previewFrame_->setObjectName("Panel_Start_Vorschau");
  previewFrame_->setAutoFillBackground(true);
  QPalette sky = previewFrame_->palette();
  sky.setColor(QPalette::Window, ToQColor(kSkyBlue));
  previewFrame_->setPalette(sky);
  previewFrame_->setGeometry(304, 32, 345, 361);
  preview_ = new PictureView("Image_Start_Vorschau", UiText(texts::kPreviewHint), PictureView::Fit::ScaleDown,
                             previewFrame_);
  preview_->setAccessibleName(UiText(texts::kPreviewName));
  preview_->setGeometry(2, 2, 341, 357);
  // Until an entry is selected with the preview on, the frame shows the logo.
  preview_->SetPicture(LogoImage());

  timeLine_ = AddTextPanel("Panel_Dauer", texts::kTimeLineHint, {8, 400, 185, 25});
  progressBar_ = new QProgressBar(this);
  progressBar_->setObjectName("ProgressBar_Start");
  progressBar_->setToolTip(UiText(texts::kProgressBarHint));
  progressBar_->setAccessibleName(UiText(texts::kProgressBarName));
  progressBar_->setGeometry(304, 404, 193, 17);
  progressBar_->setTextVisible(false);
  progressBar_->setRange(0, 100);
  progressBar_->setValue(0);
  progressText_ = AddTextPanel("Panel_Start_Progress", texts::kProgressHint, {504, 400, 145, 25});
  progressText_->setText(UiText(texts::kProgressStart));
  QFont bold = progressText_->font();
  bold.setBold(true);
  progressText_->setFont(bold);
  counter_ = AddTextPanel("Panel_Start_CurrentPic", texts::kCounterHint, {8, 427, 153, 17});
  counter_->setFrameStyle(QFrame::NoFrame);
  counter_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  SetTextColour(counter_, kSteelBlue);
  nameLine_ = AddTextPanel("Panel_Start_CurrentPic_Name", texts::kNameLineHint, {168, 427, 481, 17});
  nameLine_->setFrameStyle(QFrame::NoFrame);
  nameLine_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  report_ = new QPlainTextEdit(this);
  report_->setObjectName("Memo_ErrorReport");
  report_->setAccessibleName(UiText(texts::kReportName));
  report_->setReadOnly(true);
  report_->setLineWrapMode(QPlainTextEdit::NoWrap);
  report_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  report_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The report covers both the list and the preview. It starts hidden and is brought up by
  // ShowReport or the run's reportWanted.
  report_->setGeometry(8, 32, 641, 417);
  report_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  report_->hide();

  // Tab follows the layout: the top row, the list (or the report over it), the bottom row.
  ChainFocus({panels_.open, panels_.saveToFolder, panels_.saveBeside, panels_.stop, previewSwitch_, panels_.log, list_,
              report_, panels_.clearList});
  list_->setFocus(Qt::OtherFocusReason);  // the keys start where most work starts

  // Panel_Hints_MouseMove: leaving the list for these gives hints back their switch.
  for (QWidget* watched : {static_cast<QWidget*>(this), static_cast<QWidget*>(preview_), previewFrame_,
                           static_cast<QWidget*>(progressBar_)}) {
    watched->setMouseTracking(true);
    watched->installEventFilter(this);
  }

  connect(run_, &WindowRun::message, this, &StartPage::Message);
  connect(run_, &WindowRun::entryShown, this, &StartPage::OnEntryShown);
  // Each line from the run is appended without wrapping, so long paths stay on one line and scroll
  // sideways.
  connect(run_, &WindowRun::reportLine, this, [this](const QString& line) { report_->appendPlainText(line); });
  connect(run_, &WindowRun::progress, this, &StartPage::OnProgress);
  // The name line names the picture beside it: an output arrives after the
  // next entry has been shown, and outputs in quick succession are skipped.
  connect(run_, &WindowRun::preview, this, [this](const QImage& picture, const QString& source) {
    // A null image leaves the preview and the name line as they were.
    if (picture.isNull()) return;
    preview_->SetPicture(picture);
    ShowRunName(source);
  });
  connect(run_, &WindowRun::reportWanted, this, [this] {
    // Raised first so it lies over the list; if it is already visible it is only raised, never
    // toggled off.
    report_->raise();
    if (report_->isHidden()) ShowReport(/*toggle=*/true);
  });
  connect(run_, &WindowRun::entryFailed, this, [this](int index, const QString& source, const QString& reason) {
    MarkFailed(index, reason);
    // No other entry's picture stands under a failed entry's name.
    if (!previewSwitch_->isChecked()) return;
    preview_->SetPicture(FailureImage());
    ShowRunName(source);
  });
  connect(run_, &WindowRun::finished, this, &StartPage::OnFinished);
}

StartPage::~StartPage() {
  // Ends a run in progress while the controls it reports to still stand.
  if (run_->running()) QApplication::restoreOverrideCursor();
  run_->StopAndWait();
}

PanelButton* StartPage::AddPanel(const char* name, CommandAction* action, const QRect& geometry,
                                 CommandAction* rightAction) {
  auto* button = new PanelButton(name, action, this, rightAction);
  button->setGeometry(geometry);
  return button;
}

QLabel* StartPage::AddTextPanel(const char* name, std::string_view hint, const QRect& geometry) {
  auto* panel = new QLabel(this);
  panel->setObjectName(name);
  panel->setToolTip(UiText(hint));
  // The style's frame: a sunken panel shows no edge on two sides of the white page.
  panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  panel->setAlignment(Qt::AlignCenter);
  panel->setGeometry(geometry);
  return panel;
}

void StartPage::ApplyOptions(const ProgramOptions& options) {
  previewSwitch_->setChecked(options.StartPreview);
  // Kept here so that BuildOptions writes back the folder chosen in ConvertList.
  lastOutputFolder_ = options.LastOutputFolder;
}

void StartPage::BuildOptions(ProgramOptions& options) const {
  options.StartPreview = previewSwitch_->isChecked();
  options.LastOutputFolder = lastOutputFolder_;
}

void StartPage::SetOnlyFileNames(bool onlyFileNames) { list_->SetOnlyFileNames(onlyFileNames); }

int StartPage::SelectedRow() const {
  const int row = list_->currentRow();
  // A current row that is not also selected, as after clearSelection, counts as no selection, as
  // does no current row at all.
  if (row < 0 || row >= list_->count() || !list_->item(row)->isSelected()) return -1;
  return row;
}

void StartPage::ShowCounter() {
  if (list_->count() == 0) {
    counter_->clear();
    return;
  }
  // The numbers passed are SelectedRow()+1 and the count: 3 and 10 for the third of ten entries,
  // or 0 and 10 with none selected.
  counter_->setText(ToQString(FormatText(texts::kCounter, Translated(texts::kCounterWord), SelectedRow() + 1, list_->count())));
}

void StartPage::ShowSelectedEntry() { ShowListState(/*entriesRemoved=*/false); }

// Every change of the list or its selection ends here, so that the counter,
// the name line and the preview never speak of an entry that is gone.
void StartPage::ShowListState(bool entriesRemoved) {
  ShowCounter();
  const int row = SelectedRow();
  // A picture is loaded only for a selected entry while the published StartPreview is on.
  const bool loading = row >= 0 && settings_.Options().StartPreview;
  // Otherwise a pending load is cancelled, so a late answer cannot show a picture for an entry
  // that is no longer selected.
  if (!loading) previews_.Cancel();
  // Without a load, the logo returns when nothing is selected or entries were removed. With a
  // selection and nothing removed, the current picture, such as a run output, stays.
  if (!loading && (row < 0 || entriesRemoved)) preview_->SetPicture(LogoImage());
  if (row < 0) {
    nameLine_->clear();
    nameLine_->setToolTip(UiText(texts::kNameLineHint));
    return;
  }
  const QString entry = list_->Entry(row);
  // The line shows the file name, and its hint shows the folder.
  nameLine_->setText(FileNamePart(entry));
  nameLine_->setToolTip(FolderPart(entry));
  if (!loading) return;
  // While the picture loads, the one before stays, unless its entry is gone.
  if (entriesRemoved) preview_->SetPicture({});
  // Resets the counter from the error red that ShowPreview may have set for the entry before.
  SetTextColour(counter_, kSteelBlue);
  // Upright, as the run converts it.
  previews_.Request([file = fs::path(ToUtf8(entry)), box = preview_->size()] { return LoadPreview(file, box); },
                    [this, entry](const Result<QImage>& loaded) { ShowPreview(entry, loaded); });
}

void StartPage::ShowPreview(const QString& entry, const Result<QImage>& loaded) {
  // A failed load and a null image are treated alike: the failure picture, a red counter and the
  // error text before the file name.
  if (loaded && !loaded->isNull()) {
    preview_->SetPicture(*loaded);
    return;
  }
  preview_->SetPicture(FailureImage());
  SetTextColour(counter_, kErrorRed);
  nameLine_->setText(UiText(texts::kFileError) + FileNamePart(entry));
}

void StartPage::Message(const QString& text) {
  // Dialogs are parented to the window, not to the page.
  if (dialogs_.message) dialogs_.message(window(), text);
}

bool StartPage::RefuseWhileRunning() {
  // Returns true after telling the user, so callers only need to return.
  if (!running()) return false;
  Message(UiText(texts::kRunInProgress));
  return true;
}

void StartPage::ClearList() {
  if (RefuseWhileRunning()) return;
  {
    // Signals are blocked so clear() does not start ShowListState; it is called once below with
    // entriesRemoved.
    const QSignalBlocker quiet(list_);
    list_->clear();
  }
  // With no items left, there is nothing that could carry a failure mark.
  failedMarks_ = false;
  ShowListState(/*entriesRemoved=*/true);
}

void StartPage::DeleteSelectedEntry() {
  QList<int> rows;
  for (const QListWidgetItem* selected : list_->selectedItems()) rows.push_back(list_->row(selected));
  if (rows.isEmpty()) return;
  // Checked only after the empty case has returned, so Delete with nothing selected stays silent
  // even during a run.
  if (RefuseWhileRunning()) return;
  std::sort(rows.begin(), rows.end());
  ClearFailedMarks();
  {
    const QSignalBlocker quiet(list_);
    // Deleting from the highest row down keeps lower indexes valid. For example, with rows 2 and 5
    // taken from 8 entries, 5 goes first, 6 entries remain and row 2 becomes current. If the last
    // rows went, min clamps the current row to the new last one.
    for (auto row = rows.crbegin(); row != rows.crend(); ++row) delete list_->takeItem(*row);
    // The entry that moved up into the first gap, so that Delete can go on.
    if (list_->count() > 0) list_->setCurrentRow(std::min(rows.front(), list_->count() - 1));
  }
  ShowListState(/*entriesRemoved=*/true);
}

void StartPage::Append(const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  // Failure marks from the last run are removed as soon as the list changes.
  ClearFailedMarks();
  // Updates are suspended so a large batch repaints once.
  list_->setUpdatesEnabled(false);
  for (const std::string& path : paths) list_->addItem(ToQString(path));
  list_->setUpdatesEnabled(true);
  ShowCounter();
  if (SelectedRow() < 0) {  // a note that an earlier folder added nothing is over
    nameLine_->clear();
    nameLine_->setToolTip(UiText(texts::kNameLineHint));
  }
}

void StartPage::CollectTree(const std::string& folder, std::vector<std::string>& paths) const {
  const FileTypeChecks checked = settings_.Options().FileTypeChecked;
  // One CollectFiles pass is made per ticked type, each with that row's mask and all appending to
  // paths, under a base that ends in a slash.
  const std::string base = WithTrailingSlash(folder);
  for (std::size_t row = 0; row < FileTypeTable.size(); ++row)
    if (checked[row]) CollectFiles(base, FileTypeTable[row].mask, paths);
}

void StartPage::OpenFiles() {
  if (!dialogs_.openFiles) return;
  QStringList filters;
  for (const std::string& filter : OpenDialogNameFilters(settings_.Options().FileTypeChecked))
    filters.push_back(ToQString(filter));
  // The dialog starts in the folder of the last pick; an empty result means it was cancelled.
  const QStringList picked = dialogs_.openFiles(window(), lastDialogFolder_, filters);
  if (picked.isEmpty()) return;
  // Lets the area under the closed dialog repaint before the busy work starts.
  QApplication::processEvents();
  BusyPointer busy;
  lastDialogFolder_ = FolderPart(picked.front());
  std::vector<std::string> paths;
  std::error_code error;
  for (const QString& file : picked) {
    const std::string path = ToUtf8(file);
    // Only names that exist as regular files are added.
    if (fs::is_regular_file(path, error)) paths.push_back(path);
  }
  Append(paths);
}

void StartPage::OpenFolderTree() {
  if (!dialogs_.pickFolder) return;
  std::error_code error;
  // Starts at the last tree folder if it still exists, and otherwise at the folder of the last
  // file pick.
  const QString start = fs::is_directory(ToUtf8(lastTreeFolder_), error) ? lastTreeFolder_ : lastDialogFolder_;
  const auto folder = dialogs_.pickFolder(window(), UiText(texts::kOpenFolderTitle), start);
  if (folder) {
    QApplication::processEvents();
    BusyPointer busy;
    std::vector<std::string> paths;
    CollectTree(ToUtf8(*folder), paths);
    Append(paths);
    // When nothing was added, the name line says whether the tree held no files or only none of
    // the ticked types.
    if (paths.empty()) SayNothingAdded({*folder});
    lastTreeFolder_ = *folder;
  }
  // The window comes back to the front even after the dialog was cancelled.
  window()->raise();
  window()->activateWindow();
}

void StartPage::AddDroppedFiles(const QStringList& names) {
  QApplication::processEvents();
  BusyPointer busy;
  // Drops are filtered by the ticked types, unlike AddNames.
  const std::vector<std::string> paths = CollectNames(names, /*checkFileTypes=*/true);
  Append(paths);
  QApplication::processEvents();
  ShowCounter();
  if (paths.empty()) SayNothingAdded(names);
}

void StartPage::SayNothingAdded(const QStringList& names) {
  // The hint repeats the text, so a line cut short by its width can still be read.
  nameLine_->setText(UiText(HoldsAnyFile(names) ? texts::kNoPicturesOfCheckedType : texts::kNoFilesFound));
  nameLine_->setToolTip(nameLine_->text());
}

void StartPage::AddNames(const QStringList& names) { Append(CollectNames(names, /*checkFileTypes=*/false)); }

std::vector<std::string> StartPage::CollectNames(const QStringList& names, bool checkFileTypes) const {
  const std::vector<std::string> marked = MarkedExtensions(settings_.Options().FileTypeChecked);
  std::vector<std::string> paths;
  std::error_code error;
  for (const QString& name : names) {
    const std::string path = ToUtf8(name);
    // Folders are always walked by ticked type; checkFileTypes affects loose files only.
    if (fs::is_directory(path, error)) {
      CollectTree(path, paths);
    } else if ((!checkFileTypes || MatchesMarkedFileType(path, marked)) && fs::is_regular_file(path, error)) {
      paths.push_back(path);
    }
  }
  return paths;
}

void StartPage::ConvertList(DestinationMode mode) {
  if (RefuseWhileRunning()) return;
  if (list_->count() == 0) {
    Message(UiText(texts::kNoFiles));
    return;
  }
  std::string folder;
  if (mode == DestinationMode::ChosenFolder) {
    if (!dialogs_.pickFolder) return;
    // Starts in the last output folder, and the window is raised whether or not a folder was
    // picked.
    const auto picked =
        dialogs_.pickFolder(window(), UiText(texts::kSaveFolderTitle), ToQString(lastOutputFolder_));
    window()->raise();
    window()->activateWindow();
    if (!picked) return;
    folder = ToUtf8(*picked);
    // Stored with a trailing slash and announced at once through settingsChanged, so it is kept
    // even if the run does not start.
    lastOutputFolder_ = WithTrailingSlash(folder);
    emit settingsChanged();
  }
  std::vector<std::string> entries;
  entries.reserve(static_cast<std::size_t>(list_->count()));
  for (const QString& entry : list_->Entries()) entries.push_back(ToUtf8(entry));
  RunOptions options;
  // A jobs_ value above 0 is used as it is; 0 or less gives one job per core.
  options.jobs = jobs_ > 0 ? jobs_ : CoreCount();
  // The percentage in the window's language, as its first text reads
  // ("Fertig 0,00 %", "Done 0.00%"), whatever the locale's numbers.
  options.decimalSeparator = std::string(DecimalSeparator(ShownLanguage()));
  options.reasonsInReport = true;
  // The bar counts entries, for example 0 to 40 for forty files; OnProgress later takes the
  // maximum from the run's own count.
  progressBar_->setRange(0, list_->count());
  progressBar_->setValue(0);
  previews_.Cancel();  // the run's outputs take the preview over
  ClearFailedMarks();
  // runDone_ and runCount_ feed the stop line in OnFinished. They start at 0 of N and follow every
  // progress signal.
  runDone_ = 0;
  runCount_ = list_->count();
  report_->appendPlainText(RunStartedLine());
  // The busy cursor lasts for the run and is undone in OnFinished, or at once here if Start
  // refuses.
  QApplication::setOverrideCursor(Qt::BusyCursor);
  if (!run_->Start(std::move(entries), mode, std::move(folder), std::move(options), preview_->size()))
    QApplication::restoreOverrideCursor();
}

bool StartPage::running() const { return run_->running(); }

void StartPage::RequestStop() { run_->RequestStop(); }

QStringList StartPage::Entries() const { return list_->Entries(); }

void StartPage::OnEntryShown(int index, int count, const QString& source) {
  Q_UNUSED(count);
  // index is 0-based, so the first entry reads 1 of the list's current count.
  counter_->setText(ToQString(FormatText(texts::kEntryCounter, index + 1, list_->count())));
  // With the preview on, its pictures bring their names.
  if (!previewSwitch_->isChecked()) ShowRunName(source);
  // The bound check keeps setCurrentRow to rows that exist in the list.
  if (index < list_->count()) {
    const QSignalBlocker quiet(list_);  // selecting for the run loads no preview
    list_->setCurrentRow(index);
  }
}

void StartPage::ShowRunName(const QString& source) {
  const QFontMetrics metrics(nameLine_->font());
  const TextMeasure measure = [&metrics](std::string_view text) { return metrics.horizontalAdvance(ToQString(text)); };
  // The path is shortened by FitPathToWidth to the line's width in pixels, measured in the line's
  // own font.
  nameLine_->setText(ToQString(FitPathToWidth(ToUtf8(source), measure, nameLine_->width())));
}

void StartPage::OnProgress(int done, int count, const QString& progressText, const QString& timeLine) {
  runDone_ = done;
  runCount_ = count;
  // The maximum is set before the value, so a done count above the old maximum is accepted.
  progressBar_->setMaximum(count);
  progressBar_->setValue(done);
  progressText_->setText(progressText);
  timeLine_->setText(timeLine);
}

void StartPage::OnFinished(const RunResult& result) {
  QApplication::restoreOverrideCursor();
  // Stopped by request (a passed-on error has told its own story).
  if (result.stopped && result.passedOnError.empty() && runDone_ < runCount_) {
    // For example, 12 of 40 done gives the stop line the numbers 28 and 40.
    report_->appendPlainText(ToQString(FormatText(texts::kRunStoppedLine, runCount_ - runDone_, runCount_)));
  }
  emit runFinished();
}

void StartPage::MarkFailed(int index, const QString& reason) {
  QListWidgetItem* item = list_->item(index);
  if (!item) return;
  const QString note = ToQString(FormatText(texts::kEntryFailed, ToUtf8(reason)));
  // The icon, red text, failure role and accessible description all carry the mark; kFailureRole
  // feeds the hover hint in OnPointerOverList.
  item->setIcon(style()->standardIcon(QStyle::SP_MessageBoxCritical));
  item->setForeground(ToQColor(kErrorRed));
  item->setData(kFailureRole, note);
  item->setData(Qt::AccessibleDescriptionRole, note);
  // failedMarks_ lets ClearFailedMarks skip the row walk when nothing is marked.
  failedMarks_ = true;
}

void StartPage::ClearFailedMarks() {
  if (!failedMarks_) return;
  for (int row = 0; row < list_->count(); ++row) {
    QListWidgetItem* item = list_->item(row);
    item->setIcon({});
    // Clearing the role returns the item to the list's default colour.
    item->setData(Qt::ForegroundRole, {});
    item->setData(kFailureRole, {});
    item->setData(Qt::AccessibleDescriptionRole, {});
  }
  failedMarks_ = false;
}

void StartPage::ShowReport(bool toggle) {
  // With toggle, the report flips between shown and hidden; without it, only the stacking and
  // focus are updated.
  if (toggle) report_->setVisible(report_->isHidden());
  report_->raise();
  // The report covers the list: Tab passes the list by while it is out of sight.
  const bool listCovered = !report_->isHidden();
  // Focus moves off the list only if the list had it, so a focused panel keeps its focus.
  if (listCovered && list_->hasFocus()) report_->setFocus(Qt::OtherFocusReason);
  list_->setFocusPolicy(listCovered ? Qt::NoFocus : Qt::StrongFocus);
}

void StartPage::OnPointerOverList(int row, const QPoint& globalPosition) {
  const ProgramOptions options = settings_.Options();
  if (row >= 0) {
    // Over a row, hints show when either the mouse hints or the file list hints option is on.
    if (!options.MouseHints && !options.FileListHints) return;
    const QString failure = list_->item(row)->data(kFailureRole).toString();
    // Shows the row's full path, with the failure note on a second line when the row is marked.
    const QString path = failure.isEmpty() ? list_->Entry(row) : list_->Entry(row) + '\n' + failure;
    list_->setToolTip(path);
    // Hints are switched on for the path even when general mouse hints are off; moving elsewhere
    // gives the switch back to MouseHints.
    hints_.SetEnabled(true);
    QToolTip::showText(globalPosition, path, list_, {}, kHintDisplayMs);
    return;
  }
  // Off the rows, the list's own hint naming its Delete key returns.
  list_->setToolTip(HintWithKeys(commands_.removeEntries->hint(), {commands_.removeEntries}));
  hints_.SetEnabled(options.MouseHints);
  if (options.MouseHints) QToolTip::showText(globalPosition, list_->toolTip(), list_, {}, kHintDisplayMs);
}

bool StartPage::eventFilter(QObject* watched, QEvent* event) {
  // A mouse move over the page, the preview, its frame or the progress bar resets the hint switch
  // to the MouseHints option; the event itself is passed on unchanged.
  if (event->type() == QEvent::MouseMove) hints_.SetEnabled(settings_.Options().MouseHints);
  return QWidget::eventFilter(watched, event);
}

}  // namespace lumivo::app
