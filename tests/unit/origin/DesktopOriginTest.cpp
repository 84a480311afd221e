#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "origin/DesktopOrigin.h"

namespace navora {
namespace {

Url url(std::string_view text) {
  const auto parsed = Url::parse(text);
  if (!parsed) {
    ADD_FAILURE() << text << " does not parse";
    return *Url::parse("https://parse-failure.invalid");
  }
  return *parsed;
}

std::string configured(std::string_view text) {
  return DesktopOrigin::configured(text).string();
}

bool isService(std::string_view text) {
  return DesktopOrigin::contains(url(text), DesktopOrigin::production());
}

bool opensExternally(std::string_view text) {
  return DesktopOrigin::canOpenExternally(url(text));
}

constexpr const char* production = "https://navora.example";

TEST(DesktopOrigin, ProductionHasSchemeAndHostOnly) {
  EXPECT_EQ(DesktopOrigin::production().string(), production);
  EXPECT_EQ(DesktopOrigin::production().string().size(), 22U);
  EXPECT_EQ(&DesktopOrigin::production(), &DesktopOrigin::production());
}

TEST(DesktopOriginConfigured, FallsBackToProductionWithoutAValue) {
  EXPECT_EQ(DesktopOrigin::configured(std::nullopt), DesktopOrigin::production());
  EXPECT_EQ(configured(""), production);
}

TEST(DesktopOriginConfigured, KeepsSchemeHostAndPortAsWritten) {
  EXPECT_EQ(configured("HTTP://LOCALHOST:3000/app"), "HTTP://LOCALHOST:3000/");
  EXPECT_EQ(configured("HTTPS://Preview.Example/path?x#y"), "HTTPS://Preview.Example/");
  EXPECT_EQ(configured("https://preview.example"), "https://preview.example/");
  EXPECT_EQ(configured("https://preview.example:0443"), "https://preview.example:0443/");
  EXPECT_EQ(configured("http://127.0.0.1:8878/test?x=1#today"), "http://127.0.0.1:8878/");
}

TEST(DesktopOriginConfigured, KeepsAnExplicitDefaultPortThatIsStillTheSameOrigin) {
  EXPECT_EQ(configured("https://preview.example:443/a"), "https://preview.example:443/");
  EXPECT_TRUE(DesktopOrigin::contains(url("https://preview.example/"),
                                      url(configured("https://preview.example:443/a"))));
}

TEST(DesktopOriginConfigured, AcceptsPlainHttpOnThisMachineOnly) {
  EXPECT_EQ(configured("http://[::1]:8080/"), "http://[::1]:8080/");
  EXPECT_EQ(configured("http://localhost"), "http://localhost/");
  EXPECT_EQ(configured("http://127.0.0.1"), "http://127.0.0.1/");
  for (const std::string text :
       {"http://192.168.1.5/", "http://remote.example/", "http://127.0.0.2/", "http://localhost./",
        "http://localhost.evil.example/", "http://0.0.0.0/", "http://[::2]/",
        "http://[0:0:0:0:0:0:0:1]/", "http://127.1/", "http://2130706433/", "http://%6Cocalhost/",
        "http://localhost%00/", "http://LOCALHOST\xC2\xAD/"}) {
    EXPECT_EQ(configured(text), production) << text;
  }
}

TEST(DesktopOriginConfigured, RejectsCredentialsEvenEmptyOnes) {
  for (const std::string text :
       {"https://user:pass@remote.example", "https://user:@host", "https://user@host",
        "https://@host", "https://:@host", "http://localhost@evil.example/",
        "http://user@localhost/", "https://navora.example\\@evil.example/"}) {
    EXPECT_EQ(configured(text), production) << text;
  }
}

TEST(DesktopOriginConfigured, RejectsUrlsWithoutAHostOrWithAnotherScheme) {
  for (const std::string text :
       {"file:///tmp/index.html", "ftp://host/", "https:///path", "https://", "https:host",
        "https://:443/", "//host/", "host", "/path", "localhost:3000", "mailto:a@b",
        "javascript:alert(1)", "data:text/html,x", "wss://host/"}) {
    EXPECT_EQ(configured(text), production) << text;
  }
}

TEST(DesktopOriginConfigured, RejectsTextThatIsNotAUrl) {
  for (const std::string text :
       {" https://host/", "\nhttps://host/", "https://host:65536/", "https://host:+80/",
        "https://host:99999999999999999999/", "https://[::1/", "https://a@b@c/", "\xFF\xFE",
        "ht\ttps://host/", "https\\://host/"}) {
    EXPECT_EQ(configured(text), production) << text;
  }
}

TEST(DesktopOriginConfigured, EncodesAHostThatIsNotInAscii) {
  std::vector<std::string> asked;
  const auto encode = [&](const std::string& host) {
    asked.push_back(host);
    return host == "bücher.example" ? std::optional<std::string>("xn--bcher-kva.example")
                                    : std::nullopt;
  };
  const auto encoded = [&](std::string_view text) {
    return DesktopOrigin::configured(text, encode).string();
  };
  EXPECT_EQ(encoded("https://bücher.example:8443/path"), "https://xn--bcher-kva.example:8443/");
  EXPECT_EQ(encoded("https://b%C3%BCcher.example"), "https://xn--bcher-kva.example/");
  EXPECT_EQ(asked, (std::vector<std::string>{"bücher.example", "bücher.example"}));
  // What cannot be encoded, is not UTF-8 or may not be served falls back.
  EXPECT_EQ(encoded("https://müll.example"), production);
  EXPECT_EQ(encoded("https://b%FCcher.example"), production);
  EXPECT_EQ(encoded("http://bücher.example"), production);
  EXPECT_EQ(asked.size(), 3U);
  EXPECT_EQ(encoded("https://navora.example:444/a"), "https://navora.example:444/");
  EXPECT_EQ(DesktopOrigin::configured(std::nullopt, encode).string(), production);
  EXPECT_EQ(asked.size(), 3U);
}

TEST(DesktopOriginConfigured, RejectsAnEncodedHostThatIsNone) {
  const auto encode = [](const std::string&) { return std::optional<std::string>("a/b"); };
  EXPECT_EQ(DesktopOrigin::configured("https://bücher.example", encode).string(), production);
}

TEST(DesktopOriginConfigured, AcceptsAVeryLongPath) {
  const std::string path(1'000'000, 'x');
  EXPECT_EQ(configured("https://host/" + path), "https://host/");
  EXPECT_EQ(configured(path), production);
}

TEST(DesktopOriginContains, ComparesTheEffectivePort) {
  EXPECT_TRUE(isService("https://navora.example:443/login"));
  EXPECT_TRUE(isService("https://navora.example:/login"));
  EXPECT_FALSE(isService("https://navora.example:444/"));
  EXPECT_FALSE(isService("https://navora.example:80/"));
  EXPECT_FALSE(isService("https://navora.example:0/"));
  EXPECT_FALSE(isService("http://navora.example/"));
  EXPECT_FALSE(isService("http://navora.example:443/"));
}

TEST(DesktopOriginContains, UsesPort80ForEverySchemeButHttps) {
  EXPECT_TRUE(DesktopOrigin::contains(url("ftp://host/"), url("ftp://host:80/")));
  EXPECT_FALSE(DesktopOrigin::contains(url("ftp://host/"), url("ftp://host:21/")));
  EXPECT_TRUE(DesktopOrigin::contains(url("//host/"), url("//host:80/")));
  EXPECT_TRUE(DesktopOrigin::contains(url("HTTPS://host/"), url("https://host:443/")));
}

TEST(DesktopOriginContains, IgnoresPathQueryAndLetterCase) {
  EXPECT_TRUE(isService("https://navora.example"));
  EXPECT_TRUE(isService("HTTPS://NAVORA.EXAMPLE/any/path?x=https://evil.example#y"));
}

TEST(DesktopOriginContains, ComparesTheWholeHost) {
  for (const std::string text :
       {"https://navora.example.remote.example/", "https://evilnavora.example/",
        "https://www.navora.example/", "https://navora.example./", "https://navora.exampl/",
        "https://navora%2Eexample/", "https://%6Eavora.example/", "https://navora.example%00/",
        "https://navora.example%09/", "https://navora.example\t/", "https://navora.example /",
        "https://n\xD0\xB0vora.example/",
        "https://navora\xE3\x80\x82"
        "example/",
        "https://navora.example\\.evil.example/", "https://evil.example/navora.example",
        "https://evil.example#navora.example", "https://evil.example?navora.example",
        "https://[::1]/", "https://tolvin.example/"}) {
    EXPECT_FALSE(isService(text)) << text;
  }
}

TEST(DesktopOriginContains, RejectsCredentialsOfTheUrlButNotOfTheOrigin) {
  for (const std::string text :
       {"https://navora.example@evil.example/", "https://evil.example@navora.example/",
        "https://@navora.example/", "https://:@navora.example/", "https://user:@navora.example/",
        "https://evil.example\\@navora.example/", "https://evil.example%2F@navora.example/"}) {
    EXPECT_FALSE(isService(text)) << text;
  }
  EXPECT_TRUE(DesktopOrigin::contains(url("https://host/"), url("https://user@host/")));
}

TEST(DesktopOriginContains, TreatsTwoMissingSchemesOrHostsAsEqual) {
  EXPECT_TRUE(DesktopOrigin::contains(url("/a"), url("b")));
  EXPECT_TRUE(DesktopOrigin::contains(url("mailto:a@b"), url("mailto:c@d")));
  EXPECT_FALSE(DesktopOrigin::contains(url("//host/"), url("http://host/")));
  EXPECT_FALSE(DesktopOrigin::contains(url("https:/a"), url("https://host/a")));
  EXPECT_FALSE(DesktopOrigin::contains(url("https:/a"), url("https:///a")));
}

TEST(DesktopOriginContains, DoesNotUnwrapSchemesThatContainAUrl) {
  for (const std::string text :
       {"blob:https://navora.example/1", "view-source:https://navora.example/",
        "javascript://navora.example/%0Aalert(1)", "wss://navora.example/", "data:text/html,x",
        "about:blank", "file://navora.example/"}) {
    EXPECT_FALSE(isService(text)) << text;
  }
}

TEST(DesktopOriginCanOpenExternally, AllowsWebMailAndTelephoneLinks) {
  for (const std::string text :
       {"https://remote.example/", "http://remote.example", "HTTPS://REMOTE.EXAMPLE", "TEL:+1",
        "mailto:someone@remote.example", "Mailto:?subject=x", "https://[::1]/"}) {
    EXPECT_TRUE(opensExternally(text)) << text;
  }
}

TEST(DesktopOriginCanOpenExternally, RejectsWebLinksWithoutAHost) {
  EXPECT_FALSE(opensExternally("https:/path"));
  EXPECT_FALSE(opensExternally("https:path"));
  EXPECT_FALSE(opensExternally("http:"));
}

TEST(DesktopOriginCanOpenExternally, RejectsCredentialsAndOtherSchemes) {
  for (const std::string text :
       {"https://user@remote.example/", "https://@remote.example/", "https://u:p@remote.example/",
        "javascript:alert(1)", "JavaScript:alert(1)", "file:///tmp/data", "data:text/html,test",
        "custom:payload", "//remote.example/", "relative", "ftp://remote.example/", "sms:+1",
        "httpsx://remote.example/", "vbscript:x", "facetime:+1"}) {
    EXPECT_FALSE(opensExternally(text)) << text;
  }
}

TEST(DesktopOriginSelfTest, PrintsItsResultAndReturns) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  DesktopOrigin::selfTest();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "PASS: desktop navigation policy (17 checks)\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace navora
