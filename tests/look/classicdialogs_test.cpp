// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Every dialog of the programs, shown on the X server and rendered at scale 1 and 2: the dialog
// templates of the dialer and the installer, message boxes, and the help viewer's window, Search
// and History. Push buttons keep their cut corners and the default one its thick outline, check
// boxes show a cross, text has only its own two colours (no smoothing), no text is wider or
// taller than its control, and titles laid over a frame line break it.
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "controls/controlclasses.h"
#include "helpnavigator.h"
#include "helpsearchdialog.h"
#include "helpwindow.h"
#include "installer/resources/installerdialogs.h"
#include "installer/resources/installerstrings.h"
#include "platform/desktop/classiclook.h"
#include "platform/desktop/controlclass.h"
#include "platform/desktop/dialogtemplate.h"
#include "platform/desktop/messagebox.h"
#include "platform/desktop/templatedialog.h"
#include "platform/help/helpfile.h"
#include "platform/testing/temproot.h"
#include "resources/zelpdial/dialerresources.h"

namespace zelp {
namespace {

// Checks the look of the programs' windows pixel by pixel rather than against stored pictures. The
// fixture builds and shows each window afresh for each test; a test then paints a window into an
// off-screen image through Rendering and asks for colours at points given in a control's own
// coordinates. Because the image is taken when Rendering is constructed, a control's state has to
// be set before that. Most loops run over whatever controls are found, so the tests count what
// they examined and require a minimum, which keeps an empty list from passing.
constexpr qreal kScales[] = {1.0, 2.0};

// A picture of a window taken once, in the constructor, while At and ColoursIn look up a control's
// position when called. The window must therefore outlive the object and keep its layout while the
// object is in use.
class Rendering {
 public:
  Rendering(QWidget& dialog, qreal scale)
      : dialog_(dialog),
        scale_(scale),
        image_((QSizeF(dialog.size()) * scale).toSize(), QImage::Format_RGB32) {
    // With the ratio set, the widget paints in logical coordinates and the image takes scale times
    // as many pixels each way. Without it, the window would fill only the top left quarter of the
    // image at scale 2.
    image_.setDevicePixelRatio(scale);
    // Magenta is none of the colours the tests expect, so a spot the window leaves unpainted shows
    // up as a wrong colour.
    image_.fill(Qt::magenta);
    dialog.render(&image_);
  }

  // The colour at a logical point of a control; "mixed" when its device pixels differ, as a
  // blurred edge at scale 2 would.
  QRgb At(const QWidget* control, int x, int y) const {
    // A logical point becomes a block of scale by scale device pixels. At scale 2, point (3, 4) of
    // a control placed at (10, 20) starts at device pixel (26, 48), and the loops compare the four
    // pixels up to (27, 49).
    const QPoint p = control->mapTo(&dialog_, QPoint(x, y)) * scale_;
    const QRgb first = image_.pixel(p);
    for (int dy = 0; dy < int(scale_); ++dy)
      for (int dx = 0; dx < int(scale_); ++dx)
        if (image_.pixel(p + QPoint(dx, dy)) != first) return kMixed;
    return first & 0xffffff;
  }

  // Every device pixel's colour inside a logical rectangle of a control.
  std::set<QRgb> ColoursIn(const QWidget* control, const QRect& r) const {
    std::set<QRgb> colours;
    // QRect's right and bottom are the last pixels inside it, hence the inclusive loops: a 10 by 5
    // area at scale 2 covers 20 by 10 device pixels, columns 0 to 19 from its left edge. Blurred
    // pixels are returned here as colours of their own, not as kMixed.
    const QRect device(control->mapTo(&dialog_, r.topLeft()) * scale_, r.size() * scale_);
    for (int y = device.top(); y <= device.bottom(); ++y)
      for (int x = device.left(); x <= device.right(); ++x)
        colours.insert(image_.pixel(x, y) & 0xffffff);
    return colours;
  }

  // Real colours are returned with their top byte cleared, so this value with the top byte set
  // equals none of them, not even black.
  static constexpr QRgb kMixed = 0xff000000;

