// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpwindow.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "helpchannelserver.h"
#include "helpnavigator.h"
#include "helpsandbox.h"
#include "helpsearchdialog.h"
#include "helptopicview.h"
#include "platform/help/helpchannel.h"
#include "platform/testing/waitfor.h"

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

// F1 or a Help button while the viewer is minimized: the viewer comes back, as it was.
TEST_F(HelpWindowTest, RequestShowsAMinimizedViewerAgain) {
  for (Qt::WindowState before : {Qt::WindowNoState, Qt::WindowMaximized}) {
    window_.setWindowState(before);
    window_.show();
    window_.showMinimized();
    QApplication::processEvents();
    ASSERT_TRUE(window_.isMinimized());
    EXPECT_TRUE(window_.Apply({HelpAction::Context, 10, ""}));
    QApplication::processEvents();
    EXPECT_FALSE(window_.isMinimized()) << before;
    EXPECT_TRUE(window_.isVisible()) << before;
    EXPECT_EQ(window_.windowState() & Qt::WindowMaximized, before & Qt::WindowMaximized) << before;
  }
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
  const std::string file = "/x/TEST.HLP";
  ASSERT_TRUE(channel.Listen(QString::fromStdString(HelpChannelPath(file))));
  QObject::connect(&channel, &HelpChannelServer::requestReceived, &window_,
                   [this](const HelpRequest& r) { window_.Apply(r); });
  HelpDelivery delivery = HelpDelivery::Failed;
  std::thread sender([&] { delivery = SendHelpRequest(file, {HelpAction::Context, 20, ""}); });
  // The sender blocks until the window has acted; keep the event loop turning meanwhile.
  testing::WaitFor([this] { return Topic()->toPlainText().contains("Busy text"); }, 5000);
  sender.join();
  EXPECT_EQ(delivery, HelpDelivery::Delivered);
  EXPECT_TRUE(Topic()->toPlainText().contains("Busy text"));
  // A second server for the same file finds the live one and stays out.
  HelpChannelServer second;
  EXPECT_FALSE(second.Listen(QString::fromStdString(HelpChannelPath(file))));
}

// Watches FIFOs for a reader: a viewer that opens one blocks in open() until a writer comes, so
// the watcher plays that writer (and records that it had to), and the test goes on to fail
// instead of hanging.
class FifoWatch {
 public:
  explicit FifoWatch(std::vector<std::string> fifos) : fifos_(std::move(fifos)) {
    for (const std::string& fifo : fifos_) EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << fifo;
    thread_ = std::thread([this] {
      while (!done_) {
        for (const std::string& fifo : fifos_) {
          int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
          if (fd < 0) continue;  // ENXIO: nobody has it open for reading
          opened_ = true;
          ::close(fd);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    });
  }
  ~FifoWatch() {
    done_ = true;
    thread_.join();
  }
  bool Opened() const { return opened_; }

 private:
  std::vector<std::string> fifos_;
  std::atomic<bool> done_{false}, opened_{false};
  std::thread thread_;
};

// A help file is outside input: the pictures it names come only from regular files beside it,
// and no name in it is opened by anything but the viewer's own bounded reader (the text view's
// image loader tries a name it was refused as a path of its own, from the working directory).
TEST(HelpWindowResources, PicturesLoadOnlyFromRegularFilesBesideTheHelpFile) {
  testing::HelpSandbox sandbox;
  std::string dir = sandbox.ProgramDir();
  std::string outside = dir + "/../outside";
  ASSERT_TRUE(std::filesystem::create_directories(outside));
  QImage dot(2, 2, QImage::Format_RGB32);
  dot.fill(Qt::red);
  for (const std::string& path : {dir + "/dot.png", outside + "/red.png", outside + "/here.png"})
    ASSERT_TRUE(dot.save(QString::fromStdString(path)));
  ASSERT_EQ(::mkfifo((dir + "/fifo.png").c_str(), 0600), 0);
  std::ofstream(dir + "/notes.png") << "not a picture";
  const std::string outsideReal = std::filesystem::canonical(outside).string();
  FifoWatch watch({outsideReal + "/pipe.png", outsideReal + "/cwdpipe.png"});
  std::ofstream(dir + "/PICS.HLP")
      << R"(<div data-context="1"><h1>Pictures</h1><img src="dot.png"><img src="/dev/zero">)"
      << R"(<img src="fifo.png"><img src="../../../etc/passwd"><img src="notes.png">)"
      << R"(<img src=")" << outsideReal << R"(/red.png"><img src=")" << outsideReal
      << R"(/pipe.png"><img src="cwdpipe.png"><img src="here.png"></div>)";
  // The working directory holds a FIFO and a picture under names the help file uses.
  const std::filesystem::path cwd = std::filesystem::current_path();
  std::filesystem::current_path(outsideReal);
  HelpFileLoad load = LoadHelpFile(dir + "/PICS.HLP");
  ASSERT_EQ(load.status, HelpFileStatus::Ok);
  HelpNavigator navigator(std::move(load.file));
  HelpWindow window(navigator);
  window.show();
  QApplication::processEvents();  // lays the topic out: every picture is asked for
  std::filesystem::current_path(cwd);
  EXPECT_FALSE(watch.Opened()) << "a FIFO a help file names was opened";

  QTextDocument* doc = window.findChild<QTextBrowser*>("topic")->document();
  auto shown = [doc](const std::string& src) {  // the document keeps what it drew
    QVariant v = doc->resource(QTextDocument::ImageResource, QUrl(QString::fromStdString(src)));
    if (v.typeId() == QMetaType::QPixmap) return v.value<QPixmap>().toImage();
    if (v.typeId() == QMetaType::QImage) return v.value<QImage>();
    return QImage::fromData(v.toByteArray());
  };
  EXPECT_EQ(shown("dot.png").convertToFormat(QImage::Format_RGB32), dot);
  for (const std::string& refused :
       {std::string("/dev/zero"), std::string("fifo.png"), std::string("../../../etc/passwd"),
        std::string("notes.png"), outsideReal + "/red.png", outsideReal + "/pipe.png",
        std::string("cwdpipe.png"), std::string("here.png")})
    EXPECT_TRUE(shown(refused) == HelpTopicView::MissingPicture()) << refused << " was shown";
}

}  // namespace
}  // namespace zelp
