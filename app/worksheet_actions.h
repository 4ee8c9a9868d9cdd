#pragma once

#include <QString>
#include <functional>

#include "arithmetic_settings.h"
#include "generation_report.h"
#include "message_sink.h"
#include "platform/paths.h"
#include "print_setup_window.h"
#include "printer_system.h"
#include "sheet_source.h"
#include "worksheet.h"

class QWidget;

namespace sumwick {

class MainWindow;

// What the generate actions need besides their settings: where the settings live, the printing
// service, and how windows and messages are shown (tests replace those two).
struct AppContext {
  SettingsLocation settings;
  PrinterSystem& printers;
  std::function<int(PrintSetupWindow&)> runModal;  // empty: exec()
  MessageSink messages;                            // default: message boxes
  PrintSetupWindow::Clock clock;                   // empty: the current time
  // Where the sheets printed, previewed or saved are recorded (none: nowhere), and what is told
  // after each recording.
  Database* database = nullptr;
  std::function<void()> recorded = {};
};

// The four-operations page as the main window holds it.
struct ArithmeticRequest {
  ArithmeticSettingsTexts texts;
  QString questionsPerColumn;  // the selected item of 组合框_每列显示题目数量
  bool subtractionsLast = false;
  bool unique = false;                        // 选择框_不出重复题
  CarryRule carry = CarryRule::Any;           // 组合框_进位退位
  MissingPart missing = MissingPart::Result;  // 组合框_填空
  QString typePreset;  // the grade list's type whose preset wrote these settings; empty for none
};

ArithmeticRequest ReadArithmeticRequest(const MainWindow& window);

enum class ActionOutcome { Refused, GaveUp, Cancelled, Shown };

// The button "出题": refuses settings that can never be met with a message and changes nothing;
// generates the questions (with a progress dialog and a cancel button once it takes longer than
// half a second); then opens the print setup window modally on the worksheet.
ActionOutcome GenerateArithmeticWorksheet(QWidget* parent, AppContext& app,
                                          const ArithmeticRequest& request);

// A generate action's message, titled "出题" whichever window it is shown over.
Message ActionMessage(MessageKind kind, QString text);

// Opens the print setup window modally over `parent` on `worksheet`, and returns when it has
// closed. `source` makes more sheets of the worksheet's settings (the worksheet being the one of
// its seed) for the window's class sets. What the window prints, previews or saves is recorded
// in the history as of the type `typePreset` (empty for none), with `recipe` (the text that
// remakes its sheets from their seeds).
void ShowWorksheet(QWidget* parent, AppContext& app, Worksheet worksheet, SheetSource source,
                   const QString& typePreset = {}, const QString& recipe = {});

// Records what the actions' windows print, preview or save in the main window's database, the
// grade lists then showing each type's last use.
void RecordInWindowHistory(MainWindow& window, AppContext& app);

// Connects the main window's "出题" to GenerateArithmeticWorksheet and the grade lists'
// double-clicks to OpenQuestionType, the page "题库" to its papers (QuestionBankPage), and
// records what is printed (RecordInWindowHistory).
void ConnectMainWindowActions(MainWindow& window, AppContext& app);

}  // namespace sumwick
