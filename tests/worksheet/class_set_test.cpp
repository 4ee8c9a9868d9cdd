// A class set as one document: sheets with names and codes, then the answer pages.
#include "class_set_document.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QPdfWriter>

#include "answer_key.h"
#include "arithmetic_generator.h"
#include "class_names.h"
#include "drawn_form_questions.h"
#include "paper_document.h"
#include "paper_sheet.h"
#include "grid_geometry.h"
#include "worksheet_header.h"
#include "worksheet_test_support.h"

namespace sumwick {
namespace {

using testing::ArithmeticList;
using testing::PdfText;
using testing::SplitList;
using testing::form_questions::FormList;

const QDateTime kTime(QDate(2019, 11, 9), QTime(14, 5, 9));

ClassSheet Sheet(const QString& code, const QString& name, int count) {
  return ClassSheet{code, name, Worksheet{ArithmeticList(count), 10, WorksheetKind::Arithmetic, 1}};
}

// All the text of a grid's cells.
QString GridText(const ReportGrid& grid) {
  QString text;
  for (int r = 1; r <= grid.GetRowCount(); ++r)
    for (int c = 1; c <= grid.GetColumnCount(); ++c) text += grid.CellText(c, r) + u'\n';
  return text;
}

// The text of an answer page as a child reads it: each title, then the answers below it down
// each column in turn, left to right.
QString KeyReadingOrder(const ReportGrid& grid) {
  QString text;
  const auto isTitle = [&](int r) { return grid.MergeAnchoredAt(1, r) != nullptr; };
  for (int r = 1; r <= grid.GetRowCount();) {
    if (isTitle(r)) {
      text += grid.CellText(1, r) + u'\n';
      ++r;
      continue;
    }
    int end = r;
    while (end <= grid.GetRowCount() && !isTitle(end)) ++end;
    for (int c = 1; c <= grid.GetColumnCount(); ++c)
      for (int row = r; row < end; ++row)
        if (!grid.CellText(c, row).isEmpty()) text += grid.CellText(c, row) + u'\n';
    r = end;
  }
  return text;
}

// The sheet builder writes a sheet's labels as it lays the sheet out: the name in the header, the
// code at the foot; nothing else of the sheet changes, and a sheet without a code has no footer.
TEST(BuildWorksheet, LaysOutTheLabelsItIsGiven) {
  const Worksheet worksheet = Sheet({}, {}, 20).worksheet;
  struct Case {
    SheetLabels labels;
    QString footer;
  };
  const Case cases[] = {{SheetLabels{}, QString()},
                        {SheetLabels{QStringLiteral("张小明"), QString()}, QString()},
                        {SheetLabels{QStringLiteral("张小明"), QStringLiteral("AAAA1111")},
                         QStringLiteral("编号：AAAA1111")}};
  ReportGrid plain(A4PaperSizeUnits());
  WorksheetGeometry plainGeometry;
  ASSERT_TRUE(BuildWorksheet(plain, plainGeometry, worksheet, WorksheetStyle{}, kTime).ok());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.labels.pupilName.toStdString() + " " + c.labels.code.toStdString());
    ReportGrid grid(A4PaperSizeUnits());
    WorksheetGeometry geometry;
    ASSERT_TRUE(BuildWorksheet(grid, geometry, worksheet, WorksheetStyle{}, kTime, c.labels).ok());
    EXPECT_EQ(grid.CellText(1, 1), WorksheetHeaderLine(20, kTime, c.labels.pupilName));
    EXPECT_EQ(grid.Page().footer, c.footer);
    grid.SetCellText(1, 1, plain.CellText(1, 1));
    EXPECT_EQ(GridText(grid), GridText(plain));
    EXPECT_EQ(geometry.headerRows, plainGeometry.headerRows);
  }
}

