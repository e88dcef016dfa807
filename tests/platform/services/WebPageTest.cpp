/*
 * Checks which addresses may be opened and that only those reach the browser. A table covers the
 * address rule by itself; the second test then replaces the opener with a recording function and
 * captures the log to see what was passed on, refused or failed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/services/WebPage.h"

namespace jigsaw {
namespace {

TEST(WebPageTest, OnlyPlainHttpAddressesAreOpenable) {
    struct Case {
        const char* url;
        bool openable;
    };
    // Accepted rows have an http or https scheme in either case, a non-empty host and, if a colon
    // follows it, a numeric port. User names, spaces, control characters, backslashes and
    // non-ASCII bytes are refused.
    const Case cases[] = {
        {"https://example.com/privacy", true},
        {"http://example.com", true},
        {"HTTPS://Example.COM/a?b=c#d", true},
        {"https://example.com:8080/policy.html", true},
        {"https://sub-domain.example.co.uk/p%20q", true},
        {"", false},
        {"example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"mailto:someone@example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"https://user@example.com", false},
        {"https://example.com:", false},
        {"https://example.com:80a", false},
        {" https://example.com", false},
        {"https://exa mple.com", false},
        {"https://example.com/\nX-Injected: 1", false},
        {"https://example.com/\x1b[2J", false},
        {"https://example.com\\@evil.com", false},
        {"https://ex\xc3\xa4mple.com", false},
    };
    for (const auto& c : cases) EXPECT_EQ(WebPage::IsOpenableUrl(c.url), c.openable) << c.url;
}

TEST(WebPageTest, OpenPassesAcceptedAddressesToTheBrowserOnly) {
    std::vector<std::string> opened;
    // Captured by reference, so changing it later changes what the installed opener returns.
    bool browserWorks = true;
    WebPage::SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return browserWorks;
    });
    Log::StartCapture();
    EXPECT_TRUE(WebPage::Open("https://example.com/privacy"));
    EXPECT_FALSE(WebPage::Open("file:///home/player/.ssh/id_rsa"));
    EXPECT_FALSE(WebPage::Open("https://example.com/\nforged log line"));
    browserWorks = false;
    // The address is accepted and reaches the opener, so it appears in the list below, but Open
    // still returns false because the opener did.
    EXPECT_FALSE(WebPage::Open("https://example.com/terms"));
    const std::string log = Log::StopCapture();
    // The opener refers to local variables of this test and must be removed before they go out of
    // scope.
    WebPage::SetOpener(nullptr);

    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/privacy", "https://example.com/terms"}));
    EXPECT_NE(log.find("refused"), std::string::npos);
    // The line break is logged as a question mark, so one refused address stays on one log line.
    EXPECT_NE(log.find("https://example.com/?forged log line"), std::string::npos) << "line breaks are not logged raw";
    EXPECT_NE(log.find("could not be opened"), std::string::npos);
}

}  // namespace
}  // namespace jigsaw