 private:
  QWidget& dialog_;
  qreal scale_;
  QImage image_;
};

constexpr QRgb kBlack = 0x000000, kWhite = 0xffffff, kGrey = 0xc0c0c0;

// Drops the alpha byte to match what Rendering returns. Opaque black from QColor is 0xff000000,
// which unmasked would equal kMixed instead of kBlack.
QRgb Rgb(const QColor& c) { return c.rgb() & 0xffffff; }

// Gives the text as it is drawn, for measuring: a marker is skipped and the character after it
// kept. "&Pulse" becomes "Pulse", "&&" becomes one "&", and a lone "&" at the very end stays
// because nothing follows it.
QString WithoutMnemonics(const QString& text) {
  QString plain;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
    plain += text[i];
  }
  return plain;
}

std::string TemplateName(const DialogTemplate& t) {
  return t.name.empty() ? std::to_string(t.number) : std::string(t.name);
}

// One window under test with the name used in failure messages. The pointer is borrowed: the
// fixture's owned_ or a parent widget deletes the window.
struct Screen {
  std::string name;
  QWidget* widget;
};

// Builds the trace text that tells which control failed. Check boxes, radio buttons and push
// buttons all go through the QAbstractButton case; any other kind of widget gets the screen's name
// alone.
std::string Describe(const Screen& screen, const QWidget* control) {
  const std::string& name = screen.name;
  if (auto* button = qobject_cast<const QAbstractButton*>(control))
    return name + ": " + button->text().toStdString();
  if (auto* label = qobject_cast<const QLabel*>(control))
    return name + ": " + label->text().toStdString();
  if (auto* box = qobject_cast<const QGroupBox*>(control))
    return name + ": " + box->title().toStdString();
  return name;
}

// Where a label's text puts ink when laid out in the label's rectangle but not clipped to it.
QRect InkOf(const QLabel& label) {
  // Room on every side for text that spills out. Coordinates are shifted back by it, so 0 is the
  // label's own edge: in a label 50 wide, ink at image column 152 is column 52, beyond the last
  // allowed column 49.
  constexpr int kMargin = 100;
  QImage image(label.width() + 2 * kMargin, label.height() + 2 * kMargin, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setFont(label.font());
    painter.setPen(Qt::black);
    const int flags = int(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0) |
                      Qt::TextShowMnemonic | Qt::TextDontClip;
    painter.drawText(label.contentsRect().translated(kMargin, kMargin), flags, label.text());
  }
  // Starts as an empty rectangle whose right and bottom are -1, so a label that leaves no ink,
  // such as one of spaces, fits any size.
  QRect ink;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) ink |= QRect(x - kMargin, y - kMargin, 1, 1);
  return ink;
}

// Two topics are enough to fill the help windows: the first has both a jump and a pop-up link to
// the second, and the second has the keyword "dial", whose first letters the Search dialog is
// opened with.
constexpr char kHelpFile[] = R"(<title>Look Help</title>
<div data-context="1"><h1>Contents</h1><p>See <a href="#2">dialing</a> and a <a href="popup:2">term</a>.</p></div>
<div data-context="2" data-keywords="dial"><h1>Dialing</h1><p>Pick a name.</p></div>)";

// Message boxes of every button set, with and without an icon.
constexpr unsigned kMessageBoxes[] = {MB_OK | MB_ICONINFORMATION,
                                      MB_OKCANCEL | MB_ICONEXCLAMATION,
                                      MB_YESNOCANCEL | MB_ICONQUESTION,
                                      MB_ABORTRETRYIGNORE | MB_ICONSTOP | MB_DEFBUTTON2,
                                      MB_RETRYCANCEL,
                                      MB_YESNO | MB_DEFBUTTON2};

