#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>

#include "grid_geometry.h"
#include "page_painter.h"
#include "report_grid_view.h"
#include "visible_range.h"
#include "worksheet_document.h"
#include "worksheet_header.h"
#include "worksheet_test_support.h"

namespace sumwick {
namespace {

using testing::ArithmeticList;
using testing::PdfText;
using testing::SplitList;
using testing::Tokens;

const QDateTime kTime(QDate(2020, 1, 5), QTime(9, 3, 7));
const QLocale kChinese(QLocale::Chinese, QLocale::China);

QString TempPdf(QTemporaryDir& dir, const char* name) { return dir.filePath(QString::fromLatin1(name)); }

TEST(PdfExport, ArithmeticWorksheetTextIsSearchable) {
  QTemporaryDir dir;
  const QString path = TempPdf(dir, "sheet.pdf");
  const QuestionList list = ArithmeticList(100);
  ASSERT_TRUE(ExportWorksheetPdf(Worksheet{list, 25, WorksheetKind::Arithmetic}, WorksheetStyle{},
                                 kTime, path, A4PaperSizeUnits(), kChinese)
                  .ok());
  const QString text = PdfText(path);
  ASSERT_FALSE(text.isEmpty());
  EXPECT_TRUE(text.contains(QStringLiteral("题目数：100"))) << text.toStdString();
  for (const char* piece : {"姓名：", "年级：", "班级：", "用时：", "得分：", "日期：2020/1/5"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(piece))) << piece;
  EXPECT_TRUE(text.contains(QStringLiteral("09:03:07")));
  const QStringList tokens = Tokens(text);
  const QSet<QString> set(tokens.begin(), tokens.end());
  for (int i = 1; i <= 100; ++i) {
    EXPECT_TRUE(set.contains(QString::number(i))) << "serial " << i;
    EXPECT_TRUE(set.contains(list.At(i).prompt)) << list.At(i).prompt.toStdString();
    EXPECT_TRUE(set.contains(list.At(i).answer)) << list.At(i).answer.toStdString();
  }
  // One page: the fit search found a scale for it.
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray pdf = file.readAll();
  EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 1)
      << "pages";
  EXPECT_TRUE(pdf.contains("/FontFile2"));  // the font is embedded
}

TEST(PdfExport, HiddenAnswersAndSerialsDoNotPrint) {
  QTemporaryDir dir;
  const QString path = TempPdf(dir, "hidden.pdf");
  const QuestionList list = ArithmeticList(40);
  WorksheetStyle style;
  style.hideAnswers = true;
  style.hideSerials = true;
  style.landscape = false;
  ASSERT_TRUE(ExportWorksheetPdf(Worksheet{list, 10, WorksheetKind::Arithmetic}, style, kTime, path,
                                 A4PaperSizeUnits(), kChinese)
                  .ok());
  const QStringList tokens = Tokens(PdfText(path));
  const QSet<QString> set(tokens.begin(), tokens.end());
  for (int i = 1; i <= 40; ++i) {
    EXPECT_TRUE(set.contains(list.At(i).prompt)) << i;
    EXPECT_FALSE(set.contains(list.At(i).answer)) << i;
    EXPECT_FALSE(set.contains(QString::number(i))) << i;
  }
}

TEST(PdfExport, SplitWorksheetShowsArrowsAndBlanks) {
  QTemporaryDir dir;
  const QString path = TempPdf(dir, "split.pdf");
  const QuestionList list = SplitList(10);
  ASSERT_TRUE(ExportWorksheetPdf(Worksheet{list, 10, WorksheetKind::Split}, WorksheetStyle{}, kTime,
                                 path, A4PaperSizeUnits(), kChinese)
                  .ok());
  const QString text = PdfText(path);
  EXPECT_TRUE(text.contains(QStringLiteral("题目数：10")));
  EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("↙\\s*↘"))), 10) << text.toStdString();
  EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("\\(\\s*\\)"))), 10);
  const QStringList tokens = Tokens(text);
  for (int i = 1; i <= 10; ++i) EXPECT_TRUE(tokens.contains(QString::number(i))) << i;
}

