// sumwick-sheet --format pdf: runs the tool and reads the PDF back with pdftotext.
#include <gtest/gtest.h>

#include <algorithm>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include "sheet_options.h"
#include "sheet_tool_runner.h"

namespace sumwick {
namespace {

// A fixed date and time zone, so that the header is known.
ToolRun RunTool(const QStringList& arguments) {
  QProcessEnvironment env;
  env.insert(QStringLiteral("SOURCE_DATE_EPOCH"), QStringLiteral("1573308309"));  // 2019-11-09
  // With TZ=UTC the header time does not follow the machine's zone: 1573308309 is 18209 days plus
  // 50709 seconds, and 50709 s is 14 h 5 min 9 s, the 14:05:09 checked below.
  env.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
  return sumwick::RunTool(arguments, env);
}

// -layout keeps the page's columns side by side and "-" sends the text to standard output. If
// pdftotext is missing or passes the 30 s wait, the result is whatever was read, possibly empty,
// so the checks fail rather than hang.
QString PdfText(const QString& path) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), path, QStringLiteral("-")});
  process.waitForFinished(30000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

// Splits on each run of whitespace and drops empty parts; as a set, order and repeats vanish. For
// example "1  3+4=  7\n" gives {"1", "3+4=", "7"}, so a prompt is found only if it prints without
// inner spaces.
QSet<QString> Tokens(const QString& text) {
  const QStringList list =
      text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  return QSet<QString>(list.begin(), list.end());
}

// Keeps the tokens made of nothing but digits: from {"20", "3+4=", "题目数：20"} only "20" stays,
// because the anchored pattern must match the whole token.
QSet<QString> NumberTokens(const QSet<QString>& tokens) {
  QSet<QString> numbers;
  static const QRegularExpression number(QStringLiteral("^\\d+$"));
  for (const QString& t : tokens)
    if (number.match(t).hasMatch()) numbers.insert(t);
  return numbers;
}

// The serial numbers as the sheet prints them: Serials(3) is {"1", "2", "3"}, and any n below 1
// gives an empty set.
QSet<QString> Serials(int n) {
  QSet<QString> s;
  for (int i = 1; i <= n; ++i) s.insert(QString::number(i));
  return s;
}

// The same arguments as JSON on standard output are the reference questions; the fixed seed makes
// them the PDF's questions. Unparsable output gives an empty array, over which the loops check
// nothing, so a test that needs the count asserts it.
QJsonArray Questions(const QStringList& arguments) {
  const ToolRun run = RunTool(arguments + QStringList{"--format", "json"});
  return QJsonDocument::fromJson(run.out).object()["questions"].toArray();
}

// 20 questions, 10 to a column, seed 42; every run with these flags draws the same questions
// whatever the format.
const QStringList kSheet{"--count", "20", "--per-column", "10", "--seed", "42"};

// No --format is given, so only the .pdf suffix of the -o path selects PDF.
TEST(SheetPdf, DotPdfFileNameChoosesPdfWithTheSameQuestionsAsJson) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
  const ToolRun run = RunTool(kSheet + QStringList{"-o", path});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  // A run that succeeds prints nothing at all on standard error.
  EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // A PDF file begins with these five bytes.
  EXPECT_TRUE(file.read(5) == "%PDF-");

  const QString text = PdfText(path);
  EXPECT_TRUE(text.contains(QStringLiteral("题目数：20"))) << text.toStdString();
  // The date comes from SOURCE_DATE_EPOCH read in UTC, not from the clock.
  EXPECT_TRUE(text.contains(QStringLiteral("日期：2019/11/9"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("14:05:09"))) << text.toStdString();
  const QSet<QString> tokens = Tokens(text);
  // Each prompt and each answer must be a whole token of the text, so a question split across
  // words or cells fails here.
  for (const QJsonValue& q : Questions(kSheet)) {
    EXPECT_TRUE(tokens.contains(q["prompt"].toString())) << q["prompt"].toString().toStdString();
    EXPECT_TRUE(tokens.contains(q["answer"].toString())) << q["answer"].toString().toStdString();
  }
  // QSet::contains with a set is a subset test: every serial 1 to 20 must print, and other bare
  // numbers such as answers are allowed.
  EXPECT_TRUE(NumberTokens(tokens).contains(Serials(20)));
}

// The file name a.out has no .pdf suffix, so --format pdf is what selects PDF here.
TEST(SheetPdf, HiddenAnswersAndSerialsLeaveOnlyThePrompts) {
  QTemporaryDir dir;
  const QString answersHidden = dir.filePath(QStringLiteral("a.out"));
  ASSERT_EQ(RunTool(kSheet + QStringList{"--format", "pdf", "--hide-answers", "-o", answersHidden})
                .exitCode,
            0);
  // Without answers the only bare numbers are the serial numbers.
  EXPECT_EQ(NumberTokens(Tokens(PdfText(answersHidden))), Serials(20));

  // The .pdf suffix selects PDF; every style flag is switched at once to check that none of them
  // loses a prompt.
  const QString bothHidden = dir.filePath(QStringLiteral("b.pdf"));
  ASSERT_EQ(
      RunTool(kSheet + QStringList{"--hide-answers", "--hide-serials", "--portrait", "--bold",
                                   "--font-size", "14", "--row-height", "40", "--align", "left",
                                   "--hide-grid", "--margins", "30,40,30,40", "-o", bothHidden})
          .exitCode,
      0);
  const QSet<QString> tokens = Tokens(PdfText(bothHidden));
  // With serials and answers hidden no bare number may remain; prompts carry operators, so
  // NumberTokens drops them.
  EXPECT_TRUE(NumberTokens(tokens).isEmpty());
  for (const QJsonValue& q : Questions(kSheet))
    EXPECT_TRUE(tokens.contains(q["prompt"].toString()));
}

// --split on a .pdf path, with no --hide-answers given.
TEST(SheetPdf, NumberSplitWorksheetShowsArrowsAndBlanksWithoutAnswers) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("split.pdf"));
  const ToolRun run =
      RunTool({"--split", "--count", "12", "--per-column", "6", "--seed", "3", "-o", path});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QString text = PdfText(path);
  EXPECT_TRUE(text.contains(QStringLiteral("题目数：12")));
  // Each question draws one ↙ followed by one ↘, with any layout spaces between them; 12 questions
  // give 12 such pairs.
  EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("↙\\s*↘"))), 12) << text.toStdString();
  // One empty pair of parentheses per question: the blanks print unfilled.
  EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("\\(\\s*\\)"))), 12);
  EXPECT_TRUE(NumberTokens(Tokens(text)).contains(Serials(12)));
}

