/*
 * Builds the Optionen page from one table of switch rows. Each row places a check box by column
 * and line, ties it to a ProgramOptions field through a member pointer, and may name a signal or a
 * page member for it. ApplyOptions and BuildOptions walk the same table, kept in switches_, to
 * copy fields into boxes and back. They also copy the file-type list's check states to and from
 * FileTypeChecked by row. Two dependent switches follow their master through toggled, so loading
 * options greys them too, and the three file-type commands rewrite every row at once but report a
 * single settingsChanged.
 */
#include "app/options_page.h"

#include <QCheckBox>

#include <algorithm>
#include <QLabel>
#include <QListWidget>
#include <QStyledItemDelegate>

#include "app/command_action.h"
#include "app/contrast_colour.h"
#include "app/panel_button.h"
#include "app/qt_text.h"
#include "app/window_geometry.h"
#include "filelist/file_type_table.h"
#include "resources/texts.h"

namespace lumivo::app {

namespace {

constexpr int kListFontPixels = 12;

constexpr int kSwitchTop = 6;
constexpr int kSwitchPitch = 18;

// Rows as high as their text, so that every type fits in two columns.
class CompactRows final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Drops whatever vertical padding the style's hint adds and keeps only the font's line height,
  // so more rows fit into one column of the list.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(option.fontMetrics.height());
    return size;
  }
};

}  // namespace

