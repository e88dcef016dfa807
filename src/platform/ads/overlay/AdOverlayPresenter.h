// The simulated network's visible adverts: an AdPresenter that draws the in-house adverts with the
// UI toolkit on a canvas in the persistent scene (it survives scene loads; it is rebuilt on the next
// advert if a scene reset took it away).
//
// What the game calls:
//   AdOverlayPresenter::Install();                   // start-up (PlatformServices does it when ads are on)
//   if (auto ads = AdOverlayPresenter::Installed()) {
//       ads->SetHoldSuspended(true);                 // a piece was picked up
//       ads->SetHoldSuspended(false);                // it was dropped: a waiting advert shows now
//       ads->BannerStripPixels();                    // keep pieces out of the bottom strip
//   }
// While hold-suspended, a full-screen advert the network asks for is kept waiting (its countdown
// has not started) and appears when the switch is cleared, so an advert never covers the board
// under the player's finger. The network already counts that advert as on screen.
//
// The picture hint is a path to a JPEG or PNG file, read and decoded off the main thread; anything
// else (an id, a missing or broken file) keeps the placeholder gradient, which also shows while the
// picture loads.
#pragma once

#include <map>
#include <set>
#include <memory>
#include <string>

#include "platform/ads/AdPresenter.h"
#include "platform/ads/overlay/AdOverlaySettings.h"
#include "platform/ads/overlay/AdOverlayView.h"
#include "platform/scene/Ref.h"

namespace jigsaw {

class AdOverlayPresenter : public AdPresenter, public std::enable_shared_from_this<AdOverlayPresenter> {
public:
    explicit AdOverlayPresenter(AdOverlaySettings settings = {});
    ~AdOverlayPresenter() override;

    // Creates the presenter and hands it to AdNetwork::Shared(); the overlay itself is built in the
    // persistent scene right away.
    static std::shared_ptr<AdOverlayPresenter> Install(AdOverlaySettings settings = {});
    // The installed presenter, or null when adverts are off.
    static std::shared_ptr<AdOverlayPresenter> Installed();
    // Takes the installed presenter back from the network, which then times its adverts itself.
    static void Uninstall();

    void Show(AdFormat format, const std::string& placement, const std::string& pictureHint,
              float countdownSeconds) override;
    void Hide(AdFormat format) override;

    void SetHoldSuspended(bool suspended);
    bool IsHoldSuspended() const { return _holdSuspended; }
    // A full-screen advert is waiting for the hold to end.
    bool IsFullScreenPending() const { return _pending.active; }
    bool IsFullScreenVisible() const;
    bool IsBannerVisible() const;

    // The reserved strip at the bottom of the screen: canvas units (always), and screen pixels while
    // the banner is on screen (0 otherwise).
    float BannerStripHeight() const { return _settings.bannerHeight; }
    float BannerStripPixels() const;

    // The overlay's objects (built on demand); for tests and scripts.
    AdOverlayView& View();
    // Picture loads started so far (each reads and decodes one file).
    int PictureLoadCount() const { return _loadCount; }

private:
    struct PendingShow {
        bool active = false;
        AdFormat format = AdFormat::Interstitial;
        std::string pictureHint;
        float countdown = 0.0f;
    };
    enum class PictureTarget { FullScreen, Banner };

    void ShowFullScreenNow(PendingShow show);
    void RequestPicture(PictureTarget target, const std::string& hint);
    void ApplyPicture(PictureTarget target, const TexturePtr& texture);
    void OnPictureLoaded(const std::string& hint, const TexturePtr& texture);
    void OnViewVanished();

    AdOverlaySettings _settings;
    Ref<AdOverlayView> _view;
    PendingShow _pending;
    bool _holdSuspended = false;
    bool _fullScreenShown = false;
    bool _bannerShown = false;
    std::string _wanted[2];                        // the hint each target shows or is loading
    std::map<std::string, TexturePtr> _pictures;   // finished loads by hint (null: failed), a few at most
    std::set<std::string> _loading;
    int _loadCount = 0;
};

}  // namespace jigsaw