class ClassicDialogsTest : public ::testing::Test {
 protected:
  // The order matters: templates and control classes are registered before the loop that builds a
  // dialog from each registered template, and the look is applied before any window exists. A
  // failed ASSERT here ends the set-up, and GoogleTest then skips the test's body.
  void SetUp() override {
    RegisterDialerResources();
    installer::RegisterInstallerStrings();
    installer::RegisterInstallerDialogs();
    RegisterControlClasses();
    // The installer's progress bar comes from its own library: any plain control stands in.
    if (!IsControlClassRegistered("zelpr"))
      RegisterControlClass(
          "zelpr", [](const ControlTemplate&, QWidget* dialog) { return new QWidget(dialog); });
    ApplyClassicLook(*qApp);
    for (const DialogTemplate* t : RegisteredDialogTemplates()) {
      auto dialog = std::make_unique<TemplateDialog>(t, nullptr);
      ASSERT_TRUE(dialog->Built()) << TemplateName(*t);
      Add(TemplateName(*t), std::move(dialog));
    }
    for (unsigned style : kMessageBoxes)
      Add("message box " + std::to_string(style),
          std::unique_ptr<QWidget>(BuildMessageBox(nullptr,
                                                   "The modem does not answer.\n\nCheck that it is "
                                                   "switched on and connected to the port.",
                                                   "ZELP Dialer", style)));
    auto help = std::make_unique<HelpWindow>(navigator_);
    HelpWindow* window = help.get();
    Add("help window", std::move(help));
    Add("help search",
        std::make_unique<HelpSearchDialog>(navigator_, QStringLiteral("di"), nullptr));
    // The action has to be triggered first, since the history window is looked up among the help
    // window's children right after it.
    window->findChild<QAction*>("historyAction")->trigger();
    QWidget* history = window->findChild<QWidget*>("history");
    ASSERT_NE(history, nullptr);
    // Entered without Add, because the help window is its parent and deletes it; putting it into
    // owned_ as well would give it two owners.
    screens_.push_back({"help history", history});
    for (Screen& screen : screens_) screen.widget->show();
    QApplication::processEvents();
    // Six message boxes and three help windows make nine, so at least eleven templates must have
    // been registered for this to hold.
    ASSERT_GE(screens_.size(), 20u);
  }

  // The raw pointer is stored before the unique_ptr is moved from; after the move, get() would
  // return null.
  void Add(std::string name, std::unique_ptr<QWidget> widget) {
    screens_.push_back({std::move(name), widget.get()});
    owned_.push_back(std::move(widget));
  }

  // Searches all descendants, not just direct children. isVisibleTo asks whether a control would
  // show when the dialog does, so controls hidden on purpose are left out, as they are not in the
  // rendering either.
  template <typename Control>
  std::vector<Control*> Visible(QWidget& dialog) {
    std::vector<Control*> found;
    for (Control* c : dialog.findChildren<Control*>())
      if (c->isVisibleTo(&dialog)) found.push_back(c);
    return found;
  }

  // Members are destroyed from the last to the first, so the windows in owned_ go before the
  // navigator they were built with, and the temporary root goes last.
  testing::TempRoot root_;
  HelpNavigator navigator_{ParseHelpFile(kHelpFile)};
  std::vector<std::unique_ptr<QWidget>> owned_;
  std::vector<Screen> screens_;
};

TEST_F(ClassicDialogsTest, PushButtonsHaveCutCornersABevelAndTheDefaultOneAThickOutline) {
  int buttons = 0, defaults = 0;
  for (qreal scale : kScales) {
    for (Screen& screen : screens_) {
      QWidget* dialog = screen.widget;
      Rendering r(*dialog, scale);
      for (QPushButton* b : Visible<QPushButton>(*dialog)) {
        SCOPED_TRACE(Describe(screen, b) + " at scale " + std::to_string(scale));
        const int right = b->width() - 1, bottom = b->height() - 1;
        for (QPoint corner :
             {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)})
          EXPECT_EQ(r.At(b, corner.x(), corner.y()),
                    Rgb(dialog->palette().color(QPalette::Window)));
        // Just one pixel is cut from each corner: the black outline resumes right beside it.
        EXPECT_EQ(r.At(b, 1, 0), kBlack);
        EXPECT_EQ(r.At(b, 0, 1), kBlack);
        EXPECT_EQ(r.At(b, right, bottom - 1), kBlack);
        // All the bevel's points move inwards with the outline. On a default button of 75 by 23,
        // light is expected at (2, 3) and (3, 3), shadow at (72, 20) and (71, 19), and the face at
        // (37, 4); on a plain one, light is at (1, 2) and (2, 2).
        const int outline = b->isDefault() ? 2 : 1;
        EXPECT_EQ(r.At(b, 1, 1), b->isDefault() ? kBlack : kWhite);
        EXPECT_EQ(r.At(b, outline, outline + 1), kWhite);  // two pixels of light...
        EXPECT_EQ(r.At(b, outline + 1, outline + 1), kWhite);
        EXPECT_EQ(r.At(b, right - outline, bottom - outline), 0x808080u);  // ...and of shadow
        EXPECT_EQ(r.At(b, right - outline - 1, bottom - outline - 1), 0x808080u);
        EXPECT_EQ(r.At(b, b->width() / 2, outline + 2), kGrey);  // the face, above any focus dots
        ++buttons;
        defaults += b->isDefault();
      }
    }
  }
  // A button counts once per scale, so more than 20 means at least 11 different buttons, and the 4
  // defaults mean at least 2.
  EXPECT_GT(buttons, 20);
  EXPECT_GE(defaults, 4);
}

