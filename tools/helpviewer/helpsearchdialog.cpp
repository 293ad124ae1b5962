// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpsearchdialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "helpnavigator.h"

namespace zelp {

// Lets the user narrow keywords by prefix and choose one of their topics. Text typed goes through
// FillKeywords into matches_ and the keyword list, the selected row goes through FillTopics into
// the topic list, and GoTo emits the chosen topic's index and closes the dialog. The navigator is
// held by reference, so it must outlive the dialog.
HelpSearchDialog::HelpSearchDialog(const HelpNavigator& navigator, const QString& key,
                                   QWidget* parent)
    : QDialog(parent), navigator_(navigator) {
  setWindowTitle(tr("Search"));
  setObjectName("search");
  auto* layout = new QVBoxLayout(this);
  auto* prompt = new QLabel(tr("&Type a word, or select one from the list:"), this);
  key_ = new QLineEdit(this);
  key_->setObjectName("searchKey");
  prompt->setBuddy(key_);
  keywords_ = new QListWidget(this);
  keywords_->setObjectName("keywords");
  keywords_->setUniformItemSizes(true);  // so that 100,000 matches list at once
  auto* topicsLabel = new QLabel(tr("Select a &topic, then choose Go To:"), this);
  topics_ = new QListWidget(this);
  topics_->setObjectName("topics");
  topicsLabel->setBuddy(topics_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
  goTo_ = buttons->addButton(tr("&Go To"), QDialogButtonBox::AcceptRole);
  goTo_->setObjectName("goTo");
  for (QWidget* w : {static_cast<QWidget*>(prompt), static_cast<QWidget*>(key_),
                     static_cast<QWidget*>(keywords_), static_cast<QWidget*>(topicsLabel),
                     static_cast<QWidget*>(topics_), static_cast<QWidget*>(buttons)}) {
    layout->addWidget(w);
  }
  // Set before textChanged is connected, so the list is filled once, by the call below. That call
  // is also what fills it for an empty key, where the text does not change.
  key_->setText(key);
  FillKeywords(key);
  connect(key_, &QLineEdit::textChanged, this, &HelpSearchDialog::FillKeywords);
  connect(keywords_, &QListWidget::currentRowChanged, this, &HelpSearchDialog::FillTopics);
  connect(topics_, &QListWidget::itemDoubleClicked, this, &HelpSearchDialog::GoTo);
  connect(buttons, &QDialogButtonBox::accepted, this, &HelpSearchDialog::GoTo);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  resize(360, 420);
}

void HelpSearchDialog::FillKeywords(const QString& prefix) {
  matches_ = navigator_.Matches(prefix.toStdString());
  QStringList names;
  names.reserve(qsizetype(matches_.size()));
  for (const HelpKeyword& k : matches_) names.append(QString::fromStdString(k.keyword));
  // Clearing and refilling would otherwise fire currentRowChanged and run FillTopics while the
  // rows and matches_ disagree; it is called once at the end instead.
  QSignalBlocker block(keywords_);
  keywords_->clear();
  keywords_->addItems(names);  // row i is matches_[i]
  if (keywords_->count() > 0) keywords_->setCurrentRow(0);
  FillTopics();
}

void HelpSearchDialog::FillTopics() {
  topics_->clear();
  // The current row is -1 when no keyword matches, which leaves the topic list empty and Go To
  // disabled.
  if (int row = keywords_->currentRow(); row >= 0 && size_t(row) < matches_.size()) {
    for (size_t t : matches_[size_t(row)].topics) {
      // Titles come from File(), not Document(): the keywords index the file's topics even while
      // the help on help is showing.
      auto* item =
          new QListWidgetItem(QString::fromStdString(navigator_.File().topics[t].title), topics_);
      // The row is not the topic index: a keyword with topics 4 and 9 fills rows 0 and 1, yet GoTo
      // must report 4 or 9.
      item->setData(Qt::UserRole, qulonglong(t));
    }
  }
  if (topics_->count() > 0) topics_->setCurrentRow(0);
  goTo_->setEnabled(topics_->currentItem() != nullptr);
}

void HelpSearchDialog::GoTo() {
  QListWidgetItem* topic = topics_->currentItem();
  if (!topic) return;
  emit topicChosen(int(topic->data(Qt::UserRole).toULongLong()));
  accept();
}

}  // namespace zelp
