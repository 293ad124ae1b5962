#include "helpwindow.h"

#include <QAction>
#include <QDesktopServices>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QSplitter>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include "helpnavigator.h"
#include "helpsearchdialog.h"
#include "helptopicview.h"
#include "platform/help/topicview.h"

namespace zelp {

HelpWindow::HelpWindow(HelpNavigator& navigator, QWidget* parent) : QMainWindow(parent), navigator_(navigator) {
  setObjectName("helpWindow");
  auto* splitter = new QSplitter(this);
  contents_ = new QListWidget(splitter);
  contents_->setObjectName("contents");
  contents_->setUniformItemSizes(true);  // a file of 100,000 topics lists at once
  auto* right = new QWidget(splitter);
  auto* layout = new QVBoxLayout(right);
  layout->setContentsMargins(0, 0, 0, 0);
  note_ = new QLabel(right);
  note_->setObjectName("note");
  note_->setWordWrap(true);
  note_->setStyleSheet("QLabel { background: #ffffe0; padding: 4px; }");
  topic_ = new HelpTopicView(right);
  topic_->setObjectName("topic");
  topic_->setOpenLinks(false);
  layout->addWidget(note_);
  layout->addWidget(topic_);
  splitter->setStretchFactor(1, 3);
  setCentralWidget(splitter);

  auto* bar = addToolBar(tr("Help"));
  bar->setObjectName("commands");
  bar->setMovable(false);
  QAction* contents = bar->addAction(tr("&Contents"), this, [this] {
    navigator_.Apply({HelpAction::Index, 0, {}});
    Refresh();
  });
  contents->setObjectName("contentsAction");
  bar->addAction(tr("&Search"), this, [this] { OpenSearch({}); })->setObjectName("searchAction");
  back_ = bar->addAction(tr("&Back"), this, [this] {
    navigator_.Back();
    Refresh();
  });
  back_->setObjectName("backAction");
  back_->setShortcut(QKeySequence::Back);
  QAction* howTo = bar->addAction(tr("&How to Use Help"), this, [this] {
    navigator_.ShowHelpOnHelp();
    Refresh();
  });
  howTo->setObjectName("helpOnHelpAction");
  QMenu* file = menuBar()->addMenu(tr("&File"));
  file->addAction(tr("E&xit"), QKeySequence::Quit, this, &QWidget::close);
  QMenu* help = menuBar()->addMenu(tr("&Help"));
  help->addAction(howTo);

  connect(contents_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0 && size_t(row) != navigator_.TopicIndex()) {
      navigator_.ShowTopic(size_t(row));
      Refresh();
    }
  });
  connect(topic_, &QTextBrowser::anchorClicked, this, &HelpWindow::OnLink);
  resize(720, 520);
  Refresh();
}

bool HelpWindow::Apply(const HelpRequest& request) {
  HelpOutcome outcome = navigator_.Apply(request);
  if (outcome == HelpOutcome::Quit) {
    close();
    return false;
  }
  Refresh();
  if (outcome == HelpOutcome::ShowSearch) OpenSearch(QString::fromStdString(navigator_.SearchKey()));
  raise();
  activateWindow();
  return true;
}

HelpSearchDialog* HelpWindow::OpenSearch(const QString& key) {
  if (navigator_.InHelpOnHelp()) {  // keywords belong to the file: go back to it first
    navigator_.Apply({HelpAction::Index, 0, {}});
    Refresh();
  }
  if (search_) search_->close();
  search_ = new HelpSearchDialog(navigator_, key, this);
  search_->setAttribute(Qt::WA_DeleteOnClose);
  connect(search_, &HelpSearchDialog::topicChosen, this, [this](int index) {
    navigator_.ShowTopic(size_t(index));
    Refresh();
  });
  search_->open();
  return search_;
}

void HelpWindow::FillContents() {
  const HelpFile& doc = navigator_.Document();
  if (listedDocument_ == &doc) return;
  listedDocument_ = &doc;
  QSignalBlocker block(contents_);
  contents_->clear();
  for (const HelpTopic& t : doc.topics) contents_->addItem(QString::fromStdString(t.title));
}

void HelpWindow::Refresh() {
  const HelpFile& doc = navigator_.Document();
  FillContents();
  {
    QSignalBlocker block(contents_);
    contents_->setCurrentRow(int(navigator_.TopicIndex()));
  }
  QString title = QString::fromStdString(navigator_.File().title);
  setWindowTitle(navigator_.InHelpOnHelp() ? tr("How to Use Help") + " - " + title : title);
  topic_->SetResourceDirectory(doc.resourceDirectory);
  topic_->document()->setDefaultStyleSheet(QString::fromStdString(doc.styleSheet));
  topic_->setHtml(QString::fromStdString(ViewableTopicHtml(navigator_.Topic().html)));
  note_->setText(QString::fromStdString(navigator_.Note()));
  note_->setVisible(!navigator_.Note().empty());
  back_->setEnabled(navigator_.CanGoBack());
}

void HelpWindow::OnLink(const QUrl& url) {
  QString href = url.toString();
  if (navigator_.FollowLink(href.toStdString())) {
    Refresh();
  } else if (url.scheme() == "http" || url.scheme() == "https" || url.scheme() == "mailto") {
    QDesktopServices::openUrl(url);
  }
}

}  // namespace zelp
