#include "devices/command_handler.hpp"

#include <exception>
#include <memory>
#include <optional>

#include "config/commands.hpp"
#include "devices/devices.hpp"
#include "devices/socket_address.hpp"
#include "devices/worker.hpp"
#include "framework/args.hpp"

namespace kelvaro::devices {
namespace {

using fw::Json;

// What a body answers: a value that resolves the call, or the error text that
// rejects it.
struct Answer {
  bool ok = true;
  Json value;
};
using Body = std::function<Answer()>;

Answer fail(const std::string& text) { return Answer{false, Json(text)}; }

void deliver(fw::Responder& responder, const Answer& answer) {
  if (answer.ok) {
    responder.resolve(answer.value);
  } else {
    responder.reject(answer.value);
  }
}

// What a call answers when its device's queue refuses it, and, for a device
// with a time-out of its own, when it waited its turn too long.
struct QueueTexts {
  const char* full;
  const char* timed_out = nullptr;  // null: the call waits as long as it takes
};

const QueueTexts kPrinterQueue{"صف چاپگر پر است؛ کمی بعد دوباره تلاش کنید",
                               "اتصال به چاپگر: connection timed out"};
const QueueTexts kPrinterListQueue{"صف چاپگر پر است؛ کمی بعد دوباره تلاش کنید"};
const QueueTexts kScaleQueue{"صف ترازو پر است؛ کمی بعد دوباره تلاش کنید", "پاسخی از ترازو دریافت نشد"};

// The responder of a call on its way to the window's thread. Only one of the
// job's two ends runs, and it takes the responder.
struct Pending {
  std::shared_ptr<fw::Responder> responder;
  fw::PostToWindow post;

  // The responder belongs to the window's thread: it is handed over, and
  // released there, never here.
  void answer(std::optional<Answer> answer, std::exception_ptr failure) {
    post([responder = std::move(responder), answer = std::move(answer), failure] {
      // A fatal error of the body ends the program as it would on the
      // window's thread.
      if (failure) std::rethrow_exception(failure);
      deliver(*responder, *answer);
    });
  }
};

// Runs the body on a worker of the device's lane and answers on the window's
// thread through the platform's post. A full lane refuses the call at once.
// Without a post, or when no worker can be started, the body runs here.
void run_body(fw::Invoke& call, Lanes& lanes, const std::string& lane, const QueueTexts& texts, Body body) {
  if (call.post) {
    auto pending = std::make_shared<Pending>(Pending{call.responder, call.post});
    Lanes::Job job;
    job.run = [pending, body] {
      std::optional<Answer> answer;
      std::exception_ptr failure;
      try {
        answer = body();
      } catch (...) {
        failure = std::current_exception();
      }
      pending->answer(std::move(answer), failure);
    };
    if (texts.timed_out != nullptr) {
      job.expire = [pending, text = texts.timed_out] { pending->answer(fail(text), nullptr); };
    }
    switch (lanes.run(lane, job)) {
      case Lanes::Queued::yes:
        return;
      case Lanes::Queued::full:
        deliver(*call.responder, fail(texts.full));
        return;
      case Lanes::Queued::no_thread:
        break;
    }
  }
  deliver(*call.responder, body());
}

Answer list_printers_body() {
  auto printers = enumerate_printers();
  if (!printers.has_value()) return fail(printers.error());
  Json list = Json::array();
  for (const auto& p : printers.value()) {
    Json record = Json::object();
    record["name"] = p.name;
    record["kind"] = p.kind;
    record["address"] = p.address;
    list.push_back(std::move(record));
  }
  return Answer{true, std::move(list)};
}

void answer_printers(fw::Invoke& call) {
  run_body(call, printer_lanes(), std::string(commands::kListPrinters), kPrinterListQueue, &list_printers_body);
}

void answer_print_raw(fw::Invoke& call) {
  std::string kind, address;
  std::vector<std::uint8_t> data;
  try {
    fw::ArgReader args(call);
    kind = args.string("kind");
    address = args.string("address");
    // The reader keeps a receipt's bytes as one block: it is taken as it is,
    // not copied on the window's thread.
    auto held = call.args.is_object() ? call.args.find("data") : call.args.end();
    if (held != call.args.end() && held->is_binary() && held->get_binary().size() <= fw::kMaxArrayLength) {
      data = std::move(static_cast<std::vector<std::uint8_t>&>(held->get_binary()));
      held->get_binary().clear();
    } else {
      data = args.bytes("data");
    }
  } catch (const fw::ArgError& e) {
    call.responder->reject(Json(e.what()));
    return;
  }
  // One lane per printer: its jobs go out one after the other, in order. A
  // network printer is named by its address as read, not as typed.
  std::string device = address;
  if (kind == kKindNetwork) {
    if (auto target = platform::printer_target(address)) device = target->key;
  }
  std::string lane = std::string(commands::kPrintRaw) + " " + kind + " " + device;
  auto shared = std::make_shared<const std::vector<std::uint8_t>>(std::move(data));
  run_body(call, printer_lanes(), lane, kPrinterQueue, [kind, address, shared]() -> Answer {
    if (auto error = print_raw(kind, address, *shared)) return fail(*error);
    return Answer{true, Json(nullptr)};
  });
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
  run_body(call, scale_lanes(), std::string(commands::kReadScale) + " " + serial_port_key(port), kScaleQueue, [port, baud]() -> Answer {
    auto reading = read_scale(port, baud);
    if (!reading.has_value()) return fail(reading.error());
    return Answer{true, Json(reading.value())};
  });
}

}  // namespace

Status print_raw(const std::string& kind, const std::string& address, Bytes data) {
  if (kind == kKindSpooler) return spool_raw_job(address, data);
  if (kind == kKindNetwork) return send_raw_tcp(address, data);
  return std::string("نوع چاپگر نامعتبر است");
}

bool command_handler(fw::Invoke& call) {
  if (call.command == commands::kPrintRaw) {
    answer_print_raw(call);
  } else if (call.command == commands::kReadScale) {
    answer_read_scale(call);
  } else if (call.command == commands::kListPrinters) {
    answer_printers(call);
  } else {
    return false;
  }
  return true;
}

}  // namespace kelvaro::devices