TEST_F(ClassicDialogsTest, PressedButtonTurnsItsBevelOver) {
  QWidget& dialog = *screens_.front().widget;
  QPushButton* b = Visible<QPushButton>(dialog).at(0);
  // Shows the button pressed without a mouse and without a click being emitted, so the dialog does
  // not act on it. It must precede the rendering.
  b->setDown(true);
  Rendering r(dialog, 1);
  const int outline = b->isDefault() ? 2 : 1;
  EXPECT_EQ(r.At(b, outline, outline), 0x808080u);
  EXPECT_EQ(r.At(b, b->width() - 1 - outline, b->height() - 1 - outline), kWhite);
  b->setDown(false);
}

// Asks the style to draw a button from a hand-made option, with no widget involved, so the result
// does not depend on which window the X server gives the focus.
TEST_F(ClassicDialogsTest, FocusedButtonHasADottedRectangleRoundItsLabelOnly) {
  QStyleOptionButton option;
  option.rect = QRect(0, 0, 75, 23);
  option.text = QStringLiteral("OK");
  option.state = QStyle::State_Enabled | QStyle::State_HasFocus;
  option.palette = QApplication::palette();
  option.fontMetrics = QFontMetrics(QApplication::font());
  QImage image(option.rect.size(), QImage::Format_RGB32);
  image.fill(Qt::magenta);
  {
    QPainter painter(&image);
    QApplication::style()->drawControl(QStyle::CE_PushButton, &option, &painter, nullptr);
  }
  const QRect focus =
      QApplication::style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, nullptr);
  const int label = option.fontMetrics.horizontalAdvance(option.text);
  EXPECT_LE(focus.width(), label + 6);  // round the label, not the whole face
  EXPECT_GE(focus.width(), label);
  // The dots are counted from the rectangle's left edge: even offsets are black, odd ones show the
  // button's face.
  for (int x = focus.left(); x <= focus.right(); ++x)
    EXPECT_EQ(image.pixel(x, focus.top()) & 0xffffff, (x - focus.left()) % 2 == 0 ? kBlack : kGrey)
        << x;
}

TEST_F(ClassicDialogsTest, CheckedBoxesShowACrossAndRadioButtonsADot) {
  int boxes = 0;
  for (qreal scale : kScales) {
    for (Screen& screen : screens_) {
      QWidget* dialog = screen.widget;
      // Done before the rendering so that the cross is in the picture.
      for (QCheckBox* box : Visible<QCheckBox>(*dialog)) box->setCheckState(Qt::Checked);
      Rendering r(*dialog, scale);
      for (QCheckBox* box : Visible<QCheckBox>(*dialog)) {
        SCOPED_TRACE(Describe(screen, box) + " at scale " + std::to_string(scale));
        // The square is 13 by 13, centred vertically: in a box 17 high it starts at row 2. With
        // right-to-left layout it sits at the right end instead.
        const int top = (box->height() - 13) / 2;
        const int left = box->layoutDirection() == Qt::RightToLeft ? box->width() - 13 : 0;
        // Walks both diagonals at once, from (1, 1) to (11, 11) and from (1, 11) to (11, 1), which
        // meet at (6, 6). The outermost pixels belong to the square's border.
        for (int i = 1; i < 12; ++i) {
          EXPECT_EQ(r.At(box, left + i, top + i), kBlack);
          EXPECT_EQ(r.At(box, left + i, top + 12 - i), kBlack);
        }
        EXPECT_EQ(r.At(box, left + 6, top + 3), kWhite);  // between the arms
        EXPECT_EQ(r.At(box, left + 3, top + 6), kWhite);
        EXPECT_EQ(r.At(box, left, top), kBlack);  // the square's corner
        ++boxes;
      }
    }
  }
  EXPECT_GT(boxes, 4);
}