TEST(PdfExport, UnwritablePathIsAnError) {
  const Outcome<void> outcome =
      ExportWorksheetPdf(Worksheet{ArithmeticList(3), 10, WorksheetKind::Arithmetic},
                         WorksheetStyle{}, kTime, "/nonexistent/dir/x.pdf", A4PaperSizeUnits());
  EXPECT_FALSE(outcome.ok());
  EXPECT_TRUE(outcome.error().contains("/nonexistent/dir/x.pdf"));
}

// The grid of a worksheet as the print setup window builds it.
ReportGrid WorksheetGrid(const Worksheet& worksheet, const WorksheetStyle& style = {}) {
  ReportGrid grid(A4PaperSizeUnits());
  WorksheetGeometry geometry;
  EXPECT_TRUE(BuildWorksheet(grid, geometry, worksheet, style, kTime, kChinese).ok());
  return grid;
}

// Renders page 1 of a worksheet at 96 dpi and counts dark pixels inside the blank column of the
// first question row, borders included: only the grid lines can darken it.
int DarkPixelsAroundFirstBlankCell(bool hideGrid) {
  WorksheetStyle style;
  style.hideGrid = hideGrid;
  const ReportGrid grid =
      WorksheetGrid(Worksheet{ArithmeticList(20), 10, WorksheetKind::Arithmetic}, style);
  const QSizeF page = grid.PageSize();
  QImage image(qCeil(page.width()), qCeil(page.height()), QImage::Format_RGB32);
  image.setDotsPerMeterX(3780);
  image.setDotsPerMeterY(3780);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    const Pagination pagination = Paginate(grid);
    EXPECT_EQ(pagination.PageCount(), 1);
    PagePainter(grid).PaintPage(painter, pagination, 0);
  }
  const double s = grid.Page().scale;
  const ReportGrid::Margins& m = grid.Page().margins;
  const double x0 = m.left + s * (grid.GetColumnWidth(1) + grid.GetColumnWidth(2));
  const double x1 = x0 + s * grid.GetColumnWidth(3);
  const double y0 = m.top + s * grid.RowHeight(1);
  const double y1 = y0 + s * grid.RowHeight(2);
  int dark = 0;
  for (int y = qFloor(y0) - 1; y <= qCeil(y1) + 1; ++y)
    for (int x = qFloor(x0) - 1; x <= qCeil(x1) + 1; ++x)
      if (qGray(image.pixel(x, y)) < 128) ++dark;
  return dark;
}

TEST(PageRendering, GridLinesShowAsDarkPixelsAndHideCompletely) {
  const int withLines = DarkPixelsAroundFirstBlankCell(false);
  const int without = DarkPixelsAroundFirstBlankCell(true);
  EXPECT_GT(withLines, 40);
  EXPECT_EQ(without, 0);
}

TEST(PageRendering, TextLandsInsideThePage) {
  const ReportGrid grid = WorksheetGrid(Worksheet{ArithmeticList(100), 10, WorksheetKind::Arithmetic});
  const QSizeF page = grid.PageSize();
  QImage image(qCeil(page.width()), qCeil(page.height()), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    PagePainter(grid).PaintPage(painter, Paginate(grid), 0);
  }
  // Nothing is drawn in the margins (50 units, less a pixel for line caps).
  const int w = image.width(), h = image.height();
  int inMargins = 0, inside = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool dark = qGray(image.pixel(x, y)) < 200;
      const bool margin = x < 48 || y < 48 || x >= w - 48 || y >= h - 48;
      (margin ? inMargins : inside) += dark ? 1 : 0;
    }
  EXPECT_EQ(inMargins, 0);
  EXPECT_GT(inside, 1000);
}

