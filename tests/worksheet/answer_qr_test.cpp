// The answers' QR code at a sheet's foot: read back from the printed page by zbar, sized to scan
// from paper, clear of every question.
#include "answer_qr.h"

#include <gtest/gtest.h>
#include <zbar.h>

#include <memory>

#include "class_set_document.h"
#include "grid_geometry.h"
#include "page_images.h"
#include "paper_document.h"
#include "paper_sheet.h"
#include "question_catalogue.h"
#include "sheet_source.h"
#include "worksheet_document.h"
#include "worksheet_test_support.h"

namespace sumwick {
namespace {

using testing::ArithmeticList;

const QDateTime kTime(QDate(2026, 9, 7), QTime(8, 30));

// The texts of the QR codes zbar finds on a picture.
QStringList DecodedQrCodes(const QImage& picture) {
  const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
  std::vector<unsigned char> pixels;
  pixels.reserve(static_cast<size_t>(grey.width()) * static_cast<size_t>(grey.height()));
  for (int y = 0; y < grey.height(); ++y) {
    const uchar* line = grey.constScanLine(y);
    pixels.insert(pixels.end(), line, line + grey.width());
  }
  const std::unique_ptr<zbar::zbar_image_scanner_t, void (*)(zbar::zbar_image_scanner_t*)> scanner(
      zbar::zbar_image_scanner_create(), zbar::zbar_image_scanner_destroy);
  zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
  zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
  const std::unique_ptr<zbar::zbar_image_t, void (*)(zbar::zbar_image_t*)> image(
      zbar::zbar_image_create(), zbar::zbar_image_destroy);
  zbar::zbar_image_set_format(image.get(), zbar_fourcc('Y', '8', '0', '0'));
  zbar::zbar_image_set_size(image.get(), static_cast<unsigned>(grey.width()),
                            static_cast<unsigned>(grey.height()));
  zbar::zbar_image_set_data(image.get(), pixels.data(), pixels.size(), nullptr);
  QStringList texts;
  if (zbar::zbar_scan_image(scanner.get(), image.get()) <= 0) return texts;
  for (const zbar::zbar_symbol_t* symbol = zbar::zbar_image_first_symbol(image.get()); symbol;
       symbol = zbar::zbar_symbol_next(symbol))
    texts << QString::fromUtf8(zbar::zbar_symbol_get_data(symbol),
                               static_cast<qsizetype>(zbar::zbar_symbol_get_data_length(symbol)));
  return texts;
}

Worksheet TypedSheet(const char* preset, int count, std::uint64_t seed) {
  const QuestionTypeRule* type = FindQuestionType(QString::fromLatin1(preset));
  EXPECT_NE(type, nullptr) << preset;
  return TypedSheetSource(*type, count, {}, 20).Make(seed).value();
}

// A paper of three sections: 口算, long division, step by step.
Worksheet ThreeSectionPaper() {
  Worksheet paper;
  paper.title = QStringLiteral("三年级计算练习");
  paper.grade = 3;
  int i = 0;
  for (const auto& [preset, count] :
       {std::pair{"g2-divrem", 20}, std::pair{"g3-div1-vertical", 4}, std::pair{"g2-mixed", 4}}) {
    Worksheet& section = paper.sections.emplace_back(TypedSheet(preset, count, 40 + i));
    section.title = paper.title;
    section.heading = SectionHeading(i++, section);
    for (const QuestionRecord& q : section.questions) paper.questions.Append(q);
  }
  return paper;
}

WorksheetStyle WithQr(WorksheetStyle style = {}) {
  style.answerQr = true;
  return style;
}

// Every page of a sheet's grids carries the code of the sheet's answers: it scans back from a
// 200 dpi picture of the page to the text, it is at least 20 mm wide with modules of at least
// 0.35 mm, and it stands below the printable area, on the paper, left of the page number, so that
// no question is under it (and every page of the sheet still fits its area).
void ExpectScannableQrOnEveryPage(const std::vector<ReportGrid>& grids, const QString& expected) {
  for (size_t g = 0; g < grids.size(); ++g) {
    const ReportGrid& grid = grids[g];
    SCOPED_TRACE("grid " + std::to_string(g));
    const QrSymbol& symbol = grid.Page().answerQr;
    ASSERT_FALSE(symbol.IsEmpty());
    const QRectF box = AnswerQrRect(grid);
    EXPECT_GE(box.width(), 20 * kUnitsPerMm);
    EXPECT_GE(box.width() / (symbol.size + 2 * kQrQuietModules), 0.35 * kUnitsPerMm - 1e-9);
    const QSizeF page = grid.PageSize();
    EXPECT_GE(box.top(), page.height() - grid.Page().margins.bottom + 2 * kUnitsPerMm - 1e-6);
    EXPECT_GE(box.top(), page.height() - ContentAreaUnits(grid).height() * grid.Page().scale -
                             grid.Page().margins.top);
    EXPECT_LE(box.bottom(), page.height() - kFootDistance + 1e-6);
    EXPECT_GE(box.left(), kFootDistance);
    EXPECT_LT(box.right(), page.width() / 2 - 15 * kUnitsPerMm);
    const Pagination pagination = Paginate(grid);
    EXPECT_TRUE(PagesFitTheArea(grid, pagination));
    for (int p = 0; p < std::max(pagination.PageCount(), 1); ++p) {
      SCOPED_TRACE("page " + std::to_string(p + 1));
      EXPECT_EQ(DecodedQrCodes(RenderPageImage(grid, p, 200)).join(u'|').toStdString(),
                expected.toStdString());
    }
  }
}

TEST(AnswerQr, HoldsTheCodeAndEveryAnswerAsTheKeyWritesThem) {
  const Worksheet sheet = TypedSheet("g2-divrem", 3, 7);
  QStringList expected{QStringLiteral("AAAA1111")};
  for (int k = 1; k <= 3; ++k) expected << QString::number(k) + u')' + KeyAnswer(sheet, k);
  EXPECT_EQ(SheetAnswersText(QStringLiteral("AAAA1111"), sheet), expected.join(u' '));
  EXPECT_TRUE(KeyAnswer(sheet, 1).contains(QStringLiteral("……")));
  EXPECT_EQ(SheetAnswersText({}, Worksheet{ArithmeticList(2), 10}), QStringLiteral("1)5102 2)5104"));
  // A paper's questions are numbered through the paper, section after section.
  const Worksheet paper = ThreeSectionPaper();
  const QStringList entries = SheetAnswersText(QStringLiteral("B"), paper).split(u' ');
  ASSERT_EQ(entries.size(), 1 + 28);
  EXPECT_EQ(entries[21], QStringLiteral("21)") + KeyAnswer(paper.sections[1], 1));
  EXPECT_EQ(entries[28], QStringLiteral("28)") + KeyAnswer(paper.sections[2], 4));
}

// The table sheet and the practice sheet, one page and several, a paper's sections: each page
// scans back to the sheet's code and answers.
TEST(AnswerQr, ScansBackFromEveryPageOfEveryLayout) {
  const Worksheet arithmetic{ArithmeticList(100), 20, WorksheetKind::Arithmetic, 1};
  const Worksheet remainders = TypedSheet("g2-divrem", 60, 3);
  WorksheetStyle large = WithQr();
  large.fitToOnePage = false;
  large.scalePercent = 150;
  WorksheetStyle practice = WithQr();
  practice.layout = SheetLayout::Practice;
  practice.landscape = false;
  const struct {
    const char* what;
    Worksheet sheet;
    WorksheetStyle style;
  } cases[] = {
      {"100 questions, the initial options", arithmetic, WithQr()},
      {"remainders on a practice sheet", remainders, practice},
      {"100 questions at 150 % over several pages", arithmetic, large},
      {"long division", TypedSheet("g3-div1-vertical", 8, 5), WithQr()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<ReportGrid> grids;
    ASSERT_TRUE(BuildSheetGrids(grids, c.sheet, c.style, kTime, {{}, QStringLiteral("6CK4S3WQ")},
                                A4PaperSizeUnits())
                    .ok());
    if (!c.style.fitToOnePage) {
      EXPECT_GT(Paginate(grids.front()).PageCount(), 1);
    }
    ExpectScannableQrOnEveryPage(grids, SheetAnswersText(QStringLiteral("6CK4S3WQ"), c.sheet));
  }
  const Worksheet paper = ThreeSectionPaper();
  std::vector<ReportGrid> grids;
  ASSERT_TRUE(BuildSheetGrids(grids, paper, WithQr(), kTime, {QStringLiteral("李雷"), QStringLiteral("X")},
                              A4PaperSizeUnits())
                  .ok());
  ASSERT_EQ(grids.size(), 1u);  // the sections share their pages
  ExpectScannableQrOnEveryPage(grids, SheetAnswersText(QStringLiteral("X"), paper));
}

// The code's room is kept before the fit search: the initial 100-question sheet still fits one
// page, and with any margin the window sets afterwards the bottom margin stays clear of it.
TEST(AnswerQr, TheSheetKeepsItsRoomAtTheFootWhateverTheMargins) {
  const Worksheet sheet{ArithmeticList(100), 20, WorksheetKind::Arithmetic, 1};
  ReportGrid grid(A4PaperSizeUnits());
  WorksheetGeometry geometry;
  ASSERT_TRUE(BuildWorksheet(grid, geometry, sheet, WithQr(), kTime).ok());
  EXPECT_EQ(grid.GetPrintPageCount(), 1);
  EXPECT_GE(grid.Page().margins.bottom, QrFootReserve(grid.Page().answerQr));
  WorksheetStyle small = WithQr();
  small.marginBottom = 0;
  ApplyPrintMargins(grid, small);
  EXPECT_GE(grid.Page().margins.bottom, QrFootReserve(grid.Page().answerQr));
  // Without the option nothing changes.
  ReportGrid plain(A4PaperSizeUnits());
  ASSERT_TRUE(BuildWorksheet(plain, geometry, sheet, WorksheetStyle{}, kTime).ok());
  EXPECT_TRUE(plain.Page().answerQr.IsEmpty());
  EXPECT_EQ(plain.Page().margins.bottom, 50);
  EXPECT_TRUE(DecodedQrCodes(RenderPageImage(plain, 0, 200)).isEmpty());
}

// A longer text takes a larger code, then the lower error correction; one too long for any code
// that scans at the largest size is refused with a message, and so is the sheet.
TEST(AnswerQr, GrowsWithTheTextAndRefusesWhatNoCodeHolds) {
  double last = 0;
  for (const int count : {10, 100, 150}) {
    const Outcome<QrSymbol> symbol =
        MakeAnswerQr(SheetAnswersText(QStringLiteral("AAAA1111"), Worksheet{ArithmeticList(count), 20}));
    ASSERT_TRUE(symbol.ok()) << count;
    EXPECT_GE(symbol.value().width, last);
    EXPECT_LE(symbol.value().width, kLargestQrWidthMm * kUnitsPerMm + 1e-6);
    last = symbol.value().width;
  }
  EXPECT_GT(last, kLeastQrWidthMm * kUnitsPerMm);
  const Worksheet huge{ArithmeticList(1000), 20, WorksheetKind::Arithmetic, 1};
  const Outcome<QrSymbol> refused = MakeAnswerQr(SheetAnswersText({}, huge));
  ASSERT_FALSE(refused.ok());
  EXPECT_TRUE(refused.error().contains(QStringLiteral("二维码"))) << refused.error().toStdString();
  EXPECT_EQ(refused.kind(), FailureKind::Refused);
  ReportGrid grid(A4PaperSizeUnits());
  WorksheetGeometry geometry;
  const Outcome<void> built = BuildWorksheet(grid, geometry, huge, WithQr(), kTime);
  ASSERT_FALSE(built.ok());
  EXPECT_EQ(built.error(), refused.error());
}

}  // namespace
}  // namespace sumwick
