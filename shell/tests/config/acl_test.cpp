/*
 * Pins the permission data and the decisions made from it. The tests go from the stored manifests
 * and their default sets, through the grants resolved for the window "main", to the answer
 * acl::check gives for a command, a window label and a local or remote origin. They share one
 * constant authority that is built on first use; the test that adds a denial builds its own, so
 * the order of tests doesn't matter. Many expectations are exact counts, so adding or removing a
 * command means updating the totals here too.
 */
#include "config/acl.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace acl = kelvaro::config::acl;

namespace {

// A function-local static is built once, on the first call, and returned as const, so no test can
// change what another one sees.
const acl::Authority& authority() {
  static const acl::Authority a = acl::build_authority();
  return a;
}

}  // namespace

TEST(PermissionTables, ManifestsCommandsAndPermissions) {
  const auto& a = authority();
  ASSERT_EQ(a.manifests.size(), 12u);

  // Number of commands per plug-in, not of permissions. "core" has none of its own; its default
  // set refers to the other plug-ins. The counts add up to the 171 checked at the end.
  const std::map<std::string, std::size_t> expected_commands = {
      {"core", 0},       {"core:app", 16},      {"core:event", 4},
      {"core:image", 5}, {"core:menu", 22},     {"core:path", 8},
      {"core:resources", 1}, {"core:tray", 12}, {"core:webview", 18},
      {"core:window", 79},   {"process", 2},    {"updater", 4}};
  std::size_t commands = 0, permissions = 0;
  for (const auto& [plugin, count] : expected_commands) {
    SCOPED_TRACE(plugin);
    auto m = a.manifests.find(plugin);
    // Fatal, because the iterator is dereferenced right after.
    ASSERT_NE(m, a.manifests.end());
    // Each command has two permissions, one that allows it and one that denies it.
    EXPECT_EQ(m->second.permissions.size(), 2 * count);
    EXPECT_EQ(m->second.default_set.identifier, "default");
    EXPECT_EQ(m->second.default_set.description, "");
    for (const auto& [id, p] : m->second.permissions) {
      EXPECT_EQ(id, p.identifier);
      // Exactly one command, in allow for "allow-", in deny for "deny-",
      // named as the identifier with "_" written as "-".
      bool allow = id.starts_with("allow-");
      // Has to stop here for any other prefix, since the choice of list below treats whatever
      // isn't "allow-" as a denial.
      ASSERT_TRUE(allow || id.starts_with("deny-")) << id;
      const auto& list = allow ? p.allow : p.deny;
      ASSERT_EQ(list.size(), 1u) << id;
      EXPECT_TRUE((allow ? p.deny : p.allow).empty()) << id;
      // Rebuilds the identifier from the command: "set_as_app_menu" becomes "set-as-app-menu" and
      // then "allow-set-as-app-menu". Commands keep their underscores, and only the identifiers
      // use dashes.
      std::string form = list[0];
      for (char& c : form)
        if (c == '_') c = '-';
      EXPECT_EQ(id, (allow ? "allow-" : "deny-") + form);
      // Counts the allowing half alone, so each command is counted once: 171 commands against 342
      // permissions.
      if (allow) ++commands;
    }
    permissions += m->second.permissions.size();
  }
  EXPECT_EQ(commands, 171u);
  EXPECT_EQ(permissions, 342u);
  EXPECT_TRUE(a.manifests.at("core:menu").permissions.contains("allow-set-as-app-menu"));
  EXPECT_TRUE(a.manifests.at("core:app").permissions.contains("deny-framework-version"));
}

