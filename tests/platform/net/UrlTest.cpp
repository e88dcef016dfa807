/*
 * Checks how file URLs become local paths, how text is escaped for use in a URL and how a scheme
 * is read.
 */
#include <gtest/gtest.h>

#include "platform/net/Url.h"

namespace jigsaw {
namespace {

TEST(UrlTest, FilePaths) {
    struct Case {
        const char* url;
        bool ok;
        const char* path;
    };
    // Escapes are decoded and a query is dropped, but a host other than localhost, an incomplete
    // escape such as %2 or another scheme is refused.
    const Case cases[] = {
        {"file:///data/preview/cat%2001.jpg", true, "/data/preview/cat 01.jpg"},
        {"file://localhost/a/b", true, "/a/b"},
        {"FILE:///a?x=1", true, "/a"},
        {"file://host/a", false, ""},
        {"file:///a%2", false, ""},
        {"http://x/a", false, ""},
    };
    for (const Case& c : cases) {
        std::string path, error;
        EXPECT_EQ(Url::FilePath(c.url, path, error), c.ok) << c.url << " " << error;
        if (c.ok) {
            EXPECT_EQ(path, c.path);
        }
    }
}

TEST(UrlTest, ComponentsAreEncoded) {
    EXPECT_EQ(Url::EncodeComponent("cat 01/../x?.jpg"), "cat%2001%2F..%2Fx%3F.jpg");
    EXPECT_EQ(Url::EncodeComponent("Plain-name_1.jpg~"), "Plain-name_1.jpg~");
    EXPECT_EQ(Url::Scheme("HTTPS://host"), "https");
    EXPECT_EQ(Url::Scheme("/just/a/path"), "");
}

}  // namespace
}  // namespace jigsaw
