// Where addresses go, what names are offered for saving, and how a saved
// file replaces (or does not replace) what was there.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "framework/desktop.hpp"

namespace kelvaro::fw::desktop {
namespace {

namespace fs = std::filesystem;

TEST(DesktopAddress, EachKindOfAddressGoesItsWay) {
  struct Case {
    const char* uri;
    bool own, blob_own;
    Address want;
  } cases[] = {
      {"kelvaro://localhost/reports/", true, false, Address::stay},
      {"about:blank", false, false, Address::stay},
      {"about:srcdoc", false, false, Address::stay},
      {"data:text/plain,x", false, false, Address::stay},
      {"blob:kelvaro://localhost/1234", false, true, Address::stay},
      {"blob:https://elsewhere.example/1234", false, false, Address::refuse},
      {"https://bank.example/pay?id=1", false, false, Address::hand_out},
      {"HTTP://bank.example/", false, false, Address::hand_out},
      {"mailto:info@example.com", false, false, Address::hand_out},
      {"tel:+982100000000", false, false, Address::hand_out},
      {"file:///etc/passwd", false, false, Address::refuse},
      {"javascript:alert(1)", false, false, Address::refuse},
      {"JavaScript:alert(1)", false, false, Address::refuse},
      {"about:config", false, false, Address::refuse},
      {"ftp://files.example/x", false, false, Address::refuse},
      {"kelvaro://elsewhere/", false, false, Address::refuse},
      {"no scheme at all", false, false, Address::refuse},
      {"", false, false, Address::refuse},
  };
  for (const auto& c : cases) EXPECT_EQ(classify(c.uri, c.own, c.blob_own), c.want) << c.uri;
}

TEST(DesktopSave, SuggestedNamesAreMadeSafe) {
  EXPECT_EQ(safe_file_name("report.csv"), "report.csv");
  EXPECT_EQ(safe_file_name("گزارش فروش.csv"), "گزارش فروش.csv");
  // Only the last part of the path is kept, which gives .bashrc, and then the leading dot goes, so
  // the result is not a hidden file.
  EXPECT_EQ(safe_file_name("../../.bashrc"), "bashrc");
  EXPECT_EQ(safe_file_name("a\\b\\c.txt"), "c.txt");
  EXPECT_EQ(safe_file_name("line\nbreak.txt"), "linebreak.txt");
  EXPECT_EQ(safe_file_name("name. . "), "name");
  // When nothing usable is left, a fixed name stands in. That also holds for ".." and for "dir/",
  // whose last part is empty.
  EXPECT_EQ(safe_file_name(""), "download");
  EXPECT_EQ(safe_file_name(".."), "download");
  EXPECT_EQ(safe_file_name("dir/"), "download");
  // A long Persian name is cut between characters, never inside one.
  std::string longer;
  // This letter takes two bytes in UTF-8, so the name is 300 bytes long and has to be shortened to
  // fit 200. An odd size after the cut would mean that half a letter was left at the end.
  for (int i = 0; i < 150; ++i) longer += "س";
  std::string cut = safe_file_name(longer);
  EXPECT_LE(cut.size(), 200u);
  EXPECT_EQ(cut.size() % 2, 0u);

  EXPECT_EQ(file_name_of("/templates/items.csv"), "items.csv");
  EXPECT_EQ(file_name_of("/templates/%D8%A7%D9%84%DA%AF%D9%88.csv?v=2#top"), "الگو.csv");
  EXPECT_EQ(file_name_of("/templates/"), "");
  EXPECT_EQ(file_name_of("/bad%zz.csv"), "bad%zz.csv");
}

// Gives each test an empty folder named after the process id, so test processes running side by
// side do not share one.
class PartFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kelvaro-partfile-" + std::to_string(::getpid()));
    // Clears what a run that ended before TearDown may have left under the same process id; a
    // leftover file would upset the counts of entries.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  static void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
  static std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Hidden files are counted too, so a part file left behind shows up here.
  int entries() const { return static_cast<int>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator())); }
  fs::path dir_;
};

TEST_F(PartFileTest, CommitGivesTheDestinationItsBytes) {
  PartFile f({dir_ / "report.csv", false});
  // The bytes are collected in a hidden file beside the destination, on the same file system,
  // where a rename could put it in place.
  EXPECT_EQ(f.part().parent_path(), dir_);
  EXPECT_EQ(f.part().filename().string().front(), '.');
  write(f.part(), "a,b\n1,2\n");
  ASSERT_TRUE(f.commit());
  EXPECT_EQ(read(dir_ / "report.csv"), "a,b\n1,2\n");
  // Readable as any new file of the user, not private as a temporary one.
  mode_t mask = ::umask(0);
  ::umask(mask);
  // With a umask of 022 the expected mode is 0644.
  EXPECT_EQ(static_cast<mode_t>(fs::status(dir_ / "report.csv").permissions()), 0666 & ~mask);
  EXPECT_EQ(entries(), 1);
}

TEST_F(PartFileTest, AnExistingFileIsReplacedOnlyWithConsent) {
  write(dir_ / "backup.json", "first");
  {
    // The false says that an existing file may not be replaced. The block ends this PartFile's
    // life before the folder is counted, so the refused part file must be gone by then.
    PartFile f({dir_ / "backup.json", false});
    write(f.part(), "second");
    std::string why;
    EXPECT_FALSE(f.commit(&why));
    EXPECT_EQ(why, "the file exists already");
  }
  EXPECT_EQ(read(dir_ / "backup.json"), "first");
  EXPECT_EQ(entries(), 1);
  PartFile f({dir_ / "backup.json", true});
  write(f.part(), "second");
  ASSERT_TRUE(f.commit());
  EXPECT_EQ(read(dir_ / "backup.json"), "second");
  // Here f is still alive, so the part file must have gone with the commit itself and not with the
  // destructor.
  EXPECT_EQ(entries(), 1);
}

TEST_F(PartFileTest, AFailedOrDroppedTransferLeavesNothing) {
  write(dir_ / "kept.csv", "old");
  {
    PartFile f({dir_ / "kept.csv", true});
    write(f.part(), "half");
  }  // never committed
  {
    PartFile f({dir_ / "new.csv", false});
    write(f.part(), "half");
    f.discard();
    // Once discarded, a transfer cannot be committed any more, and new.csv never appears.
    EXPECT_FALSE(f.commit());
  }
  EXPECT_EQ(read(dir_ / "kept.csv"), "old");
  EXPECT_EQ(entries(), 1);
  // A missing folder is reported by the constructor, before any bytes are transferred.
  EXPECT_THROW(PartFile({dir_ / "no-such-folder" / "x.csv", false}), fs::filesystem_error);
}

}  // namespace
}  // namespace kelvaro::fw::desktop
