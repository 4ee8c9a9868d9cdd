#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>

#include "question_list.h"
#include "report_grid.h"
#include "split_generator.h"

namespace sumwick::testing {

// One QApplication for every test of the binary (fonts need a GUI application; the view needs
// widgets). The tests run on the offscreen platform (tests/CMakeLists.txt).
class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (!qApp) {
      static int argc = 1;
      static char name[] = "worksheet_tests";
      static char* argv[] = {name, nullptr};
      app_ = new QApplication(argc, argv);
    }
  }
  void TearDown() override {
    delete app_;
    app_ = nullptr;
  }

 private:
  QApplication* app_ = nullptr;
};

// Arithmetic questions whose texts cannot be mistaken for each other or for serial numbers:
// question i is "i+(100+i)=" with the answer 1000 + 2i... written out as text.
inline QuestionList ArithmeticList(int count) {
  QuestionList list;
  for (int i = 1; i <= count; ++i) {
    const QString prompt = QStringLiteral("%1+%2=").arg(i).arg(100 + i);
    const QString answer = QString::number(100 + 2 * i + 5000);
    QuestionParts parts{QuestionShape::Expression, {i, 100 + i}, QStringLiteral("+"), -1,
                        qint64{100 + 2 * i + 5000}, {}};
    list.Append(QuestionRecord{QStringLiteral("%1+%2").arg(i).arg(100 + i), prompt, answer,
                               prompt + answer, std::move(parts)});
  }
  return list;
}

// Number-split questions of every blank position.
inline QuestionList SplitList(int count) {
  QuestionList list;
  for (int i = 1; i <= count; ++i) {
    const int whole = 2 + i % 9;
    const int left = 1 + i % (whole - 1);
    const SplitPosition blank[] = {SplitPosition::Whole, SplitPosition::Left, SplitPosition::Right};
    list.Append(MakeSplitQuestion(whole, left, whole - left, blank[i % 3]));
  }
  return list;
}

inline ReportGrid A4Grid() { return ReportGrid(A4PaperSizeUnits()); }

// Runs pdftotext on a file and gives its text (layout mode).
inline QString PdfText(const QString& path) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  if (!process.waitForFinished(30000)) return QString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

inline QStringList Tokens(const QString& text) {
  return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

}  // namespace sumwick::testing
