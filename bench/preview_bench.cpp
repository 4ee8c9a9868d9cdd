// The print preview of a 40-pupil class set (names 学生1 to 学生40, 100 questions each, the
// initial options, answer pages), timed from the click on "预览" to the preview window shown and
// to its first page painted; or, with --bare, a bare QPrintPreviewDialog of the same size whose
// paintRequested draws the same pages with plain QPainter calls (bare_qt_pages.h).
// Both start alike: the main window, "出题", the print setup window shown with the set chosen.
//
//   preview_bench --app | --bare
// prints "shown_cpu_ms painted_cpu_ms shown_wall_ms painted_wall_ms pages";
// bench/compare_preview_with_bare_qt.sh runs the two in paired turns.
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsView>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "bare_qt_pages.h"
#include "class_set_panel.h"
#include "main_window.h"
#include "print_setup_window.h"
#include "printer_system.h"
#include "ui/controls.h"
#include "worksheet_actions.h"

namespace {

constexpr int kPupils = 40;

double CpuMs() { return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// Watches the whole application for the preview dialog shown on the screen (the app first shows
// it off screen to draw its pages) and for the first paint of its page view; then closes it.
class PreviewWatch : public QObject {
 public:
  void Start() {
    cpu0_ = CpuMs();
    wall_.start();
  }
  bool Done() const { return paintedCpu_ >= 0; }
  void Print() const {
    std::printf("%.1f %.1f %.1f %.1f %d\n", shownCpu_ - cpu0_, paintedCpu_ - cpu0_, shownWall_,
                paintedWall_, pages_);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && shownCpu_ < 0) {
      auto* dialog = qobject_cast<QPrintPreviewDialog*>(watched);
      if (dialog && !dialog->testAttribute(Qt::WA_DontShowOnScreen)) {
        shownCpu_ = CpuMs();
        shownWall_ = wall_.nsecsElapsed() / 1e6;
        dialog_ = dialog;
      }
    } else if (event->type() == QEvent::Paint && dialog_ && !painting_ && IsPageView(watched)) {
      painting_ = true;
      // Stamped once the paint that is starting now has ended.
      QMetaObject::invokeMethod(
          this,
          [this] {
            paintedCpu_ = CpuMs();
            paintedWall_ = wall_.nsecsElapsed() / 1e6;
            if (auto* preview = dialog_->findChild<QPrintPreviewWidget*>())
              pages_ = preview->pageCount();
            dialog_->reject();
          },
          Qt::QueuedConnection);
    }
    return false;
  }

 private:
  bool IsPageView(QObject* watched) const {
    auto* widget = qobject_cast<QWidget*>(watched);
    auto* view = widget ? qobject_cast<QGraphicsView*>(widget->parentWidget()) : nullptr;
    return view && view->viewport() == widget && dialog_->isAncestorOf(view);
  }

  double cpu0_ = 0, shownCpu_ = -1, paintedCpu_ = -1, shownWall_ = -1, paintedWall_ = -1;
  QElapsedTimer wall_;
  QPrintPreviewDialog* dialog_ = nullptr;
  bool painting_ = false;
  int pages_ = 0;
};

// A bare preview of the set's pages over `parent`, as large as its window.
void BarePreview(QWidget* parent) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setFullPage(true);
  QPrintPreviewDialog dialog(&printer, parent);
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, [](QPrinter* target) {
    bare::PaintPages({100, kPupils, 4, true, true}, *target);
  });
  dialog.resize(dialog.sizeHint().expandedTo(parent->window()->size()));
  dialog.exec();
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setFont(sumwick::ui::DefaultGuiFont());
  const bool bare = argc == 2 && std::strcmp(argv[1], "--bare") == 0;
  if (argc != 2 || (!bare && std::strcmp(argv[1], "--app") != 0)) {
    std::fprintf(stderr, "usage: preview_bench --app | --bare\n");
    return 2;
  }
  QTemporaryDir dir;
  const QString names = dir.filePath(QStringLiteral("names.txt"));
  {
    QFile file(names);
    if (!file.open(QIODevice::WriteOnly)) return 1;
    for (int i = 1; i <= kPupils; ++i) file.write(QStringLiteral("学生%1\n").arg(i).toUtf8());
  }
  const sumwick::SettingsLocation location =
      sumwick::ResolveSettingsLocation(dir.path(), dir.filePath(QStringLiteral("user")));
  const auto printers = sumwick::CreateSystemPrinters();
  PreviewWatch watch;
  sumwick::AppContext context{
      location, *printers, {}, sumwick::MessageSink([](const auto&) {}), {}};
  context.runModal = [&](sumwick::PrintSetupWindow& window) {
    window.classSetPanel().SetFileChooser([&](const QString&) { return names; });
    window.controls().classSet.chooseNames->click();
    window.controls().classSet.answerKey->setChecked(true);
    window.show();
    static_cast<void>(window.grab());  // the window painted with the set's first sheet
    QApplication::processEvents();
    app.installEventFilter(&watch);
    watch.Start();
    if (bare)
      BarePreview(&window);
    else
      window.controls().preview->click();  // "预览"
    app.removeEventFilter(&watch);
    window.close();
    return 0;
  };
  sumwick::MainWindow window(location);
  sumwick::ConnectMainWindowActions(window, context);
  window.show();
  QApplication::processEvents();
  window.controls().generate->click();
  if (!watch.Done()) {
    std::fprintf(stderr, "the preview was not painted\n");
    return 1;
  }
  watch.Print();
  return 0;
}
