// One device, however its address or port is written, is one line of calls.
#include <gtest/gtest.h>

#include <filesystem>
#ifndef _WIN32
#include <unistd.h>
#endif
#include <string>
#include <vector>

#include "devices/devices.hpp"
#include "devices/socket_address.hpp"

namespace kelvaro::test {
namespace {

TEST(DeviceKeys, OnePrinterAddressHowEverItIsTyped) {
  struct Case {
    std::vector<const char*> typed;
    const char* key;
  } cases[] = {
      {{"127.0.0.1", "127.0.0.1:9100", "127.0.0.1:09100", "[::ffff:127.0.0.1]:9100", "[::FFFF:7f00:1]:9100"},
       "127.0.0.1:9100"},
      {{"192.168.1.50:9101", "192.168.1.50:009101", "[::ffff:192.168.1.50]:9101"}, "192.168.1.50:9101"},
      {{"[fe80::1]:9100", "[FE80:0:0:0:0:0:0:1]:09100"}, "[fe80::1]:9100"},
      {{"[fe80::1%3]:9100"}, "[fe80::1%3]:9100"},
      {{"[::1]:0"}, "[::1]:0"},
  };
  for (const auto& c : cases) {
    for (const char* typed : c.typed) {
      SCOPED_TRACE(typed);
      auto target = platform::printer_target(typed);
      ASSERT_TRUE(target);
      EXPECT_EQ(target->key, c.key);
    }
  }
  // An IPv4 address written as IPv6 is reached over IPv4.
  auto mapped = platform::printer_target("[::ffff:127.0.0.1]:9100");
  ASSERT_TRUE(mapped);
  EXPECT_EQ(mapped->address.addr.ss_family, AF_INET);
  for (const char* bad : {"printer.local", "fe80::1", "127.0.0.1:", "127.0.0.01:9100", "[::1]", "1.2.3.4:65536"}) {
    EXPECT_FALSE(platform::printer_target(bad)) << bad;
  }
}

#ifdef _WIN32
TEST(DeviceKeys, OneComPortHowEverItIsWritten) {
  for (const char* port : {"COM3", "com3", "\\\\.\\COM3", "\\\\.\\com3", "\\\\?\\COM3"}) {
    EXPECT_EQ(devices::serial_port_key(port), "COM3") << port;
  }
  EXPECT_NE(devices::serial_port_key("COM13"), devices::serial_port_key("COM3"));
}
#else
TEST(DeviceKeys, OneSerialPortHowEverItIsWritten) {
  namespace fs = std::filesystem;
  // A name under /dev and its full path; a link and what it leads to.
  EXPECT_EQ(devices::serial_port_key("ptmx"), devices::serial_port_key("/dev/ptmx"));
  EXPECT_EQ(devices::serial_port_key("/dev/../dev/ptmx"), devices::serial_port_key("/dev/ptmx"));
  fs::path dir = fs::temp_directory_path() / ("kelvaro-keys-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::create_symlink("/dev/ptmx", dir / "scale");
  EXPECT_EQ(devices::serial_port_key((dir / "scale").string()), devices::serial_port_key("ptmx"));
  fs::remove_all(dir);
  // A port that does not exist keeps its path; other ports stay apart.
  EXPECT_EQ(devices::serial_port_key("ttyNOPE9"), "/dev/ttyNOPE9");
  EXPECT_NE(devices::serial_port_key("ptmx"), devices::serial_port_key("null"));
}
#endif

}  // namespace
}  // namespace kelvaro::test
