#include "digit_width_key.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QStringList>

#include "grid_geometry.h"

namespace sumwick {
namespace {

// Questions, answers and labels as sheets print them, with every kind of neighbour a digit has.
const QStringList kTexts{
    "37 + 45 =",     "12+88=",   "403−178=",      "1200÷4=",   "83÷20=4……3", "(18−9)×8",
    "720÷[(18−9)×8]", "3.75×0.4", "7/12 + 1/12 =", "x + 17 = 42", "1:4 = 25%", "第17题",
    "学生40",         "2023/11/14", "22:13:20",     "¥19.90",    "1,000",      "7×(   )=56",
    "11",            "1",        "17.7",          "7⁄9",       "4\n17",       "A1 B7 V4 T1",
};

// Whatever the font, a text measures as wide as the key it is measured by: checked with every
// family this computer has, kerned and proportional ones included.
TEST(DigitWidthKey, KeyIsAsWideAsTheTextInEveryInstalledFont) {
  for (const QString& family : QFontDatabase::families()) {
    QFont font(family);
    font.setPointSizeF(13.5);
    const QFontMetricsF metrics(font);
    DigitWidthKey key(metrics, 0);
    for (const QString& text : kTexts) {
      const QString shape = key.KeyOf(text);
      const QStringList lines = text.split(u'\n');
      const QStringList shapeLines = shape.split(u'\n');
      ASSERT_EQ(lines.size(), shapeLines.size());
      for (qsizetype i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(metrics.horizontalAdvance(shapeLines[i]), metrics.horizontalAdvance(lines[i]))
            << family.toStdString() << ": " << text.toStdString() << " as "
            << shape.toStdString();
      }
    }
  }
}

// In the sheets' own font, questions of one shape share their key, and so their measurement.
TEST(DigitWidthKey, QuestionsOfOneShapeShareAKeyInTheSheetFont) {
  const QFont font = CellFont(ReportGrid(QSizeF(800, 600)), nullptr);
  DigitWidthKey key(MetricsFor(font), 0);
  EXPECT_EQ(key.KeyOf("37 + 45 ="), "00 + 00 =");
  EXPECT_EQ(key.KeyOf("720÷[(18−9)×8]"), key.KeyOf("360÷[(25−7)×4]"));
  EXPECT_EQ(key.KeyOf("学生40"), "学生00");
  EXPECT_EQ(key.KeyOf("题目数：100"), "题目数：000");

  // A font that has measured few texts measures each as itself.
  DigitWidthKey later(MetricsFor(font), 2);
  later.Measured();
  EXPECT_EQ(later.KeyOf("37 + 45 ="), "37 + 45 =");
  later.Measured();
  EXPECT_EQ(later.KeyOf("37 + 45 ="), "00 + 00 =");
}

}  // namespace
}  // namespace sumwick
