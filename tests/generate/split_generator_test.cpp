/*
 * Tests the split blocks: a whole over an arrow line over its two parts, one of the three a blank
 * to fill. GenerateSplitQuestions draws blocks from a RandomSource for a range and a
 * SplitBlankMode, optionally without repeats. It stores each block as a prompt plus QuestionParts
 * holding the three numbers, the blank's index and its answer. DistinctSplitQuestionCount and
 * CheckDistinctSplitQuestions bound how many different blocks exist, while CheckSplitSettings,
 * CheckQuestionsPerColumn, ReadArithmeticSettings and ReadNumberBox check what the user types.
 */
#include "split_generator.h"

#include <gtest/gtest.h>

#include <set>

#include "arithmetic_settings.h"

namespace sumwick {
namespace {

// The three shown fields of a block, each a number or the blank.
struct Block {
  QString whole, left, right;
};

// Splits on CRLF into the whole, the arrows and the bottom line; on a malformed block it fails the
// test and returns empty fields rather than index missing lines.
Block Parse(const QString& block) {
  const QStringList lines = block.split(QStringLiteral("\r\n"));
  EXPECT_EQ(lines.size(), 3);
  if (lines.size() != 3) return {};
  EXPECT_EQ(lines[1], kSplitArrows);
  // The blank holds spaces itself, so cut after the left part rather than at every gap.
  const QString& bottom = lines[2];
  // For example, "(    )   5" gives leftLength 6 from the blank's size, and "4   (    )" gives 1
  // from the first space, with the right part starting at 4.
  const qsizetype leftLength =
      bottom.startsWith(kSplitBlank) ? kSplitBlank.size() : bottom.indexOf(u' ');
  // The parts are always separated by exactly three spaces.
  EXPECT_EQ(bottom.mid(leftLength, 3), QStringLiteral("   ")) << bottom.toStdString();
  return {lines[0], bottom.left(leftLength), bottom.mid(leftLength + 3)};
}

QStringList Prompts(const QuestionList& questions) {
  QStringList prompts;
  for (const QuestionRecord& q : questions) prompts << q.prompt;
  return prompts;
}

// The whole line, then an arrow line of two arrows split by a space, then the parts three spaces
// apart, with the lines joined by CRLF. The blank replaces whichever number it hides.
TEST(MakeSplitBlock, HasTheExactTextFormat) {
  EXPECT_EQ(MakeSplitBlock(8, 3, 5, SplitPosition::Left),
            QString::fromUtf16(u"8\r\n\u2199 \u2198\r\n(    )   5"));
  EXPECT_EQ(MakeSplitBlock(8, 3, 5, SplitPosition::Whole),
            QString::fromUtf16(u"(    )\r\n\u2199 \u2198\r\n3   5"));
  EXPECT_EQ(MakeSplitBlock(10, 4, 6, SplitPosition::Right),
            QString::fromUtf16(u"10\r\n\u2199 \u2198\r\n4   (    )"));
}

// A mode and the exact set of blank places its blocks may show.
struct ModeCase {
  SplitBlankMode mode;
  std::set<SplitPosition> blanks;
};

class SplitModeTest : public testing::TestWithParam<ModeCase> {};

TEST_P(SplitModeTest, BlocksAreSoundAndBlankWhereTheModeSays) {
  RandomSource random(17);
  const int range = 10;
  // 300 blocks of range 10 are enough for every allowed place to appear.
  const QuestionList questions = GenerateSplitQuestions(range, 300, GetParam().mode, random);
  ASSERT_EQ(questions.Size(), 300);
  std::set<SplitPosition> blanks;
  for (const QuestionRecord& question : questions) {
    const QString& text = question.prompt;
    SCOPED_TRACE(text.toStdString());
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 2);
    EXPECT_EQ(text.count(kSplitBlank), 1);
    const Block b = Parse(text);
    const bool wholeBlank = b.whole == kSplitBlank, leftBlank = b.left == kSplitBlank,
               rightBlank = b.right == kSplitBlank;
    if (wholeBlank) blanks.insert(SplitPosition::Whole);
    if (leftBlank) blanks.insert(SplitPosition::Left);
    if (rightBlank) blanks.insert(SplitPosition::Right);
    if (!wholeBlank && !leftBlank && !rightBlank) ADD_FAILURE() << "no blank";
    // The two numbers shown must leave a part of at least 1 and a whole from 2 to the range.
    const int whole = b.whole.toInt(), left = b.left.toInt(), right = b.right.toInt();
    if (wholeBlank) {
      EXPECT_TRUE(left >= 1 && right >= 1 && left + right <= range);
    } else if (leftBlank) {
      // whole > right keeps the hidden left part at least 1.
      EXPECT_TRUE(right >= 1 && whole > right && whole <= range);
    } else if (rightBlank) {
      EXPECT_TRUE(left >= 1 && whole > left && whole <= range);
    }
    // The parts hold what the block shows, and the number its blank hides.
    const QuestionParts& parts = question.parts;
    ASSERT_EQ(parts.numbers.size(), 3u);
    // The numbers hold whole, left and right in that order, and the whole is always the sum.
    EXPECT_EQ(parts.numbers[0], parts.numbers[1] + parts.numbers[2]);
    const QString shown[] = {b.whole, b.left, b.right};
    for (int k = 0; k < 3; ++k) {
      // blank is the index, 0, 1 or 2, of the hidden field.
      EXPECT_EQ(shown[k] == kSplitBlank, parts.blank == k);
      if (parts.blank != k) {
        EXPECT_EQ(shown[k].toLongLong(), parts.numbers[static_cast<size_t>(k)]);
      }
    }
    EXPECT_EQ(parts.answer, Answer(parts.numbers[static_cast<size_t>(parts.blank)]));
  }
  // Equality means no place outside the mode appears, and each allowed place does within 300
  // blocks.
  EXPECT_EQ(blanks, GetParam().blanks);
}

// Test names come from the mode's integer value.
INSTANTIATE_TEST_SUITE_P(
    Modes, SplitModeTest,
    testing::Values(ModeCase{SplitBlankMode::Left, {SplitPosition::Left}},
                    ModeCase{SplitBlankMode::Right, {SplitPosition::Right}},
                    ModeCase{SplitBlankMode::Whole, {SplitPosition::Whole}},
                    ModeCase{SplitBlankMode::LeftOrRight,
                             {SplitPosition::Left, SplitPosition::Right}},
                    ModeCase{SplitBlankMode::Any,
                             {SplitPosition::Left, SplitPosition::Right, SplitPosition::Whole}}),
    [](const auto& info) { return "Mode" + std::to_string(static_cast<int>(info.param.mode)); });

TEST(GenerateSplitQuestions, RangeOfTwoHasOneQuestion) {
  RandomSource random(1);
  // Range 2 has only 2 = 1 + 1, and Left mode hides the left part, so every block is the same.
  for (const QuestionRecord& q : GenerateSplitQuestions(2, 20, SplitBlankMode::Left, random)) {
    EXPECT_EQ(q.prompt, QString::fromUtf16(u"2\r\n\u2199 \u2198\r\n(    )   1"));
  }
}

TEST(GenerateSplitQuestions, EveryPairOfARangeOccurs) {
  RandomSource random(4);
  std::set<QString> seen;
  // Whole mode shows both parts, so each pair gives its own prompt.
  for (const QuestionRecord& q : GenerateSplitQuestions(5, 2000, SplitBlankMode::Whole, random)) {
    seen.insert(q.prompt);
  }
  EXPECT_EQ(seen.size(), 10u);  // 1 <= left < whole <= 5: 1+2+3+4 pairs
}

// A count near 2^31 once grew the list by gigabytes without end.
TEST(GenerateSplitQuestions, MakesNothingForSettingsThatAreRefused) {
  RandomSource random(3);
  // INT_MAX and one above kMaxQuestionCount are refused with an empty list rather than by growing
  // it. Range 1 is refused too, as no whole of 2 fits.
  EXPECT_TRUE(GenerateSplitQuestions(10, 2147483647, SplitBlankMode::Any, random).IsEmpty());
  EXPECT_TRUE(
      GenerateSplitQuestions(10, kMaxQuestionCount + 1, SplitBlankMode::Any, random).IsEmpty());
  EXPECT_TRUE(GenerateSplitQuestions(1, 10, SplitBlankMode::Any, random).IsEmpty());
  // The limit itself is allowed, even when range 2 offers only one pair.
  EXPECT_EQ(GenerateSplitQuestions(2, kMaxQuestionCount, SplitBlankMode::Any, random).Size(),
            kMaxQuestionCount);
}

// Without repeats: as many different blocks as the range and the blank's places allow, and no
// more. A sheet of range 2 once printed its two blocks over and over without a word.
struct DistinctCase {
  int range;
  SplitBlankMode mode;
  int possible;  // 1 <= left < whole <= range, times the places of the blank
};

class SplitDistinctTest : public testing::TestWithParam<DistinctCase> {};

TEST_P(SplitDistinctTest, GivesEveryBlockOnceAndRefusesMore) {
  const DistinctCase c = GetParam();
  EXPECT_EQ(DistinctSplitQuestionCount(c.range, c.mode), c.possible);
  // Exactly possible is allowed, while one more is refused with a message giving both numbers.
  EXPECT_TRUE(CheckDistinctSplitQuestions(c.range, c.possible, c.mode).ok());
  const Outcome<void> refused = CheckDistinctSplitQuestions(c.range, c.possible + 1, c.mode);
  ASSERT_FALSE(refused.ok());
  EXPECT_TRUE(refused.error().startsWith(
      QStringLiteral("按这些设置只能出 %1 道不同的题，不够 %2 道。").arg(c.possible).arg(c.possible + 1)))
      << refused.error().toStdString();

  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    // All possible blocks, and about half of them: (135+1)/2 = 68 and (1+1)/2 = 1.
    for (const int count : {c.possible, (c.possible + 1) / 2}) {
      RandomSource random(seed);
      const QStringList blocks =
          Prompts(GenerateSplitQuestions(c.range, count, c.mode, random, true));
      ASSERT_EQ(blocks.size(), count);
      // A set size equal to count means no block appears twice.
      EXPECT_EQ(std::set<QString>(blocks.begin(), blocks.end()).size(), static_cast<size_t>(count));
    }
  }
  RandomSource random(1);
  // With unique set, a count that cannot be reached gives an empty list.
  EXPECT_TRUE(GenerateSplitQuestions(c.range, c.possible + 1, c.mode, random, true).IsEmpty());
}

