// TfOptions, the Program page: the editors of File > Edit With, each a
// display name and the program that opens the file, in menu order.
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/Utf.h"
#include "platform/qt/QtWide.h"
#include "viewer/app/IniFile.h"
#include "viewer/app/OptionRules.h"
#include "viewer/app/qt/EditWith.h"
#include "viewer/app/qt/Options.h"

namespace orvel {

QWidget* TfOptions::CreateProgramPage() {
  auto* page = new QWidget;
  lvEditWith = new QTreeWidget(page);
  lvEditWith->setColumnCount(2);
  lvEditWith->setHeaderLabels({QStringLiteral("Display Name"), QStringLiteral("Editor Program")});
  lvEditWith->setColumnWidth(0, 100);
  lvEditWith->setColumnWidth(1, 220);
  lvEditWith->setRootIsDecorated(false);
  lvEditWith->setItemsExpandable(false);
  lvEditWith->setSelectionMode(QAbstractItemView::SingleSelection);
  lvEditWith->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvEditWith->header()->setSectionsMovable(false);
  // The selected row stays marked while a button has the focus.
  QPalette palette = lvEditWith->palette();
  for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
    palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
  lvEditWith->setPalette(palette);
  connect(lvEditWith, &QTreeWidget::itemDoubleClicked, this, &TfOptions::btnEWEditClick);

  btnEWAdd = new QPushButton(QStringLiteral("Add"), page);
  btnEWEdit = new QPushButton(QStringLiteral("Edit"), page);
  btnEWDelete = new QPushButton(QStringLiteral("Delete"), page);
  btnEWUp = new QPushButton(QStringLiteral("Up"), page);
  btnEWDown = new QPushButton(QStringLiteral("Down"), page);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {btnEWAdd, btnEWEdit, btnEWDelete, btnEWUp, btnEWDown}) {
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  buttons->addStretch(1);
  connect(btnEWAdd, &QPushButton::clicked, this, &TfOptions::btnEWAddClick);
  connect(btnEWEdit, &QPushButton::clicked, this, &TfOptions::btnEWEditClick);
  connect(btnEWDelete, &QPushButton::clicked, this, &TfOptions::btnEWDeleteClick);
  connect(btnEWUp, &QPushButton::clicked, this, &TfOptions::btnEWUpClick);
  connect(btnEWDown, &QPushButton::clicked, this, &TfOptions::btnEWDownClick);

  auto* layout = new QVBoxLayout(page);
  layout->addWidget(new QLabel(QStringLiteral("Edit With:"), page));
  layout->addWidget(lvEditWith, 1);
  layout->addLayout(buttons);
  return page;
}

namespace {

// The selected row, or -1.
int SelectedRow(const QTreeWidget* list) {
  QTreeWidgetItem* item = list->currentItem();
  return item && item->isSelected() ? list->indexOfTopLevelItem(item) : -1;
}

void SwapRows(QTreeWidget* list, int a, int b) {
  QTreeWidgetItem* x = list->topLevelItem(a);
  QTreeWidgetItem* y = list->topLevelItem(b);
  for (int column = 0; column < 2; ++column) {
    const QString text = x->text(column);
    x->setText(column, y->text(column));
    y->setText(column, text);
  }
  list->setCurrentItem(y);
}

}  // namespace

// A row without a display name shows no command, as the file keeps none.
void TfOptions::SetEditorRow(int row, const std::u16string& name, const std::u16string& command) {
  QTreeWidgetItem* item = lvEditWith->topLevelItem(row);
  item->setText(0, ToQ(name));
  item->setText(1, name.empty() ? QString() : ToQ(command));
}

void TfOptions::LoadProgramPage() {
  lvEditWith->clear();
  for (const TEditorRow& row : ReadEditorRows(*FIni)) {
    lvEditWith->addTopLevelItem(new QTreeWidgetItem);
    SetEditorRow(lvEditWith->topLevelItemCount() - 1, FromUtf8(row.Name), FromUtf8(row.Command));
  }
}

void TfOptions::SaveProgramPage() {
  std::vector<TEditorRow> rows;
  for (int i = 0; i < lvEditWith->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = lvEditWith->topLevelItem(i);
    rows.push_back({item->text(0).toStdString(), item->text(1).toStdString()});
  }
  WriteEditorRows(*FIni, rows);
}

void TfOptions::btnEWAddClick() {
  if (lvEditWith->topLevelItemCount() >= kMaxEditors) return;
  TfEditWith dialog(this);
  if (dialog.Execute(u"", u"") != QDialog::Accepted) return;
  lvEditWith->addTopLevelItem(new QTreeWidgetItem);
  SetEditorRow(lvEditWith->topLevelItemCount() - 1, dialog.GetEditorName(), dialog.GetEditorCommand());
}

void TfOptions::btnEWEditClick() {
  const int row = SelectedRow(lvEditWith);
  if (row < 0) return;
  const QTreeWidgetItem* item = lvEditWith->topLevelItem(row);
  TfEditWith dialog(this);
  if (dialog.Execute(FromQ(item->text(0)), FromQ(item->text(1))) != QDialog::Accepted) return;
  SetEditorRow(row, dialog.GetEditorName(), dialog.GetEditorCommand());
}

void TfOptions::btnEWDeleteClick() {
  const int row = SelectedRow(lvEditWith);
  if (row >= 0) delete lvEditWith->topLevelItem(row);
}

void TfOptions::btnEWUpClick() {
  const int row = SelectedRow(lvEditWith);
  if (row > 0) SwapRows(lvEditWith, row, row - 1);
}

void TfOptions::btnEWDownClick() {
  const int row = SelectedRow(lvEditWith);
  if (row >= 0 && row + 1 < lvEditWith->topLevelItemCount()) SwapRows(lvEditWith, row, row + 1);
}

}  // namespace orvel
