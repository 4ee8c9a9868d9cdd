#include "sheet_output.h"

namespace sumwick {
namespace {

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
    AppendJsonString(out, q.answer);
    out += ",\"fullText\":";
    AppendJsonString(out, q.fullText);
    out += '}';
  }
  out += ']';
}

QByteArray JsonHead(const WorksheetParams& params) {
  return "{\"questionCount\":" + QByteArray::number(params.questionCount) +
         ",\"questionsPerColumn\":" + QByteArray::number(params.questionsPerColumn);
}

}  // namespace

QByteArray QuestionsAsJson(const QuestionList& questions, const WorksheetParams& params,
                           std::uint64_t seed) {
  QByteArray out;
  out.reserve(96 + qsizetype{questions.Size()} * 110);
  out += JsonHead(params) + ",\"seed\":" + QByteArray::number(static_cast<qulonglong>(seed)) + ',';
  AppendQuestionsJson(out, questions);
  out += "}\n";
  return out;
}

QByteArray ClassSetAsJson(const std::vector<ClassSheet>& sheets, const WorksheetParams& params) {
  QByteArray out;
  out.reserve(96 + qsizetype{params.questionCount} * 110 * static_cast<qsizetype>(sheets.size()));
  out += JsonHead(params) + ",\"sheets\":[";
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

QByteArray QuestionsAsText(const QuestionList& questions, bool split) {
  QByteArray out;
  bool first = true;
  for (const QuestionRecord& q : questions) {
    if (split) {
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

QByteArray ClassSetAsText(const std::vector<ClassSheet>& sheets, bool split) {
  QByteArray out;
  bool first = true;
  for (const ClassSheet& sheet : sheets) {
    if (!first) out += '\n';
    first = false;
    QString title = QStringLiteral("编号：") + sheet.code;
    if (!sheet.name.isEmpty()) title += QStringLiteral("  姓名：") + sheet.name;
    out += title.toUtf8() + '\n';
    out += QuestionsAsText(sheet.worksheet.questions, split);
  }
  return out;
}

}  // namespace sumwick
