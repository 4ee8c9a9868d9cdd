#include "settings_store.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <limits>

#include "platform/ini_file.h"

namespace sumwick {
namespace {

const QString kCheckSection = QStringLiteral("选择框");
const QString kEditSection = QStringLiteral("编辑框");
const QString kComboSection = QStringLiteral("组合框");
const QString kTrue = QStringLiteral("真");
const QString kFalse = QStringLiteral("假");
const QString kQuote = QStringLiteral("#引号");
const QString kBreak = QStringLiteral("><br><");
const QString kItemSep = QStringLiteral("<||>");
const QString kValueSep = QStringLiteral("<|>");

// Controls of kind T inside window with a name of their own, in the given control order.
// Qt's internal helpers (names starting "qt_") are not controls of the window.
template <typename T>
QList<T*> ControlsOfKind(QWidget* window, const ControlOrder& order) {
  QList<T*> found;
  for (T* control : window->findChildren<T*>()) {
    const QString name = control->objectName();
    if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_"))) found.append(control);
  }
  auto rank = [&order](const T* control) {
    const qsizetype at = order.indexOf(control);
    return at < 0 ? order.size() : at;
  };
  std::stable_sort(found.begin(), found.end(), [&rank](T* a, T* b) { return rank(a) < rank(b); });
  return found;
}

// The listed controls of kind T, in the order listed.
template <typename T>
QList<T*> ListedOfKind(const ControlOrder& controls) {
  QList<T*> found;
  for (const QWidget* control : controls) {
    if (T* of = qobject_cast<T*>(const_cast<QWidget*>(control)); of && !of->objectName().isEmpty())
      found.append(of);
  }
  return found;
}

bool IsExcluded(const QString& name, const QString& exclusions) {
  if (exclusions.isEmpty()) return false;
  return exclusions.split(QLatin1Char('|')).contains(name);
}

QString EncodeComboValue(const QComboBox* combo) {
  QString value;
  for (int i = 0; i < combo->count(); ++i) {
    value +=
        combo->itemText(i) + kValueSep + QString::number(combo->itemData(i).toInt()) + kItemSep;
  }
  value += QString::number(combo->currentIndex()) + kValueSep + combo->currentText();
  return value.replace(QLatin1Char('"'), kQuote);
}

void RestoreCombo(QComboBox* combo, QString value) {
  value.replace(kQuote, QStringLiteral("\""));
  const QStringList segments = value.split(kItemSep);
  combo->clear();
  for (qsizetype i = 0; i + 1 < segments.size(); ++i) {
    const QString& segment = segments[i];
    const qsizetype first = segment.indexOf(kValueSep);
    const qsizetype last = segment.lastIndexOf(kValueSep);
    const QString text = first < 0 ? QString() : segment.left(first);
    const int itemValue = last < 0 ? 0 : LeadingNumber(segment.mid(last + kValueSep.size()));
    combo->addItem(text, itemValue);
  }
  const QString& last = segments.back();
  const qsizetype first = last.indexOf(kValueSep);
  int index = LeadingNumber(first < 0 ? last : last.left(first));
  if (index >= combo->count()) index = combo->count() - 1;
  if (index < -1) index = -1;
  combo->setCurrentIndex(index);
  // The text comes last; for a drop-down list (not editable) setting it changes nothing visible,
  // and Qt would instead select an item of that text, so only editable combo boxes take it.
  if (combo->isEditable()) {
    const qsizetype lastSep = last.lastIndexOf(kValueSep);
    combo->setEditText(lastSep < 0 ? QString() : last.mid(lastSep + kValueSep.size()));
  }
}

}  // namespace

QString EncodeEditText(const QString& text) {
  QString value = text;
  value.replace(QStringLiteral("\r\n"), kBreak);
  // A lone carriage return or line feed is a line break too; values stay single lines.
  value.replace(QLatin1Char('\r'), kBreak);
  value.replace(QLatin1Char('\n'), kBreak);
  value.replace(QLatin1Char('"'), kQuote);
  return value;
}

QString DecodeEditText(const QString& value) {
  QString text = value;
  text.replace(kBreak, QStringLiteral("\r\n"));
  text.replace(kQuote, QStringLiteral("\""));
  return text;
}

int LeadingNumber(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && text[i].isSpace()) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
    negative = text[i] == QLatin1Char('-');
    ++i;
  }
  long long magnitude = 0;
  for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
    magnitude = std::min<long long>(magnitude * 10 + (text[i].unicode() - '0'),
                                    static_cast<long long>(std::numeric_limits<int>::max()) + 1);
  }
  const long long value = negative ? -magnitude : magnitude;
  return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

