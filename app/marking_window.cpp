/*
 * Lets a teacher mark a recorded class set of worksheets pupil by pupil, keeps those marks in the
 * database, and turns them into statistics, exports and follow-up sheets. Choosing a set in
 * 列表_班级试卷 remakes every pupil's worksheet from its recorded seed and loads the saved marks.
 * Choosing a pupil shows one checkable button per question, kept in step with the typed wrong
 * numbers. Marks are written only in LeavePupil, which every switch, Enter, 错题重练 and closing pass
 * through; an entry that cannot be read blocks the move. Each saved change emits marksChanged,
 * which refreshes the 错题统计 tab from MarkedSheets.
 */
#include "marking_window.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "class_marks_page.h"
#include "class_set_document.h"
#include "follow_up_set.h"
#include "follow_up_sheet.h"
#include "question_numbers.h"
#include "recalled_sheet.h"
#include "sheet_code.h"
#include "ui/work_progress_dialog.h"

namespace sumwick {
namespace {

// FillSets asks the database for at most this many class sets.
constexpr int kMostSetsListed = 200;
// Question buttons per grid row; RebuildQuestions uses it for both row and column.
constexpr int kGridColumns = 4;

// Joins the numbers with single spaces, e.g. {3, 7, 12} gives "3 7 12", the form the entry's
// placeholder asks for; an empty list gives an empty string.
QString NumbersText(const std::vector<int>& numbers) {
  QStringList words;
  for (int n : numbers) words << QString::number(n);
  return words.join(u' ');
}

// A question as its button shows it: its number and its text on one line.
QString QuestionCaption(const Worksheet& sheet, int k) {
  // The prompt is used when it is set, the expression otherwise. Line breaks become spaces and
  // simplified() collapses runs of whitespace, so each button keeps to one line.
  const QuestionRecord& q = sheet.questions.At(k);
  QString text = q.prompt.isEmpty() ? q.expression : q.prompt;
  text.replace(u'\n', u' ');
  return QString::number(k) + QStringLiteral(".  ") + text.simplified();
}

// The & in a caption makes Alt plus that letter move the focus to the buddy.
QLabel* BuddyLabel(const QString& caption, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(caption, parent);
  label->setBuddy(buddy);
  return label;
}

}  // namespace

QString ScoreText(int questions, int wrong) {
  const int right = questions - wrong;
  return QStringLiteral("得分：") + QString::number(ScorePercent(right, questions)) +
         QStringLiteral("%　对") + QString::number(right) + QStringLiteral("题（共") +
         QString::number(questions) + QStringLiteral("题）");
}

MarkingWindow::MarkingWindow(Database& database, QWidget* parent, MessageSink messages,
                             Clock clock)
    : QDialog(parent), database_(database), messages_(std::move(messages)),
      clock_(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); })) {
  setWindowTitle(QStringLiteral("批改记录"));
  setObjectName(QStringLiteral("批改记录"));
  resize(960, 720);
  MarkingControls& c = controls_;

  c.sets = new QTreeWidget(this);
  c.sets->setObjectName(QStringLiteral("列表_班级试卷"));
  c.sets->setHeaderLabels({QStringLiteral("时间"), QStringLiteral("标题"), QStringLiteral("份数"),
                           QStringLiteral("已批改")});
  c.sets->setRootIsDecorated(false);
  c.sets->setMaximumHeight(150);
  c.sets->header()->resizeSection(0, 150);
  c.sets->header()->resizeSection(1, 300);

  c.tabs = new QTabWidget(this);
  auto* markingPage = new QWidget;
  c.pupils = new QTreeWidget(markingPage);
  c.pupils->setObjectName(QStringLiteral("列表_学生"));
  c.pupils->setHeaderLabels({QStringLiteral("序号"), QStringLiteral("姓名"), QStringLiteral("编号"),
                             QStringLiteral("错题"), QStringLiteral("得分")});
  c.pupils->setRootIsDecorated(false);
  c.pupils->setMinimumWidth(400);
  for (auto [column, width] : {std::pair{0, 40}, {1, 70}, {2, 80}, {3, 90}}) {
    c.pupils->header()->resizeSection(column, width);
  }

  c.wrong = new QLineEdit(markingPage);
  c.wrong->setObjectName(QStringLiteral("编辑框_错题"));
  c.wrong->setPlaceholderText(QStringLiteral("如 3 7 12，回车到下一位"));
  c.score = new QLabel(markingPage);
  c.score->setObjectName(QStringLiteral("标签_得分"));
  QFont big = c.score->font();
  big.setPointSize(big.pointSize() + 3);
  big.setBold(true);
  c.score->setFont(big);
  c.problem = new QLabel(markingPage);
  c.problem->setObjectName(QStringLiteral("标签_提示"));
  c.problem->setStyleSheet(QStringLiteral("color: #b00000"));
  c.problem->setWordWrap(true);
  c.questionArea = new QScrollArea(markingPage);
  c.questionArea->setWidgetResizable(true);
  c.questionArea->setFocusPolicy(Qt::NoFocus);

  auto* right = new QVBoxLayout;
  auto* wrongRow = new QHBoxLayout;
  wrongRow->addWidget(BuddyLabel(QStringLiteral("错题题号(&W)："), c.wrong, markingPage));
  wrongRow->addWidget(c.wrong, 1);
  right->addLayout(wrongRow);
  right->addWidget(c.score);
  right->addWidget(c.problem);
  right->addWidget(BuddyLabel(QStringLiteral("题目(&Q)：空格键或单击标出错题"), c.questionArea,
                              markingPage));
  right->addWidget(c.questionArea, 1);
  auto* left = new QVBoxLayout;
  left->addWidget(BuddyLabel(QStringLiteral("学生(&P)："), c.pupils, markingPage));
  left->addWidget(c.pupils, 1);
  auto* pageLayout = new QHBoxLayout(markingPage);
  pageLayout->addLayout(left, 2);
  pageLayout->addLayout(right, 3);
  c.tabs->addTab(markingPage, QStringLiteral("批改(&M)"));
  c.marksPage = new ClassMarksPage(c.tabs);
  c.tabs->addTab(c.marksPage, QStringLiteral("错题统计(&T)"));
  // Every saved change refreshes the statistics tab from the pupils marked so far.
  connect(this, &MarkingWindow::marksChanged, this,
          [this] { controls_.marksPage->Show(SummariseMarks(MarkedSheets())); });
  connect(c.marksPage->exportImageButton(), &QPushButton::clicked, this,
          &MarkingWindow::ExportChartsPicture);
  connect(c.marksPage->exportTableButton(), &QPushButton::clicked, this,
          &MarkingWindow::ExportTable);
  // Every export and 错题重练 asks for its file path through this one function.
  saveChooser_ = [this](const QString& suggested, const QString& filter) {
    return QFileDialog::getSaveFileName(this, QStringLiteral("导出"), suggested, filter);
  };

  c.perMistake = new QSpinBox(this);
  c.perMistake->setObjectName(QStringLiteral("数字框_每题重练"));
  // The count passed to MakeFollowUpSet, from 1 to kMostPerMistake, starting at 3.
  c.perMistake->setRange(1, kMostPerMistake);
  c.perMistake->setValue(3);
  c.perMistake->setSuffix(QStringLiteral(" 题"));
  c.retry = new QPushButton(QStringLiteral("错题重练(&R)…"), this);
  c.retry->setObjectName(QStringLiteral("按钮_错题重练"));
  // Neither button is auto-default, so Enter does not press them; Enter in 编辑框_错题 is meant for
  // NextPupil.
  c.retry->setAutoDefault(false);
  connect(c.retry, &QPushButton::clicked, this, &MarkingWindow::SaveFollowUps);

  c.close = new QPushButton(QStringLiteral("关闭"), this);
  c.close->setObjectName(QStringLiteral("按钮_关闭"));
  c.close->setAutoDefault(false);
  connect(c.close, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(BuddyLabel(QStringLiteral("班级试卷(&L)："), c.sets, this));
  layout->addWidget(c.sets);
  layout->addWidget(c.tabs, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(BuddyLabel(QStringLiteral("每题重练(&N)："), c.perMistake, this));
  bottom->addWidget(c.perMistake);
  bottom->addWidget(c.retry);
  bottom->addStretch(1);
  bottom->addWidget(c.close);
  layout->addLayout(bottom);

  // The tab order continues from 编辑框_错题 through the question buttons, which RebuildQuestions links
  // up each time it makes them.
  setTabOrder(c.sets, c.tabs);
  setTabOrder(c.tabs, c.pupils);
  setTabOrder(c.pupils, c.wrong);

  connect(c.sets, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* item, QTreeWidgetItem* previous) {
            // switching_ is set while the previous set is put back, so that change of selection by
            // the code does not run this handler again.
            if (switching_) return;
            // The shown pupil's edited marks must be saved before another set replaces them.
            if (!LeavePupil()) {
              // The shown pupil's unreadable numbers are put right first.
              switching_ = true;
              controls_.sets->setCurrentItem(previous);
              switching_ = false;
              return;
            }
            OpenSet(item);
          });
  connect(c.pupils, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* item, QTreeWidgetItem* previous) {
            if (switching_) return;
            // Row -1 means no pupil, e.g. when the list has just been cleared.
            const int row = item ? controls_.pupils->indexOfTopLevelItem(item) : -1;
            // With no previous item no pupil was shown, so there is nothing to save.
            if (previous && !LeavePupil()) {
              // Unreadable numbers stay with their pupil, to be put right.
              switching_ = true;
              controls_.pupils->setCurrentItem(previous);
              switching_ = false;
              return;
            }
            ShowPupil(row);
          });
  connect(c.wrong, &QLineEdit::textEdited, this, &MarkingWindow::WrongTyped);
  connect(c.wrong, &QLineEdit::returnPressed, this, &MarkingWindow::NextPupil);

  FillSets();
}

