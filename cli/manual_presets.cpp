// Writes sumwick-sheet's manual page from its template, with the list of presets made from the
// catalogue of question types in place of the template's marker line.
//   sumwick-manual-presets TEMPLATE OUTPUT
#include <QFile>
#include <QString>
#include <QStringList>
#include <cstdio>

#include "question_catalogue.h"

namespace {

using namespace sumwick;

// roff writes each hyphen of a name as "\-".
QString Roff(const char* text) { return QString::fromUtf8(text).replace(u'-', QStringLiteral("\\-")); }

QString PresetEntries() {
  QString roff;
  for (const QuestionTypeRule& type : QuestionCatalogue()) {
    roff += QStringLiteral(".TP\n.B ") + Roff(type.preset) + u'\n';
    roff += GradeName(type.grade) + QStringLiteral("，第 ") + QString::number(type.gradeRow) +
            QStringLiteral(" 行（") + TermText(type.term) + QStringLiteral("）：") +
            QString::fromUtf8(type.title);
    if (*type.samples != '\0') roff += QStringLiteral("，如 ") + Roff(type.samples);
    if (type.layout == WorksheetKind::Vertical || type.layout == WorksheetKind::LongDivision ||
        type.layout == WorksheetKind::VerticalMultiplication)
      roff += QStringLiteral("（竖式）");
    // An equation's title (解简易方程, 解比例) says already that it is worked line by line.
    if (type.layout == WorksheetKind::StepByStep && !QString::fromUtf8(type.title).startsWith(u'解'))
      roff += QStringLiteral("（递等式）");
    roff += u'\n';
    for (const TypeChoice& choice : type.choices) {
      QStringList items;
      for (size_t i = 0; i < choice.items.size(); ++i)
        items << QString::number(i) + u' ' + QString::fromUtf8(choice.items[i]);
      roff += QStringLiteral(".br\n\\-\\-option ") + Roff(choice.key) + QStringLiteral("=N（") +
              QString::fromUtf8(choice.label) + QStringLiteral("）：") +
              items.join(QStringLiteral("，")) + QStringLiteral("；初始为 ") +
              QString::number(choice.initial) + u'\n';
    }
  }
  return roff;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s TEMPLATE OUTPUT\n", argv[0]);
    return 2;
  }
  QFile in(QString::fromLocal8Bit(argv[1]));
  QFile out(QString::fromLocal8Bit(argv[2]));
  if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) {
    std::fprintf(stderr, "%s: cannot open %s or %s\n", argv[0], argv[1], argv[2]);
    return 1;
  }
  const QString marker = QStringLiteral(".\\\" The presets: one entry a question type.");
  QString page = QString::fromUtf8(in.readAll());
  if (!page.contains(marker)) {
    std::fprintf(stderr, "%s: no preset marker in %s\n", argv[0], argv[1]);
    return 1;
  }
  page.replace(marker + u'\n', PresetEntries());
  return out.write(page.toUtf8()) >= 0 && out.flush() ? 0 : 1;
}
