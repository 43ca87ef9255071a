/*
 * Builds the profile management page and runs its three commands. Each command calls the settings
 * functions with folder_ as the place of the profile files. ReadProfiles then rebuilds the list
 * from that folder, so the list shows what lies on disk rather than any stored names. The current
 * adjustments, the run state, activation and the program options come from the window through the
 * Host callbacks. Messages, confirmations and the name prompt go through dialogs_, and each is
 * skipped when its callback is empty. The right-hand overview is filled either from the current
 * settings or from the selected profile.
 */
#include "app/profiles_page.h"

#include <QLabel>
#include <QListWidget>
#include <QShowEvent>

#include "app/command_action.h"
#include "app/panel_button.h"
#include "app/qt_text.h"
#include "core/text_format.h"
#include "resources/texts.h"
#include "settings/profiles.h"
#include "settings/settings_overview.h"

namespace lumivo::app {

namespace {

// The item's text may carry the damage mark; the name itself is kept here.
constexpr int kNameRole = Qt::UserRole;

// Reads the name from kNameRole rather than from the text, so a damage mark in the shown text
// never reaches a lookup or a file name.
QString ItemName(const QListWidgetItem& item) { return item.data(kNameRole).toString(); }

}  // namespace

ProfilesPage::ProfilesPage(std::string folder, const WindowDialogs& dialogs, Host host, QWidget* parent)
    : QWidget(parent), folder_(std::move(folder)), dialogs_(dialogs), host_(std::move(host)) {
  setObjectName("Panel_Main_Profilverwaltung");
  setAutoFillBackground(true);

  auto* title = new QLabel(UiText(texts::kProfilesTitle), this);
  QFont big = title->font();
  big.setBold(true);
  // Enlarges the inherited font by 1.4, so a 9 point font becomes 12.6 points.
  big.setPointSizeF(big.pointSizeF() * 1.4);
  title->setFont(big);
  title->setGeometry(16, 8, 400, 24);

  list_ = new QListWidget(this);
  list_->setObjectName("ListBox_Profile");
  list_->setAccessibleName(UiText(texts::kProfileListName));
  list_->setToolTip(UiText(texts::kProfileListHint));
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setGeometry(16, 40, 240, 250);
  // A click and a double click both only describe the profile in the overview; loading it is the
  // separate activate command.
  connect(list_, &QListWidget::itemClicked, this, &ProfilesPage::ShowProfile);
  connect(list_, &QListWidget::itemDoubleClicked, this, &ProfilesPage::ShowProfile);

  constexpr auto kCtrl = Qt::ControlModifier;
  commands_.create = new CommandAction("Action_CreateProfile", UiText(texts::kCreateProfile),
                                       UiText(texts::kCreateProfileHint), {kCtrl | Qt::Key_N}, this);
  commands_.remove = new CommandAction("Action_DeleteProfile", UiText(texts::kDeleteProfile),
                                       UiText(texts::kDeleteProfileHint), {kCtrl | Qt::Key_Delete}, this);
  commands_.activate = new CommandAction("Action_ActivateProfile", UiText(texts::kActivateProfile),
                                         UiText(texts::kActivateProfileHint), {kCtrl | Qt::Key_E}, this);
  connect(commands_.create, &QAction::triggered, this, &ProfilesPage::CreateProfile);
  connect(commands_.remove, &QAction::triggered, this, &ProfilesPage::DeleteProfile);
  connect(commands_.activate, &QAction::triggered, this, &ProfilesPage::ActivateProfile);

  struct Button {
    const char* name;
    const char* arrowName;
    CommandAction* command;
    int y;
  };
  // The two rows with an arrow name get a child arrow panel and a 24-pixel indent to make room for
  // it. Activate has no arrow, so it is drawn bold instead and stands lower, at y 382 rather than
  // the 332 step.
  const Button buttons[] = {
      {"Panel25", "Panel56", commands_.create, 298},
      {"Panel24", "Panel55", commands_.remove, 332},
      {"Panel57", nullptr, commands_.activate, 382},
  };
  for (const Button& button : buttons) {
    auto* panel = new PanelButton(button.name, button.command, this);
    panel->setGeometry(16, button.y, 240, 28);
    if (button.arrowName == nullptr) {
      panel->SetBold(true);
      continue;
    }
    panel->setIndent(24);
    // The arrow is part of its panel: it presses the same command.
    auto* arrow = new PanelButton(button.arrowName, button.command, panel);
    arrow->setText(UiText(texts::kProfileArrow));
    arrow->setFrameStyle(QFrame::NoFrame);
    arrow->SetBold(true);
    arrow->setGeometry(4, 2, 24, 24);
  }

  overview_ = new QListWidget(this);
  overview_->setObjectName("ListBox_ProfilUebersicht");
  overview_->setToolTip(UiText(texts::kProfileOverviewHint));
  overview_->setAccessibleName(UiText(texts::kProfileOverviewName));
  overview_->setSelectionMode(QAbstractItemView::NoSelection);
  overview_->setFocusPolicy(Qt::TabFocus);  // read by keyboard; a click changes nothing
  overview_->setGeometry(268, 40, 379, 370);
}

void ProfilesPage::ApplyProfiles(const std::vector<std::string>&) { ReadProfiles(); }

void ProfilesPage::ReadProfiles() {
  // The selection is remembered by name before clear() deletes the items. If that name is gone
  // after the rescan, SelectProfile finds no match and the list stays unselected.
  const std::optional<std::string> selected = SelectedName();
  list_->clear();
  for (const ProfileEntry& profile : ListProfiles(folder_)) {
    auto* item = new QListWidgetItem(ToQString(ProfileListText(profile)), list_);
    item->setData(kNameRole, ToQString(profile.name));
  }
  if (selected) SelectProfile(ToQString(*selected));
}

void ProfilesPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only a show caused by the program, such as a page switch, rescans the folder; a spontaneous
  // show from the window system does not.
  if (!event->spontaneous()) ReadProfiles();
}

