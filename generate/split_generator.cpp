#include "split_generator.h"

#include <cstdint>

#include "arithmetic_settings.h"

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

}  // namespace

QString MakeSplitBlock(int whole, int left, int right, SplitPosition blank) {
  return NumberOrBlank(whole, blank == SplitPosition::Whole) + QStringLiteral("\r\n") +
         kSplitArrows + QStringLiteral("\r\n") + NumberOrBlank(left, blank == SplitPosition::Left) +
         QStringLiteral("   ") + NumberOrBlank(right, blank == SplitPosition::Right);
}

QStringList GenerateSplitQuestions(int range, int count, SplitBlankMode mode,
                                   RandomSource& random) {
  QStringList blocks;
  if (!CheckSplitSettings(range, count)) return blocks;
  blocks.reserve(count);
  // Half of all attempts give a block (the first number drawn is the larger one), so this bound
  // is never reached in practice; it only keeps the effort finite whatever the random source does.
  const std::int64_t maxAttempts = std::int64_t{64} * count + 64;
  for (std::int64_t attempt = 0; blocks.size() < count && attempt < maxAttempts; ++attempt) {
    // The larger of two different numbers is the whole, the smaller the left part.
    const std::vector<int> drawn = random.DrawDistinct(2, 1, range);
    const int p = drawn[0];
    const int q = drawn[1];
    if (p < q) continue;
    blocks.append(MakeSplitBlock(p, q, p - q, ChooseBlank(mode, random)));
  }
  return blocks;
}

QString SplitBlankAnswer(const QString& block) {
  const QStringList lines = block.split(QStringLiteral("\r\n"));
  if (lines.size() != 3) return {};
  // The blank holds spaces itself: the left part ends where the blank or the first number does.
  const QString& bottom = lines[2];
  const qsizetype leftLength =
      bottom.startsWith(kSplitBlank) ? kSplitBlank.size() : bottom.indexOf(u' ');
  if (leftLength < 0) return {};
  const QString left = bottom.left(leftLength), right = bottom.mid(leftLength + 3);
  if (lines[0] == kSplitBlank) return QString::number(left.toInt() + right.toInt());
  if (left == kSplitBlank) return QString::number(lines[0].toInt() - right.toInt());
  if (right == kSplitBlank) return QString::number(lines[0].toInt() - left.toInt());
  return {};
}

void AppendSplitQuestions(const QStringList& blocks, QuestionList& list) {
  for (const QString& block : blocks) list.Append(QuestionRecord{{}, block, {}, {}});
}

}  // namespace sumwick
