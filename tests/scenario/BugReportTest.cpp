// The bug report in the whole game: the corner's button, the form over a game screen, the mail with
// its screenshot received by a real SMTP server (STARTTLS, login) started by the test, and the
// failures that keep the form's texts and never show the account.
#include "engine/text/TextField.hpp"
#include "game/services/BugReporter.hpp"
#include "game/ui/TextButton.hpp"
#include "support/GameHarness.hpp"
#include "support/LocalServer.hpp"
#include "support/LogCapture.hpp"

#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>

namespace {

using test::GameHarness;

constexpr const char* kLogin = "hugo-reports";
constexpr const char* kPassword = "pa55-Chicken!";

// Runs the test's mail server with its own certificate, account and inbox. The member order
// matters: the certificate and the inbox are made from the folder's path, and the server, declared
// last, is destroyed first, while its folder still exists.
struct MailServer {
    test::TempFolder folder;
    test::Certificate cert = test::Certificate::make(folder.path(), "smtp");
    std::filesystem::path inbox = folder.path() / "inbox";
    std::unique_ptr<test::LocalServer> server;

    MailServer() {
        std::filesystem::create_directories(inbox);
        // Without a certificate no server is made, and ok() is false, so the tests stop at their
        // first assertion instead of using a null pointer.
        if (cert.ok()) {
            server = std::make_unique<test::LocalServer>(
                "smtp_server.py", std::vector<std::string>{"--cert", cert.cert.string(), "--key", cert.key.string(), "--out",
                                                           inbox.string(), "--login", kLogin, "--password", kPassword});
        }
    }
    bool ok() const { return server && server->ok(); }
    // services.json for this server; `trusted` the CA file the game is told to trust.
    std::string config(const std::string& password, const std::filesystem::path& trusted) const {
        // The port is asked from the running server, so ok() must hold before this is called. The
        // password is a parameter so that a test can pass one the server will refuse.
        return nlohmann::json{{"mail",
                               {{"smtpServer", "127.0.0.1"}, {"port", server->port()}, {"useSSL", true}, {"login", kLogin},
                                {"password", password}, {"fromEmail", "game@hugosfeed.test"}, {"targetEmail", "bugs@hugosfeed.test"},
                                {"PlayerName", "Anna"}, {"caFile", trusted.string()}}}}
            .dump();
    }
    size_t received() const {
        size_t n = 0;
        // A received mail shows up as a .json summary; files of other types in the inbox are not
        // counted.
        for (const auto& f : std::filesystem::directory_iterator(inbox)) n += f.path().extension() == ".json";
        return n;
    }
};

// Gives null when the game has no such node, so callers must check it where a mail account might
// not be configured.
game::BugReporter* reporterOf(GameHarness& game) {
    engine::Node* node = game.find("bugReporter");
    return node ? node->getComponent<game::BugReporter>() : nullptr;
}

// Sends, then plays frames until the answer came back to the game thread.
bool sendAndWait(GameHarness& game, game::BugReporter& reporter) {
    if (!game.click("sendButton")) return false;
    // The frame is played inside the condition, because the answer arrives through the game's own
    // frames. True means that nothing is being sent any more, not that the mail went out: a form
    // without a title also leaves sending false. Callers therefore look at the log as well.
    return test::eventually([&] { game.frame(); return !reporter.sending; }, 30);
}

bool anyLineHas(const test::LogCapture& log, const std::string& text) { return log.has(text); }

TEST(BugReportTest, TheReportReachesTheMailServerWithTheScreenshotOfTheGame) {
    MailServer mail;
    ASSERT_TRUE(mail.ok()) << "the local SMTP server runs (python3-aiosmtpd, openssl)";
    // The log is created before the game, so it also hears the start and is still there when the
    // game is torn down.
    test::LogCapture log;
    // The game trusts the server's own certificate here, so the encrypted connection can be set
    // up.
    GameHarness game(GameHarness::Options().file("services.json", mail.config(kPassword, mail.cert.cert)));
    ASSERT_TRUE(game.ok());
    game::BugReporter* reporter = reporterOf(game);
    ASSERT_NE(reporter, nullptr) << "a mail account is configured";
    ASSERT_TRUE(game.wait(1));
    EXPECT_TRUE(reporter->bugButton->node().activeInHierarchy());

    ASSERT_TRUE(game.click("bugButton"));
    ASSERT_TRUE(reporter->formActive);
    ASSERT_TRUE(reporter->screenshot);
    EXPECT_EQ(reporter->screenshot->w, 1920);
    EXPECT_EQ(reporter->screenshot->h, 1080);
    EXPECT_EQ(reporter->screenshot->format->format, SDL_PIXELFORMAT_RGB24);
    EXPECT_FALSE(reporter->bugButton->node().activeSelf()) << "the form takes the button's place";

    // "Send" without a title does nothing.
    ASSERT_TRUE(game.click("sendButton"));
    EXPECT_TRUE(reporter->formActive);
    EXPECT_FALSE(reporter->sending);

    // The click focuses the title and Tab moves on to the details, so the two typed texts must
    // land in different fields.
    ASSERT_TRUE(game.click("titleField"));
    ASSERT_TRUE(game.type("Feed froze on day 3"));
    ASSERT_TRUE(game.key("Tab"));
    ASSERT_TRUE(game.type("The load button stayed grey."));
    EXPECT_EQ(reporter->titleField->text(), "Feed froze on day 3");
    EXPECT_EQ(reporter->detailsField->text(), "The load button stayed grey.");
    ASSERT_TRUE(sendAndWait(game, *reporter));
    EXPECT_TRUE(log.has("Bug report sent!"));
    // After success both texts and the picture are dropped, so the next report starts empty.
    EXPECT_EQ(reporter->title, "");
    EXPECT_EQ(reporter->comment, "");
    EXPECT_FALSE(reporter->screenshot);
    EXPECT_FALSE(reporter->formActive);
    EXPECT_TRUE(reporter->bugButton->node().activeSelf());

    // The game's answer and the server's summary file come from different processes, so the file
    // is waited for rather than expected at once.
    ASSERT_TRUE(test::eventually([&] { return mail.received() == 1; }));
    std::ifstream in(mail.inbox / "1.json");
    const auto summary = nlohmann::json::parse(in);
    // The subject is built from the configured PlayerName in brackets followed by the typed title.
    EXPECT_EQ(summary["subject"], "[Anna]: Feed froze on day 3");
    EXPECT_EQ(summary["from"], "game@hugosfeed.test");
    EXPECT_EQ(summary["to"], nlohmann::json::array({"bugs@hugosfeed.test"}));
    EXPECT_NE(summary["body"].get<std::string>().find("The load button stayed grey."), std::string::npos);
    ASSERT_EQ(summary["attachments"].size(), 1u);
    const auto& attachment = summary["attachments"][0];
    EXPECT_EQ(attachment["filename"], "screenshot.jpg");
    EXPECT_EQ(attachment["type"], "image/jpeg");
    // The size declared in the attachment's header is text. It must equal the number of bytes that
    // really arrived.
    EXPECT_EQ(attachment["size"], std::to_string(attachment["bytes"].get<int>()));
    for (const auto& date : attachment["dates"]) EXPECT_FALSE(date.get<std::string>().empty());
    // Decoding the stored attachment shows that the whole picture came through, at the size of the
    // game window.
    engine::SurfacePtr jpeg(IMG_Load(attachment["file"].get<std::string>().c_str()));
    ASSERT_TRUE(jpeg) << "the attachment decodes";
    EXPECT_EQ(jpeg->w, 1920);
    EXPECT_EQ(jpeg->h, 1080);
    EXPECT_FALSE(anyLineHas(log, kPassword));
}

TEST(BugReportTest, AFailedSendSaysWhyKeepsTheTextsAndNeverShowsTheAccount) {
    MailServer mail;
    ASSERT_TRUE(mail.ok());
    // A second certificate, unrelated to the server's. Given to the game as its trusted file, it
    // makes the check of the server's certificate fail.
    const test::Certificate stranger = test::Certificate::make(mail.folder.path(), "stranger");
    ASSERT_TRUE(stranger.ok());
    struct Case {
        const char* name;
        std::string password;
        std::filesystem::path trusted;
        const char* reason;
    };
    // The two cases fail at different stages: the wrong password is refused at login, over a
    // connection already encrypted, while the untrusted certificate ends the attempt before that.
    const Case cases[] = {
        {"a wrong password", "wrong-Password-42", mail.cert.cert, "Login denied"},
        {"a certificate the game does not trust", kPassword, stranger.cert, "certificate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::LogCapture log;
        GameHarness game(GameHarness::Options().file("services.json", mail.config(c.password, c.trusted)));
        ASSERT_TRUE(game.ok());
        game::BugReporter* reporter = reporterOf(game);
        ASSERT_NE(reporter, nullptr);
        ASSERT_TRUE(game.click("bugButton"));
        // No click on the title is needed: opening the form already puts the focus there.
        ASSERT_TRUE(game.type("Hugo's room is dark"));
        ASSERT_TRUE(game.key("Tab"));
        ASSERT_TRUE(game.type("After the second round."));
        ASSERT_TRUE(sendAndWait(game, *reporter));
        // This line tells a failed send from a successful one, since sendAndWait returns true for
        // both.
        ASSERT_TRUE(log.has("Bug report not sent: "));
        EXPECT_TRUE(log.has(c.reason)) << "the error is printed";
        EXPECT_FALSE(reporter->screenshot) << "discarded all the same";
        // The failed send closed the form but kept its texts, so opening it again must bring them
        // back.
        ASSERT_TRUE(game.click("bugButton"));
        EXPECT_EQ(reporter->titleField->text(), "Hugo's room is dark") << "ready to send again";
        EXPECT_EQ(reporter->detailsField->text(), "After the second round.");
        // In the first case the configured password differs from the server's, so both are
        // searched for.
        for (const std::string& secret : {c.password, std::string(kPassword)}) EXPECT_FALSE(anyLineHas(log, secret));
        ASSERT_TRUE(game.key("Escape"));
        EXPECT_FALSE(reporter->formActive) << "Escape cancels";
    }
    // The server is shared by both cases, so this one count covers them together.
    EXPECT_EQ(mail.received(), 0u);
}

TEST(BugReportTest, TheButtonAndTheFormOverTheRoomAtBothSizes) {
    // The account is needed for the button to exist. This test sends nothing, so no server has to
    // listen on that port.
    const std::string config = R"({"mail":{"smtpServer":"127.0.0.1","port":9,"login":"l","password":"p","fromEmail":"f@x.test","targetEmail":"t@x.test"}})";
    struct Case {
        int width;
        const char* lang;
    };
    // Both widths are combined with both languages, each in a new game, so no open form or focus
    // carries over.
    for (const Case c : {Case{1920, "en"}, Case{2340, "hu"}, Case{2340, "en"}, Case{1920, "hu"}}) {
        const std::string size = std::to_string(c.width) + "x1080-" + c.lang;
        SCOPED_TRACE(size);
        GameHarness game(GameHarness::Options().size(c.width, 1080).language(c.lang).file("services.json", config));
        ASSERT_TRUE(game.ok());
        ASSERT_TRUE(game.wait(1.5f));
        EXPECT_FALSE(game.screenshot("bugreport-button-" + size).empty());
        // The feed, the screen with the most at its top.
        ASSERT_TRUE(game.key("Left"));
        ASSERT_TRUE(game.wait(1));
        EXPECT_FALSE(game.screenshot("bugreport-button-feed-" + size).empty());
        ASSERT_TRUE(game.key("F8")) << "the keyboard's way in";
        ASSERT_TRUE(reporterOf(game)->formActive);
        // The accented letters take several bytes in UTF-8, so this also passes such characters
        // through the text input.
        ASSERT_TRUE(game.type("Der Feed hängt / A hírfolyam elakadt"));
        ASSERT_TRUE(game.key("Tab"));
        ASSERT_TRUE(game.type("After the second round the load button stayed grey and nothing moved."));
        ASSERT_TRUE(game.wait(0.3f));
        // The check is that a picture was produced; its content is not compared.
        EXPECT_FALSE(game.screenshot("bugreport-form-" + size).empty());
    }
}

} // namespace