void ProfilesPage::BuildProfiles(std::vector<std::string>& profiles) const { profiles = Profiles(); }

std::vector<std::string> ProfilesPage::Profiles() const {
  std::vector<std::string> profiles;
  // Returns the names in kNameRole in list order, which is the folder as it was last read.
  for (int row = 0; row < list_->count(); ++row) profiles.push_back(ToUtf8(ItemName(*list_->item(row))));
  return profiles;
}

void ProfilesPage::ClearSelection() {
  list_->clearSelection();
  // Both steps are needed, because clearSelection leaves a current item and row -1 removes that
  // too.
  list_->setCurrentRow(-1);
}

void ProfilesPage::SelectProfile(const QString& name) {
  // A linear search by stored name; the first match becomes the current row. An unknown name
  // leaves the selection as it was.
  for (int row = 0; row < list_->count(); ++row) {
    if (ItemName(*list_->item(row)) != name) continue;
    list_->setCurrentRow(row);
    return;
  }
}

std::optional<std::string> ProfilesPage::SelectedName() const {
  const QList<QListWidgetItem*> selected = list_->selectedItems();
  // Only the first selected item is used; in SingleSelection mode there is at most one.
  if (selected.isEmpty()) return std::nullopt;
  return ToUtf8(ItemName(*selected.front()));
}

void ProfilesPage::ShowRows(const std::vector<std::string>& rows) {
  overview_->clear();
  for (const std::string& row : rows) overview_->addItem(ToQString(row));
}

QStringList ProfilesPage::OverviewRows() const {
  QStringList rows;
  for (int row = 0; row < overview_->count(); ++row) rows.push_back(overview_->item(row)->text());
  return rows;
}

void ProfilesPage::DescribeCurrentSettings(const ConversionSettings& settings, const ProgramOptions& options) {
  const QFontMetrics metrics(overview_->font());
  // Measures text in pixels in the overview's font, so the description can shape its rows to the
  // list's inner width.
  const TextMeasure measure = [&metrics](std::string_view text) { return metrics.horizontalAdvance(ToQString(text)); };
  const std::optional<std::string> selected = SelectedName();
  // With a profile selected, its name heads the description; without one, no header is passed.
  const std::optional<std::string_view> header = selected ? std::optional<std::string_view>(*selected) : std::nullopt;
  ShowRows(lumivo::DescribeCurrentSettings(settings, options, header, measure, overview_->contentsRect().width()));
}

void ProfilesPage::Message(const QString& text) {
  // Without a message callback, the text is dropped silently.
  if (dialogs_.message) dialogs_.message(this, text);
}

