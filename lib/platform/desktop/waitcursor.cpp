/*
 * Each object pushes one entry on Qt's application-wide override cursor stack and later pops it.
 */
#include "platform/desktop/waitcursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace zelp {

WaitCursor::WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

WaitCursor::~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }

}  // namespace zelp
