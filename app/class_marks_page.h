#pragma once

#include <QWidget>

#include "class_marks.h"

class QChart;
class QChartView;
class QLabel;
class QPushButton;
class QTableWidget;

namespace sumwick {

// The page "错题统计" of the window "批改记录": what a class gets wrong, as two charts (the error
// rate of each difficulty and question type as horizontal bars labelled "退位减法 42%", and the
// pupils in each score band) and as the same numbers in two tables.
class ClassMarksPage : public QWidget {
  Q_OBJECT
 public:
  explicit ClassMarksPage(QWidget* parent = nullptr);

  void Show(const ClassMarks& marks);
  const ClassMarks& shown() const { return marks_; }

  QChart* mistakesChart() const { return mistakesChart_; }
  QChart* scoresChart() const { return scoresChart_; }
  QTableWidget* mistakesTable() const { return mistakesTable_; }
  QTableWidget* scoresTable() const { return scoresTable_; }
  QPushButton* exportImageButton() const { return exportImage_; }
  QPushButton* exportTableButton() const { return exportTable_; }

  // Both charts as one picture, as they show.
  QImage ChartsPicture() const;

 private:
  ClassMarks marks_;
  QLabel* summary_ = nullptr;
  QWidget* charts_ = nullptr;
  QChart* mistakesChart_ = nullptr;
  QChart* scoresChart_ = nullptr;
  QChartView* mistakesView_ = nullptr;
  QChartView* scoresView_ = nullptr;
  QTableWidget* mistakesTable_ = nullptr;
  QTableWidget* scoresTable_ = nullptr;
  QPushButton* exportImage_ = nullptr;
  QPushButton* exportTable_ = nullptr;
};

}  // namespace sumwick
