#include <string>

#include "origin/DesktopOrigin.h"
#include "support/FatalError.h"
#include "support/SelfTest.h"

namespace navora {
namespace {

Url literal(std::string_view text) {
  const auto url = Url::parse(text);
  if (!url) fatalError("A self-test URL does not parse", "DesktopOrigin", __LINE__);
  return *url;
}

void checkConfiguration(SelfTest& test) {
  const Url& production = DesktopOrigin::production();
  test.check(DesktopOrigin::configured(std::nullopt) == production, "default origin");
  test.check(DesktopOrigin::configured("http://remote.example") == production,
             "reject plaintext remote origin");
  test.check(DesktopOrigin::configured("https://user:pass@remote.example") == production,
             "reject URL credentials");
  test.check(DesktopOrigin::configured("file:///tmp/index.html") == production,
             "reject local file origin");
  test.check(DesktopOrigin::configured("http://127.0.0.1:8878/test?x=1#today").string() ==
                 "http://127.0.0.1:8878/",
             "loopback configuration normalized");
  test.check(DesktopOrigin::configured("https://preview.example/path").string() ==
                 "https://preview.example/",
             "explicit HTTPS configuration");
}

void checkContainment(SelfTest& test) {
  const auto contains = [](std::string_view url) {
    return DesktopOrigin::contains(literal(url), DesktopOrigin::production());
  };
  test.check(contains("https://navora.example:443/login"), "same-origin login");
  test.check(!contains("https://navora.example.remote.example/"), "reject host suffix");
  test.check(!contains("https://navora.example:444/"), "reject changed port");
  test.check(!contains("http://navora.example/"), "reject scheme downgrade");
  test.check(!contains("https://tolvin.example/"), "legacy host is a different origin");
}

void checkExternalLinks(SelfTest& test) {
  for (const std::string link :
       {"javascript:alert(1)", "file:///tmp/data", "data:text/html,test", "custom:payload"}) {
    test.check(!DesktopOrigin::canOpenExternally(literal(link)), "reject external scheme " + link);
  }
  test.check(DesktopOrigin::canOpenExternally(literal("https://remote.example/page")),
             "allow external web link");
  test.check(DesktopOrigin::canOpenExternally(literal("mailto:someone@remote.example")),
             "allow mail link");
}

}  // namespace

void DesktopOrigin::selfTest() {
  SelfTest test;
  checkConfiguration(test);
  checkContainment(test);
  checkExternalLinks(test);
  SelfTest::pass("desktop navigation policy (" + std::to_string(test.count()) + " checks)");
}

}  // namespace navora
