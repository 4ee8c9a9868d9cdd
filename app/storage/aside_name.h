#pragma once

#include <QString>

class QDateTime;

namespace sumwick {

// A name beside file, for keeping it aside: "<file>.<tag>-yyyyMMdd-HHmmss", with "-2", "-3", …
// after it while that name is taken.
QString AsideName(const QString& file, const QString& tag, const QDateTime& now);

}  // namespace sumwick