// Worked counts: range 10 has 1+…+9 = 45 pairs and three places, 135. Range 100 has 4950 pairs in
// one place. Range 2 has one pair, which LeftOrRight shows in two places.
INSTANTIATE_TEST_SUITE_P(Ranges, SplitDistinctTest,
                         testing::Values(DistinctCase{2, SplitBlankMode::LeftOrRight, 2},
                                         DistinctCase{2, SplitBlankMode::Left, 1},
                                         DistinctCase{5, SplitBlankMode::Whole, 10},
                                         DistinctCase{10, SplitBlankMode::Any, 135},
                                         DistinctCase{100, SplitBlankMode::Right, 4950}));

TEST(GenerateSplitQuestions, ManyBlocksWithoutRepeatsFromALargeRange) {
  RandomSource random(8);
  // Range 1000 in Any mode has 499500 pairs, times three places, to draw from.
  const QStringList blocks =
      Prompts(GenerateSplitQuestions(1000, kMaxQuestionCount, SplitBlankMode::Any, random, true));
  ASSERT_EQ(blocks.size(), kMaxQuestionCount);
  EXPECT_EQ(std::set<QString>(blocks.begin(), blocks.end()).size(),
            static_cast<size_t>(kMaxQuestionCount));
}

// Without `unique` the blocks repeat, and a seed gives the blocks it gave before there was a
// choice (a sheet code made then still makes its sheet).
TEST(GenerateSplitQuestions, RepeatsAreAllowedWithoutUniqueAndASeedKeepsItsBlocks) {
  RandomSource twos(6);
  const QStringList blocks = Prompts(GenerateSplitQuestions(2, 5, SplitBlankMode::LeftOrRight, twos));
  ASSERT_EQ(blocks.size(), 5);
  // Range 2 with two places has only 2 blocks, so 5 draws must repeat.
  EXPECT_LT(std::set<QString>(blocks.begin(), blocks.end()).size(), 5u);

  RandomSource random(6);
  // These expected blocks are fixed for seed 6 without unique, so any change to the order of
  // drawing fails here.
  EXPECT_EQ(Prompts(GenerateSplitQuestions(10, 4, SplitBlankMode::Any, random)),
            (QStringList{MakeSplitBlock(9, 2, 7, SplitPosition::Left),
                         MakeSplitBlock(10, 3, 7, SplitPosition::Left),
                         MakeSplitBlock(2, 1, 1, SplitPosition::Left),
                         MakeSplitBlock(10, 6, 4, SplitPosition::Whole)}));
}