OptionsPage::OptionsPage(QWidget* parent) : QWidget(parent) {
  setObjectName("Panel_Main_Optionen");
  setAutoFillBackground(true);

  // A switch the window reacts to at once names the signal it sends.
  using Clicked = void (OptionsPage::*)(bool);
  // A line of −1 places the row by its index; a set line pins it to that line of its column.
  struct Row {
    const char* name;
    bool ProgramOptions::*field;
    std::string_view caption, hint;
    Clicked clicked = nullptr;
    QCheckBox* OptionsPage::*member = nullptr;  // a switch the page reacts to
    int line = -1;  // in the right column: beside the left switch of this line
  };
  const Row rows[] = {
      {"CheckBox_MausTipps", &ProgramOptions::MouseHints, texts::kMouseHints, texts::kMouseHintsHint,
       &OptionsPage::mouseHintsClicked},
      {"CheckBox_MausTipps_FileList", &ProgramOptions::FileListHints, texts::kFileListHints,
       texts::kFileListHintsHint},
      {"CheckBox_ShowErrors", &ProgramOptions::ShowErrors, texts::kShowErrors, texts::kShowErrorsHint},
      {"CheckBox_HoldFolderStrukture", &ProgramOptions::KeepFolderStructure, texts::kKeepFolderStructure,
       texts::kKeepFolderStructureHint},
      {"CheckBox_FileNumbers", &ProgramOptions::AlwaysNumber, texts::kAlwaysNumber, texts::kAlwaysNumberHint, nullptr,
       &OptionsPage::alwaysNumber_},
      {"CheckBox_OnlyShowFileNames", &ProgramOptions::OnlyFileNames, texts::kOnlyFileNames,
       texts::kOnlyFileNamesHint, &OptionsPage::onlyFileNamesClicked},
      {"CheckBox_KeepEXiF", &ProgramOptions::KeepExif, texts::kKeepExif, texts::kKeepExifHint, nullptr,
       &OptionsPage::keepExif_},
      {"CheckBox_NoAutosave", &ProgramOptions::AutoSave, texts::kAutoSave, texts::kAutoSaveHint,
       &OptionsPage::autoSaveClicked},
      {"CheckBox_Vorhandene_Ueberspringen", &ProgramOptions::SkipExisting, texts::kSkipExisting,
       texts::kSkipExistingHint, nullptr, &OptionsPage::skipExisting_},
      {"CheckBox_In_sRGB_Umwandeln", &ProgramOptions::ConvertToSrgb, texts::kConvertToSrgb, texts::kConvertToSrgbHint},
      // The left column is full: it stands beside the switch it depends on.
      {"CheckBox_Ortsangaben_Entfernen", &ProgramOptions::RemoveLocation, texts::kRemoveLocation,
       texts::kRemoveLocationHint, nullptr, &OptionsPage::removeLocation_, 6},
  };
  constexpr std::size_t kLeftRows = 7;
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const bool rightColumn = i >= kLeftRows;
    const int row = rows[i].line >= 0 ? rows[i].line : static_cast<int>(rightColumn ? i - kLeftRows : i);
    const QRect geometry(rightColumn ? 340 : 16, kSwitchTop + row * kSwitchPitch, rightColumn ? 300 : 310,
                         kSwitchPitch);
    // switches_ keeps name, field and box in row order, and ApplyOptions and BuildOptions rely on
    // that pairing.
    switches_[i] = {rows[i].name, rows[i].field, AddSwitch(rows[i].name, rows[i].caption, rows[i].hint, geometry)};
    if (rows[i].clicked) connect(switches_[i].box, &QCheckBox::clicked, this, rows[i].clicked);
    // This is how alwaysNumber_, skipExisting_, keepExif_ and removeLocation_ get set, so the
    // connects below must come after the loop.
    if (rows[i].member) this->*rows[i].member = switches_[i].box;
  }
  // Makes a row added to the table grow switches_ too, since the loop writes switches_[i] for each
  // row.
  static_assert(std::size(rows) == std::tuple_size_v<decltype(switches_)>);
  connect(alwaysNumber_, &QCheckBox::toggled, this, &OptionsPage::ShowSkipExisting);
  // Called once so the starting greying matches the box before any toggle happens.
  ShowSkipExisting();
  connect(keepExif_, &QCheckBox::toggled, this, &OptionsPage::ShowRemoveLocation);
  ShowRemoveLocation();

  // The block fills the page below the switches. Its rows stand in two
  // columns as high as the list, every type in sight without scrolling.
  QFont listFont;
  listFont.setFamilies({"MS Sans Serif", "Arial", "Liberation Sans", "DejaVu Sans Condensed", "DejaVu Sans"});
  listFont.setPixelSize(kListFontPixels);
  constexpr int kFrame = 1;
  // The block starts two pixels under the seventh left line: 6 + 7 × 18 = 132, so kBlockTop is
  // 134.
  constexpr int kSwitchesBottom = kSwitchTop + static_cast<int>(kLeftRows) * kSwitchPitch;
  constexpr int kBlockTop = kSwitchesBottom + 2;
  // The list reaches down to two pixels above the page's height.
  constexpr int listHeight = kPageHeight - 2 - kBlockTop;
  auto* heading = new QLabel(UiText(texts::kFileTypeHeading), this);
  heading->setObjectName("Panel1");
  heading->setAlignment(Qt::AlignCenter);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  heading->setGeometry(8, kBlockTop, 80, 22);
  constexpr auto kCtrl = Qt::ControlModifier;
  commands_.checkAll = new CommandAction("Action_CheckAllTypes", UiText(texts::kFileTypeAll),
                                         UiText(texts::kFileTypeAllHint), {kCtrl | Qt::Key_A}, this);
  commands_.checkNone = new CommandAction("Action_CheckNoTypes", UiText(texts::kFileTypeNone),
                                          UiText(texts::kFileTypeNoneHint), {kCtrl | Qt::Key_K}, this);
  commands_.invert = new CommandAction("Action_InvertTypes", UiText(texts::kFileTypeReverse),
                                       UiText(texts::kFileTypeReverseHint), {kCtrl | Qt::Key_U}, this);
  // Each command hands SetFileTypes a rule from a row's current state to its new one; the lambdas
  // capture nothing, so they convert to the plain function pointer it takes.
  connect(commands_.checkAll, &QAction::triggered, this, [this] { SetFileTypes([](bool) { return true; }); });
  connect(commands_.checkNone, &QAction::triggered, this, [this] { SetFileTypes([](bool) { return false; }); });
  connect(commands_.invert, &QAction::triggered, this, [this] { SetFileTypes([](bool now) { return !now; }); });
  const std::pair<const char*, CommandAction*> buttons[] = {{"Panel_FileType_all", commands_.checkAll},
                                                            {"Panel_FileType_none", commands_.checkNone},
                                                            {"Panel_FileType_reverse", commands_.invert}};
  // The panels stack under the 22-pixel heading, 30 apart: at 160, 190 and 220.
  int y = kBlockTop + 26;
  for (const auto& [name, command] : buttons) {
    auto* panel = new PanelButton(name, command, this);
    panel->setGeometry(8, y, 80, 25);
    y += 30;
  }

  fileTypes_ = new QListWidget(this);
  fileTypes_->setObjectName("CheckListBox_FileType");
  fileTypes_->setToolTip(UiText(texts::kFileTypeListHint));
  fileTypes_->setAccessibleName(UiText(texts::kFileTypeListName));
  fileTypes_->setGeometry(94, kBlockTop, 555, listHeight);
  fileTypes_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // its room would cost the columns a row
  fileTypes_->setFrameStyle(QFrame::Box | QFrame::Plain);
  fileTypes_->setLineWidth(kFrame);
  fileTypes_->setFont(listFont);
  QPalette accent = fileTypes_->palette();
  accent.setColor(QPalette::Text, ToQColor(kSteelBlue));
  fileTypes_->setPalette(accent);
  fileTypes_->setItemDelegate(new CompactRows(fileTypes_));
  // With top-to-bottom flow and wrapping, a column fills down to the list's height before the next
  // one starts, and Adjust lays the items out again when the list is resized.
  fileTypes_->setFlow(QListView::TopToBottom);
  fileTypes_->setWrapping(true);
  fileTypes_->setResizeMode(QListView::Adjust);
  fileTypes_->setSelectionMode(QAbstractItemView::SingleSelection);
  // One row per FileTypeTable entry in table order, so a row number doubles as the index into
  // FileTypeChecked.
  for (const FileType& type : FileTypeTable) {
    auto* item = new QListWidgetItem(UiText(type.description), fileTypes_);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  // A user's check change reports settingsChanged; the bulk paths block this signal and report
  // once on their own.
  connect(fileTypes_, &QListWidget::itemChanged, this, &OptionsPage::settingsChanged);
}

