#include "class_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QtGlobal>
#include <optional>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "gbk.h"

namespace sumwick {
namespace {

// Text holds no control characters but tabs and line ends (and the form feed some editors leave).
bool LooksBinary(const QByteArray& bytes) {
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f') return true;
  }
  return false;
}

// The bytes of each line: LF, CR LF and a lone CR each end one line. Neither UTF-8 nor GBK uses
// these bytes inside a character, so a line is a whole text in either.
QList<QByteArray> SplitLines(const QByteArray& bytes) {
  QList<QByteArray> lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\n' && bytes[i] != '\r') continue;
    lines << bytes.sliced(start, i - start);
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  lines << bytes.sliced(start);
  return lines;
}

std::optional<QString> DecodeUtf8(const QByteArray& line) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(line);
  if (utf8.hasError()) return std::nullopt;
  return text;
}

bool IsAsciiLetter(uint c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Whether valid UTF-8 bytes were written as UTF-8: they read as a character of three bytes or more
// (Chinese and the like), or as a letter beyond ASCII right beside an ASCII one ("Müller"). The
// bytes of GBK names are often valid UTF-8 by chance, but then read as a few odd letters alone.
bool WrittenAsUtf8(const QString& text) {
  const QList<uint> chars = text.toUcs4();
  for (qsizetype i = 0; i < chars.size(); ++i) {
    if (chars[i] >= 0x800) return true;
    if (chars[i] < 0x80) continue;
    if ((i > 0 && IsAsciiLetter(chars[i - 1])) ||
        (i + 1 < chars.size() && IsAsciiLetter(chars[i + 1])))
      return true;
  }
  return false;
}

QString LineNumber(qsizetype index) {
  return QStringLiteral("第 ") + QString::number(index + 1) + QStringLiteral(" 行");
}

const QString kSaveAsUtf8 = QStringLiteral("请用记事本等编辑器把整个文件另存为 UTF-8 后再试。");

// The file's lines as text: all of them UTF-8, else all of them GBK. A file that is neither, or
// whose lines mix the two, is refused at its first line that is not UTF-8.
Outcome<QStringList> DecodeLines(const QList<QByteArray>& lines) {
  QStringList texts;
  qsizetype firstNotUtf8 = -1;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    std::optional<QString> text = DecodeUtf8(lines[i]);
    if (!text) {
      firstNotUtf8 = i;
      break;
    }
    texts << *text;
  }
  if (firstNotUtf8 < 0) return texts;

  texts.clear();
  qsizetype firstUtf8 = -1;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    std::optional<QString> text = DecodeGbkStrict(lines[i]);
    if (!text) {
      return Failure{QStringLiteral("名单文件的") + LineNumber(i) +
                     QStringLiteral("既不是 UTF-8 也不是 GBK 编码，无法读出姓名。") + kSaveAsUtf8};
    }
    if (firstUtf8 < 0) {
      const std::optional<QString> utf8 = DecodeUtf8(lines[i]);
      if (utf8 && WrittenAsUtf8(*utf8)) firstUtf8 = i;
    }
    texts << *text;
  }
  if (firstUtf8 >= 0) {
    return Failure{QStringLiteral("名单文件混用了两种编码：") + LineNumber(firstUtf8) +
                   QStringLiteral("是 UTF-8，") + LineNumber(firstNotUtf8) +
                   QStringLiteral("却不是，照哪一种读都会有姓名变成乱码。") + kSaveAsUtf8};
  }
  return texts;
}

// The name on a line: characters that only steer or break the text (format characters such as
// bidirectional marks, zero-width spaces and U+FEFF; control characters; line and paragraph
// separators) are dropped, those among them that are spaces becoming a plain space.
QString CleanName(const QString& line) {
  QString name;
  name.reserve(line.size());
  for (const char32_t c : line.toUcs4()) {
    switch (QChar::category(c)) {
      case QChar::Other_Control:
      case QChar::Other_Format:
      case QChar::Separator_Line:
      case QChar::Separator_Paragraph:
        if (QChar::isSpace(c)) name += u' ';
        break;
      default:
        name += QString::fromUcs4(&c, 1);
    }
  }
  return name.trimmed();
}