TEST(GenerateSplitQuestions, RecordsHoldOnlyThePrompt) {
  RandomSource random(2);
  const QuestionList list = GenerateSplitQuestions(10, 10, SplitBlankMode::Any, random);
  ASSERT_EQ(list.Size(), 10);
  for (const QuestionRecord& q : list) {
    EXPECT_FALSE(q.prompt.isEmpty());
    // Split records carry no expression or answer text; the answer lives only in parts.
    EXPECT_TRUE(q.expression.isEmpty() && q.answer.isEmpty() && q.FullText().isEmpty());
  }
}

TEST(CheckSplitSettings, RefusesRangesBelowTwoAndNoQuestions) {
  // The arguments are range, then count.
  EXPECT_FALSE(CheckSplitSettings(1, 10).ok());
  EXPECT_FALSE(CheckSplitSettings(0, 10).ok());
  EXPECT_FALSE(CheckSplitSettings(-5, 10).ok());
  EXPECT_FALSE(CheckSplitSettings(10, 0).ok());
  EXPECT_TRUE(CheckSplitSettings(2, 10).ok());
  // The count is allowed up to kMaxQuestionCount inclusive.
  EXPECT_TRUE(CheckSplitSettings(2, kMaxQuestionCount).ok());
  EXPECT_FALSE(CheckSplitSettings(2, kMaxQuestionCount + 1).ok());
  // A column needs at least one question.
  EXPECT_FALSE(CheckQuestionsPerColumn(0).ok());
  EXPECT_TRUE(CheckQuestionsPerColumn(1).ok());
}