QCheckBox* OptionsPage::AddSwitch(const char* name, std::string_view caption, std::string_view hint,
                                  const QRect& geometry) {
  auto* box = new QCheckBox(UiText(caption), this);
  box->setObjectName(name);
  box->setToolTip(UiText(hint));
  // The box is only as wide as its caption, at most the column width, so clicks beside a short
  // caption do not toggle it.
  box->setGeometry(geometry.x(), geometry.y(), std::min(box->sizeHint().width(), geometry.width()), geometry.height());
  // Only user clicks report a change: setChecked from code sends no clicked.
  connect(box, &QCheckBox::clicked, this, &OptionsPage::settingsChanged);
  return box;
}

void OptionsPage::ApplyOptions(const ProgramOptions& options) {
  // setChecked emits toggled but not clicked, so the greying follows the loaded values while the
  // click reactions and settingsChanged stay silent.
  for (const Switch& entry : switches_) entry.box->setChecked(options.*entry.field);
  // Blocks itemChanged for the rest of the method, so loading does not mark the settings changed
  // once per row.
  const QSignalBlocker quiet(fileTypes_);
  for (int row = 0; row < fileTypes_->count(); ++row)
    fileTypes_->item(row)->setCheckState(options.FileTypeChecked[static_cast<std::size_t>(row)] ? Qt::Checked
                                                                                                 : Qt::Unchecked);
}

void OptionsPage::BuildOptions(ProgramOptions& options) const {
  for (const Switch& entry : switches_) options.*entry.field = entry.box->isChecked();
  for (int row = 0; row < fileTypes_->count(); ++row)
    options.FileTypeChecked[static_cast<std::size_t>(row)] = fileTypes_->item(row)->checkState() == Qt::Checked;
}

void OptionsPage::ShowSkipExisting() {
  const bool numbered = alwaysNumber_->isChecked();
  skipExisting_->setEnabled(!numbered);
  skipExisting_->setToolTip(UiText(numbered ? texts::kSkipExistingNumberedHint : texts::kSkipExistingHint));
}

void OptionsPage::ShowRemoveLocation() {
  const bool kept = keepExif_->isChecked();
  removeLocation_->setEnabled(kept);
  removeLocation_->setToolTip(UiText(kept ? texts::kRemoveLocationHint : texts::kRemoveLocationOffHint));
}

void OptionsPage::SetFileTypes(bool (*checked)(bool now)) {
  {
    // Scoped so the blocker ends before settingsChanged is sent: one signal for the whole batch
    // instead of one per row.
    const QSignalBlocker quiet(fileTypes_);
    for (int row = 0; row < fileTypes_->count(); ++row) {
      QListWidgetItem* item = fileTypes_->item(row);
      item->setCheckState(checked(item->checkState() == Qt::Checked) ? Qt::Checked : Qt::Unchecked);
    }
  }
  // Repaints the rows once, after the blocked batch.
  fileTypes_->viewport()->update();
  emit settingsChanged();
}

}  // namespace lumivo::app