TEST(PermissionTables, DefaultSetsInStoredOrder) {
  const auto& m = authority().manifests;
  // Members of this set name whole default sets of other plug-ins, unlike the sets below, which
  // list single permissions. The vectors are compared with their order, so a reordering fails as
  // well.
  EXPECT_EQ(m.at("core").default_set.permissions,
            (std::vector<std::string>{
                "core:path:default", "core:event:default", "core:window:default",
                "core:webview:default", "core:app:default", "core:image:default",
                "core:resources:default", "core:menu:default", "core:tray:default"}));
  EXPECT_EQ(m.at("core:app").default_set.permissions,
            (std::vector<std::string>{
                "allow-version", "allow-name", "allow-framework-version",
                "allow-identifier", "allow-bundle-type", "allow-register-listener",
                "allow-remove-listener", "allow-supports-multiple-windows"}));
  EXPECT_EQ(m.at("core:webview").default_set.permissions,
            (std::vector<std::string>{"allow-get-all-webviews", "allow-webview-position",
                                      "allow-webview-size",
                                      "allow-internal-toggle-devtools"}));
  EXPECT_EQ(m.at("process").default_set.permissions,
            (std::vector<std::string>{"allow-exit", "allow-restart"}));
  EXPECT_EQ(m.at("updater").default_set.permissions,
            (std::vector<std::string>{"allow-check", "allow-download", "allow-install",
                                      "allow-download-and-install"}));

  // These sets are checked by size and membership instead of being written out. For all but
  // "core:window" the size equals the plug-in's number of commands; the window set holds 28 of 79.
  const std::map<std::string, std::size_t> sizes = {
      {"core:event", 4}, {"core:image", 5}, {"core:menu", 22}, {"core:path", 8},
      {"core:resources", 1}, {"core:tray", 12}, {"core:window", 28}};
  for (const auto& [plugin, size] : sizes) {
    const auto& set = m.at(plugin).default_set.permissions;
    EXPECT_EQ(set.size(), size) << plugin;
    for (const auto& id : set)  // every member is one of the plug-in's own allows
      EXPECT_TRUE(m.at(plugin).permissions.contains(id)) << plugin << " " << id;
  }
  // With the order of the long window set not listed in full, its first and last members stand in
  // for it.
  EXPECT_EQ(m.at("core:window").default_set.permissions.front(), "allow-get-all-windows");
  EXPECT_EQ(m.at("core:window").default_set.permissions.back(),
            "allow-internal-toggle-maximize");
}

TEST(PermissionTables, GrantOfMainWindow) {
  const auto& a = authority();
  // The total equals the sum of the per-plug-in counts below. The grant refuses by absence:
  // nothing is listed as denied, and a command without an entry is simply not allowed.
  EXPECT_EQ(a.allowed.size(), 97u);
  EXPECT_TRUE(a.denied.empty());

  std::map<std::string, std::size_t> per_plugin;
  for (const auto& [key, entries] : a.allowed) {
    ASSERT_TRUE(key.starts_with("plugin:")) << key;
    // Keys have the form "plugin:name|command". In "plugin:app|framework_version" the bar is at
    // index 10 and the prefix takes 7 characters, so substr(7, 3) gives "app".
    auto bar = key.find('|');
    ASSERT_NE(bar, std::string::npos) << key;
    ++per_plugin[key.substr(7, bar - 7)];
    ASSERT_EQ(entries.size(), 1u) << key;
    // Each grant holds for local pages in the window "main", which is what the refusals in the
    // Decisions test rest on.
    EXPECT_TRUE(entries[0].local_only) << key;
    EXPECT_EQ(entries[0].window_pattern, "main") << key;
  }
  // The names appear without the "core:" that the manifests use. "process" has 1 rather than the 2
  // of its default set, as exit is not granted.
  EXPECT_EQ(per_plugin, (std::map<std::string, std::size_t>{
                            {"app", 8}, {"event", 4}, {"image", 5}, {"menu", 22},
                            {"path", 8}, {"process", 1}, {"resources", 1},
                            {"tray", 12}, {"updater", 4}, {"webview", 4},
                            {"window", 28}}));
  EXPECT_TRUE(a.allowed.contains("plugin:app|framework_version"));
}

