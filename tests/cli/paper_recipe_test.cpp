// Papers' recipes: a section's arguments written back from its settings, the recipe file read
// and refused, and the sheets a recipe makes.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "outcome_assertions.h"
#include "paper_recipe.h"
#include "sheet_code.h"

namespace sumwick {
namespace {

using test::Succeeded;
// Shorthands that check an Outcome through test::Succeeded.
#define ASSERT_OK(step) ASSERT_TRUE(Succeeded(step))
#define EXPECT_OK(step) EXPECT_TRUE(Succeeded(step))

// What decides a section's questions: two options with the same of these make the same sheet.
QString QuestionSettings(const SheetOptions& o) {
  // Joins every setting that decides the questions with '|'. Booleans print as 0 or 1 and enums as
  // their integer values. A typed preset is written by its name and its absence by "-", and the
  // type choices come last in order. Two options are taken to make the same sheet exactly when
  // these strings match.
  QStringList parts{o.typeName,
                    QString::number(o.arithmetic.operandCount),
                    o.arithmetic.operators,
                    QString::number(o.arithmetic.minValue),
                    QString::number(o.arithmetic.maxValue),
                    QString::number(o.arithmetic.maxAnswer),
                    QString::number(o.arithmetic.questionCount),
                    QString::number(o.questionsPerColumn),
                    QString::number(o.subtractionsLast),
                    QString::number(o.unique),
                    QString::number(static_cast<int>(o.carry)),
                    QString::number(static_cast<int>(o.missing)),
                    QString::number(o.split),
                    QString::number(o.splitRange),
                    QString::number(static_cast<int>(o.splitBlank)),
                    QLatin1String(o.typed ? o.typed->preset : "-")};
  for (int choice : o.typeChoices) parts << QString::number(choice);
  return parts.join(u'|');
}

// Parses the arguments as the tool would. A parse error fails the expectation, but the options are
// returned anyway.
SheetOptions Parsed(const QStringList& arguments) {
  const SheetCommand command = ParseSheetArguments(arguments);
  EXPECT_TRUE(command.error.isEmpty()) << command.error.toStdString();
  return command.options;
}

// Each case is parsed, written back with SectionArguments and parsed again. The question settings
// must survive this round trip. Writing the reparsed options must give the same arguments again,
// and the section parser must accept that written form.
TEST(SectionArguments, ReadBackToTheSameQuestions) {
  // The empty list checks that the default settings survive the round trip too.
  const QStringList cases[] = {
      {},
      {"--operands", "3", "--ops", "+-*", "--min", "1", "--max", "50", "--count", "30"},
      {"--ops", "×÷", "--max-answer", "81", "--subtract-last", "--unique", "--per-column", "7"},
      {"--operands", "2", "--ops", "+", "--carry", "every", "--missing", "number"},
      {"--missing", "any", "--carry", "none", "--min", "-5"},
      {"--split", "--range", "20", "--blank", "whole", "--unique", "--count", "12"},
      {"--split", "--blank", "any"},
      {"--preset", "g3-3d-vertical", "--option", "regroup=被减数中间有0", "--count", "6"},
      {"--preset", "g4-div2-vertical", "--option", "trial=0", "--option", "quotient=1"},
      {"--preset", "g2-mixed", "--count", "4", "--unique"},
      // A four-operations preset sets its numbers over the flags given with it.
      {"--preset", "add10", "--max", "99", "--carry", "some"},
      // The grade list's number splitting is a preset too.
      {"--preset", QString::fromLatin1(QuestionCatalogue().front().preset)},
  };
  // The trace shows the case's arguments, so a failure names which case broke.
  for (const QStringList& arguments : cases) {
    SCOPED_TRACE(arguments.join(u' ').toStdString());
    const SheetOptions options = Parsed(arguments);
    const QStringList written = SectionArguments(options);
    const SheetOptions again = Parsed(written);
    EXPECT_EQ(QuestionSettings(again), QuestionSettings(options)) << written.join(u' ').toStdString();
    EXPECT_EQ(SectionArguments(again), written);
    EXPECT_TRUE(ParseSectionArguments(written).error.isEmpty());
  }
}

// Every case here carries some flag that does not decide questions; the first case is refused for
// --seed even though --count 5 is allowed.
TEST(SectionArguments, OnlyFlagsThatMakeQuestionsMakeASection) {
  for (const QStringList& arguments :
       {QStringList{"--count", "5", "--seed", "3"}, QStringList{"-o", "x.pdf"},
        QStringList{"--sheets", "2"}, QStringList{"--layout", "practice"},
        QStringList{"--recipe", "a.json"}}) {
    SCOPED_TRACE(arguments.join(u' ').toStdString());
    const QString error = ParseSectionArguments(arguments).error;
    EXPECT_TRUE(error.contains(QStringLiteral("不是出题的选项"))) << error.toStdString();
  }
}

// A grade 3 paper of 20, 6 and 4 questions, 30 in all.
PaperRecipe ThreeSections() {
  return PaperRecipe{QStringLiteral("三年级计算练习"),
                     3,
                     {{"--preset", "g3-2d", "--count", "20"},
                      {"--preset", "g3-3d-vertical", "--count", "6"},
                      {"--preset", "g2-mixed", "--count", "4"}}};
}

// The recipe's text is read back and compared field by field with what was written.
TEST(RecipeFile, ReadsBackWhatItWrites) {
  const Outcome<PaperRecipe> read = ReadRecipe(RecipeText(ThreeSections()));
  ASSERT_OK(read);
  EXPECT_EQ(read.value().title, ThreeSections().title);
  EXPECT_EQ(read.value().grade, 3);
  ASSERT_EQ(read.value().sections.size(), 3u);
  // The sections come back written the one way, and stay so.
  EXPECT_EQ(read.value().sections[1], SectionArguments(Parsed(ThreeSections().sections[1])));
  const Outcome<PaperRecipe> again = ReadRecipe(RecipeText(read.value()));
  ASSERT_OK(again);
  // A second round trip through the text changes nothing.
  EXPECT_EQ(again.value(), read.value());
  // The text always begins with the kind and version keys, in this order, indented by two spaces.
  EXPECT_TRUE(RecipeText(read.value()).startsWith("{\n  \"sumwick\": \"paper\",\n  \"version\": 1,"));
}

TEST(RecipeFile, RefusesWhatIsNotAGoodRecipeNamingWhatIsWrong) {
  const QByteArray good = RecipeText(ThreeSections());
  // Copies the good text and swaps the first fragment for the second; QByteArray::replace changes
  // every occurrence.
  const auto with = [&good](const char* from, const char* to) {
    QByteArray text = good;
    return text.replace(from, to);
  };
  // Each case pairs a bad text with a fragment that the refusal's message must contain.
  const struct {
    QByteArray text;
    const char* says;
  } cases[] = {
      {"", "不是完整的 JSON"},
      {good.left(good.size() / 2), "不是完整的 JSON"},
      {"[1, 2]", "不是完整的 JSON"},
      {"\xff\xfe{}", "不是 UTF-8"},
      {with("\"paper\"", "\"worksheet\""), "不是 Sumwick 的试卷配方"},
      {"{\"title\": \"x\"}", "不是 Sumwick 的试卷配方"},
      {with("\"version\": 1", "\"version\": 2"), "第 2 版"},
      {with("\"version\": 1", "\"version\": \"1\""), "version"},
      {with("\"version\": 1", "\"version\": 0"), "version"},
      {with("\"grade\": 3", "\"grade\": 7"), "年级 grade"},
      {with("\"grade\": 3", "\"grade\": 2.5"), "年级 grade"},
      {with("\"grade\": 3", "\"grade\": -1"), "年级 grade"},
      {with("三年级计算练习", ""), "标题 title"},
      {with("三年级计算练习", "一\\n二"), "标题 title"},
      {with("三年级计算练习", QByteArray(41, 'x').constData()), "标题 title"},
      {with("\"sections\": [", "\"sections\": [], \"x\": ["), "sections"},
      {with("\"g3-2d\"", "\"g9-none\""), "第 1 部分"},
      {with("\"g2-mixed\"", "\"g2-mixed\", \"--seed\", \"4\""), "第 3 部分"},
      {with("\"--count\", \"6\"", "\"--count\", 6"), "第 2 部分的 args 里只能是文字"},
      {with("{\"args\": [\"--preset\", \"g3-2d\"", "{\"arg\": [\"--preset\", \"g3-2d\""),
       "第 1 部分应写成"},
      {QByteArray(kMostRecipeFileBytes + 1, ' '), "文件太大"},
  };
  // Every case must be refused, and the message must contain the case's fragment.
  for (const auto& c : cases) {
    // The trace shows only the first 300 bytes, because the oversized case is one byte over the
    // largest allowed file.
    SCOPED_TRACE(c.text.left(300).toStdString());
    const Outcome<PaperRecipe> read = ReadRecipe(c.text);
    ASSERT_FALSE(read.ok());
    EXPECT_TRUE(read.error().contains(QString::fromUtf8(c.says))) << read.error().toStdString();
  }
}

// A minimum of 50 above a maximum of 10 leaves no number to draw, so reading the recipe fails and
// names the fourth section.
TEST(RecipeFile, RefusesASectionThatCanNeverBeMade) {
  PaperRecipe recipe = ThreeSections();
  recipe.sections.push_back({"--min", "50", "--max", "10"});
  const Outcome<PaperRecipe> read = ReadRecipe(RecipeText(recipe));
  ASSERT_FALSE(read.ok());
  EXPECT_TRUE(read.error().contains(QStringLiteral("第 4 部分"))) << read.error().toStdString();
}

// The loop stops at one section over kMostRecipeSections, which is refused. Cutting the list back
// to exactly kMostRecipeSections is accepted.
TEST(RecipeFile, TooManySectionsAreRefused) {
  PaperRecipe recipe = ThreeSections();
  while (recipe.sections.size() <= static_cast<size_t>(kMostRecipeSections))
    recipe.sections.push_back({"--count", "1"});
  EXPECT_FALSE(ReadRecipe(RecipeText(recipe)).ok());
  recipe.sections.resize(kMostRecipeSections);
  EXPECT_OK(ReadRecipe(RecipeText(recipe)));
}

// The prompts of a question list, in order.
QStringList Prompts(const QuestionList& list) {
  QStringList prompts;
  for (const QuestionRecord& q : list) prompts << q.prompt;
  return prompts;
}

// Equations and proportions are headed by what the child does with them.
TEST(RecipeSource, HeadsEquationsAndProportionsByWhatIsDoneWithThem) {
  // A grade 6 paper with one equation section and one proportion section, made with seed 7.
  const Outcome<SheetSource> source =
      RecipeSource(PaperRecipe{QStringLiteral("方程练习"),
                               6,
                               {{"--preset", "g5-equation", "--count", "3"},
                                {"--preset", "g6-proportion", "--count", "3"}}});
  ASSERT_OK(source);
  const Outcome<Worksheet> paper = source.value().Make(7);
  ASSERT_OK(paper);
  ASSERT_EQ(paper.value().sections.size(), 2u);
  // Each heading is the section's ordinal, the task's wording and the question count in brackets.
  EXPECT_EQ(paper.value().sections[0].heading, QStringLiteral("一、解方程（3题）"));
  EXPECT_EQ(paper.value().sections[1].heading, QStringLiteral("二、解比例（3题）"));
}

// One seed makes the whole paper; each section keeps its heading, layout kind, type and the
// recipe's grade.
TEST(RecipeSource, MakesEachSectionUnderItsHeadingTheSameForTheSameSeed) {
  const Outcome<SheetSource> source = RecipeSource(ThreeSections());
  ASSERT_OK(source);
  const Outcome<Worksheet> paper = source.value().Make(42);
  ASSERT_OK(paper);
  const Worksheet& sheet = paper.value();
  ASSERT_EQ(sheet.sections.size(), 3u);
  EXPECT_EQ(sheet.title, QStringLiteral("三年级计算练习"));
  // The sheet's own question list holds all 30 questions across the sections (20 + 6 + 4).
  EXPECT_EQ(sheet.questions.Size(), 30);
  const struct {
    const char* heading;
    WorksheetKind kind;
    const char* type;
  } expected[] = {{"一、口算（20题）", WorksheetKind::Arithmetic, "g3-2d"},
                  {"二、用竖式计算（6题）", WorksheetKind::Vertical, "g3-3d-vertical"},
                  {"三、脱式计算（4题）", WorksheetKind::StepByStep, "g2-mixed"}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(sheet.sections[i].heading, QString::fromUtf8(expected[i].heading));
    EXPECT_EQ(sheet.sections[i].kind, expected[i].kind);
    EXPECT_EQ(sheet.sections[i].typeName, QLatin1String(expected[i].type));
    EXPECT_EQ(sheet.sections[i].grade, 3);
  }
  // The first section is the single sheet of the same settings and seed.
  const Outcome<SheetSource> single = RecipeSource(
      PaperRecipe{QStringLiteral("x"), 3, {ThreeSections().sections.front()}});
  ASSERT_OK(single);
  EXPECT_EQ(Prompts(single.value().Make(42).value().questions),
            Prompts(sheet.sections[0].questions));
  // Read back from its file, the recipe makes the same paper.
  const Outcome<SheetSource> reread =
      RecipeSource(ReadRecipe(RecipeText(ThreeSections())).value());
  // The fingerprint and the questions are unchanged after the recipe goes through its text.
  EXPECT_EQ(reread.value().fingerprint, source.value().fingerprint);
  EXPECT_EQ(Prompts(reread.value().Make(42).value().questions), Prompts(sheet.questions));
}

// A code carries seed 1234 and reads back only against its own paper's fingerprint. Changing one
// count from 6 to 7 gives another fingerprint, which refuses the code.
TEST(RecipeSource, ACodeBelongsToItsPaperAlone) {
  const SheetSource source = RecipeSource(ThreeSections()).value();
  PaperRecipe other = ThreeSections();
  other.sections[1] = {"--preset", "g3-3d-vertical", "--count", "7"};
  const SheetSource otherSource = RecipeSource(other).value();
  const QString code = MakeSheetCode(1234, source.fingerprint);
  ASSERT_OK(ReadSheetCode(code, source.fingerprint));
  EXPECT_EQ(ReadSheetCode(code, source.fingerprint).value(), 1234u);
  EXPECT_FALSE(ReadSheetCode(code, otherSource.fingerprint).ok());
}

// A single sheet's settings become a one-section paper titled with the type's name and graded by
// its preset. Settings with no preset are titled with the four-operations name.
TEST(RecipeOfSheet, IsAPaperOfOneSectionTitledWithItsType) {
  const SheetOptions options = Parsed({"--preset", "g3-3d-vertical", "--count", "6"});
  const PaperRecipe recipe = RecipeOfSheet(options);
  EXPECT_EQ(recipe.title, QStringLiteral("三位数加减三位数（竖式）"));
  EXPECT_EQ(recipe.grade, 3);
  ASSERT_EQ(recipe.sections.size(), 1u);
  EXPECT_EQ(recipe.sections.front(), SectionArguments(options));
  EXPECT_EQ(RecipeOfSheet(Parsed({})).title, QStringLiteral("四则运算"));
}

// When the file cannot be opened, the error names the path.
TEST(RecipeFile, AFileThatCannotBeOpenedIsNamed) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("missing.json"));
  const Outcome<PaperRecipe> read = ReadRecipeFile(path);
  ASSERT_FALSE(read.ok());
  EXPECT_TRUE(read.error().contains(path));
}

}  // namespace
}  // namespace sumwick
