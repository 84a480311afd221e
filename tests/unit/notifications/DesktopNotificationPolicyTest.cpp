#include <chrono>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "fakes/TestUrl.h"
#include "notifications/DesktopNotificationPolicy.h"
#include "origin/DesktopOrigin.h"
#include "support/Calendar.h"

namespace navora {
namespace {

using Policy = DesktopNotificationPolicy;
using Channels = std::map<std::string, std::string>;

bool same(const char* a, const char* b) {
  return Policy::sameOrigin(testUrl(a), testUrl(b));
}

TEST(DesktopNotificationPolicyOrigin, ComparesSchemeHostAndEffectivePort) {
  EXPECT_TRUE(same("https://navora.example/a?b#c", "https://navora.example"));
  EXPECT_TRUE(same("HTTPS://Navora.Example", "https://navora.example:443"));
  EXPECT_TRUE(same("http://localhost", "http://localhost:80/x"));
  EXPECT_TRUE(same("custom://h", "custom://h:80"));
  EXPECT_FALSE(same("http://navora.example", "https://navora.example"));
  EXPECT_FALSE(same("https://navora.example:80", "https://navora.example"));
  EXPECT_FALSE(same("https://navora.example.remote.example", "https://navora.example"));
  EXPECT_FALSE(same("https://navora.example", "https://app.navora.example"));
}

TEST(DesktopNotificationPolicyOrigin, ComparesAbsentPartsAsEqual) {
  EXPECT_TRUE(same("/a", "/b"));
  EXPECT_TRUE(same("data:x", "data:y"));
  EXPECT_FALSE(same("/a", "https://navora.example"));
  EXPECT_FALSE(same("https://navora.example", "//navora.example"));
}

TEST(DesktopNotificationPolicyOrigin, RejectsCredentialsOfTheFirstOnly) {
  EXPECT_FALSE(same("https://user@navora.example", "https://navora.example"));
  EXPECT_FALSE(same("https://user:word@navora.example", "https://navora.example"));
  EXPECT_FALSE(same("https://:word@navora.example", "https://navora.example"));
  EXPECT_TRUE(same("https://navora.example", "https://user:word@navora.example"));
}

TEST(DesktopNotificationPolicyOrigin, AgreesWithDesktopOriginOnEveryPairOfHardCases) {
  constexpr const char* texts[] = {"https://navora.example",
                                   "https://navora.example/",
                                   "HTTPS://NAVORA.example:443/a?b#c",
                                   "https://navora.example:/",
                                   "https://navora.example:0/",
                                   "https://navora.example:80/",
                                   "https://navora.example:444/",
                                   "http://navora.example/",
                                   "http://navora.example:443/",
                                   "https://navora.example./",
                                   "https://navora.example.evil.example/",
                                   "https://evilnavora.example/",
                                   "https://www.navora.example/",
                                   "https://navora%2Eexample/",
                                   "https://navora.example%00/",
                                   "https://n\xD0\xB0vora.example/",
                                   "https://user@navora.example/",
                                   "https://@navora.example/",
                                   "https://:@navora.example/",
                                   "https://user:word@navora.example/",
                                   "https://evil.example/navora.example",
                                   "https://evil.example#navora.example",
                                   "https://[::1]/",
                                   "https://[::1]:443/",
                                   "http://[::1]/",
                                   "http://localhost/",
                                   "http://localhost:80/",
                                   "http://127.0.0.1:8080/",
                                   "wss://navora.example/",
                                   "ftp://navora.example:80/",
                                   "custom://navora.example/",
                                   "custom:payload",
                                   "data:text/html,x",
                                   "about:blank",
                                   "file:///tmp/index.html",
                                   "//navora.example/",
                                   "/path"};
  std::vector<Url> urls;
  for (const char* text : texts)
    urls.push_back(testUrl(text));
  int contained = 0;
  for (const Url& candidate : urls) {
    for (const Url& origin : urls) {
      EXPECT_EQ(Policy::sameOrigin(candidate, origin), DesktopOrigin::contains(candidate, origin))
          << candidate.string() << " in " << origin.string();
      if (DesktopOrigin::contains(candidate, origin)) ++contained;
    }
  }
  // Each of the 33 URLs without credentials contains itself; most other pairs differ.
  EXPECT_GT(contained, 33);
  EXPECT_LT(contained, 200);
}

// 2026-01-15 00:00 UTC.
constexpr double midnight = 1768435200;

bool quietAt(std::string_view range, int hour, int minute, std::string_view zone = "UTC",
             double second = 0) {
  return Policy::isQuiet(
      range, dateFromSecondsSince1970(midnight + hour * 3600 + minute * 60 + second), zone);
}

bool isAlwaysQuiet(std::string_view range) {
  for (int minute = 0; minute < 24 * 60; ++minute) {
    if (!quietAt(range, 0, minute)) return false;
  }
  return true;
}

TEST(DesktopNotificationPolicyQuiet, IsNeverQuietWhenOff) {
  EXPECT_FALSE(quietAt("off", 3, 0));
  EXPECT_FALSE(quietAt("off", 3, 0, "Nowhere/At_All"));
}

TEST(DesktopNotificationPolicyQuiet, IncludesTheStartMinuteAndExcludesTheEndMinute) {
  EXPECT_FALSE(quietAt("09:00-17:30", 8, 59, "UTC", 59.9));
  EXPECT_TRUE(quietAt("09:00-17:30", 9, 0));
  EXPECT_TRUE(quietAt("09:00-17:30", 17, 29, "UTC", 59.9));
  EXPECT_FALSE(quietAt("09:00-17:30", 17, 30));
}

TEST(DesktopNotificationPolicyQuiet, WrapsOverMidnight) {
  EXPECT_TRUE(quietAt("22:00-07:00", 23, 30));
  EXPECT_TRUE(quietAt("22:00-07:00", 22, 0));
  EXPECT_TRUE(quietAt("22:00-07:00", 6, 59));
  EXPECT_FALSE(quietAt("22:00-07:00", 7, 0));
  EXPECT_FALSE(quietAt("22:00-07:00", 21, 59));
}

TEST(DesktopNotificationPolicyQuiet, IsNeverQuietInAnEmptyWindow) {
  for (int minute = 0; minute < 24 * 60; ++minute)
    EXPECT_FALSE(quietAt("09:00-09:00", 0, minute)) << minute;
}

TEST(DesktopNotificationPolicyQuiet, IsQuietForAnInvalidRange) {
  for (const char* range : {"",
                            "Off",
                            " off",
                            "9:00-17:00",
                            "09:0-17:00",
                            "24:00-07:00",
                            "08:60-09:00",
                            "08:00",
                            "08:00-",
                            "-08:00",
                            "08:00-09:00-",
                            "08:00-09:00-10:00",
                            "08:00 - 09:00",
                            "08.00-09.00",
                            "08:00:00-09:00:00",
                            "aa:bb-cc:dd",
                            "0x:00-09:00",
                            "08:00-٠٩:00",
                            "08 :00-09:00",
                            "++:00-09:00",
                            "+:00-09:00"})
    EXPECT_TRUE(isAlwaysQuiet(range)) << range;
}

TEST(DesktopNotificationPolicyQuiet, AcceptsASignAsTheIntegerParserDoes) {
  EXPECT_TRUE(quietAt("+7:00-+8:+5", 7, 0));
  EXPECT_TRUE(quietAt("+7:00-+8:+5", 8, 4));
  EXPECT_FALSE(quietAt("+7:00-+8:+5", 8, 5));
}

TEST(DesktopNotificationPolicyQuiet, IsQuietInAnUnknownTimeZone) {
  for (const char* zone : {"", "Nowhere/At_All", "europe/berlin", "Europe/Berlin ", "+03:00"})
    EXPECT_TRUE(quietAt("08:00-17:00", 20, 0, zone)) << zone;
}

TEST(DesktopNotificationPolicyQuiet, IsQuietAtATimeOutsideTheCalendar) {
  for (const double seconds :
       {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(), 1e30})
    EXPECT_TRUE(Policy::isQuiet("08:00-17:00", dateFromSecondsSince1970(seconds), "UTC"));
}

TEST(DesktopNotificationPolicyQuiet, UsesTheLocalTimeOfTheZone) {
  // 12:00 UTC is 21:00 in Tokyo, 07:00 in New York and 17:45 in Kathmandu.
  EXPECT_TRUE(quietAt("20:00-22:00", 12, 0, "Asia/Tokyo"));
  EXPECT_TRUE(quietAt("07:00-07:01", 12, 0, "America/New_York"));
  EXPECT_TRUE(quietAt("17:45-17:46", 12, 0, "Asia/Kathmandu"));
  EXPECT_FALSE(quietAt("20:00-22:00", 12, 0, "UTC"));
}

// The zone's offset from UTC in 2026, computed independently of the calendar under test.
struct Zone {
  const char* name;
  int standardMinutes;
  int summerMinutes;
  // Seconds since 1970 in UTC.
  double summerBegins;
  double summerEnds;

