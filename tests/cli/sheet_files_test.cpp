// sumwick-sheet's pictures (-o sheet.png, one a page) and editable documents (-o sheet.odt), read
// back as images and as the document's XML.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "sheet_tool_runner.h"

namespace sumwick {
namespace {

ToolRun RunFixed(const QStringList& arguments) {
  QProcessEnvironment env;
  env.insert(QStringLiteral("SOURCE_DATE_EPOCH"), QStringLiteral("1573308309"));  // 2019-11-09
  env.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
  return RunTool(arguments, env);
}

int PdfPages(const QString& path) {
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {path});
  info.waitForFinished(30000);
  return QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
      .match(QString::fromUtf8(info.readAllStandardOutput()))
      .captured(1)
      .toInt();
}

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A file inside the document's zip archive.
QByteArray ArchiveMember(const QString& archive, const QString& member) {
  QProcess unzip;
  unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, member});
  unzip.waitForFinished(30000);
  return unzip.readAllStandardOutput();
}

// The text of every paragraph and table cell of an OpenDocument content.xml, in order, with
// "<page>" where a paragraph style breaks the page before it. Empty when the XML is not well
// formed.
QStringList DocumentTexts(const QByteArray& xml) {
  QXmlStreamReader reader(xml);
  QSet<QString> pageBreakStyles;
  QStringList texts;
  QString current;
  int depth = 0;
  QString style;
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isStartElement()) {
      if (reader.name() == u"style" &&
          reader.attributes().value(QStringLiteral("style:family")) == u"paragraph")
        style = reader.attributes().value(QStringLiteral("style:name")).toString();
      if (reader.name() == u"paragraph-properties" &&
          reader.attributes().value(QStringLiteral("fo:break-before")) == u"page")
        pageBreakStyles.insert(style);
      if (reader.name() == u"p" || reader.name() == u"h") {
        if (pageBreakStyles.contains(
                reader.attributes().value(QStringLiteral("text:style-name")).toString()))
          texts << QStringLiteral("<page>");
        if (depth++ == 0) current.clear();
      }
      if (reader.name() == u"s") current += u' ';
      if (reader.name() == u"line-break") current += u'\n';
    } else if (reader.isCharacters() && depth > 0) {
      current += reader.text();
    } else if (reader.isEndElement() && (reader.name() == u"p" || reader.name() == u"h")) {
      if (--depth == 0) texts << current;
    }
  }
  if (reader.hasError()) return {};
  return texts;
}

QJsonArray Questions(const QStringList& arguments) {
  const ToolRun run = RunFixed(arguments + QStringList{"--format", "json"});
  return QJsonDocument::fromJson(run.out).object()["questions"].toArray();
}

bool IsWhite(const QImage& image, QPoint at) { return image.pixel(at) == qRgb(255, 255, 255); }

// Pictures: one a page, the pages of the PDF of the same flags, each the whole paper at 300 dpi.
// The pixels of a page that are drawn dark: text and lines, not the white paper.
qsizetype InkPixels(const QImage& image) {
  const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
  qsizetype ink = 0;
  for (int y = 0; y < grey.height(); ++y) {
    const uchar* line = grey.constScanLine(y);
    for (int x = 0; x < grey.width(); ++x) ink += line[x] < 128 ? 1 : 0;
  }
  return ink;
}

// A PDF file is written as it is made, not whole at the end: it must still be the PDF that
// standard output gets, with the sheet's date as its creation date.
TEST(SheetPdfFile, HoldsTheSameBytesAsStandardOutputWithTheSheetsDate) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("set.pdf"));
  const QStringList set{"--seed", "7", "--count", "1000", "--sheets", "3", "--answer-key"};
  const ToolRun toFile = RunFixed(set + QStringList{"-o", path});
  ASSERT_EQ(toFile.exitCode, 0) << toFile.err.toStdString();
  const ToolRun toOutput = RunFixed(set + QStringList{"--format", "pdf"});
  ASSERT_EQ(toOutput.exitCode, 0) << toOutput.err.toStdString();
  const QByteArray pdf = FileBytes(path);
  EXPECT_GT(pdf.size(), 64 * 1024);  // more than one piece written on the way
  EXPECT_TRUE(pdf == toOutput.out);
  EXPECT_TRUE(pdf.contains("/CreationDate (D:20191109140509Z)"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("set.pdf")});
}

