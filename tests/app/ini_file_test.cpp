// The GBK codec helpers, the INI reader and writer, and the atomic save.

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "gbk.h"
#include "platform/ini_file.h"
#include "test_support.h"

namespace sumwick {
namespace {

using test::ReadBytes;
using test::WriteBytes;

// Gbk turns a UTF-8 literal into the GBK bytes that the INI code reads and writes, so each test
// can state its input as readable text.
QByteArray Gbk(const char* utf8) { return EncodeGbk(QString::fromUtf8(utf8)); }

// EncodeGbk is pinned to fixed byte sequences, compared as hex so that a failure prints readably.
TEST(Gbk, EncodesTheKnownBytes) {
  EXPECT_EQ(Gbk("选择框").toHex(), QByteArray("d1a1d4f1bff2"));
  EXPECT_EQ(Gbk("真").toHex(), QByteArray("d5e6"));
  EXPECT_EQ(Gbk("假").toHex(), QByteArray("bcd9"));
  // A character that GBK cannot hold becomes "?".
  EXPECT_EQ(EncodeGbk(QString::fromUtf8("a😀b")), QByteArray("a?b"));
}

TEST(Gbk, StrictDecodingRejectsBytesThatAreNotGbk) {
  struct Row {
    QByteArray bytes;
    bool readable;
  } rows[] = {
      {"plain ascii", true},
      {QByteArray::fromHex("d5e6"), true},      // 真
      {QByteArray::fromHex("80"), true},        // the euro sign of code page 936
      {QByteArray::fromHex("ff"), false},       // never a GBK byte
      {QByteArray::fromHex("3541d5"), false},   // a lead byte at the end
      {QByteArray::fromHex("d520"), false},     // a lead byte before a space
      {QByteArray::fromHex("81ff"), false},     // trail byte out of range
      {QByteArray("a\0b", 3), false},           // NUL
  };
  // Each failure message carries the row's bytes as hex, because several rows are not printable.
  for (const Row& row : rows) {
    EXPECT_EQ(DecodeGbkStrict(row.bytes).has_value(), row.readable) << row.bytes.toHex().data();
  }
  // Passing the check is not enough: a valid sequence must also decode to the exact character.
  EXPECT_EQ(DecodeGbkStrict(QByteArray::fromHex("d5e6")).value(), QString::fromUtf8("真"));
}

// GbkPrefixLength returns the longest prefix, at most the limit, that does not end inside a
// two-byte character. For six bytes with a limit of 3, byte 3 would be a lone lead byte, so the
// result is 2. With "a" in front, the characters start at bytes 1, 3 and 5, so a limit of 4 gives
// 3.
TEST(Gbk, PrefixLengthKeepsDoubleByteCharactersWhole) {
  const QByteArray text = Gbk("真假真");  // 6 bytes
  EXPECT_EQ(GbkPrefixLength(text, 10), 6);
  EXPECT_EQ(GbkPrefixLength(text, 4), 4);
  EXPECT_EQ(GbkPrefixLength(text, 3), 2);
  EXPECT_EQ(GbkPrefixLength(QByteArray("a") + text, 4), 3);
}

TEST(IniFile, ReadsValuesLikeTheProfileFunctions) {
  // The input mixes LF and CRLF, padding around names and values, quotes, an empty value, a
  // repeated key and a repeated section, which shows which occurrence a lookup returns.
  const QByteArray bytes = Gbk(
      "; a comment\n"
      "[Other]\n"
      "key=other\n"
      "  [ 编辑框 ]  \r\n"
      "  编辑框_最小值 =  7  \r\n"
      "Name=\"quoted\"\r\n"
      "single='q'\r\n"
      "empty=\r\n"
      "编辑框_最小值=second\r\n"
      "[编辑框]\r\n"
      "later=ignored, the first section wins\r\n");
  const IniFile ini = IniFile::FromBytes(bytes);
  // The padded header and key still match after trimming, and of the two 编辑框_最小值 lines the first
  // one's 7 is returned.
  EXPECT_EQ(ini.Value("编辑框", "编辑框_最小值"), "7");
  EXPECT_EQ(ini.Value("Other", "key"), "other");
  EXPECT_EQ(ini.Value("OTHER", "KEY"), "other") << "ASCII names match without case";
  // "Name" is found as "name", and one pair of enclosing double or single quotes is removed from
  // the value.
  EXPECT_EQ(ini.Value("编辑框", "name"), "quoted");
  EXPECT_EQ(ini.Value("编辑框", "single"), "q");
  EXPECT_EQ(ini.Value("编辑框", "empty"), "");
  // "later" lives only in the second [编辑框] section, which lookups never reach, so it reads as
  // empty, just like a missing key or section.
  EXPECT_EQ(ini.Value("编辑框", "later"), "");
  EXPECT_EQ(ini.Value("编辑框", "missing"), "");
  EXPECT_EQ(ini.Value("missing", "key"), "");
}

// A missing file is not an error: it loads as an empty IniFile whose lookups give "" and whose
// ToBytes is empty.
TEST(IniFile, ReadsAMissingFileAsEmpty) {
  QTemporaryDir dir;
  EXPECT_EQ(IniFile::Load(dir.filePath("nothing.abc")).Value("a", "b"), "");
  EXPECT_TRUE(IniFile::Load(dir.filePath("nothing.abc")).ToBytes().isEmpty());
}

// A 12000-byte value is cut to 10239 sevens, while a value of exactly 10239 bytes is kept whole.
TEST(IniFile, CutsAValueAt10239Bytes) {
  const QByteArray longAscii(12000, '7');
  IniFile ini = IniFile::FromBytes("[s]\r\nk=" + longAscii + "\r\nexact=" +
                                   QByteArray(10239, 'x') + "\r\n");
  EXPECT_EQ(ini.Value("s", "k"), QString(10239, QLatin1Char('7')));
  EXPECT_EQ(ini.Value("s", "exact").size(), 10239);

  // A cut that would split a double-byte character drops that character: 5119 characters are
  // 10238 bytes.
  QByteArray doubleBytes;
  for (int i = 0; i < 6000; ++i) doubleBytes += Gbk("真");
  // 6000 copies are 12000 bytes. At the limit, byte 10239 would be the lead of character 5120, so
  // that character is dropped.
  ini = IniFile::FromBytes("[s]\r\nk=" + doubleBytes + "\r\n");
  EXPECT_EQ(ini.Value("s", "k"), QString(5119, QChar(0x771F)));
}

// Only the entry whose bytes fail strict decoding is lost; the line after it, 编辑框_最大值=30, still
// reads.
TEST(IniFile, AValueThatIsNotGbkReadsAsMissingAndOtherEntriesStillRead) {
  const QByteArray bytes = Gbk("[编辑框]\r\n编辑框_最小值=") + QByteArray::fromHex("ff41d5") +
                           Gbk("\r\n编辑框_最大值=30\r\n");
  const IniFile ini = IniFile::FromBytes(bytes);
  EXPECT_EQ(ini.Value("编辑框", "编辑框_最小值"), "");
  EXPECT_EQ(ini.Value("编辑框", "编辑框_最大值"), "30");
}

// badLine is not GBK text, so passing it through byte for byte shows that untouched lines are kept
// as raw bytes.
TEST(IniFile, WritesNewSectionsAndKeysAtTheEndAndKeepsOtherLinesByteForByte) {
  const QByteArray badLine = QByteArray("junk=") + QByteArray::fromHex("ff80fe");
  IniFile ini = IniFile::FromBytes(Gbk("[组合框]\r\n组合框_打印机=x\r\n\r\n[选择框]\r\na=真\n") +
                                   badLine + "\r\n");
  ini.SetValue("选择框", "a", "假");        // replaced in place
  ini.SetValue("组合框", "组合框_设置缩放", "1");  // end of its section, before the blank line
  ini.SetValue("编辑框", "e", "v");          // a new section at the end
  // The replaced line comes out ending in CRLF, although its original ended in LF alone. The new
  // section is appended after badLine with CRLF endings.
  const QByteArray expected = Gbk("[组合框]\r\n组合框_打印机=x\r\n组合框_设置缩放=1\r\n\r\n[选择框]\r\na=假\r\n") +
                              badLine + Gbk("\r\n[编辑框]\r\ne=v\r\n");
  EXPECT_EQ(ini.ToBytes(), expected);
}

// On an empty IniFile, SetValue creates the section. CR and LF each become a space, so "a\r\nb\nc"
// turns into "a  b c" with two spaces.
TEST(IniFile, KeepsAValueOnOneLine) {
  IniFile ini;
  ini.SetValue("s", "k", "a\r\nb\nc");
  EXPECT_EQ(ini.ToBytes(), QByteArray("[s]\r\nk=a  b c\r\n"));
}

// Two saves to one path must leave only the last content and no temporary file beside it.
TEST(AtomicSave, WritesTheWholeFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("config.abc");
  ASSERT_TRUE(WriteFileAtomically(path, "old"));
  ASSERT_TRUE(WriteFileAtomically(path, "new content"));
  EXPECT_EQ(ReadBytes(path), QByteArray("new content"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"config.abc"});
}

TEST(AtomicSave, AFailedSaveLeavesTheOldFileAsItWasAndNoTemporaryFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("config.abc");
  const QByteArray old = "[s]\r\nk=old\r\n";
  ASSERT_TRUE(WriteBytes(path, old));

  // A file-size limit makes the write fail part-way, as a full disk would.
  rlimit saved{};
  // Both the limit and the SIGXFSZ handler are saved so they can be put back. SIGXFSZ is ignored
  // because its default action ends the process, and the write should fail instead.
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // 64 bytes is far below the 4096-byte payload, so the write stops part-way.
  small.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const Outcome<void> written = WriteFileAtomically(path, QByteArray(4096, 'x'));
  // Restored before the checks, so later writes in the test run are not limited.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(written);
  EXPECT_TRUE(written.error().contains(QStringLiteral("磁盘可能已满")))
      << written.error().toStdString();
  EXPECT_EQ(ReadBytes(path), old);
  // QDir::Hidden is included so that a dot-named temporary file left behind would also be counted.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"config.abc"});
}

TEST(AtomicSave, FailsWithoutAFolder) {
  QTemporaryDir dir;
  // The message must name the missing folder with native separators, and the failed save must not
  // create the folder.
  const Outcome<void> written = WriteFileAtomically(dir.filePath("missing/config.abc"), "x");
  EXPECT_FALSE(written);
  EXPECT_TRUE(written.error().contains(QStringLiteral("文件夹“") +
                                       QDir::toNativeSeparators(dir.filePath("missing")) +
                                       QStringLiteral("”不存在")))
      << written.error().toStdString();
  EXPECT_FALSE(QFile::exists(dir.filePath("missing")));
}

// The program's files, and text in GBK with a few bad bytes, read as GBK; text that an editor
// saved in another encoding is recognised as such.
TEST(IniFile, TellsTextInAnotherEncodingFromGbk) {
  const QString text = QString::fromUtf8("[编辑框]\r\n编辑框_最大值=99\r\n");
  QString utf16(text);
  // The raw UTF-16 code units in host byte order, with no byte order mark in front.
  const QByteArray utf16Bytes(reinterpret_cast<const char*>(utf16.utf16()), utf16.size() * 2);
  struct Row {
    const char* name;
    QByteArray bytes;
    const char* problem;  // a word of the reason; nullptr: read as GBK
  } rows[] = {
      {"GBK", EncodeGbk(text), nullptr},
      {"program's initial file", test::InitialValuesFileBytes(), nullptr},
      {"GBK with bytes that are not", Gbk("[编辑框]\r\na=") + QByteArray::fromHex("ff3781fefffe"),
       nullptr},
      {"ASCII", "[Other]\r\nkey=value\r\n", nullptr},
      {"empty", "", nullptr},
      {"UTF-8", text.toUtf8(), "UTF-8"},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + text.toUtf8(), "UTF-8"},
      {"UTF-16 with its mark", "\xFF\xFE" + utf16Bytes, "UTF-16"},
      {"UTF-16 without a mark", utf16Bytes, "空字节"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // EncodingProblem gives nullopt for bytes to be read as GBK; otherwise it gives a reason,
    // which must contain the row's word. UTF-16 without a mark is recognised by its zero bytes.
    const std::optional<QString> problem = IniFile::EncodingProblem(row.bytes);
    if (row.problem == nullptr) {
      EXPECT_FALSE(problem.has_value());
    } else {
      ASSERT_TRUE(problem.has_value());
      EXPECT_TRUE(problem->contains(QString::fromUtf8(row.problem))) << problem->toStdString();
    }
  }
}

// Load with a problem out-parameter returns an empty file for UTF-8 input and fills problem with a
// reason naming UTF-8.
TEST(IniFile, AFileInAnotherEncodingIsUnreadable) {
  QTemporaryDir dir;
  const QString path = dir.filePath("config.abc");
  ASSERT_TRUE(WriteBytes(path, QString::fromUtf8("[编辑框]\r\n编辑框_最大值=99\r\n").toUtf8()));
  QString problem;
  EXPECT_TRUE(IniFile::Load(path, &problem).ToBytes().isEmpty());
  EXPECT_TRUE(problem.contains(QStringLiteral("UTF-8")));
}

}  // namespace
}  // namespace sumwick
