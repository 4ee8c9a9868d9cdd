#pragma once

#include <QDateTime>
#include <QDialog>
#include <functional>
#include <optional>
#include <vector>

#include "class_marks.h"
#include "message_sink.h"
#include "storage/database.h"
#include "storage/marks.h"
#include "worksheet.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace sumwick {

class ClassMarksPage;

// The controls of the window "批改记录" that its code and its tests reach.
struct MarkingControls {
  QTreeWidget* sets = nullptr;    // the class sets of the history: 时间, 标题, 份数, 已批改
  QTabWidget* tabs = nullptr;     // 批改, and what the class gets wrong
  QTreeWidget* pupils = nullptr;  // 序号, 姓名, 编号, 错题, 得分
  QLineEdit* wrong = nullptr;     // the numbers of the current pupil's wrong questions
  QLabel* score = nullptr;        // "得分：85%　对17题（共20题）"
  QLabel* problem = nullptr;      // what is wrong with the typed numbers
  QScrollArea* questionArea = nullptr;
  std::vector<QPushButton*> questions;  // the current pupil's sheet, one checkable button each
  ClassMarksPage* marksPage = nullptr;  // 错题统计
  QSpinBox* perMistake = nullptr;       // 每题重练: new questions for each wrong one
  QPushButton* retry = nullptr;         // 错题重练…
  QPushButton* close = nullptr;
};

// "批改记录": the teacher picks a class set of the history and, pupil by pupil, types the numbers
// of the questions answered wrongly ("3 7 12", Enter goes to the next pupil) or clicks them in a
// grid of the pupil's sheet, regenerated from the history. The score follows as it is typed. A
// pupil's marks are saved in one transaction when the teacher leaves the pupil (Enter, another
// row, another set, closing the window): a crash loses at most the pupil being marked.
class MarkingWindow : public QDialog {
  Q_OBJECT
 public:
  using Clock = std::function<QDateTime()>;

  MarkingWindow(Database& database, QWidget* parent = nullptr, MessageSink messages = {},
                Clock clock = {});

  const MarkingControls& controls() const { return controls_; }
  // The sheets of the open set (in the history's order) and their marks (none: not marked).
  const std::vector<Worksheet>& sheets() const { return sheets_; }
  const std::vector<std::optional<std::vector<int>>>& marks() const { return marks_; }
  qint64 openSetId() const { return setId_; }

  // The marked sheets of the open set, for what the class gets wrong.
  std::vector<MarkedSheet> MarkedSheets() const;

  // "导出图片…" and "导出表格…" on the page 错题统计: the charts as a PNG picture, the tables as
  // CSV (UTF-8 with a byte-order mark, which spreadsheet programs need to read Chinese). Nothing
  // is replaced unless all of it was written; a failure is told.
  void ExportChartsPicture();
  void ExportTable();
  // Asks where to save: a file name, empty when the user cancels. A file dialog unless replaced
  // (tests replace it); `suggested` is the name it opens on.
  using SaveChooser = std::function<QString(const QString& suggested, const QString& filter)>;
  void SetSaveChooser(SaveChooser chooser) { saveChooser_ = std::move(chooser); }

  // "错题重练…": a follow-up sheet for each marked pupil with something wrong (each wrong
  // question's type and difficulties again, 每题重练 new questions each, the pupil's name in the
  // header), all as one PDF with answer pages, saved where the teacher chooses. Each follow-up
  // is recorded in the history, so that its code brings it back.
  void SaveFollowUps();

 signals:
  // A pupil's marks were saved, or another set was opened.
  void marksChanged();

 public slots:
  void done(int result) override;

 private:
  void FillSets();
  void OpenSet(QTreeWidgetItem* item);
  void ShowPupil(int pupil);
  // Saves the shown pupil's marks when they were changed (or confirmed by Enter); false when the
  // typed numbers cannot be read or the save failed (the teacher is told).
  bool LeavePupil();
  void WrongTyped();
  void QuestionToggled();
  void NextPupil();
  void ShowScore(const std::vector<int>& wrong);
  void FillPupilRow(int pupil);
  void RebuildQuestions(const Worksheet& sheet);
  void SaveFile(const QString& suffix, const QString& filter, const QString& what,
                const std::function<bool(QIODevice&)>& write);

  Database& database_;
  MessageSink messages_;
  Clock clock_;
  SaveChooser saveChooser_;
  MarkingControls controls_;
  QString setTitle_;
  qint64 setId_ = 0;
  std::vector<Worksheet> sheets_;
  std::vector<std::optional<std::vector<int>>> marks_;
  int pupil_ = -1;      // the shown pupil
  bool edited_ = false;  // the shown pupil's marks were typed, clicked or confirmed
  bool switching_ = false;
};

// "95%　对19题（共20题）".
QString ScoreText(int questions, int wrong);

}  // namespace sumwick
