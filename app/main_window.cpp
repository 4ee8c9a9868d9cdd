#include "main_window.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

#include "marking_window.h"
#include "question_catalogue.h"
#include "settings/settings_store.h"
#include "storage/history.h"
#include "type_pictures.h"
#include "ui/controls.h"

namespace sumwick {

MainWindow::MainWindow(const SettingsLocation& settings, QWidget* parent, MessageSink messages)
    : QWidget(parent), settings_(settings), messages_(std::move(messages)) {
  ui::BuildWindow(this, MainWindowLayout(controls_));
  initialStates_ = ControlStates::Take(this);
  const QString manual = ManualPage();
  if (!manual.isEmpty()) controls_.manualLink->setToolTip(QDir::toNativeSeparators(manual));
  connect(controls_.restoreDefaults, &QPushButton::clicked, this,
          &MainWindow::RestoreDefaultSettings);
  connect(controls_.marking, &QPushButton::clicked, this, &MainWindow::OpenMarking);
  // Opening steps: the data folder (and what killed saves left in it), the saved states, the
  // rows of the grade lists.
  EnsureDataFolder(settings_);
  RemoveStaleTemporaryFiles(settings_.configFile);
  setAsideNotice_ = SetAsideMisencodedSettings(settings_.configFile, QDateTime::currentDateTime());
  settingsProblem_ = RestoreWindowStates(this, SettingsOrder(controls_), settings_.configFile);
  // Where the settings cannot be kept (a file named as the data folder), neither can the history.
  if (IsExistingFolder(settings_.dataFolder)) {
    OpenedDatabase opened =
        OpenDatabase(DatabaseFileBeside(settings_.configFile), QDateTime::currentDateTime());
    database_ = std::move(opened.database);
    databaseNotice_ = opened.notice;
  }
  FillGradeLists();
  ShowLastUses();
}

void MainWindow::ShowLastUses() {
  if (!database_) return;
  const std::vector<const QuestionTypeRule*> types = TypesOfGrade(1);
  QStringList presets;
  for (const QuestionTypeRule* type : types) presets << QString::fromUtf8(type->preset);
  const Outcome<QHash<QString, QDateTime>> lastUses = LastUsedByType(*database_, presets);
  if (!lastUses) return;  // the column stays as it was; the history itself is not harmed
  ui::ListView* list = controls_.gradeOne;
  for (int row = 0; row < static_cast<int>(types.size()) && row < list->topLevelItemCount();
       ++row) {
    const QDateTime when = lastUses.value().value(presets[row]);
    list->SetCellText(
        row, 4, when.isValid() ? when.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString());
  }
}

void MainWindow::FillGradeLists() {
  // Grade one's list shows each type's picture in its type column; the others show the type's
  // name there and its picture in a column of its own.
  const std::pair<int, ui::ListView*> lists[] = {
      {0, controls_.preschool}, {1, controls_.gradeOne}, {2, controls_.gradeTwo},
      {3, controls_.gradeThree}, {4, controls_.gradeFour}, {5, controls_.gradeFive},
      {6, controls_.gradeSix}};
  for (const auto& [grade, list] : lists) {
    for (const QuestionTypeRule* type : TypesOfGrade(grade)) {
      const int row = list->AddRow();
      list->SetCellText(row, 1, QString::number(type->gradeRow));
      list->SetCellText(row, 2, TermText(type->term));
      const QPixmap picture = QPixmap::fromImage(TypePicture(*type));
      if (grade == 1) {
        list->SetCellPicture(row, 3, picture);
      } else {
        list->SetCellText(row, 3, QString::fromUtf8(type->title));
        list->SetCellPicture(row, 4, picture);
      }
    }
  }
}

void MainWindow::OpenMarking() {
  if (!database_) {
    messages_.Tell(this, {MessageKind::Warning,
                          QStringLiteral("没有出题记录数据库，无法批改：打开程序时它就无法使用。")});
    return;
  }
  MarkingWindow window(*database_, this, messages_);
  window.exec();
}

void MainWindow::TellOpeningProblems() {
  if (!setAsideNotice_.isEmpty()) messages_.Tell(this, {MessageKind::Warning, setAsideNotice_});
  if (!databaseNotice_.isEmpty()) messages_.Tell(this, {MessageKind::Warning, databaseNotice_});
  if (!settingsProblem_.isEmpty()) {
    messages_.Tell(this, {MessageKind::Warning,
                          UnreadableSettingsMessage(settings_.configFile, settingsProblem_)});
  }
}

void MainWindow::RestoreDefaultSettings() {
  const QString file = settings_.configFile;
  const QFileInfo info(file);
  const bool exists = info.exists() || info.isSymLink();
  const QString backup =
      exists ? AsideName(file, QStringLiteral("bak"), QDateTime::currentDateTime()) : QString();
  const QString question = QStringLiteral("把主窗口和“打印设置”窗口的所有选项恢复为初始值吗？");
  const QString where = exists ? QStringLiteral("现在的设置文件会改名为“%1”保留下来。")
                                     .arg(QDir::toNativeSeparators(backup))
                               : QString();
  if (!messages_.Ask(this, {MessageKind::Warning, question, where})) return;
  if (exists && !QFile::rename(file, backup)) {
    messages_.Tell(this,
                   {MessageKind::Error,
                    QStringLiteral("没有恢复默认设置：设置文件“%1”无法改名为“%2”。")
                        .arg(QDir::toNativeSeparators(file), QDir::toNativeSeparators(backup)),
                    QStringLiteral("设置文件和各项选项都没有改动。")});
    return;
  }
  initialStates_.PutBack();
  // Whatever could not be read is aside now: the closing saves a new file again.
  settingsProblem_.clear();
  messages_.Tell(
      this,
      {MessageKind::Information, QStringLiteral("已恢复默认设置。"),
       where.isEmpty()
           ? QString()
           : QStringLiteral("原来的设置文件已改名为“%1”。").arg(QDir::toNativeSeparators(backup))});
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Closing steps: save every check box, edit box and combo box; nothing excluded. A file that
  // could not be read at the opening is left alone: saving would replace all it holds. A save
  // that fails is told, with where and why; the old file stays as it was.
  if (closingStepsRun_ == 0) {
    ++closingStepsRun_;
    if (settingsProblem_.isEmpty()) {
      const Outcome<void> saved =
          SaveWindowStates(this, SettingsOrder(controls_), settings_.configFile);
      if (!saved) {
        messages_.Tell(this, {MessageKind::Error,
                              SettingsNotSavedMessage(settings_.configFile, saved.error())});
      }
    }
  }
  event->accept();
}

}  // namespace sumwick
