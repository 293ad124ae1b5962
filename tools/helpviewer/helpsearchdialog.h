// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer's "Search" dialog: type the start of a keyword, pick a keyword, pick one of its
// topics, Go To. It reads keywords from the navigator and reports the chosen topic; it shows
// nothing by itself (open() it, so the viewer keeps answering requests meanwhile).
#pragma once

#include <QDialog>

#include <vector>

#include "platform/help/helpfile.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace zelp {

class HelpNavigator;

class HelpSearchDialog : public QDialog {
  Q_OBJECT
 public:
  HelpSearchDialog(const HelpNavigator& navigator, const QString& key, QWidget* parent);

 signals:
  void topicChosen(int topicIndex);

 private:
  void FillKeywords(const QString& prefix);
  void FillTopics();
  void GoTo();

  const HelpNavigator& navigator_;
  QLineEdit* key_;
  QListWidget* keywords_;
  QListWidget* topics_;
  QPushButton* goTo_;
  std::vector<HelpKeyword> matches_;  // the keywords listed, in list order
};

}  // namespace zelp