namespace {

void TakeCheckBoxes(const IniFile& ini, const QList<QCheckBox*>& boxes) {
  for (QCheckBox* box : boxes) {
    const QString value = ini.Value(kCheckSection, box->objectName());
    if (!value.isEmpty()) box->setChecked(value != kFalse);
  }
}

void TakeEditBoxes(const IniFile& ini, const QList<QLineEdit*>& edits) {
  for (QLineEdit* edit : edits) {
    const QString value = ini.Value(kEditSection, edit->objectName());
    if (!value.isEmpty()) edit->setText(DecodeEditText(value));
  }
}

// The items a combo box holds, with their values.
struct ComboItems {
  QStringList texts;
  QList<QVariant> values;
};

ComboItems ItemsOf(const QComboBox* combo) {
  ComboItems items;
  for (int i = 0; i < combo->count(); ++i) {
    items.texts << combo->itemText(i);
    items.values << combo->itemData(i);
  }
  return items;
}

// A damaged file can hold a shortened list (a scale of 20 to 140 only, a count of "0" alone),
// which every save would then keep. When the restored list lacks an item the combo box held
// before, the list it held comes back, with the restored selection where that is one of its items
// and otherwise the selection it had.
void PutBackMissingItems(QComboBox* combo, const ComboItems& own, int ownIndex) {
  const QStringList restored = ItemsOf(combo).texts;
  const bool complete = std::all_of(own.texts.begin(), own.texts.end(),
                                    [&](const QString& text) { return restored.contains(text); });
  if (complete) return;
  const qsizetype chosen = combo->currentIndex() < 0 ? -1 : own.texts.indexOf(combo->currentText());
  combo->clear();
  for (qsizetype i = 0; i < own.texts.size(); ++i) combo->addItem(own.texts[i], own.values[i]);
  combo->setCurrentIndex(chosen >= 0 ? static_cast<int>(chosen) : ownIndex);
}

void TakeComboBoxes(const IniFile& ini, const QList<QComboBox*>& combos) {
  for (QComboBox* combo : combos) {
    const QString value = ini.Value(kComboSection, combo->objectName());
    if (value.isEmpty()) continue;
    const ComboItems own = ItemsOf(combo);
    const int ownIndex = combo->currentIndex();
    RestoreCombo(combo, value);
    PutBackMissingItems(combo, own, ownIndex);
  }
}

void PutCheckBoxes(IniFile& ini, const QList<QCheckBox*>& boxes, const QString& exclusions) {
  for (QCheckBox* box : boxes) {
    if (IsExcluded(box->objectName(), exclusions)) continue;
    ini.SetValue(kCheckSection, box->objectName(), box->isChecked() ? kTrue : kFalse);
  }
}

void PutEditBoxes(IniFile& ini, const QList<QLineEdit*>& edits, const QString& exclusions) {
  for (QLineEdit* edit : edits) {
    if (IsExcluded(edit->objectName(), exclusions)) continue;
    ini.SetValue(kEditSection, edit->objectName(), EncodeEditText(edit->text()));
  }
}

void PutComboBoxes(IniFile& ini, const QList<QComboBox*>& combos, const QString& exclusions) {
  for (QComboBox* combo : combos) {
    if (IsExcluded(combo->objectName(), exclusions)) continue;
    ini.SetValue(kComboSection, combo->objectName(), EncodeComboValue(combo));
  }
}

}  // namespace

namespace {

// Reads the file, puts what `put` writes into it and saves it; an unreadable file is never
// replaced.
Outcome<void> UpdateFile(const QString& file, const std::function<void(IniFile&)>& put) {
  QString problem;
  IniFile ini = IniFile::Load(file, &problem);
  if (!problem.isEmpty()) return Failure{QStringLiteral("原来的文件无法读取：") + problem};
  put(ini);
  return ini.Save(file);
}

}  // namespace

Outcome<void> SaveCheckBoxes(QWidget* window, const ControlOrder& order, const QString& file,
                             const QString& exclusions) {
  return UpdateFile(file, [&](IniFile& ini) {
    PutCheckBoxes(ini, ControlsOfKind<QCheckBox>(window, order), exclusions);
  });
}

Outcome<void> SaveEditBoxes(QWidget* window, const ControlOrder& order, const QString& file,
                            const QString& exclusions) {
  return UpdateFile(file, [&](IniFile& ini) {
    PutEditBoxes(ini, ControlsOfKind<QLineEdit>(window, order), exclusions);
  });
}

