// The settings file reader and writer on arbitrary bytes. Reading never fails; what is written
// reads back to the same file; setting one value changes that one entry (or adds it) and keeps
// every other line byte for byte, and the value then reads back.
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/ini_file.h"

namespace {

using sumwick::IniFile;

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "ini_file_fuzzer: %s\n", what);
  std::abort();
}

// The lines of a written file: each ends in CR LF, and a line never holds a line feed.
QList<QByteArray> WrittenLines(const QByteArray& bytes) {
  QList<QByteArray> lines = bytes.split('\n');
  Require(lines.takeLast().isEmpty(), "a written file ends in a line break");
  for (QByteArray& line : lines) {
    Require(line.endsWith('\r'), "written lines end in CR LF");
    line.chop(1);
  }
  return lines;
}

struct Entry {
  const char* section;
  const char* key;
};
// The program's own names, and ASCII ones whose case the input may vary.
constexpr Entry kEntries[] = {
    {"编辑框", "编辑框_最小值"}, {"组合框", "组合框_出题数量"}, {"选择框", "选择框_加"}, {"a", "b"},
    {"Section", "Key"},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  IniFile ini = IniFile::FromBytes(input);
  const QByteArray written = ini.ToBytes();
  Require(IniFile::FromBytes(written).ToBytes() == written, "a written file reads back the same");
  const QList<QByteArray> before = WrittenLines(written);

  // Reading any name never fails.
  for (const Entry& entry : kEntries) {
    (void)ini.Value(QString::fromUtf8(entry.section), QString::fromUtf8(entry.key));
  }

  const Entry& entry = kEntries[size % std::size(kEntries)];
  const QString section = QString::fromUtf8(entry.section);
  const QString key = QString::fromUtf8(entry.key);
  const QString value = QStringLiteral("7<|>x#引号");
  ini.SetValue(section, key, value);
  const QByteArray changed = ini.ToBytes();
  Require(IniFile::FromBytes(changed).Value(section, key) == value, "a value set reads back");

  // Every line but the entry's own stays, in order: one line replaced, or one line inserted, or
  // a new section of two lines at the end.
  const QList<QByteArray> after = WrittenLines(changed);
  qsizetype first = 0;
  while (first < before.size() && first < after.size() && before[first] == after[first]) ++first;
  const qsizetype added = after.size() - before.size();
  if (added == 0 && first == after.size()) {
    // Nothing changed: the entry's line was already the one set.
    Require(IniFile::FromBytes(written).Value(section, key) == value,
            "an unchanged file already held the value");
    return 0;
  }
  Require(added >= 0 && added <= 2, "at most a section header and an entry are added");
  if (added == 2) {
    Require(first == before.size(), "a new section goes at the end");
  } else {
    Require(first < after.size(), "the entry's line is written");
    for (qsizetype i = first + (added == 0 ? 1 : 0); i < before.size(); ++i) {
      Require(before[i] == after[i + added], "the other lines are kept byte for byte");
    }
  }
  return 0;
}
