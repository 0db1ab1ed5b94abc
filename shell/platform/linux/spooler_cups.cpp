// enumerate_printers and spool_raw_job through CUPS. Each call opens its own
// connection to the scheduler and closes it before returning.
#include "platform/linux/spooler_cups.hpp"

#include <cups/cups.h>

#include <cerrno>
#include <cstdio>

#include "devices/devices.hpp"
#include "devices/os_text.hpp"

namespace kelvaro::platform {
namespace {

// A connection to the scheduler named by the environment / client.conf.
class Connection {
 public:
  Connection()
      : http_(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                           30000, nullptr)) {}
  ~Connection() {
    if (http_) httpClose(http_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  http_t* get() const { return http_; }

 private:
  http_t* http_;
};

bool failed(ipp_status_t status) { return status > IPP_STATUS_OK_EVENTS_COMPLETE; }

}  // namespace

std::string cups_error_text() {
  char code[16];
  std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(cupsLastError()));
  const char* message = cupsLastErrorString();
  if (!message || !*message) return code;
  return std::string(message) + " (" + code + ")";
}

}  // namespace kelvaro::platform

namespace kelvaro::devices {
namespace {

std::string connect_error(int err) {
  // httpConnect2 leaves the reason in errno and, mostly, in the CUPS status.
  if (platform::failed(cupsLastError())) return platform::cups_error_text();
  return os_error_text(err ? err : ECONNREFUSED);
}

}  // namespace

Result<std::vector<PrinterRecord>> enumerate_printers() {
  using R = Result<std::vector<PrinterRecord>>;
  platform::Connection http;
  if (!http.get()) return R::fail(connect_error(errno));

  cups_dest_t* dests = nullptr;
  int count = cupsGetDests2(http.get(), &dests);
  if (count == 0) {
    ipp_status_t status = cupsLastError();
    // "No destinations" is an empty list, not a failure.
    if (platform::failed(status) && status != IPP_STATUS_ERROR_NOT_FOUND)
      return R::fail(platform::cups_error_text());
  }
  std::vector<PrinterRecord> out;
  for (int i = 0; i < count; ++i) {
    // Instances are option sets on a queue, not printers of their own.
    if (dests[i].instance) continue;
    std::string name = dests[i].name ? dests[i].name : "";
    out.push_back({name, std::string(kKindSpooler), name});
  }
  cupsFreeDests(count, dests);
  return R::ok(std::move(out));
}

Status spool_raw_job(const std::string& printer, Bytes data) {
  platform::Connection http;
  if (!http.get()) return connect_error(errno);

  // The printer must exist before a job is made: an unknown name fails here
  // and nothing gets queued.
  cups_dest_t* dest = cupsGetNamedDest(http.get(), printer.c_str(), nullptr);
  if (!dest) return platform::cups_error_text();
  cupsFreeDests(1, dest);

  int job = cupsCreateJob(http.get(), printer.c_str(), kJobName, 0, nullptr);
  if (job <= 0) return platform::cups_error_text();

  if (cupsStartDocument(http.get(), printer.c_str(), job, kJobName, CUPS_FORMAT_RAW, 1) !=
      HTTP_STATUS_CONTINUE) {
    std::string error = platform::cups_error_text();
    cupsCancelJob2(http.get(), printer.c_str(), job, 0);
    return error;
  }
  bool written = data.empty() ||
                 cupsWriteRequestData(http.get(), reinterpret_cast<const char*>(data.data()),
                                      data.size()) == HTTP_STATUS_CONTINUE;
  if (!written) {
    // A job cut short would print garbage: drop it rather than finish it.
    std::string error = platform::cups_error_text();
    cupsFinishDocument(http.get(), printer.c_str());
    cupsCancelJob2(http.get(), printer.c_str(), job, 0);
    return error;
  }
  // The scheduler accepts or refuses the document only here (it refuses an
  // empty one); a refused job is cancelled so none stays behind.
  if (platform::failed(cupsFinishDocument(http.get(), printer.c_str()))) {
    std::string error = platform::cups_error_text();
    cupsCancelJob2(http.get(), printer.c_str(), job, 0);
    return error;
  }
  return std::nullopt;
}

}  // namespace kelvaro::devices
