// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/templatedialog.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeyEvent>

#include "platform/desktop/dialogbuilder.h"
#include "platform/desktop/dialogunits.h"
#include "platform/desktop/modalrun.h"
#include "platform/desktop/resourcename.h"
#include "platform/desktop/uitext.h"

namespace zelp {
namespace {

// Every clickable button of the template reports its id (BN_CLICKED), check boxes and radio
// buttons included; group boxes are frames, not buttons.
template <typename Host>
void ConnectButtons(Host* host, void (Host::*onCommand)(unsigned)) {
  // Only direct children are searched, so a button that sits inside another control's widget is
  // not wired up here.
  for (QAbstractButton* button :
       host->template findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
    unsigned id = ControlId(button);
    if (id == 0 || id == IDC_STATIC) continue;
    // The pointer names a virtual method, so a click reaches a subclass's OnCommand although the
    // connection is made in the base constructor. With host as the context object the connection
    // ends with it.
    QObject::connect(button, &QAbstractButton::clicked, host,
                     [host, onCommand, id] { (host->*onCommand)(id); });
  }
}

Qt::WindowFlags DialogWindowFlags(uint32_t style) {
  // CustomizeWindowHint switches off the default title bar hints, so only those added below
  // appear.
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
  // WS_CAPTION covers more than one bit (WS_BORDER and WS_DLGFRAME), so all of them must be set; a
  // border alone gives no title bar.
  if ((style & WS_CAPTION) == WS_CAPTION) flags |= Qt::WindowTitleHint;
  else flags |= Qt::FramelessWindowHint;
  if (style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
  if (style & (DS_SYSMODAL)) flags |= Qt::WindowStaysOnTopHint;
  return flags;
}

}  // namespace

TemplateDialog::TemplateDialog(const DialogTemplate* dialog, QWidget* parent)
    : QDialog(parent), template_(dialog) {
  Build();
}

TemplateDialog::TemplateDialog(unsigned number, QWidget* parent)
    : TemplateDialog(FindDialogTemplate(number), parent) {}

TemplateDialog::TemplateDialog(std::string_view name, QWidget* parent)
    : TemplateDialog(FindDialogTemplate(name), parent) {}

void TemplateDialog::Build() {
  // An unknown number or name arrives here as a null template and leaves Built() false.
  if (!template_) return;
  built_ = BuildDialogControls(*template_, this);
  if (!built_) return;
  setWindowFlags(DialogWindowFlags(template_->style));
  setWindowTitle(TextToQString(template_->caption));
  // Relies on BuildDialogControls having already sized the dialog.
  setFixedSize(size());  // no sizing border: the template's size is the dialog's
  ConnectButtons<TemplateDialog>(this, &TemplateDialog::OnCommand);
}

QWidget* TemplateDialog::Control(unsigned id) const { return ControlById(this, id); }

int TemplateDialog::exec() {
  if (!built_) return -1;
  // Lives until QDialog::exec has returned, so it spans the whole modal loop.
  ModalRun run;
  return QDialog::exec();
}

void TemplateDialog::OnCommand(unsigned id) {
  // Listeners run before the dialog ends, so they can still read its controls.
  emit Command(id);
  if (id == IDOK || id == IDCANCEL) done(static_cast<int>(id));
}

void TemplateDialog::keyPressEvent(QKeyEvent* event) {
  bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  bool known = enter || event->key() == Qt::Key_Escape || event->key() == Qt::Key_F1;
  if (!known) {
    QDialog::keyPressEvent(event);
    return;
  }
  // Accepted even when no command results, and QDialog's own Enter and Escape handling is
  // bypassed, so one key press cannot act twice.
  event->accept();
  if (std::optional<unsigned> command = DialogKeyCommand(this, *event)) OnCommand(*command);
}

void TemplateDialog::reject() {
  // Closing the window also lands here. A disabled Cancel button keeps the dialog open; a template
  // without one still gets IDCANCEL.
  QWidget* cancel = Control(IDCANCEL);
  if (cancel && !cancel->isEnabled()) return;
  OnCommand(IDCANCEL);
}

TemplateForm::TemplateForm(const DialogTemplate* dialog, QWidget* parent)
    : QWidget(parent), template_(dialog) {
  Build();
}

TemplateForm::TemplateForm(unsigned number, QWidget* parent)
    : TemplateForm(FindDialogTemplate(number), parent) {}

TemplateForm::TemplateForm(std::string_view name, QWidget* parent)
    : TemplateForm(FindDialogTemplate(name), parent) {}

void TemplateForm::Build() {
  if (!template_) return;
  built_ = BuildDialogControls(*template_, this);
  if (!built_) return;
  setAutoFillBackground(true);  // the dialog colour, over whatever the parent paints
  DialogBaseUnits units = DialogBaseUnitsOf(this);
  // The template's x and y are dialog units relative to the parent, converted with this form's own
  // font.
  move(DialogXToPixels(template_->x, units), DialogYToPixels(template_->y, units));
  ConnectButtons<TemplateForm>(this, &TemplateForm::OnCommand);
  // An explicit hide keeps the form hidden when its parent is shown later.
  if (!(template_->style & WS_VISIBLE)) hide();
}

QWidget* TemplateForm::Control(unsigned id) const { return ControlById(this, id); }

void TemplateForm::OnCommand(unsigned id) { emit Command(id); }

void TemplateForm::keyPressEvent(QKeyEvent* event) {
  std::optional<unsigned> command = DialogKeyCommand(this, *event);
  bool known = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
               event->key() == Qt::Key_Escape || event->key() == Qt::Key_F1;
  if (!known) {
    QWidget::keyPressEvent(event);
    return;
  }
  event->accept();
  // Enter, Escape and F1 stop at the form even when they yield no command, so the parent window
  // does not see them.
  if (command) OnCommand(*command);
}

}  // namespace zelp