bool ProfilesPage::ConfirmReplace(const std::string& name, bool damaged) {
  // With no confirm callback the answer is always no.
  if (!dialogs_.confirm) return false;
  // A damaged existing file gets its own question, so the user knows what is being replaced.
  const std::string_view question = damaged ? texts::kReplaceDamagedProfileQuestion : texts::kReplaceProfileQuestion;
  return dialogs_.confirm(this, ToQString(FormatText(question, name)));
}

void ProfilesPage::ShowDamaged(const std::string& name) {
  // Four rows: the selected name, a blank row, then the damage notice and the advice.
  ShowRows({TranslatedText(texts::kOverviewSelectedProfile) + ": " + name, "", TranslatedText(texts::kProfileDamagedOverview),
            TranslatedText(texts::kProfileDamagedAdvice)});
}

void ProfilesPage::CreateProfile() {
  if (!dialogs_.askText) return;
  const std::optional<QString> name =
      dialogs_.askText(this, UiText(texts::kNewProfileTitle), UiText(texts::kNewProfilePrompt));
  // Cancelling the prompt ends the command before any file is touched.
  if (!name) return;
  const std::string chosen = ToUtf8(*name);
  // The callback lets CreateProfile ask about an existing profile of that name, passing whether
  // its file is damaged. The list is reread whether or not creation succeeded, and only then is an
  // error message shown.
  const auto created = lumivo::CreateProfile(folder_, chosen, host_.current(),
                                             [&](bool damaged) { return ConfirmReplace(chosen, damaged); });
  ReadProfiles();
  if (!created) Message(ToQString(created.message()));
}

void ProfilesPage::DeleteProfile() {
  const std::optional<std::string> name = SelectedName();
  if (!name) return;
  std::vector<std::string> profiles = Profiles();
  const ProfileDeletion outcome = lumivo::DeleteProfile(folder_, profiles, *name);
  // Only the Deleted outcome is announced; any other outcome passes silently, and the list is
  // reread either way.
  if (outcome == ProfileDeletion::Deleted) Message(UiText(texts::kProfileDeleted));
  ReadProfiles();
  // The overview may still show the profile that is gone.
  DescribeCurrentSettings(host_.current(), host_.options());
}

void ProfilesPage::ActivateProfile() {
  const std::optional<std::string> name = SelectedName();
  if (!name) return;
  if (host_.running()) {
    // The run must not have its file list emptied under it.
    Message(UiText(texts::kProfileWhileRunning));
    return;
  }
  ConversionSettings settings = host_.current();
  std::vector<std::string> notices;
  // Loads into a copy of the current settings. notices collects texts that are shown one by one
  // afterwards, whether or not the load succeeded.
  const Status loaded = LoadWholeProfile(folder_, *name, settings, &notices);
  if (!loaded && loaded.kind() == ErrorKind::Broken) {
    // Nothing was applied, so the file list stays too.
    Message(ToQString(loaded.message()));
    ReadProfiles();
    return;
  }
  // Any failure other than Broken falls through to here. It skips the success message but still
  // shows the notices and activates the settings as the load left them.
  if (loaded) Message(ToQString(FormatText(texts::kProfileLoaded, *name)));
  for (const std::string& notice : notices) Message(ToQString(notice));
  // Activation comes after all messages; the list and the overview follow, so both show the newly
  // active state.
  host_.activate(settings);
  ReadProfiles();
  DescribeCurrentSettings(host_.current(), host_.options());
}

void ProfilesPage::ShowProfile() {
  const std::optional<std::string> name = SelectedName();
  if (!name) return;
  const ProfileFile state = ProfileFileState(folder_, *name);
  // A damaged file shows the damage rows and stops. Any state other than Readable also stops, with
  // the overview left unchanged.
  if (state == ProfileFile::Damaged) ShowDamaged(*name);
  if (state != ProfileFile::Readable) return;
  const QFontMetrics metrics(overview_->font());
  const TextMeasure measure = [&metrics](std::string_view text) { return metrics.horizontalAdvance(ToQString(text)); };
  auto rows = DescribeProfile(folder_, *name, host_.current(), measure, overview_->contentsRect().width());
  // If describing fails, the overview keeps its former rows.
  if (rows) ShowRows(*rows);
}

}  // namespace lumivo::app
