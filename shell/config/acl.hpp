// Permission manifests of the plug-ins and the resolved grant of the window.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kelvaro::config::acl {

struct Permission {
  std::string identifier;
  std::vector<std::string> allow;
  std::vector<std::string> deny;
};

struct PermissionSet {
  std::string identifier;  // "default"
  std::string description;
  std::vector<std::string> permissions;
};

struct Manifest {
  PermissionSet default_set;
  std::map<std::string, Permission> permissions;  // identifier order
};

struct ResolvedEntry {
  bool local_only = true;
  std::string window_pattern;  // "main"
};

struct Authority {
  std::map<std::string, Manifest> manifests;                    // 12
  std::map<std::string, std::vector<ResolvedEntry>> allowed;    // "plugin:window|title" -> ...
  std::map<std::string, std::vector<ResolvedEntry>> denied;     // empty
};

// The manifests of the twelve plug-ins and the grant of the window "main".
Authority build_authority();

// Decision for a "plugin:<p>|<cmd>" call. Empty string means allowed; otherwise
// the rejection text ("<p>.<cmd> not allowed by ACL").
std::string check(const Authority& a, std::string_view command,
                  std::string_view window_label, bool local);

// Window-label pattern: "*" matches any run of characters, "?" any one
// character, everything else itself.
bool window_pattern_matches(std::string_view pattern, std::string_view label);

}  // namespace kelvaro::config::acl