TEST(SheetPdf, VerticalPresetPrintsEveryNumberWithoutTheAnswers) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("vertical.pdf"));
  const QStringList sheet{"--preset", "addsub-vertical", "--count", "30", "--per-column", "10",
                          "--seed", "9"};
  const ToolRun run = RunTool(sheet + QStringList{"-o", path});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  // Each digit stands in the column of its place: a number reads back as its digits one space
  // apart, the forms further apart.
  const QRegularExpression digitGap(QStringLiteral("(\\d) (?=\\d)"));
  // The pattern removes a single space between two digits, and the lookahead lets the matches
  // chain: "4 7 + 3 8" becomes "47 + 38". Wider gaps between forms stay and still split tokens.
  const QSet<QString> tokens = Tokens(PdfText(path).replace(digitGap, QStringLiteral("\\1")));
  EXPECT_TRUE(tokens.contains(QStringLiteral("题目数：30")));
  const QJsonArray questions = Questions(sheet);
  // Asserted first, so an empty or failed JSON run cannot let both loops pass with nothing
  // checked.
  ASSERT_EQ(questions.size(), 30);
  QSet<QString> answersOnly;
  for (const auto& q : questions) {
    // Splitting on "+" and "-" yields the operands: "47+38" gives "47" and "38", each of which
    // must be a token of the page.
    const QStringList numbers = q.toObject()["expression"].toString().split(
        QRegularExpression(QStringLiteral("[-+]")));
    for (const QString& n : numbers) EXPECT_TRUE(tokens.contains(n)) << n.toStdString();
    answersOnly.insert(q.toObject()["answer"].toString());
  }
  // Hidden at first: an answer that is none of the sheet's numbers or serials does not print.
  for (const auto& q : questions) {
    // An answer equal to some operand on the sheet prints legitimately, so it cannot show that
    // answers are hidden.
    for (const QString& n : q.toObject()["expression"].toString().split(
             QRegularExpression(QStringLiteral("[-+]"))))
      answersOnly.remove(n);
  }
  // Serials 1 to 30 print as well and are taken out for the same reason.
  answersOnly.subtract(Serials(30));
  // At least one answer must remain, or the next loop proves nothing.
  ASSERT_FALSE(answersOnly.isEmpty());
  for (const QString& answer : answersOnly) EXPECT_FALSE(tokens.contains(answer)) << answer.toStdString();
}

