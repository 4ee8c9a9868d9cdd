#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "outcome.h"
#include "sheet_source.h"
#include "worksheet_header.h"

namespace sumwick {

// A names file: the pupils of a class, one name a line, the whole file in UTF-8 or in GBK. Blank
// lines are skipped, spaces around a name dropped, and characters that only steer or break the
// text (bidirectional marks, zero-width spaces, control characters, line separators) removed.
inline constexpr int kMaxNames = kMaxClassSetSheets;
// Far above what kMaxNames names take, so that a names list is only ever refused for its names.
inline constexpr qint64 kMaxNamesFileBytes = 1024 * 1024;
inline constexpr int kMaxNameColumns = kHeaderNameColumns;

// The names in the file at `path`. Anything but a regular file (a folder, a pipe, a device) is
// refused without being opened, so that reading never waits. A file that cannot be read, is larger
// than kMaxNamesFileBytes, is not text wholly in UTF-8 or wholly in GBK, holds no name or more than
// kMaxNames, or a name wider than the header allows is refused with a message that says why,
// naming the line where it can ("第 3 行"; CR LF and a lone CR each end one line).
Outcome<QStringList> ReadNamesFile(const QString& path);
// The same for the file's bytes.
Outcome<QStringList> ReadNames(const QByteArray& bytes);

// The columns a name takes in the header (see kHeaderNameColumns).
int NameColumns(const QString& name);

}  // namespace sumwick
