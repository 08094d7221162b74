// Addresses reach the opener only as https, http or mailto, and no game code starts a shell.
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Platform.h"
#include "ui/UtilPlatform.h"

namespace {

namespace fs = std::filesystem;

class UrlOpener : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Platform::SetUrlOpener([this](const std::string& _url) {
            mOpened.push_back(_url);
            return true;
        });
    }
    void TearDown() override { engine::Platform::SetUrlOpener(nullptr); }
    std::vector<std::string> mOpened;
};

TEST_F(UrlOpener, OpensHttpsHttpAndMailtoAsGiven) {
    const std::vector<std::string> good = {
        "https://play.google.com/store/apps/details?id=com.cardhaven.klondike",
        "http://example.com/a;b&c=$(d)",
        "HTTPS://EXAMPLE.COM",
        "mailto:support@cardhaven.example?subject=Hi%20there",
    };
    for (const auto& url : good) EXPECT_TRUE(engine::Platform::OpenUrl(url)) << url;
    EXPECT_EQ(mOpened, good);
}

TEST_F(UrlOpener, RefusesEveryOtherAddress) {
    const std::string cases[] = {
        "",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://example.com",
        "intent://scan/#Intent;scheme=zxing;end",
        "data:text/html,<script>",
        "tel:+15550100",
        "sms:+15550100",
        "--help",
        "-e https://example.com",
        "xdg-open https://example.com",
        "/bin/sh",
        "https:/example.com",
        "https//example.com",
        " https://example.com",
        "https://example.com/a b",
        "https://example.com/\n--version",
        "https://example.com/\t",
        std::string("https://example.com/\0x", 21),
        "mailto:a@b\r\nBcc: c@d",
        "http:",
        "mailtox:a@b",
    };
    for (const auto& url : cases) EXPECT_FALSE(engine::Platform::OpenUrl(url)) << url;
    EXPECT_TRUE(mOpened.empty()) << mOpened.front();
}

TEST_F(UrlOpener, SupportMailIsOneEscapedAddress) {
    Util::OpenMail("support@cardhaven.example", "Bug & crash", "Linux 6.1\nline two; $(reboot)");
    ASSERT_EQ(mOpened.size(), 1u);
    EXPECT_EQ(mOpened[0],
              "mailto:support%40cardhaven.example?subject=Bug%20%26%20crash&body=Linux%206.1%0Aline%20two%3B%"
              "20%24%28reboot%29");
}

// Calls that start a shell or replace the process: none of them may appear in the game.
const std::regex& ShellCall() {
    static const std::regex pattern(
        R"((^|[^A-Za-z0-9_])(system|popen|wordexp|execl|execlp|execle|execv|execvp|execvpe|execve|fexecve)\s*\(|/bin/(ba|da|z)?sh\b)");
    return pattern;
}

std::vector<std::string> ShellCallsIn(const std::string& _text) {
    std::vector<std::string> found;
    std::istringstream lines(_text);
    std::string line;
    // Comments may name a system call; a "//" after a blank or at the start begins one.
    static const std::regex comment(R"((^|\s)//.*$)");
    for (int number = 1; std::getline(lines, line); ++number) {
        if (std::regex_search(std::regex_replace(line, comment, ""), ShellCall()))
            found.push_back(std::to_string(number) + ": " + line);
    }
    return found;
}

TEST(NoShell, TheCheckFindsShellCalls) {
    for (const char* bad : {"std::system(\"ls\");", "FILE* f = popen(cmd, \"r\");", "execvp(argv[0], argv);",
                            "execl(\"/bin/sh\", \"sh\", \"-c\", cmd, nullptr);", "wordexp(text, &w, 0);",
                            "const char* sh = \"/bin/bash\";", "open(\"https://x\"); system(\"ls\");"}) {
        EXPECT_FALSE(ShellCallsIn(bad).empty()) << bad;
    }
    for (const char* fine :
         {"std::filesystem::path(p)", "mSystem(3)", "Ecosystem (x)", "posix_spawnp(&pid, \"xdg-open\"",
          "// the operating system (Linux)", "x = 1;  // not system() but spawn"}) {
        EXPECT_TRUE(ShellCallsIn(fine).empty()) << fine;
    }
}

TEST(NoShell, NoGameSourceStartsAShell) {
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(CARDHAVEN_SOURCE_DIR) / "src")) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        for (const auto& hit : ShellCallsIn(text.str())) ADD_FAILURE() << entry.path().string() << ":" << hit;
        ++files;
    }
    EXPECT_GT(files, 50);
}

}  // namespace
