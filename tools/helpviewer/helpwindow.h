// The help viewer's window: contents list on the left, the topic on the right, and the commands
// Contents, Search, Back and How to Use Help. It draws what the HelpNavigator says and passes user
// actions and channel requests to it; it owns no navigation logic of its own.
#pragma once

#include <QMainWindow>
#include <QPointer>

class QAction;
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

  // Acts on a request (from the command line or the channel); false when it asks the viewer to quit.
  bool Apply(const HelpRequest& request);
  HelpSearchDialog* OpenSearch(const QString& key);

 private:
  void Refresh();
  void FillContents();
  void OnLink(const QUrl& url);

  HelpNavigator& navigator_;
  QListWidget* contents_;
  HelpTopicView* topic_;
  QLabel* note_;
  QAction* back_;
  const void* listedDocument_ = nullptr;
  QPointer<HelpSearchDialog> search_;
};

}  // namespace zelp
