/*
 * Tests SheetSource, which pairs a settings fingerprint with a function that makes a Worksheet
 * from a seed, and what is built on it. MakeClassSet makes one sheet per count or per name from a
 * first seed, each with the code MakeSheetCode gives for its seed and the source's fingerprint.
 * MakeSheetOfCode reads such a code back into the same sheet, and FirstClassSheet rebuilds the
 * set's first entry from a sheet already made. The tests also cover the 200-sheet limit, progress
 * and cancelling, how the calculation form picks a sheet's kind, KeyAnswer for split blocks and
 * sums, and fingerprints that keep user text as typed.
 */
#include "sheet_source.h"

#include <gtest/gtest.h>

#include <set>

#include "missing_number.h"
#include "sheet_code.h"

namespace sumwick {
namespace {

// These are default arithmetic settings with only the question count changed.
ArithmeticSettings Settings(int count) {
  ArithmeticSettings settings;
  settings.questionCount = count;
  return settings;
}

// Default options, with subtractionsLast optionally set; a fingerprint records that setting, so it
// changes which codes a source accepts.
GenerationOptions Options(bool subtractionsLast = false) {
  GenerationOptions options;
  options.subtractionsLast = subtractionsLast;
  return options;
}

// Prompts in order; two sheets' questions are compared in this form throughout.
QStringList Prompts(const Worksheet& worksheet) {
  QStringList prompts;
  for (const QuestionRecord& q : worksheet.questions) prompts << q.prompt;
  return prompts;
}

// A practice sheet prints its type's name and sizes its questions for the grade: every source
// says both of the sheets it makes.
TEST(SheetSources, SheetsKnowTheirTitleAndGrade) {
  const QuestionTypeRule& typed = QuestionTypeOf(u"add3-vertical");
  // Each source comes with the title and grade its sheets must carry. The four-operations source
  // has no title and grade 2. The typed source takes its title and grade from its rule, and the
  // split source takes its title from the split type with grade 1.
  const struct {
    const char* name;
    SheetSource source;
    QString title;
    int grade;
  } rows[] = {
      {"four operations", ArithmeticSheetSource(Settings(10), Options(), 10), QString(), 2},
      {"typed", TypedSheetSource(typed, 10, Options(), 10), QString::fromUtf8(typed.title),
       typed.grade},
      {"split", SplitSheetSource(10, 10, SplitBlankMode::Any, 10),
       QString::fromUtf8(QuestionTypeOf(u"split").title), 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Any seed does here, because only the title and grade are checked.
    const Outcome<Worksheet> sheet = row.source.Make(7);
    ASSERT_TRUE(sheet.ok());
    EXPECT_EQ(sheet.value().title, row.title);
    EXPECT_EQ(sheet.value().grade, row.grade);
  }
}

TEST(ClassSet, HasDifferentListsWhoseCodesMakeThemAgain) {
  const SheetSource source = ArithmeticSheetSource(Settings(100), Options(), 25);
  // 40 sheets of 100 questions from first seed 0x1234567 and no names, so every sheet's name stays
  // empty.
  const auto set = MakeClassSet(source, 40, {}, 0x1234567);
  ASSERT_TRUE(set.ok()) << set.error().toStdString();
  ASSERT_EQ(set.value().size(), 40u);
  std::set<QStringList> lists;
  std::set<QString> codes;
  for (const ClassSheet& sheet : set.value()) {
    lists.insert(Prompts(sheet.worksheet));
    codes.insert(sheet.code);
    EXPECT_TRUE(sheet.name.isEmpty());
    EXPECT_EQ(sheet.worksheet.questions.Size(), 100);
    EXPECT_EQ(sheet.worksheet.perColumn, 25);
    // The code is exactly the one for the sheet's own seed under the source's fingerprint, and
    // reading it back must rebuild the same prompts.
    EXPECT_EQ(sheet.code, MakeSheetCode(sheet.worksheet.seed, source.fingerprint));
    const Outcome<Worksheet> again = MakeSheetOfCode(source, sheet.code);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(Prompts(again.value()), Prompts(sheet.worksheet));
  }
  // Distinct lists and codes mean that no two of the 40 sheets repeat.
  EXPECT_EQ(lists.size(), 40u);
  EXPECT_EQ(codes.size(), 40u);
  // The first sheet uses the given seed itself.
  EXPECT_EQ(set.value().front().worksheet.seed, 0x1234567u);
}

TEST(ClassSet, IsTheSameForTheSameFirstSeedAndOtherwiseNot) {
  const SheetSource source = ArithmeticSheetSource(Settings(20), Options(true), 10);
  // Gives the prompt lists of a five-sheet set, in the order of the sheets.
  const auto prompts = [&](std::uint64_t seed) {
    std::vector<QStringList> all;
    for (const ClassSheet& sheet : MakeClassSet(source, 5, {}, seed).value())
      all.push_back(Prompts(sheet.worksheet));
    return all;
  };
  EXPECT_EQ(prompts(99), prompts(99));
  // Seed 100 differs from 99 in the counted low bits, so the set must change.
  EXPECT_NE(prompts(99), prompts(100));
  // Only the seed's lower 28 bits count, as a code holds no more.
  EXPECT_EQ(prompts(99), prompts(99 + (std::uint64_t{1} << 40)));
}

TEST(ClassSet, HasOneSheetPerNameWhateverTheCount) {
  const QStringList names{QStringLiteral("张小明"), QStringLiteral("Anna Müller"),
                          QStringLiteral("欧阳娜娜")};
  // The count of 7 is ignored: three names give three sheets, in the order of the names.
  const auto set = MakeClassSet(SplitSheetSource(10, 50, SplitBlankMode::Any, 10), 7, names, 5);
  ASSERT_EQ(set.value().size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(set.value()[i].name, names[static_cast<qsizetype>(i)]);
}

TEST(ClassSet, RepeatsListsOnlyWhenTheSettingsAllowNoMore) {
  // Two different numbers from 1 to `max` added, one question a sheet.
  const auto distinctLists = [](int max, int sheets) {
    ArithmeticSettings settings;
    settings.operandCount = 2;
    settings.operators = QStringLiteral("+");
    settings.minValue = 1;
    settings.maxValue = max;
    settings.questionCount = 1;
    // The set must still reach the asked count and repeats lists only once no new one is left.
    const auto set = MakeClassSet(ArithmeticSheetSource(settings, Options(), 1), sheets, {}, 3);
    EXPECT_EQ(set.value().size(), static_cast<size_t>(sheets));
    std::set<QStringList> lists;
    for (const ClassSheet& sheet : set.value()) lists.insert(Prompts(sheet.worksheet));
    return lists.size();
  };
  EXPECT_EQ(distinctLists(2, 5), 2u);  // only 1+2 and 2+1
  EXPECT_EQ(distinctLists(4, 8), 8u);  // twelve lists to choose from
}

// A set of 999,999 sheets once spent minutes comparing every sheet with every earlier one: more
// than the command line's 200 are refused before any sheet is made, and 200 are all made.
TEST(ClassSet, HoldsAtMostTwoHundredSheetsCountedOrNamed) {
  int made = 0;
  const SheetSource plain = SplitSheetSource(50, 20, SplitBlankMode::Any, 10);
  // This source has the same fingerprint and sheets as plain, but it counts each Make call, which
  // shows that refused sets make nothing.
  const SheetSource counting{plain.fingerprint, [&](std::uint64_t seed, const GenerationProgress&) {
                               ++made;
                               return plain.Make(seed);
                             }};
  QStringList names;
  // These are 201 names, one more than the limit.
  for (int k = 1; k <= kMaxClassSetSheets + 1; ++k) names << QStringLiteral("学生%1").arg(k);

  const auto counted = MakeClassSet(counting, kMaxClassSetSheets + 1, {}, 1);
  // The names decide the size, so 201 names are refused even though the count is 1.
  const auto named = MakeClassSet(counting, 1, names, 1);
  EXPECT_FALSE(counted.ok());
  EXPECT_FALSE(named.ok());
  EXPECT_EQ(counted.error(), QStringLiteral("全班试卷最多 200 份，现在要 201 份。"));
  // Zero calls means both refusals came before any sheet was made.
  EXPECT_EQ(made, 0);

  const auto full = MakeClassSet(counting, kMaxClassSetSheets, {}, 1);
  ASSERT_TRUE(full.ok()) << full.error().toStdString();
  EXPECT_EQ(full.value().size(), static_cast<size_t>(kMaxClassSetSheets));
  std::set<QStringList> lists;
  for (const ClassSheet& sheet : full.value()) lists.insert(Prompts(sheet.worksheet));
  // All 200 sheets of a full set differ.
  EXPECT_EQ(lists.size(), static_cast<size_t>(kMaxClassSetSheets));
}

// Long sets tell their progress sheet by sheet and stop when told to, without a set.
TEST(ClassSet, TellsItsProgressAndStopsWhenCancelled) {
  const SheetSource source = ArithmeticSheetSource(Settings(20), Options(), 10);
  std::vector<std::pair<int, int>> told;
  // The callback gets the sheets done and the total after each sheet, and it returns whether to go
  // on.
  const auto whole = MakeClassSet(source, 5, {}, 7, [&](int done, int total) {
    told.emplace_back(done, total);
    return true;
  });
  ASSERT_TRUE(whole.ok());
  EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}}));

