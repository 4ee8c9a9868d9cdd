#include "class_names.h"

#include <QFile>
#include <QStringDecoder>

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

std::optional<QString> DecodeText(QByteArray bytes) {
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8.decode(bytes);
  if (!utf8.hasError()) return text;
  return DecodeGbkStrict(bytes);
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
    return Failure{
        QStringLiteral("名单文件太大（超过 %1 KB），不像是姓名名单。请选择每行一个姓名的文本文件。")
            .arg(kMaxNamesFileBytes / 1024)};
  }
  if (LooksBinary(bytes)) {
    return Failure{QStringLiteral(
        "名单文件不是文本文件。请选择每行一个姓名的文本文件（UTF-8 或 GBK 编码）。")};
  }
  const std::optional<QString> text = DecodeText(bytes);
  if (!text) {
    return Failure{
        QStringLiteral("名单文件既不是 UTF-8 也不是 GBK "
                       "编码，无法读出姓名。请用记事本等编辑器另存为 UTF-8 后再试。")};
  }
  QStringList names;
  const QStringList lines = QString(*text).replace(u'\r', u'\n').split(u'\n');
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString name = lines[i].trimmed();
    if (name.isEmpty()) continue;
    if (NameColumns(name) > kMaxNameColumns) {
      return Failure{
          QStringLiteral("第 %1 行的姓名“%2”太长，表头放不下。一个姓名最多 %3 个汉字或 %4 个字母。")
              .arg(i + 1)
              .arg(name.left(20) + (name.size() > 20 ? QStringLiteral("…") : QString()))
              .arg(kMaxNameColumns / 2)
              .arg(kMaxNameColumns)};
    }
    names << name;
  }
  if (names.isEmpty()) {
    return Failure{QStringLiteral("名单文件里没有姓名。请在文件中每行写一个姓名。")};
  }
  if (names.size() > kMaxNames) {
    return Failure{
        QStringLiteral("名单中有 %1 个姓名，最多只能有 %2 个。").arg(names.size()).arg(kMaxNames)};
  }
  return names;
}

Outcome<QStringList> ReadNamesFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return Failure{QStringLiteral("无法打开名单文件“%1”：%2").arg(path, file.errorString())};
  }
  // One byte more than allowed is enough to know that the file is too large.
  return ReadNames(file.read(kMaxNamesFileBytes + 1));
}

}  // namespace sumwick
