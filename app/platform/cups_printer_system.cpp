/*
 * Implements the printer system on CUPS. Each call lists the destinations afresh through a scoped
 * Destinations object and reads names, the default flag and printer options from that list. Print
 * first runs CheckPrinter, then has the caller's painter render the pages into a temporary PDF
 * through QPrinter. It then hands that file to CUPS with a copies option, so a refused job, given
 * as a job id of zero, is reported with CUPS's last error text. SetDefaultPrinter rewrites the
 * default flags on the listed destinations and saves them back with cupsSetDests2.
 */
#include <cups/cups.h>

#include <QDir>
#include <QPrinter>
#include <QTemporaryFile>

#include "default_paper.h"
#include "printer_system.h"

namespace sumwick {
namespace {

// cupsGetDests2's list of destinations, freed when it goes out of scope.
class Destinations {
 public:
  // The count comes from the same call that fills dests_; an empty listing gives zero, so begin()
  // equals end() and Find finds nothing.
  Destinations() : count_(cupsGetDests2(CUPS_HTTP_DEFAULT, &dests_)) {}
  ~Destinations() { cupsFreeDests(count_, dests_); }
  Destinations(const Destinations&) = delete;
  // Copying is deleted because a copy would call cupsFreeDests on the same list a second time.
  Destinations& operator=(const Destinations&) = delete;

  int count() const { return count_; }
  cups_dest_t* begin() const { return dests_; }
  cups_dest_t* end() const { return dests_ + count_; }
  // With a null instance, cupsGetDest matches only the base destination of that name, never one of
  // its instances.
  cups_dest_t* Find(const QString& name) const {
    return cupsGetDest(name.toUtf8().constData(), nullptr, count_, dests_);
  }

 private:
  cups_dest_t* dests_ = nullptr;
  int count_ = 0;
};

QString LastCupsError() { return QString::fromUtf8(cupsLastErrorString()); }

// IPP printer-state 5 is "stopped".
constexpr int kPrinterStopped = 5;

class CupsPrinterSystem final : public PrinterSystem {
 public:
  QStringList PrinterNames() override {
    QStringList names;
    const Destinations dests;
    for (const cups_dest_t& dest : dests) {
      // Instances are named option sets of a queue; skipping them names a queue that has instances
      // only once.
      if (dest.instance == nullptr) names << QString::fromUtf8(dest.name);
    }
    return names;
  }

  QString DefaultPrinter() override {
    const Destinations dests;
    for (const cups_dest_t& dest : dests) {
      if (dest.is_default) return QString::fromUtf8(dest.name);
    }
    return {};
  }

  QPageSize DefaultPaper() override { return SystemDefaultPaper(); }

  Outcome<void> SetDefaultPrinter(const QString& name) override {
    const Destinations dests;
    if (dests.Find(name) == nullptr) return Failure{MissingPrinterMessage(name)};
    for (cups_dest_t& dest : dests) {
      // Every destination's flag is rewritten: the base destination with a matching name is set,
      // and any earlier default, instances included, is cleared.
      dest.is_default = dest.instance == nullptr && name == QString::fromUtf8(dest.name);
    }
    // cupsSetDests2 saves the whole list, so the unchanged destinations are written back too; a
    // nonzero result is a failure.
    if (cupsSetDests2(CUPS_HTTP_DEFAULT, dests.count(), dests.begin()) != 0) {
      return Failure{QStringLiteral("无法把“%1”设为默认打印机：%2").arg(name, LastCupsError())};
    }
    return {};
  }

  Outcome<void> CheckPrinter(const QString& name) override {
    const Destinations dests;
    const cups_dest_t* dest = dests.Find(name);
    if (dest == nullptr)
      return Failure{dests.count() == 0 ? NoPrinterMessage() : MissingPrinterMessage(name)};
    const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
    // The state arrives as decimal text; a missing option, or text that toInt reads as 0, does not
    // block printing.
    if (state != nullptr && QByteArray(state).toInt() == kPrinterStopped) {
      return Failure{
          QStringLiteral("打印机“%1”已停止，不能打印。请在系统的打印机设置中恢复它后再试。")
              .arg(name)};
    }
    const char* accepting =
        cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    // Only the literal "false" refuses; a missing option passes.
    if (accepting != nullptr && QByteArray(accepting) == "false") {
      return Failure{
          QStringLiteral("打印机“%1”现在不接受打印任务。请在系统的打印机设置中检查它后再试。")
              .arg(name)};
    }
    return {};
  }

  Outcome<void> Print(const PrintJob& job, const PaintPages& paint) override {
    if (Outcome<void> checked = CheckPrinter(job.printer); !checked) return checked;

    // The pages go to CUPS as a PDF, so that its answer to the submission can be read.
    QTemporaryFile pdf(QDir::tempPath() + QStringLiteral("/sumwick-XXXXXX.pdf"));
    if (!pdf.open()) return Failure{QStringLiteral("无法创建打印文件：%1").arg(pdf.errorString())};
    // Closed at once: QPrinter writes by the name, and QTemporaryFile removes the file only when
    // pdf goes out of scope, after submission.
    pdf.close();
    {
      // The block ends the printer's life before cupsPrintFile2 reads the file.
      QPrinter printer(QPrinter::HighResolution);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf.fileName());
      printer.setDocName(job.title);
      printer.setCreator(QStringLiteral("Sumwick"));
      if (!paint(printer)) return Failure{QStringLiteral("无法生成要打印的页面。")};
    }

    int optionCount = 0;
    cups_option_t* options = nullptr;
    // cupsAddOption returns the new count and may reallocate options, which therefore start null
    // with a count of zero.
    optionCount =
        cupsAddOption("copies", QByteArray::number(job.copies).constData(), optionCount, &options);
    const int jobId = cupsPrintFile2(CUPS_HTTP_DEFAULT, job.printer.toUtf8().constData(),
                                     QFile::encodeName(pdf.fileName()).constData(),
                                     job.title.toUtf8().constData(), optionCount, options);
    // Freed before the result is checked, so neither the success path nor the failure path keeps
    // the options.
    cupsFreeOptions(optionCount, options);
    if (jobId == 0) {
      return Failure{
          QStringLiteral("打印机“%1”没有接受打印任务：%2").arg(job.printer, LastCupsError())};
    }
    return {};
  }
};

}  // namespace

std::unique_ptr<PrinterSystem> CreateSystemPrinters() {
  return std::make_unique<CupsPrinterSystem>();
}

}  // namespace sumwick
