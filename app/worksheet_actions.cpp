/*
 * Carries the main window's "出题" from its controls to a shown worksheet. ReadArithmeticRequest
 * copies the four-operations page into a request; GenerateArithmeticWorksheet reads and checks it,
 * generates under a progress dialog, and hands the worksheet to ShowWorksheet. ShowWorksheet opens
 * the print setup window modally, recording into the history that RecordInWindowHistory sets in
 * the shared AppContext. ConnectMainWindowActions wires these together and must run before any
 * button is pressed.
 */
#include "worksheet_actions.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QProgressDialog>
#include <QPushButton>
#include <algorithm>

#include "arithmetic_generator.h"
#include "integer_reading.h"
#include "main_window.h"
#include "question_bank_page.h"
#include "question_type_actions.h"
#include "sheet_code.h"
#include "window_sheet_options.h"

namespace sumwick {

namespace {

// A progress dialog that appears when generation takes longer than half a second; until it shows,
// only non-input events are handled, so nothing can start a second generation meanwhile.
class GenerationProgressDialog {
 public:
  // The range runs from 0 to the number of questions wanted, so the bar's value is the count found
  // so far.
  GenerationProgressDialog(QWidget* parent, int wanted)
      : dialog_(QStringLiteral("正在出题……"), QStringLiteral("取消"), 0, wanted, parent) {
    dialog_.setWindowTitle(QStringLiteral("出题"));
    dialog_.setWindowModality(Qt::ApplicationModal);
    // With autoReset and autoClose off, reaching `wanted` neither resets nor hides the dialog; it
    // goes only when the object is destroyed.
    dialog_.setMinimumDuration(500);
    dialog_.setAutoReset(false);
    dialog_.setAutoClose(false);
    dialog_.setValue(0);
  }

  // setValue lets the dialog show itself once half a second has passed; until then input events
  // are dropped, so the main window's button cannot be pressed again. The false returned after 取消
  // is what stops the generator.
  bool Update(int found) {
    dialog_.setValue(found);
    QCoreApplication::processEvents(dialog_.isVisible() ? QEventLoop::AllEvents
                                                        : QEventLoop::ExcludeUserInputEvents);
    return !dialog_.wasCanceled();
  }

