#pragma once
// The bookmark panel below the viewers: a title strip with a close button
// over the list of the bookmarks that are set. Its items are "number=text"
// (BookmarkItems), drawn as "Bookmark3, Line# 120    : text".
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "viewer/app/Bookmarks.h"

class QListWidget;
class QToolButton;

namespace orvel {

class TBookmarkPanel : public QWidget {
 public:
  // marks: the bookmarks the items name; they give the rows drawn.
  explicit TBookmarkPanel(const orvel::TBookmarks& marks, QWidget* parent = nullptr);

  void SetItems(const std::vector<std::u16string>& items);
  // The bookmark of the selected item, or -1 when none is selected.
  int SelectedNumber() const;

  // The close button was clicked.
  std::function<void()> OnClose;
  // An item was double-clicked or Enter was pressed on the list.
  std::function<void()> OnChoose;

  QWidget* Panel2 = nullptr;  // the title strip
  QToolButton* sbCloseBookmarks = nullptr;
  QListWidget* lbBookmarks = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace orvel