void MarkingWindow::FillSets() {
  // A read failure is reported and the list keeps what it showed before.
  const Outcome<std::vector<ClassSetSummary>> sets = ListClassSets(database_, kMostSetsListed);
  if (!sets) {
    messages_.Tell(this, {MessageKind::Error,
                          QStringLiteral("无法读取出题记录：") + sets.error()});
    return;
  }
  // Signals are blocked, so clearing and reselecting here never call OpenSet. After 错题重练 refills
  // the list, the open set stays current with its marks untouched.
  QSignalBlocker quiet(controls_.sets);
  controls_.sets->clear();
  for (const ClassSetSummary& set : sets.value()) {
    auto* item = new QTreeWidgetItem(controls_.sets);
    item->setText(0, set.madeAt.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    item->setText(1, set.title);
    item->setText(2, QString::number(set.sheets));
    item->setText(3, QString::number(set.marked));
    item->setData(0, Qt::UserRole, set.id);
    if (set.id == setId_) controls_.sets->setCurrentItem(item);  // filled again: still open
  }
  // With no set listed, 标签_提示 tells the teacher where a class set comes from.
  if (sets.value().empty()) {
    controls_.problem->setText(
        QStringLiteral("出题记录里还没有全班试卷：在“打印设置”的“全班试卷”中打印或保存一套后再来批改。"));
  }
}

void MarkingWindow::OpenSet(QTreeWidgetItem* item) {
  // No item, or an item without a stored id, gives 0, the value meaning no set is open.
  const qint64 id = item ? item->data(0, Qt::UserRole).toLongLong() : 0;
  // Everything is cleared before anything is read, so a failure below leaves the window showing no
  // set rather than a mix of old and new.
  setId_ = 0;
  sheets_.clear();
  marks_.clear();
  pupil_ = -1;
  {
    QSignalBlocker quiet(controls_.pupils);
    controls_.pupils->clear();
  }
  ShowPupil(-1);
  if (id == 0) return;
  // fail also emits marksChanged, so the statistics tab empties to match the cleared set.
  const auto fail = [this](const QString& why) {
    messages_.Tell(this, {MessageKind::Error, QStringLiteral("无法打开这套试卷：") + why});
    emit marksChanged();
  };
  const Outcome<std::optional<HistoryEntry>> entry = HistoryEntryOf(database_, id);
  if (!entry) return fail(entry.error());
  if (!entry.value()) return fail(QStringLiteral("出题记录里已没有它。"));
  Outcome<RecordedSource> source = SourceOfRecordedRecipe(entry.value()->recipe);
  if (!source) return fail(QStringLiteral("它的出题设置已损坏：") + source.error());
  std::vector<Worksheet> sheets;
  for (const RecordedSheet& recorded : entry.value()->sheets) {
    // Worksheets are not stored: each one is made again from the recipe's source and that pupil's
    // recorded seed.
    Outcome<Worksheet> made = source.value().source.Make(recorded.seed);
    if (!made) return fail(made.error());
    sheets.push_back(std::move(made).value());
  }
  const Outcome<std::vector<SheetMarks>> saved = MarksOfSet(database_, id);
  if (!saved) return fail(saved.error());

  // The state changes only after every read above has succeeded.
  setId_ = id;
  setTitle_ = entry.value()->title;
  sheets_ = std::move(sheets);
  marks_.assign(sheets_.size(), std::nullopt);
  for (const SheetMarks& m : saved.value()) {
    // Saved marks whose position lies outside the set are ignored; a pupil with no saved entry
    // stays nullopt and shows as 未批改.
    if (m.position >= 0 && m.position < static_cast<int>(marks_.size())) marks_[m.position] = m.wrong;
  }
  {
    // Signals stay blocked while the rows go in, so no pupil is shown until setCurrentItem below
    // selects the first row.
    QSignalBlocker quiet(controls_.pupils);
    for (size_t i = 0; i < sheets_.size(); ++i) {
      auto* row = new QTreeWidgetItem(controls_.pupils);
      row->setText(0, QString::number(i + 1));
      row->setText(1, entry.value()->sheets[i].name);
      row->setText(2, entry.value()->sheets[i].code);
      FillPupilRow(static_cast<int>(i));
    }
  }
  emit marksChanged();
  // Selecting row 0 with signals on runs the pupil handler, which shows the first pupil; its
  // previous item is null.
  if (!sheets_.empty()) controls_.pupils->setCurrentItem(controls_.pupils->topLevelItem(0));
}

void MarkingWindow::FillPupilRow(int pupil) {
  QTreeWidgetItem* row = controls_.pupils->topLevelItem(pupil);
  if (!row) return;
  // nullopt means not marked yet; an empty vector means marked with nothing wrong.
  const std::optional<std::vector<int>>& wrong = marks_[pupil];
  const int questions = sheets_[pupil].questions.Size();
  row->setText(3, wrong ? NumbersText(*wrong) : QString());
  // e.g. 20 questions with 3 wrong shows ScorePercent(17, 20) followed by %.
  row->setText(4, wrong ? QString::number(ScorePercent(questions - int(wrong->size()), questions)) +
                              u'%'
                        : QStringLiteral("未批改"));
}

void MarkingWindow::RebuildQuestions(const Worksheet& sheet) {
  // The pointers are dropped before the new buttons are collected, so none of them points into the
  // grid that setWidget is about to replace.
  controls_.questions.clear();
  auto* grid = new QWidget;
  auto* layout = new QGridLayout(grid);
  layout->setSpacing(4);
  QWidget* before = controls_.wrong;
  for (int k = 1; k <= sheet.questions.Size(); ++k) {
    auto* button = new QPushButton(QuestionCaption(sheet, k), grid);
    button->setObjectName(QStringLiteral("题目_%1").arg(k));
    button->setCheckable(true);
    button->setAutoDefault(false);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { text-align: left; padding: 3px 6px; }"
        "QPushButton:checked { background: #f4c7c3; color: #8b0000; font-weight: bold; }"));
    connect(button, &QPushButton::toggled, this, &MarkingWindow::QuestionToggled);
    // Question 6 goes to row (6-1)/4 = 1, column (6-1)%4 = 1, both counted from 0.
    layout->addWidget(button, (k - 1) / kGridColumns, (k - 1) % kGridColumns);
    controls_.questions.push_back(button);
  }
  // A stretch row below the last buttons keeps them packed at the top of the scroll area.
  layout->setRowStretch(layout->rowCount(), 1);
  controls_.questionArea->setWidget(grid);  // the old grid goes with it
  // Links the entry, each question button in order, then 每题重练, 错题重练 and 关闭.
  for (QPushButton* button : controls_.questions) {
    setTabOrder(before, button);
    before = button;
  }
  setTabOrder(before, controls_.perMistake);
  setTabOrder(controls_.perMistake, controls_.retry);
  setTabOrder(controls_.retry, controls_.close);
}

