#pragma once
// The page "Profilverwaltung": the profile list with its commands (create,
// delete, activate) and the overview of the current adjustments or of a
// stored profile. The list shows the profile files of the settings folder,
// read again after each command and whenever the page is shown; a damaged
// one carries a mark.

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "app/window_dialogs.h"
#include "settings/conversion_settings.h"
#include "settings/program_options.h"

class QListWidget;

namespace lumivo::app {

class CommandAction;

class ProfilesPage final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(ProfilesPage)

 public:
  // What the page asks of the window.
  struct Host {
    std::function<ConversionSettings()> current;
    std::function<bool()> running;
    // Takes loaded adjustments into the controls and refreshes the window
    // without its start-up steps.
    std::function<void(const ConversionSettings&)> activate;
    // The options the overview shows beside the adjustments.
    std::function<ProgramOptions()> options;
  };

  ProfilesPage(std::string folder, const WindowDialogs& dialogs, Host host, QWidget* parent = nullptr);

  // The stored names yield to the folder: the list is read from there.
  void ApplyProfiles(const std::vector<std::string>& profiles);
  void BuildProfiles(std::vector<std::string>& profiles) const;
  // Keeps the selected profile selected while it is still there.
  void ReadProfiles();
  // Every page change: no profile selected.
  void ClearSelection();
  void SelectProfile(const QString& name);
  void DescribeCurrentSettings(const ConversionSettings& settings, const ProgramOptions& options);
  QStringList OverviewRows() const;

  // The page's commands, pressed by its panels and by their keys while the
  // page has the focus.
  struct Commands {
    CommandAction* create = nullptr;
    CommandAction* remove = nullptr;
    CommandAction* activate = nullptr;
  };
  const Commands& commands() const { return commands_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::optional<std::string> SelectedName() const;
  std::vector<std::string> Profiles() const;
  void ShowRows(const std::vector<std::string>& rows);
  void Message(const QString& text);
  bool ConfirmReplace(const std::string& name, bool damaged);
  void ShowDamaged(const std::string& name);
  void CreateProfile();
  void DeleteProfile();
  void ActivateProfile();
  void ShowProfile();

  std::string folder_;
  const WindowDialogs& dialogs_;
  Host host_;
  Commands commands_;
  QListWidget* list_ = nullptr;
  QListWidget* overview_ = nullptr;
};

}  // namespace lumivo::app
