/*
 * Connects the main window's grade lists to the question-type window and carries out that window's
 * generate and 保存到题库 buttons. The split and typed generate paths read their page's boxes and
 * refuse the first box out of range with a warning. Otherwise they build a SheetSource, make a
 * sheet with a fresh seed, and pass it to ShowWorksheet along with a single-sheet recipe of the
 * same options. The save paths build the same options and hand them to SaveSheetToBank. Preset
 * pages write a preset into the main window's four-operations controls and then run the main
 * window's arithmetic action on what those controls read back.
 */
#include "question_type_actions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <initializer_list>
#include <limits>

#include "arithmetic_presets.h"
#include "arithmetic_settings.h"
#include "integer_reading.h"
#include "main_window.h"
#include "question_bank_page.h"
#include "random_source.h"
#include "sheet_code.h"
#include "ui/controls.h"
#include "window_sheet_options.h"

namespace sumwick {

namespace {

// The first refusal among the boxes read, in the order given.
Outcome<void> FirstFailure(std::initializer_list<const Outcome<int>*> boxes) {
  // Boxes are checked in the order given, so the message names the first bad box; an empty list
  // succeeds.
  for (const Outcome<int>* box : boxes) {
    if (!*box) return box->failure();
  }
  return {};
}

// The preset behind a preset page.
const ArithmeticPreset& PresetOfPage(PresetOperator op) {
  // Any operator other than Addition maps to the subtraction preset.
  return *FindArithmeticPreset(op == PresetOperator::Addition ? QStringLiteral("add10")
                                                              : QStringLiteral("sub10"));
}

// The grade list's type whose page makes number-split sheets.
QString SplitTypePreset() {
  // The first catalogue entry with the split page wins; the result is an empty string when no
  // entry has it.
  for (const QuestionTypeRule& type : QuestionCatalogue()) {
    if (type.page == TypePage::Split) return QString::fromUtf8(type.preset);
  }
  return {};
}

// The options of what a page shows, for 保存到题库; a box out of its range is refused.
Outcome<SheetOptions> SplitPageOptions(const SplitRequest& request) {
  // Uses the same range and box rules as GenerateSplitWorksheet, so a page that could not generate
  // cannot be saved either.
  const Outcome<int> range = ReadNumberBox(
      request.range, {QStringLiteral("分成范围设置"), 2, std::numeric_limits<int>::max()});
  const Outcome<int> count = ReadNumberBox(request.questionCount, QuestionCountBox());
  const Outcome<int> perColumn = ReadNumberBox(request.questionsPerColumn, QuestionsPerColumnBox());
  const Outcome<void> checked = FirstFailure({&range, &count, &perColumn});
  if (!checked) return checked.failure();
  return SplitSheetOptions(range.value(), count.value(), request.mode, perColumn.value());
}

Outcome<SheetOptions> PresetPageOptions(const QuestionTypeWindow& window, PresetOperator op) {
  const OutputPageControls& page = window.controls().Preset(op);
  // The page's two combo texts follow the preset's name as section arguments, so
  // ParseSectionArguments decides what is accepted, and its error is passed on as the refusal.
  const SheetCommand command = ParseSectionArguments(
      {QStringLiteral("--preset"), PresetOfPage(op).name, QStringLiteral("--count"),
       page.questionCount->currentText(), QStringLiteral("--per-column"),
       page.questionsPerColumn->currentText()});
  if (!command.error.isEmpty()) return Failure{command.error};
  return command.options;
}

Outcome<SheetOptions> TypedPageOptions(const TypedChoice& choice) {
  const Outcome<int> count = ReadNumberBox(choice.questionCount, QuestionCountBox());
  const Outcome<int> perColumn = ReadNumberBox(choice.questionsPerColumn, QuestionsPerColumnBox());
  const Outcome<void> checked = FirstFailure({&count, &perColumn});
  if (!checked) return checked.failure();
  GenerationOptions options;
  options.unique = choice.unique;
  // Builds the same options as GenerateTypedWorksheet, so the saved paper matches what the page
  // would print.
  return TypedSheetOptions(*choice.type, count.value(), options, perColumn.value(), choice.choices);
}

void SavePageToBank(MainWindow& mainWindow, QuestionTypeWindow& window, AppContext& app,
                    const Outcome<SheetOptions>& options) {
  // A refused page is reported here under the bank title; SaveSheetToBank then handles the title
  // prompt and its own failures.
  if (!options) {
    app.messages.Tell(&window, BankMessage(MessageKind::Warning,
                                           QStringLiteral("没有保存到题库：") + options.error()));
    return;
  }
  SaveSheetToBank(mainWindow, &window, app, options.value());
}

}  // namespace

bool OpenQuestionType(MainWindow& mainWindow, const ui::ListView& list, AppContext& app,
                      const QuestionTypeRunner& runModal) {
  const int row = list.SelectedRow();
  if (row < 0) return false;  // a double-click that selected nothing opens nothing
  GradeSelection grade;
  // The grade selection holds the text of the row's column 1 and the caption of the main window's
  // current tab.
  grade.rowNumber = list.CellText(row, 1);
  const ui::TabControl* gradePages = mainWindow.controls().tabs;
  grade.gradePage = gradePages->tabText(gradePages->currentIndex());

  // The window lives in this stack frame. Each lambda below captures it by reference and uses it
  // as the connection context, so the connections are removed when the window is destroyed.
  QuestionTypeWindow window(grade, &mainWindow, app.settings.configFile, app.messages);
  const QuestionTypeWindowControls& pages = window.controls();
  QObject::connect(pages.split.generate, &QPushButton::clicked, &window, [&window, &app] {
    GenerateSplitWorksheet(&window, app, window.ReadSplitRequest());
  });
  // Both preset pages share one wiring; op is captured by value, so each button keeps its own
  // operator.
  for (const PresetOperator op : {PresetOperator::Addition, PresetOperator::Subtraction}) {
    QObject::connect(pages.Preset(op).generate, &QPushButton::clicked, &window,
                     [&window, &mainWindow, &app, op] {
                       ApplyArithmeticPreset(mainWindow, &window, app, window.ReadPresetChoice(op));
                     });
  }
  for (const auto& [type, page] : pages.typed) {
    // Named again for the capture: clang before 16 cannot capture a structured binding.
    QObject::connect(page.generate, &QPushButton::clicked, &window, [&window, &app, type = type] {
      GenerateTypedWorksheet(&window, app, window.ReadTypedChoice(*type));
    });
    QObject::connect(page.saveToBank, &QPushButton::clicked, &window,
                     [&window, &mainWindow, &app, type = type] {
                       SavePageToBank(mainWindow, window, app,
                                      TypedPageOptions(window.ReadTypedChoice(*type)));
                     });
  }
  QObject::connect(pages.split.saveToBank, &QPushButton::clicked, &window,
                   [&window, &mainWindow, &app] {
                     SavePageToBank(mainWindow, window, app,
                                    SplitPageOptions(window.ReadSplitRequest()));
                   });
  for (const PresetOperator op : {PresetOperator::Addition, PresetOperator::Subtraction}) {
    QObject::connect(pages.Preset(op).saveToBank, &QPushButton::clicked, &window,
                     [&window, &mainWindow, &app, op] {
                       SavePageToBank(mainWindow, window, app, PresetPageOptions(window, op));
                     });
  }
  // Returns only after the modal window closes; the result of runModal or exec is ignored.
  if (runModal) {
    runModal(window);
  } else {
    window.exec();
  }
  return true;
}

void WriteArithmeticPreset(MainWindow& mainWindow, const PresetChoice& choice) {
  const ArithmeticPreset& preset = PresetOfPage(choice.op);
  const MainWindowControls& c = mainWindow.controls();
  const auto edit = [](QLineEdit* box, int value) { box->setText(QString::number(value)); };
  const auto check = [&preset](QCheckBox* box, QChar op) {
    box->setChecked(preset.operators.contains(op));
  };
  // In this order; 选择框_排除小数减大数 keeps what the user chose.
  edit(c.operandCount, preset.operandCount);
  check(c.add, u'+');
  check(c.subtract, u'-');
  check(c.multiply, u'*');
  check(c.divide, u'/');
  edit(c.minValue, preset.minValue);
  edit(c.maxValue, preset.maxValue);
  edit(c.maxAnswer, preset.maxAnswer);
  // The preset pages' lists hold the same items as the main window's, so the position carries over.
  c.questionCount->setCurrentIndex(choice.countIndex);
  c.questionsPerColumn->setCurrentIndex(choice.perColumnIndex);
  // The page's additions, as the preset has them; an item missing from a restored list leaves
  // no selection, which reads as the initial choice.
  c.unique->setChecked(preset.unique);
  // The preset's enum value indexes the item list, and the box item is then found by its text
  // rather than by position.
  c.carry->setCurrentIndex(c.carry->findText(CarryRuleItems()[static_cast<int>(preset.carry)]));
  c.missing->setCurrentIndex(
      c.missing->findText(MissingPartItems()[static_cast<int>(preset.missing)]));
}

ActionOutcome ApplyArithmeticPreset(MainWindow& mainWindow, QWidget* parent, AppContext& app,
                                    const PresetChoice& choice) {
  // Written first and read back, so the sheet is made from exactly what the main window's controls
  // now show, and those controls keep the preset afterwards.
  WriteArithmeticPreset(mainWindow, choice);
  ArithmeticRequest request = ReadArithmeticRequest(mainWindow);
  // Labels the request with the preset's name as its type preset.
  request.typePreset = PresetOfPage(choice.op).name;
  return GenerateArithmeticWorksheet(parent, app, request);
}

ActionOutcome GenerateSplitWorksheet(QWidget* parent, AppContext& app, const SplitRequest& request) {
  // The range box takes typed values below its spinner's bound, and no number below 2 splits into
  // two parts of at least 1: such a range is refused rather than leaving an empty worksheet.
  const Outcome<int> range = ReadNumberBox(
      request.range, {QStringLiteral("分成范围设置"), 2, std::numeric_limits<int>::max()});
  const Outcome<int> count = ReadNumberBox(request.questionCount, QuestionCountBox());
  const Outcome<int> perColumn = ReadNumberBox(request.questionsPerColumn, QuestionsPerColumnBox());
  const Outcome<void> checked = FirstFailure({&range, &count, &perColumn});
  if (!checked) {
    app.messages.Tell(parent, ActionMessage(MessageKind::Warning, checked.error()));
    return ActionOutcome::Refused;
  }

  const SheetSource source =
      SplitSheetSource(range.value(), count.value(), request.mode, perColumn.value());
  // The options are rebuilt from the same four values, so the recipe passed along matches the
  // sheet shown.
  ShowWorksheet(parent, app, source.Make(FreshSheetSeed()).value(), source, SplitTypePreset(),
                SingleSheetRecipe(SplitSheetOptions(range.value(), count.value(), request.mode,
                                                    perColumn.value())));
  return ActionOutcome::Shown;
}

ActionOutcome GenerateTypedWorksheet(QWidget* parent, AppContext& app, const TypedChoice& choice) {
  const Outcome<int> countBox = ReadNumberBox(choice.questionCount, QuestionCountBox());
  const Outcome<int> perColumnBox =
      ReadNumberBox(choice.questionsPerColumn, QuestionsPerColumnBox());
  const Outcome<void> checked = FirstFailure({&countBox, &perColumnBox});
  if (!checked) {
    app.messages.Tell(parent, ActionMessage(MessageKind::Warning, checked.error()));
    return ActionOutcome::Refused;
  }
  const int count = countBox.value();
  const int perColumn = perColumnBox.value();
  GenerationOptions options;
  options.unique = choice.unique;
  const SheetSource source =
      TypedSheetSource(*choice.type, count, options, perColumn, choice.choices);
  Outcome<Worksheet> made = source.Make(FreshSheetSeed());
  if (!made) {
    app.messages.Tell(parent, ActionMessage(MessageKind::Warning, made.error()));
    // The boxes were valid but the source could not make the sheet, for example when the type
    // cannot give the count without repeats, so the outcome is GaveUp rather than Refused.
    return ActionOutcome::GaveUp;
  }
  ShowWorksheet(parent, app, std::move(made).value(), source,
                QString::fromUtf8(choice.type->preset),
                SingleSheetRecipe(
                    TypedSheetOptions(*choice.type, count, options, perColumn, choice.choices)));
  return ActionOutcome::Shown;
}

void ConnectGradeListActions(MainWindow& mainWindow, AppContext& app, QuestionTypeRunner runModal) {
  const MainWindowControls& c = mainWindow.controls();
  // Connects seven lists, from 学龄前 through grade six; runModal is copied into each lambda, so it
  // outlives this call.
  for (ui::ListView* list :
       {c.preschool, c.gradeOne, c.gradeTwo, c.gradeThree, c.gradeFour, c.gradeFive, c.gradeSix}) {
    QObject::connect(list, &ui::ListView::rowOpened, &mainWindow,
                     [&mainWindow, &app, list, runModal] {
                       OpenQuestionType(mainWindow, *list, app, runModal);
                     });
  }
}

}  // namespace sumwick
