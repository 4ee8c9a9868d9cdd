#pragma once

#include <QWidget>
#include <memory>

#include "main_window_layout.h"
#include "message_sink.h"
#include "platform/paths.h"
#include "settings/control_states.h"
#include "storage/database.h"

namespace sumwick {

// The main window "SumwickV1.5". Creating it runs the opening steps: the data
// folder, the restore of the saved control states, the rows of the grade lists. Closing it
// (close button, system menu, Alt+F4 or Esc) runs the closing steps once: the save of the control
// states.
class MainWindow : public QWidget {
  Q_OBJECT
 public:
  explicit MainWindow(const SettingsLocation& settings, QWidget* parent = nullptr,
                      MessageSink messages = {});

  const SettingsLocation& settingsLocation() const { return settings_; }
  // The button "出题" (controls().generate) is connected by ConnectMainWindowActions.
  const MainWindowControls& controls() const { return controls_; }

  // The third opening step: the rows of the grade lists, 超级列表框_学龄前 to 超级列表框_四年级,
  // from the catalogue.
  void FillGradeLists();

  // The database of papers and history beside the settings file, opened (or made) at the
  // opening; none when it could not be had (the user is told why).
  Database* database() const { return database_.get(); }
  // Fills the column "最近出题时间" of grade one's list: when each type was last printed,
  // previewed or saved, from the history; empty for a type never used.
  void ShowLastUses();

  // The button "批改…": the window "批改记录" over this one, on the history's class sets.
  void OpenMarking();

  // How often the closing steps have run (0 or 1).
  int closingStepsRun() const { return closingStepsRun_; }

  // Why the settings file could not be read at the opening (the window then starts from its
  // initial values and does not save); empty when it was read or is missing.
  const QString& settingsProblem() const { return settingsProblem_; }

  // Tells the user what the opening found wrong with the settings file (a file that could not
  // be read, or one in another encoding that was moved aside) and with the database. Called
  // once the window shows.
  void TellOpeningProblems();

  // The button "恢复默认设置": asks first; then keeps the settings file aside as a backup (which
  // also drops the print setup window's saved options) and gives every control its initial
  // value.
  void RestoreDefaultSettings();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  SettingsLocation settings_;
  MessageSink messages_;
  MainWindowControls controls_;
  ControlStates initialStates_;
  int closingStepsRun_ = 0;
  QString settingsProblem_;
  QString setAsideNotice_;  // a file in another encoding was moved aside at the opening
  std::unique_ptr<Database> database_;
  QString databaseNotice_;  // what the opening of the database found wrong
};

}  // namespace sumwick
