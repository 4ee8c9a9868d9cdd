#include "aside_name.h"

#include <QDateTime>
#include <QFileInfo>

namespace sumwick {

// Builds a free name beside the file to keep it aside under.
QString AsideName(const QString& file, const QString& tag, const QDateTime& now) {
  const QString stem = file + QLatin1Char('.') + tag + QLatin1Char('-') +
                       now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString name = stem;
  // The loop also checks isSymLink, which catches a dangling link, since exists() answers false
  // for one; k starts at 2.
  for (int k = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++k) {
    name = stem + QLatin1Char('-') + QString::number(k);
  }
  return name;
}

}  // namespace sumwick
