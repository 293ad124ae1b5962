// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpwindow.h"

#include <QAction>
#include <QCursor>
#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "helpnavigator.h"
#include "helpsearchdialog.h"
#include "helptopicview.h"
#include "platform/help/topicview.h"

namespace zelp {
namespace {

// Draws the help viewer's window from the navigator's state and turns user actions into calls on
// the navigator. Handlers that move to another topic change the navigator first and then call
// Refresh, which redraws the list, title, topic text, note and Back button from it. Pop-ups only
// read the current document, so Back, the list and the history stay as they were. The navigator is
// held by reference and must outlive the window.
constexpr char kPopupScheme[] = "popup";
constexpr int kPopupWidth = 320;
constexpr int kPopupMaxHeight = 260;
const QColor kLinkColor(0, 128, 0);

// Jumps green with a solid underline, pop-up terms green with a dotted one, whatever the file's
// own style sheet says.
void MarkLinks(QTextDocument* document) {
  QTextCursor cursor(document);
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const QTextCharFormat format = fragment.charFormat();
      // A named anchor counts as an anchor too but has no target, so it keeps the look of plain
      // text.
      if (!format.isAnchor() || format.anchorHref().isEmpty()) continue;
      const bool popup = QUrl(format.anchorHref()).scheme() == QLatin1String(kPopupScheme);
      QTextCharFormat look;
      look.setForeground(kLinkColor);
      look.setUnderlineStyle(popup ? QTextCharFormat::DotLine : QTextCharFormat::SingleUnderline);
      // The first call drops the old selection and the second extends the new one: a fragment at 6
      // of length 4 selects 6 to 10.
      cursor.setPosition(fragment.position());
      cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
      // Merging changes just the colour and underline set in look; the link target and the font
      // stay.
      cursor.mergeCharFormat(look);
    }
  }
}

}  // namespace

// Refresh comes last because it uses contents_, topic_, note_ and back_, which must all exist by
// then.
HelpWindow::HelpWindow(HelpNavigator& navigator, QWidget* parent)
    : QMainWindow(parent), navigator_(navigator) {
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
  // The text view reports a click through anchorClicked but does not load the target itself;
  // OnLink decides what happens.
  topic_->setOpenLinks(false);
  layout->addWidget(note_);
  layout->addWidget(topic_);
  splitter->setStretchFactor(1, 3);
  setCentralWidget(splitter);

  // The button bar: push buttons, as the help windows of the time had them.
  auto* bar = addToolBar(tr("Help"));
  bar->setObjectName("commands");
  bar->setMovable(false);
  QAction* contents = Command(tr("&Contents"), "contentsAction", [this] {
    navigator_.Apply({HelpAction::Index, 0, {}});
    Refresh();
  });
  QAction* search = Command(tr("&Search"), "searchAction", [this] { OpenSearch({}); });
  back_ = Command(tr("&Back"), "backAction", [this] {
    navigator_.Back();
    Refresh();
  });
  back_->setShortcut(QKeySequence::Back);
  QAction* history = Command(tr("His&tory"), "historyAction", [this] { OpenHistory(); });
  for (QAction* action : {contents, search, back_, history}) AddButton(bar, action);
  QAction* howTo = Command(tr("&How to Use Help"), "helpOnHelpAction", [this] {
    navigator_.ShowHelpOnHelp();
    Refresh();
  });
  QMenu* file = menuBar()->addMenu(tr("&File"));
  file->addAction(tr("E&xit"), QKeySequence::Quit, this, &QWidget::close);
  QMenu* help = menuBar()->addMenu(tr("&Help"));
  help->addAction(howTo);

  // The row is -1 when nothing is selected, so it is tested before the cast to size_t would make
  // it a huge index. A row that is the current topic already needs no move.
  connect(contents_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0 && size_t(row) != navigator_.TopicIndex()) {
      navigator_.ShowTopic(size_t(row));
      Refresh();
    }
  });
  connect(topic_, &QTextBrowser::anchorClicked, this, &HelpWindow::OnLink);
  resize(720, 520);
  // This first call also records the starting topic, so the history has an entry before the user
  // does anything.
  Refresh();
}

