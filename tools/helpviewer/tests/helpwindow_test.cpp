/*
 * Drives the real window over a real navigator and reads the result back from its widgets. Widgets
 * and actions are found by object name, so those names are part of what the window must keep.
 * Input comes in as requests to Apply, triggered actions, simulated clicks, or signals emitted
 * directly in place of a click on a link or list entry. The last tests go further out: one sends a
 * request through the channel from a second thread, the other loads a help file from disk with
 * pictures beside it.
 */
#include "helpwindow.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QImage>
#include <QPixmap>
#include <QTextDocument>
#include <fstream>
#include <thread>

#include "helpchannelserver.h"
#include "helpnavigator.h"
#include "helpsandbox.h"
#include "helpsearchdialog.h"
#include "platform/help/helpchannel.h"

namespace zelp {
namespace {

// Topic 0 holds both kinds of link, a jump to topic 2 and a pop-up of topic 1. The two other
// topics share the keyword modem, which the search test needs.
constexpr char kFile[] = R"(<title>Test Help</title>
<div data-context="1"><h1>Contents</h1><p>Start <a href="#20">busy</a> <a href="popup:10">term</a></p></div>
<div data-context="10" data-keywords="modem"><h1>Modem</h1><p>Modem text</p></div>
<div data-context="20" data-keywords="modem;busy"><h1>Busy</h1><p>Busy text</p></div>)";

class HelpWindowTest : public ::testing::Test {
 protected:
  // Must stay declared before the window, which keeps a reference to it: members are built in this
  // order and destroyed in reverse, so the navigator outlives the window.
  HelpNavigator navigator_{ParseHelpFile(kFile)};
  HelpWindow window_{navigator_};
  QTextBrowser* Topic() { return window_.findChild<QTextBrowser*>("topic"); }
  QListWidget* Contents() { return window_.findChild<QListWidget*>("contents"); }
  QAction* Action(const char* name) { return window_.findChild<QAction*>(name); }
};

TEST_F(HelpWindowTest, ShowsTheFileTitleContentsAndTopic) {
  EXPECT_EQ(window_.windowTitle(), "Test Help");
  ASSERT_EQ(Contents()->count(), 3);
  EXPECT_EQ(Contents()->item(2)->text(), "Busy");
  EXPECT_TRUE(Topic()->toPlainText().contains("Start"));
  EXPECT_FALSE(Action("backAction")->isEnabled());
}

TEST_F(HelpWindowTest, ButtonBarHasContentsSearchBackAndHistory) {
  QStringList texts;
  for (QPushButton* b : window_.findChild<QWidget*>("commands")->findChildren<QPushButton*>())
    texts << b->text();
  EXPECT_EQ(texts, (QStringList{"&Contents", "&Search", "&Back", "His&tory"}));
  // The button's name is its action's name with "Button" added. A QPushButton does not follow a
  // QAction by itself, so this checks that the window carries the enabled state over to it.
  auto* back = window_.findChild<QPushButton*>("backActionButton");
  EXPECT_FALSE(back->isEnabled());
  window_.Apply({HelpAction::Context, 10, ""});
  EXPECT_TRUE(back->isEnabled());
  QTest::mouseClick(back, Qt::LeftButton);
  EXPECT_EQ(Contents()->currentRow(), 0);
}

// The underline style and colour of the link whose text is `text` in the shown topic.
QTextCharFormat LinkFormat(QTextBrowser* topic, const QString& text) {
  // A fragment is a run of text in one format, so a link is found only when its whole text is
  // formatted alike. Text that is not found gives a default format, which is neither green nor
  // underlined and so fails the checks.
  for (QTextBlock block = topic->document()->begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().text() == text) return it.fragment().charFormat();
  return {};
}

TEST_F(HelpWindowTest, JumpsAreGreenAndUnderlinedAndPopUpTermsDotted) {
  QTextCharFormat jump = LinkFormat(Topic(), "busy"), term = LinkFormat(Topic(), "term");
  EXPECT_EQ(jump.foreground().color(), QColor(0, 128, 0));
  EXPECT_EQ(jump.underlineStyle(), QTextCharFormat::SingleUnderline);
  EXPECT_EQ(term.foreground().color(), QColor(0, 128, 0));
  EXPECT_EQ(term.underlineStyle(), QTextCharFormat::DotLine);
}

TEST_F(HelpWindowTest, PopUpTermShowsItsTopicOverTheTextAndStays) {
  window_.show();
  emit Topic()->anchorClicked(QUrl("popup:10"));
  auto* popup = window_.findChild<QTextBrowser*>("popup");
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->isVisible());
  EXPECT_TRUE(popup->toPlainText().contains("Modem text"));
  EXPECT_EQ(Contents()->currentRow(), 0);  // the topic under it stays
  // A pop-up is not a navigation step, so it leaves nothing for Back to return to.
  EXPECT_FALSE(Action("backAction")->isEnabled());
}

