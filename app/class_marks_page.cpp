/*
 * Fills a page of two charts and two tables from one ClassMarks value. The constructor builds
 * every widget once and puts both chart views inside the one container `charts_`, so ChartsPicture
 * can grab them together. Show keeps a copy of the marks, rebuilds each chart's series and axes
 * from scratch, and refills both tables. The mistakes chart and the mistakes table both use the
 * same row list: the difficulty rows first, then the question-type rows.
 */
#include "class_marks_page.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

namespace sumwick {
namespace {

// Builds a read-only table with no row numbers and its columns stretched across the width; it
// starts with no rows, which AddRow appends.
QTableWidget* Table(const QStringList& headers, QWidget* parent) {
  auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
  table->setHorizontalHeaderLabels(headers);
  table->verticalHeader()->hide();
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  return table;
}

void AddRow(QTableWidget* table, const QStringList& cells) {
  const int row = table->rowCount();
  table->insertRow(row);
  for (int column = 0; column < cells.size(); ++column) {
    auto* item = new QTableWidgetItem(cells[column]);
    // A cell whose text starts with a digit, such as a count or "42%", is right-aligned so numbers
    // line up; names stay left-aligned.
    if (cells[column].front().isDigit()) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    table->setItem(row, column, item);
  }
}

// Percent(42) gives "42%".
QString Percent(int value) { return QString::number(value) + u'%'; }

// Removes the series, which the chart deletes, and every axis, which must be deleted here because
// removeAxis hands ownership back to the caller. Without this, each Show would stack another set
// of axes on the chart.
void ClearChart(QChart* chart) {
  chart->removeAllSeries();
  for (QAbstractAxis* axis : chart->axes()) {
    chart->removeAxis(axis);
    delete axis;
  }
}

}  // namespace

ClassMarksPage::ClassMarksPage(QWidget* parent) : QWidget(parent) {
  summary_ = new QLabel(this);
  charts_ = new QWidget(this);
  mistakesChart_ = new QChart;
  mistakesChart_->setTitle(QStringLiteral("错误率"));
  mistakesChart_->legend()->hide();
  scoresChart_ = new QChart;
  scoresChart_->setTitle(QStringLiteral("得分分布（人数）"));
  scoresChart_->legend()->hide();
  // Both views are children of `charts_`, and the QChartView takes ownership of its chart.
  mistakesView_ = new QChartView(mistakesChart_, charts_);
  scoresView_ = new QChartView(scoresChart_, charts_);
  for (QChartView* view : {mistakesView_, scoresView_}) {
    view->setRenderHint(QPainter::Antialiasing);
    view->setFocusPolicy(Qt::NoFocus);
    view->setMinimumHeight(260);
  }
  auto* chartsLayout = new QHBoxLayout(charts_);
  chartsLayout->setContentsMargins(0, 0, 0, 0);
  chartsLayout->addWidget(mistakesView_, 1);
  chartsLayout->addWidget(scoresView_, 1);

  mistakesTable_ = Table({QStringLiteral("分类"), QStringLiteral("项目"), QStringLiteral("做错"), QStringLiteral("题数"),
                          QStringLiteral("错误率")},
                         this);
  mistakesTable_->setObjectName(QStringLiteral("表格_错误率"));
  scoresTable_ = Table({QStringLiteral("得分"), QStringLiteral("人数"), QStringLiteral("占比")}, this);
  scoresTable_->setObjectName(QStringLiteral("表格_得分"));
  exportImage_ = new QPushButton(QStringLiteral("导出图片(&I)…"), this);
  exportImage_->setObjectName(QStringLiteral("按钮_导出图片"));
  exportTable_ = new QPushButton(QStringLiteral("导出表格(&E)…"), this);
  exportTable_->setObjectName(QStringLiteral("按钮_导出表格"));
  // Without auto-default, pressing Enter on the page does not start an export.
  for (QPushButton* button : {exportImage_, exportTable_}) button->setAutoDefault(false);

  auto* tables = new QHBoxLayout;
  tables->addWidget(mistakesTable_, 1);
  tables->addWidget(scoresTable_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(summary_, 1);
  buttons->addWidget(exportImage_);
  buttons->addWidget(exportTable_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(charts_, 3);
  layout->addLayout(tables, 2);
  layout->addLayout(buttons);
  // Showing empty marks gives the charts their axes and the score table its band rows before any
  // class is shown.
  Show(ClassMarks{});
}

void ClassMarksPage::Show(const ClassMarks& marks) {
  marks_ = marks;
  summary_->setText(QStringLiteral("已批改 %1 人").arg(marks.pupils));
  // Difficulty rows come before type rows. The table's kind column below relies on this order by
  // comparing each index with byFeature.size().
  std::vector<MistakeRate> rows = marks.byFeature;
  rows.insert(rows.end(), marks.byType.begin(), marks.byType.end());

  // Bars from the top in the table's order: a horizontal chart puts its first category lowest.
  ClearChart(mistakesChart_);
  auto* rates = new QBarSet(QStringLiteral("错误率"));
  rates->setColor(QColor(0xd9, 0x53, 0x4f));
  rates->setLabelColor(Qt::black);  // beside the bar, on the chart's white
  QStringList categories;
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    *rates << row->Percent();
    categories << row->Label();
  }
  auto* bars = new QHorizontalBarSeries;
  bars->append(rates);
  bars->setLabelsVisible(true);
  bars->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
  bars->setLabelsFormat(QStringLiteral("@value%"));
  mistakesChart_->addSeries(bars);
  auto* names = new QBarCategoryAxis;
  names->append(categories);
  auto* percent = new QValueAxis;
  percent->setRange(0, 100);
  percent->setLabelFormat(QStringLiteral("%d%%"));
  mistakesChart_->addAxis(names, Qt::AlignLeft);
  mistakesChart_->addAxis(percent, Qt::AlignBottom);
  bars->attachAxis(names);
  bars->attachAxis(percent);

  ClearChart(scoresChart_);
  auto* pupils = new QBarSet(QStringLiteral("人数"));
  pupils->setColor(QColor(0x42, 0x8b, 0xca));
  pupils->setLabelColor(Qt::black);
  QStringList bands;
  // `most` starts at 1, so when every band is empty the step is still 1 and the axis runs from 0
  // to 1 rather than having a zero range.
  int most = 1;
  for (int band = 0; band < kScoreBands; ++band) {
    *pupils << marks.bands[band];
    bands << ScoreBandNames()[band];
    most = std::max(most, marks.bands[band]);
  }
  auto* columns = new QBarSeries;
  columns->append(pupils);
  columns->setLabelsVisible(true);
  columns->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
  scoresChart_->addSeries(columns);
  auto* bandAxis = new QBarCategoryAxis;
  bandAxis->append(bands);
  // Whole numbers of pupils, in at most about six steps.
  const int step = (most + 5) / 6;
  auto* count = new QValueAxis;
  // The top of the axis is `most` rounded up to a whole step. For example, with most = 14 the step
  // is (14+5)/6 = 3 and the top is 3*((14+2)/3) = 15, giving ticks 0, 3, …, 15.
  count->setRange(0, step * ((most + step - 1) / step));
  count->setTickType(QValueAxis::TicksDynamic);
  count->setTickAnchor(0);
  count->setTickInterval(step);
  count->setLabelFormat(QStringLiteral("%d"));
  scoresChart_->addAxis(bandAxis, Qt::AlignBottom);
  scoresChart_->addAxis(count, Qt::AlignLeft);
  columns->attachAxis(bandAxis);
  columns->attachAxis(count);

  mistakesTable_->setRowCount(0);
  for (size_t i = 0; i < rows.size(); ++i) {
    const MistakeRate& row = rows[i];
    // Rows below byFeature.size() are difficulties; the rest are question types.
    const QString kind = i < marks.byFeature.size() ? QStringLiteral("难点") : QStringLiteral("题型");
    AddRow(mistakesTable_, {kind, row.name, QString::number(row.wrong),
                            QString::number(row.asked), Percent(row.Percent())});
  }
  // Clearing the rows first keeps a second Show from appending below the rows of the first.
  scoresTable_->setRowCount(0);
  for (int band = 0; band < kScoreBands; ++band) {
    // Each score band's row gives its pupil count and its share as computed by BandShare.
    AddRow(scoresTable_, {ScoreBandNames()[band], QString::number(marks.bands[band]),
                          Percent(BandShare(marks, band))});
  }
}

// Grabs the container at its current on-screen size, so the picture matches what the page shows.
QImage ClassMarksPage::ChartsPicture() const { return charts_->grab().toImage(); }

}  // namespace sumwick
