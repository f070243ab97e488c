/*
 * Checks the stored identifier, the online answer, the reading of route tables and the filter on
 * addresses to open. The online answer has a fixed order of precedence: the environment variable,
 * then the stored preference, then the value set in code, then the probe. Lambdas stand in for the
 * system's probe and opener, so the results do not depend on the machine's network and no other
 * program is started.
 */
#include "engine/platform/Device.h"

#include <regex>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "tests/engine/platform/TempDir.h"

namespace engine {
namespace {

class DeviceTest : public ::testing::Test {
protected:
    // The variable outranks every other setting, so a value left in the shell that starts the
    // tests would decide the results.
    void SetUp() override { ::unsetenv("LEXILINK_ONLINE"); }
    void TearDown() override { ::unsetenv("LEXILINK_ONLINE"); }

    testing::TempDir dir;
    // Declared after `dir` because its initial value is built from it.
    std::filesystem::path prefsFile = dir / "prefs.json";
};

TEST_F(DeviceTest, IdentifierIsMadeOnceAndSurvivesRestarts) {
    std::string id;
    {
        // The block ends the life of this store, so the one opened below on the same file has to
        // read the identifier back from disk, as after a restart.
        Preferences prefs(prefsFile);
        Device device(prefs);
        id = device.UniqueIdentifier();
        // The form of a random UUID in lower case: the third group starts with the version, 4, and
        // the fourth with 8, 9, a or b.
        EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
            << id;
        EXPECT_EQ(device.UniqueIdentifier(), id);
        // Stored at once, not only when the store goes away.
        EXPECT_FALSE(prefs.hasUnsavedChanges());
    }
    Preferences prefs(prefsFile);
    EXPECT_EQ(Device(prefs).UniqueIdentifier(), id);
    // The identifier belongs to the store and not to the machine, so an empty store elsewhere gets
    // another one.
    testing::TempDir other;
    Preferences otherPrefs(other / "prefs.json");
    EXPECT_NE(Device(otherPrefs).UniqueIdentifier(), id);
}

TEST_F(DeviceTest, ReachabilityIsOffUnlessConfigured) {
    Preferences prefs(prefsFile);
    Device device(prefs);
    EXPECT_FALSE(device.IsInternetReachable());
    device.SetInternetReachable(true);
    EXPECT_TRUE(device.IsInternetReachable());
    // The stored 0 overrides the true that was set in code.
    prefs.SetInt(Device::kOnlineKey, 0);
    EXPECT_FALSE(device.IsInternetReachable());
    prefs.SetInt(Device::kOnlineKey, 1);
    EXPECT_TRUE(device.IsInternetReachable());
    ::setenv("LEXILINK_ONLINE", "0", 1);
    EXPECT_FALSE(device.IsInternetReachable());
    // With the stored value gone, only the variable and the value set in code are left to
    // disagree, and the variable wins.
    prefs.DeleteKey(Device::kOnlineKey);
    ::setenv("LEXILINK_ONLINE", "1", 1);
    device.SetInternetReachable(false);
    EXPECT_TRUE(device.IsInternetReachable());
}

TEST_F(DeviceTest, TheSystemProbeAnswersOnlyWhenNothingIsConfigured) {
    Preferences prefs(prefsFile);
    Device device(prefs);
    bool networkThere = true;
    device.SetReachabilityProbe([&] { return networkThere; });
    EXPECT_TRUE(device.IsInternetReachable());
    networkThere = false;  // asked again at every call: coverage comes and goes
    EXPECT_FALSE(device.IsInternetReachable());
    // The probe says yes again, so the two refusals below can come only from the preference and
    // from the value set in code.
    networkThere = true;
    prefs.SetInt(Device::kOnlineKey, 0);
    EXPECT_FALSE(device.IsInternetReachable());
    prefs.DeleteKey(Device::kOnlineKey);
    device.SetInternetReachable(false);
    EXPECT_FALSE(device.IsInternetReachable());
}

TEST(DeviceRoutes, ADefaultRouteThroughAnInterfaceThatIsUpIsANetwork) {
    // These texts have the layout of the Linux route tables, one for IPv4 and one for IPv6, with
    // numbers in hexadecimal. A default route has an all-zero destination, and the lowest bit of
    // the flags says that the route is up.
    const std::string header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    const std::string v6Default = "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                                  "fe800000000000000000000000000001 00000400 00000001 00000000 00000003 wlan0\n";
    const std::string v6Unreachable = "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                                      "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200 lo\n";
    struct Case {
        const char* name;
        std::string ipv4;
        std::string ipv6;
        bool network;
    };
    // The rows that expect false fail for different reasons. The local subnet has a destination
    // that is not zero, flags 0002 lack the up bit that 0003 has, and a loopback route leads to no
    // network even when it is up.
    const Case cases[] = {
        {"IPv4 default route", header + "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n", "", true},
        {"only a local subnet", header + "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n", "", false},
        {"default route that is down", header + "eth0\t00000000\t0102A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n", "",
         false},
        {"default route on the loopback", header + "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n", "",
         false},
        {"IPv6 default route", header, v6Default, true},
        {"IPv6 unreachable route", header, v6Unreachable, false},
        {"no tables at all", "", "", false},
        {"garbage", "\x01\x02 not a table\n\n", "zz", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Device::HasDefaultRoute(c.ipv4, c.ipv6), c.network) << c.name;
}

TEST_F(DeviceTest, OpensOnlyAllowedAddresses) {
    Preferences prefs(prefsFile);
    Device device(prefs);
    std::vector<std::string> opened;
    // Records the address instead of opening it, so the test can compare exactly what was passed
    // on.
    device.SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // Allowed in mixed case and used below in lower case; the scheme is compared without regard to
    // case, as HTTP shows too.
    device.AllowScheme("WhatsApp");
    struct Case {
        std::string url;
        bool opens;
    };
    // Web addresses need the two slashes after the scheme, while mailto and sms do without. Spaces
    // and line breaks are refused even behind an allowed scheme, and market is refused because
    // nobody allowed it.
    const std::vector<Case> cases = {
        {"https://example.org/privacy", true},
        {"HTTP://example.org", true},
        {"mailto:someone@example.org?subject=Hi%20there", true},
        {"sms:?body=Play%20Lexilink", true},
        {"whatsapp://send?text=hi", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"--help", false},
        {"https:example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n", false},
        {"", false},
        {"market://details?id=x", false},
    };
    LogCapture log;
    for (const Case& c : cases) EXPECT_EQ(device.OpenURL(c.url), c.opens) << c.url;
    std::vector<std::string> expected;
    for (const Case& c : cases)
        if (c.opens) expected.push_back(c.url);
    // Allowed addresses reach the opener once each, in order and unchanged; the upper-case HTTP is
    // not rewritten.
    EXPECT_EQ(opened, expected);
    EXPECT_TRUE(log.Contains("Refused", LogLevel::Warning));
    // The text of a mail or message may be personal: it never reaches the log.
    EXPECT_FALSE(log.Contains("someone@example.org"));
}

TEST_F(DeviceTest, OpenerFailureIsReported) {
    Preferences prefs(prefsFile);
    Device device(prefs);
    device.SetUrlOpener([](const std::string&) { return false; });
    // The address is allowed, so the false comes from the opener and is handed on to the caller.
    EXPECT_FALSE(device.OpenURL("https://example.org"));
}

}  // namespace
}  // namespace engine
