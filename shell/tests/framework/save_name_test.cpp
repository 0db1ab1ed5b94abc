// The names offered for saving a file are safe on both platforms: nothing
// that turns how a name reads around, no name Windows keeps for a device, no
// character it refuses, and the extension still there.
#include <gtest/gtest.h>

#include <string>

#include "framework/desktop.hpp"

namespace kelvaro::fw::desktop {
namespace {

// Format and control characters vanish, while each refused character and each byte that is not
// UTF-8 becomes "_": FF C0 AF gives "___". The zero-width non-joiner stays, since Persian spelling
// needs it. A device name gets "_" before its first dot, so "Nul.tar.gz" becomes "Nul_.tar.gz".
// That check has to follow the cleaning, or "C", a zero-width space and "ON" would come out as
// "CON.csv".
TEST(DesktopSave, NamesAreSafeOnBothPlatforms) {
  struct Case {
    const char* label;
    std::string suggested;
    std::string offered;
  } cases[] = {
      {"a Persian name with its non-joiner", "گزارش\u200Cهای فروش.csv", "گزارش\u200Cهای فروش.csv"},
      {"right-to-left override hiding an .exe", "invoice-\u202Eslx.exe", "invoice-slx.exe"},
      {"isolates around the name", "\u2067report\u2069.csv", "report.csv"},
      {"direction marks", "\u200F\u200Eگزارش\u061C.csv", "گزارش.csv"},
      {"embeddings and their end", "\u202A\u202Bx\u202C\u202D.csv", "x.csv"},
      {"zero-width space and byte order mark", "a\u200Bb\uFEFF.csv", "ab.csv"},
      {"zero-width joiner, word joiner, soft hyphen", "a\u200Db\u2060c\u00AD.csv", "abc.csv"},
      {"a format character inside the extension", "a.c\u202Esv", "a.csv"},
      {"nothing left but the extension", "\u202E\u2066.csv", "download.csv"},
      {"C1 controls", "a\u0085b\u009F.csv", "ab.csv"},
      {"characters Windows refuses", "a:b*c?.csv", "a_b_c_.csv"},
      {"quotes, angle brackets, bar", "<\"x\"|y>.txt", "__x__y_.txt"},
      {"bytes that are no UTF-8", "a\xFF\xC0\xAF" "b.csv", "a___b.csv"},
      {"an encoded surrogate", "a\xED\xA0\x80.csv", "a___.csv"},
      {"CON with an extension", "CON.csv", "CON_.csv"},
      {"a device name in any case", "con", "con_"},
      {"a device name with two extensions", "Nul.tar.gz", "Nul_.tar.gz"},
      {"PRN and AUX", "prn.txt", "prn_.txt"},
      {"AUX with blanks before the dot", "AUX  .csv", "AUX_  .csv"},
      {"COM ports", "com1.csv", "com1_.csv"},
      {"printer ports", "LPT9.log", "LPT9_.log"},
      {"COM with a superscript digit", "COM\u00B9.csv", "COM\u00B9_.csv"},
      {"a device name left after cleaning", "C\u200BON.csv", "CON_.csv"},
      {"not a device name: longer", "CONSOLE.csv", "CONSOLE.csv"},
      {"not a device name: two digits", "COM10.csv", "COM10.csv"},
      {"not a device name: inside another", "my-con.csv", "my-con.csv"},
      {"trailing dot and blank after the extension", "report.csv. ", "report.csv"},
  };
  for (const auto& c : cases) EXPECT_EQ(safe_file_name(c.suggested), c.offered) << c.label;
}

// The letter takes two bytes, so 150 of them make 300 bytes and the name has to be shortened. The
// bound of 200 is in bytes, as size() counts them, and includes the extension.
TEST(DesktopSave, ALongNameIsCutBeforeItsExtension) {
  std::string stem;
  for (int i = 0; i < 150; ++i) stem += "س";
  // The override sits right before the dot, so it has to go without taking the extension along.
  std::string name = safe_file_name(stem + "\u202E.xlsx");
  EXPECT_LE(name.size(), 200u);
  // With fewer than 5 bytes the subtraction below would wrap around and substr would throw.
  ASSERT_GE(name.size(), 5u);
  EXPECT_EQ(name.substr(name.size() - 5), ".xlsx");
  EXPECT_EQ(name.substr(0, name.size() - 5), stem.substr(0, name.size() - 5)) << "cut inside a character";
}

}  // namespace
}  // namespace kelvaro::fw::desktop
