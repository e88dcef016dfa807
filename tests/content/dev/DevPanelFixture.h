// Scene tests of the development panels: the picture host fixture (store, data folder, picture
// cache, test server) plus a UI screen, whole engine frames including LateUpdate (the lists bind
// there), taps through the real input path and a software render of the frame.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../PictureHostFixture.h"
#include "platform/scene/Scene.h"
#include "support/ui/SoftwareDrawContext.h"

namespace jigsaw::test {

class DevPanelFixture : public ::testing::Test {
protected:
    static constexpr int Width = 540, Height = 960;

    void SetUp() override;
    void TearDown() override;
    Scene& ActiveScene();
    void Frame(const std::function<void()>& inject = {});
    void Frames(int n);
    bool RunUntil(const std::function<bool()>& done, double timeoutSeconds = 10.0);
    void Tap(const std::string& name);
    // Renders the frame and saves it as <build>/<fileName>; the context stays readable.
    SoftwareDrawContext& Screenshot(const std::string& fileName);

    PictureHostFixture host;
    SoftwareDrawContext draw{Width, Height};
};

}  // namespace jigsaw::test
