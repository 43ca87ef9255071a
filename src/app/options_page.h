#pragma once
// The page "Optionen": the general switches, autosave and the file types
// that folder scans, drops and the open dialog accept.

#include <QWidget>

#include <array>

#include "settings/program_options.h"

class QCheckBox;
class QListWidget;

namespace lumivo::app {

class CommandAction;

class OptionsPage final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(OptionsPage)

 public:
  explicit OptionsPage(QWidget* parent = nullptr);

  // The pair for every option but those of the Start page (StartPreview,
  // LastOutputFolder). Applying sets the switches without their click reactions.
  void ApplyOptions(const ProgramOptions& options);
  void BuildOptions(ProgramOptions& options) const;

  // "Alle", "Keine" and "Umkehren": pressed by their panels, and by their
  // keys while the page has the focus.
  struct Commands {
    CommandAction* checkAll = nullptr;
    CommandAction* checkNone = nullptr;
    CommandAction* invert = nullptr;
  };
  const Commands& commands() const { return commands_; }

 signals:
  void settingsChanged();
  // The click reactions the window carries out.
  void mouseHintsClicked(bool on);
  void onlyFileNamesClicked(bool on);
  void autoSaveClicked(bool on);

 private:
  struct Switch {
    const char* name;
    bool ProgramOptions::*field;
    QCheckBox* box;
  };

  // Every file type checked as `checked` says, given whether it is now.
  void SetFileTypes(bool (*checked)(bool now));
  QCheckBox* AddSwitch(const char* name, std::string_view caption, std::string_view hint, const QRect& geometry);
  // Skipping means nothing while every output gets a new number: greyed,
  // with the reason as its hint.
  void ShowSkipExisting();
  // Greyed while no metadata is kept.
  void ShowRemoveLocation();

  std::array<Switch, 11> switches_{};
  QCheckBox* alwaysNumber_ = nullptr;
  QCheckBox* skipExisting_ = nullptr;
  QCheckBox* keepExif_ = nullptr;
  QCheckBox* removeLocation_ = nullptr;
  QListWidget* fileTypes_ = nullptr;
  Commands commands_;
};

}  // namespace lumivo::app
