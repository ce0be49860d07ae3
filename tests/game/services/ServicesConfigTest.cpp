// services.json: what switches each service on, and every way a file is refused.
#include "game/services/ServicesConfig.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

using namespace game;

namespace {

// A section without the outer braces, so that the cases can join it with others into one object.
constexpr const char* kMail = R"("mail":{"smtpServer":"127.0.0.1","port":2525,"useSSL":true,"login":"hugo","password":"s3cret!",
    "fromEmail":"game@example.org","targetEmail":"bugs@example.org","PlayerName":"Anna"})";

// A file is accepted or refused as a whole: one wrong value in one section switches off the other
// service too, even if its own section is right.
TEST(ServicesConfigTest, EachSectionSwitchesItsServiceAndABadFileSwitchesAllOff) {
    struct Case {
        std::string text;
        bool analytics, mail;
        const char* why; // "" for accepted
    };
    const std::string collector = R"("analytics":{"collectorUrl":"https://127.0.0.1:8443/batch"})";
    // The case with a good collector and the port "587" as a text shows the whole-file rule:
    // analytics stays off because of a mistake under mail. Port 70000 is a whole number but above
    // 65535, the highest port there is. The \r\n in the last target address stands in a raw
    // string, so it is the JSON parser that turns it into a real line break, which would begin a
    // new header line in the mail.
    const Case cases[] = {
        {"{}", false, false, ""},
        {"{" + collector + "}", true, false, ""},
        {std::string("{") + kMail + "}", false, true, ""},
        {"{" + collector + "," + kMail + "}", true, true, ""},
        {"{" + collector, false, false, "not JSON"},
        {"[1,2]", false, false, "not a JSON object"},
        {R"({"analytics":{"collectorUrl":"http://127.0.0.1/batch"}})", false, false, "not an https address"},
        {R"({"analytics":{"collectorUrl":42}})", false, false, "analytics.collectorUrl is not a text"},
        {R"({"analytics":[]})", false, false, "analytics is not an object"},
        {"{" + collector + R"(,"mail":{"smtpServer":"h","port":"587","login":"l","password":"p","fromEmail":"f","targetEmail":"t"}})", false, false,
         "mail.port is not a whole number"},
        {R"({"mail":{"smtpServer":"h","port":70000,"login":"l","password":"p","fromEmail":"f","targetEmail":"t"}})", false, false, "out of range"},
        {R"({"mail":{"smtpServer":"h","useSSL":"yes","login":"l","password":"p","fromEmail":"f","targetEmail":"t"}})", false, false,
         "mail.useSSL is not true or false"},
        {R"({"mail":{"smtpServer":"h","useSSL":false,"login":"l","password":"p","fromEmail":"f","targetEmail":"t"}})", false, false,
         "in the clear"},
        {R"({"mail":{"smtpServer":"h","login":"l","fromEmail":"f","targetEmail":"t"}})", false, false, "mail.password is missing"},
        {R"({"mail":{"smtpServer":"","login":"l","password":"p","fromEmail":"f","targetEmail":"t"}})", false, false, "mail.smtpServer is empty"},
        {R"({"mail":{"smtpServer":"h","login":"l","password":"p","fromEmail":"f","targetEmail":"t\r\nBcc: x"}})", false, false, "line break"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string why;
        ServicesConfig config = ServicesConfig::Parse(c.text, &why);
        EXPECT_EQ(config.analytics.has_value(), c.analytics);
        EXPECT_EQ(config.mail.has_value(), c.mail);
        // An accepted file must leave the reason empty. That needs its own comparison, since
        // searching for an empty text succeeds in any string.
        if (*c.why) EXPECT_NE(why.find(c.why), std::string::npos) << why;
        else EXPECT_EQ(why, "");
    }
    // The reason is optional; a caller that does not need it leaves the pointer out.
    ServicesConfig mail = ServicesConfig::Parse(std::string("{") + kMail + "}");
    ASSERT_TRUE(mail.mail);
    EXPECT_EQ(mail.mail->port, 2525);
    EXPECT_TRUE(mail.mail->useSSL);
    EXPECT_EQ(mail.mail->PlayerName, "Anna");
    // Port, useSSL and PlayerName may be missing: they become 587, true and an empty name. The
    // other five fields have no default.
    ServicesConfig defaults = ServicesConfig::Parse(R"({"mail":{"smtpServer":"h","login":"l","password":"p","fromEmail":"f","targetEmail":"t"}})");
    ASSERT_TRUE(defaults.mail);
    EXPECT_EQ(defaults.mail->port, 587);
    EXPECT_TRUE(defaults.mail->useSSL);
    EXPECT_EQ(defaults.mail->PlayerName, "");
}

// Having no file is a normal state and gives an info line at most, while a bad file gives exactly
// one error that names the field but not the values.
TEST(ServicesConfigTest, ABadFileIsOneLogLineWithoutItsValues) {
    test::TempFolder data;
    engine::Storage storage(data.path());
    {
        // This capture ends with its block, so its line is not counted among those of the second
        // load.
        test::LogCapture log;
        EXPECT_FALSE(ServicesConfig::Load(storage).mail);
        EXPECT_EQ(log.infos.size() + log.errors.size(), 1u);
        EXPECT_TRUE(log.has("no services.json"));
    }
    // The port is what makes the file fail; the password is there as a text easy to search for in
    // the log line.
    data.write("services.json", R"({"mail":{"smtpServer":"h","port":"x","login":"l","password":"s3cret!","fromEmail":"f","targetEmail":"t"}})");
    test::LogCapture log;
    ServicesConfig config = ServicesConfig::Load(storage);
    EXPECT_FALSE(config.mail);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.infos.size(), 0u);
    EXPECT_NE(log.errors[0].find("mail.port"), std::string::npos);
    EXPECT_EQ(log.errors[0].find("s3cret!"), std::string::npos);
}

} // namespace
