// ADialDialog: the Dial dialog ("DIALOGDIAL"). It binds the controls to a DialSession and
// forwards the user's actions and the other Parts' entry points to it; exec shows nothing and
// returns 0 when the port cannot be opened. Help and F1 are reported through HelpRequested,
// which the opener connects to the application's help routine after SetHelp(3000, HELP_CONTEXT).
#pragma once

#include <cstdint>
#include <functional>

#include "dialer/modem/dialsession.h"
#include "platform/desktop/templatedialog.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QLabel;

namespace zelp {

class MDilPanel;
class MDilTimer;

class ADialDialog : public TemplateDialog, private DialSessionView {
  Q_OBJECT
 public:
  static constexpr uint32_t kHelpContext = 3000;

  // name may be null. Reads the port settings and composes the number's dial string at once.
  ADialDialog(QWidget* parent, const MString& iniFile, const MString& number,
              const MString* name = nullptr);
  ~ADialDialog() override;

  // Dialog start, then the modal loop; dialing begins as soon as the dialog is up.
  int exec() override;
  void done(int result) override;

  // Entry points for the main window and the DDE service.
  void SetName(const MString& name) { session_.SetName(name); }
  void Compose(const MString& number) { session_.Compose(number); }
  void StartDial() { session_.StartDial(); }
  void HangUp(bool abort) { session_.HangUp(abort); }
  // What the "Close" button does: hang up and end with 0.
  void CloseDialog() { session_.CloseButton(); }

  // Enables Help (57669) when data or command is not 0.
  void SetHelp(uint32_t data, unsigned command);

  DialSession& Session() { return session_; }

 signals:
  // Help or F1: the help setting, or the dialog's automatic context when none was set.
  void HelpRequested(uint32_t data, unsigned command);

 protected:
  void OnCommand(unsigned id) override;
  void showEvent(QShowEvent* event) override;

 private:
  void PaintNow();
  DialSession session_;
  QLabel* name_ = nullptr;
  QLineEdit* dialString_ = nullptr;
  QCheckBox* redial_ = nullptr;
  QPushButton* dialButton_ = nullptr;
  MDilPanel* status_ = nullptr;
  MDilTimer* callTimer_ = nullptr;
  uint32_t helpData_ = 0;
  unsigned helpCommand_ = 0;
  bool started_ = false;
  bool centred_ = false;

  void Bind();

  // DialSessionView
  MString DialStringText() const override;
  void ShowDialString(const MString& text) override;
  void ShowName(const MString& name) override;
  bool RedialChecked() const override;
  void SetRedialChecked(bool checked) override;
  void SetDialButtonText(const MString& text) override;
  void EnableDialButton(bool enabled) override;
  void SetStatusText(const MString& text) override;
  void ResetCallTimer() override;
  void StopCallTimer() override;
  void ResumeCallTimer() override;
  void BringToTop() override;
  void ShowMessage(unsigned stringId, const std::string& detail = {}) override;
  void EndDialog(int result) override { TemplateDialog::EndDialog(result); }
};

// Opens the Dial dialog modally with help context 3000, help going to onHelp, and destroys it
// when it ends; returns its result.
int OpenDialDialog(QWidget* parent, const MString& iniFile, const MString& number,
                   const MString* name, std::function<void(uint32_t, unsigned)> onHelp);

}  // namespace zelp
