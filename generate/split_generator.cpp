#include "split_generator.h"

#include <cstdint>
#include <optional>

#include "arithmetic_settings.h"
#include "distinct_questions.h"

namespace sumwick {
namespace {

SplitPosition ChooseBlank(SplitBlankMode mode, RandomSource& random) {
  switch (mode) {
    case SplitBlankMode::Left:
      return SplitPosition::Left;
    case SplitBlankMode::Right:
      return SplitPosition::Right;
    case SplitBlankMode::Whole:
      return SplitPosition::Whole;
    case SplitBlankMode::LeftOrRight:
      return random.RandomInRange(1, 2) == 1 ? SplitPosition::Left : SplitPosition::Right;
    case SplitBlankMode::Any:
      break;
  }
  switch (random.RandomInRange(1, 3)) {
    case 1:
      return SplitPosition::Left;
    case 2:
      return SplitPosition::Right;
    default:
      return SplitPosition::Whole;
  }
}

QString NumberOrBlank(int number, bool blank) {
  return blank ? kSplitBlank : QString::number(number);
}

// The places a mode may leave blank.
std::vector<SplitPosition> BlankPlaces(SplitBlankMode mode) {
  switch (mode) {
    case SplitBlankMode::Left:
      return {SplitPosition::Left};
    case SplitBlankMode::Right:
      return {SplitPosition::Right};
    case SplitBlankMode::Whole:
      return {SplitPosition::Whole};
    case SplitBlankMode::LeftOrRight:
      return {SplitPosition::Left, SplitPosition::Right};
    case SplitBlankMode::Any:
      break;
  }
  return {SplitPosition::Left, SplitPosition::Right, SplitPosition::Whole};
}

// One question drawn uniformly among those the settings allow, or nothing for a draw thrown
// away (half of all draws).
std::optional<QuestionRecord> DrawQuestion(int range, SplitBlankMode mode, RandomSource& random) {
  // The larger of two different numbers is the whole, the smaller the left part.
  const std::vector<int> drawn = random.DrawDistinct(2, 1, range);
  const int p = drawn[0];
  const int q = drawn[1];
  if (p < q) return std::nullopt;
  return MakeSplitQuestion(p, q, p - q, ChooseBlank(mode, random));
}

// `count` different questions out of every one the settings allow, for settings that allow few
// more than asked (drawing until enough differ would then take long).
QuestionList PickDistinctQuestions(int range, int count, SplitBlankMode mode,
                                   RandomSource& random) {
  std::vector<QuestionRecord> all;
  for (int whole = 2; whole <= range; ++whole) {
    for (int left = 1; left < whole; ++left) {
      for (const SplitPosition blank : BlankPlaces(mode))
        all.push_back(MakeSplitQuestion(whole, left, whole - left, blank));
    }
  }
  // The first `count` places of a Fisher-Yates shuffle.
  QuestionList picked;
  picked.Reserve(count);
  for (int i = 0; i < count; ++i) {
    const int j = random.RandomInRange(i, static_cast<int>(all.size()) - 1);
    std::swap(all[static_cast<size_t>(i)], all[static_cast<size_t>(j)]);
    picked.Append(std::move(all[static_cast<size_t>(i)]));
  }
  return picked;
}

}  // namespace

std::int64_t DistinctSplitQuestionCount(int range, SplitBlankMode mode) {
  if (range < 2) return 0;
  const std::int64_t pairs = std::int64_t{range} * (range - 1) / 2;
  return pairs * static_cast<std::int64_t>(BlankPlaces(mode).size());
}

Outcome<void> CheckDistinctSplitQuestions(int range, int count, SplitBlankMode mode) {
  const std::int64_t possible = DistinctSplitQuestionCount(range, mode);
  if (possible >= count) return {};
  return Failure{QStringLiteral("按这些设置只能出 %1 道不同的题，不够 %2 道。"
                                "请减少出题数量、扩大分成范围，或取消“不出重复题”后再试。")
                     .arg(possible)
                     .arg(count)};
}

QString MakeSplitBlock(int whole, int left, int right, SplitPosition blank) {
  return NumberOrBlank(whole, blank == SplitPosition::Whole) + QStringLiteral("\r\n") +
         kSplitArrows + QStringLiteral("\r\n") + NumberOrBlank(left, blank == SplitPosition::Left) +
         QStringLiteral("   ") + NumberOrBlank(right, blank == SplitPosition::Right);
}

QuestionRecord MakeSplitQuestion(int whole, int left, int right, SplitPosition blank) {
  QuestionRecord record;
  record.prompt = MakeSplitBlock(whole, left, right, blank);
  record.parts.shape = QuestionShape::Split;
  record.parts.numbers = {whole, left, right};
  record.parts.blank = blank == SplitPosition::Whole ? 0 : blank == SplitPosition::Left ? 1 : 2;
  record.parts.answer = record.parts.numbers[static_cast<size_t>(record.parts.blank)];
  return record;
}

QuestionList GenerateSplitQuestions(int range, int count, SplitBlankMode mode,
                                    RandomSource& random, bool unique) {
  QuestionList questions;
  if (!CheckSplitSettings(range, count)) return questions;
  if (unique) {
    if (!CheckDistinctSplitQuestions(range, count, mode)) return questions;
    if (DistinctSplitQuestionCount(range, mode) <= std::int64_t{4} * count)
      return PickDistinctQuestions(range, count, mode, random);
  }
  questions.Reserve(count);
  DistinctQuestions printed;
  // Half of all attempts give a block (the first number drawn is the larger one), and with
  // `unique` at least three in four of those are new, so this bound is never reached in practice;
  // it only keeps the effort finite whatever the random source does.
  const std::int64_t maxAttempts = std::int64_t{64} * count + 64;
  for (std::int64_t attempt = 0; questions.Size() < count && attempt < maxAttempts; ++attempt) {
    std::optional<QuestionRecord> question = DrawQuestion(range, mode, random);
    if (!question || (unique && !printed.Admit(*question))) continue;
    questions.Append(std::move(*question));
  }
  return questions;
}

}  // namespace sumwick
