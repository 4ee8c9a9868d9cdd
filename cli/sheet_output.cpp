#include "sheet_output.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace sumwick {
namespace {

// The cause of a failed write in words. errno names the usual ones better than the system's
// short texts do; Qt's own text is the fallback when errno says nothing.
QString WriteFailureCause(int code, const QString& fallback) {
  switch (code) {
    case 0:
      return fallback;
    case ENOSPC:
      return QStringLiteral("no space left on the device");
    case EPIPE:
      return QStringLiteral("the reader closed the pipe");
    case EFBIG:
      return QStringLiteral("the file would grow past the largest size allowed");
#ifdef EDQUOT
    case EDQUOT:
      return QStringLiteral("the disk quota is used up");
#endif
    case EIO:
      return QStringLiteral("input/output error on the device");
    default:
      return QString::fromLocal8Bit(std::strerror(code));
  }
}

// Writes all of bytes to an unbuffered device, so that each failure shows at once. A short
// write is followed by another one, which then reports why the first stopped.
bool WriteAll(QFileDevice& file, const QByteArray& bytes, QString* cause) {
  qint64 done = 0;
  while (done < bytes.size()) {
    errno = 0;
    const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
    if (written <= 0) {
      *cause = WriteFailureCause(errno, file.errorString());
      return false;
    }
    done += written;
  }
  return true;
}

bool WriteStandardOutput(const QByteArray& bytes, QString* error) {
  errno = 0;
  const auto size = static_cast<size_t>(bytes.size());
  if (std::fwrite(bytes.constData(), 1, size, stdout) == size && std::fflush(stdout) == 0) {
    return true;
  }
  *error = QStringLiteral("cannot write to standard output: %1")
               .arg(WriteFailureCause(errno, QStringLiteral("write error")));
  return false;
}

bool WriteInPlace(const QString& path, const QByteArray& bytes, QString* error) {
  QFile device(path);
  QString cause;
  errno = 0;
  if (!device.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    cause = WriteFailureCause(errno, device.errorString());
  } else if (WriteAll(device, bytes, &cause)) {
    return true;
  }
  *error = QStringLiteral("cannot write %1: %2").arg(path, cause);
  return false;
}

bool ReplaceFile(const QString& path, const QByteArray& bytes, QString* error) {
  QSaveFile file(path);
  errno = 0;
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    const QFileInfo info(path);
    if (info.exists() && !info.isWritable()) {
      *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    } else {
      *error =
          QStringLiteral("cannot write %1: cannot create a temporary file beside it in %2 (%3)")
              .arg(path, info.absolutePath(), WriteFailureCause(errno, file.errorString()));
    }
    return false;
  }
  QString cause;
  if (!WriteAll(file, bytes, &cause)) {
    file.cancelWriting();
    *error = QStringLiteral("cannot write %1: %2 (the file is left as it was)").arg(path, cause);
    return false;
  }
  errno = 0;
  if (!file.commit()) {
    *error = QStringLiteral("cannot write %1: %2 (the file is left as it was)")
                 .arg(path, WriteFailureCause(errno, file.errorString()));
    return false;
  }
  return true;
}

void AppendJsonString(QByteArray& out, const QString& text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (const char c : text.toUtf8()) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (byte < 0x20) {
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += c;
    }
  }
  out += '"';
}

// The kind of sheet in the JSON: "grid" (one question a row), "split" or "vertical".
QByteArray LayoutName(WorksheetKind kind) {
  switch (kind) {
    case WorksheetKind::Arithmetic:
      break;
    case WorksheetKind::Split:
      return "split";
    case WorksheetKind::Vertical:
      return "vertical";
  }
  return "grid";
}

}  // namespace

namespace {

void AppendQuestionsJson(QByteArray& out, const QuestionList& questions) {
  out += "\"questions\":[";
  bool first = true;
  for (const QuestionRecord& q : questions) {
    if (!first) out += ',';
    first = false;
    out += "{\"expression\":";
    AppendJsonString(out, q.expression);
    out += ",\"prompt\":";
    AppendJsonString(out, q.prompt);
    out += ",\"answer\":";
    AppendJsonString(out, AnswerText(q.parts.answer));
    out += ",\"fullText\":";
    AppendJsonString(out, q.fullText);
    out += '}';
  }
  out += ']';
}

QByteArray JsonHead(const Worksheet& worksheet) {
  return "{\"questionCount\":" + QByteArray::number(worksheet.questions.Size()) +
         ",\"questionsPerColumn\":" + QByteArray::number(worksheet.perColumn) +
         ",\"layout\":\"" + LayoutName(worksheet.kind) + '"';
}

}  // namespace

QByteArray QuestionsAsJson(const Worksheet& worksheet, std::uint64_t seed) {
  QByteArray out;
  out.reserve(96 + qsizetype{worksheet.questions.Size()} * 110);
  out += JsonHead(worksheet) + ",\"seed\":" + QByteArray::number(static_cast<qulonglong>(seed)) + ',';
  AppendQuestionsJson(out, worksheet.questions);
  out += "}\n";
  return out;
}

QByteArray ClassSetAsJson(const std::vector<ClassSheet>& sheets) {
  if (sheets.empty()) return "{\"sheets\":[]}\n";
  QByteArray out;
  out.reserve(96 + qsizetype{sheets.front().worksheet.questions.Size()} * 110 *
                       static_cast<qsizetype>(sheets.size()));
  out += JsonHead(sheets.front().worksheet) + ",\"sheets\":[";
  bool first = true;
  for (const ClassSheet& sheet : sheets) {
    if (!first) out += ',';
    first = false;
    out += "{\"code\":";
    AppendJsonString(out, sheet.code);
    out += ",\"name\":";
    AppendJsonString(out, sheet.name);
    out += ",\"seed\":" + QByteArray::number(static_cast<qulonglong>(sheet.worksheet.seed)) + ',';
    AppendQuestionsJson(out, sheet.worksheet.questions);
    out += '}';
  }
  out += "]}\n";
  return out;
}

QByteArray QuestionsAsText(const Worksheet& worksheet) {
  QByteArray out;
  bool first = true;
  for (const QuestionRecord& q : worksheet.questions) {
    if (worksheet.kind == WorksheetKind::Split) {
      if (!first) out += '\n';
      out += QString(q.prompt).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toUtf8();
    } else {
      out += q.fullText.toUtf8();
    }
    out += '\n';
    first = false;
  }
  return out;
}

QByteArray ClassSetAsText(const std::vector<ClassSheet>& sheets) {
  QByteArray out;
  bool first = true;
  for (const ClassSheet& sheet : sheets) {
    if (!first) out += '\n';
    first = false;
    QString title = QStringLiteral("编号：") + sheet.code;
    if (!sheet.name.isEmpty()) title += QStringLiteral("  姓名：") + sheet.name;
    out += title.toUtf8() + '\n';
    out += QuestionsAsText(sheet.worksheet);
  }
  return out;
}

bool WriteSheetOutput(const QString& path, const QByteArray& bytes, QString* error) {
  if (path.isEmpty() || path == QStringLiteral("-")) return WriteStandardOutput(bytes, error);
  // A device or a pipe (/dev/null, a FIFO) is written in place and never replaced by a file.
  const QFileInfo info(path);
  if (info.exists() && !info.isFile()) return WriteInPlace(path, bytes, error);
  return ReplaceFile(path, bytes, error);
}

}  // namespace sumwick
