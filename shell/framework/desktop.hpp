// What the window does where a page expects a browser: addresses that leave
// the app's origin, files the pages save, and notifications. The decisions
// live here; the platform layer carries them out with the desktop's own
// services (default handler, save dialog, notification service).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kelvaro::fw::desktop {

// ---- Addresses ------------------------------------------------------------

enum class Address {
  stay,      // the app's own pages (and what they load in place): the window follows it
  hand_out,  // another site, mail or phone: the system's default handler opens it
  refuse,    // anything else (file:, javascript:, unknown schemes): dropped and logged
};

// Where a navigation of a page to `uri` goes. `own_origin` tells whether
// `uri` is of the app's own origin, and `blob_own_origin` whether the
// address inside a "blob:" one is.
Address classify(std::string_view uri, bool own_origin, bool blob_own_origin);

// The scheme of `uri` in lower case ("" when it has none).
std::string scheme_of(std::string_view uri);

// ---- Saving files ---------------------------------------------------------

// A file name a page suggested, made safe to offer in a save dialog on either
// platform: no folders; no control or format characters (direction controls,
// zero-width marks; the zero-width non-joiner stays); the characters Windows
// does not allow in a name (< > : " | ? *) and bytes that are no UTF-8
// replaced by "_"; not a device name Windows keeps (CON.csv becomes
// CON_.csv); not hidden, no trailing blanks or dots, at most 200 bytes with
// its extension kept; never empty.
std::string safe_file_name(std::string_view suggested);

// `s` cut to at most `max` bytes without splitting a UTF-8 sequence.
std::string cut_utf8(std::string s, std::size_t max);

// The last path segment of an address of ours, percent-decoded ("" when the
// path ends in "/").
std::string file_name_of(std::string_view uri_path);

struct SaveRequest {
  std::string suggested_name;  // already made safe
  std::string start_folder;    // the download folder, or "" when unknown
};

struct SaveChoice {
  std::filesystem::path path;
  // The user agreed to replace the file at `path` if there is one.
  bool replace = false;
};

// Asks where a file goes. The answer comes later (the desktop's dialog runs
// in the event loop); absent means cancelled. `done` is called exactly once.
class SaveChooser {
 public:
  virtual ~SaveChooser() = default;
  virtual void choose(const SaveRequest& request, std::function<void(std::optional<SaveChoice>)> done) = 0;
};

// A chooser that replaces the desktop's dialog for the whole process (set
// before the runtime is built); null means the platform's own dialog.
void set_save_chooser(std::shared_ptr<SaveChooser> chooser);
std::shared_ptr<SaveChooser> save_chooser();

// A file being written: its bytes go to a hidden part file beside the
// destination, which takes the destination's name only when everything
// arrived. Dropped without commit(), the part file is removed, so a failed
// or cancelled transfer leaves nothing behind and never harms the file that
// was there.
class PartFile {
 public:
  // Creates the (empty) part file; throws std::filesystem::filesystem_error
  // when the folder cannot take it.
  explicit PartFile(SaveChoice choice);
  ~PartFile();
  PartFile(const PartFile&) = delete;
  PartFile& operator=(const PartFile&) = delete;

  const std::filesystem::path& part() const { return part_; }
  const std::filesystem::path& destination() const { return choice_.path; }
  // Gives the part file the destination's name. Without consent to replace,
  // an existing destination is left as it is and the result is false, as it
  // is when the rename fails; the part file is removed either way.
  bool commit(std::string* error = nullptr);
  void discard();

 private:
  SaveChoice choice_;
  std::filesystem::path part_;
  bool open_ = false;
};

// ---- Notifications --------------------------------------------------------

// Only the app's own pages may show desktop notifications.
inline bool may_notify(bool own_origin) { return own_origin; }

}  // namespace kelvaro::fw::desktop
