// The settings store on the main window: the bytes of the file of initial values, the round trip,
// the restore rules, the exclusion list, bad bytes.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "gbk.h"
#include "settings/settings_store.h"
#include "test_support.h"

namespace sumwick {
namespace {

using test::ReadBytes;
using test::Sandbox;

QByteArray Gbk(const char* utf8) { return EncodeGbk(QString::fromUtf8(utf8)); }

QStringList ItemTexts(const QComboBox* combo) {
  QStringList texts;
  for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
  return texts;
}

QList<int> ItemValues(const QComboBox* combo) {
  QList<int> values;
  for (int i = 0; i < combo->count(); ++i) values << combo->itemData(i).toInt();
  return values;
}

class SettingsStoreTest : public ::testing::Test {
 protected:
  Sandbox sandbox;
};

TEST_F(SettingsStoreTest, TheFileOfInitialValuesComesOutByteForByte) {
  auto window = sandbox.Open();
  EXPECT_TRUE(
      SaveWindowStates(window.get(), SettingsOrder(window->controls()), sandbox.configFile()));
  EXPECT_EQ(ReadBytes(sandbox.configFile()), test::InitialValuesFileBytes());
}

TEST_F(SettingsStoreTest, ClosingTheWindowWritesTheFileOfInitialValues) {
  auto window = sandbox.Open();
  window->close();
  EXPECT_EQ(ReadBytes(sandbox.configFile()), test::InitialValuesFileBytes());
}

TEST_F(SettingsStoreTest, EveryStateComesBackAfterARestart) {
  {
    auto window = sandbox.Open();
    window->controls().add->setChecked(false);
    window->controls().divide->setChecked(true);
    window->controls().subtractionsLast->setChecked(true);
    window->controls().minValue->setText("12");
    window->controls().maxValue->setText("-3");
    window->controls().maxAnswer->setText(QString::fromUtf8("说\"好\" <|> x"));
    window->controls().operandCount->setText("7");
    window->controls().questionCount->setCurrentIndex(2);
    window->controls().questionsPerColumn->setCurrentIndex(-1);
    window->close();
  }
  auto window = sandbox.Open();
  EXPECT_FALSE(window->controls().add->isChecked());
  EXPECT_TRUE(window->controls().subtract->isChecked());
  EXPECT_TRUE(window->controls().divide->isChecked());
  EXPECT_TRUE(window->controls().subtractionsLast->isChecked());
  EXPECT_EQ(window->controls().minValue->text(), "12");
  EXPECT_EQ(window->controls().maxValue->text(), "-3");
  EXPECT_EQ(window->controls().maxAnswer->text(), QString::fromUtf8("说\"好\" <|> x"));
  EXPECT_EQ(window->controls().operandCount->text(), "7")
      << "read-only for the user, restored like any edit box";
  EXPECT_EQ(window->controls().questionCount->currentIndex(), 2);
  EXPECT_EQ(window->controls().questionCount->currentText(), "30");
  EXPECT_EQ(window->controls().questionsPerColumn->currentIndex(), -1);
  EXPECT_EQ(window->controls().questionsPerColumn->count(), 8);
}

TEST_F(SettingsStoreTest, EditTextsAreEncodedForTheFile) {
  EXPECT_EQ(EncodeEditText("a\r\nb"), "a><br><b");
  EXPECT_EQ(EncodeEditText(QString::fromUtf8("说\"好\"")), QString::fromUtf8("说#引号好#引号"));
  EXPECT_EQ(DecodeEditText("a><br><b"), "a\r\nb");
  EXPECT_EQ(DecodeEditText(QString::fromUtf8("说#引号好#引号")), QString::fromUtf8("说\"好\""));

  auto window = sandbox.Open();
  window->controls().maxAnswer->setText(QString::fromUtf8("说\"好\""));
  EXPECT_TRUE(
      SaveEditBoxes(window.get(), SettingsOrder(window->controls()), sandbox.configFile(), {}));
  EXPECT_TRUE(ReadBytes(sandbox.configFile()).contains(Gbk("编辑框_答案范围=说#引号好#引号\r\n")));
}

TEST_F(SettingsStoreTest, ATwoLineEditTextIsStoredOnOneLineAndComesBack) {
  ASSERT_TRUE(sandbox.WriteConfig(Gbk("[编辑框]\r\n编辑框_答案范围=a><br><b\r\n")));
  auto window = sandbox.Open();
  EXPECT_EQ(window->controls().maxAnswer->text(), "a\r\nb");
}

TEST_F(SettingsStoreTest, CheckBoxesAreCheckedByAnythingButFalse) {
  ASSERT_TRUE(sandbox.WriteConfig(Gbk("[选择框]\r\n选择框_乘=1\r\n选择框_除=0\r\n选择框_加=假\r\n选择框_减=\r\n")));
  auto window = sandbox.Open();
  EXPECT_TRUE(window->controls().multiply->isChecked()) << "\"1\" restores as checked";
  EXPECT_TRUE(window->controls().divide->isChecked()) << "\"0\" restores as checked";
  EXPECT_FALSE(window->controls().add->isChecked());
  EXPECT_TRUE(window->controls().subtract->isChecked()) << "empty keeps the initial value";
  EXPECT_FALSE(window->controls().subtractionsLast->isChecked());
}

TEST_F(SettingsStoreTest, AnEmptiedEditBoxShowsItsInitialValueAtTheNextOpening) {
  {
    auto window = sandbox.Open();
    window->controls().maxValue->clear();
    window->close();
  }
  EXPECT_TRUE(ReadBytes(sandbox.configFile()).contains(Gbk("\r\n编辑框_最大值=\r\n")));
  auto window = sandbox.Open();
  EXPECT_EQ(window->controls().maxValue->text(), "20");
}

// A combo box of a window of its own, holding no items before the restore: the saved list is
// taken as it is.
struct BareCombo {
  QWidget window;
  QComboBox* combo = new QComboBox(&window);
  BareCombo() { combo->setObjectName(QString::fromUtf8("组合框_出题数量")); }
};

TEST_F(SettingsStoreTest, AComboIndexPastTheEndSelectsTheLastItemAndBelowMinusOneNothing) {
  ASSERT_TRUE(sandbox.WriteConfig(
      Gbk("[组合框]\r\n"
          "组合框_每列显示题目数量=10<|>0<||>15<|>0<||>20<|>0<||>25<|>0<||>30<|>0<||>35<|>0<||>40<|>0<||>50<|>0<||>20<|>25\r\n"
          "组合框_出题数量=10<|>0<||>20<|>0<||>30<|>0<||>-5<|>\r\n")));
  auto window = sandbox.Open();
  const auto* perColumn = window->controls().questionsPerColumn;
  EXPECT_EQ(perColumn->currentIndex(), 7);
  EXPECT_EQ(perColumn->currentText(), "50");
  BareCombo bare;
  EXPECT_TRUE(RestoreWindowStates(&bare.window, {}, sandbox.configFile()).isEmpty());
  EXPECT_EQ(bare.combo->count(), 3);
  EXPECT_EQ(bare.combo->currentIndex(), -1);
  EXPECT_EQ(bare.combo->currentText(), "");
}

TEST_F(SettingsStoreTest, AComboEntryReplacesTheItemListWithItsValues) {
  ASSERT_TRUE(sandbox.WriteConfig(Gbk("[组合框]\r\n组合框_出题数量=五<|>5<||>无值<||><|>x<|>-7<||>1<|>ignored text\r\n")));
  BareCombo bare;
  EXPECT_TRUE(RestoreWindowStates(&bare.window, {}, sandbox.configFile()).isEmpty());
  const auto* combo = bare.combo;
  EXPECT_EQ(ItemTexts(combo), (QStringList{QString::fromUtf8("五"), "", ""}));
  EXPECT_EQ(ItemValues(combo), (QList<int>{5, 0, -7}));
  EXPECT_EQ(combo->currentIndex(), 1);
  // Writing it back gives the same item list.
  EXPECT_TRUE(SaveComboBoxes(&bare.window, {}, sandbox.configFile(), {}));
  EXPECT_TRUE(ReadBytes(sandbox.configFile())
                  .contains(Gbk("组合框_出题数量=五<|>5<||><|>0<||><|>-7<||>1<|>\r\n")));
}

// A damaged file once left a list shortened for good: 出题数量 holding "0" alone could never be set
// to another count, since every save kept the short list.
struct ShortenedListCase {
  const char* name;
  const char* entry;     // the saved entry of 组合框_出题数量
  const char* selected;  // the selection after the opening
};
void PrintTo(const ShortenedListCase& c, std::ostream* os) { *os << c.name; }

class ShortenedComboListTest : public SettingsStoreTest,
                               public testing::WithParamInterface<ShortenedListCase> {};

TEST_P(ShortenedComboListTest, TheProgramsItemsComeBackAndTheFileIsMended) {
  const ShortenedListCase& c = GetParam();
  ASSERT_TRUE(sandbox.WriteConfig(Gbk("[组合框]\r\n组合框_出题数量=") + Gbk(c.entry) + "\r\n"));
  {
    auto window = sandbox.Open();
    const QComboBox* count = window->controls().questionCount;
    EXPECT_EQ(ItemTexts(count),
              (QStringList{"10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}));
    EXPECT_EQ(ItemValues(count), QList<int>(10, 0));
    EXPECT_EQ(count->currentText(), QString::fromUtf8(c.selected));
    window->close();
  }
  const QByteArray saved = ReadBytes(sandbox.configFile());
  EXPECT_TRUE(saved.contains(
      Gbk("组合框_出题数量=10<|>0<||>20<|>0<||>30<|>0<||>40<|>0<||>50<|>0<||>60<|>0<||>"
          "70<|>0<||>80<|>0<||>90<|>0<||>100<|>0<||>")));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ShortenedComboListTest,
    testing::Values(
        // The saved selection is not one of the program's items: the initial one.
        ShortenedListCase{"OnlyZero", "0<|>0<||>0<|>0", "100"},
        ShortenedListCase{"Empty", "-1<|>", "100"},
        // The saved selection is one of them: it stays.
        ShortenedListCase{"FirstFive", "10<|>0<||>20<|>0<||>30<|>0<||>40<|>0<||>50<|>0<||>2<|>30",
                          "30"},
        ShortenedListCase{"OneMissing",
                          "10<|>0<||>20<|>0<||>30<|>0<||>40<|>0<||>50<|>0<||>60<|>0<||>70<|>0<||>"
                          "80<|>0<||>90<|>0<||>8<|>90",
                          "90"}),
    [](const auto& info) { return std::string(info.param.name); });

// Items beyond the program's stay (a whole list and more is not damaged), as do the items' order
// and values.
TEST_F(SettingsStoreTest, AListHoldingEveryItemOfTheProgramIsTakenAsItIs) {
  const char* entry =
      "组合框_每列显示题目数量=50<|>0<||>10<|>0<||>15<|>0<||>20<|>0<||>25<|>0<||>30<|>0<||>35<|>0<|"
      "|>40<|>0<||>"
      "12<|>3<||>8<|>12";
  ASSERT_TRUE(sandbox.WriteConfig(Gbk("[组合框]\r\n") + Gbk(entry) + "\r\n"));
  auto window = sandbox.Open();
  const QComboBox* perColumn = window->controls().questionsPerColumn;
  EXPECT_EQ(ItemTexts(perColumn),
            (QStringList{"50", "10", "15", "20", "25", "30", "35", "40", "12"}));
  EXPECT_EQ(ItemValues(perColumn), (QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 3}));
  EXPECT_EQ(perColumn->currentText(), "12");
}

TEST_F(SettingsStoreTest, AComboWithoutItemsIsWrittenAsItsIndexAndText) {
  auto window = sandbox.Open();
  window->controls().questionCount->clear();
  EXPECT_TRUE(
      SaveComboBoxes(window.get(), SettingsOrder(window->controls()), sandbox.configFile(), {}));
  EXPECT_TRUE(ReadBytes(sandbox.configFile()).contains(Gbk("\r\n组合框_出题数量=-1<|>\r\n")));
}

TEST_F(SettingsStoreTest, LeadingNumbers) {
  EXPECT_EQ(LeadingNumber("12abc"), 12);
  EXPECT_EQ(LeadingNumber("-5"), -5);
  EXPECT_EQ(LeadingNumber("3.9"), 3);
  EXPECT_EQ(LeadingNumber("abc"), 0);
  EXPECT_EQ(LeadingNumber(""), 0);
  EXPECT_EQ(LeadingNumber("99999999999999"), 2147483647);
}

TEST_F(SettingsStoreTest, ExcludedControlsAreNotWritten) {
  auto window = sandbox.Open();
  EXPECT_TRUE(SaveComboBoxes(window.get(), SettingsOrder(window->controls()), sandbox.configFile(),
                             QString::fromUtf8("a|组合框_出题数量|b")));
  const QByteArray bytes = ReadBytes(sandbox.configFile());
  EXPECT_FALSE(bytes.contains(Gbk("组合框_出题数量=")));
  EXPECT_TRUE(bytes.contains(Gbk("组合框_每列显示题目数量=")));
  // Names match exactly: a prefix or another case excludes nothing.
  EXPECT_TRUE(SaveCheckBoxes(window.get(), SettingsOrder(window->controls()), sandbox.configFile(),
                             QString::fromUtf8("选择框_|选择框_加 ")));
  EXPECT_TRUE(ReadBytes(sandbox.configFile()).contains(Gbk("选择框_加=真")));
}

TEST_F(SettingsStoreTest, ADeletedFileGivesTheInitialValuesAgain) {
  {
    auto window = sandbox.Open();
    window->controls().minValue->setText("9");
    window->close();
  }
  ASSERT_TRUE(QFile::remove(sandbox.configFile()));
  auto window = sandbox.Open();
  EXPECT_EQ(window->controls().minValue->text(), "5");
}

TEST_F(SettingsStoreTest, BytesThatAreNotGbkLeaveTheirControlAsItIs) {
  QByteArray bytes = Gbk("[编辑框]\r\n编辑框_最小值=") + QByteArray::fromHex("ff3781") +
                     Gbk("\r\n编辑框_最大值=33\r\n[组合框]\r\n组合框_出题数量=10<|>0<||>") +
                     QByteArray::fromHex("fffe") + Gbk("<|>0<||>1<|>x\r\n[选择框]\r\n选择框_乘=") +
                     QByteArray::fromHex("d5") + "\r\n" + QByteArray::fromHex("fefffe3d3d") + "\r\n";
  ASSERT_TRUE(sandbox.WriteConfig(bytes));
  auto window = sandbox.Open();
  EXPECT_EQ(window->controls().minValue->text(), "5");
  EXPECT_EQ(window->controls().maxValue->text(), "33");
  EXPECT_EQ(window->controls().questionCount->count(), 10);
  EXPECT_EQ(window->controls().questionCount->currentIndex(), 9);
  EXPECT_FALSE(window->controls().multiply->isChecked());
  // Saving replaces the unreadable entries and keeps the line it does not know byte for byte.
  window->close();
  const QByteArray saved = ReadBytes(sandbox.configFile());
  EXPECT_TRUE(saved.contains(Gbk("\r\n编辑框_最小值=5\r\n")));
  EXPECT_TRUE(saved.contains(Gbk("\r\n选择框_乘=假\r\n")));
  EXPECT_TRUE(saved.contains("\r\n" + QByteArray::fromHex("fefffe3d3d") + "\r\n"));
}

TEST_F(SettingsStoreTest, TheOtherWindowsEntriesStayAndNewKeysGoToTheEndOfTheirSection) {
  ASSERT_TRUE(sandbox.WriteConfig(Gbk("[选择框]\r\n选择框_隐藏表格线=真\r\n[组合框]\r\n组合框_打印机=0<|>PDF\r\n")));
  auto window = sandbox.Open();
  window->close();
  const QByteArray expected =
      Gbk("[选择框]\r\n选择框_隐藏表格线=真\r\n选择框_排除小数减大数=假\r\n选择框_除=假\r\n选择框_乘=假\r\n"
          "选择框_减=真\r\n选择框_加=真\r\n选择框_不出重复题=假\r\n[组合框]\r\n组合框_打印机=0<|>PDF\r\n") +
      test::InitialValuesFileBytes().mid(test::InitialValuesFileBytes().indexOf(Gbk("组合框_每列"))) +
      Gbk("[编辑框]\r\n编辑框_最小值=5\r\n编辑框_最大值=20\r\n编辑框_答案范围=1000\r\n编辑框_n元运算=4\r\n");
  // Sections: 选择框 (old key first), 组合框 (old key, then the two new ones), then the new 编辑框.
  EXPECT_EQ(ReadBytes(sandbox.configFile()), expected);
}

// A file from before "不出重复题", "进位退位" and "填空" existed: it reads as before, the new
// controls keep their initial states, and saving keeps every byte of it, each new entry going to
// the end of its section.
TEST_F(SettingsStoreTest, AFileFromBeforeTheQuestionOptionsReadsAndKeepsItsBytes) {
  const QByteArray older =
      ReadBytes(QStringLiteral(SUMWICK_APP_FIXTURES "/config-before-question-options.abc"));
  ASSERT_FALSE(older.isEmpty());
  ASSERT_TRUE(sandbox.WriteConfig(older));
  auto window = sandbox.Open();
  EXPECT_TRUE(window->controls().subtractionsLast->isChecked());
  EXPECT_FALSE(window->controls().add->isChecked());
  EXPECT_EQ(window->controls().maxValue->text(), "99");
  EXPECT_EQ(window->controls().questionCount->currentText(), "30");
  EXPECT_FALSE(window->controls().unique->isChecked());
  EXPECT_EQ(window->controls().carry->currentText(), "不限");
  EXPECT_EQ(window->controls().missing->currentText(), "填得数");
  window->close();

  const QByteArray newCheck = Gbk("选择框_不出重复题=假\r\n");
  const QByteArray newCombos =
      Gbk("组合框_进位退位=不限<|>0<||>不进位不退位<|>0<||>有进位或退位<|>0<||>每步都进位退位<|>0<|"
          "|>0<|>不限\r\n"
          "组合框_填空=填得数<|>0<||>填数字<|>0<||>随机<|>0<||>0<|>填得数\r\n");
  QByteArray expected = older;
  expected.insert(expected.indexOf(Gbk("[编辑框]")), newCheck);
  expected.append(newCombos);
  EXPECT_EQ(ReadBytes(sandbox.configFile()), expected);
}

TEST_F(SettingsStoreTest, TheQuestionOptionsComeBackAfterARestart) {
  {
    auto window = sandbox.Open();
    window->controls().unique->setChecked(true);
    window->controls().carry->setCurrentIndex(3);
    window->controls().missing->setCurrentIndex(2);
    window->close();
  }
  const QByteArray saved = ReadBytes(sandbox.configFile());
  EXPECT_TRUE(saved.contains(Gbk("\r\n选择框_不出重复题=真\r\n")));
  EXPECT_TRUE(saved.contains(Gbk("<||>3<|>每步都进位退位\r\n")));
  EXPECT_TRUE(saved.contains(Gbk("<||>2<|>随机\r\n")));
  auto window = sandbox.Open();
  EXPECT_TRUE(window->controls().unique->isChecked());
  EXPECT_EQ(window->controls().carry->currentText(), "每步都进位退位");
  EXPECT_EQ(window->controls().missing->currentText(), "随机");
}

TEST_F(SettingsStoreTest, ALongValueIsCutAt10239Bytes) {
  ASSERT_TRUE(sandbox.WriteConfig(Gbk("[编辑框]\r\n编辑框_答案范围=") + QByteArray(20000, '8') + "\r\n"));
  auto window = sandbox.Open();
  EXPECT_EQ(window->controls().maxAnswer->text().size(), 10239);
}

TEST_F(SettingsStoreTest, AControlAddedToAWindowIsCoveredWithoutFurtherWork) {
  auto window = sandbox.Open();
  auto* extra = new QCheckBox(window.get());
  extra->setObjectName(QString::fromUtf8("选择框_新"));
  extra->setChecked(true);
  EXPECT_TRUE(
      SaveCheckBoxes(window.get(), SettingsOrder(window->controls()), sandbox.configFile(), {}));
  EXPECT_TRUE(ReadBytes(sandbox.configFile()).contains(Gbk("选择框_不出重复题=假\r\n选择框_新=真\r\n")));
}

TEST(ControlOrder, FixesTheOrderOfTheEntriesAndUnlistedControlsFollowInTreeOrder) {
  Sandbox sandbox;
  EnsureDataFolder(sandbox.location());
  QWidget window;
  QCheckBox* boxes[3];
  for (int k = 0; k < 3; ++k) {
    boxes[k] = new QCheckBox(&window);
    boxes[k]->setObjectName(QStringLiteral("选择框_%1").arg(k));
  }
  const auto saved = [&](const ControlOrder& order) {
    QFile::remove(sandbox.configFile());
    EXPECT_TRUE(SaveWindowStates(&window, order, sandbox.configFile()));
    return ReadBytes(sandbox.configFile());
  };
  const auto entries = [](const char* keys) {
    QByteArray bytes = Gbk("[选择框]\r\n");
    for (const char* k = keys; *k; ++k) bytes += Gbk("选择框_") + *k + Gbk("=假\r\n");
    return bytes;
  };
  EXPECT_EQ(saved({}), entries("012"));
  EXPECT_EQ(saved({boxes[2], boxes[0], boxes[1]}), entries("201"));
  EXPECT_EQ(saved({boxes[1]}), entries("102"));
}

TEST(SaveWindowStates, WritesWhatTheThreeSavesOneAfterTheOtherWrite) {
  Sandbox sandbox;
  auto window = sandbox.Open();
  window->controls().minValue->setText("a\r\nb");
  const QByteArray earlier = Gbk("[组合框]\r\n组合框_打印机=0<|>PDF\r\n[编辑框]\r\n编辑框_页边距上=50\r\n");
  const QString exclusions = QString::fromUtf8("组合框_出题数量");

  ASSERT_TRUE(sandbox.WriteConfig(earlier));
  EXPECT_TRUE(
      SaveCheckBoxes(window.get(), SettingsOrder(window->controls()), sandbox.configFile(), {}));
  EXPECT_TRUE(
      SaveEditBoxes(window.get(), SettingsOrder(window->controls()), sandbox.configFile(), {}));
  EXPECT_TRUE(SaveComboBoxes(window.get(), SettingsOrder(window->controls()), sandbox.configFile(),
                             exclusions));
  const QByteArray threeSaves = ReadBytes(sandbox.configFile());

  ASSERT_TRUE(sandbox.WriteConfig(earlier));
  EXPECT_TRUE(SaveWindowStates(window.get(), SettingsOrder(window->controls()), sandbox.configFile(), exclusions));
  EXPECT_EQ(ReadBytes(sandbox.configFile()), threeSaves);
}

}  // namespace
}  // namespace sumwick
