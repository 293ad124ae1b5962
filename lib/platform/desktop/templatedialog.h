// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Dialogs built from templates. TemplateDialog is a modal dialog (QDialog, run with exec, which
// returns the id that ended it, or -1 when the template could not be built); TemplateForm is a
// child dialog filling part of a window, such as the main window's dial form. Every button
// click, Enter (default button), Escape (IDCANCEL) and F1 (ID_HELP) arrives at OnCommand.
#pragma once

#include <QDialog>
#include <QWidget>

#include "platform/desktop/dialogtemplate.h"

namespace zelp {

class TemplateDialog : public QDialog {
  Q_OBJECT
 public:
  TemplateDialog(const DialogTemplate* dialog, QWidget* parent);
  TemplateDialog(unsigned number, QWidget* parent);
  TemplateDialog(std::string_view name, QWidget* parent);

  bool Built() const { return built_; }
  const DialogTemplate* Template() const { return template_; }
  QWidget* Control(unsigned id) const;

  // -1 without showing anything when the template could not be built.
  int exec() override;
  // EndDialog: ends the modal loop, exec returns result.
  void EndDialog(int result) { done(result); }

 signals:
  void Command(unsigned id);

 protected:
  // Emits Command; then IDOK and IDCANCEL end the dialog with their id.
  virtual void OnCommand(unsigned id);
  void keyPressEvent(QKeyEvent* event) override;
  void reject() override;  // the window's close box: IDCANCEL

 private:
  const DialogTemplate* template_;
  bool built_ = false;
  void Build();
};

class TemplateForm : public QWidget {
  Q_OBJECT
 public:
  TemplateForm(const DialogTemplate* dialog, QWidget* parent);
  TemplateForm(unsigned number, QWidget* parent);
  TemplateForm(std::string_view name, QWidget* parent);

  bool Built() const { return built_; }
  const DialogTemplate* Template() const { return template_; }
  QWidget* Control(unsigned id) const;

 signals:
  void Command(unsigned id);

 protected:
  // Emits Command; a form ends nothing by itself.
  virtual void OnCommand(unsigned id);
  void keyPressEvent(QKeyEvent* event) override;

 private:
  const DialogTemplate* template_;
  bool built_ = false;
  void Build();
};

}  // namespace zelp