TEST(SheetPdf, ScaleTurnsTheFitSearchOff) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("big.pdf"));
  // 100 questions at 200 % do not fit one landscape page: more than one page prints.
  ASSERT_EQ(
      RunTool({"--count", "100", "--per-column", "10", "--seed", "5", "--scale", "200", "-o", path})
          .exitCode,
      0);
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {path});
  info.waitForFinished(30000);
  const QString out = QString::fromUtf8(info.readAllStandardOutput());
  // pdfinfo reports the count on a "Pages:" line; the capture is the number.
  const QRegularExpressionMatch pages =
      QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(out);
  ASSERT_TRUE(pages.hasMatch()) << out.toStdString();
  EXPECT_GT(pages.captured(1).toInt(), 1);

  // At 25 a column the fit search finds a legible scale that gives one page.
  const QString fitted = dir.filePath(QStringLiteral("fitted.pdf"));
  // Without --scale the fit search runs and picks the scale itself.
  ASSERT_EQ(RunTool({"--count", "100", "--per-column", "25", "--seed", "5", "-o", fitted}).exitCode,
            0);
  // The finished QProcess is started again for the second file.
  info.start(QStringLiteral("pdfinfo"), {fitted});
  info.waitForFinished(30000);
  // The "\n" after 1 keeps a count such as 12 from matching.
  EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput())
                  .contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
}

// A thousand questions print legibly: the fit search stops at 7-point question text and the
// sheet runs on over more pages instead, every question on one of them.
TEST(SheetPdf, AThousandQuestionsPrintLegiblyOnSeveralPages) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("thousand.pdf"));
  const QStringList sheet{"--count", "1000", "--per-column", "50", "--seed", "9"};
  // 1000 questions at 50 a column: too many for one page at a legible size.
  ASSERT_EQ(RunTool(sheet + QStringList{"-o", path}).exitCode, 0);
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {path});
  info.waitForFinished(30000);
  const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                            .match(QString::fromUtf8(info.readAllStandardOutput()));
  ASSERT_TRUE(pages.hasMatch());
  EXPECT_GT(pages.captured(1).toInt(), 1);
  // The height of the questions' words on paper, in points: about 7-point text, not 1.
  QProcess boxes;
  // -bbox prints each word as an HTML element with its box: yMin and yMax in points, then the
  // word.
  boxes.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
  boxes.waitForFinished(60000);
  const QString html = QString::fromUtf8(boxes.readAllStandardOutput());
  static const QRegularExpression word(QStringLiteral(
      "yMin=\"([\\d.]+)\"[^>]*yMax=\"([\\d.]+)\">([^<]*=)</word>"));
  std::vector<double> heights;
  QSet<QString> prompts;
  // Only words ending in "=" are taken, the question prompts; each match yields a box height and
  // the prompt's text.
  for (auto it = word.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    heights.push_back(m.captured(2).toDouble() - m.captured(1).toDouble());
    prompts.insert(m.captured(3));
  }
  ASSERT_FALSE(heights.empty());
  // The median of the sorted heights, so a few odd boxes do not decide; above 6 points means about
  // 7-point text, not text shrunk to fit one page.
  std::sort(heights.begin(), heights.end());
  EXPECT_GT(heights[heights.size() / 2], 6.0);
  // Every question's prompt is among the words, whatever page it fell on.
  for (const QJsonValue& q : Questions(sheet))
    EXPECT_TRUE(prompts.contains(q["prompt"].toString())) << q["prompt"].toString().toStdString();
}

TEST(SheetPdf, PaperFlagChoosesThePageSize) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("paper.pdf"));
  struct Row { QStringList flags; const char* points; };
  // Names are matched without regard to case ("a5"); Letter defaults to landscape, so its width
  // comes first.
  for (const Row& row : {Row{{"--paper", "Letter"}, "792 x 612"},
                         Row{{"--paper", "a5", "--portrait"}, "420 x 595"},
                         Row{{"--paper", "A4", "--portrait"}, "595 x 842"}}) {
    ASSERT_EQ(RunTool(kSheet + row.flags + QStringList{"-o", path}).exitCode, 0);
    EXPECT_EQ(PdfPageSize(path), row.points) << row.flags.join(u' ').toStdString();
  }
}

