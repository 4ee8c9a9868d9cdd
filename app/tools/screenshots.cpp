// Screenshots of the main window, one per page, and of the question-type window on each type of
// the grade lists (grade one's type k as typek.png, grade two's as grade2-typek.png), for looking
// at the layout:
//   sumwick_screenshots <output folder>
// Runs under any Qt platform (Xvfb or offscreen); settings go to a temporary folder, so the shots
// show the initial values.

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <utility>

#include "main_window.h"
#include "question_catalogue.h"
#include "question_type_window.h"
#include "ui/controls.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationDisplayName(QString());
  QApplication::setFont(sumwick::ui::DefaultGuiFont());
  if (argc != 2) return 2;
  const QDir out(QString::fromLocal8Bit(argv[1]));
  out.mkpath(QStringLiteral("."));
  QTemporaryDir settingsDir;
  sumwick::SettingsLocation location{settingsDir.path(), settingsDir.filePath("config.abc"), false};
  sumwick::MainWindow window(location);
  window.show();
  QApplication::processEvents();
  const sumwick::MainWindowControls& controls = window.controls();
  for (int page = 0; page < controls.tabs->count(); ++page) {
    controls.tabs->setCurrentIndex(page);
    QApplication::processEvents();
    window.grab().save(out.filePath(QStringLiteral("page%1.png").arg(page)));
  }
  const auto shoot = [&](int row, const QString& grade, const QString& file) {
    sumwick::QuestionTypeWindow types({QString::number(row), grade});
    types.show();
    QApplication::processEvents();
    types.grab().save(out.filePath(file));
  };
  for (int row = 1; row <= controls.preschool->topLevelItemCount(); ++row)
    shoot(row, QStringLiteral("学龄前"), QStringLiteral("preschool-type%1.png").arg(row));
  for (int row = 1; row <= controls.gradeOne->topLevelItemCount(); ++row)
    shoot(row, QStringLiteral("一年级"), QStringLiteral("type%1.png").arg(row));
  for (int row = 1; row <= controls.gradeTwo->topLevelItemCount(); ++row)
    shoot(row, QStringLiteral("二年级"), QStringLiteral("grade2-type%1.png").arg(row));
  for (int row = 1; row <= controls.gradeThree->topLevelItemCount(); ++row) {
    const QString number = controls.gradeThree->CellText(row - 1, 1);
    shoot(number.toInt(), QStringLiteral("三年级"), QStringLiteral("grade3-type%1.png").arg(number));
  }
  const std::pair<sumwick::ui::ListView*, int> upperGrades[] = {
      {controls.gradeFour, 4}, {controls.gradeFive, 5}, {controls.gradeSix, 6}};
  for (const auto& [list, grade] : upperGrades) {
    for (int row = 1; row <= list->topLevelItemCount(); ++row) {
      const QString number = list->CellText(row - 1, 1);
      shoot(number.toInt(), sumwick::GradeName(grade),
            QStringLiteral("grade%1-type%2.png").arg(grade).arg(number));
    }
  }
  return 0;
}