QString Shortened(const QString& name) {
  return name.size() > 20 ? name.left(20) + QStringLiteral("…") : name;
}

}  // namespace

int NameColumns(const QString& name) {
  int columns = 0;
  for (const char32_t c : name.toUcs4()) {
    // CJK scripts, full-width forms and the like from U+2E80 take two columns.
    columns += c >= 0x2E80 && !(c >= 0xFF61 && c <= 0xFFDC) ? 2 : 1;
  }
  return columns;
}

Outcome<QStringList> ReadNames(const QByteArray& bytes) {
  if (bytes.size() > kMaxNamesFileBytes) {
    return Failure{QStringLiteral("名单文件太大（超过 ") +
                   QString::number(kMaxNamesFileBytes / (1024 * 1024)) +
                   QStringLiteral(" MB），不像是姓名名单：一个名单最多 ") +
                   QString::number(kMaxNames) +
                   QStringLiteral(" 个姓名。请选择每行一个姓名的文本文件。")};
  }
  if (LooksBinary(bytes)) {
    return Failure{QStringLiteral(
        "名单文件不是文本文件。请选择每行一个姓名的文本文件（UTF-8 或 GBK 编码）。")};
  }
  const QByteArray text = bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
  const Outcome<QStringList> lines = DecodeLines(SplitLines(text));
  if (!lines) return lines;
  QStringList names;
  for (qsizetype i = 0; i < lines.value().size(); ++i) {
    const QString name = CleanName(lines.value()[i]);
    if (name.isEmpty()) continue;
    if (NameColumns(name) > kMaxNameColumns) {
      return Failure{LineNumber(i) + QStringLiteral("的姓名“") + Shortened(name) +
                     QStringLiteral("”太长，表头放不下。一个姓名最多 ") +
                     QString::number(kMaxNameColumns / 2) + QStringLiteral(" 个汉字或 ") +
                     QString::number(kMaxNameColumns) + QStringLiteral(" 个字母。")};
    }
    names << name;
  }
  if (names.isEmpty()) {
    return Failure{QStringLiteral("名单文件里没有姓名。请在文件中每行写一个姓名。")};
  }
  if (names.size() > kMaxNames) {
    return Failure{QStringLiteral("名单中有 ") + QString::number(names.size()) +
                   QStringLiteral(" 个姓名，一个名单最多 ") + QString::number(kMaxNames) +
                   QStringLiteral(" 个姓名。请把全班分成几个名单。")};
  }
  return names;
}

Outcome<QStringList> ReadNamesFile(const QString& path) {
  const QString shown = QDir::toNativeSeparators(path);
  const auto notRegular = [&shown] {
    return Failure{QStringLiteral("“") + shown +
                   QStringLiteral("”不是普通文件（它是文件夹、管道或设备），不能用作名单。"
                                  "请选择每行一个姓名的文本文件。")};
  };
  const auto cannotOpen = [&shown](const QString& why) {
    return Failure{QStringLiteral("无法打开名单文件“") + shown + QStringLiteral("”：") + why};
  };
  // Refused before opening: opening a pipe for reading waits until something writes into it.
  const QFileInfo info(path);
  if (info.exists() && !info.isFile()) return notRegular();
  QFile file;
#ifdef Q_OS_UNIX
  // Should the path become a pipe after the look above, opening without blocking still returns.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return cannotOpen(qt_error_string(errno));
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return notRegular();
  }
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return cannotOpen(file.errorString());
  }
#else
  file.setFileName(path);
  if (!file.open(QIODevice::ReadOnly)) return cannotOpen(file.errorString());
#endif
  // One byte more than allowed is enough to know that the file is too large.
  QByteArray bytes;
  char piece[16 * 1024];
  while (bytes.size() <= kMaxNamesFileBytes) {
    const qint64 read = file.read(piece, sizeof piece);
    if (read < 0) return cannotOpen(file.errorString());
    if (read == 0) break;
    bytes.append(piece, read);
  }
  return ReadNames(bytes);
}

}  // namespace sumwick
