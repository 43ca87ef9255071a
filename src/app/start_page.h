#pragma once
// The Start page: the file list and how it is filled, shown and emptied, the
// preview, and the run with its progress controls and report.

#include <QImage>
#include <QWidget>

#include <string>

#include "app/background_preview.h"
#include "app/window_dialogs.h"
#include "batch/conversion_run.h"
#include "core/result.h"
#include "settings/program_options.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;

namespace lumivo::app {

class CommandAction;
class FileListBox;
class HintSwitch;
class PanelButton;
class PictureView;
class PublishedSettings;
class WindowRun;

class StartPage final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(StartPage)

 public:
  StartPage(PublishedSettings& settings, HintSwitch& hints, const WindowDialogs& dialogs, QWidget* parent = nullptr);
  ~StartPage() override;

  // The options this page holds: StartPreview and LastOutputFolder.
  void ApplyOptions(const ProgramOptions& options);
  void BuildOptions(ProgramOptions& options) const;
  // OnlyFileNames: full paths or file names in the list, redrawn at once.
  void SetOnlyFileNames(bool onlyFileNames);

  // The page's commands: its panels press them, and their keys work on
  // every page of the window.
  struct Commands {
    CommandAction* openFiles = nullptr;
    CommandAction* openFolderTree = nullptr;
    CommandAction* saveToFolder = nullptr;
    CommandAction* saveBeside = nullptr;
    CommandAction* stop = nullptr;
    CommandAction* log = nullptr;
    CommandAction* clearList = nullptr;
    CommandAction* removeEntries = nullptr;
  };
  const Commands& commands() const { return commands_; }
  // After a click in the file list: counter, preview and name line of the selection.
  void ShowSelectedEntry();
  // Refused while a run is in progress.
  void ClearList();
  // Delete: removes the selected entries. Refused while a run is in progress.
  void DeleteSelectedEntry();
  // The open dialog (file mode) and the folder tree (folder mode).
  void OpenFiles();
  void OpenFolderTree();
  // Dropped names: files of a checked type, folders by the checked types.
  void AddDroppedFiles(const QStringList& names);
  // Names given to the program: files as they are, folders by the checked types.
  void AddNames(const QStringList& names);
  // ConvertList: checks, picks the folder, then runs on the run's thread.
  void ConvertList(DestinationMode mode);

  bool running() const;
  void RequestStop();
  QStringList Entries() const;
  WindowRun& run() { return *run_; }
  // Entries prepared at once; the number of cores unless set.
  void SetJobs(int jobs) { jobs_ = jobs; }

 signals:
  // A control of this page changed a setting.
  void settingsChanged();
  // A run ended and its last report has arrived.
  void runFinished();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  PanelButton* AddPanel(const char* name, CommandAction* action, const QRect& geometry,
                        CommandAction* rightAction = nullptr);
  QLabel* AddTextPanel(const char* name, std::string_view hint, const QRect& geometry);
  void Append(const std::vector<std::string>& paths);
  void CollectTree(const std::string& folder, std::vector<std::string>& paths) const;
  // Folders by the checked types; files as they are, or only of a checked type.
  std::vector<std::string> CollectNames(const QStringList& names, bool checkFileTypes) const;
  // The current row when it is selected, else -1.
  int SelectedRow() const;
  void ShowCounter();
  void ShowListState(bool entriesRemoved);
  // The loaded picture of `entry`, or the failure picture and the file error.
  void ShowPreview(const QString& entry, const Result<QImage>& loaded);
  void ShowReport(bool toggle);
  bool RefuseWhileRunning();
  void Message(const QString& text);

  void OnEntryShown(int index, int count, const QString& source);
  // The name line during a run: `source` shortened to its width.
  void ShowRunName(const QString& source);
  void OnProgress(int done, int count, const QString& progressText, const QString& timeLine);
  void OnFinished(const RunResult& result);
  // The row of an entry that failed in the run: a red mark, and the reason
  // in its hint and accessible description, until the list or a run changes.
  void MarkFailed(int index, const QString& reason);
  void ClearFailedMarks();
  // The line below the list says why a folder or drop added nothing.
  void SayNothingAdded(const QStringList& names);
  void OnPointerOverList(int row, const QPoint& globalPosition);

  PublishedSettings& settings_;
  HintSwitch& hints_;
  const WindowDialogs& dialogs_;
  WindowRun* run_ = nullptr;
  int jobs_ = 0;

  Commands commands_;
  struct Panels {
    PanelButton* open = nullptr;
    PanelButton* saveToFolder = nullptr;
    PanelButton* saveBeside = nullptr;
    PanelButton* stop = nullptr;
    PanelButton* log = nullptr;
    PanelButton* clearList = nullptr;
  } panels_;
  QCheckBox* previewSwitch_ = nullptr;
  FileListBox* list_ = nullptr;
  QWidget* previewFrame_ = nullptr;
  PictureView* preview_ = nullptr;
  BackgroundPreview previews_;
  QPlainTextEdit* report_ = nullptr;
  QLabel* timeLine_ = nullptr;
  QProgressBar* progressBar_ = nullptr;
  QLabel* progressText_ = nullptr;
  QLabel* counter_ = nullptr;
  QLabel* nameLine_ = nullptr;

  static constexpr int kFailureRole = Qt::UserRole + 1;
  bool failedMarks_ = false;
  int runDone_ = 0;
  int runCount_ = 0;

  std::string lastOutputFolder_;
  QString lastDialogFolder_;
  QString lastTreeFolder_;
};

}  // namespace lumivo::app
