/*
 * Builds a sheet source for a follow-up sheet. For each wrong question on a marked original, it
 * draws candidate sheets from that question's section source and keeps new questions with the same
 * signature, a different prompt, and a prompt not already on the follow-up. The closure holds the
 * original through a shared pointer, and Locate turns print numbers into sections and records. If
 * any wrong question falls short, the whole sheet fails and the message names that question. A
 * paper keeps only the sections that received questions, in their original order.
 */
#include "follow_up_sheet.h"

#include <QHashFunctions>  // std::hash<QString>
#include <memory>
#include <unordered_set>

#include "paper_sheet.h"
#include "question_features.h"
#include "question_profile.h"

namespace sumwick {

namespace {

// A wrong question's place: its section (0 for a sheet) and the question itself.
struct WrongQuestion {
  int number = 0;  // on the original, from 1
  size_t section = 0;
  const QuestionRecord* question = nullptr;
};

std::vector<WrongQuestion> Locate(const MarkedOriginal& original) {
  std::vector<WrongQuestion> located;
  for (const int number : original.wrong) {
    // Numbers run across the sections one after another. With sections of 5 and 4 questions,
    // number 7 passes the first section (first becomes 6, section 1), stops in the second because
    // 7 < 10, and is At(7-6+1), its second question.
    WrongQuestion wrong{number};
    int first = 1;
    if (original.sheet.IsPaper()) {
      for (const Worksheet& section : original.sheet.sections) {
        if (number < first + section.questions.Size()) break;
        first += section.questions.Size();
        ++wrong.section;
      }
      wrong.question = &original.sheet.sections[wrong.section].questions.At(number - first + 1);
    } else {
      // A plain sheet's print numbers and At both count from 1, so the number indexes directly.
      wrong.question = &original.sheet.questions.At(number);
    }
    located.push_back(wrong);
  }
  return located;
}

// "第 7 题“403-178=”".
QString QuestionNamed(const WrongQuestion& wrong) {
  return QStringLiteral("第 ") + QString::number(wrong.number) + QStringLiteral(" 题“") +
         wrong.question->prompt.simplified() + QStringLiteral("”");
}

QString FeaturesNamed(const QuestionRecord& question) {
  const QStringList features = QuestionFeatures(question);
  return features.isEmpty() ? QStringLiteral("同样的运算")
                            : features.join(QStringLiteral("、"));
}

}  // namespace

SheetSource FollowUpSheetSource(MarkedOriginal original, int perMistake, QString fingerprint) {
  SheetSource source;
  source.fingerprint = std::move(fingerprint);
  source.make = [original = std::make_shared<const MarkedOriginal>(std::move(original)),
                 perMistake](std::uint64_t seed, const GenerationProgress& progress) {
    const std::vector<WrongQuestion> wrongs = Locate(*original);
    // Shared by all wrong questions, so a prompt found for one is never taken again for a later
    // one.
    std::unordered_set<QString> printed;
    // The new questions of each section, in order of the wrong ones.
    std::vector<QuestionList> found(original->sectionSources.size());
    for (size_t w = 0; w < wrongs.size(); ++w) {
      const WrongQuestion& wrong = wrongs[w];
      const QString signature = QuestionSignature(*wrong.question);
      int taken = 0;
      for (int n = 0; taken < perMistake && n < kFollowUpCandidateSheets; ++n) {
        Outcome<Worksheet> candidate = original->sectionSources[wrong.section].Make(
            CandidateSeed(seed, w * kFollowUpCandidateSheets + static_cast<size_t>(n)), progress);
        // A failing candidate sheet, such as a cancelled one, ends the whole follow-up with that
        // failure.
        if (!candidate) return candidate;
        for (const QuestionRecord& question : candidate.value().questions) {
          if (taken == perMistake) break;
          // The insert comes last in the test, so a prompt is marked printed only once it is
          // taken.
          if (question.prompt == wrong.question->prompt ||
              QuestionSignature(question) != signature || !printed.insert(question.prompt).second)
            continue;
          found[wrong.section].Append(question);
          ++taken;
        }
      }
      if (taken < perMistake) {
        return Outcome<Worksheet>(Failure{
            QStringLiteral("错题重练：") + QuestionNamed(wrong) +
                QStringLiteral("按原来的设置找不到 ") + QString::number(perMistake) +
                QStringLiteral(" 道不同的同类新题（") + FeaturesNamed(*wrong.question) +
                QStringLiteral("），只找到 ") + QString::number(taken) +
                QStringLiteral(" 道。请减少每道错题的题数。"),
            FailureKind::GaveUp});
      }
    }
    if (!original->sheet.IsPaper()) {
      Worksheet sheet = original->sheet;
      sheet.seed = seed;
      // Every wrong question of a plain sheet is in section 0, so all new questions are in the
      // first list.
      sheet.questions = std::move(found.front());
      return Outcome<Worksheet>(std::move(sheet));
    }
    Worksheet paper = original->sheet;
    paper.seed = seed;
    paper.sections.clear();
    paper.questions.Clear();
    for (size_t s = 0; s < found.size(); ++s) {
      if (found[s].IsEmpty()) continue;
      Worksheet section = original->sheet.sections[s];
      section.seed = seed;
      section.questions = std::move(found[s]);
      // Headings are counted over the kept sections only: mistakes in sections 1 and 3 give
      // headings 0 and 1.
      section.heading = SectionHeading(static_cast<int>(paper.sections.size()), section);
      for (const QuestionRecord& question : section.questions) paper.questions.Append(question);
      // The paper takes its kind and column layout from its first kept section.
      if (paper.sections.empty()) {
        paper.kind = section.kind;
        paper.perColumn = section.perColumn;
      }
      paper.sections.push_back(std::move(section));
    }
    return Outcome<Worksheet>(std::move(paper));
  };
  return source;
}

}  // namespace sumwick