// The print preview records every page as a picture before it shows: a page of 100 questions
// is recorded as its texts, not as the outlines of their glyphs (some thirty times larger, and
// as slow to record and to replay).
TEST(PageRendering, APageRecordedAsAPictureKeepsItsTextsAsText) {
  const ReportGrid grid =
      WorksheetGrid(Worksheet{ArithmeticList(100), 25, WorksheetKind::Arithmetic});
  QPicture picture;
  {
    QPainter painter(&picture);
    PagePainter(grid).PaintPage(painter, Paginate(grid), 0);
  }
  EXPECT_LT(picture.size(), 200'000u);
}

TEST(ReportGridView, PaintsTheSheetWithTheSamePainter) {
  const ReportGrid grid =
      WorksheetGrid(Worksheet{ArithmeticList(20), 10, WorksheetKind::Arithmetic});
  ReportGridView view;
  view.resize(400, 300);
  view.SetGrid(&grid);
  view.show();
  const QImage shot = view.viewport()->grab().toImage();
  int dark = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) dark += qGray(shot.pixel(x, y)) < 128 ? 1 : 0;
  EXPECT_GT(dark, 200);
  // The sheet is wider than the view: it scrolls.
  EXPECT_GT(view.horizontalScrollBar()->maximum(), 0);
  view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
  const QImage scrolled = view.viewport()->grab().toImage();
  EXPECT_NE(scrolled, shot);
}

// Any window onto the sheet shows the very pixels that lie there on the whole sheet: the columns
// cut by its edges, the header's text that runs on past the last column, and nothing shifted.
TEST(PageRendering, AWindowOntoTheSheetIsThatPartOfTheWholeSheet) {
  const ReportGrid grid = WorksheetGrid(Worksheet{ArithmeticList(30), 15, WorksheetKind::Arithmetic});
  const auto render = [&](const QRect& window) {
    QImage image(window.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PagePainter::Options options;
    options.screenGridLines = true;
    PagePainter(grid).PaintWindow(painter, window, options);
    return image;
  };
  const QImage whole = render(QRect(0, 0, 560, 380));
  // The columns end between 300 and 400; the header's text runs on past them, within 560.
  const double columnsEnd = PrintedSize(grid).width() - ComputePrintRange(grid).overflowRight;
  ASSERT_GT(columnsEnd, 300);
  ASSERT_LT(columnsEnd, 400);
  ASSERT_GT(PrintedSize(grid).width(), 510);
  ASSERT_LT(PrintedSize(grid).width(), 560);
  for (const QRect& window : {QRect(137, 91, 150, 120), QRect(50, 0, 123, 45),
                              QRect(300, 5, 200, 60), QRect(360, 0, 150, 40),
                              QRect(0, 300, 560, 80)}) {
    EXPECT_EQ(render(window), whole.copy(window)) << window.x() << "," << window.y();
  }
}

// Dark pixels of row 1 between x0 and x1 when a long left-aligned text is drawn in cell (1, 1) of
// five columns 30 wide, merged over the first two or not.
int DarkPixelsOfALongText(bool merged, int x0, int x1) {
  ReportGrid grid = testing::A4Grid();
  grid.SetColumnCount(5);
  grid.SetRowCount(1);
  for (int c = 1; c <= 5; ++c) grid.SetColumnWidth(c, 30);
  grid.SetCellText(1, 1, QString(16, u'8'));
  grid.SetCellAlignment(1, 1, Qt::AlignLeft);
  if (merged) grid.MergeCells(1, 1, 2, 1);
  QImage image(150, 22, QImage::Format_RGB32);
  image.setDotsPerMeterX(3780);
  image.setDotsPerMeterY(3780);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    PagePainter(grid).PaintBlock(painter, {1, 2, 3, 4, 5}, {1}, 0, {});
  }
  int dark = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = x0; x < x1; ++x) dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
  return dark;
}

