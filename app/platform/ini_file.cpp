#include "ini_file.h"

#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>

#include "gbk.h"

namespace sumwick {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Parsing works on views of the lines: a lookup walks every line of the file, and copying each
// one would make a large file slow to read.
QByteArrayView TrimBlanks(QByteArrayView bytes) {
  qsizetype begin = 0;
  qsizetype end = bytes.size();
  while (begin < end && IsBlank(bytes[begin])) ++begin;
  while (end > begin && IsBlank(bytes[end - 1])) --end;
  return bytes.sliced(begin, end - begin);
}

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Names match with ASCII letters in any case; this gives a name's form for comparing, with those
// letters in lower case. Trail bytes of double-byte characters can be ASCII letters, so the walk
// keeps double-byte characters whole.
QByteArray FoldName(QByteArrayView name) {
  QByteArray folded(name.data(), name.size());
  for (qsizetype i = 0; i < folded.size(); ++i) {
    const auto byte = static_cast<unsigned char>(folded[i]);
    if (byte >= 0x81 && byte <= 0xFE && i + 1 < folded.size()) {
      ++i;
    } else {
      folded[i] = AsciiLower(folded[i]);
    }
  }
  return folded;
}

// True for a section header line "[name]", with the name in *name.
bool ParseHeader(QByteArrayView line, QByteArrayView* name) {
  const QByteArrayView trimmed = TrimBlanks(line);
  if (!trimmed.startsWith('[')) return false;
  const qsizetype close = trimmed.indexOf(']');
  *name = TrimBlanks(close < 0 ? trimmed.sliced(1) : trimmed.sliced(1, close - 1));
  return true;
}

// True for an entry line "key=value" (a line without "=" is a key with an empty value).
bool ParseEntry(QByteArrayView line, QByteArrayView* key, QByteArrayView* value) {
  const QByteArrayView trimmed = TrimBlanks(line);
  if (trimmed.isEmpty() || trimmed.startsWith(';') || trimmed.startsWith('[')) return false;
  const qsizetype eq = trimmed.indexOf('=');
  if (eq < 0) {
    *key = trimmed;
    *value = {};
    return true;
  }
  *key = TrimBlanks(trimmed.first(eq));
  *value = TrimBlanks(trimmed.sliced(eq + 1));
  return true;
}

QByteArray SingleLine(QByteArray bytes) {
  bytes.replace('\r', ' ');
  bytes.replace('\n', ' ');
  return bytes;
}

}  // namespace

IniFile IniFile::Load(const QString& path, QString* problem) {
  const auto unreadable = [problem](const QString& why) {
    if (problem) *problem = why;
    return IniFile();
  };
  const QFileInfo info(path);
  if (!info.exists()) return IniFile();
  // Not a regular file: a folder cannot be read, and a pipe would block the start-up.
  if (!info.isFile()) return unreadable(QStringLiteral("它不是普通文件"));
  const QString tooLarge =
      QStringLiteral("文件大于 %1 MB，不像是本程序的设置文件").arg(kMaxFileBytes / (1024 * 1024));
  if (info.size() > kMaxFileBytes) return unreadable(tooLarge);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return unreadable(file.errorString());
  // Read in pieces up to the end, which may come later than the size said (the file may grow, and
  // files of the system report no size at all).
  QByteArray bytes;
  bytes.reserve(info.size());
  char piece[16 * 1024];
  for (;;) {
    const qint64 read = file.read(piece, sizeof piece);
    if (read < 0) return unreadable(file.errorString());
    if (read == 0) break;
    bytes.append(piece, read);
    if (bytes.size() > kMaxFileBytes) return unreadable(tooLarge);
  }
  if (const std::optional<QString> encoding = EncodingProblem(bytes)) return unreadable(*encoding);
  return FromBytes(bytes);
}

std::optional<QString> IniFile::EncodingProblem(const QByteArray& bytes) {
  if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
    return QStringLiteral("它是 UTF-16 编码的文本，本程序的设置文件是 GBK 编码的");
  }
  // GBK text never holds a NUL byte; UTF-16 text without its mark does, on every ASCII character.
  if (bytes.contains('\0')) return QStringLiteral("它含有空字节，不是 GBK 编码的文本");
  const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) return std::nullopt;
  // Chinese text in GBK is hardly ever valid UTF-8 (the program's own section names are not),
  // while UTF-8 text passes as GBK byte pairs often enough: the UTF-8 test decides.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString decoded = utf8.decode(bytes);  // decoding happens on conversion to QString
  if (!utf8.hasError() && !decoded.isEmpty()) {
    return QStringLiteral("它是 UTF-8 编码的文本，本程序的设置文件是 GBK 编码的");
  }
  return std::nullopt;
}

IniFile IniFile::FromBytes(const QByteArray& bytes) {
  IniFile ini;
  if (bytes.isEmpty()) return ini;
  ini.lines_ = bytes.split('\n');
  if (bytes.endsWith('\n')) ini.lines_.removeLast();
  for (QByteArray& line : ini.lines_) {
    if (line.endsWith('\r')) line.chop(1);
  }
  return ini;
}

