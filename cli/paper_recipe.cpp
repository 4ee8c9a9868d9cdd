/*
 * Reads and writes paper recipes, the JSON holding a paper's title, grade and the arguments of
 * each section, and builds a paper's source from one. ReadRecipe checks the text in layers (size,
 * UTF-8, JSON object, marker, version, title, grade, section count) and then hands each section to
 * ReadSection. ReadSection parses the arguments with ParseSectionArguments, confirms SheetSourceOf
 * accepts them, and keeps them as SectionArguments rewrites them. RecipeJson writes the JSON by
 * hand. Its compact form, over sections rewritten the same way, is the fingerprint that
 * RecipeSource gives the paper.
 */
#include "paper_recipe.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>
#include <cmath>

#include "options_source.h"
#include "paper_sheet.h"
#include "question_catalogue.h"

namespace sumwick {

namespace {

// A string as a JSON string, quoted and escaped.
QByteArray JsonString(const QString& text) {
  // Serialising a one-item array and dropping its first and last byte leaves the string as Qt
  // quotes and escapes it: a"b becomes ["a\"b"], then "a\"b".
  const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
  return array.mid(1, array.size() - 2);
}

// The recipe as JSON, indented one section a line or all on one line.
QByteArray RecipeJson(const PaperRecipe& recipe, bool indented) {
  // The keys come out in this fixed order. Indented, each section takes a line of its own and the
  // text ends with a newline. Compact, there is no whitespace at all, so equal recipes give equal
  // bytes.
  const QByteArray newline = indented ? "\n  " : "";
  const QByteArray space = indented ? " " : "";
  QByteArray out = "{" + newline + "\"sumwick\":" + space + "\"paper\"," + newline +
                   "\"version\":" + space + QByteArray::number(kRecipeVersion) + "," + newline +
                   "\"title\":" + space + JsonString(recipe.title) + "," + newline +
                   "\"grade\":" + space + QByteArray::number(recipe.grade) + "," + newline +
                   "\"sections\":" + space + "[";
  for (size_t i = 0; i < recipe.sections.size(); ++i) {
    out += (i > 0 ? "," : "") + (indented ? QByteArray("\n    ") : QByteArray()) + "{\"args\":" +
           space + "[";
    const QStringList& args = recipe.sections[i];
    for (qsizetype a = 0; a < args.size(); ++a)
      out += (a > 0 ? "," + space : QByteArray()) + JsonString(args[a]);
    out += "]}";
  }
  out += (indented ? "\n  ]\n}\n" : "]}");
  return out;
}

Failure Refused(const QString& what) {
  return Failure{QStringLiteral("试卷配方读不了：") + what};
}

// Whether a JSON value is a whole number, given back in `value`.
bool WholeNumber(const QJsonValue& json, int* value) {
  if (!json.isDouble()) return false;
  const double number = json.toDouble();
  // Fractions are refused, and so is anything beyond a billion, which keeps the cast within int.
  // For example, 3.0 gives 3, while 2.5 and 3e9 are refused.
  if (std::floor(number) != number || std::abs(number) > 1e9) return false;
  *value = static_cast<int>(number);
  return true;
}

// The place of a section as a message names it.
QString SectionPlace(int index) {
  // Sections count from 0 in the code but from 1 in messages: index 0 is named "第 1 部分".
  return QStringLiteral("第 ") + QString::number(index + 1) + QStringLiteral(" 部分");
}

// One section's arguments, read and written again the one way; refused with the section named.
Outcome<QStringList> ReadSection(const QJsonValue& json, int index) {
  const QString place = SectionPlace(index);
  // A value that is not an object reads as an empty object, so args is then not an array either;
  // the test below refuses both cases with one message.
  const QJsonValue args = json.toObject().value(QStringLiteral("args"));
  if (!json.isObject() || !args.isArray())
    return Refused(place + QStringLiteral("应写成 {\"args\": [\"--preset\", …]}。"));
  QStringList arguments;
  for (const QJsonValue& arg : args.toArray()) {
    if (!arg.isString())
      return Refused(place + QStringLiteral("的 args 里只能是文字（带引号的选项和值）。"));
    arguments << arg.toString();
  }
  if (arguments.isEmpty()) return Refused(place + QStringLiteral("的 args 是空的。"));
  const SheetCommand command = ParseSectionArguments(arguments);
  if (!command.error.isEmpty()) return Refused(place + QStringLiteral("：") + command.error);
  if (command.showHelp || command.showVersion)
    return Refused(place + QStringLiteral("只能用出题的选项。"));
  // The source is built only so that settings which could never be met are refused when the recipe
  // is read; the source itself is then dropped.
  const Outcome<SheetSource> source = SheetSourceOf(command.options);
  if (!source) return Refused(place + QStringLiteral("：") + source.error());
  // The arguments are kept as SectionArguments writes them, not as typed. So "--count 20 --preset
  // X" and "--preset X --count 20" read back as the same list.
  return SectionArguments(command.options);
}

}  // namespace

QByteArray RecipeText(const PaperRecipe& recipe) { return RecipeJson(recipe, true); }

Outcome<PaperRecipe> ReadRecipe(const QByteArray& text) {
  // ReadRecipeFile reads at most one byte past this limit, so a larger file arrives here one byte
  // too long and is refused without being read whole.
  if (text.size() > kMostRecipeFileBytes)
    return Refused(QStringLiteral("文件太大（%1 字节），不是试卷配方。").arg(text.size()));
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString decoded = utf8.decode(text);
  if (utf8.hasError()) return Refused(QStringLiteral("文件不是 UTF-8 文字。"));
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(decoded.toUtf8(), &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) {
    return Refused(QStringLiteral("文件不是试卷配方（不是完整的 JSON 对象，第 ") +
                   QString::number(error.offset) + QStringLiteral(" 个字节附近：") +
                   error.errorString() + QStringLiteral("）。"));
  }
  const QJsonObject json = document.object();
  if (json.value(QStringLiteral("sumwick")).toString() != QStringLiteral("paper"))
    return Refused(QStringLiteral("这不是 Sumwick 的试卷配方（缺少 \"sumwick\": \"paper\"）。"));
  int version = 0;
  if (!WholeNumber(json.value(QStringLiteral("version")), &version) || version < 1)
    return Refused(QStringLiteral("版本号 version 应为从 1 起的整数。"));
  if (version > kRecipeVersion) {
    return Refused(QStringLiteral("这个配方是第 ") + QString::number(version) +
                   QStringLiteral(" 版，本程序只认得到第 ") + QString::number(kRecipeVersion) +
                   QStringLiteral(" 版，请先升级 Sumwick。"));
  }
  PaperRecipe recipe;
  const QJsonValue title = json.value(QStringLiteral("title"));
  // The title is trimmed before its checks, so "  Test  " is stored as "Test" and a title of
  // spaces alone counts as empty.
  recipe.title = title.toString().trimmed();
  bool titleClean = true;
  // Each UTF-16 unit must be printable and not a noncharacter. Surrogates pass, because a
  // character outside the 16-bit range arrives as a pair of them. Line breaks and tabs are not
  // printable, so the title stays on one line.
  for (const QChar c : recipe.title)
    titleClean = titleClean && !c.isNonCharacter() && (c.isPrint() || c.isSurrogate());
  if (!title.isString() || recipe.title.isEmpty() || recipe.title.size() > kMostRecipeTitleLength ||
      !titleClean) {
    return Refused(QStringLiteral("标题 title 应为 1 到 ") +
                   QString::number(kMostRecipeTitleLength) +
                   QStringLiteral(" 个字的一行文字。"));
  }
  if (!WholeNumber(json.value(QStringLiteral("grade")), &recipe.grade) || recipe.grade < 0 ||
      recipe.grade > 6)
    return Refused(QStringLiteral("年级 grade 应为 0（学龄前）到 6（六年级）之间的整数。"));
  const QJsonValue sections = json.value(QStringLiteral("sections"));
  // toArray of a value that is not an array is empty, so count is 0 there; isArray is still tested
  // because an empty array also gives 0.
  const qsizetype count = sections.toArray().size();
  if (!sections.isArray() || count < 1 || count > kMostRecipeSections) {
    return Refused(QStringLiteral("sections 应为 1 到 ") + QString::number(kMostRecipeSections) +
                   QStringLiteral(" 个部分的列表。"));
  }
  for (qsizetype i = 0; i < count; ++i) {
    Outcome<QStringList> section = ReadSection(sections.toArray().at(i), static_cast<int>(i));
    if (!section) return section.failure();
    recipe.sections.push_back(std::move(section).value());
  }
  return recipe;
}

Outcome<PaperRecipe> ReadRecipeFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return Failure{QStringLiteral("打不开试卷配方文件 ") + path + QStringLiteral("：") +
                   file.errorString()};
  }
  const QByteArray text = file.read(kMostRecipeFileBytes + 1);
  Outcome<PaperRecipe> recipe = ReadRecipe(text);
  if (!recipe) return Failure{path + QStringLiteral("：") + recipe.error()};
  return recipe;
}