void MarkingWindow::ShowPupil(int pupil) {
  pupil_ = pupil;
  // A freshly shown pupil counts as unedited, so only typing, a toggled button or Enter makes
  // LeavePupil save.
  edited_ = false;
  controls_.problem->clear();
  // Out of range, -1 included: an empty, disabled entry and no question buttons.
  if (pupil < 0 || pupil >= static_cast<int>(sheets_.size())) {
    controls_.wrong->clear();
    controls_.wrong->setEnabled(false);
    controls_.score->clear();
    RebuildQuestions(Worksheet{});
    return;
  }
  controls_.wrong->setEnabled(true);
  RebuildQuestions(sheets_[pupil]);
  // An unmarked pupil starts with no wrong numbers, and the score counts every question right.
  const std::vector<int> wrong = marks_[pupil].value_or(std::vector<int>{});
  controls_.wrong->setText(NumbersText(wrong));
  // Selected so that typing replaces the shown numbers.
  controls_.wrong->selectAll();
  for (int n : wrong) {
    // Blocked so that restoring the saved marks does not run QuestionToggled and count the pupil
    // as edited.
    QSignalBlocker quiet(controls_.questions[n - 1]);
    controls_.questions[n - 1]->setChecked(true);
  }
  ShowScore(wrong);
}