TEST_F(HelpWindowTest, HistoryListsTheTopicsSeenAndShowsTheOneChosen) {
  window_.show();
  window_.Apply({HelpAction::Context, 10, ""});
  window_.Apply({HelpAction::Context, 20, ""});
  window_.Apply({HelpAction::Context, 20, ""});  // seen again at once: listed once
  Action("historyAction")->trigger();
  auto* list = window_.findChild<QListWidget*>("historyList");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 3);
  // The list runs newest first, the reverse of the order in which the window stores its visits.
  // The contents shown at the start count as a visit too, which makes three entries.
  EXPECT_EQ(list->item(0)->text(), "Busy");
  EXPECT_EQ(list->item(1)->text(), "Modem");
  EXPECT_EQ(list->item(2)->text(), "Contents");
  emit list->itemActivated(list->item(1));
  EXPECT_EQ(Contents()->currentRow(), 1);
  EXPECT_TRUE(Topic()->toPlainText().contains("Modem text"));
}

TEST_F(HelpWindowTest, ContextRequestShowsItsTopicAndBackReturns) {
  // A child widget counts as visible only once its window is shown, so the checks on the note need
  // this.
  window_.show();
  EXPECT_TRUE(window_.Apply({HelpAction::Context, 10, ""}));
  EXPECT_EQ(Contents()->currentRow(), 1);
  EXPECT_TRUE(Topic()->toPlainText().contains("Modem text"));
  // No topic has context 77, so the contents appear with a note. That fallback is a step like any
  // other: Back returns from it to the Modem topic and takes the note away.
  window_.Apply({HelpAction::Context, 77, ""});
  auto* note = window_.findChild<QLabel*>("note");
  EXPECT_TRUE(note->isVisible());
  EXPECT_TRUE(note->text().contains("77"));
  Action("backAction")->trigger();
  EXPECT_TRUE(Topic()->toPlainText().contains("Modem text"));
  EXPECT_FALSE(note->isVisible());
}

TEST_F(HelpWindowTest, ClickingAContentsEntryOrALinkShowsThatTopic) {
  // Changing the current row is enough to navigate; no click or activation is needed.
  Contents()->setCurrentRow(1);
  EXPECT_TRUE(Topic()->toPlainText().contains("Modem text"));
  Action("contentsAction")->trigger();
  emit Topic()->anchorClicked(QUrl("#20"));
  EXPECT_TRUE(Topic()->toPlainText().contains("Busy text"));
  // The list follows the link as well, so list and topic agree whichever of them started the move.
  EXPECT_EQ(Contents()->currentRow(), 2);
}

TEST_F(HelpWindowTest, PartialKeyOpensSearchPrefilledAndGoToShowsTheTopic) {
  window_.show();
  window_.Apply({HelpAction::PartialKey, 0, "mod"});
  auto* search = window_.findChild<HelpSearchDialog*>("search");
  ASSERT_TRUE(search);
  EXPECT_TRUE(search->isVisible());
  EXPECT_EQ(search->findChild<QLineEdit*>("searchKey")->text(), "mod");
  auto* topics = search->findChild<QListWidget*>("topics");
  ASSERT_EQ(topics->count(), 2);  // "modem" belongs to two topics
  // The topics are listed without choosing a keyword first. Row 1 is the second topic of modem,
  // which is Busy; row 0 would lead to Modem.
  topics->setCurrentRow(1);
  QTest::mouseClick(search->findChild<QPushButton*>("goTo"), Qt::LeftButton);
  EXPECT_TRUE(Topic()->toPlainText().contains("Busy text"));
}