// No dialog of the programs has radio buttons yet: one on its own.
TEST_F(ClassicDialogsTest, RadioButtonIsARingWithADotWhenChosen) {
  QWidget host;
  host.resize(120, 30);
  auto* chosen = new QRadioButton(QStringLiteral("&Pulse"), &host);
  chosen->setGeometry(0, 0, 60, 16);
  // Radio buttons with the same parent form one exclusive group by default; with that off, each
  // keeps just the state given here.
  chosen->setAutoExclusive(false);
  chosen->setChecked(true);
  auto* other = new QRadioButton(QStringLiteral("&Tone"), &host);
  other->setGeometry(60, 0, 60, 16);
  other->setAutoExclusive(false);
  host.show();
  for (qreal scale : kScales) {
    SCOPED_TRACE(scale);
    Rendering r(host, scale);
    for (QRadioButton* radio : {chosen, other}) {
      // The ring is 12 pixels across and centred vertically: in these 16-pixel controls it covers
      // rows 2 to 13.
      const int top = (radio->height() - 12) / 2;
      const QRgb background = Rgb(host.palette().color(QPalette::Window));
      EXPECT_EQ(r.At(radio, 0, top), background);  // round: no corner
      EXPECT_EQ(r.At(radio, 0, top + 11), background);
      EXPECT_EQ(r.At(radio, 4, top), kBlack);  // the ring
      EXPECT_EQ(r.At(radio, 0, top + 5), kBlack);
      EXPECT_EQ(r.At(radio, 2, top + 5), kWhite);                                // inside it
      EXPECT_EQ(r.At(radio, 5, top + 5), radio->isChecked() ? kBlack : kWhite);  // the dot
    }
  }
}

TEST_F(ClassicDialogsTest, ScrollBarsHaveSquareThumbsAndLieOnTheirListsFrame) {
  QWidget host;
  host.resize(200, 120);
  auto* list = new QListWidget(&host);
  list->setGeometry(0, 0, 150, 100);
  // Forty items cannot fit into a height of 100, which forces the vertical scroll bar to appear.
  for (int i = 0; i < 40; ++i) list->addItem(QString::number(i));
  host.show();
  QApplication::processEvents();
  QScrollBar* bar = list->verticalScrollBar();
  ASSERT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->width(), 17);
  // Filled by hand because QScrollBar's own initStyleOption is protected. The range and page step
  // are what a proportional thumb's length would come from, so the check below means something
  // only with the bar's real values.
  QStyleOptionSlider option;
  option.initFrom(bar);
  option.orientation = Qt::Vertical;
  option.minimum = bar->minimum();
  option.maximum = bar->maximum();
  option.pageStep = bar->pageStep();
  const QRect thumb =
      bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
  EXPECT_EQ(thumb.height(), thumb.width());  // square, whatever the page
  for (qreal scale : kScales) {
    SCOPED_TRACE(scale);
    Rendering r(host, scale);
    EXPECT_EQ(r.At(list, list->width() - 1, 30), kBlack);  // the frame's line...
    EXPECT_NE(r.At(list, list->width() - 2, 30), kBlack);  // ...is the bar's: not doubled
    EXPECT_EQ(r.At(bar, 0, 30), kBlack);                   // the bar's own line towards the items
    EXPECT_EQ(r.At(bar, bar->width() / 2, 6), kBlack);     // the up arrow, solid
  }
}

TEST_F(ClassicDialogsTest, TextHasOnlyItsForegroundAndBackgroundColours) {
  int texts = 0;
  for (qreal scale : kScales) {
    for (Screen& screen : screens_) {
      QWidget* dialog = screen.widget;
      Rendering r(*dialog, scale);
      const auto expectTwoColours = [&](QWidget* control, const QRect& area,
                                        QPalette::ColorRole text, QPalette::ColorRole background) {
        SCOPED_TRACE(Describe(screen, control) + " at scale " + std::to_string(scale));
        // A widget's palette carries the colour group of its current state, so a disabled control
        // is compared with its disabled colours.
        const QPalette& pal = control->palette();
        const std::set<QRgb> allowed = {Rgb(pal.color(text)), Rgb(pal.color(background))};
        const std::set<QRgb> found = r.ColoursIn(control, area);
        for (QRgb colour : found)
          EXPECT_TRUE(allowed.count(colour)) << "colour " << std::hex << colour;
        // One colour alone would mean that no text was drawn, or that it was drawn in the
        // background's colour. This is why blank labels are skipped below.
        EXPECT_EQ(found.size(), 2u);  // the text is there at all
        ++texts;
      };
      for (QLabel* label : Visible<QLabel>(*dialog))
        if (!label->text().trimmed().isEmpty())
          expectTwoColours(label, label->rect(), QPalette::WindowText, QPalette::Window);
      for (QPushButton* b : Visible<QPushButton>(*dialog))
        expectTwoColours(b, b->rect().adjusted(4, 4, -4, -4), QPalette::ButtonText,
                         QPalette::Button);
    }
  }
  EXPECT_GT(texts, 60);
}