const IniFile::Index& IniFile::Lookup() const {
  if (index_) return *index_;
  Index& index = index_.emplace();
  QByteArray section;        // folded name of the section the walk is in
  bool firstOfName = false;  // only the first section of a name is ever looked in
  QByteArrayView name;
  QByteArrayView value;
  for (qsizetype i = 0; i < lines_.size(); ++i) {
    if (ParseHeader(lines_[i], &name)) {
      section = FoldName(name);
      firstOfName = !index.sections.contains(section);
      if (firstOfName) index.sections.insert(section, i);
    } else if (firstOfName && ParseEntry(lines_[i], &name, &value)) {
      const QByteArray entry = section + '\n' + FoldName(name);
      if (!index.entries.contains(entry)) index.entries.insert(entry, i);
    }
  }
  return index;
}

qsizetype IniFile::FindSection(const QByteArray& section) const {
  return Lookup().sections.value(FoldName(section), -1);
}

qsizetype IniFile::SectionEnd(qsizetype header) const {
  QByteArrayView name;
  qsizetype i = header + 1;
  while (i < lines_.size() && !ParseHeader(lines_[i], &name)) ++i;
  return i;
}

qsizetype IniFile::FindKey(const QByteArray& section, const QByteArray& key) const {
  return Lookup().entries.value(FoldName(section) + '\n' + FoldName(key), -1);
}

QString IniFile::Value(const QString& section, const QString& key) const {
  const qsizetype line = FindKey(EncodeGbk(section), EncodeGbk(key));
  if (line < 0) return {};
  QByteArrayView name;
  QByteArrayView value;
  ParseEntry(lines_[line], &name, &value);
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.sliced(1, value.size() - 2);
  }
  const QByteArray bytes = value.toByteArray();
  return DecodeGbkStrict(bytes.left(GbkPrefixLength(bytes, kMaxValueBytes))).value_or(QString());
}

void IniFile::SetValue(const QString& section, const QString& key, const QString& value) {
  const QByteArray sectionBytes = SingleLine(EncodeGbk(section));
  const QByteArray keyBytes = SingleLine(EncodeGbk(key));
  const QByteArray line = keyBytes + '=' + SingleLine(EncodeGbk(value));
  const qsizetype header = FindSection(sectionBytes);
  if (header < 0) {
    lines_.append('[' + sectionBytes + ']');
    lines_.append(line);
    index_.reset();
    return;
  }
  const qsizetype existing = FindKey(sectionBytes, keyBytes);
  if (existing >= 0) {
    lines_[existing] = line;  // the same key: the index still holds
    return;
  }
  index_.reset();  // the lines after the new one move down
  // After the last non-blank line of the section.
  qsizetype insertAt = SectionEnd(header);
  while (insertAt > header + 1 && TrimBlanks(lines_[insertAt - 1]).isEmpty()) --insertAt;
  lines_.insert(insertAt, line);
}

QByteArray IniFile::ToBytes() const {
  QByteArray bytes;
  for (const QByteArray& line : lines_) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

Outcome<void> IniFile::Save(const QString& path) const {
  return WriteFileAtomically(path, ToBytes());
}

namespace {

// Why writing path failed, in the user's words, looking at what stands there now; the system's
// own words follow in brackets. wroteNothing: the temporary file could not even be made.
QString WriteFailure(const QString& path, bool wroteNothing, const QString& systemWords) {
  const QFileInfo info(path);
  const QString folder = QDir::toNativeSeparators(info.absolutePath());
  const QFileInfo folderInfo(info.absolutePath());
  QString why;
  if (!folderInfo.exists()) {
    why = QStringLiteral("文件夹“%1”不存在").arg(folder);
  } else if (!folderInfo.isDir()) {
    why = QStringLiteral("“%1”不是文件夹").arg(folder);
  } else if (info.exists() && !info.isFile()) {
    why = QStringLiteral("同名的位置上不是普通文件");
  } else if (!folderInfo.isWritable()) {
    why = QStringLiteral("文件夹“%1”不能写入（只读或受保护）").arg(folder);
  } else if (info.exists() && !info.isWritable()) {
    why = QStringLiteral("文件是只读的或受保护的，不能替换");
  } else if (wroteNothing) {
    why = QStringLiteral("不能在文件夹“%1”中新建文件").arg(folder);
  } else {
    why = QStringLiteral("写入没有完成，磁盘可能已满");
  }
  return systemWords.isEmpty() ? why : QStringLiteral("%1（%2）").arg(why, systemWords);
}

}  // namespace

Outcome<void> WriteFileAtomically(const QString& path, const QByteArray& bytes) {
  // Unbuffered, and the result of every write checked before the commit: Qt 6.4's
  // QSaveFile::commit() does not notice a buffered write that fails when it is flushed (a full
  // disk), and would rename the half-written file into place. A save that fails removes its
  // temporary file (cancelWriting and commit do).
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    return Failure{WriteFailure(path, true, file.errorString())};
  }
  if (file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError) {
    const QString systemWords = file.errorString();
    file.cancelWriting();
    return Failure{WriteFailure(path, false, systemWords)};
  }
  if (!file.commit()) return Failure{WriteFailure(path, false, file.errorString())};
  return {};
}

}  // namespace sumwick
