#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "outcome.h"
#include "sheet_source.h"

namespace sumwick {

// A names file: the pupils of a class, one name a line, in UTF-8 or GBK. Blank lines are skipped
// and spaces around a name dropped.
inline constexpr qint64 kMaxNamesFileBytes = 64 * 1024;
inline constexpr int kMaxNames = kMaxClassSetSheets;
// The room for a name in a worksheet's header, in the columns of a fixed-width text: a Chinese
// character takes two, a letter one.
inline constexpr int kMaxNameColumns = 32;

// The names in the file at `path`. A file that cannot be read, is larger than kMaxNamesFileBytes,
// is not text in UTF-8 or GBK, holds no name or more than kMaxNames, or a name wider than the
// header allows is refused with a message that says why.
Outcome<QStringList> ReadNamesFile(const QString& path);
// The same for the file's bytes.
Outcome<QStringList> ReadNames(const QByteArray& bytes);

// The columns a name takes in the header (see kMaxNameColumns).
int NameColumns(const QString& name);

}  // namespace sumwick