// The navigator acts first and its outcome decides the rest. Quit closes the window and returns
// before any redraw; the other outcomes redraw, and ShowSearch then puts the dialog over the fresh
// topic.
bool HelpWindow::Apply(const HelpRequest& request) {
  HelpOutcome outcome = navigator_.Apply(request);
  if (outcome == HelpOutcome::Quit) {
    close();
    return false;
  }
  Refresh();
  // The key becomes a QString before the call, so OpenSearch may apply Index to the navigator
  // without changing the text it fills in.
  if (outcome == HelpOutcome::ShowSearch)
    OpenSearch(QString::fromStdString(navigator_.SearchKey()));
  // A request is the user asking for help: a minimized viewer comes back as it was (maximized
  // stays maximized), or the answer would be shown where nobody sees it.
  if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
  if (isHidden()) show();
  raise();
  activateWindow();
  return true;
}

HelpSearchDialog* HelpWindow::OpenSearch(const QString& key) {
  if (navigator_.InHelpOnHelp()) {  // keywords belong to the file: go back to it first
    navigator_.Apply({HelpAction::Index, 0, {}});
    Refresh();
  }
  // One search at a time. The QPointer turns null once a closed dialog is deleted, so one that is
  // long gone is not touched.
  if (search_) search_->close();
  search_ = new HelpSearchDialog(navigator_, key, this);
  search_->setAttribute(Qt::WA_DeleteOnClose);
  connect(search_, &HelpSearchDialog::topicChosen, this, [this](int index) {
    navigator_.ShowTopic(size_t(index));
    Refresh();
  });
  // open() makes the dialog modal to this window but returns at once, so the event loop keeps
  // serving requests.
  search_->open();
  return search_;
}

QAction* HelpWindow::Command(const QString& text, const char* name, std::function<void()> run) {
  auto* action = new QAction(text, this);
  action->setObjectName(name);
  connect(action, &QAction::triggered, this, std::move(run));
  addAction(action);  // its shortcut works from anywhere in the window
  return action;
}

void HelpWindow::AddButton(QToolBar* bar, QAction* action) {
  auto* button = new QPushButton(action->text(), bar);
  button->setObjectName(action->objectName() + "Button");
  button->setFocusPolicy(Qt::NoFocus);  // the topic keeps the keyboard
  // enabledChanged reports later changes only, so the state at creation is copied here.
  button->setEnabled(action->isEnabled());
  connect(button, &QPushButton::clicked, action, &QAction::trigger);
  connect(action, &QAction::enabledChanged, button, &QWidget::setEnabled);
  bar->addWidget(button);
}

void HelpWindow::OpenHistory() {
  if (history_) history_->close();
  history_ = new QDialog(this);
  history_->setObjectName("history");
  history_->setAttribute(Qt::WA_DeleteOnClose);
  history_->setWindowTitle(tr("Help History"));
  auto* layout = new QVBoxLayout(history_);
  auto* list = new QListWidget(history_);
  list->setObjectName("historyList");
  // Newest first: after Contents, Modem and Busy the rows read Busy, Modem, Contents.
  for (auto visit = visited_.rbegin(); visit != visited_.rend(); ++visit)
    list->addItem(visit->title);
  list->setCurrentRow(0);
  layout->addWidget(list);
  connect(list, &QListWidget::itemActivated, this, [this, list](QListWidgetItem* item) {
    const size_t row = size_t(list->row(item));
    if (row < visited_.size()) ShowVisited(visited_[visited_.size() - 1 - row]);
  });
  history_->resize(260, 220);
  history_->show();
}

// The visit is taken by value because Refresh ends up in RememberVisit, which may grow or trim
// visited_ and would leave a reference into it dangling.
void HelpWindow::ShowVisited(Visit visit) {
  // A topic index means something only within its own document, so the right document is chosen
  // before ShowTopic uses the index.
  if (visit.helpOnHelp != navigator_.InHelpOnHelp()) {
    if (visit.helpOnHelp) navigator_.ShowHelpOnHelp();
    else navigator_.Apply({HelpAction::Index, 0, {}});
  }
  navigator_.ShowTopic(visit.topic);
  Refresh();
}

