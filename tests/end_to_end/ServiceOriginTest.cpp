#include <string>

#include <gtest/gtest.h>

#include "end_to_end/driver/EndToEndTest.h"

namespace navora::driver {
namespace {

constexpr const char* production = "https://navora.example";

struct Address {
  const char* name;
  const char* text;  // "{port}" is replaced by the service's
};

// The application with various values of NAVORA_URL.
class ServiceOriginTest : public EndToEndTest, public testing::WithParamInterface<Address> {
 protected:
  bool startsApplication() const override { return false; }
  std::string applicationUrl() const override { return {}; }
  ApplicationProcess::Options applicationOptions() const override {
    return {.environment = {{"NAVORA_URL", configured()}}};
  }

  std::string configured() const {
    const std::string url = service().url();
    const auto colon = url.rfind(':') + 1;
    std::string text = GetParam().text;
    if (const auto place = text.find("{port}"); place != std::string::npos)
      text.replace(place, 6, url.substr(colon, url.size() - 1 - colon));
    return text;
  }
};

class RefusedServiceOriginTest : public ServiceOriginTest {};

// The production host does not resolve in tests; the overlay shows that it was requested.
TEST_P(RefusedServiceOriginTest, FallsBackToTheProductionServiceSilently) {
  desktop().openedUrls().clear();
  application().start();
  application().waitForMainWindow();
  widget("label", "Navora is unavailable right now");
  EXPECT_EQ(application().errorText().find("NAVORA_URL"), std::string::npos);
  EXPECT_EQ(application().process().outputText(), "");
  widget("push button", "Open in Browser").press();
  EXPECT_TRUE(desktop().openedUrls().waitForFirst().starts_with(production));
  EXPECT_EQ(describe(serviceClient().requests()), "");
}

INSTANTIATE_TEST_SUITE_P(
    Url, RefusedServiceOriginTest,
    testing::Values(Address{"Empty", ""},
                    Address{"PlainHttpOnAnotherHost", "http://another.example:{port}/"},
                    Address{"PlainHttpOnAnotherLoopbackAddress", "http://127.0.0.2:{port}/"},
                    Address{"NameAndPassword", "http://user:pass@127.0.0.1:{port}/"},
                    Address{"NameAndEmptyPassword", "http://user:@127.0.0.1:{port}/"},
                    Address{"EmptyName", "http://@127.0.0.1:{port}/"},
                    Address{"File", "file://etc/hostname"},
                    Address{"OtherScheme", "ftp://127.0.0.1:{port}/"},
                    Address{"Garbage", "%% \x01 no address \xFF"},
                    Address{"NoScheme", "127.0.0.1:{port}"}, Address{"NoHost", "http://login"}),
    [](const auto& address) { return address.param.name; });

class AcceptedServiceOriginTest : public ServiceOriginTest {};

TEST_P(AcceptedServiceOriginTest, LoadsTheLoginPageOfThatServiceAndTrustsIt) {
  launch();
  EXPECT_EQ(page().evaluate("return location.pathname + location.search + location.hash"),
            "/login");
  // The notification poll sends requests at the same time.
  auto requests = serviceClient().requests();
  std::erase_if(requests, [](const auto& request) { return request.path().starts_with("/api/"); });
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests.front().describe(), "GET /login");
  EXPECT_TRUE(serviceClient().requests("", "/some/path").empty());
  page().evaluate("webkit.messageHandlers.navoraLocale.postMessage({requestedLocale: 'ru'})");
  waitUntil([&] { return hasWidget("frame", "Навора"); }, "the page's message is obeyed");
}

INSTANTIATE_TEST_SUITE_P(
    Url, AcceptedServiceOriginTest,
    testing::Values(Address{"WithPathQueryAndFragment",
                            "http://127.0.0.1:{port}/some/path?query=1#fragment"},
                    Address{"WithoutASlash", "http://localhost:{port}"},
                    Address{"InUpperCase", "HTTP://LOCALHOST:{port}/some/path"}),
    [](const auto& address) { return address.param.name; });

class EncodedOriginTest : public EndToEndTest {
 protected:
  bool startsApplication() const override { return false; }
  std::string applicationUrl() const override { return {}; }
  ApplicationProcess::Options applicationOptions() const override {
    return {.environment = {{"NAVORA_URL", "https://bücher.invalid/path"}}};
  }
};

// The host does not resolve; the overlay shows that it was requested.
TEST_F(EncodedOriginTest, RequestsAHostThatIsNotInAsciiByItsEncodedName) {
  desktop().openedUrls().clear();
  application().start();
  application().waitForMainWindow();
  widget("label", "Navora is unavailable right now");
  widget("push button", "Open in Browser").press();
  EXPECT_TRUE(desktop().openedUrls().waitForFirst().starts_with("https://xn--bcher-kva.invalid/"));
}

class BracketedOriginTest : public EndToEndTest {
 protected:
  ServiceProcess::Options serviceOptions() const override {
    auto options = EndToEndTest::serviceOptions();
    options.arguments = {"--host", "::1"};
    return options;
  }
  // The relay does not support IPv6.
  std::string applicationUrl() const override { return service().controlUrl(); }
};

TEST_F(BracketedOriginTest, LoadsTheLoginPageOfALoopbackAddressInBrackets) {
  EXPECT_EQ(page().evaluate("return location.hostname + location.pathname"), "[::1]/login");
  EXPECT_EQ(page().evaluate("return typeof window.webkit"), "object");
}

}  // namespace
}  // namespace navora::driver
