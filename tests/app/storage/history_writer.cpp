// Records history entries into the database named on the command line, one after the other, and
// prints the number of each entry once it is committed, until it is killed.
#include <QCoreApplication>
#include <QDateTime>
#include <cstdio>

#include "database.h"
#include "history.h"

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  if (argc != 2) return 2;
  sumwick::OpenedDatabase opened =
      sumwick::OpenDatabase(QString::fromLocal8Bit(argv[1]), QDateTime::currentDateTime());
  if (!opened.database) return 1;
  for (int i = 1;; ++i) {
    sumwick::HistoryEntry entry;
    entry.madeAt = QDateTime::currentDateTime();
    entry.title = QStringLiteral("第%1份").arg(i);
    entry.typePreset = QStringLiteral("add10");
    // Long enough that a write spans several pages.
    entry.recipe = QString(6000, QLatin1Char('a' + i % 26));
    for (int k = 1; k <= 3; ++k) {
      entry.sheets.push_back({QStringLiteral("K%1N%2").arg(i).arg(k), std::uint64_t(i * 10 + k),
                              QStringLiteral("学生%1").arg(k)});
    }
    if (!sumwick::RecordHistory(*opened.database, entry)) return 1;
    std::printf("%d\n", i);
    std::fflush(stdout);
  }
}