  int calls = 0;
  // It returns false once done reaches 3, so the third report stops a set of 200.
  const auto cancelled = MakeClassSet(source, 200, {}, 7, [&](int done, int) {
    ++calls;
    return done < 3;
  });
  ASSERT_FALSE(cancelled.ok());
  EXPECT_EQ(cancelled.error(), CancelledMessage());
  // No call comes after the refusing one, and the partial set gives way to the cancel message.
  EXPECT_EQ(calls, 3);
}

// The first sheet of a set, made alone from the shown sheet, is the set's first: code and name.
TEST(ClassSet, FirstSheetAloneIsTheFirstOfTheSet) {
  const SheetSource source = ArithmeticSheetSource(Settings(20), Options(), 10);
  const QStringList names{QStringLiteral("李雷"), QStringLiteral("韩梅梅")};
  for (const QStringList& list : {QStringList(), names}) {
    const auto set = MakeClassSet(source, 3, list, 0x7654321);
    ASSERT_TRUE(set.ok());
    // Built from source.Make on the set's first seed, the sheet already shown, with the same list
    // of names.
    const ClassSheet first = FirstClassSheet(source, list, source.Make(0x7654321).value());
    EXPECT_EQ(first.code, set.value().front().code);
    EXPECT_EQ(first.name, set.value().front().name);
    EXPECT_EQ(Prompts(first.worksheet), Prompts(set.value().front().worksheet));
  }
}

