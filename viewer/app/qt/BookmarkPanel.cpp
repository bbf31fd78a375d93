#include "viewer/app/qt/BookmarkPanel.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/qt/QtWide.h"

namespace orvel {

namespace {

// The close button's cross.
QIcon ClosePicture() {
  QPixmap pm(8, 8);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.5));
  p.setRenderHint(QPainter::Antialiasing);
  p.drawLine(QPointF(0.5, 0.5), QPointF(7.5, 7.5));
  p.drawLine(QPointF(7.5, 0.5), QPointF(0.5, 7.5));
  return QIcon(pm);
}

// Draws the bookmark list's items as "Bookmark3, Line# 120    : text", each
// 13 pixels high, opaque over the whole item.
class TBookmarkItemDelegate : public QStyledItemDelegate {
 public:
  TBookmarkItemDelegate(const orvel::TBookmarks& marks, QObject* parent)
      : QStyledItemDelegate(parent), FMarks(marks) {}
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {0, 13}; }
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const std::u16string item = orvel::FromQ(index.data().toString());
    const int number = orvel::ItemNumber(item);
    const int32_t row = number >= 0 && number < orvel::kBookmarkCount ? FMarks.Get(number) : -1;
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& pal = option.palette;
    p->save();
    p->setClipRect(option.rect);
    p->fillRect(option.rect, selected ? pal.highlight() : pal.base());
    p->setPen(selected ? pal.highlightedText().color() : pal.text().color());
    p->setFont(option.font);
    p->drawText(option.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                orvel::ToQ(orvel::BookmarkItemDisplay(item, row)));
    p->restore();
  }

 private:
  const orvel::TBookmarks& FMarks;
};

}  // namespace

TBookmarkPanel::TBookmarkPanel(const orvel::TBookmarks& marks, QWidget* parent) : QWidget(parent) {
  Panel2 = new QWidget(this);
  Panel2->setFixedHeight(15);
  Panel2->setAutoFillBackground(true);
  Panel2->setBackgroundRole(QPalette::Button);
  auto* title = new QLabel(QStringLiteral("  Bookmarks"), Panel2);
  sbCloseBookmarks = new QToolButton(Panel2);
  sbCloseBookmarks->setAutoRaise(true);  // flat
  sbCloseBookmarks->setFixedSize(17, 15);
  sbCloseBookmarks->setIcon(ClosePicture());
  sbCloseBookmarks->setIconSize(QSize(8, 8));
  sbCloseBookmarks->setFocusPolicy(Qt::NoFocus);
  connect(sbCloseBookmarks, &QToolButton::clicked, this, [this] {
    if (OnClose) OnClose();
  });
  auto* strip = new QHBoxLayout(Panel2);
  strip->setContentsMargins(0, 0, 0, 0);
  strip->addWidget(title);
  strip->addStretch();
  strip->addWidget(sbCloseBookmarks);

  lbBookmarks = new QListWidget(this);
  QFont font = lbBookmarks->font();
  font.setPixelSize(11);
  lbBookmarks->setFont(font);
  lbBookmarks->setUniformItemSizes(true);
  lbBookmarks->setItemDelegate(new TBookmarkItemDelegate(marks, lbBookmarks));
  lbBookmarks->installEventFilter(this);
  lbBookmarks->viewport()->installEventFilter(this);

  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(0);
  box->addWidget(Panel2);
  box->addWidget(lbBookmarks);
}

void TBookmarkPanel::SetItems(const std::vector<std::u16string>& items) {
  lbBookmarks->clear();
  for (const std::u16string& item : items) lbBookmarks->addItem(orvel::ToQ(item));
}

int TBookmarkPanel::SelectedNumber() const {
  const QListWidgetItem* item = lbBookmarks->currentItem();
  if (!item || !item->isSelected()) return -1;
  const int number = orvel::ItemNumber(orvel::FromQ(item->text()));
  return number >= 0 && number < orvel::kBookmarkCount ? number : -1;
}

// Double click and Enter on the list.
bool TBookmarkPanel::eventFilter(QObject* watched, QEvent* event) {
  const bool choose =
      event->type() == QEvent::MouseButtonDblClick ||
      (event->type() == QEvent::KeyPress && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                                             static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter));
  if (!choose) return QWidget::eventFilter(watched, event);
  if (OnChoose) OnChoose();
  return true;
}

}  // namespace orvel