void MarkingWindow::ShowScore(const std::vector<int>& wrong) {
  // Uses the shown pupil's question count; every caller runs it with pupil_ in range.
  controls_.score->setText(
      ScoreText(sheets_[pupil_].questions.Size(), static_cast<int>(wrong.size())));
}

void MarkingWindow::WrongTyped() {
  if (pupil_ < 0) return;
  // Set even when the text cannot be read, so LeavePupil reads it again and refuses to move on.
  edited_ = true;
  const Outcome<std::vector<int>> read =
      ReadQuestionNumbers(controls_.wrong->text(), sheets_[pupil_].questions.Size());
  // An unreadable entry shows the reason and leaves the buttons and score as they were.
  if (!read) {
    controls_.problem->setText(read.error());
    return;
  }
  controls_.problem->clear();
  for (size_t i = 0; i < controls_.questions.size(); ++i) {
    QSignalBlocker quiet(controls_.questions[i]);
    // binary_search requires read.value() in ascending order; question i+1 is checked exactly when
    // its number was typed.
    controls_.questions[i]->setChecked(std::ranges::binary_search(read.value(), int(i) + 1));
  }
  ShowScore(read.value());
}

void MarkingWindow::QuestionToggled() {
  if (pupil_ < 0) return;
  edited_ = true;
  // The buttons lead here: the numbers are rebuilt in ascending order from the checked ones, e.g.
  // checking 7 and then 3 gives "3 7". setText does not emit textEdited, so WrongTyped does not
  // run.
  std::vector<int> wrong;
  for (size_t i = 0; i < controls_.questions.size(); ++i) {
    if (controls_.questions[i]->isChecked()) wrong.push_back(int(i) + 1);
  }
  controls_.wrong->setText(NumbersText(wrong));
  controls_.problem->clear();
  ShowScore(wrong);
}

