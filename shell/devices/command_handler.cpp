#include "devices/command_handler.hpp"

#include "devices/devices.hpp"
#include "framework/args.hpp"

namespace kelvaro::devices {
namespace {

using fw::Json;

void answer_printers(fw::Invoke& call) {
  auto printers = enumerate_printers();
  if (!printers.has_value()) {
    call.responder->reject(Json(printers.error()));
    return;
  }
  Json list = Json::array();
  for (const auto& p : printers.value()) {
    Json record = Json::object();
    record["name"] = p.name;
    record["kind"] = p.kind;
    record["address"] = p.address;
    list.push_back(std::move(record));
  }
  call.responder->resolve(list);
}

void answer_print_raw(fw::Invoke& call) {
  std::string kind, address;
  std::vector<std::uint8_t> data;
  try {
    fw::ArgReader args(call);
    kind = args.string("kind");
    address = args.string("address");
    data = args.bytes("data");
  } catch (const fw::ArgError& e) {
    call.responder->reject(Json(e.what()));
    return;
  }
  if (auto error = print_raw(kind, address, data)) {
    call.responder->reject(Json(*error));
  } else {
    call.responder->resolve(Json(nullptr));
  }
}

void answer_read_scale(fw::Invoke& call) {
  std::string port;
  std::uint32_t baud = 0;
  try {
    fw::ArgReader args(call);
    port = args.string("port");
    baud = args.u32("baud");
  } catch (const fw::ArgError& e) {
    call.responder->reject(Json(e.what()));
    return;
  }
  auto reading = read_scale(port, baud);
  if (reading.has_value()) {
    call.responder->resolve(Json(reading.value()));
  } else {
    call.responder->reject(Json(reading.error()));
  }
}

}  // namespace

Status print_raw(const std::string& kind, const std::string& address, Bytes data) {
  if (kind == kKindSpooler) return spool_raw_job(address, data);
  if (kind == kKindNetwork) return send_raw_tcp(address, data);
  return std::string("نوع چاپگر نامعتبر است");
}

bool command_handler(fw::Invoke& call) {
  if (call.command == "print_raw") {
    answer_print_raw(call);
  } else if (call.command == "read_scale") {
    answer_read_scale(call);
  } else if (call.command == "list_printers") {
    answer_printers(call);
  } else {
    return false;
  }
  return true;
}

}  // namespace kelvaro::devices