Outcome<void> SaveComboBoxes(QWidget* window, const ControlOrder& order, const QString& file,
                             const QString& exclusions) {
  return UpdateFile(file, [&](IniFile& ini) {
    PutComboBoxes(ini, ControlsOfKind<QComboBox>(window, order), exclusions);
  });
}

QString RestoreWindowStates(QWidget* window, const ControlOrder& order, const QString& file) {
  // One reading of the file for the three kinds.
  QString problem;
  const IniFile ini = IniFile::Load(file, &problem);
  TakeCheckBoxes(ini, ControlsOfKind<QCheckBox>(window, order));
  TakeEditBoxes(ini, ControlsOfKind<QLineEdit>(window, order));
  TakeComboBoxes(ini, ControlsOfKind<QComboBox>(window, order));
  return problem;
}

QString RestoreListedStates(const ControlOrder& controls, const QString& file) {
  QString problem;
  const IniFile ini = IniFile::Load(file, &problem);
  TakeCheckBoxes(ini, ListedOfKind<QCheckBox>(controls));
  TakeEditBoxes(ini, ListedOfKind<QLineEdit>(controls));
  TakeComboBoxes(ini, ListedOfKind<QComboBox>(controls));
  return problem;
}

Outcome<void> SaveListedStates(const ControlOrder& controls, const QString& file) {
  return UpdateFile(file, [&](IniFile& ini) {
    PutCheckBoxes(ini, ListedOfKind<QCheckBox>(controls), {});
    PutEditBoxes(ini, ListedOfKind<QLineEdit>(controls), {});
    PutComboBoxes(ini, ListedOfKind<QComboBox>(controls), {});
  });
}

Outcome<void> SaveWindowStates(QWidget* window, const ControlOrder& order, const QString& file,
                               const QString& comboExclusions) {
  // One read and one atomic write: the same file as the three saves one after the other.
  return UpdateFile(file, [&](IniFile& ini) {
    PutCheckBoxes(ini, ControlsOfKind<QCheckBox>(window, order), {});
    PutEditBoxes(ini, ControlsOfKind<QLineEdit>(window, order), {});
    PutComboBoxes(ini, ControlsOfKind<QComboBox>(window, order), comboExclusions);
  });
}

QString UnreadableSettingsMessage(const QString& file, const QString& problem) {
  return QStringLiteral(
             "无法读取设置文件“%1”：%2。\n\n"
             "这次使用初始设置；为了不覆盖这个文件里的设置，关闭时不会保存。")
      .arg(QDir::toNativeSeparators(file), problem);
}

QString SettingsNotSavedMessage(const QString& file, const QString& why) {
  return QStringLiteral("设置没有保存到“%1”：%2。\n\n原来的设置文件没有改动。")
      .arg(QDir::toNativeSeparators(file), why);
}

QString SetAsideMisencodedSettings(const QString& file, const QDateTime& now) {
  const QFileInfo info(file);
  if (!info.isFile() || info.size() > IniFile::kMaxFileBytes) return {};
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) return {};
  const std::optional<QString> problem = IniFile::EncodingProblem(in.read(IniFile::kMaxFileBytes));
  in.close();
  if (!problem) return {};
  const QString aside = AsideName(file, QStringLiteral("unreadable"), now);
  // A file that cannot be moved stays where it is; reading it then fails, and nothing is saved
  // over it.
  if (!QFile::rename(file, aside)) return {};
  return QStringLiteral(
             "设置文件“%1”无法按本程序的编码读取：%2。\n\n"
             "它已改名为“%3”，没有删除；这次使用初始设置。")
      .arg(QDir::toNativeSeparators(file), *problem, QDir::toNativeSeparators(aside));
}

void RemoveStaleTemporaryFiles(const QString& file) {
  // An atomic save writes "<name>.XXXXXX" beside the file and renames it into place; a save that
  // was killed leaves it behind.
  const QFileInfo info(file);
  QDir folder = info.absoluteDir();
  const QRegularExpression leftover(QRegularExpression::anchoredPattern(
      QRegularExpression::escape(info.fileName()) + QStringLiteral("\\.[A-Za-z0-9]{6}")));
  const QStringList pattern{info.fileName() + QStringLiteral(".??????")};
  for (const QString& name : folder.entryList(pattern, QDir::Files | QDir::Hidden | QDir::System)) {
    if (leftover.match(name).hasMatch()) folder.remove(name);
  }
}

}  // namespace sumwick