bool MarkingWindow::LeavePupil() {
  // No pupil, or nothing changed since the pupil was shown, means there is nothing to save and
  // leaving is allowed.
  if (pupil_ < 0 || !edited_) return true;
  const Outcome<std::vector<int>> read =
      ReadQuestionNumbers(controls_.wrong->text(), sheets_[pupil_].questions.Size());
  // Text that cannot be read blocks leaving and puts the focus back on the entry.
  if (!read) {
    controls_.problem->setText(read.error());
    controls_.wrong->setFocus();
    return false;
  }
  // Saved with the clock's time; only after the database accepts it are the in-memory marks, the
  // row and the set's 已批改 count updated.
  const Outcome<void> saved =
      SaveMarks(database_, setId_, {pupil_, read.value(), clock_()});
  if (!saved) {
    messages_.Tell(this, {MessageKind::Error,
                          QStringLiteral("第%1位学生的批改没有保存：").arg(pupil_ + 1) +
                              saved.error()});
    // The pupil stays shown with the entry as typed, and edited_ stays set.
    return false;
  }
  marks_[pupil_] = read.value();
  edited_ = false;
  FillPupilRow(pupil_);
  // The 已批改 count is recounted from every pupil with saved marks, those with nothing wrong
  // included.
  if (QTreeWidgetItem* set = controls_.sets->currentItem()) {
    set->setText(3, QString::number(std::ranges::count_if(
                        marks_, [](const auto& m) { return m.has_value(); })));
  }
  emit marksChanged();
  return true;
}

