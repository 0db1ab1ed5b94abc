// The print spooler on Windows: printers from EnumPrintersW (level 4), and a
// raw job "Kelvaro Receipt" through OpenPrinterW / StartDocPrinterW /
// WritePrinter.
#include <windows.h>
#include <winspool.h>

#include <vector>

#include "devices/devices.hpp"
#include "platform/windows/system_error_text.hpp"
#include "platform/windows/wide.hpp"

namespace kelvaro::devices {

// Asks at level 4 in two calls, the first for the size in bytes and the second for the entries. A
// failure of the second becomes the result's error text.
Result<std::vector<PrinterRecord>> enumerate_printers() {
  using R = Result<std::vector<PrinterRecord>>;
  const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
  DWORD needed = 0, count = 0;
  // The first call only learns the size; its failure is expected.
  EnumPrintersW(flags, nullptr, 4, nullptr, 0, &needed, &count);
  // The size is in bytes, not entries: the names that pPrinterName points to lie in this same
  // buffer, so it must live until the loop has copied them.
  std::vector<BYTE> buffer(needed, 0);
  count = 0;
  if (!EnumPrintersW(flags, nullptr, 4, buffer.empty() ? nullptr : buffer.data(), needed, &needed, &count))
    return R::fail(win::system_error_text(GetLastError()));
  std::vector<PrinterRecord> list;
  const auto* entries = reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data());
  for (DWORD i = 0; i < count; ++i) {
    const wchar_t* name = entries[i].pPrinterName;
    // A null name, or one with an unpaired surrogate, stays in the list as empty text.
    std::string text = name != nullptr ? win::narrow(name, /*strict=*/true) : std::string();
    list.push_back({text, std::string(kKindSpooler), text});
  }
  return R::ok(std::move(list));
}

// Sends `data` as one document of one page. No value means success; otherwise the text tells why
// the failing step failed.
Status spool_raw_job(const std::string& printer, Bytes data) {
  std::wstring name = win::widen(printer);
  HANDLE h = nullptr;
  if (!OpenPrinterW(name.data(), &h, nullptr)) return win::system_error_text(GetLastError());
  std::wstring doc_name = win::widen(kJobName);
  // RAW makes the spooler pass the bytes on without a driver rendering them.
  wchar_t raw[] = L"RAW";
  DOC_INFO_1W doc{};
  doc.pDocName = doc_name.data();
  doc.pOutputFile = nullptr;
  doc.pDatatype = raw;
  if (StartDocPrinterW(h, 1, reinterpret_cast<LPBYTE>(&doc)) == 0) {
    // Read before ClosePrinter, which may overwrite the thread's last error.
    DWORD err = GetLastError();
    ClosePrinter(h);
    return win::system_error_text(err);
  }
  StartPagePrinter(h);
  DWORD written = 0, write_error = 0;
  const bool wrote =
      WritePrinter(h, const_cast<std::uint8_t*>(data.data()), static_cast<DWORD>(data.size()), &written) != 0;
  if (!wrote) write_error = GetLastError();
  // Page and document are ended after a failed write too; its error, saved above, is returned once
  // the handle is closed.
  EndPagePrinter(h);
  EndDocPrinter(h);
  ClosePrinter(h);
  if (!wrote) return win::system_error_text(write_error);
  return std::nullopt;
}

}  // namespace kelvaro::devices
