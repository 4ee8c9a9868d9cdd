#include "sheet_output.h"

#include "worksheet_document.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace sumwick {
namespace {

// The cause of a failed write in words. errno names the usual ones better than the system's
// short texts do; the system's own text (in English) follows the other ones, and Qt's text is
// the fallback when errno says nothing.
QString WriteFailureCause(int code, const QString& fallback) {
  switch (code) {
    case 0:
      return QStringLiteral("写入出错（") + fallback + QStringLiteral("）");
    case ENOSPC:
      return QStringLiteral("设备上没有剩余空间");
    case EPIPE:
      return QStringLiteral("读取的一方已关闭管道");
    case EFBIG:
      return QStringLiteral("文件超过了允许的最大大小");
#ifdef EDQUOT
    case EDQUOT:
      return QStringLiteral("磁盘配额已用完");
#endif
    case EIO:
      return QStringLiteral("设备输入输出错误");
    case EACCES:
    case EPERM:
      return QStringLiteral("没有写入的权限");
    case EROFS:
      return QStringLiteral("文件系统是只读的");
    case ENOENT:
      return QStringLiteral("文件夹不存在");
    case EISDIR:
      return QStringLiteral("这是一个文件夹");
    default:
      return QStringLiteral("系统错误（") + QString::fromLocal8Bit(std::strerror(code)) +
             QStringLiteral("）");
  }
}

QString CannotWrite(const QString& path, const QString& cause) {
  return QStringLiteral("无法写入 ") + path + QStringLiteral("：") + cause;
}

constexpr char16_t kLeftAsItWas[] = u"（原来的文件保持不变）";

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

// Standard output is closed here, not at exit, so that a failure to close it (a file on a
// network file system reports a lost write only then) is reported and fails the run.
bool WriteStandardOutput(const QByteArray& bytes, QString* error) {
  errno = 0;
  const auto size = static_cast<size_t>(bytes.size());
  if (std::fwrite(bytes.constData(), 1, size, stdout) == size && std::fflush(stdout) == 0) {
    errno = 0;
    if (std::fclose(stdout) == 0) return true;
  }
  *error = QStringLiteral("无法写入标准输出：") +
           WriteFailureCause(errno, QStringLiteral("write error"));
  return false;
}

// A device or a pipe: its close is checked as well, for the same reason.
bool WriteInPlace(const QString& path, const QByteArray& bytes, QString* error) {
  QFile device(path);
  QString cause;
  errno = 0;
  if (!device.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    cause = WriteFailureCause(errno, device.errorString());
  } else if (WriteAll(device, bytes, &cause)) {
    errno = 0;
    device.close();
    if (device.error() == QFileDevice::NoError) return true;
    cause = WriteFailureCause(errno, device.errorString());
  }
  *error = CannotWrite(path, cause);
  return false;
}

// A network file system may report a write lost on the way to the server only when the file is
// closed, and QSaveFile's commit closes the new file once it is in place and never says when that
// fails. Closing a duplicate of its descriptor first makes the file system flush it and report
// the failure while the old file is still there.
bool ClosesCleanly(const QFileDevice& file, QString* cause) {
#ifndef _WIN32
  errno = 0;
  const int duplicate = ::dup(file.handle());
  if (duplicate >= 0 && ::close(duplicate) == 0) return true;
  *cause = WriteFailureCause(errno, file.errorString());
  return false;
#else
  (void)file;
  (void)cause;
  return true;
#endif
}

// Replaces the file at path with what `fill` writes into a new file beside it: false with *cause
// on a failed write, false with *failure (said as it is) when what was to be written could not be
// made. The old file stays as it was unless all of it was written.
using FileFiller = std::function<bool(QFileDevice& file, QString* cause, QString* failure)>;

bool ReplaceFile(const QString& path, const FileFiller& fill, QString* error) {
  QSaveFile file(path);
  errno = 0;
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    const QFileInfo info(path);
    if (info.exists() && !info.isWritable()) {
      *error = CannotWrite(path, QStringLiteral("没有写入的权限"));
    } else {
      *error = CannotWrite(path, QStringLiteral("无法在 ") + info.absolutePath() +
                                     QStringLiteral(" 中建立临时文件（") +
                                     WriteFailureCause(errno, file.errorString()) +
                                     QStringLiteral("）"));
    }
    return false;
  }
  QString cause, failure;
  if (!fill(file, &cause, &failure) || !ClosesCleanly(file, &cause)) {
    file.cancelWriting();
    *error = failure.isEmpty() ? CannotWrite(path, cause + QString::fromUtf16(kLeftAsItWas))
                               : failure;
    return false;
  }
  errno = 0;
  if (!file.commit()) {
    *error = CannotWrite(path, WriteFailureCause(errno, file.errorString()) +
                                   QString::fromUtf16(kLeftAsItWas));
    return false;
  }
  return true;
}

