#include <gmock/gmock.h>

#include "hosts/linux/installation/UpdateAddress.h"

namespace navora {
namespace {

bool isAccepted(std::string_view text) {
  const auto url = Url::parse(text);
  return url && isUpdateAddress(*url);
}

TEST(UpdateAddressTest, AcceptsHttpsAndHttpOnLoopback) {
  EXPECT_TRUE(isAccepted("https://updates.example/appcast.xml"));
  EXPECT_TRUE(isAccepted("https://updates.example:8443/a"));
  EXPECT_TRUE(isAccepted("http://localhost:8080/a"));
  EXPECT_TRUE(isAccepted("http://127.0.0.1/a"));
  EXPECT_TRUE(isAccepted("http://[::1]:8080/a"));
}

TEST(UpdateAddressTest, RefusesOtherAddresses) {
  for (const auto* text :
       {"http://updates.example/a", "http://localhost.example/a", "http://127.0.0.1.example/a",
        "http://localhost@updates.example/a", "https://user@updates.example/a",
        "https://user:word@updates.example/a", "http://user@localhost/a", "https:///a",
        "https:updates.example", "file:///etc/passwd", "ftp://updates.example/a",
        "data:text/plain,a", "javascript:1", "/a", "//updates.example/a"}) {
    EXPECT_FALSE(isAccepted(text)) << text;
  }
}

}  // namespace
}  // namespace navora
