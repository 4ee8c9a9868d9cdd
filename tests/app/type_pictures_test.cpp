// The pictures of the grade lists' rows for the kinds printed as drawings: drawn from the row's
// samples as the kind prints them, so the kind shows at a glance.
#include "type_pictures.h"

#include <gtest/gtest.h>

#include <QImage>
#include <vector>

namespace sumwick::test {
namespace {

QuestionTypeRule Row(int grade, WorksheetKind layout, const char* samples) {
  return QuestionTypeRule{grade, 1, Term::First, "题型", samples, "x", TypePage::Output, layout};
}

// The separate marks of ink on the picture (dark on the light rows, light on grade one's banners):
// pixels far from the background, joined by their eight neighbours.
int InkMarks(const QImage& picture) {
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  const QRgb background = image.pixel(image.width() / 2, image.height() - 4);
  const auto ink = [&](int x, int y) {
    const QRgb c = image.pixel(x, y);
    return std::abs(qGray(c) - qGray(background)) > 80;
  };
  std::vector<bool> seen(static_cast<size_t>(image.width() * image.height()));
  int marks = 0;
  // Inside the light rows' rounded border.
  for (int y = 6; y < image.height() - 6; ++y) {
    for (int x = 6; x < image.width() - 6; ++x) {
      if (!ink(x, y) || seen[static_cast<size_t>(y * image.width() + x)]) continue;
      ++marks;
      std::vector<QPoint> stack{{x, y}};
      seen[static_cast<size_t>(y * image.width() + x)] = true;
      while (!stack.empty()) {
        const QPoint at = stack.back();
        stack.pop_back();
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = at.x() + dx, ny = at.y() + dy;
            if (nx < 6 || ny < 6 || nx >= image.width() - 6 || ny >= image.height() - 6) continue;
            const size_t i = static_cast<size_t>(ny * image.width() + nx);
            if (seen[i] || !ink(nx, ny)) continue;
            seen[i] = true;
            stack.push_back({nx, ny});
          }
        }
      }
    }
  }
  return marks;
}

// Dots are drawn one by one (not as a font's "●", which may be missing), with a box for their
// number: every dot and every box is a mark of its own.
TEST(TypePictures, DotsAreDrawnOneByOneBesideABox) {
  struct Case {
    const char* samples;
    int marks;
  };
  for (const Case& c : {Case{"●●●", 3 + 1}, Case{"●●●●●●●、●●●●", 7 + 4 + 2},
                        Case{"●●●●●●●●●●", 10 + 1}}) {
    SCOPED_TRACE(c.samples);
    EXPECT_EQ(InkMarks(TypePicture(Row(0, WorksheetKind::Dots, c.samples))), c.marks);
  }
}

// Each drawn kind looks unlike its samples written as text, unlike the other kinds, and follows
// its samples; on grade one's banners as on the other grades' rows.
TEST(TypePictures, EachDrawnKindIsDrawnFromItsSamples) {
  struct Case {
    WorksheetKind kind;
    const char* samples;
    const char* otherSamples;
  };
  const Case cases[] = {
      {WorksheetKind::Dots, "●●●●●●●、●●●●", "●●、●●●●●●●●●"},
      {WorksheetKind::Compare, "3○5、7○7、9○6", "45○54、30+5○36"},
      {WorksheetKind::LongDivision, "38÷7、53÷6", "17÷5"},
      {WorksheetKind::StepByStep, "45-(12+18)、36÷4×3", "8×(9-4)"},
  };
  for (const int grade : {0, 1, 2}) {
    std::vector<QImage> pictures;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(grade) + " " + c.samples);
      const QImage drawn = TypePicture(Row(grade, c.kind, c.samples));
      EXPECT_EQ(drawn.size(), QSize(350, 80));
      EXPECT_NE(drawn, TypePicture(Row(grade, WorksheetKind::Arithmetic, c.samples)));
      EXPECT_NE(drawn, TypePicture(Row(grade, c.kind, c.otherSamples)));
      for (const QImage& other : pictures) EXPECT_NE(drawn, other);
      pictures.push_back(drawn);
      if (qEnvironmentVariableIsSet("SUMWICK_SAVE_PICTURES"))
        drawn.save(QStringLiteral("/tmp/o/pic-%1-%2.png").arg(grade).arg(static_cast<int>(c.kind)));
    }
  }
}

// A comparison's circle is drawn: "3○5" is three marks (3, the circle, 5), and the circle is a
// ring, ink round an empty middle.
TEST(TypePictures, AComparisonHasADrawnCircleBetweenItsSides) {
  const QImage picture = TypePicture(Row(2, WorksheetKind::Compare, "3○5"));
  EXPECT_EQ(InkMarks(picture), 3);
  EXPECT_EQ(InkMarks(TypePicture(Row(2, WorksheetKind::Compare, "3○5、7○7"))), 6);
}

// A vertical sample's numbers stand whole right of their operator, however many digits they have:
// three-digit numbers once spilled over the operator's column and merged with it.
TEST(TypePictures, VerticalSamplesKeepEveryDigitApartFromTheOperator) {
  const struct {
    const char* samples;
    int marks;  // the digits, the operators and the rules
  } cases[] = {{"57+38、95-67", 8 + 2 + 2}, {"358+267、403-178", 12 + 2 + 2}, {"1358+267", 7 + 1 + 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.samples);
    EXPECT_EQ(InkMarks(TypePicture(Row(3, WorksheetKind::Vertical, c.samples))), c.marks);
  }
}

}  // namespace
}  // namespace sumwick::test