void HelpWindow::RememberVisit() {
  Visit visit{navigator_.InHelpOnHelp(), navigator_.TopicIndex(),
              QString::fromStdString(navigator_.Topic().title)};
  // Only an immediate repeat is dropped: topics 1, 2, 2 give two entries, while 1, 2, 1 give
  // three. The flag is compared too, since both documents have a topic 0.
  if (!visited_.empty() && visited_.back().helpOnHelp == visit.helpOnHelp &&
      visited_.back().topic == visit.topic)
    return;
  visited_.push_back(std::move(visit));
  // One entry is added per call, so removing one is enough: the 41st visit pushes out the oldest.
  if (visited_.size() > kHistoryLength) visited_.erase(visited_.begin());
}

// The index must be valid in the current document, as it is used unchecked; OnLink passes only
// resolved ones.
void HelpWindow::ShowPopup(int index) {
  auto* popup =
      new HelpTopicView(this);  // its pictures come from beside the file as the topic's do
  popup->setObjectName("popup");
  // A Qt::Popup window closes on a click outside it, and WA_DeleteOnClose then frees it, so no
  // pointer is kept.
  popup->setWindowFlags(Qt::Popup);
  popup->setAttribute(Qt::WA_DeleteOnClose);
  popup->SetResourceDirectory(navigator_.Document().resourceDirectory);
  popup->document()->setDefaultStyleSheet(topic_->document()->defaultStyleSheet());
  popup->setHtml(
      QString::fromStdString(ViewableTopicHtml(navigator_.Document().topics[size_t(index)].html)));
  MarkLinks(popup->document());
  // The fixed width makes the document wrap its lines, which gives the height read next.
  popup->document()->setTextWidth(kPopupWidth);
  const int height = int(popup->document()->size().height()) + 2 * popup->frameWidth() + 4;
  // With a frame 1 pixel wide, a text 100 high gives a window of 326 x 106; a text 300 high would
  // need 306 and is held to 260.
  popup->resize(kPopupWidth + 2 * popup->frameWidth() + 4, std::min(height, kPopupMaxHeight));
  popup->move(QCursor::pos() + QPoint(0, fontMetrics().height()));
  popup->show();
}

void HelpWindow::FillContents() {
  const HelpFile& doc = navigator_.Document();
  // The document's address tells whether the list is current, so moving within one document costs
  // no refill. A document changed in place would not be noticed.
  if (listedDocument_ == &doc) return;
  listedDocument_ = &doc;
  // Clearing and filling move the current row; unblocked, that would call the row handler and send
  // the navigator to another topic.
  QSignalBlocker block(contents_);
  contents_->clear();
  for (const HelpTopic& t : doc.topics) contents_->addItem(QString::fromStdString(t.title));
}

// The list is filled before its row is set, because the row must belong to the document now shown.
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
  // A default style sheet affects only HTML set after it, so it goes in before setHtml.
  topic_->document()->setDefaultStyleSheet(QString::fromStdString(doc.styleSheet));
  topic_->setHtml(QString::fromStdString(ViewableTopicHtml(navigator_.Topic().html)));
  // setHtml replaces the text with its formats, so the links are marked anew each time.
  MarkLinks(topic_->document());
  RememberVisit();
  note_->setText(QString::fromStdString(navigator_.Note()));
  note_->setVisible(!navigator_.Note().empty());
  back_->setEnabled(navigator_.CanGoBack());
}

void HelpWindow::OnLink(const QUrl& url) {
  QString href = url.toString();
  if (url.scheme() == QLatin1String(kPopupScheme)) {
    // "popup:10" has the path "10" and is looked up as "#10", the form of an ordinary jump. A
    // negative index means no such topic, and the click does nothing.
    const int index = navigator_.Document().ResolveLink("#" + url.path().toStdString());
    if (index >= 0) ShowPopup(index);
  } else if (navigator_.FollowLink(href.toStdString())) {
    Refresh();
  } else if (url.scheme() == "http" || url.scheme() == "https" || url.scheme() == "mailto") {
    // A link the navigator refuses goes to the desktop only with one of these three schemes; an
    // unresolved "#999" does nothing.
    QDesktopServices::openUrl(url);
  }
}

}  // namespace zelp