 private:
  QProgressDialog dialog_;
};

}  // namespace

Message ActionMessage(MessageKind kind, QString text) {
  Message message(kind, std::move(text));
  message.title = QStringLiteral("出题");
  return message;
}

ArithmeticRequest ReadArithmeticRequest(const MainWindow& window) {
  const MainWindowControls& c = window.controls();
  // An empty box (index -1) gives an empty text rather than whatever currentText holds.
  const auto selected = [](const QComboBox* box) {
    return box->currentIndex() < 0 ? QString() : box->currentText();
  };
  ArithmeticRequest request;
  request.texts.operandCount = c.operandCount->text();
  request.texts.add = c.add->isChecked();
  request.texts.subtract = c.subtract->isChecked();
  request.texts.multiply = c.multiply->isChecked();
  request.texts.divide = c.divide->isChecked();
  request.texts.minValue = c.minValue->text();
  request.texts.maxValue = c.maxValue->text();
  request.texts.maxAnswer = c.maxAnswer->text();
  request.texts.questionCount = selected(c.questionCount);
  request.questionsPerColumn = selected(c.questionsPerColumn);
  request.subtractionsLast = c.subtractionsLast->isChecked();
  request.unique = c.unique->isChecked();
  // By the item's text, so that a list restored in another order still means what it says; an
  // item the program does not know means the initial choice.
  request.carry = static_cast<CarryRule>(
      std::max<qsizetype>(0, CarryRuleItems().indexOf(selected(c.carry))));
  // As for the carry rule: an unknown text gives indexOf -1, raised to 0, the first enum value.
  request.missing = static_cast<MissingPart>(
      std::max<qsizetype>(0, MissingPartItems().indexOf(selected(c.missing))));
  return request;
}

ActionOutcome GenerateArithmeticWorksheet(QWidget* parent, AppContext& app,
                                          const ArithmeticRequest& request) {
  // The first failure found is the one told: settings that cannot be read, then settings that
  // cannot be met, then the per-column count. With a bad maximum and a bad per-column count, only
  // the maximum's message shows.
  const Outcome<ArithmeticSettings> reading = ReadArithmeticSettings(request.texts);
  const Outcome<int> perColumn = ReadNumberBox(request.questionsPerColumn, QuestionsPerColumnBox());
  Outcome<void> checked = reading ? CheckArithmeticSettings(reading.value()) : reading.failure();
  if (checked && !perColumn) checked = perColumn.failure();
  if (!checked) {
    app.messages.Tell(parent, ActionMessage(MessageKind::Warning, checked.error()));
    return ActionOutcome::Refused;
  }
  const ArithmeticSettings& settings = reading.value();

  GenerationOptions options;
  options.subtractionsLast = request.subtractionsLast;
  options.unique = request.unique;
  options.carry = request.carry;
  options.missing = request.missing;
  const SheetSource source = ArithmeticSheetSource(settings, options, perColumn.value());
  // The immediately invoked lambda ends the dialog's life at its closing brace, before
  // ShowWorksheet runs.
  const Outcome<Worksheet> made = [&] {
    // The progress dialog lives for the generation only: it must be gone before the worksheet opens.
    GenerationProgressDialog progress(parent, settings.questionCount);
    // The generator's total is ignored: the dialog's maximum already is the question count.
    return source.Make(FreshSheetSeed(),
                       [&progress](int found, int) { return progress.Update(found); });
  }();
  if (!made) {
    // A short list is never shown as a worksheet.
    if (made.kind() == FailureKind::Cancelled) return ActionOutcome::Cancelled;
    // Every failure other than a cancel is told to the user; only GaveUp has an outcome of its
    // own, the rest count as Refused.
    app.messages.Tell(parent, ActionMessage(MessageKind::Warning, made.error()));
    return made.kind() == FailureKind::GaveUp ? ActionOutcome::GaveUp : ActionOutcome::Refused;
  }

  // The recipe is made from the same settings, options and per-column count as the source, so the
  // history can remake these sheets.
  ShowWorksheet(parent, app, made.value(), source, request.typePreset,
                SingleSheetRecipe(ArithmeticSheetOptions(settings, options, perColumn.value())));
  return ActionOutcome::Shown;
}

void ShowWorksheet(QWidget* parent, AppContext& app, Worksheet worksheet, SheetSource source,
                   const QString& typePreset, const QString& recipe) {
  PrintSetupWindow window(std::move(worksheet), app.settings, app.printers, parent, app.clock,
                          app.messages);
  window.SetSheetSource(std::move(source));
  window.SetRecording({app.database, typePreset, recipe, app.recorded});
  // Tests replace exec() with runModal; either way the window lives on this stack and is gone when
  // the call returns.
  if (app.runModal) {
    app.runModal(window);
  } else {
    window.exec();
  }
}

void RecordInWindowHistory(MainWindow& window, AppContext& app) {
  app.database = window.database();
  // The callback holds the window by reference: the window must outlive every use of `app` that
  // can record.
  app.recorded = [&window] { window.ShowLastUses(); };
}

void ConnectMainWindowActions(MainWindow& window, AppContext& app) {
  RecordInWindowHistory(window, app);
  // `app` is captured by reference and must outlive the window; with the window as context, the
  // connection ends when the window is destroyed.
  QObject::connect(window.controls().generate, &QPushButton::clicked, &window, [&window, &app] {
    GenerateArithmeticWorksheet(&window, app, ReadArithmeticRequest(window));
  });
  ConnectGradeListActions(window, app);
  new QuestionBankPage(window, app);  // owned by the window
}

}  // namespace sumwick