TEST(SheetOfCode, IsRefusedUnderOtherSettings) {
  const SheetSource fours = ArithmeticSheetSource(Settings(100), Options(), 25);
  GenerationOptions unique;
  unique.unique = true;
  // The code of a one-sheet set from seed 77 under 100 questions with 25 a column.
  const QString code = MakeClassSet(fours, 1, {}, 77).value().front().code;
  // Another count, per-column count or kind: the same code is not theirs.
  for (const SheetSource& other :
       {ArithmeticSheetSource(Settings(50), Options(), 25), ArithmeticSheetSource(Settings(100), Options(), 20),
        ArithmeticSheetSource(Settings(100), Options(true), 25), ArithmeticSheetSource(Settings(100), unique, 25),
        SplitSheetSource(10, 100, SplitBlankMode::LeftOrRight, 25)}) {
    // Each source differs from fours in one setting (count, per-column count, subtractions last,
    // unique, or kind), so its fingerprint differs and the code must be refused.
    const Outcome<Worksheet> made = MakeSheetOfCode(other, code);
    EXPECT_FALSE(made.ok()) << other.fingerprint.toStdString();
  }
  // Under its own settings the same code still makes a sheet.
  EXPECT_TRUE(MakeSheetOfCode(fours, code).ok());
}

TEST(ClassSet, OfAQuestionTypeKeepsItsKindAndRule) {
  const QuestionTypeRule& rule = QuestionTypeOf(u"addsub-vertical");
  // 12 questions, 6 per column.
  const SheetSource source = TypedSheetSource(rule, 12, Options(), 6);
  const auto set = MakeClassSet(source, 3, {}, 21);
  ASSERT_TRUE(set.ok()) << set.error().toStdString();
  for (const ClassSheet& sheet : set.value()) {
    // The sheets take their kind from the rule's layout.
    EXPECT_EQ(sheet.worksheet.kind, rule.layout);
    EXPECT_EQ(sheet.worksheet.questions.Size(), 12);
    EXPECT_EQ(Prompts(MakeSheetOfCode(source, sheet.code).value()), Prompts(sheet.worksheet));
  }
  // A code is tied to its question type: another type's source with the same counts refuses it.
  EXPECT_FALSE(MakeSheetOfCode(TypedSheetSource(QuestionTypeOf(u"mix10"), 12, Options(), 6),
                               set.value().front().code)
                   .ok());
}

// 口算 and 竖式 print the same questions: in a line, or vertically; a class set's sheets too.
TEST(TypedSheetSource, TheCalculationFormChoosesTheSheetsKind) {
  const QuestionTypeRule& rule = QuestionTypeOf(u"g4-dec2");
  // The last argument is the calculation form. {0} must give an Arithmetic sheet and {1} a
  // Vertical one.
  const SheetSource mental = TypedSheetSource(rule, 12, Options(), 6, {0});
  const SheetSource written = TypedSheetSource(rule, 12, Options(), 6, {1});
  const Outcome<Worksheet> line = mental.Make(5), vertical = written.Make(5);
  ASSERT_TRUE(line.ok() && vertical.ok());
  EXPECT_EQ(line.value().kind, WorksheetKind::Arithmetic);
  EXPECT_EQ(vertical.value().kind, WorksheetKind::Vertical);
  // The same seed gives the same prompts, so the form changes only the kind and not the questions.
  EXPECT_EQ(Prompts(line.value()), Prompts(vertical.value()));
  const auto set = MakeClassSet(written, 2, {}, 21);
  ASSERT_TRUE(set.ok()) << set.error().toStdString();
  // Sheets of a class set keep the vertical kind too.
  for (const ClassSheet& sheet : set.value()) EXPECT_EQ(sheet.worksheet.kind, WorksheetKind::Vertical);
}

