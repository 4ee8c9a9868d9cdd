#include "print_setup_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "class_set_panel.h"
#include "integer_reading.h"
#include "print_setup_window_layout.h"
#include "report_grid_view.h"
#include "settings/ranged_restore.h"
#include "settings/settings_store.h"
#include "worksheet_document.h"
#include "worksheet_header.h"
#include "worksheet_kinds.h"

namespace sumwick {

namespace {

int ComboValue(const QComboBox* box) {
  return box->currentIndex() < 0 ? 0 : ReadIntegerValue(box->currentText());
}

// The style a sheet is laid out with: a row height at its initial value leaves the rows fitted
// to their text (never cut); one picked in the window later is applied as picked.
WorksheetStyle LayoutStyle(WorksheetStyle style) {
  if (style.rowHeight == kInitialQuestionRowHeight) style.rowHeight = 0;
  return style;
}

}  // namespace

PrintSetupWindow::PrintSetupWindow(Worksheet worksheet, const SettingsLocation& settings,
                                   PrinterSystem& printers, QWidget* parent, Clock clock,
                                   MessageSink messages)
    : QDialog(parent),
      worksheet_(std::move(worksheet)),
      settings_(settings),
      printers_(printers),
      clock_(clock ? std::move(clock) : Clock(&QDateTime::currentDateTime)),
      messages_(std::move(messages)),
      grid_(PaperSizeUnits(printers.DefaultPaper())) {
  ui::BuildWindow(this, PrintSetupWindowLayout(controls_));
  setModal(true);
  classSet_ = new ClassSetPanel(this, controls_.classSet, messages_);
  classSet_->SetAvailable(false);

  // The opening sequence: saved options, printers, the grid in the shape box, the worksheet.
  // A file that cannot be read is not saved over at the closing (the main window has told the
  // user at the start).
  // Numbers out of the options' ranges are not taken: those controls keep their initial values.
  const RangedRestoreGuard guard(PrintOptionRanges(controls_));
  settingsReadable_ =
      RestoreWindowStates(this, SettingsOrder(controls_), settings_.configFile).isEmpty();
  guard.PutBackOutOfRange();
  classSet_->ReloadSavedNames();
  FillPrinterList();
  QFrame* area = controls_.sheetArea;
  view_ = new ReportGridView(area);
  view_->setGeometry(area->rect());
  view_->SetGrid(&grid_);
  LayOutWorksheet();
  ConnectOptionHandlers();
}

WorksheetStyle PrintSetupWindow::ReadStyle() const {
  const PrintSetupControls& c = controls_;
  const auto edit = [](const QLineEdit* box) { return ReadIntegerValue(box->text()); };
  WorksheetStyle style;
  style.bold = c.bold->isChecked();
  style.fontSize = ComboValue(c.fontSize);
  style.rowHeight = ComboValue(c.rowHeight);
  style.alignLeft = c.alignLeft->isChecked();
  style.alignCenter = c.alignCenter->isChecked();
  style.hideAnswers = c.hideAnswers->isChecked();
  style.hideSerials = c.hideSerials->isChecked();
  style.hideGrid = c.hideGrid->isChecked();
  style.landscape = c.landscape->isChecked();
  style.marginTop = edit(c.marginTop);
  style.marginLeft = edit(c.marginLeft);
  style.marginBottom = edit(c.marginBottom);
  style.marginRight = edit(c.marginRight);
  style.fitToOnePage = c.fitToOnePage->isChecked();
  style.scalePercent = ComboValue(c.scale);
  return style;
}

void PrintSetupWindow::FillPrinterList() {
  QComboBox* box = controls_.printer;
  const QStringList names = printers_.PrinterNames();
  box->addItems(names);
  const QString defaultPrinter = printers_.DefaultPrinter();
  for (int i = 0; i < box->count(); ++i) {
    if (box->itemText(i) == defaultPrinter) box->setCurrentIndex(i);
  }
}

void PrintSetupWindow::LayOutWorksheet() {
  const WorksheetKindLayout& kind = KindLayout(worksheet_.kind);
  WorksheetStyle style = ReadStyle();
  // The options the kind forces show on their check boxes for this sheet; the user's own choices
  // are kept to be saved at the closing, unless the user changes the boxes here.
  for (QCheckBox* box : {controls_.hideAnswers, controls_.alignCenter, controls_.alignLeft}) {
    ownChoices_.append({box, box->isChecked()});
  }
  kind.forceOptions(style);
  controls_.hideAnswers->setChecked(style.hideAnswers);
  controls_.alignCenter->setChecked(style.alignCenter);
  controls_.alignLeft->setChecked(style.alignLeft);
  for (qsizetype i = 0; i < ownChoices_.size(); ++i) {
    connect(ownChoices_[i].box, &QCheckBox::toggled, this,
            [this, i](bool checked) { ownChoices_[i].checked = checked; });
  }
  // A restored row height never cuts a row below what its text needs (a three-line split block
  // included).
  madeAt_ = clock_();
  const Outcome<void> outcome =
      BuildWorksheet(grid_, geometry_, worksheet_, LayoutStyle(style), madeAt_);
  if (!outcome.ok()) messages_.Tell(this, {MessageKind::Error, outcome.error()});
  view_->Refresh();
}

void PrintSetupWindow::Restyle(const std::function<void(ReportGrid&, const WorksheetGeometry&,
                                                        const WorksheetStyle&)>& apply) {
  apply(grid_, geometry_, ReadStyle());
  view_->Refresh();
}

void PrintSetupWindow::ConnectOptionHandlers() {
  const PrintSetupControls& c = controls_;
  const auto onClick = [this](QCheckBox* box, void (*apply)(ReportGrid&, const WorksheetGeometry&,
                                                            const WorksheetStyle&)) {
    connect(box, &QCheckBox::clicked, this, [this, apply] { Restyle(apply); });
  };
  const auto align = [](ReportGrid& g, const WorksheetGeometry& geo, const WorksheetStyle& s) {
    ApplyQuestionAlignment(g, geo, s);
  };
  onClick(c.bold, &ApplyBoldAndRefit);
  onClick(c.alignLeft, align);
  onClick(c.alignCenter, align);
  onClick(c.hideAnswers, &ApplyAnswerVisibility);
  onClick(c.hideSerials, &ApplySerialColumns);
  onClick(c.hideGrid, &ApplyGridLines);

  connect(c.fontSize, &QComboBox::activated, this,
          [this] {
            Restyle([](ReportGrid& g, const WorksheetGeometry& geo, const WorksheetStyle& s) {
              ApplyQuestionFontSize(g, geo, s.fontSize);
            });
          });
  connect(c.rowHeight, &QComboBox::activated, this,
          [this] {
            Restyle([](ReportGrid& g, const WorksheetGeometry& geo, const WorksheetStyle& s) {
              ApplyQuestionRowHeight(g, geo, s.rowHeight);
            });
          });

  connect(c.preview, &QPushButton::clicked, this, &PrintSetupWindow::Preview);
  connect(c.print, &QPushButton::clicked, this, &PrintSetupWindow::PrintNow);
  connect(c.makeDefaultPrinter, &QPushButton::clicked, this,
          &PrintSetupWindow::MakeChosenPrinterDefault);
}

void PrintSetupWindow::SetSheetSource(SheetSource source) {
  source_ = std::move(source);
  classSet_->SetAvailable(static_cast<bool>(source_));
}

int PrintSetupWindow::CopiesWanted() const {
  return ReadIntegerValue(controls_.copies->text());
}

Outcome<std::vector<ClassSheet>> PrintSetupWindow::RequestedSheets() const {
  const ClassSetRequest request = classSet_->Read();
  const int copies = std::max(CopiesWanted(), 1);
  if (!source_ || !request.WantsSet(copies)) return std::vector<ClassSheet>();
  return MakeClassSet(source_, request.SheetCount(copies), request.names, worksheet_.seed);
}

bool PrintSetupWindow::BuildRequestedSet(ClassSetDocument& set) {
  set = ClassSetDocument{};
  const Outcome<std::vector<ClassSheet>> sheets = RequestedSheets();
  if (!sheets) {
    messages_.Tell(this,
                   {MessageKind::Error, QStringLiteral("无法生成全班试卷。"), sheets.error()});
    return false;
  }
  if (sheets.value().empty()) return true;
  const ClassSetRequest request = classSet_->Read();
  const ClassSetOptions options{request.CopiesEach(std::max(CopiesWanted(), 1)), request.answerKey};
  const Outcome<void> built = BuildClassSet(set, sheets.value(), LayoutStyle(ReadStyle()), options,
                                            madeAt_, grid_.PaperSize());
  if (!built) {
    messages_.Tell(this, {MessageKind::Error, QStringLiteral("无法生成全班试卷。"), built.error()});
    set = ClassSetDocument{};
    return false;
  }
  return true;
}

void PrintSetupWindow::Preview() {
  if (printers_.PrinterNames().isEmpty()) {
    // Without a printer the preview still shows the pages, and its print button can save them
    // as a PDF file; say so rather than leave the user guessing.
    messages_.Tell(this, {MessageKind::Warning, NoPrinterMessage(),
                          QStringLiteral("预览窗口中的打印按钮仍可以把试卷保存为 PDF 文件。")});
  }
  ClassSetDocument set;
  if (!BuildRequestedSet(set)) return;
  if (!set.sheets.empty()) {
    PrintPreview(set.PrintOrder(), this);
    return;
  }
  const WorksheetStyle style = ReadStyle();
  ApplyPrintOrientation(grid_, style);
  ApplyPrintMargins(grid_, style);
  grid_.SetPrintOption(PrintOption::GridLines, false);
  ChoosePrintScale(grid_, style);
  PrintPreview(grid_, this);
}

void PrintSetupWindow::PrintNow() {
  const int copies = CopiesWanted();
  if (copies < 1) {
    messages_.Tell(
        this,
        {MessageKind::Warning,
         QStringLiteral("打印数量是 %1，没有打印。请把打印数量设为 1 到 10 份。").arg(copies)});
    return;
  }
  if (printers_.PrinterNames().isEmpty()) {
    messages_.Tell(this, {MessageKind::Error, NoPrinterMessage()});
    return;
  }
  const QString printer = printers_.DefaultPrinter();
  if (printer.isEmpty()) {
    messages_.Tell(
        this, {MessageKind::Error, QStringLiteral("系统没有默认打印机。请在“打印机设置”中选择一台打"
                                                  "印机，点“设置默认打印机”后再打印。")});
    return;
  }
  ClassSetDocument set;
  if (!BuildRequestedSet(set)) return;
  const QString name = PrintName(clock_());
  Outcome<void> printed;
  if (!set.sheets.empty()) {
    // The whole set is one job: its copies are already among its pages.
    printed = printers_.Print({printer, name, 1}, [&set](QPrinter& device) {
      return PaintDocumentPages(set.PrintOrder(), device).ok();
    });
  } else {
    grid_.SetPrintCopies(copies);
    grid_.SetSheetName(name);
    printed = printers_.Print({printer, name, copies}, [this](QPrinter& device) {
      return PaintGridPages(grid_, device).ok();
    });
  }
  if (!printed)
    messages_.Tell(this, {MessageKind::Error, QStringLiteral("打印失败。"), printed.error()});
}

void PrintSetupWindow::MakeChosenPrinterDefault() {
  const QComboBox* box = controls_.printer;
  const Outcome<void> set = box->currentIndex() < 0
                                ? Outcome<void>(Failure{NoPrinterMessage()})
                                : printers_.SetDefaultPrinter(box->currentText());
  if (set) {
    messages_.Tell(this, {MessageKind::Information, QStringLiteral("默认打印机设置成功！")});
  } else {
    messages_.Tell(this, {MessageKind::Error, QStringLiteral("默认打印机设置失败！"), set.error()});
  }
}

void PrintSetupWindow::SaveOptions() {
  // The boxes a kind forces are saved as the user left them, not as the sheet forced them.
  QList<std::pair<QCheckBox*, bool>> shown;
  for (const OwnChoice& choice : ownChoices_) {
    shown.append({choice.box, choice.box->isChecked()});
    const QSignalBlocker quiet(choice.box);
    choice.box->setChecked(choice.checked);
  }
  const Outcome<void> saved = SaveWindowStates(this, SettingsOrder(controls_), settings_.configFile,
                                               controls_.printer->objectName());
  for (const auto& [box, checked] : shown) {
    const QSignalBlocker quiet(box);
    box->setChecked(checked);
  }
  if (!saved) {
    messages_.Tell(
        this, {MessageKind::Error, SettingsNotSavedMessage(settings_.configFile, saved.error())});
  }
}

void PrintSetupWindow::done(int result) {
  // The closing step, once however the window closes: the options are saved (never the printer
  // box); a save that fails is told.
  if (!closed_) {
    closed_ = true;
    if (settingsReadable_) SaveOptions();
  }
  QDialog::done(result);
}

}  // namespace sumwick