bool ReplaceFile(const QString& path, const QByteArray& bytes, QString* error) {
  return ReplaceFile(
      path, [&bytes](QFileDevice& file, QString* cause, QString*) { return WriteAll(file, bytes, cause); },
      error);
}

// Passes a PDF on to a file as it is made, in chunks, each write checked (after the first failure
// every write is refused and the cause kept); the creation date is stamped in the first chunk.
class PdfToFile : public QIODevice {
 public:
  PdfToFile(QFileDevice& file, const QDateTime& time) : file_(file), time_(time) {
    open(QIODevice::WriteOnly);
  }
  // Writes what is still held; false with the cause of the first failed write.
  bool Finish(QString* cause) {
    if (cause_.isEmpty()) Flush();
    *cause = cause_;
    return cause_.isEmpty();
  }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    if (!cause_.isEmpty()) return -1;
    pending_.append(data, size);
    if (pending_.size() >= kChunk && !Flush()) return -1;
    return size;
  }

 private:
  static constexpr qsizetype kChunk = 64 * 1024;

  bool Flush() {
    if (!stamped_) StampPdfCreationDate(pending_, time_);
    stamped_ = true;
    const bool written = WriteAll(file_, pending_, &cause_);
    pending_.clear();
    return written;
  }

  QFileDevice& file_;
  QDateTime time_;
  QByteArray pending_;
  bool stamped_ = false;
  QString cause_;
};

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

// The kind of sheet in the JSON: "grid" (one question a row), "split", "vertical", "dots",
// "compare", "long-division", "vertical-multiplication" or "steps".
QByteArray LayoutName(WorksheetKind kind) {
  switch (kind) {
    case WorksheetKind::Arithmetic:
      break;
    case WorksheetKind::Dots:
      return "dots";
    case WorksheetKind::Compare:
      return "compare";
    case WorksheetKind::LongDivision:
      return "long-division";
    case WorksheetKind::VerticalMultiplication:
      return "vertical-multiplication";
    case WorksheetKind::StepByStep:
      return "steps";
    case WorksheetKind::Split:
      return "split";
    case WorksheetKind::Vertical:
      return "vertical";
  }
  return "grid";
}

}  // namespace