TEST(ClassSetDocument, PrintsEachSheetsCopiesTogetherThenTheAnswerPages) {
  const std::vector<ClassSheet> sheets{Sheet("AAAA1111", "张小明", 20),
                                       Sheet("BBBB2222", "Maximilian Alexander Schmidt", 20)};
  ClassSetDocument document;
  ASSERT_TRUE(BuildClassSet(document, sheets, WorksheetStyle{}, ClassSetOptions{3, true}, kTime,
                            A4PaperSizeUnits())
                  .ok());
  ASSERT_EQ(document.sheets.size(), 2u);
  ASSERT_EQ(document.keyPages.size(), 1u);
  const std::vector<const ReportGrid*> order = document.PrintOrder();
  const std::vector<const ReportGrid*> expected{
      &document.sheets[0], &document.sheets[0], &document.sheets[0], &document.sheets[1],
      &document.sheets[1], &document.sheets[1], &document.keyPages[0]};
  EXPECT_EQ(order, expected);
  for (size_t i = 0; i < 2; ++i) {
    const ReportGrid& grid = document.sheets[i];
    EXPECT_EQ(grid.CellText(1, 1), WorksheetHeaderLine(20, kTime, sheets[i].name));
    EXPECT_EQ(grid.Page().footer, QStringLiteral("编号：") + sheets[i].code);
    // The longer header still fits the one page that the scale search found for it.
    EXPECT_EQ(grid.GetPrintPageCount(), 1);
  }
  EXPECT_TRUE(document.keyPages[0].Page().footer.isEmpty());
}

// A paper of two sections: 口算 then 脱式计算, one after the other under their headings.
ClassSheet PaperSheet(const QString& code, const QString& name) {
  Worksheet paper;
  paper.title = QStringLiteral("计算练习");
  paper.sections.push_back(Worksheet{ArithmeticList(12), 10, WorksheetKind::Arithmetic, 1});
  paper.sections.push_back(
      Worksheet{FormList(WorksheetKind::StepByStep, 3), 10, WorksheetKind::StepByStep, 1});
  for (size_t i = 0; i < paper.sections.size(); ++i) {
    Worksheet& section = paper.sections[i];
    section.title = paper.title;
    section.heading = SectionHeading(static_cast<int>(i), section);
    for (const QuestionRecord& q : section.questions) paper.questions.Append(q);
  }
  return ClassSheet{code, name, paper};
}

TEST(ClassSetDocument, PrintsAPapersSectionsTogetherForEachCopyAndItsAnswersBySection) {
  const std::vector<ClassSheet> sheets{PaperSheet("AAAA1111", "张小明"), Sheet("BBBB2222", "", 20)};
  ClassSetDocument document;
  ASSERT_TRUE(BuildClassSet(document, sheets, WorksheetStyle{}, ClassSetOptions{2, true}, kTime,
                            A4PaperSizeUnits())
                  .ok());
  ASSERT_EQ(document.sheets.size(), 2u);
  const std::vector<const ReportGrid*> expected{&document.sheets[0], &document.sheets[0],
                                                &document.sheets[1], &document.sheets[1]};
  std::vector<const ReportGrid*> order = document.PrintOrder();
  ASSERT_GE(order.size(), expected.size());
  order.resize(expected.size());
  EXPECT_EQ(order, expected);
  // The paper's header: the title and the header line of the whole paper; then each heading.
  const ReportGrid& paper = document.sheets[0];
  EXPECT_EQ(paper.CellText(1, 1).split(u'\n'),
            (QStringList{QStringLiteral("计算练习"), WorksheetHeaderLine(15, kTime, "张小明")}));
  EXPECT_EQ(paper.CellText(1, 2), QStringLiteral("一、口算（12题）"));
  EXPECT_TRUE(GridText(paper).contains(QStringLiteral("二、脱式计算（3题）")));
  EXPECT_EQ(paper.Page().footer, QStringLiteral("编号：AAAA1111"));
  // The answers of each section under its heading: listed, then worked.
  QString keys;
  for (const ReportGrid& page : document.keyPages) keys += GridText(page);
  EXPECT_TRUE(keys.contains(QStringLiteral("编号：AAAA1111    姓名：张小明    一、口算（12题）")));
  EXPECT_TRUE(keys.contains(QStringLiteral("二、脱式计算（3题）")));
  EXPECT_TRUE(keys.contains(QStringLiteral("编号：BBBB2222")));
}

