// Reading a names file: one pupil a line, UTF-8 or GBK.
#include "class_names.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "gbk.h"

#include <sys/stat.h>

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
        GoodCase{"OldMacLineEnds", QByteArray("Ann\rBob\r"), {"Ann", "Bob"}},
        // UTF-8 whose bytes are also valid GBK: read as UTF-8, never as "寮犱笁".
        GoodCase{"Utf8ThatIsAlsoValidGbk", QStringLiteral("张三\n").toUtf8(), {"张三"}},
        // GBK names whose bytes happen to be valid UTF-8 ("郑伟" reads "֣ΰ") among other GBK
        // names: the file is GBK.
        GoodCase{"GbkNamesThatAreAlsoValidUtf8",
                 EncodeGbk(QStringLiteral("郑伟\r\n王芳\r\n叶平\r\n")), {"郑伟", "王芳", "叶平"}},
        // Characters that steer or break the text are dropped, spaces among them becoming one;
        // a line left empty is no pupil.
        GoodCase{"FormatAndControlCharactersDropped",
                 QStringLiteral("\u202E张三\u202C\n\u200B\n\uFEFF\u200B\nAnna\tMüller\n"
                                "李\u2028四\n王\u0085五\n赵\u007F六\u0080\n\f钱七\u2029\n"
                                "\u2066孙\u200D八\u2069")
                     .toUtf8(),
                 {"张三", "Anna Müller", "李 四", "王 五", "赵六", "钱七", "孙八"}}),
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
        BadCase{"NeitherNamesItsLine", QByteArray("Ann\r\nBob\r\n\xFF\xFE name\r\n"),
                "第 3 行既不是 UTF-8 也不是 GBK"},
        // A file that mixes UTF-8 and GBK lines is refused at its first line that is not UTF-8.
        BadCase{"GbkThenUtf8",
                EncodeGbk(QStringLiteral("王芳\r\n")) + QStringLiteral("张三\r\n").toUtf8(),
                "第 2 行是 UTF-8，第 1 行却不是"},
        BadCase{"Utf8ThenGbk",
                QStringLiteral("张三\n李四\n").toUtf8() + EncodeGbk(QStringLiteral("王芳\n")),
                "第 1 行是 UTF-8，第 3 行却不是"},
        BadCase{"GbkThenUtf8Latin",
                EncodeGbk(QStringLiteral("王芳\n")) + QStringLiteral("Anna Müller\n").toUtf8(),
                "第 2 行是 UTF-8"},
        BadCase{"TooLarge", QByteArray(kMaxNamesFileBytes + 1, 'a'), "太大"},
        BadCase{"TooLargeSaysTheNamesLimit", QByteArray(kMaxNamesFileBytes + 1, '\n'),
                "最多 200 个姓名"},
        BadCase{"LatinNameTooLong", ("Ann\n" + kLong + QStringLiteral(" von Hohenstein")).toUtf8(),
                "第 2 行的姓名"},
        BadCase{"CjkNameTooLong", (kLongCjk + QStringLiteral("之")).toUtf8(), "太长"},
        // CR LF and a lone CR end one line each.
        BadCase{"LineNumberAfterWindowsLineEnds", ("Ann\r\n\r\nBob\r\n" + kLongCjk + "之").toUtf8(),
                "第 4 行的姓名"},
        BadCase{"LineNumberAfterOldMacLineEnds", ("Ann\rBob\r" + kLongCjk + "之").toUtf8(),
                "第 3 行的姓名"},
        BadCase{"NameTooLongAfterDroppingMarks",
                ("\u202E" + kLongCjk + "之\u202C").toUtf8(), "第 1 行的姓名"},
        BadCase{"TooManyNames", ManyNames(kMaxNames + 1), "名单中有 201 个姓名，一个名单最多 200 个姓名"},
        BadCase{"TenThousandNames", ManyNames(10000), "名单中有 10000 个姓名，一个名单最多 200 个姓名"}),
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

// Anything but a regular file is refused without being opened: opening a pipe would wait for a
// writer, and this test would never end.
TEST(NamesFile, ThatIsNotARegularFileIsRefusedWithoutWaiting) {
  QTemporaryDir dir;
  const QString pipe = dir.filePath(QStringLiteral("名单管道"));
  ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  for (const QString& path : {pipe, dir.path(), QStringLiteral("/dev/zero")}) {
    SCOPED_TRACE(path.toStdString());
    const Outcome<QStringList> reading = ReadNamesFile(path);
    ASSERT_FALSE(reading.ok());
    EXPECT_TRUE(reading.error().contains(QStringLiteral("不是普通文件")))
        << reading.error().toStdString();
    EXPECT_TRUE(reading.error().contains(path)) << reading.error().toStdString();
  }
}

// User text that looks like a message's placeholders comes out as it was typed.
TEST(NamesMessages, ShowUserTextThatLooksLikePlaceholdersAsItIs) {
  QTemporaryDir dir;
  for (const QString& text :
       {QStringLiteral("%1"), QStringLiteral("%2%3"), QStringLiteral("8%2%3%4"),
        QStringLiteral("%L1 %99 100%")}) {
    SCOPED_TRACE(text.toStdString());
    const QString name = text + QStringLiteral("刘").repeated(kMaxNameColumns / 2);
    const Outcome<QStringList> tooLong = ReadNames(("Ann\n" + name).toUtf8());
    ASSERT_FALSE(tooLong.ok());
    EXPECT_TRUE(tooLong.error().startsWith(QStringLiteral("第 2 行的姓名“") + name.left(20)))
        << tooLong.error().toStdString();
    EXPECT_TRUE(tooLong.error().contains(QStringLiteral("最多 16 个汉字或 32 个字母")))
        << tooLong.error().toStdString();

    const QString missing = dir.filePath(text + QStringLiteral(".txt"));
    const Outcome<QStringList> notThere = ReadNamesFile(missing);
    ASSERT_FALSE(notThere.ok());
    EXPECT_TRUE(notThere.error().contains(QStringLiteral("“") + missing + QStringLiteral("”")))
        << notThere.error().toStdString();

    const QString folder = dir.filePath(text);
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(ReadNamesFile(folder).error().contains(QStringLiteral("“") + folder + QStringLiteral("”")));
  }
}

TEST(NameColumns, CountsChineseCharactersDouble) {
  EXPECT_EQ(NameColumns(QStringLiteral("Ann")), 3);
  EXPECT_EQ(NameColumns(QStringLiteral("张小明")), 6);
  EXPECT_EQ(NameColumns(QStringLiteral("Anna 张")), 7);
  EXPECT_EQ(NameColumns(QStringLiteral("𠀀")), 2);  // beyond the basic plane: one character
}

}  // namespace
}  // namespace sumwick
