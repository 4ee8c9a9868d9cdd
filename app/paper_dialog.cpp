/*
 * Builds and runs the dialog that edits a paper recipe: a title, a grade and an ordered list of
 * sections. Each section is held as command-line style arguments that ParseSectionArguments reads
 * back. The layout is sized from the catalogue, so there are as many choice rows as the type with
 * the most choices needs. Changing the source refills the types, and changing the type refills the
 * choice rows and shows or hides them. Adding, moving, removing or recounting edits sections_ and
 * ends in ShowSections, which redraws the list and the total, while done refuses acceptance until
 * the recipe is complete.
 */
#include "paper_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "integer_reading.h"
#include "options_source.h"
#include "question_catalogue.h"
#include "ui/controls.h"
#include "ui/window_builder.h"
#include "window_sheet_options.h"

namespace sumwick {

using namespace ui;

namespace {

// The first item of the list of where a section comes from; the grades follow it.
const QString kArithmeticSource = QStringLiteral("四则运算");

// The most own choices any type has: the dialog has that many rows for them.
int MostTypeChoices() {
  // Scans every catalogue type; with an empty catalogue the result is 0 and the group box has no
  // choice rows.
  size_t most = 0;
  for (const QuestionTypeRule& type : QuestionCatalogue()) most = std::max(most, type.choices.size());
  return static_cast<int>(most);
}

WindowLayout PaperDialogLayout(const QString& windowTitle, PaperDialogControls& c) {
  const int choiceRows = MostTypeChoices();
  // The group has a fixed 64 pixels for its frame and first row, plus 28 for each choice row. For
  // 3 rows that is 64+84=148, so the list starts at 56+148=204 and the window is 204+312=516 high.
  const int groupHeight = 64 + 28 * choiceRows;
  const int listTop = 56 + groupHeight;
  WindowLayout layout;
  layout.title = windowTitle;
  layout.outerSize = QSize(640, listTop + 312);
  // The source combo lists 四则运算 first and the grades after it, so a source index i above 0 means
  // grade i-1; the constructor and FillTypes rely on this offset.
  QStringList sources{kArithmeticSource};
  sources += GradeNames();
  layout.controls = {
      Label("标签_标题", Window(), {16, 16, 40, 24}, "标题"),
      Edit("编辑框_标题", Window(), {56, 18, 280, 20}, InputRule::Free, "").Into(c.title),
      Label("标签_年级", Window(), {360, 16, 40, 24}, "年级"),
      Combo("组合框_年级", Window(), {400, 18, 96, 20}, GradeNames(), 2).Into(c.grade),
      GroupBox("分组框_添加部分", Window(), {8, 48, 624, groupHeight}, "添加一部分"),
      Label("标签_部分来源", In("分组框_添加部分"), {8, 24, 40, 24}, "来自"),
      Combo("组合框_部分来源", In("分组框_添加部分"), {48, 26, 80, 20}, sources, 2)
          .Into(c.sectionSource),
      Label("标签_部分题型", In("分组框_添加部分"), {144, 24, 40, 24}, "题型"),
      Combo("组合框_部分题型", In("分组框_添加部分"), {184, 26, 240, 20}, {}, -1)
          .Into(c.sectionType),
      Label("标签_部分题数", In("分组框_添加部分"), {440, 24, 40, 24}, "题数"),
      Edit("编辑框_部分题数", In("分组框_添加部分"), {480, 26, 40, 20}, InputRule::Digits, "20")
          .Spinner(QuestionCountBox().low, QuestionCountBox().high)
          .Into(c.sectionCount),
      Button("按钮_添加部分", In("分组框_添加部分"), {536, 20, 80, 32}, "添加(&A)").Into(c.add),
      List("超级列表框_部分", Window(), {8, listTop, 520, 200},
           {{"序号", 40}, {"题型", 190}, {"题数", 50}, {"选项", 230}})
          .Into(c.sections),
      Button("按钮_上移", Window(), {544, listTop, 80, 32}, "上移(&U)").Into(c.up),
      Button("按钮_下移", Window(), {544, listTop + 40, 80, 32}, "下移(&W)").Into(c.down),
      Button("按钮_删除部分", Window(), {544, listTop + 80, 80, 32}, "删除(&R)").Into(c.remove),
      Button("按钮_改题数", Window(), {544, listTop + 120, 80, 32}, "改题数(&C)").Into(c.setCount),
      Label("标签_题数合计", Window(), {16, listTop + 208, 240, 24}, "共 0 题").Into(c.total),
      Button("按钮_确定", Window(), {456, listTop + 232, 80, 32}, "确定").Into(c.ok),
      Button("按钮_取消", Window(), {544, listTop + 232, 80, 32}, "取消").Into(c.cancel),
  };
  // Sized before the loop so the slots handed to Into stay in place while controls are added.
  // Choice row i sits at y=56+28*i in the group, so row 0 is just under the source, type and count
  // row.
  c.choiceLabels.assign(static_cast<size_t>(choiceRows), nullptr);
  c.choices.assign(static_cast<size_t>(choiceRows), nullptr);
  for (int i = 0; i < choiceRows; ++i) {
    const int y = 56 + 28 * i;
    const QString n = QString::number(i + 1);
    layout.controls << Label("标签_选项" + n, In("分组框_添加部分"), {8, y, 112, 24}, "")
                           .Into(c.choiceLabels[static_cast<size_t>(i)])
                    << Combo("组合框_选项" + n, In("分组框_添加部分"), {120, y + 2, 200, 20}, {},
                             -1)
                           .Into(c.choices[static_cast<size_t>(i)]);
  }
  return layout;
}

// What a section's row shows: its type, its count and its choices.
struct SectionText {
  QString type;
  int count = 0;
  QString choices;
};

SectionText DescribeSection(const QStringList& arguments) {
  // The row is described from the options parsed out of the stored arguments, not from the raw
  // strings.
  const SheetCommand command = ParseSectionArguments(arguments);
  const SheetOptions& o = command.options;
  SectionText text;
  text.count = o.arithmetic.questionCount;
  // A section naming a catalogue type shows that type's title and chosen items; anything else is
  // described as a four-operations section.
  if (const QuestionTypeRule* type = FindQuestionType(o.typeName)) {
    text.type = QString::fromUtf8(type->title);
    QStringList chosen;
    // Pairs the type's choices with the stored indices position by position and stops at the
    // shorter list. An index outside a choice's items is left out, and the rest are joined with
    // "，", e.g. "难度：简单，…".
    for (size_t i = 0; i < type->choices.size() && i < o.typeChoices.size(); ++i) {
      const TypeChoice& choice = type->choices[i];
      const int item = o.typeChoices[i];
      if (item >= 0 && static_cast<size_t>(item) < choice.items.size())
        chosen << QString::fromUtf8(choice.label) + QStringLiteral("：") +
                      QString::fromUtf8(choice.items[static_cast<size_t>(item)]);
    }
    text.choices = chosen.join(QStringLiteral("，"));
  } else {
    const ArithmeticSettings& a = o.arithmetic;
    text.type = kArithmeticSource;
    QString ops = a.operators;
    ops.replace(u'*', u'×').replace(u'/', u'÷');
    text.choices = QString::number(a.operandCount) + QStringLiteral("元 ") + ops +
                   QStringLiteral(" ") + QString::number(a.minValue) + QStringLiteral("到") +
                   QString::number(a.maxValue);
  }
  return text;
}

const QuestionTypeRule* TypeOfRow(const QComboBox* box) {
  // FillTypes stores each type item's preset under UserRole+1. The single 四则运算 item has none, so
  // it gives null, as does a combo with no current item.
  const QString preset = box->currentData(Qt::UserRole + 1).toString();
  return preset.isEmpty() ? nullptr : FindQuestionType(preset);
}

}  // namespace

PaperDialog::PaperDialog(const QString& windowTitle, const PaperRecipe& recipe,
                         ArithmeticRequest arithmetic, QWidget* parent, MessageSink messages)
    : QDialog(parent), arithmetic_(std::move(arithmetic)), messages_(std::move(messages)),
      sections_(recipe.sections) {
  BuildWindow(this, PaperDialogLayout(windowTitle, controls_));
  PaperDialogControls& c = controls_;
  c.title->setMaxLength(kMostRecipeTitleLength);
  c.title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);  // a line of text, not a number
  c.title->setText(recipe.title);
  c.grade->setCurrentIndex(recipe.grade);
  // The source list is one ahead of the grade list because 四则运算 comes first, so the section source
  // opens on the recipe's own grade.
  c.sectionSource->setCurrentIndex(recipe.grade + 1);
  // Filled once by hand before the signals are connected, so the type and choice rows match the
  // opening source.
  FillTypes();
  connect(c.sectionSource, &QComboBox::currentIndexChanged, this, &PaperDialog::FillTypes);
  connect(c.sectionType, &QComboBox::currentIndexChanged, this, &PaperDialog::FillChoices);
  connect(c.add, &QPushButton::clicked, this, &PaperDialog::AddSection);
  connect(c.up, &QPushButton::clicked, this, [this] { MoveSection(-1); });
  connect(c.down, &QPushButton::clicked, this, [this] { MoveSection(+1); });
  connect(c.remove, &QPushButton::clicked, this, &PaperDialog::RemoveSection);
  connect(c.setCount, &QPushButton::clicked, this, &PaperDialog::SetSectionCount);
  connect(c.ok, &QPushButton::clicked, this, &QDialog::accept);
  // Enter anywhere in the dialog saves the paper, as in any dialog of the desktop.
  c.ok->setDefault(true);
  connect(c.cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Selects the first section when the recipe has any; -1 leaves nothing selected.
  ShowSections(sections_.empty() ? -1 : 0);
  c.title->setFocus();
}

void PaperDialog::FillTypes() {
  QComboBox* types = controls_.sectionType;
  // The blocker keeps clear and addItem from firing currentIndexChanged, which would run
  // FillChoices on a half-filled list. FillChoices is called once at the end instead.
  const QSignalBlocker quiet(types);
  types->clear();
  const int source = controls_.sectionSource->currentIndex();
  // Source 0 is 四则运算: one item with no preset, which TypeOfRow turns into null and AddSection into
  // the arithmetic settings.
  if (source == 0) {
    types->addItem(QStringLiteral("按“四则运算”页的设置"));
  } else {
    for (const QuestionTypeRule* type : TypesOfGrade(source - 1)) {
      types->addItem(QString::number(type->gradeRow) + QStringLiteral(" ") +
                     QString::fromUtf8(type->title));
      types->setItemData(types->count() - 1, QString::fromUtf8(type->preset), Qt::UserRole + 1);
    }
  }
  // Picks the first type; the index is -1 only when a grade has no types.
  types->setCurrentIndex(types->count() > 0 ? 0 : -1);
  FillChoices();
}

void PaperDialog::FillChoices() {
  const QuestionTypeRule* type = TypeOfRow(controls_.sectionType);
  // Rows past the type's own choices are cleared and hidden, and so are all rows for 四则运算. Rows in
  // use take the choice's label, its items and its initial index.
  const size_t own = type == nullptr ? 0 : type->choices.size();
  for (size_t i = 0; i < controls_.choices.size(); ++i) {
    QComboBox* box = controls_.choices[i];
    QLabel* label = controls_.choiceLabels[i];
    box->clear();
    const bool used = i < own;
    box->setVisible(used);
    label->setVisible(used);
    if (!used) continue;
    const TypeChoice& choice = type->choices[i];
    label->setText(QString::fromUtf8(choice.label));
    for (const char* item : choice.items) box->addItem(QString::fromUtf8(item));
    box->setCurrentIndex(choice.initial);
  }
}

std::optional<int> PaperDialog::ReadCount() {
  const NumberBox box{QStringLiteral("题数"), QuestionCountBox().low, QuestionCountBox().high};
  // Reads the count box within QuestionCountBox's bounds. On a bad value the warning text comes
  // from ReadNumberBox, and callers stop on the empty result.
  const Outcome<int> count = ReadNumberBox(controls_.sectionCount->text(), box);
  if (!count) {
    messages_.Tell(this, {MessageKind::Warning, count.error()});
    return std::nullopt;
  }
  return count.value();
}

void PaperDialog::AddSection() {
  // Checked before the count is read, so a full paper warns about the limit only.
  if (static_cast<int>(sections_.size()) >= kMostRecipeSections) {
    messages_.Tell(this, {MessageKind::Warning,
                          QStringLiteral("一份试卷最多 ") + QString::number(kMostRecipeSections) +
                              QStringLiteral(" 个部分。")});
    return;
  }
  const std::optional<int> count = ReadCount();
  if (!count) return;
  SheetOptions options;
  if (const QuestionTypeRule* type = TypeOfRow(controls_.sectionType)) {
    // Builds the same arguments a command line would give, so the section is kept in the form
    // ParseSectionArguments reads back. Each type choice is passed as key=index, such as "--option
    // key=2".
    QStringList arguments{QStringLiteral("--preset"), QString::fromUtf8(type->preset),
                          QStringLiteral("--count"), QString::number(*count)};
    // A typed page leaves out repeated questions unless told otherwise.
    if (type->page == TypePage::Output) arguments << QStringLiteral("--unique");
    for (size_t i = 0; i < type->choices.size(); ++i) {
      arguments << QStringLiteral("--option")
                << QString::fromUtf8(type->choices[i].key) + QStringLiteral("=") +
                       QString::number(std::max(0, controls_.choices[i]->currentIndex()));
    }
    const SheetCommand command = ParseSectionArguments(arguments);
    if (!command.error.isEmpty()) {
      messages_.Tell(this, {MessageKind::Warning, command.error});
      return;
    }
    options = command.options;
  } else {
    // The four-operations page's texts are read as the main window holds them. The count box's
    // number replaces their question count before the check.
    Outcome<ArithmeticSettings> settings = ReadArithmeticSettings(arithmetic_.texts);
    if (settings) settings.value().questionCount = *count;
    const Outcome<void> checked =
        settings ? CheckArithmeticSettings(settings.value()) : settings.failure();
    if (!checked) {
      messages_.Tell(this, {MessageKind::Warning,
                            QStringLiteral("“四则运算”页的设置不能出题：") + checked.error()});
      return;
    }
    GenerationOptions generation;
    generation.subtractionsLast = arithmetic_.subtractionsLast;
    generation.unique = arithmetic_.unique;
    generation.carry = arithmetic_.carry;
    generation.missing = arithmetic_.missing;
    const Outcome<int> perColumn =
        ReadNumberBox(arithmetic_.questionsPerColumn, QuestionsPerColumnBox());
    options = ArithmeticSheetOptions(settings.value(), generation,
                                     perColumn ? perColumn.value() : 25);
  }
  // Resolves the options to a sheet source before storing them, so a section that cannot give a
  // sheet is refused here rather than at 确定.
  const Outcome<SheetSource> source = SheetSourceOf(options);
  if (!source) {
    messages_.Tell(this, {MessageKind::Warning, source.error()});
    return;
  }
  // The section is stored as arguments rebuilt from the options, the same form that
  // SetSectionCount and DescribeSection parse.
  sections_.push_back(SectionArguments(options));
  ShowSections(static_cast<int>(sections_.size()) - 1);
}

void PaperDialog::MoveSection(int step) {
  const int row = controls_.sections->SelectedRow();
  const int to = row + step;
  // Nothing happens with no selection or at either end of the list. Otherwise the two sections
  // swap, and the selection follows the moved one.
  if (row < 0 || to < 0 || to >= static_cast<int>(sections_.size())) return;
  std::swap(sections_[static_cast<size_t>(row)], sections_[static_cast<size_t>(to)]);
  ShowSections(to);
}

void PaperDialog::RemoveSection() {
  const int row = controls_.sections->SelectedRow();
  if (row < 0 || row >= static_cast<int>(sections_.size())) return;
  sections_.erase(sections_.begin() + row);
  // Keeps the selection on the same row, or on the new last row when the last was removed. With
  // none left this is -1 and nothing is selected.
  ShowSections(std::min(row, static_cast<int>(sections_.size()) - 1));
}

void PaperDialog::SetSectionCount() {
  const int row = controls_.sections->SelectedRow();
  if (row < 0 || row >= static_cast<int>(sections_.size())) return;
  const std::optional<int> count = ReadCount();
  if (!count) return;
  // Only the count changes: the stored arguments are parsed, their question count replaced and the
  // arguments rebuilt, keeping the type and its choices.
  SheetCommand command = ParseSectionArguments(sections_[static_cast<size_t>(row)]);
  if (!command.error.isEmpty()) return;  // a section is only ever held as read back
  command.options.arithmetic.questionCount = *count;
  sections_[static_cast<size_t>(row)] = SectionArguments(command.options);
  ShowSections(row);
}

void PaperDialog::ShowSections(int selected) {
  ListView* list = controls_.sections;
  list->clear();
  for (const QStringList& section : sections_) {
    const SectionText text = DescribeSection(section);
    const int row = list->AddRow();
    list->SetCellText(row, 0, QString::number(row + 1));
    list->SetCellText(row, 1, text.type);
    list->SetCellText(row, 2, QString::number(text.count));
    list->SetCellText(row, 3, text.choices);
  }
  // The selection is restored after clear; out-of-range values such as -1 select nothing.
  if (selected >= 0 && selected < list->topLevelItemCount())
    list->setCurrentItem(list->topLevelItem(selected));
  controls_.total->setText(QStringLiteral("共 ") + QString::number(QuestionCount()) +
                           QStringLiteral(" 题"));
}

int PaperDialog::QuestionCount() const {
  int total = 0;
  // The total parses each section again, so sections of 20 and 15 questions show "共 35 题".
  for (const QStringList& section : sections_) total += DescribeSection(section).count;
  return total;
}

PaperRecipe PaperDialog::Recipe() const {
  PaperRecipe recipe;
  // The title is trimmed, so a title of only spaces counts as empty in done.
  recipe.title = controls_.title->text().trimmed();
  recipe.grade = controls_.grade->currentIndex();
  recipe.sections = sections_;
  return recipe;
}

void PaperDialog::done(int result) {
  // Only acceptance is checked; reject and closing always go through. The first problem found is
  // told, and returning before QDialog::done leaves the dialog open.
  if (result == QDialog::Accepted) {
    const PaperRecipe recipe = Recipe();
    QString problem;
    if (recipe.title.isEmpty()) {
      problem = QStringLiteral("请填写试卷的“标题”（1 到 ") +
                QString::number(kMostRecipeTitleLength) + QStringLiteral(" 个字）。");
    } else if (recipe.sections.empty()) {
      problem = QStringLiteral("试卷还没有题：请选好题型和题数，按“添加”加上至少一部分。");
    } else if (const Outcome<SheetSource> source = RecipeSource(recipe); !source) {
      problem = source.error();
    }
    if (!problem.isEmpty()) {
      messages_.Tell(this, {MessageKind::Warning, problem});
      return;
    }
  }
  QDialog::done(result);
}

}  // namespace sumwick