// A set's PDF is painted sheet by sheet while the set is laid out, so that no more than one sheet
// is held, yet it has the very pages of the whole document in its print order: each sheet's
// copies, then the answer pages with their footer, then the score sheet.
TEST(ClassSetPdf, IsWrittenSheetBySheetWithThePagesOfTheWholeDocument) {
  const std::vector<ClassSheet> sheets{PaperSheet("AAAA1111", "张小明"),
                                       Sheet("BBBB2222", "", 60), Sheet("CCCC3333", "李四", 20)};
  ClassSetOptions options{2, true};
  options.keyFooter = QStringLiteral("难度一致：进位加法 8题");
  options.scoreSheet = true;
  ClassSetDocument document;
  ASSERT_TRUE(BuildClassSet(document, sheets, WorksheetStyle{}, options, kTime).ok());
  QBuffer whole;
  whole.open(QIODevice::WriteOnly);
  ASSERT_TRUE(WriteDocumentPdf(document.PrintOrder(), whole).ok());

  QBuffer streamed;
  streamed.open(QIODevice::WriteOnly);
  std::vector<qint64> written;  // the bytes out each time a sheet has been laid out
  options.progress = [&](int, int) {
    written.push_back(streamed.size());
    return true;
  };
  ASSERT_TRUE(ExportClassSetPdf(sheets, WorksheetStyle{}, options, kTime, streamed).ok());
  QByteArray expected = whole.data();
  QByteArray actual = streamed.data();
  StampPdfCreationDate(expected, kTime);
  StampPdfCreationDate(actual, kTime);
  EXPECT_TRUE(actual == expected);
  ASSERT_EQ(written.size(), 3u);
  EXPECT_GT(written[0], 0);
  EXPECT_LT(written[0], written[1]);
  EXPECT_LT(written[1], written[2]);

  options.progress = [](int done, int) { return done < 2; };
  QBuffer cancelled;
  cancelled.open(QIODevice::WriteOnly);
  EXPECT_EQ(ExportClassSetPdf(sheets, WorksheetStyle{}, options, kTime, cancelled).error(),
            CancelledMessage());
}

// Every sheet of a class set has a name and questions of its own: what was measured for one is
// let go with it, so a class of any size keeps no more measurements than one sheet. (Questions
// that differ only in their digits share a measurement; the names do not.)
TEST(ClassSetPdf, KeepsTheMeasuredTextsOfOneSheetAtMost) {
  const QStringList names{"张三", "李四", "王五", "赵六", "孙七", "周八"};
  std::vector<ClassSheet> sheets;
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    GenerationOptions generation;
    generation.seed = seed;
    QuestionList questions;
    ASSERT_TRUE(GenerateArithmeticQuestions(ArithmeticSettings{}, generation, questions).Succeeded());
    sheets.push_back(ClassSheet{QString::number(seed), names[static_cast<qsizetype>(seed - 1)],
                                Worksheet{std::move(questions), 25, WorksheetKind::Arithmetic, seed}});
  }
  ForgetMeasuredTexts();
  std::vector<ReportGrid> grids;
  ASSERT_TRUE(BuildSheetGrids(grids, sheets.front().worksheet, WorksheetStyle{}, kTime,
                              ClassSheetLabels(sheets.front()), A4PaperSizeUnits(), QLocale())
                  .ok());
  const int oneSheet = MeasuredTextCount();
  ASSERT_GT(oneSheet, 20);

  QBuffer out;
  out.open(QIODevice::WriteOnly);
  ASSERT_TRUE(ExportClassSetPdf(sheets, WorksheetStyle{}, ClassSetOptions{}, kTime, out).ok());
  EXPECT_LE(MeasuredTextCount(), oneSheet);
}

TEST(ClassSetDocument, WithoutNamesOrAnswerPagesKeepsTheBlankAndTheAnswers) {
  const std::vector<ClassSheet> sheets{Sheet("CCCC3333", {}, 5)};
  ClassSetDocument document;
  ASSERT_TRUE(BuildClassSet(document, sheets, WorksheetStyle{}, ClassSetOptions{}, kTime,
                            A4PaperSizeUnits())
                  .ok());
  EXPECT_TRUE(document.keyPages.empty());
  EXPECT_EQ(document.sheets[0].CellText(1, 1), WorksheetHeaderLine(5, kTime));
  EXPECT_TRUE(GridText(document.sheets[0]).contains(QStringLiteral("5102")));  // an answer
}

// A long set and its pages tell their progress and stop when cancelled, leaving nothing half made.
TEST(ClassSetDocument, TellsItsProgressAndStopsWhenCancelled) {
  std::vector<ClassSheet> sheets;
  for (int k = 0; k < 5; ++k) sheets.push_back(Sheet(QStringLiteral("CODE%1").arg(k), {}, 10));
  std::vector<std::pair<int, int>> told;
  ClassSetOptions options{2, true, [&](int done, int total) {
                            told.emplace_back(done, total);
                            return done < 2;
                          }};
  ClassSetDocument document;
  const Outcome<void> built =
      BuildClassSet(document, sheets, WorksheetStyle{}, options, kTime, A4PaperSizeUnits());
  ASSERT_FALSE(built.ok());
  EXPECT_EQ(built.error(), CancelledMessage());
  EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{1, 5}, {2, 5}}));
  EXPECT_TRUE(document.sheets.empty());
  EXPECT_TRUE(document.keyPages.empty());

  options.progress = {};
  ASSERT_TRUE(BuildClassSet(document, sheets, WorksheetStyle{}, options, kTime).ok());
  const std::vector<const ReportGrid*> order = document.PrintOrder();  // 10 sheets, 1 key page
  told.clear();
  QBuffer pdf;
  pdf.open(QIODevice::WriteOnly);
  QPdfWriter writer(&pdf);
  const Outcome<void> painted = PaintDocumentPages(order, writer, [&](int done, int total) {
    told.emplace_back(done, total);
    return done < 4;
  });
  EXPECT_EQ(painted.error(), CancelledMessage());
  EXPECT_EQ(told.back(), std::make_pair(4, static_cast<int>(order.size())));
  EXPECT_EQ(told.size(), 4u);
}