PaperRecipe RecipeOfSheet(const SheetOptions& options) {
  PaperRecipe recipe;
  // A sheet of a catalogue type takes that type's title and grade. Otherwise a split sheet is
  // titled "数的分成" for grade 1, and any other sheet "四则运算" for grade 2.
  if (const QuestionTypeRule* type = FindQuestionType(options.typeName)) {
    recipe.title = QString::fromUtf8(type->title);
    recipe.grade = type->grade;
  } else {
    recipe.title = options.split ? QStringLiteral("数的分成") : QStringLiteral("四则运算");
    recipe.grade = options.split ? 1 : 2;
  }
  recipe.sections.push_back(SectionArguments(options));
  return recipe;
}

Outcome<SheetSource> RecipeSource(const PaperRecipe& recipe) {
  std::vector<PaperPart> parts;
  // The fingerprint is the recipe written the one way, however its sections were typed.
  PaperRecipe canonical = recipe;
  for (size_t i = 0; i < recipe.sections.size(); ++i) {
    const SheetCommand command = ParseSectionArguments(recipe.sections[i]);
    if (!command.error.isEmpty())
      return Refused(SectionPlace(static_cast<int>(i)) + QStringLiteral("：") + command.error);
    Outcome<SheetSource> source = SheetSourceOf(command.options);
    if (!source) return source.failure();
    canonical.sections[i] = SectionArguments(command.options);
    parts.push_back(PaperPart{std::move(source).value(), command.options.typeName});
  }
  // The paper keeps the recipe's title and grade as given; only the fingerprint uses the rewritten
  // sections, after the prefix "paper:".
  return PaperSheetSource(recipe.title, recipe.grade, std::move(parts),
                          QStringLiteral("paper:") + QString::fromUtf8(RecipeJson(canonical, false)));
}

}  // namespace sumwick
