#include <gtest/gtest.h>

#include "support/Url.h"

namespace navora {
namespace {

std::string textOf(std::string_view text) {
  const auto url = Url::parse(text);
  return url ? url->string() : "(refused)";
}

Url parsed(std::string_view text) {
  const auto url = Url::parse(text);
  if (!url) {
    ADD_FAILURE() << text << " does not parse";
    return *Url::parse("https://parse-failure.invalid");
  }
  return *url;
}

TEST(Url, SplitsAllParts) {
  const UrlComponents expected = {"https", "user",   "pass:word", "Host.example",
                                  "08080", "/a//b/", "x=1?2",     "top/?"};
  const Url url = parsed("https://user:pass:word@Host.example:08080/a//b/?x=1?2#top/?");
  EXPECT_EQ(url.components(), expected);
  EXPECT_EQ(url.port(), 8080);
}

TEST(Url, KeepsLegalTextExactlyAsWritten) {
  for (const std::string text :
       {"HTTP://LOCALHOST:3000/app", "https://h", "https://h/", "https://h:443/%7e%2F/./..//",
        "mailto:a@b", "tel:+1", "data:text/html,test", "../a", "?", "#", "//h/p", "file:///tmp",
        "x:", "https://h/;a=b,c!$&'()*+-._~:@", "https://h:/"}) {
    EXPECT_EQ(textOf(text), text);
  }
}

TEST(Url, DistinguishesMissingAndEmptyParts) {
  EXPECT_EQ(parsed("https://h/").user(), std::nullopt);
  EXPECT_EQ(parsed("https://@h/").user(), "");
  EXPECT_EQ(parsed("https://@h/").password(), std::nullopt);
  EXPECT_EQ(parsed("https://user@h").password(), std::nullopt);
  EXPECT_EQ(parsed("https://user:@h").user(), "user");
  EXPECT_EQ(parsed("https://user:@h").password(), "");
  EXPECT_EQ(parsed("https://:@h").user(), "");
  EXPECT_EQ(parsed("http:///x").host(), "");
  EXPECT_EQ(parsed("http:/x").host(), std::nullopt);
  EXPECT_EQ(parsed("mailto:a@b").host(), std::nullopt);
  EXPECT_EQ(parsed("mailto:a@b").user(), std::nullopt);
  EXPECT_EQ(parsed("https://h/").query(), std::nullopt);
  EXPECT_EQ(parsed("https://h/?").query(), "");
  EXPECT_EQ(parsed("https://h/").fragment(), std::nullopt);
  EXPECT_EQ(parsed("https://h/?#").fragment(), "");
  EXPECT_EQ(parsed("/a").scheme(), std::nullopt);
}

TEST(Url, ReportsAnIpv6HostWithoutBrackets) {
  EXPECT_EQ(parsed("http://[::1]:8080/").host(), "::1");
  EXPECT_EQ(parsed("http://[::1]:8080/").port(), 8080);
  EXPECT_EQ(parsed("http://user@[2001:DB8::ff]").host(), "2001:DB8::ff");
  EXPECT_EQ(parsed("http://[v1.a]/").host(), "[v1.a]");
}

TEST(Url, RejectsHostsThatOnlyResembleIpv6) {
  for (const std::string text :
       {"http://[::1", "http://[]/", "http://[localhost]/", "http://[::1]x/", "http://[::1]:80:90/",
        "http://::1/", "http://[fe80::1%25eth0]/", "http://[::1::2]/"}) {
    EXPECT_EQ(textOf(text), "(refused)") << text;
  }
}

TEST(Url, AcceptsPortsInRangeOnly) {
  EXPECT_EQ(parsed("http://h:0/").port(), 0);
  EXPECT_EQ(parsed("http://h:65535/").port(), 65535);
  EXPECT_EQ(parsed("http://h:0000000000000000000080/").port(), 80);
  EXPECT_EQ(parsed("http://h:/").port(), std::nullopt);
  EXPECT_EQ(parsed("http://h/").port(), std::nullopt);
  for (const std::string port : {"65536", "99999999999999999999999", "+80", "-1", "80a", "0x50",
                                 " 80", "80 ", "8%30", "\xD9\xA8"}) {
    EXPECT_EQ(textOf("http://h:" + port + "/"), "(refused)") << port;
  }
}

TEST(Url, EncodesIllegalCharacters) {
  EXPECT_EQ(textOf("https://h/a b\"<>\\^`{|}[]"),
            "https://h/a%20b%22%3C%3E%5C%5E%60%7B%7C%7D%5B%5D");
  EXPECT_EQ(textOf("https://h/\t\r\n\x7F"), "https://h/%09%0D%0A%7F");
  EXPECT_EQ(textOf("https://h/\xC3\xA9?\xE6\x97\xA5#\xF0\x9F\x98\x80"),
            "https://h/%C3%A9?%E6%97%A5#%F0%9F%98%80");
  EXPECT_EQ(textOf("https://h/?a[]={}#[x]#y"), "https://h/?a%5B%5D=%7B%7D#%5Bx%5D%23y");
  EXPECT_EQ(textOf(std::string("https://h/\0x", 12)), "https://h/%00x");
}

TEST(Url, EncodesAPercentSignWithoutTwoDigits) {
  EXPECT_EQ(textOf("https://h/%"), "https://h/%25");
  EXPECT_EQ(textOf("https://h/%4"), "https://h/%254");
  EXPECT_EQ(textOf("https://h/%4g%zz%%41"), "https://h/%254g%25zz%25%41");
  EXPECT_EQ(textOf("https://h%/"), "https://h%25/");
  EXPECT_EQ(textOf("https://h/%4?1"), "https://h/%254?1");
}

TEST(Url, RemembersTheTextThatWasParsed) {
  const std::string text = "https://remote.example/a[]=1|2?p=100%#/#room";
  EXPECT_EQ(parsed(text).textAsParsed(), text);
  EXPECT_EQ(parsed(text).string(), "https://remote.example/a%5B%5D=1%7C2?p=100%25#/%23room");
  EXPECT_EQ(parsed(text), parsed(parsed(text).string()));
}

TEST(Url, RejectsTextThatIsNotAUrl) {
  for (const std::string_view text :
       {"", "\xFF", "https://h/\xC3", "https://h/\xC0\xAF", "https://h/\xED\xA0\x80", "1a:b", ":",
        "://h", " https://h/", "\thttps://h/", "ht\ntps://h/", "https\t://h/", "https://a@b@c/"}) {
    EXPECT_EQ(textOf(text), "(refused)") << text;
  }
}

TEST(Url, NeverTreatsABackslashAsASlash) {
  const Url user = parsed("https://navora.example\\@evil.example/");
  EXPECT_EQ(user.host(), "evil.example");
  EXPECT_EQ(user.user(), "navora.example%5C");
  EXPECT_EQ(parsed("https://evil.example\\.navora.example/").host(),
            "evil.example%5C.navora.example");
  EXPECT_EQ(parsed("https:\\\\navora.example/").host(), std::nullopt);
}

TEST(Url, FindsCredentialsOnlyBeforeThePath) {
  EXPECT_EQ(parsed("https://navora.example@evil.example/").host(), "evil.example");
  EXPECT_EQ(parsed("https://navora.example:443@evil.example/").host(), "evil.example");
  EXPECT_EQ(parsed("https://evil.example/@navora.example").host(), "evil.example");
  EXPECT_EQ(parsed("https://evil.example?@navora.example").host(), "evil.example");
  EXPECT_EQ(parsed("https://evil.example#@navora.example").host(), "evil.example");
  EXPECT_EQ(parsed("https://evil.example%2F@navora.example/").user(), "evil.example%2F");
}

TEST(Url, ParsesVeryLongTexts) {
  const std::string longText(3'000'000, 'a');
  EXPECT_EQ(parsed("https://h/" + longText).path().size(), longText.size() + 1);
  EXPECT_EQ(parsed("https://" + longText).host()->size(), longText.size());
  const std::string slashes(1'000'000, '/');
  EXPECT_EQ(parsed("https://h" + slashes).path(), slashes);
}

TEST(Url, CopiesShareTheirTextAndOutliveEachOther) {
  std::optional<Url> original = Url::parse("https://h/a");
  const Url copy = *original;
  const Url moved = std::move(*original);
  EXPECT_EQ(*original, copy);
  original.reset();
  EXPECT_EQ(copy.host(), "h");
  EXPECT_EQ(moved, copy);
}

TEST(Url, ComparesAsText) {
  EXPECT_EQ(parsed("https://h/%7E"), parsed("https://h/%7E"));
  EXPECT_FALSE(parsed("https://h") == parsed("https://h/"));
  EXPECT_FALSE(parsed("https://h/%7E") == parsed("https://h/~"));
  EXPECT_FALSE(parsed("https://H/") == parsed("https://h/"));
}

TEST(UrlFromComponents, RebuildsASplitUrl) {
  for (const std::string text :
       {"HTTPS://u:p@[::1]:0443/a?b#c", "https://@h", "https://u:@h/", "file:///tmp", "mailto:a@b",
        "http://h?", "http://h#", "//h", "a/b", "http://[v1.a:b]/", "http://:80"}) {
    const Url url = parsed(text);
    EXPECT_EQ(Url::fromComponents(url.components()), url) << text;
  }
}

TEST(UrlFromComponents, EncodesIllegalCharacters) {
  UrlComponents parts = parsed("https://h").components();
  parts.path = "/a b%";
  parts.query = "[x]";
  parts.fragment = "a#b";
  EXPECT_EQ(Url::fromComponents(parts), Url::parse("https://h/a%20b%25?%5Bx%5D#a%23b"));
}

TEST(UrlFromComponents, RejectsPartsThatWouldParseAsOthers) {
  const UrlComponents whole = parsed("https://h/p").components();
  const auto with = [&](auto change) {
    UrlComponents parts = whole;
    change(parts);
    return Url::fromComponents(parts);
  };
  EXPECT_TRUE(with([](UrlComponents&) {}));
  EXPECT_FALSE(with([](UrlComponents& parts) { parts.path = "/a?b"; }));
  EXPECT_FALSE(with([](UrlComponents& parts) { parts.path = "/a#b"; }));
  EXPECT_FALSE(with([](UrlComponents& parts) { parts.path = "relative"; }));
  EXPECT_FALSE(with([](UrlComponents& parts) { parts.query = "a#b"; }));
  EXPECT_FALSE(with([](UrlComponents& parts) { parts.host = "h/evil"; }));
  EXPECT_FALSE(with([](UrlComponents& parts) { parts.host = "u@h"; }));
  EXPECT_FALSE(with([](UrlComponents& parts) { parts.host = "h:80"; }));
  EXPECT_FALSE(with([](UrlComponents& parts) { parts.host = "[::1]"; }));
  EXPECT_FALSE(with([](UrlComponents& parts) {
    parts.host = std::nullopt;
    parts.path = "//h";
  }));
  EXPECT_FALSE(with([](UrlComponents& parts) {
    parts.host = std::nullopt;
    parts.port = "80";
  }));
  EXPECT_FALSE(with([](UrlComponents& parts) { parts.user = "a:b"; }));
  EXPECT_FALSE(with([](UrlComponents& parts) { parts.user = "a@b"; }));
  EXPECT_FALSE(with([](UrlComponents& parts) { parts.password = "secret"; }));
  EXPECT_FALSE(with([](UrlComponents& parts) { parts.port = ""; }));
  EXPECT_FALSE(with([](UrlComponents& parts) { parts.port = "65536"; }));
  EXPECT_FALSE(with([](UrlComponents& parts) { parts.port = "80/x"; }));
  EXPECT_FALSE(with([](UrlComponents& parts) { parts.scheme = "1x"; }));
  EXPECT_FALSE(with([](UrlComponents& parts) { parts.scheme = ""; }));
  EXPECT_TRUE(with([](UrlComponents& parts) { parts.path = "/\xFF"; }).has_value());
  EXPECT_FALSE(Url::fromComponents({}));
}

TEST(UrlAppendingPathComponent, InsertsExactlyOneSlash) {
  EXPECT_EQ(parsed("https://h").appendingPathComponent("login").string(), "https://h/login");
  EXPECT_EQ(parsed("https://h/").appendingPathComponent("login").string(), "https://h/login");
  EXPECT_EQ(parsed("https://h/a").appendingPathComponent("b").string(), "https://h/a/b");
  EXPECT_EQ(parsed("https://h/a/").appendingPathComponent("b").string(), "https://h/a/b");
  EXPECT_EQ(parsed("https://h/a").appendingPathComponent("").string(), "https://h/a/");
}

TEST(UrlAppendingPathComponent, DropsQueryAndFragment) {
  EXPECT_EQ(parsed("https://u:p@[::1]:1/a?b#c").appendingPathComponent("d").string(),
            "https://u:p@[::1]:1/a/d");
  EXPECT_EQ(parsed("?q").appendingPathComponent("d").string(), "/d");
}

TEST(UrlAppendingPathComponent, EncodesTheComponentAsOneSegment) {
  EXPECT_EQ(parsed("https://h").appendingPathComponent("/a?b#c%41 \xC3\xA9\xFF").string(),
            "https://h/%2Fa%3Fb%23c%2541%20%C3%A9%FF");
  EXPECT_EQ(parsed("https://h:/").appendingPathComponent("a:b").string(), "https://h/a:b");
}

}  // namespace
}  // namespace navora