TEST(SheetPictures, OnePictureForEachPageOfThePdfAtThreeHundredDotsAnInch) {
  struct Case {
    QStringList flags;
    QSize pixels;
  };
  const Case cases[] = {
      {{"--count", "20", "--paper", "A4"}, {3508, 2480}},
      {{"--count", "20", "--paper", "A5", "--portrait"}, {1748, 2480}},
      // Several pages, then a class set's sheets and its answer pages.
      {{"--count", "200", "--per-column", "5", "--font-size", "24", "--paper", "A4"}, {3508, 2480}},
      {{"--count", "30", "--sheets", "2", "--answer-key", "--paper", "A4"}, {3508, 2480}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags.join(u' ').toStdString());
    QTemporaryDir dir;
    const QStringList flags = c.flags + QStringList{"--seed", "8"};
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    ASSERT_EQ(RunFixed(flags + QStringList{"-o", pdf}).exitCode, 0);
    const int pages = PdfPages(pdf);
    ASSERT_GE(pages, 1);

    const ToolRun run = RunFixed(flags + QStringList{"-o", dir.filePath(QStringLiteral("sheet.png"))});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QStringList written;
    for (int page = 1; page <= pages; ++page) {
      const QString name = dir.filePath(QStringLiteral("sheet-%1.png").arg(page));
      written << name;
      QImage image(name);
      ASSERT_FALSE(image.isNull()) << name.toStdString();
      EXPECT_EQ(image.size(), c.pixels);
      EXPECT_NEAR(image.dotsPerMeterX() * 0.0254, 300, 1);
      // White paper with the sheet drawn on it.
      EXPECT_TRUE(IsWhite(image, {0, 0}));
      EXPECT_TRUE(IsWhite(image, {image.width() - 1, image.height() - 1}));
      EXPECT_GT(InkPixels(image), 2000);  // an answer page of one sheet inks little of it
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("sheet-%1.png").arg(pages + 1))));
    EXPECT_EQ(QString::fromUtf8(run.out), written.join(u'\n') + u'\n');
  }
}

TEST(SheetPictures, AFailedPageLeavesEveryFileAsItWasAndNamesTheFile) {
  QTemporaryDir dir;
  const QString first = dir.filePath(QStringLiteral("sheet-1.png"));
  const QString second = dir.filePath(QStringLiteral("sheet-2.png"));
  {
    QFile old(first);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old page");
  }
  // The second page's name is taken by a folder: nothing can be written there.
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sheet-2.png")));
  const ToolRun run = RunFixed({"--count", "200", "--per-column", "5", "--seed", "3", "-o",
                                dir.filePath(QStringLiteral("sheet.png"))});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
  EXPECT_TRUE(QString::fromUtf8(run.err).contains(second)) << run.err.toStdString();
  EXPECT_TRUE(run.out.isEmpty());
  EXPECT_EQ(FileBytes(first), "old page");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"sheet-1.png"});
}

TEST(SheetPictures, NeedAFileNameAndAFolderThatExists) {
  QTemporaryDir dir;
  for (const QStringList& flags :
       {QStringList{"--format", "png"}, QStringList{"--format", "png", "-o", "-"}}) {
    const ToolRun run = RunFixed(flags);
    EXPECT_EQ(run.exitCode, 2) << flags.join(u' ').toStdString();
    EXPECT_TRUE(QString::fromUtf8(run.err).contains(QStringLiteral("-o"))) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
  }
  const QString missing = dir.filePath(QStringLiteral("no-such-folder/sheet.png"));
  const ToolRun run = RunFixed({"-o", missing});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(QString::fromUtf8(run.err).contains(
      dir.filePath(QStringLiteral("no-such-folder/sheet-1.png"))))
      << run.err.toStdString();
}

