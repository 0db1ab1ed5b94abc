/*
 * Tests how software_opengl answers for a folder of device nodes and an optional override string.
 * The fixture gives each test an empty folder under the system's temporary directory, and device()
 * puts one-byte files in it that pose as nodes. The real graphics hardware of the machine
 * therefore has no say in the results.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/linux/gtk_drawing.hpp"

namespace kelvaro::platform::gtk {
namespace {

namespace fs = std::filesystem;

class SoftwareOpenGl : public ::testing::Test {
 protected:
  void SetUp() override {
    dri_ = fs::temp_directory_path() /
           ("kelvaro-dri-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was killed before TearDown may have left a renderD128 here, which would turn the
    // empty-folder case false.
    fs::remove_all(dri_);
    fs::create_directories(dri_);
  }
  void TearDown() override { fs::remove_all(dri_); }
  void device(const char* name) { std::ofstream(dri_ / name).put('\0'); }
  fs::path dri_;
};

TEST_F(SoftwareOpenGl, OnlyARenderNodeMeansAGpu) {
  EXPECT_TRUE(software_opengl(dri_, nullptr));                 // an empty folder (a virtual display)
  EXPECT_TRUE(software_opengl(dri_ / "missing", nullptr));     // no folder at all
  device("card0");                                              // a display controller alone draws nothing
  EXPECT_TRUE(software_opengl(dri_, nullptr));
  device("renderD128");
  EXPECT_FALSE(software_opengl(dri_, nullptr));
}

TEST_F(SoftwareOpenGl, MesaForcedToSoftware) {
  // With this node present and no override the answer is false, so a true below comes from the
  // value alone.
  device("renderD128");
  struct Case {
    const char* value;
    bool software;
  } cases[] = {{"1", true},   {"true", true},   {"TRUE", true}, {"y", true},  {"yes", true},
               {"0", false},  {"false", false}, {"no", false},  {"", false},  {"2", false}, {"anything", false}};
  for (const Case& c : cases) EXPECT_EQ(software_opengl(dri_, c.value), c.software) << "\"" << c.value << "\"";
}

}  // namespace
}  // namespace kelvaro::platform::gtk