  int minuteOfDay(double time) const {
    const bool summer = summerBegins < summerEnds ? time >= summerBegins && time < summerEnds
                                                  : time >= summerBegins || time < summerEnds;
    const int offset = summer ? summerMinutes : standardMinutes;
    const auto minutes = static_cast<long long>(time / 60) + offset;
    return static_cast<int>((minutes % 1440 + 1440) % 1440);
  }
};

// Clock changes in 2026: Berlin 29 March and 25 October at 01:00 UTC; New York 8 March 07:00 UTC
// and 1 November 06:00 UTC; Lord Howe Island 3 October 15:30 UTC and 4 April 15:00 UTC, by half an
// hour; Kathmandu has none.
constexpr Zone zones[] = {{"Europe/Berlin", 60, 120, 1774746000, 1792890000},
                          {"America/New_York", -300, -240, 1772953200, 1793512800},
                          {"Australia/Lord_Howe", 630, 660, 1791041400, 1775314800},
                          {"Asia/Kathmandu", 345, 345, 0, 0}};

TEST(DesktopNotificationPolicyQuiet, FollowsDaylightSavingThroughAYear) {
  constexpr double newYear = 1767225600;  // 2026-01-01 00:00 UTC
  constexpr int start = 22 * 60;
  constexpr int end = 2 * 60 + 30;
  for (const Zone& zone : zones) {
    for (int step = 0; step < 365 * 96; ++step) {
      const double time = newYear + step * 900;
      const int minute = zone.minuteOfDay(time);
      ASSERT_EQ(Policy::isQuiet("22:00-02:30", dateFromSecondsSince1970(time), zone.name),
                minute >= start || minute < end)
          << zone.name << " " << std::to_string(time);
    }
  }
}

const Json unread{{"kind", "message"}, {"read", false}, {"resolved", false}};

bool delivers(const Json& item, const Channels& preferences = {{"message", "phone"}},
              const Channels& defaults = {}, bool quiet = false) {
  return Policy::shouldDeliver(item, preferences, defaults, quiet);
}

Json with(const char* member, const Json& value) {
  Json item = unread;
  item[member] = value;
  return item;
}

Json without(const char* member) {
  Json item = unread;
  item.erase(member);
  return item;
}

TEST(DesktopNotificationPolicyDelivery, DeliversNewItemsOfAWantedKind) {
  EXPECT_TRUE(delivers(unread));
  EXPECT_TRUE(delivers(with("dismissed", false)));
}

TEST(DesktopNotificationPolicyDelivery, DeliversNothingWhileQuiet) {
  EXPECT_FALSE(delivers(unread, {{"message", "phone"}}, {}, true));
}

TEST(DesktopNotificationPolicyDelivery, RequiresAKind) {
  EXPECT_FALSE(delivers(without("kind")));
  EXPECT_FALSE(delivers(with("kind", 7)));
  EXPECT_FALSE(delivers(with("kind", nullptr)));
}

TEST(DesktopNotificationPolicyDelivery, RequiresReadAndResolvedToBeFalse) {
  for (const char* member : {"read", "resolved"}) {
    EXPECT_FALSE(delivers(without(member))) << member;
    for (const Json& value : {Json(true), Json(nullptr), Json(0), Json("false")})
      EXPECT_FALSE(delivers(with(member, value))) << member << value;
  }
}

TEST(DesktopNotificationPolicyDelivery, IsDismissedOnlyByTrue) {
  EXPECT_FALSE(delivers(with("dismissed", true)));
  for (const Json& value : {Json(nullptr), Json(1), Json("true")})
    EXPECT_TRUE(delivers(with("dismissed", value))) << value;
}

TEST(DesktopNotificationPolicyDelivery, GivesPreferencesPrecedenceOverDefaults) {
  EXPECT_FALSE(delivers(unread, {{"message", "inbox"}}, {{"message", "phone"}}));
  EXPECT_FALSE(delivers(unread, {{"message", ""}}, {{"message", "phone"}}));
  EXPECT_TRUE(delivers(unread, {{"message", "phone"}}, {{"message", "off"}}));
  EXPECT_TRUE(delivers(unread, {{"other", "off"}}, {{"message", "phone"}}));
  EXPECT_FALSE(delivers(unread, {}, {{"other", "phone"}}));
  EXPECT_FALSE(delivers(unread, {{"message", "Phone"}}));
}

TEST(DesktopNotificationPolicyDelivery, RejectsAnythingButAnObject) {
  for (const Json& item : {Json(nullptr), Json("message"), Json(7), Json::array({unread})})
    EXPECT_FALSE(delivers(item)) << item;
}

}  // namespace
}  // namespace navora
