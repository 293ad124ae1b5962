// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The help viewer's window: contents list on the left, the topic on the right, a button bar with
// Contents, Search, Back and History, and How to Use Help in its menu. Jumps show green and
// underlined; pop-up terms (links to "popup:N" or "popup:name") dotted, and show their topic in
// a small window over the text. It draws what the HelpNavigator says and passes user
// actions and channel requests to it; it owns no navigation logic of its own.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class QAction;
class QDialog;
class QToolBar;
class QLabel;
class QListWidget;
class QUrl;

namespace zelp {

class HelpNavigator;
class HelpTopicView;
class HelpSearchDialog;
struct HelpRequest;

class HelpWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit HelpWindow(HelpNavigator& navigator, QWidget* parent = nullptr);

  // Acts on a request (from the command line or the channel); false when it asks the viewer to
  // quit.
  bool Apply(const HelpRequest& request);
  HelpSearchDialog* OpenSearch(const QString& key);

 private:
  void Refresh();
  void FillContents();
  void OnLink(const QUrl& url);
  QAction* Command(const QString& text, const char* name, std::function<void()> run);
  void AddButton(QToolBar* bar, QAction* action);
  void OpenHistory();
  void ShowPopup(int index);

  // The topics shown, oldest first, for the History list.
  struct Visit {
    bool helpOnHelp;
    size_t topic;
    QString title;
  };
  static constexpr size_t kHistoryLength = 40;
  void RememberVisit();
  void ShowVisited(Visit visit);

  HelpNavigator& navigator_;
  QListWidget* contents_;
  HelpTopicView* topic_;
  QLabel* note_;
  QAction* back_;
  const void* listedDocument_ = nullptr;
  QPointer<HelpSearchDialog> search_;
  QPointer<QDialog> history_;
  std::vector<Visit> visited_;
};

}  // namespace zelp
