// The serving rules as one table of requests and outcomes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "assets/packer/pack.hpp"
#include "assets/serve.hpp"
#include "reference_serve.hpp"
#include "test_util.hpp"

namespace kelvaro::assets {
namespace {

using namespace std::string_literals;

// The fixture site plus a few entries whose values are corrupt.
std::unique_ptr<pack::OwnedTable> table_with_corrupt_values() {
  // Entries added here are packed in memory together with the fixture files, so a row that runs on
  // this table can still fall back to the real start page and route pages.
  auto files = pack::read_directory(test::fixture_site());
  files.push_back({"/broken", {'x'}});                              // corrupted below
  files.push_back({"/broken.html", {'<', 'p', '>', 'o', 'k'}});     // the next form
  files.push_back({"/_next/static/chunks/lost.js", {'1', ';'}});    // corrupted below
  files.push_back({"/safar/tickets.html", {'b', 'a', 'd'}});        // corrupted below
  // Packing has to come before the corruption. The keys then get their slots as usual and lookup
  // still finds them; what fails is reading the stored value, which is the case these rows need.
  pack::Packed packed = pack::pack(files, {.quality = 5});
  // The packed keys stand in slot order, not in the order of the input files, so the entries to
  // spoil are found by comparing keys rather than by remembered positions. Keys and values are
  // parallel arrays, so index i names the same entry in both.
  for (std::size_t i = 0; i < packed.keys.size(); ++i) {
    const auto& k = packed.keys[i];
    if (k == "/broken" || k == "/_next/static/chunks/lost.js" || k == "/safar/tickets.html")
      packed.values[i] = {0xde, 0xad, 0xbe, 0xef};
  }
  return std::make_unique<pack::OwnedTable>(std::move(packed));
}

// Sends each request through serve and compares status, type and bytes. A response doesn't say
// which file it came from, so the test infers the winning form by comparing the body with the
// bytes of served_key.
TEST(ServeRules, EdgeCases) {
  const AssetTable embedded = embedded_assets();
  const auto corrupt = table_with_corrupt_values();
  enum Which { kEmbedded, kCorrupt };
  struct Row {
    std::string request;
    // Names the entry that should win, not the request. For "/safar/tickets" the forms tried are
    // "/safar/tickets", "/safar/tickets.html" and "/safar/tickets/index.html", and the third is
    // the one that exists.
    std::string served_key;  // the file whose bytes are answered
    std::string type;
    Which table = kEmbedded;
  };
  // The type follows the requested path even when another file's bytes are sent. Order matters for
  // "/%2Fsafar%2Ftickets%2F": the raw text doesn't end in "/", so nothing is cut before decoding
  // gives "//safar/tickets/". One leading "/" is dropped, and normalizing the third form,
  // "//safar/tickets//index.html", collapses the doubled separators to reach the file.
  const std::vector<Row> rows = {
      // The root and the empty path are the start page.
      {"/", "/index.html", "text/html"},
      {"", "/index.html", "text/html"},
      {"?v=1", "/index.html", "text/html"},
      {"/index.html", "/index.html", "text/html"},
      // A route with and without its trailing "/" (third form).
      {"/safar/tickets", "/safar/tickets/index.html", "text/html"},
      {"/safar/tickets/", "/safar/tickets/index.html", "text/html"},
      // The route payload with a query string (and a fragment) is plain text.
      {"/safar/tickets/index.txt?x", "/safar/tickets/index.txt", "text/plain"},
      {"/safar/tickets/index.txt?_rsc=3lb4g#top", "/safar/tickets/index.txt", "text/plain"},
      // Second form: ".html" appended.
      {"/404", "/404.html", "text/html"},
      // Percent-escapes are decoded before lookup.
      {"/%D8%B1%D8%A7%D9%87%D9%86%D9%85%D8%A7.txt", "/راهنما.txt", "text/plain"},
      {"/read%20me.txt", "/read me.txt", "text/plain"},
      {"/%73afar/tickets", "/safar/tickets/index.html", "text/html"},
      {"/%2Fsafar%2Ftickets%2F", "/safar/tickets/index.html", "text/html"},
      // A script that matches no file: the start page, typed from the path.
      {"/_next/static/chunks/missing-0000.js", "/index.html", "text/javascript"},
      {"/_next/static/css/missing.css", "/index.html", "text/css"},
      {"/no/such/route", "/index.html", "text/html"},
      // No signature and an extension not in the table.
      {"/manifest.webmanifest", "/manifest.webmanifest", "text/html"},
      // ".svg" first, then sniffing, then the extension.
      {"/logo.svg", "/logo.svg", "image/svg+xml"},
      {"/_next/static/media/vazirmatn-s.p.woff2", "/_next/static/media/vazirmatn-s.p.woff2",
       "application/font-woff"},
      {"/favicon.ico", "/favicon.ico", "image/png"},  // PNG bytes win over ".ico"
      {"/_next/static/css/app.css", "/_next/static/css/app.css", "text/css"},
      {"/brand-fonts/brand-fonts.css", "/brand-fonts/brand-fonts.css", "text/css"},
      {"/_next/static/chunks/main-3f2a.js", "/_next/static/chunks/main-3f2a.js", "text/javascript"},
      {"/_next/static/chunks/app/empty-a1.js", "/_next/static/chunks/app/empty-a1.js", "text/javascript"},
      // Backslashes separate too; repeated separators collapse; "." is no component.
      {"\\safar\\tickets\\index.txt", "/safar/tickets/index.txt", "text/plain"},
      {"/safar\\tickets", "/safar/tickets/index.html", "text/html"},
      {"//safar///tickets//index.txt", "/safar/tickets/index.txt", "text/plain"},
      {"/_next//static\\\\css/app.css", "/_next/static/css/app.css", "text/css"},
      {"/safar/./tickets/", "/safar/tickets/index.html", "text/html"},
      {"%5Csafar%5Ctickets", "/safar/tickets/index.html", "text/html"},
      // Invalid UTF-8 escapes become U+FFFD, match nothing, and fall back.
      {"/%FF%FE.js", "/index.html", "text/javascript"},
      {"/%D8.txt", "/index.html", "text/plain"},
      {"/safar/tickets%C0%AF", "/index.html", "text/html"},
      // Malformed escapes stay as they are.
      {"/read%2me.txt", "/index.html", "text/plain"},
      // A corrupt value falls through to the next form.
      {"/broken", "/broken.html", "text/html", kCorrupt},
      {"/safar/tickets", "/safar/tickets/index.html", "text/html", kCorrupt},
      {"/_next/static/chunks/lost.js", "/index.html", "text/javascript", kCorrupt},
      {"/", "/index.html", "text/html", kCorrupt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("request \"" + row.request + "\"");
    const AssetTable& table = row.table == kEmbedded ? embedded : corrupt->table();
    const auto r = serve(table, row.request);
    // A fatal assertion, because the lines below dereference the response.
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->content_type, row.type);
    // "/broken.html" exists just in the in-memory table, not in the fixture directory, so its
    // bytes are spelled out here and must stay equal to those in table_with_corrupt_values.
    const auto expected = row.served_key == "/broken.html" ? std::vector<std::uint8_t>{'<', 'p', '>', 'o', 'k'}
                                                           : test::fixture_bytes(row.served_key);
    // fixture_bytes gives an empty vector for a file it can't open, so a mistyped served_key would
    // look like an empty file. The one row whose file really is empty is exempt.
    ASSERT_FALSE(expected.empty() && row.served_key != "/_next/static/chunks/app/empty-a1.js");
    EXPECT_EQ(r->body, expected);
  }
}

// With the start page unreadable, the last form fails too and serve returns an empty optional
// instead of a response with some error status.
TEST(ServeRules, NoStartPageMeansNoAnswer) {
  const pack::OwnedTable t(pack::pack({{"/a.txt", {'a'}}, {"/index.html", {'x'}}}, {.quality = 1}));
  // Make "/index.html" corrupt: nothing is left to fall back on.
  pack::Packed p = t.packed();
  // Works on a copy of the packed data, which is then moved into a second table. The key
  // "/index.html" stays findable; its value no longer decodes.
  for (std::size_t i = 0; i < p.keys.size(); ++i)
    if (p.keys[i] == "/index.html") p.values[i] = {1, 2, 3};
  const pack::OwnedTable broken(std::move(p));
  // "/nothing" misses its three own forms and then fails on the start page. "/" becomes
  // "index.html" and ends at the same corrupt entry.
  EXPECT_FALSE(serve(broken.table(), "/nothing").has_value());
  EXPECT_FALSE(serve(broken.table(), "/").has_value());
  // A damaged start page must not affect files that match by themselves: "/a.txt" is answered by
  // its first form, before the fallback is reached.
  ASSERT_TRUE(serve(broken.table(), "/a.txt").has_value());
  EXPECT_EQ(serve(broken.table(), "/a.txt")->content_type, "text/plain");
}

// Compares serve with serve_by_the_rules over many combined requests, so a shortcut in the packed
// lookup that changes the winner or the type shows up. It runs first on a small table of awkward
// keys, then on the embedded table.
TEST(ServeRules, AddressTableAnswersAsTheRules) {
  auto bytes = [](std::string s) { return std::vector<std::uint8_t>(s.begin(), s.end()); };
  std::vector<pack::InputFile> files;
  // The keys are chosen to compete. "/a", "/a.html" and "/a/index.html" all suit the request "a".
  // "/d/.html" is reached by "d//": one "/" is cut, leaving "d/", and adding ".html" gives
  // "/d/.html". In the same way "d/." reaches "/d/..html". Normalizing turns backslashes into "/",
  // so the key "/x\y.html" must stay unreachable on both sides. Each body contains its own key, so
  // two files never compare equal.
  for (const char* k : {"/index.html", "/a", "/a.html", "/a/index.html", "/b.html", "/c/index.html", "/.html",
                        "/d/.html", "/d/..html", "/d/x.js", "/e.html", "/e/index.html", "/f/index.html",
                        "/g/h.txt.html", "/g/h.txt", "/\xD8\xB1.html", "/sp ace/index.html", "/x\\y.html"})
    files.push_back({k, bytes(std::string("file ") + k)});
  pack::Packed packed = pack::pack(files, {.quality = 1});
  // "a" finds "/a", can't decode it and must go on to "/a.html"; "e" skips "/e.html" and ends at
  // "/e/index.html".
  for (std::size_t i = 0; i < packed.keys.size(); ++i)  // corrupt: each falls through to its next form
    if (packed.keys[i] == "/e.html" || packed.keys[i] == "/a") packed.values[i] = {0xff};
  const pack::OwnedTable owned(std::move(packed));
  std::vector<std::string> requests;
  // Combines 34 bases with 4 leads and 8 tails, 1088 requests in all. Many are odd on purpose,
  // since doubled separators, dots and escapes are where trimming, decoding and normalizing can
  // interact.
  for (std::string base : {"", "/", ".", "..", "a", "b", "c", "d", "e", "f", "g/h.txt", "x", "a.html", "index",
                           "d/.", "d/..", "d/", "d//", "d\\", "d/./", "c/.", "./a", "a/./", "%61", "%D8%B1",
                           "%D8", "sp%20ace", "x\\y", "x/y", "%2Fc%2F", "d%2F.", "a\\.", "/c\\", "g/h"}) {
    for (const char* lead : {"", "/", "//", "\\"})
      for (const char* tail : {"", "/", "//", ".html", "/index.html", "/.", "?q=1", "#f"})
        requests.push_back(std::string(lead) + base + tail);
  }
  for (const auto& request : requests) {
    SCOPED_TRACE("request \"" + request + "\"");
    const auto expected = test::serve_by_the_rules(owned.table(), request);
    const auto got = serve(owned.table(), request);
    // Presence is compared before content, so that neither optional is dereferenced when just one
    // side has an answer.
    ASSERT_EQ(got.has_value(), expected.has_value());
    if (!got) continue;
    EXPECT_EQ(got->content_type, expected->content_type);
    // Compared as strings so that a failure prints the name of the file each side chose rather
    // than a list of byte values.
    EXPECT_EQ(std::string(got->body.begin(), got->body.end()),
              std::string(expected->body.begin(), expected->body.end()));
  }
  // Every file of the fixture site and its route forms, through the generated source.
  const AssetTable embedded = embedded_assets();
  // The new requests are appended to the list above, so the synthetic ones run against the
  // embedded table as well.
  embedded.iterate([&](const Entry& e) {
    for (std::string request : {std::string(e.key), std::string(e.key) + "/"}) {
      // Both suffixes are tried on each key: "/safar/tickets/index.html" adds "/safar/tickets" and
      // "/safar/tickets/index". The size test keeps "/index.html" from being cut to an empty
      // request, while ".html" still gives "/index" from it.
      for (const char* strip : {"/index.html", ".html"})
        if (request.size() > std::strlen(strip) && request.ends_with(strip))
          requests.push_back(request.substr(0, request.size() - std::strlen(strip)));
      requests.push_back(request);
    }
  });
  for (const auto& request : requests) {
    SCOPED_TRACE("embedded request \"" + request + "\"");
    const auto expected = test::serve_by_the_rules(embedded, request);
    const auto got = serve(embedded, request);
    // Stricter than the first loop: the embedded table has a readable start page, so both sides
    // must answer.
    ASSERT_TRUE(got && expected);
    EXPECT_EQ(got->content_type, expected->content_type);
    EXPECT_EQ(got->body, expected->body);
  }
}

// Decoding has two stages that these cases pin together: escapes become bytes, then the resulting
// bytes are checked as UTF-8 and ill-formed parts are replaced.
TEST(ServeRules, PercentDecoding) {
  EXPECT_EQ(percent_decode(""), "");
  EXPECT_EQ(percent_decode("%41%62c"), "Abc");
  EXPECT_EQ(percent_decode("%20"), " ");
  // None of these is an escape: "%zz" has no hex digits, "%4%" has one, and the last "%" has
  // nothing after it. They're copied unchanged rather than rejected.
  EXPECT_EQ(percent_decode("%zz%4%"), "%zz%4%");
  EXPECT_EQ(percent_decode("%D8%B1"), "ر");
  EXPECT_EQ(percent_decode("%F0%9F%98%80"), "\xF0\x9F\x98\x80");
  // Each maximal ill-formed subpart becomes one U+FFFD.
  const std::string R = "\xEF\xBF\xBD";
  EXPECT_EQ(percent_decode("%FF"), R);
  // E2 82 is a valid start of a three-byte character that is cut short by "b", so the two bytes
  // share one replacement and "b" survives.
  EXPECT_EQ(percent_decode("a%E2%82b"), "a" + R + "b");
  // ED may not be followed by A0, so the sequence breaks at once and each of the three bytes is
  // replaced by itself. F4 90 below breaks the same way, as it would lie beyond U+10FFFF.
  EXPECT_EQ(percent_decode("%ED%A0%80"), R + R + R);  // a surrogate
  EXPECT_EQ(percent_decode("%C0%AF"), R + R);          // an overlong form
  EXPECT_EQ(percent_decode("%F4%90%80%80"), R + R + R + R);
  EXPECT_EQ(percent_decode("\xD8"), R);                 // raw bytes are checked too
}

// A normalized key begins with "/" and has no trailing "/" unless it is the root, so an empty path
// becomes "/".
TEST(ServeRules, KeyFormation) {
  EXPECT_EQ(normalize_key(""), "/");
  EXPECT_EQ(normalize_key("/"), "/");
  EXPECT_EQ(normalize_key("index.html"), "/index.html");
  EXPECT_EQ(normalize_key("//a\\\\b///c/"), "/a/b/c");
  // "." is dropped but ".." is kept as an ordinary component: the result is not "/a/c".
  EXPECT_EQ(normalize_key("/a/./b/../c"), "/a/b/../c");
}

// Pins the order in which a type is chosen: the ".svg" extension, then the content's signature,
// then the other extensions, and text/html when nothing matches.
TEST(ServeRules, ContentSniffing) {
  auto bytes = [](std::string s) { return std::vector<std::uint8_t>(s.begin(), s.end()); };
  struct Sniff {
    std::string content;
    std::string type;
  };
  // The s suffix keeps the full length of literals with zero bytes; built from a plain C string,
  // the icon signature would be empty. Literals such as "\x00" "asm" are split because "a" is a
  // hex digit and would otherwise be read as part of the escape.
  const std::vector<Sniff> cases = {
      {"\x89PNG\r\n\x1a\n...."s, "image/png"},
      {"\xFF\xD8\xFF\xE0...."s, "image/jpeg"},
      {"GIF89a...."s, "image/gif"},
      {"RIFF\x10\x00\x00\x00WEBPVP8 "s, "image/webp"},
      {"\x00\x00\x01\x00\x01\x00"s, "image/vnd.microsoft.icon"},
      {"%PDF-1.7\n"s, "application/pdf"},
      {"PK\x03\x04\x14\x00"s, "application/zip"},
      {"\x1F\x8B\x08\x00"s, "application/gzip"},
      {"wOFF\x00\x01\x00\x00"s, "application/font-woff"},
      {"wOF2\x00\x01\x00\x00"s, "application/font-woff"},
      {"\x00" "asm\x01\x00\x00\x00"s, "application/wasm"},
      {"\x00\x00\x00\x18" "ftypmp42\x00\x00\x00\x00"s, "video/mp4"},
      {"\x00\x00\x00\x1C" "ftypavif\x00\x00\x00\x00"s, "image/avif"},
      {"\x1A\x45\xDF\xA3\x01"s, "video/webm"},
      {"OggS\x00\x02"s, "audio/ogg"},
      {"ID3\x04\x00"s, "audio/mpeg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(content_type_for("file.txt", bytes(c.content)), c.type);  // beats the extension
  }
  // ".svg" comes before sniffing.
  EXPECT_EQ(content_type_for("logo.svg", bytes("\x89PNG\r\n\x1a\n"s)), "image/svg+xml");
  // Text is never sniffed: the extension decides.
  const auto text = bytes("<!DOCTYPE html><html></html>");
  // The content looks like HTML throughout, yet "a.css" stays text/css. A name without a dot is
  // itself taken as the extension, so "js" is a script. Matching is case-sensitive, which sends
  // "a.JS" to the default, and "a.woff2" gets it too when its bytes carry no font signature.
  for (auto [path, type] : std::vector<std::pair<std::string, std::string>>{
           {"a.bin", "application/octet-stream"}, {"a.css", "text/css"},       {"a.less", "text/css"},
           {"a.sass", "text/css"},                {"a.styl", "text/css"},      {"a.csv", "text/csv"},
           {"a.html", "text/html"},               {"a.ico", "image/vnd.microsoft.icon"},
           {"a.js", "text/javascript"},           {"a.mjs", "text/javascript"}, {"a.json", "application/json"},
           {"a.jsonld", "application/ld+json"},   {"a.mp4", "video/mp4"},      {"a.rtf", "application/rtf"},
           {"a.txt", "text/plain"},               {"a.webmanifest", "text/html"}, {"a.woff2", "text/html"},
           {"safar/tickets", "text/html"},        {"js", "text/javascript"},   {"", "text/html"},
           {"a.JS", "text/html"}}) {
    EXPECT_EQ(content_type_for(path, text), type) << path;
  }
  // Too short for any signature.
  EXPECT_EQ(content_type_for("a.txt", {}), "text/plain");
  // Two matching letters are not enough content to be taken for a bitmap, so the extension
  // decides.
  EXPECT_EQ(content_type_for("a.txt", bytes("BM")), "text/plain");
}

}  // namespace
}  // namespace kelvaro::assets
