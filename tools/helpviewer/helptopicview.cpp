#include "helptopicview.h"

#include <QUrl>

#include "platform/help/helpresource.h"

namespace zelp {

HelpTopicView::HelpTopicView(QWidget* parent) : QTextBrowser(parent) {}

QVariant HelpTopicView::loadResource(int type, const QUrl& name) {
  // Never an empty QVariant: for that the text document would open and read the file itself.
  QByteArray none("");
  if (type != QTextDocument::ImageResource && type != QTextDocument::StyleSheetResource)
    return none;
  QString reference;
  if (name.isLocalFile()) {
    reference = name.toLocalFile();
  } else if (name.scheme().isEmpty()) {
    reference = name.path(QUrl::FullyDecoded);
  } else {
    return none;  // no network, no other schemes
  }
  std::optional<std::string> bytes = ReadHelpResource(directory_, reference.toStdString());
  if (!bytes) return none;
  return QByteArray(bytes->data(), qsizetype(bytes->size()));
}

}  // namespace zelp