TEST(WorksheetHeaderLine, GivesTheBlankToTheName) {
  const QString line = WorksheetHeaderLine(20, kTime, QStringLiteral("欧阳娜娜"));
  EXPECT_TRUE(line.startsWith(QStringLiteral("题目数：20 姓名：欧阳娜娜   年级：   班级：")))
      << line.toStdString();
}

// The room that the header gives a name: at its limit the first sheet of the initial settings
// prints at the scale it has without a name.
TEST(WorksheetHeaderLine, TheWidestNameKeepsTheInitialSheetsScale) {
  const QString widestLatin = QStringLiteral("Maximilian Alexander Schmidt-Lee");
  ASSERT_EQ(NameColumns(widestLatin), kHeaderNameColumns);
  const QString widestChinese(kHeaderNameColumns / 2, QChar(0x5218));
  const QString twiceAsWide(kHeaderNameColumns, QChar(0x5218));
  for (const bool landscape : {true, false}) {
    SCOPED_TRACE(landscape);
    WorksheetStyle style;
    style.landscape = landscape;
    std::vector<ClassSheet> sheets;
    for (const QString& name : {QString(), widestLatin, widestChinese, twiceAsWide})
      sheets.push_back(ClassSheet{"AAAA1111", name,
                                  Worksheet{ArithmeticList(100), 20, WorksheetKind::Arithmetic, 1}});
    ClassSetDocument document;
    ASSERT_TRUE(BuildClassSet(document, sheets, style, ClassSetOptions{}, kTime, A4PaperSizeUnits())
                    .ok());
    const double scale = document.sheets[0].Page().scale;
    EXPECT_EQ(document.sheets[1].Page().scale, scale);
    EXPECT_EQ(document.sheets[2].Page().scale, scale);
    EXPECT_LE(document.sheets[3].Page().scale, scale);
    // Whatever the name, no page cuts the header: a line too long for the page is broken.
    for (const ReportGrid& sheet : document.sheets) {
      const QFont font = CellFont(sheet, sheet.CellAt(1, 1));
      for (const QString& line : sheet.CellText(1, 1).split(u'\n'))
        EXPECT_LE(TextSizeUnits(font, line).width() + 2 * kCellPaddingX,
                  ContentAreaUnits(sheet).width())
            << line.toStdString();
    }
    for (const ReportGrid& sheet : document.sheets) EXPECT_EQ(sheet.GetPrintPageCount(), 1);
  }
}