void MarkingWindow::NextPupil() {
  if (pupil_ < 0) return;
  edited_ = true;  // Enter confirms the pupil's marks, none wrong included
  // On the last pupil there is no next row: the marks are saved and the same pupil is shown again
  // from them.
  if (pupil_ + 1 >= static_cast<int>(sheets_.size())) {
    if (LeavePupil()) ShowPupil(pupil_);
    return;
  }
  const int leaving = pupil_;
  // Moving runs the pupil handler, which saves through LeavePupil; when that refuses, the
  // selection goes back and pupil_ stays at leaving.
  controls_.pupils->setCurrentItem(controls_.pupils->topLevelItem(pupil_ + 1));
  controls_.wrong->setFocus();
  // The next pupil's numbers are selected only when the move happened; otherwise the faulty text
  // stays for correcting.
  if (pupil_ != leaving) controls_.wrong->selectAll();
}

std::vector<MarkedSheet> MarkingWindow::MarkedSheets() const {
  std::vector<MarkedSheet> marked;
  for (size_t i = 0; i < sheets_.size(); ++i) {
    // Unmarked pupils are left out; pupils marked with nothing wrong are kept.
    if (marks_[i]) marked.push_back({sheets_[i], *marks_[i]});
  }
  return marked;
}

void MarkingWindow::SaveFile(const QString& suffix, const QString& filter, const QString& what,
                             const std::function<bool(QIODevice&)>& write) {
  // An untitled set is called 全班 in the suggested file name.
  const QString title = setTitle_.isEmpty() ? QStringLiteral("全班") : setTitle_;
  QString path = saveChooser_(
      QDir::home().filePath(title + QStringLiteral(" 错题统计.") + suffix), filter);
  // An empty path means the chooser was cancelled, and nothing is written.
  if (path.isEmpty()) return;
  // The suffix is added only when missing, compared case-insensitively: "a.PNG" is kept, "marks"
  // becomes "marks.png".
  if (!path.endsWith(u'.' + suffix, Qt::CaseInsensitive)) path += u'.' + suffix;
  QSaveFile file(path);
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed open,
  // write or commit leaves any existing file as it was.
  if (!file.open(QIODevice::WriteOnly) || !write(file) || !file.commit()) {
    messages_.Tell(this, {MessageKind::Error,
                          what + QStringLiteral("没有导出：无法写入“") +
                              QDir::toNativeSeparators(path) + QStringLiteral("”（") +
                              file.errorString() + QStringLiteral("）。")});
  }
}

void MarkingWindow::ExportChartsPicture() {
  const QImage picture = controls_.marksPage->ChartsPicture();
  SaveFile(QStringLiteral("png"), QStringLiteral("PNG 图片 (*.png)"), QStringLiteral("图片"),
           [&picture](QIODevice& file) { return picture.save(&file, "PNG"); });
}

void MarkingWindow::ExportTable() {
  // Exports the marks the statistics tab currently shows.
  const QByteArray table = MarksTableCsv(controls_.marksPage->shown());
  SaveFile(QStringLiteral("csv"), QStringLiteral("CSV 表格 (*.csv)"), QStringLiteral("表格"),
           [&table](QIODevice& file) { return file.write(table) == table.size(); });
}