namespace {

// `,"name":[texts]`, nothing when `texts` is empty.
void AppendTextArray(QByteArray& out, const char* name, const QStringList& texts) {
  if (texts.isEmpty()) return;
  out += ",\"";
  out += name;
  out += "\":[";
  for (qsizetype i = 0; i < texts.size(); ++i) {
    if (i > 0) out += ',';
    AppendJsonString(out, texts[i]);
  }
  out += ']';
}

void AppendQuestionsJson(QByteArray& out, const QuestionList& questions, const QString& type) {
  out += "\"questions\":[";
  bool first = true;
  for (const QuestionRecord& q : questions) {
    if (!first) out += ',';
    first = false;
    out += "{\"type\":";
    AppendJsonString(out, type);
    out += ",\"expression\":";
    AppendJsonString(out, q.expression);
    out += ",\"prompt\":";
    AppendJsonString(out, q.prompt);
    out += ",\"answer\":";
    AppendJsonString(out, AnswerText(q.parts.answer));
    out += ",\"fullText\":";
    AppendJsonString(out, q.FullText());
    AppendTextArray(out, "terms", q.parts.terms);
    AppendTextArray(out, "steps", q.parts.steps);
    out += '}';
  }
  out += ']';
}

// A sheet's questions: "questions":[…], or a paper's "title" and "sections":[{"heading","type",
// "layout","questionsPerColumn","questions":[…]},…], each question of a section with its type.
void AppendSheetJson(QByteArray& out, const Worksheet& worksheet, const QString& type) {
  if (!worksheet.IsPaper()) {
    AppendQuestionsJson(out, worksheet.questions, type);
    return;
  }
  out += "\"title\":";
  AppendJsonString(out, worksheet.title);
  out += ",\"grade\":" + QByteArray::number(worksheet.grade) + ",\"sections\":[";
  bool first = true;
  for (const Worksheet& section : worksheet.sections) {
    if (!first) out += ',';
    first = false;
    out += "{\"heading\":";
    AppendJsonString(out, section.heading);
    out += ",\"type\":";
    AppendJsonString(out, section.typeName);
    out += ",\"layout\":\"" + LayoutName(section.kind) + "\",\"questionsPerColumn\":" +
           QByteArray::number(section.perColumn) + ',';
    AppendQuestionsJson(out, section.questions, section.typeName);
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

QByteArray QuestionsAsJson(const Worksheet& worksheet, std::uint64_t seed, const QString& type) {
  QByteArray out;
  out.reserve(96 + qsizetype{worksheet.questions.Size()} * 110);
  out += JsonHead(worksheet) + ",\"seed\":" + QByteArray::number(static_cast<qulonglong>(seed)) + ',';
  AppendSheetJson(out, worksheet, type);
  out += "}\n";
  return out;
}

QByteArray ClassSetAsJson(const std::vector<ClassSheet>& sheets, const QString& type) {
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
    AppendSheetJson(out, sheet.worksheet, type);
    out += '}';
  }
  out += "]}\n";
  return out;
}

QByteArray QuestionsAsText(const Worksheet& worksheet) {
  QByteArray out;
  if (worksheet.IsPaper()) {
    for (const Worksheet& section : worksheet.sections)
      out += section.heading.toUtf8() + '\n' + QuestionsAsText(section);
    return out;
  }
  bool first = true;
  for (const QuestionRecord& q : worksheet.questions) {
    if (worksheet.kind == WorksheetKind::Split) {
      if (!first) out += '\n';
      out += QString(q.prompt).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toUtf8();
    } else {
      out += q.FullText().toUtf8();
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

bool WritePdfOutput(const QString& path, const QDateTime& time, const PdfMaker& make,
                    QString* error) {
  const QFileInfo info(path);
  if (path.isEmpty() || path == QStringLiteral("-") || (info.exists() && !info.isFile())) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (const Outcome<void> made = make(buffer); !made) {
      *error = made.error();
      return false;
    }
    StampPdfCreationDate(bytes, time);
    return WriteSheetOutput(path, bytes, error);
  }
  return ReplaceFile(
      path,
      [&](QFileDevice& file, QString* cause, QString* failure) {
        PdfToFile out(file, time);
        if (const Outcome<void> made = make(out); !made) {
          // A write that failed on the way is the cause, whatever the painting made of it.
          if (!out.Finish(cause)) return false;
          *failure = made.error();
          return false;
        }
        return out.Finish(cause);
      },
      error);
}

bool WriteSheetOutput(const QString& path, const QByteArray& bytes, QString* error) {
  if (path.isEmpty() || path == QStringLiteral("-")) return WriteStandardOutput(bytes, error);
  // A device or a pipe (/dev/null, a FIFO) is written in place and never replaced by a file.
  const QFileInfo info(path);
  if (info.exists() && !info.isFile()) return WriteInPlace(path, bytes, error);
  return ReplaceFile(path, bytes, error);
}

}  // namespace sumwick