TEST_F(ClassicDialogsTest, EveryTextFitsItsControl) {
  int checked = 0;
  for (Screen& screen : screens_) {
    QWidget* dialog = screen.widget;
    for (QLabel* label : Visible<QLabel>(*dialog)) {
      if (label->text().isEmpty()) continue;
      SCOPED_TRACE(Describe(screen, label));
      // Labels are judged by actual ink since they may wrap: text that wraps into too many lines
      // exceeds the height rather than the width.
      const QRect ink = InkOf(*label);
      EXPECT_LE(ink.right(), label->width() - 1);
      EXPECT_LE(ink.bottom(), label->height() - 1);
      ++checked;
    }
    for (QAbstractButton* b : Visible<QAbstractButton>(*dialog)) {
      SCOPED_TRACE(Describe(screen, b));
      const int width = b->fontMetrics().horizontalAdvance(WithoutMnemonics(b->text()));
      // A push button loses four pixels on each side to its edges, so 75 leaves 67. Other buttons
      // lose the 13-pixel box and a gap of 4, so 100 leaves 83.
      const int room = qobject_cast<QPushButton*>(b) ? b->width() - 8 : b->width() - 13 - 4;
      EXPECT_LE(width, room);
      EXPECT_LE(b->fontMetrics().height(), b->height());
      ++checked;
    }
    for (QGroupBox* box : Visible<QGroupBox>(*dialog)) {
      SCOPED_TRACE(Describe(screen, box));
      EXPECT_LE(box->fontMetrics().horizontalAdvance(WithoutMnemonics(box->title())),
                box->width() - 16);
    }
  }
  EXPECT_GT(checked, 60);
}

TEST_F(ClassicDialogsTest, TitlesBreakTheFrameLineTheyLieOn) {
  int titles = 0;
  for (Screen& screen : screens_) {
    QWidget* dialog = screen.widget;
    Rendering r(*dialog, 1);
    for (QGroupBox* box : Visible<QGroupBox>(*dialog)) {
      if (box->title().isEmpty()) continue;
      SCOPED_TRACE(Describe(screen, box));
      int line = -1;  // the frame's top line, found down its left edge
      // The line does not lie at the top of the box, because the title straddles it; the first
      // black pixel down column 0 gives its row.
      for (int y = 0; y < box->height() && line < 0; ++y)
        if (r.At(box, 0, y) == kBlack) line = y;
      ASSERT_GE(line, 0);
      EXPECT_EQ(r.At(box, 4, line), kBlack);
      // A position derived from the font: with a space 4 pixels wide it is column 9. The line must
      // still be there at column 4 and gone here.
      const int gap = 8 + box->fontMetrics().horizontalAdvance(QLatin1Char(' ')) / 4;
      EXPECT_NE(r.At(box, gap, line), kBlack);  // just before the title's first letter
      ++titles;
    }
    for (QLabel* label : Visible<QLabel>(*dialog)) {
      if (label->text() != QStringLiteral("ZELP NOTES")) continue;
      SCOPED_TRACE(Describe(screen, label));
      // The frame's line crosses the label's rectangle: inside it only the label shows.
      const QPoint left = label->mapTo(dialog, QPoint(0, 0));
      int line = -1;
      for (int y = 0; y < label->height() && line < 0; ++y)
        if (r.At(dialog, left.x() - 2, left.y() + y) == kBlack) line = y;
      ASSERT_GE(line, 0) << "no frame line beside the label";
      EXPECT_EQ(r.At(label, 1, line), Rgb(label->palette().color(QPalette::Window)));
      ++titles;
    }
  }
  EXPECT_GE(titles, 3);
}

}  // namespace
}  // namespace zelp