// The document: the header, the questions in a table with an empty answer space, and the answers
// on a page of their own when they are asked for.
TEST(SheetDocument, HoldsTheHeaderTheQuestionsAndTheAnswersOnTheirOwnPage) {
  QTemporaryDir dir;
  const QStringList sheet{"--count", "12", "--per-column", "5", "--seed", "21"};
  const QString path = dir.filePath(QStringLiteral("sheet.odt"));
  const ToolRun run = RunFixed(sheet + QStringList{"-o", path});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(ArchiveMember(path, QStringLiteral("mimetype")),
            "application/vnd.oasis.opendocument.text");
  const QStringList texts = DocumentTexts(ArchiveMember(path, QStringLiteral("content.xml")));
  ASSERT_FALSE(texts.isEmpty()) << "content.xml is not well formed";
  const QJsonArray questions = Questions(sheet);
  ASSERT_EQ(questions.size(), 12);

  // title, header line, the table's heading, then serial, question and empty answer a row.
  ASSERT_GE(texts.size(), 5 + 3 * 12 + 4);
  EXPECT_EQ(texts[0], QStringLiteral("口算练习"));
  EXPECT_TRUE(texts[1].startsWith(QStringLiteral("题目数：12"))) << texts[1].toStdString();
  EXPECT_TRUE(texts[1].contains(QStringLiteral("2019/11/9"))) << texts[1].toStdString();
  EXPECT_EQ(texts.mid(2, 3), (QStringList{"序号", "题目", "答案"}));
  for (int i = 0; i < 12; ++i) {
    const int row = 5 + 3 * i;
    EXPECT_EQ(texts[row], QString::number(i + 1));
    EXPECT_EQ(texts[row + 1], questions[i]["prompt"].toString());
    EXPECT_EQ(texts[row + 2], QString());
  }
  // The answers, after a page break.
  const qsizetype answers = 5 + 3 * 12;
  EXPECT_EQ(texts.mid(answers, 2), (QStringList{"<page>", "答案"}));
  EXPECT_EQ(texts.mid(answers + 2, 3), (QStringList{"序号", "题目", "答案"}));
  for (int i = 0; i < 12; ++i) {
    const qsizetype row = answers + 5 + 3 * i;
    ASSERT_LT(row + 2, texts.size());
    EXPECT_EQ(texts[row + 1], questions[i]["prompt"].toString());
    EXPECT_EQ(texts[row + 2], questions[i]["answer"].toString());
  }

  // Hidden answers: no answer page.
  ASSERT_EQ(RunFixed(sheet + QStringList{"--hide-answers", "-o", path}).exitCode, 0);
  const QStringList hidden = DocumentTexts(ArchiveMember(path, QStringLiteral("content.xml")));
  // The sheet, then only the empty paragraph that ends every document after a table.
  EXPECT_EQ(hidden.mid(5 + 3 * 12), QStringList{QString()});
  EXPECT_FALSE(hidden.contains(QStringLiteral("<page>")));
}

TEST(SheetDocument, ClassSetHasEachSheetOnItsPageThenTheAnswerKeys) {
  QTemporaryDir dir;
  const QString names = dir.filePath(QStringLiteral("names.txt"));
  {
    QFile file(names);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("张小明\n李小红\n");
  }
  const QString path = dir.filePath(QStringLiteral("class.odt"));
  const ToolRun run = RunFixed(
      {"--count", "6", "--seed", "5", "--names", names, "--answer-key", "-o", path});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QStringList texts = DocumentTexts(ArchiveMember(path, QStringLiteral("content.xml")));
  ASSERT_FALSE(texts.isEmpty());
  // Sheet one, a page break, sheet two, a page break, the answers under each sheet's code and name.
  EXPECT_EQ(texts.count(QStringLiteral("<page>")), 2);
  EXPECT_EQ(texts.count(QStringLiteral("口算练习")), 2);
  const qsizetype secondSheet = texts.indexOf(QStringLiteral("<page>"));
  EXPECT_TRUE(texts[1].contains(QStringLiteral("张小明"))) << texts[1].toStdString();
  EXPECT_TRUE(texts[secondSheet + 2].contains(QStringLiteral("李小红")));
  EXPECT_TRUE(texts[2].startsWith(QStringLiteral("编号："))) << texts[2].toStdString();
  const qsizetype key = texts.lastIndexOf(QStringLiteral("<page>"));
  EXPECT_EQ(texts[key + 1], QStringLiteral("答案"));
  EXPECT_EQ(texts[key + 2], texts[2] + QStringLiteral("  姓名：张小明"));
}

}  // namespace
}  // namespace sumwick