void MarkingWindow::SaveFollowUps() {
  if (!LeavePupil()) return;  // the shown pupil's numbers are put right first
  const auto refuse = [this](const QString& why) {
    messages_.Tell(this, {MessageKind::Warning, why});
  };
  // refuse returns nothing, so return refuse(...) both warns and ends the call.
  if (setId_ == 0)
    return refuse(QStringLiteral("请先在“班级试卷”中选一套试卷，批改后再做错题重练。"));
  std::vector<MarkedCode> marked;
  for (size_t i = 0; i < sheets_.size(); ++i) {
    // Each marked pupil is identified by the 编号 column of their row; unmarked pupils are left out.
    if (marks_[i]) marked.push_back({controls_.pupils->topLevelItem(int(i))->text(2), *marks_[i]});
  }
  if (marked.empty()) {
    return refuse(
        QStringLiteral("这套试卷还没有批改任何学生：先在“批改”页输入每位学生的错题题号。"));
  }
  // When every marked pupil got everything right, there is nothing to practise.
  if (std::ranges::all_of(marked, [](const MarkedCode& m) { return m.wrong.empty(); })) {
    return refuse(QStringLiteral("已批改的学生都没有做错的题，不需要错题重练。"));
  }
  const QString title = setTitle_.isEmpty() ? QStringLiteral("全班") : setTitle_;
  QString path = saveChooser_(QDir::home().filePath(title + QStringLiteral(" 错题重练.pdf")),
                              QStringLiteral("PDF 文件 (*.pdf)"));
  if (path.isEmpty()) return;
  // ".pdf" is added when missing, compared case-insensitively.
  if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");

  // A progress dialog with a single step, covering the layout of the PDF.
  ui::WorkProgressDialog progress(this, QStringLiteral("错题重练"), 1);
  const auto fail = [&](const QString& why) {
    progress.Close();
    // A run the user cancelled is not reported as an error.
    if (!progress.cancelled()) messages_.Tell(this, {MessageKind::Error, why});
  };
  const auto notWritten = [&](const QSaveFile& file) {
    fail(QStringLiteral("错题重练没有保存：无法写入“") + QDir::toNativeSeparators(path) +
         QStringLiteral("”（") + file.errorString() + QStringLiteral("）。"));
  };
  const Outcome<FollowUpSet> set =
      MakeFollowUpSet(database_, marked, controls_.perMistake->value(), FreshSheetSeed());
  if (!set) return fail(QStringLiteral("无法生成错题重练：") + set.error());
  const QDateTime now = clock_();
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return notWritten(file);
  // Written into the QSaveFile and committed only after success, so a failed layout leaves no
  // partial PDF at the path.
  const Outcome<void> written = ExportClassSetPdf(
      set.value().sheets, WorksheetStyle{},
      ClassSetOptions{1, true, progress.Step(0, QStringLiteral("正在排版……"))}, now, file);
  if (!written) return fail(QStringLiteral("无法生成错题重练：") + written.error());
  if (!file.commit()) return notWritten(file);
  progress.Close();

  // Each follow-up has a recipe of its own (its pupil's wrong questions): one entry each.
  const std::vector<ClassSheet>& sheets = set.value().sheets;
  for (size_t i = 0; i < sheets.size(); ++i) {
    HistoryEntry entry;
    entry.madeAt = now;
    entry.title = QStringLiteral("错题重练：") + title;
    entry.recipe = set.value().recipes[i];
    entry.action = SheetAction::SavedToFile;
    entry.sheets.push_back({sheets[i].code, sheets[i].worksheet.seed, sheets[i].name});
    // Stops at the first failed record: the PDF is already saved, so this is only a warning, and
    // the entries after it stay unrecorded.
    if (const Outcome<qint64> recorded = RecordHistory(database_, entry); !recorded) {
      messages_.Tell(this,
                     {MessageKind::Warning,
                      QStringLiteral("错题重练已保存，但没有全部记入出题记录：") + recorded.error(),
                      QStringLiteral("没有记入的编号无法用来重新打印。")});
      return;
    }
  }
  // Refilled so the new 错题重练 entries are listed; the open set stays selected, since the refill
  // blocks signals.
  FillSets();
  messages_.Tell(
      this, {MessageKind::Information, QStringLiteral("已为 ") + QString::number(sheets.size()) +
                                           QStringLiteral(" 位学生生成错题重练，保存在“") +
                                           QDir::toNativeSeparators(path) + QStringLiteral("”。")});
}

// accept and reject both end here, so 关闭, Esc and the title bar's close button all save the shown
// pupil first.
void MarkingWindow::done(int result) {
  if (!LeavePupil()) {
    // Numbers that cannot be read are kept for putting right, unless the teacher drops them.
    const Message drop(MessageKind::Warning,
                       QStringLiteral("第%1位学生的错题题号无法读取，不保存就关闭吗？").arg(pupil_ + 1),
                       controls_.problem->text());
    // Declining keeps the window open with the entry as typed.
    if (!messages_.Ask(this, drop)) return;
  }
  // Reached after a successful save, or once the teacher agrees to drop the unreadable numbers.
  QDialog::done(result);
}

}  // namespace sumwick
