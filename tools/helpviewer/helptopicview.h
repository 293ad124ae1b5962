// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The text view a topic is shown in. Every picture or style sheet a topic names is loaded through
// ReadHelpResource (helpresource.h), never by the text view's own file and network loading, so a
// help file can make the viewer read nothing outside its own directory, nothing endless and
// nothing that blocks. A picture that is refused or does not decode shows as the missing picture.
#pragma once

#include <QImage>
#include <QTextBrowser>

#include <string>

namespace zelp {

class HelpTopicView : public QTextBrowser {
  Q_OBJECT
 public:
  explicit HelpTopicView(QWidget* parent = nullptr);

  // The directory the shown document's resources come from; "" loads none.
  void SetResourceDirectory(std::string directory) { directory_ = std::move(directory); }

  QVariant loadResource(int type, const QUrl& name) override;

  // What a picture the view may not or cannot show is drawn as.
  static QImage MissingPicture();

 private:
  std::string directory_;
};

}  // namespace zelp