TEST(PageRendering, LongTextRunsOnPastAMergedCellButIsCutAtAPlainOne) {
  ASSERT_GT(DarkPixelsOfALongText(true, 0, 30), 20);
  EXPECT_GT(DarkPixelsOfALongText(true, 90, 110), 20);
  EXPECT_GT(DarkPixelsOfALongText(false, 0, 30), 20);
  EXPECT_EQ(DarkPixelsOfALongText(false, 31, 150), 0);
}

// The whole worksheet on screen, as the page shows it: 30 questions at 15 a column in a view large
// enough for all of it, the light grid lines on.
class WholeSheetOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(BuildWorksheet(grid_, geometry_,
                               Worksheet{ArithmeticList(30), 15, WorksheetKind::Arithmetic},
                               WorksheetStyle{}, kTime, kChinese)
                    .ok());
    view_.resize(1500, 900);
    view_.SetGrid(&grid_);
    view_.show();
    shot_ = view_.viewport()->grab().toImage();
    for (int c : ComputePrintRange(grid_).columns)
      edges_.push_back(edges_.back() + grid_.GetColumnWidth(c));
    for (int r : ComputePrintRange(grid_).rows) bottom_ += grid_.RowHeight(r);
  }
  bool White(int x, int y) const { return shot_.pixel(x, y) == qRgb(255, 255, 255); }

  ReportGrid grid_{A4PaperSizeUnits()};
  WorksheetGeometry geometry_;
  ReportGridView view_;
  QImage shot_;
  std::vector<double> edges_{0.0};  // left edges of the printed columns, and the right edge
  double bottom_ = 0;
};

TEST_F(WholeSheetOnScreen, TheHeaderIsOneCellWithNoLineThroughIt) {
  ASSERT_EQ(grid_.RowHeight(1), 40);
  const double textWidth = TextSizeUnits(CellFont(grid_, grid_.CellAt(1, 1)), grid_.CellText(1, 1)).width();
  const int headerRight = qCeil(textWidth + 2 * kCellPaddingX);
  // Above the header's text (rows 3 to 8 of its 40) nothing is drawn from its left edge to its
  // right edge: no column boundary, no stray column's line.
  for (int y = 3; y <= 8; ++y)
    for (int x = 2; x < headerRight - 1; ++x) ASSERT_TRUE(White(x, y)) << "x " << x << " y " << y;
  // Its outline: left and right edges, and the worksheet's own lines below it.
  EXPECT_FALSE(White(0, 5));
  EXPECT_FALSE(White(headerRight, 5));
  EXPECT_FALSE(White(qRound(edges_[1]), 45));
}

TEST_F(WholeSheetOnScreen, ShowsTheWholeHeaderText) {
  const QString header = grid_.CellText(1, 1);
  ASSERT_TRUE(header.endsWith(QStringLiteral("09:03:07")));
  const double textRight =
      kCellPaddingX + TextSizeUnits(CellFont(grid_, grid_.CellAt(1, 1)), header).width();
  ASSERT_GT(textRight, edges_.back() + 100) << "the header is wider than the worksheet";
  int rightmostDark = -1;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < shot_.width(); ++x)
      if (qGray(shot_.pixel(x, y)) < 128) rightmostDark = std::max(rightmostDark, x);
  EXPECT_GT(rightmostDark, textRight - 12);  // the last digit of the time is drawn
}

TEST_F(WholeSheetOnScreen, NothingRightOfTheAnswersOrBelowTheLastRow) {
  const int right = qCeil(edges_.back()) + 1;
  for (int y = 41; y < shot_.height(); ++y)
    for (int x = right; x < shot_.width(); ++x) ASSERT_TRUE(White(x, y)) << "x " << x << " y " << y;
  for (int y = qCeil(bottom_) + 1; y < shot_.height(); ++y)
    for (int x = 0; x < shot_.width(); ++x) ASSERT_TRUE(White(x, y)) << "x " << x << " y " << y;
}

}  // namespace
}  // namespace sumwick