TEST(SheetPdf, PracticeLayoutPrintsTitleInfoLineAndAnswerPagesOnPortraitPaper) {
  QTemporaryDir dir;
  const QString sheet = dir.filePath(QStringLiteral("practice.pdf"));
  const QStringList practice =
      kSheet + QStringList{"--operands", "2", "--count", "100", "--layout", "practice"};
  // pdftotext may drop the spaces around the page number.
  const QRegularExpression pageOne(QStringLiteral("第\\s*1\\s*/\\s*1\\s*页"));
  // With --hide-answers the file holds only the sheet, with no answer pages.
  ASSERT_EQ(RunTool(practice + QStringList{"--hide-answers", "-o", sheet}).exitCode, 0);
  EXPECT_EQ(PdfPageSize(sheet), QStringLiteral("595 x 842"));
  const QString text = PdfText(sheet);
  // The title, the blanks for name, class, time and score, and the date written out with its
  // weekday.
  for (const char* expected : {"口算练习", "姓名_", "班级_", "用时_", "得分_",
                               "2019年11月9日 星期六"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
  EXPECT_TRUE(text.contains(pageOne)) << "100 short questions fill one page";
  // The practice date line carries no time of day, unlike the grid header.
  EXPECT_FALSE(text.contains(QStringLiteral("14:05"))) << "no time of day";
  EXPECT_FALSE(text.contains(QStringLiteral("答案")));
  const QSet<QString> tokens = Tokens(text);
  for (const QJsonValue& q : Questions(practice)) {
    EXPECT_TRUE(tokens.contains(q["prompt"].toString())) << q["prompt"].toString().toStdString();
  }

  // Without --hide-answers the answers follow on a page of their own.
  const QString keyed = dir.filePath(QStringLiteral("keyed.pdf"));
  // Without --hide-answers the answer page follows the sheet.
  ASSERT_EQ(RunTool(practice + QStringList{"-o", keyed}).exitCode, 0);
  QProcess second;
  // -f 2 starts at the second page and reads to the end.
  second.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("2"),
                                             QStringLiteral("-layout"), keyed, QStringLiteral("-")});
  second.waitForFinished(30000);
  const QString page2 = QString::fromUtf8(second.readAllStandardOutput());
  EXPECT_TRUE(page2.contains(QStringLiteral("口算练习（答案）"))) << page2.toStdString();
  // The answer pages are numbered on their own, so the second page of the file reads page 1 of 1.
  EXPECT_TRUE(page2.contains(pageOne)) << page2.toStdString();
  // The sheet's own foot numbers its pages; nothing else adds a second number.
  const QRegularExpression anyPageNumber(QStringLiteral("第\\s*\\d+\\s*/\\s*\\d+\\s*页"));
  EXPECT_EQ(page2.count(anyPageNumber), 1) << page2.toStdString();
}

// The single digits of a PDF larger than small print, with their heights on paper in points.
std::vector<double> LargeDigitHeights(const QString& path) {
  // Same -bbox output as above; here only words that are one digit alone count.
  QProcess boxes;
  boxes.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
  boxes.waitForFinished(60000);
  static const QRegularExpression digit(
      QStringLiteral("yMin=\"([\\d.]+)\"[^>]*yMax=\"([\\d.]+)\">\\d</word>"));
  std::vector<double> heights;
  // Each match is one lone digit with its box; a height over 13 points keeps the large digits
  // only.
  for (auto it = digit.globalMatch(QString::fromUtf8(boxes.readAllStandardOutput()));
       it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const double height = m.captured(2).toDouble() - m.captured(1).toDouble();
    if (height > 13) heights.push_back(height);  // the page numbers are 9-point text
  }
  return heights;
}

