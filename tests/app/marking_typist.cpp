// Marks the first five pupils of the class set named on the command line by keys in the window
// "批改记录", then types part of the sixth pupil's numbers, prints "typing" and waits to be
// killed (the kill -9 test).
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <cstdio>

#include "marking_fixture.h"
#include "marking_window.h"

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc != 3) return 2;
  sumwick::OpenedDatabase opened =
      sumwick::OpenDatabase(QString::fromLocal8Bit(argv[1]), QDateTime::currentDateTime());
  if (!opened.database) return 1;
  sumwick::MarkingWindow window(*opened.database);
  window.show();
  QTreeWidget* sets = window.controls().sets;
  for (int i = 0; i < sets->topLevelItemCount(); ++i) {
    if (sets->topLevelItem(i)->data(0, Qt::UserRole).toLongLong() == QByteArray(argv[2]).toLongLong())
      sets->setCurrentItem(sets->topLevelItem(i));
  }
  const std::vector<std::vector<int>> marks = sumwick::test::FortyPupilsMarks();
  QLineEdit* edit = window.controls().wrong;
  for (int pupil = 0; pupil < 5; ++pupil) {
    QStringList words;
    for (int n : marks[pupil]) words << QString::number(n);
    QTest::keyClicks(edit, words.join(u' '));
    QTest::keyClick(edit, Qt::Key_Return);
  }
  QTest::keyClicks(edit, "9 1");
  std::printf("typing\n");
  std::fflush(stdout);
  return app.exec();
}
