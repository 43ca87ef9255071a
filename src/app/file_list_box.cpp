/*
 * A list of full paths that shows either the whole path or only the name after the last slash, by
 * swapping its item delegate. Each row's text keeps the full path in both modes, so Entry and
 * Entries return paths either way. Pointer movement is reported as the row under the pointer.
 */
#include "app/file_list_box.h"

#include <QMouseEvent>
#include <QPainter>

#include "app/contrast_colour.h"

namespace lumivo::app {

// lastIndexOf gives -1 without a slash, so the +1 yields 0 and the whole string: "a/b.png" gives
// "b.png", "b.png" stays "b.png".
QString FileNamePart(const QString& path) { return path.mid(path.lastIndexOf('/') + 1); }

// With the same index, "a/b.png" gives "a/", and a path without a slash gives an empty string.
QString FolderPart(const QString& path) { return path.left(path.lastIndexOf('/') + 1); }

FileListBox::FileListBox(QWidget* parent) : QListWidget(parent) {
  setObjectName("ListBox_Start_Files");
  setMouseTracking(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setUniformItemSizes(true);
  // Red on the dark selection in both modes, focused or not.
  QPalette colours = palette();
  colours.setColor(QPalette::Highlight, ToQColor(kSelectedEntryBackground));
  colours.setColor(QPalette::HighlightedText, ToQColor(kPureRed));
  setPalette(colours);
}

void FileListBox::SetOnlyFileNames(bool onlyFileNames) {
  // Nothing changes when the mode is unchanged and a delegate is set; with no delegate set, one is
  // installed whatever the flag.
  if (onlyFileNames == onlyFileNames_ && itemDelegate() != nullptr) return;
  onlyFileNames_ = onlyFileNames;
  QAbstractItemDelegate* old = itemDelegate();
  setItemDelegate(onlyFileNames ? static_cast<QAbstractItemDelegate*>(new FileNameDelegate(this))
                                : new FullPathDelegate(this));
  // deleteLater defers the deletion to the event loop; a delegate owned by another object is left
  // to that owner.
  if (old != nullptr && old->parent() == this) old->deleteLater();
  // Row sizes come from the delegate's sizeHint, so the layout is redone before the repaint.
  doItemsLayout();
  viewport()->update();
}

QString FileListBox::Entry(int row) const {
  const QListWidgetItem* entry = item(row);
  return entry == nullptr ? QString() : entry->text();
}

QStringList FileListBox::Entries() const {
  QStringList entries;
  entries.reserve(count());
  for (int row = 0; row < count(); ++row) entries.push_back(item(row)->text());
  return entries;
}

void FileListBox::mouseMoveEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  // -1 when the pointer is over no row; the base handler still runs afterwards.
  emit pointerOverRow(index.isValid() ? index.row() : -1, event->globalPosition().toPoint());
  QListWidget::mouseMoveEvent(event);
}

void FullPathDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem unmarked = option;
  unmarked.state &= ~QStyle::State_HasFocus;
  QStyledItemDelegate::paint(painter, unmarked, index);
}

void FileNameDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem background = option;
  // initStyleOption fills in the row's text and state; the text is then cleared so the style draws
  // only the background and selection.
  initStyleOption(&background, index);
  background.text.clear();
  background.state &= ~QStyle::State_HasFocus;  // as FullPathDelegate: no wash over the row
  const QWidget* widget = option.widget;
  QStyle* style = widget != nullptr ? widget->style() : nullptr;
  if (style != nullptr) style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);

  painter->save();
  painter->setBrush(Qt::NoBrush);
  painter->setPen(Qt::white);
  painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
  const bool selected = option.state.testFlag(QStyle::State_Selected);
  painter->setPen(selected ? ToQColor(kPureRed) : option.palette.color(QPalette::Text));
  painter->setFont(option.font);
  const QString path = index.data(Qt::DisplayRole).toString();
  // The baseline sits one ascent below the row top and 2 px in, matching the 4 px (2 each side)
  // that sizeHint adds to the name's width.
  painter->drawText(option.rect.topLeft() + QPoint(2, option.fontMetrics.ascent()), FileNamePart(path));
  painter->restore();
}

QSize FileNameDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QString name = FileNamePart(index.data(Qt::DisplayRole).toString());
  return {option.fontMetrics.horizontalAdvance(name) + 4, option.fontMetrics.height()};
}

}  // namespace lumivo::app
