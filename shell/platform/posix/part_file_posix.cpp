// Files being saved: the POSIX side.
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "framework/desktop.hpp"

namespace kelvaro::fw::desktop {
namespace {

// The mode a new file gets in this process: 0666 less the umask.
mode_t new_file_mode() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  unsigned mask = 022;
  if (status != nullptr) {
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr)
      if (std::sscanf(line, "Umask: %o", &mask) == 1) break;
    std::fclose(status);
  }
  return static_cast<mode_t>(0666 & ~mask);
}

}  // namespace

PartFile::PartFile(SaveChoice choice) : choice_(std::move(choice)) {
  std::filesystem::path folder = choice_.path.parent_path();
  std::string name = choice_.path.filename().string();
  std::string templ = (folder / ("." + cut_utf8(name, 180) + ".XXXXXX.part")).string();
  int fd = mkstemps(templ.data(), 5);
  if (fd < 0)
    throw std::filesystem::filesystem_error("cannot create a file in the folder", folder,
                                            std::error_code(errno, std::generic_category()));
  // A saved file gets the usual mode, not the private one of a temporary file.
  fchmod(fd, new_file_mode());
  close(fd);
  part_ = templ;
  open_ = true;
}

PartFile::~PartFile() { discard(); }

void PartFile::discard() {
  if (!open_) return;
  std::error_code ec;
  std::filesystem::remove(part_, ec);
  open_ = false;
}

bool PartFile::commit(std::string* error) {
  if (!open_) {
    if (error) *error = "nothing to save";
    return false;
  }
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    discard();
    return false;
  };
  if (choice_.replace) {
    if (::rename(part_.c_str(), choice_.path.c_str()) != 0) return fail(std::strerror(errno));
    open_ = false;
    return true;
  }
  // Never over a file that appeared without the user's consent.
  if (renameat2(AT_FDCWD, part_.c_str(), AT_FDCWD, choice_.path.c_str(), RENAME_NOREPLACE) == 0) {
    open_ = false;
    return true;
  }
  if (errno == EEXIST) return fail("the file exists already");
  if (errno != EINVAL && errno != ENOSYS) return fail(std::strerror(errno));
  // A file system without that kind of rename: a hard link refuses an
  // existing name too.
  if (::link(part_.c_str(), choice_.path.c_str()) == 0) {
    discard();
    return true;
  }
  if (errno == EEXIST) return fail("the file exists already");
  std::error_code ec;
  if (std::filesystem::exists(choice_.path, ec)) return fail("the file exists already");
  if (::rename(part_.c_str(), choice_.path.c_str()) != 0) return fail(std::strerror(errno));
  open_ = false;
  return true;
}

}  // namespace kelvaro::fw::desktop
