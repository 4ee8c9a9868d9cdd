/*
 * Implements the printer system on Windows. Names come from Qt's printer list, the default printer
 * is read and set through the spooler's default-printer calls, and the state check reads the
 * printer's level-2 information. Print checks the printer, then has the painter draw straight onto
 * a QPrinter for it, so after the check only the painter's result decides failure.
 */
#include <windows.h>
#include <winspool.h>

#include <QPrinter>
#include <QPrinterInfo>
#include <string>

#include "default_paper.h"
#include "printer_system.h"

namespace sumwick {
namespace {

// Views the string's UTF-16 buffer as wide characters; the pointer is valid only while text lives
// unchanged.
const wchar_t* Wide(const QString& text) { return reinterpret_cast<const wchar_t*>(text.utf16()); }

class WindowsPrinterSystem final : public PrinterSystem {
 public:
  QStringList PrinterNames() override { return QPrinterInfo::availablePrinterNames(); }

  QString DefaultPrinter() override {
    DWORD size = 0;
    // This first call only asks for the buffer size in characters, terminator included; a size of
    // zero means there is no default.
    GetDefaultPrinterW(nullptr, &size);
    if (size == 0) return {};
    std::wstring name(size, L'\0');
    if (!GetDefaultPrinterW(name.data(), &size)) return {};
    // fromWCharArray on c_str stops at the terminator, so the trailing nul that fills the buffer
    // is not copied.
    return QString::fromWCharArray(name.c_str());
  }

  QPageSize DefaultPaper() override { return SystemDefaultPaper(); }

  Outcome<void> SetDefaultPrinter(const QString& name) override {
    if (!PrinterNames().contains(name)) return Failure{MissingPrinterMessage(name)};
    if (!SetDefaultPrinterW(Wide(name))) {
      return Failure{
          QStringLiteral("无法把“%1”设为默认打印机（错误 %2）。").arg(name, QString::number(GetLastError()))};
    }
    return {};
  }

  Outcome<void> CheckPrinter(const QString& name) override {
    if (PrinterNames().isEmpty()) return Failure{NoPrinterMessage()};
    HANDLE printer = nullptr;
    if (!OpenPrinterW(const_cast<wchar_t*>(Wide(name)), &printer, nullptr))
      return Failure{MissingPrinterMessage(name)};
    DWORD needed = 0;
    // Size query only; when it fails, needed stays zero and the status check is skipped, so the
    // printer passes.
    GetPrinterW(printer, 2, nullptr, 0, &needed);
    std::string buffer(needed, '\0');
    Outcome<void> checked;
    if (needed > 0 &&
        GetPrinterW(printer, 2, reinterpret_cast<LPBYTE>(buffer.data()), needed, &needed)) {
      const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
      if (info->Status & (PRINTER_STATUS_PAUSED | PRINTER_STATUS_ERROR | PRINTER_STATUS_OFFLINE)) {
        checked = Failure{QStringLiteral("打印机“%1”已停止或脱机，不能打印。").arg(name)};
      }
    }
    // The result is held in checked rather than returned early, so the handle is closed on every
    // path after a successful open.
    ClosePrinter(printer);
    return checked;
  }

  Outcome<void> Print(const PrintJob& job, const PaintPages& paint) override {
    if (Outcome<void> checked = CheckPrinter(job.printer); !checked) return checked;
    QPrinter printer(QPrinterInfo::printerInfo(job.printer), QPrinter::HighResolution);
    printer.setDocName(job.title);
    printer.setCopyCount(job.copies);
    if (!paint(printer))
      return Failure{QStringLiteral("打印机“%1”没有接受打印任务。").arg(job.printer)};
    return {};
  }
};

}  // namespace

std::unique_ptr<PrinterSystem> CreateSystemPrinters() {
  return std::make_unique<WindowsPrinterSystem>();
}

}  // namespace sumwick
