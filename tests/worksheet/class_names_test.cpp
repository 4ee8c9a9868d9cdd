// Reading a names file: one pupil a line, UTF-8 or GBK.
#include "class_names.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "gbk.h"

namespace sumwick {
namespace {

struct GoodCase {
  const char* name;
  QByteArray bytes;
  QStringList names;
  friend void PrintTo(const GoodCase& c, std::ostream* os) { *os << c.name; }
};

class NamesRead : public ::testing::TestWithParam<GoodCase> {};

TEST_P(NamesRead, GivesTheNamesInOrder) {
  const Outcome<QStringList> reading = ReadNames(GetParam().bytes);
  ASSERT_TRUE(reading.ok()) << reading.error().toStdString();
  EXPECT_EQ(reading.value(), GetParam().names);
}

const QString kLong = QStringLiteral("Maximilian Alexander Schmidt");  // 28 letters: fits
const QString kLongCjk = QStringLiteral("爱新觉罗·玄烨康熙大帝圣祖仁皇帝");  // 16 characters

INSTANTIATE_TEST_SUITE_P(
    Files, NamesRead,
    ::testing::Values(
        GoodCase{"Utf8", QStringLiteral("张小明\n李华\nAnna Müller\n").toUtf8(),
                 {"张小明", "李华", "Anna Müller"}},
        GoodCase{"Utf8WithMarkAndWindowsLineEnds",
                 "\xEF\xBB\xBF" + QStringLiteral("王芳\r\n\r\n赵磊").toUtf8(), {"王芳", "赵磊"}},
        GoodCase{"Gbk", EncodeGbk(QStringLiteral("张小明\r\n欧阳娜娜\r\n李华\r\n")),
                 {"张小明", "欧阳娜娜", "李华"}},
        GoodCase{"BlankLinesAndSpacesAround",
                 QStringLiteral("\n  张三 \n\t\n\u3000李四\u3000\n\n").toUtf8(), {"张三", "李四"}},
        GoodCase{"LongestNamesThatFit", (kLong + u'\n' + kLongCjk).toUtf8(), {kLong, kLongCjk}},
        GoodCase{"OldMacLineEnds", QByteArray("Ann\rBob\r"), {"Ann", "Bob"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadCase {
  const char* name;
  QByteArray bytes;
  const char* says;  // a part of the message
  friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
};

class NamesRefused : public ::testing::TestWithParam<BadCase> {};

TEST_P(NamesRefused, WithAMessageThatSaysWhy) {
  const Outcome<QStringList> reading = ReadNames(GetParam().bytes);
  EXPECT_FALSE(reading.ok());
  EXPECT_TRUE(reading.error().contains(QString::fromUtf8(GetParam().says)))
      << reading.error().toStdString();
}

QByteArray ManyNames(int count) {
  QByteArray bytes;
  for (int i = 1; i <= count; ++i) bytes += "Pupil " + QByteArray::number(i) + '\n';
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Files, NamesRefused,
    ::testing::Values(
        BadCase{"Empty", QByteArray(), "没有姓名"},
        BadCase{"OnlyBlankLines", QByteArray("\n \r\n\t\n"), "没有姓名"},
        BadCase{"Binary", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "不是文本文件"},
        BadCase{"NeitherUtf8NorGbk", QByteArray("\xFF\xFE\xFD name"), "既不是 UTF-8 也不是 GBK"},
        BadCase{"TooLarge", QByteArray(kMaxNamesFileBytes + 1, 'a'), "太大"},
        BadCase{"LatinNameTooLong", ("Ann\n" + kLong + QStringLiteral(" von Hohenstein")).toUtf8(),
                "第 2 行的姓名"},
        BadCase{"CjkNameTooLong", (kLongCjk + QStringLiteral("之")).toUtf8(), "太长"},
        BadCase{"TooManyNames", ManyNames(kMaxNames + 1), "最多只能有 200 个"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NamesFile, IsReadFromDiskAndAMissingOneIsNamed) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("三年级二班.txt"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(EncodeGbk(QStringLiteral("张小明\r\n李华\r\n")));
  file.close();
  EXPECT_EQ(ReadNamesFile(path).value(), (QStringList{"张小明", "李华"}));

  const Outcome<QStringList> missing = ReadNamesFile(dir.filePath(QStringLiteral("nobody.txt")));
  EXPECT_FALSE(missing.ok());
  EXPECT_TRUE(missing.error().contains(QStringLiteral("nobody.txt")))
      << missing.error().toStdString();
  EXPECT_FALSE(ReadNamesFile(dir.path()).ok());  // a folder is no names file
}

TEST(NameColumns, CountsChineseCharactersDouble) {
  EXPECT_EQ(NameColumns(QStringLiteral("Ann")), 3);
  EXPECT_EQ(NameColumns(QStringLiteral("张小明")), 6);
  EXPECT_EQ(NameColumns(QStringLiteral("Anna 张")), 7);
  EXPECT_EQ(NameColumns(QStringLiteral("𠀀")), 2);  // beyond the basic plane: one character
}

}  // namespace
}  // namespace sumwick