// Long divisions on a practice sheet: each drawn with its divisor and dividend digit by digit, at
// least 14 points (a word box of 16 points), not as a line "88÷9="; worked on the answer pages.
TEST(SheetPdf, PracticeLayoutDrawsLongDivisionsWorkedOnTheAnswerPages) {
  QTemporaryDir dir;
  const QString sheet = dir.filePath(QStringLiteral("x.pdf"));
  const QStringList divisions{"--preset", "g2-divrem-vertical", "--count", "20", "--seed", "42",
                              "--layout", "practice"};
  // 20 divisions with their answers hidden.
  ASSERT_EQ(RunTool(divisions + QStringList{"--hide-answers", "-o", sheet}).exitCode, 0);
  EXPECT_EQ(PdfPageSize(sheet), QStringLiteral("595 x 842"));
  const QString text = PdfText(sheet);
  EXPECT_TRUE(text.contains(QStringLiteral("有余数的除法（竖式）")));
  // 20 long divisions need two pages, where 100 short questions fit one.
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("第\\s*2\\s*/\\s*2\\s*页"))))
      << "20 divisions on two pages";
  EXPECT_FALSE(text.contains(QStringLiteral("答案")));
  const QSet<QString> tokens = Tokens(text);
  qsizetype digits = 0;
  for (const QJsonValue& q : Questions(divisions)) {
    const QString prompt = q["prompt"].toString();
    // A prompt such as "88÷9=" must not appear as one word: the division is drawn, not written as
    // a line.
    EXPECT_FALSE(tokens.contains(prompt)) << prompt.toStdString();
    EXPECT_FALSE(text.contains(q["answer"].toString())) << prompt.toStdString();
    // Counts the prompt's digits: "88÷9=" contributes 3, which must each print as a large lone
    // digit.
    digits += prompt.count(QRegularExpression(QStringLiteral("\\d")));
  }
  const std::vector<double> heights = LargeDigitHeights(sheet);
  // Exactly one large digit per prompt digit: no quotient, product or remainder is drawn in large
  // type.
  EXPECT_EQ(static_cast<qsizetype>(heights.size()), digits) << "the divisors and dividends alone";
  for (double height : heights) EXPECT_GE(height, 16.0);

  const QString keyed = dir.filePath(QStringLiteral("keyed.pdf"));
  ASSERT_EQ(RunTool(divisions + QStringList{"-o", keyed}).exitCode, 0);
  QProcess third;
  // The sheet fills two pages, so the answer pages begin at page 3.
  third.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("3"),
                                            QStringLiteral("-layout"), keyed, QStringLiteral("-")});
  third.waitForFinished(30000);
  EXPECT_TRUE(QString::fromUtf8(third.readAllStandardOutput())
                  .contains(QStringLiteral("有余数的除法（竖式）（答案）")));
  // Each worked: the quotient, products and what is left as well.
  EXPECT_GT(static_cast<qsizetype>(LargeDigitHeights(keyed).size()), 2 * digits);
}

struct BadCase {
  const char* name;
  QStringList arguments;
  // Lets gtest print a case by its name in failure messages instead of its bytes.
  friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
};

class SheetPdfBadValues : public ::testing::TestWithParam<BadCase> {};

// Exit code 2 with exactly one line on standard error and nothing on standard output; the bad
// value must be refused before the output file exists, so no PDF is left behind.
TEST_P(SheetPdfBadValues, ExitTwoWithOneLine) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("x.pdf"));
  const ToolRun run = RunTool(GetParam().arguments + QStringList{"-o", path});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
  EXPECT_TRUE(run.out.isEmpty());
  EXPECT_FALSE(QFile::exists(path));
}