TEST(AnswerKey, PutsManySheetsOnAPageEachPageOnePrintedPage) {
  std::vector<ClassSheet> sheets;
  for (int i = 0; i < 12; ++i) sheets.push_back(Sheet(QStringLiteral("CODE%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("学生%1").arg(i), 100));
  for (const bool landscape : {true, false}) {
    WorksheetStyle style;
    style.landscape = landscape;
    const std::vector<ReportGrid> pages = LayOutAnswerKey(sheets, style, A4PaperSizeUnits(), kTime);
    ASSERT_GE(pages.size(), 2u);
    EXPECT_LE(pages.size(), 6u) << "landscape " << landscape;  // answers in 10 points
    QString all;
    for (const ReportGrid& page : pages) {
      EXPECT_EQ(page.GetPrintPageCount(), 1);
      EXPECT_EQ(page.Page().landscape, landscape);
      all += KeyReadingOrder(page);
      for (int r = 1; r <= page.GetRowCount(); ++r)
        for (int c = 1; c <= page.GetColumnCount(); ++c)
          if (!page.CellText(c, r).isEmpty()) {
            EXPECT_GE(CellFont(page, page.CellAt(c, r)).pointSizeF(), 10);
            // The page's and each sheet's titles stand out in bold.
            EXPECT_EQ(page.CellAt(c, r)->bold, page.MergeAnchoredAt(c, r) != nullptr);
          }
    }
    // Answer 2 stands below answer 1; across a landscape page the sheet's own columns fit, so
    // answers 1 and 11 head the first two columns, as on the sheet.
    const ReportGrid& first = pages.front();
    const auto where = [&](int k) {
      const QString entry = AnswerKeyEntry(k, sheets.front().worksheet.questions.At(k).answer);
      for (int r = 1; r <= first.GetRowCount(); ++r)
        for (int c = 1; c <= first.GetColumnCount(); ++c)
          if (first.CellText(c, r) == entry) return std::make_pair(c, r);
      return std::make_pair(0, 0);
    };
    EXPECT_EQ(where(2), std::make_pair(1, where(1).second + 1));
    if (landscape) {
      EXPECT_EQ(where(11), std::make_pair(2, where(1).second));
    }
    // Every sheet's block, in order, with its answers in question order down the columns.
    qsizetype at = 0;
    for (const ClassSheet& sheet : sheets) {
      at = all.indexOf(AnswerKeyTitle(sheet), at);
      ASSERT_GE(at, 0) << sheet.code.toStdString();
      for (int k = 1; k <= 100; ++k) {
        const qsizetype next = all.indexOf(AnswerKeyEntry(k, sheet.worksheet.questions.At(k).answer) + u'\n', at);
        ASSERT_GT(next, at) << k;
        at = next;
      }
    }
  }
}

TEST(AnswerKey, ContinuesASheetLongerThanAPageUnderItsTitle) {
  const std::vector<ClassSheet> sheets{Sheet("LONG0001", "", 1500), Sheet("NEXT0002", "", 10)};
  const std::vector<ReportGrid> pages =
      LayOutAnswerKey(sheets, WorksheetStyle{}, A4PaperSizeUnits(), kTime);
  ASSERT_GE(pages.size(), 2u);
  EXPECT_TRUE(GridText(pages[1]).contains(QStringLiteral("编号：LONG0001（续）")));
  EXPECT_TRUE(GridText(pages.back()).contains(AnswerKeyEntry(1500, QStringLiteral("8100"))));
  for (const ReportGrid& page : pages) EXPECT_EQ(page.GetPrintPageCount(), 1);
}

TEST(AnswerKey, OfSplitSheetsGivesTheBlankNumbers) {
  ClassSheet sheet{"SPLIT001", "", Worksheet{SplitList(9), 3, WorksheetKind::Split, 0}};
  const std::vector<ReportGrid> pages =
      LayOutAnswerKey({sheet}, WorksheetStyle{}, A4PaperSizeUnits(), kTime);
  ASSERT_EQ(pages.size(), 1u);
  const QString text = GridText(pages[0]);
  for (int k = 1; k <= 9; ++k)
    EXPECT_TRUE(text.contains(AnswerKeyEntry(k, KeyAnswer(sheet.worksheet, k)) + u'\n')) << k;
  EXPECT_FALSE(KeyAnswer(sheet.worksheet, 1).isEmpty());
}

TEST(ClassSetPdf, SheetPagesHideTheAnswersTheKeyHoldsThemAndCodesStandAtTheFoot) {
  const std::vector<ClassSheet> sheets{Sheet("K7QF2M9A", "张小明", 20),
                                       Sheet("P3XW8TBD", "Anna Müller", 20)};
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("set.pdf"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_TRUE(ExportClassSetPdf(sheets, WorksheetStyle{}, ClassSetOptions{1, true}, kTime, file,
                                A4PaperSizeUnits())
                  .ok());
  file.close();
  const QStringList pages = PdfText(path).split(u'\f', Qt::SkipEmptyParts);
  ASSERT_GE(pages.size(), 3);
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(pages[i].contains(QStringLiteral("编号：") + sheets[static_cast<size_t>(i)].code))
        << i << pages[i].toStdString();
    EXPECT_TRUE(pages[i].contains(sheets[static_cast<size_t>(i)].name));
    EXPECT_TRUE(pages[i].contains(QStringLiteral("1+101=")));
    EXPECT_FALSE(pages[i].contains(QStringLiteral("5102"))) << pages[i].toStdString();
  }
  EXPECT_TRUE(pages[2].contains(QStringLiteral("答案页")));
  EXPECT_TRUE(pages[2].contains(QStringLiteral("K7QF2M9A")));
  EXPECT_TRUE(pages[2].contains(QStringLiteral("20) 5140"))) << pages[2].toStdString();
}

}  // namespace
}  // namespace sumwick