TEST(PermissionTables, Decisions) {
  struct Case {
    const char* command;
    const char* window;
    bool local;
    const char* rejection;  // "" when allowed
  };
  // A refusal drops "plugin:" and writes the bar as a dot, so "plugin:core:window|title" is
  // reported as "core:window.title". Without a bar, "plugin:window" is reported as just "window".
  // A command that doesn't exist gets the same text as one that isn't granted.
  const Case cases[] = {
      {"plugin:window|title", "main", true, ""},
      {"plugin:window|is_maximized", "main", true, ""},
      {"plugin:process|restart", "main", true, ""},
      {"plugin:app|version", "main", true, ""},
      {"plugin:updater|check", "main", true, ""},
      {"plugin:menu|set_as_app_menu", "main", true, ""},
      {"plugin:process|exit", "main", true, "process.exit not allowed by ACL"},
      {"plugin:window|set_title", "main", true, "window.set_title not allowed by ACL"},
      {"plugin:window|close", "main", true, "window.close not allowed by ACL"},
      {"plugin:webview|print", "main", true, "webview.print not allowed by ACL"},
      {"plugin:app|exit", "main", true, "app.exit not allowed by ACL"},
      // A remote page is refused even a granted command.
      {"plugin:window|title", "main", false, "window.title not allowed by ACL"},
      {"plugin:process|restart", "main", false, "process.restart not allowed by ACL"},
      // Another window has no grant.
      {"plugin:window|title", "settings", true, "window.title not allowed by ACL"},
      {"plugin:window|title", "mainx", true, "window.title not allowed by ACL"},
      {"plugin:window|title", "", true, "window.title not allowed by ACL"},
      // Unknown plug-ins and commands, and the "core:" form of a key.
      {"plugin:fs|read_file", "main", true, "fs.read_file not allowed by ACL"},
      {"plugin:window|no_such", "main", true, "window.no_such not allowed by ACL"},
      {"plugin:core:window|title", "main", true, "core:window.title not allowed by ACL"},
      {"plugin:window", "main", true, "window not allowed by ACL"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(acl::check(authority(), c.command, c.window, c.local), c.rejection)
        << c.command << " from " << c.window << (c.local ? " (local)" : " (remote)");
  }
}

TEST(PermissionTables, DeniedEntryWinsOverGrant) {
  // A separate authority, because the shared one is constant and must stay without denials for the
  // other tests.
  acl::Authority a = acl::build_authority();
  // The denial has the same scope as the existing grant, so both match the call and the result
  // shows which takes precedence.
  a.denied["plugin:window|title"].push_back({true, "main"});
  EXPECT_EQ(acl::check(a, "plugin:window|title", "main", true),
            "window.title not allowed by ACL");
  // A denial affects its own command alone; another command of the same plug-in keeps its grant.
  EXPECT_EQ(acl::check(a, "plugin:window|theme", "main", true), "");
}

TEST(PermissionTables, WindowPatterns) {
  struct Case {
    const char* pattern;
    const char* label;
    bool matches;
  };
  // "*" stands for any run of characters, including none, so "m*n" matches "mn". "?" needs exactly
  // one, so "ma?n" fails on "man". The pattern must cover the whole label and case counts. "*a*a*"
  // needs the matcher to try several places for the letter, and an empty pattern matches just the
  // empty label.
  const Case cases[] = {
      {"main", "main", true},   {"main", "Main", false}, {"main", "mai", false},
      {"main", "main2", false}, {"*", "", true},         {"*", "anything", true},
      {"m*", "main", true},     {"*n", "main", true},    {"m*n", "mn", true},
      {"m*n", "mai", false},    {"ma?n", "main", true},  {"ma?n", "man", false},
      {"*a*a*", "banana", true}, {"*a*x", "banana", false}, {"", "", true},
      {"", "main", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(acl::window_pattern_matches(c.pattern, c.label), c.matches)
        << c.pattern << " vs " << c.label;
}