INSTANTIATE_TEST_SUITE_P(Flags, SheetPdfBadValues,
                         ::testing::Values(BadCase{"MarginsThree", {"--margins", "1,2,3"}},
                                           BadCase{"MarginsNegative", {"--margins", "1,2,-3,4"}},
                                           BadCase{"MarginsWord", {"--margins", "a,b,c,d"}},
                                           BadCase{"MarginsHuge", {"--margins", "50,50,50,5000"}},
                                           BadCase{"FontSizeZero", {"--font-size", "0"}},
                                           BadCase{"FontSizeWord", {"--font-size", "big"}},
                                           BadCase{"RowHeightZero", {"--row-height", "0"}},
                                           BadCase{"AlignRight", {"--align", "right"}},
                                           BadCase{"ScaleZero", {"--scale", "0"}},
                                           BadCase{"ScaleHuge", {"--scale", "5000"}},
                                           BadCase{"ScalePercentSign", {"--scale", "50%"}},
                                           BadCase{"PaperUnknown", {"--paper", "A13"}},
                                           BadCase{"PaperCustom", {"--paper", "Custom"}},
                                           BadCase{"LayoutUnknown", {"--layout", "table"}},
                                           BadCase{"FormatPdfPerColumnZero",
                                                   {"--format", "pdf", "--per-column", "0"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Parses in process, no tool run; "--font-size=16" checks the "=" form, and "x.PDF" that an
// upper-case suffix still selects PDF.
TEST(ParseSheetArguments, PdfFlagsFillTheStyle) {
  const SheetCommand command =
      ParseSheetArguments({"--portrait", "--margins", "10,20,30,40", "--bold", "--font-size=16",
                           "--row-height", "30", "--align", "center", "--hide-answers",
                           "--hide-serials", "--hide-grid", "--scale", "80", "-o", "x.PDF"});
  ASSERT_TRUE(command.error.isEmpty()) << command.error.toStdString();
  const SheetOptions& o = command.options;
  EXPECT_EQ(o.format, SheetFormat::Pdf);
  EXPECT_FALSE(o.style.landscape);
  // --margins takes four values in the order top, left, bottom, right.
  EXPECT_EQ(o.style.marginTop, 10);
  EXPECT_EQ(o.style.marginLeft, 20);
  EXPECT_EQ(o.style.marginBottom, 30);
  EXPECT_EQ(o.style.marginRight, 40);
  EXPECT_TRUE(o.style.bold);
  EXPECT_EQ(o.style.fontSize, 16);
  EXPECT_EQ(o.style.rowHeight, 30);
  EXPECT_TRUE(o.style.alignCenter);
  EXPECT_FALSE(o.style.alignLeft);
  EXPECT_TRUE(o.style.hideAnswers && o.style.hideSerials && o.style.hideGrid);
  // Giving --scale turns the fit-to-one-page search off.
  EXPECT_FALSE(o.style.fitToOnePage);
  EXPECT_EQ(o.style.scalePercent, 80);
}

TEST(ParseSheetArguments, LayoutChoosesTheTableOrAPortraitPracticeSheet) {
  // No flags keep the grid layout, which is landscape; --layout practice switches to portrait.
  EXPECT_EQ(ParseSheetArguments({}).options.style.layout, SheetLayout::Grid);
  const WorksheetStyle grid = ParseSheetArguments({"--layout", "grid"}).options.style;
  EXPECT_EQ(grid.layout, SheetLayout::Grid);
  EXPECT_TRUE(grid.landscape);
  const WorksheetStyle practice = ParseSheetArguments({"--layout", "practice"}).options.style;
  EXPECT_EQ(practice.layout, SheetLayout::Practice);
  EXPECT_FALSE(practice.landscape);
}

TEST(ParseSheetArguments, PaperIsNamedAsCupsNamesIt) {
  // Without --paper, paper stays empty and the default printer's paper decides, as
  // sheet_paper_test shows.
  EXPECT_FALSE(ParseSheetArguments({"-o", "sheet.pdf"}).options.paper);
  struct Row { const char* name; QPageSize::PageSizeId size; };
  // Names ignore case; "B5" is JIS B5 while "ISOB5" is ISO B5, following the CUPS names.
  for (const Row row : {Row{"A4", QPageSize::A4}, Row{"a5", QPageSize::A5},
                        Row{"letter", QPageSize::Letter}, Row{"Legal", QPageSize::Legal},
                        Row{"B5", QPageSize::JisB5}, Row{"ISOB5", QPageSize::B5}}) {
    const SheetCommand command = ParseSheetArguments({"--paper", row.name});
    ASSERT_TRUE(command.error.isEmpty()) << row.name;
    ASSERT_TRUE(command.options.paper) << row.name;
    EXPECT_EQ(command.options.paper->id(), row.size) << row.name;
  }
  // The whole error text is compared, so any change to its wording must change this line too.
  EXPECT_EQ(ParseSheetArguments({"--paper", "A13"}).error,
            QStringLiteral("--paper 的值“A13”不对：应为 CUPS 所用的纸张名，如 A4、A5、Letter。"));
}

TEST(ParseSheetArguments, PdfDefaultsAreThePrintSetupWindowsInitialValues) {
  const SheetCommand command = ParseSheetArguments({"-o", "sheet.pdf"});
  ASSERT_TRUE(command.error.isEmpty());
  EXPECT_EQ(command.options.format, SheetFormat::Pdf);
  // A PDF with no style flags equals a default-constructed WorksheetStyle; the checks that follow
  // pin some of its defaults.
  EXPECT_EQ(command.options.style, WorksheetStyle{});
  EXPECT_TRUE(command.options.style.landscape);
  EXPECT_TRUE(command.options.style.fitToOnePage);
  EXPECT_EQ(command.options.style.fontSize, 10);
  EXPECT_EQ(command.options.style.marginTop, 50);
  // An explicit format wins over the file name.
  EXPECT_EQ(ParseSheetArguments({"--format", "text", "-o", "sheet.pdf"}).options.format,
            SheetFormat::Text);
  // Without --format the .json suffix selects JSON, as .pdf selects PDF.
  EXPECT_EQ(ParseSheetArguments({"-o", "sheet.json"}).options.format, SheetFormat::Json);
}

}  // namespace
}  // namespace sumwick
