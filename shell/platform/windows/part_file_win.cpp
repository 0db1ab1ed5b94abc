// Files being saved: the Windows side. The part file is hidden by its
// attribute as well as its leading dot, and takes the destination's name
// with MoveFileExW, which refuses an existing name unless replacing was agreed.
#include <windows.h>
#include <bcrypt.h>

#include <cstring>

#include <system_error>

#include "framework/desktop.hpp"
#include "platform/windows/wide.hpp"

namespace kelvaro::fw::desktop {
namespace {

// The system may have no text for a code; the number is then shown, such as "error 1234".
std::string error_text(DWORD err) {
  std::string text = win::system_message(err);
  return text.empty() ? "error " + std::to_string(err) : text;
}

}  // namespace

// Reserves a hidden, empty part file beside the destination, so that commit only has to rename
// within one folder. CREATE_NEW makes the check and the creation one step: a name already taken
// fails, and the loop tries another suffix.
PartFile::PartFile(SaveChoice choice) : choice_(std::move(choice)) {
  std::filesystem::path folder = choice_.path.parent_path();
  std::u8string name8 = choice_.path.filename().u8string();
  std::string name = cut_utf8(std::string(name8.begin(), name8.end()), 180);
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned char r[4];
    std::string suffix;
    if (BCryptGenRandom(nullptr, r, sizeof r, BCRYPT_USE_SYSTEM_PREFERRED_RNG) != 0) {
      DWORD t = GetTickCount() + static_cast<DWORD>(attempt) * 7919u;
      std::memcpy(r, &t, sizeof r);
    }
    static const char* hex = "0123456789abcdef";
    for (unsigned char b : r) {
      suffix += hex[b >> 4];
      suffix += hex[b & 15];
    }
    // For "a.pdf" and the random bytes 0a 1b 2c 3d this gives ".a.pdf.0a1b2c3d.part", 15 bytes
    // more than the name.
    std::string leaf = "." + name + "." + suffix + ".part";
    // Going through u8string makes the path read the bytes as UTF-8 and not in the system's code
    // page.
    std::filesystem::path part = folder / std::filesystem::path(std::u8string(leaf.begin(), leaf.end()));
    HANDLE h = CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      CloseHandle(h);
      part_ = part;
      open_ = true;
      return;
    }
    DWORD err = GetLastError();
    // Only a taken name is worth another try; a missing folder or denied access would fail each
    // time.
    if (err != ERROR_FILE_EXISTS && err != ERROR_ALREADY_EXISTS)
      throw std::filesystem::filesystem_error("cannot create a file in the folder", folder,
                                              std::error_code(static_cast<int>(err), std::system_category()));
  }
  throw std::filesystem::filesystem_error("cannot create a file in the folder", folder,
                                          std::make_error_code(std::errc::file_exists));
}

PartFile::~PartFile() { discard(); }

// Does nothing once commit has succeeded, because open_ is false by then; the destructor therefore
// leaves a saved file alone.
void PartFile::discard() {
  if (!open_) return;
  SetFileAttributesW(part_.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileW(part_.c_str());
  open_ = false;
}

// Can succeed once. A failed move also deletes the part file, so a further call reports "nothing
// to save".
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
  // The saved file is an ordinary one, not hidden as its part file was.
  SetFileAttributesW(part_.c_str(), FILE_ATTRIBUTE_NORMAL);
  // Without the replace flag the move itself refuses an existing name, which leaves no gap between
  // a check and the rename.
  const DWORD flags = MOVEFILE_WRITE_THROUGH | (choice_.replace ? MOVEFILE_REPLACE_EXISTING : 0);
  if (MoveFileExW(part_.c_str(), choice_.path.c_str(), flags)) {
    open_ = false;
    return true;
  }
  // Read before fail runs, since the calls in discard can overwrite the last error.
  DWORD err = GetLastError();
  if (err == ERROR_ALREADY_EXISTS || err == ERROR_FILE_EXISTS) return fail("the file exists already");
  return fail(error_text(err));
}

}  // namespace kelvaro::fw::desktop