TEST(KeyAnswer, OfASplitBlockIsTheBlankNumber) {
  struct Case {
    SplitPosition blank;
    QString answer;
  };
  for (const Case& c : {Case{SplitPosition::Whole, "13"}, Case{SplitPosition::Left, "9"},
                        Case{SplitPosition::Right, "4"}}) {
    // A one-question split sheet in which 13 splits into 9 and 4, with the blank at each place in
    // turn.
    Worksheet sheet{{}, 10, WorksheetKind::Split, 0};
    sheet.questions.Append(MakeSplitQuestion(13, 9, 4, c.blank));
    // KeyAnswer counts questions from 1 and gives the number the blank hides.
    EXPECT_EQ(KeyAnswer(sheet, 1), c.answer);
  }
  Worksheet sums{{}, 10, WorksheetKind::Arithmetic, 0};
  // For a sum, the key answer is the record's answer.
  sums.questions.Append(QuestionRecord{"1+2", "1+2=", "3", "1+2=3", ExpressionParts(u"1+2", -1, 3)});
  EXPECT_EQ(KeyAnswer(sums, 1), QStringLiteral("3"));
}

TEST(KeyAnswer, FitsEveryGeneratedSplitBlock) {
  // 200 blocks of range 20 from seed 42.
  const Outcome<Worksheet> made = SplitSheetSource(20, 200, SplitBlankMode::Any, 10).Make(42);
  for (int k = 1; k <= made.value().questions.Size(); ++k) {
    const QString block = made.value().questions.At(k).prompt;
    const QString answer = KeyAnswer(made.value(), k);
    ASSERT_FALSE(answer.isEmpty()) << block.toStdString();
    // Put the answer in the blank: the whole is then the sum of its parts.
    QStringList lines = QString(block).replace(kSplitBlank, answer).split(QStringLiteral("\r\n"));
    // Once the blank is filled, the bottom line splits at its spaces into the two parts.
    const QStringList parts = lines[2].split(u' ', Qt::SkipEmptyParts);
    // The top line is the whole.
    EXPECT_EQ(lines[0].toInt(), parts[0].toInt() + parts[1].toInt()) << block.toStdString();
  }
}

}  // namespace
}  // namespace sumwick

namespace sumwick {
namespace {

// Text from the user that looks like placeholders ("%1", "%2%3") is kept as it was typed: in the
// message about a sheet code, and in the settings that a sheet code belongs to.
TEST(UserText, ThatLooksLikePlaceholdersIsKeptAsTyped) {
  // The texts hold Qt argument placeholders such as %1, %L1 and %99, and a bare percent sign.
  for (const QString& text : {QStringLiteral("%1"), QStringLiteral("%2%3"),
                              QStringLiteral("8%2%3%4"), QStringLiteral("%L1 %99 100%")}) {
    SCOPED_TRACE(text.toStdString());
    // Every text holds %, which is outside the code's alphabet, so each is refused whatever the
    // fingerprint.
    const Outcome<std::uint64_t> code = ReadSheetCode(text, QStringLiteral("fingerprint"));
    ASSERT_FALSE(code.ok());
    EXPECT_TRUE(code.error().startsWith(QStringLiteral("“") + text + QStringLiteral("”不是试卷编号")))
        << code.error().toStdString();
    // The message still names the length, and the spaces around 8 keep it from matching the 8
    // inside the quoted text.
    EXPECT_TRUE(code.error().contains(QStringLiteral(" 8 "))) << code.error().toStdString();

    ArithmeticSettings settings = Settings(10);
    // The operators field itself holds the placeholder-like text, and the fingerprint must carry
    // it verbatim between its neighbours.
    settings.operators = QStringLiteral("+") + text;
    EXPECT_TRUE(ArithmeticSheetSource(settings, Options(), 10)
                    .fingerprint.contains(QStringLiteral(";operators=+") + text +
                                          QStringLiteral(";min=")));
  }
  // Ordinary settings keep the fingerprint that earlier sheet codes were made with.
  EXPECT_EQ(ArithmeticSheetSource(Settings(10), Options(), 10).fingerprint,
            QStringLiteral("arithmetic;operands=4;operators=+-;min=5;max=20;maxAnswer=1000;count=10;"
                           "perColumn=10;subtractionsLast=0;unique=0;carry=0;missing=0"));
}

}  // namespace
}  // namespace sumwick