TEST_F(HelpWindowTest, HowToUseHelpIsBuiltIn) {
  Action("helpOnHelpAction")->trigger();
  EXPECT_EQ(window_.windowTitle(), "How to Use Help - Test Help");
  EXPECT_TRUE(Topic()->toPlainText().contains("How to Use Help"));
  // The test file has only three topics, so four or more entries show that the list now belongs to
  // the built-in help.
  EXPECT_GE(Contents()->count(), 4);
  Action("backAction")->trigger();
  EXPECT_EQ(window_.windowTitle(), "Test Help");
}

TEST_F(HelpWindowTest, QuitRequestClosesTheWindow) {
  window_.show();
  // The false result tells the caller to end the program; the window closes itself besides.
  EXPECT_FALSE(window_.Apply({HelpAction::Quit, 0, ""}));
  EXPECT_FALSE(window_.isVisible());
}

TEST_F(HelpWindowTest, RequestsArriveOverTheChannel) {
  testing::HelpSandbox box;
  HelpChannelServer channel;
  // The path only names the channel here. The window shows the topics from the string above, and
  // nothing loads this file.
  const std::string file = "/x/TEST.HLP";
  ASSERT_TRUE(channel.Listen(QString::fromStdString(HelpChannelPath(file))));
  QObject::connect(&channel, &HelpChannelServer::requestReceived, &window_,
                   [this](const HelpRequest& r) { window_.Apply(r); });
  HelpDelivery delivery = HelpDelivery::Failed;
  std::thread sender([&] { delivery = SendHelpRequest(file, {HelpAction::Context, 20, ""}); });
  // The sender blocks until the window has acted; keep the event loop turning meanwhile.
  for (int i = 0; i < 500 && !Topic()->toPlainText().contains("Busy text"); ++i) QTest::qWait(10);
  // The sender thread writes delivery, so it may be read only after the join. The wait above gives
  // up after 500 rounds of 10 ms, about five seconds.
  sender.join();
  EXPECT_EQ(delivery, HelpDelivery::Delivered);
  EXPECT_TRUE(Topic()->toPlainText().contains("Busy text"));
  // A second server for the same file finds the live one and stays out.
  HelpChannelServer second;
  EXPECT_FALSE(second.Listen(QString::fromStdString(HelpChannelPath(file))));
}

// A help file is outside input: the pictures it names come only from regular files beside it.
TEST(HelpWindowResources, PicturesLoadOnlyFromRegularFilesBesideTheHelpFile) {
  testing::HelpSandbox sandbox;
  std::string dir = sandbox.ProgramDir();
  QImage dot(2, 2, QImage::Format_RGB32);
  dot.fill(Qt::red);
  ASSERT_TRUE(dot.save(QString::fromStdString(dir + "/dot.png")));
  // Each refused name would go wrong in its own way if it were read: opening a pipe with no writer
  // blocks, /dev/zero never ends, and the last path climbs out of the help file's directory.
  ASSERT_EQ(::mkfifo((dir + "/fifo.png").c_str(), 0600), 0);
  std::ofstream(dir + "/PICS.HLP") << R"(<div data-context="1"><h1>Pictures</h1>
      <img src="dot.png"><img src="/dev/zero"><img src="fifo.png"><img src="../../../etc/passwd"></div>)";
  HelpFileLoad load = LoadHelpFile(dir + "/PICS.HLP");
  ASSERT_EQ(load.status, HelpFileStatus::Ok);
  HelpNavigator navigator(std::move(load.file));
  HelpWindow window(navigator);
  window.show();
  QApplication::processEvents();  // lays the topic out: every picture is asked for
  QTextDocument* doc = window.findChild<QTextBrowser*>("topic")->document();
  auto loaded = [doc](const char* src) {  // the document keeps a decoded picture as a pixmap
    QVariant v = doc->resource(QTextDocument::ImageResource, QUrl(src));
    if (v.typeId() == QMetaType::QPixmap) return !v.value<QPixmap>().isNull();
    if (v.typeId() == QMetaType::QImage) return !v.value<QImage>().isNull();
    // Anything else is judged as raw bytes, so data that was read but not decoded still counts as
    // loaded. A refused picture has to come back empty.
    return !v.toByteArray().isEmpty();
  };
  EXPECT_TRUE(loaded("dot.png"));
  for (const char* refused : {"/dev/zero", "fifo.png", "../../../etc/passwd"})
    EXPECT_FALSE(loaded(refused)) << refused;
}

}  // namespace
}  // namespace zelp