TEST(ReadArithmeticSettings, ReportsNumbersTooLargeInsteadOfWrapping) {
  // The fields are in declaration order. The maximum is 2^32 + 20 = 4294967316, which would wrap
  // to 20 in 32 bits.
  ArithmeticSettingsTexts texts{QStringLiteral("4"),
                                true,
                                true,
                                false,
                                false,
                                QStringLiteral("5"),
                                QStringLiteral("4294967316"),
                                QStringLiteral("1000"),
                                QStringLiteral("100")};
  const Outcome<ArithmeticSettings> reading = ReadArithmeticSettings(texts);
  EXPECT_FALSE(reading.ok());
  // The box as the page shows it: the one after "数字范围 … 到".
  EXPECT_TRUE(reading.error().contains(QStringLiteral("“数字范围 … 到”")));
  // Full-width digits are read as ordinary ones.
  texts.maxValue = QStringLiteral("２０");
  const Outcome<ArithmeticSettings> fine = ReadArithmeticSettings(texts);
  ASSERT_TRUE(fine.ok()) << fine.error().toStdString();
  EXPECT_EQ(fine.value().maxValue, 20);
  // With the flags above, the operators read as "+-".
  EXPECT_EQ(fine.value().operators, "+-");
}

// Every refusal names the box as the window captions it and the numbers that box takes.
TEST(ReadNumberBox, NamesTheBoxAndItsRange) {
  // A box with its label, lower bound and upper bound.
  const NumberBox copies{QStringLiteral("打印数量"), 1, 10};
  // Its upper bound is INT_MAX, which the messages treat as no upper bound of its own.
  const NumberBox range{QStringLiteral("分成范围设置"), 2, 2147483647};
  const struct {
    const char* text;
    const NumberBox& box;
    const char* message;  // empty: taken
  } cases[] = {
      {"10", copies, ""},
      {" １ ", copies, ""},
      {"11", copies, "“打印数量”中的数字 11 太大，请输入 1 到 10 之间的数。"},
      {"0", copies, "“打印数量”中的数字 0 太小，请输入 1 到 10 之间的数。"},
      {"99999999999999999999", copies, "“打印数量”中的数字超出范围，请输入 1 到 10 之间的数。"},
      {"-99999999999999999999", copies, "“打印数量”中的数字超出范围，请输入 1 到 10 之间的数。"},
      // Without an upper bound of its own, a box is told its lower bound alone.
      {"1", range, "“分成范围设置”中的数字至少为 2，现在是 1。"},
      {"2147483647", range, ""},
      // A number in the text is never read as a pattern of the message.
      {"%1", copies, "“打印数量”中的数字 0 太小，请输入 1 到 10 之间的数。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Outcome<int> read = ReadNumberBox(QString::fromUtf8(c.text), c.box);
    // error() is empty for a taken number, so every case compares against its message.
    EXPECT_EQ(read.error(), QString::fromUtf8(c.message));
    EXPECT_EQ(read.ok(), QByteArray(c.message).isEmpty());
  }
}

}  // namespace
}  // namespace sumwick
