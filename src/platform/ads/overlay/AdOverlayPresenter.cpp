/*
 * Draws the network's adverts on one overlay view in the persistent scene and passes the view's
 * countdown and close events back through Report. Show either puts an advert up at once or, for a
 * full-screen one during a hold, parks it until the hold ends. Pictures arrive later: the hint
 * goes through a cache, then an asynchronous file read and decode, and the result is applied only
 * to targets that still want it. The scene can destroy the view at any time, so the view pointer
 * is cleared on that event and the next Show builds a new view.
 */
#include "platform/ads/overlay/AdOverlayPresenter.h"

#include <algorithm>
#include <cctype>

#include "platform/ads/AdNetwork.h"
#include "platform/core/Log.h"
#include "platform/files/AsyncFiles.h"
#include "platform/files/MainThreadQueue.h"
#include "platform/image/ImageDecoder.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace jigsaw {

namespace {

// Reaching the limit empties the whole cache: with 8 entries stored, the ninth result clears them
// and is then stored alone. Failed reads take up entries too.
constexpr std::size_t MaxCachedPictures = 8;

// Weak, so this record does not keep a presenter alive after its owners let go of it.
std::weak_ptr<AdOverlayPresenter>& InstalledPresenter() {
    static std::weak_ptr<AdOverlayPresenter> installed;
    return installed;
}

// Only text is lowered, so suffix must be given in lower case: "A.JPG" matches ".jpg". The size
// check keeps the backward comparison from running past the start of text.
bool EndsWith(const std::string& text, const std::string& suffix) {
    if (text.size() < suffix.size()) return false;
    return std::equal(suffix.rbegin(), suffix.rend(), text.rbegin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// Catalogue ids and other names are not files: they keep the placeholder.
bool IsPicturePath(const std::string& hint) {
    return EndsWith(hint, ".jpg") || EndsWith(hint, ".jpeg") || EndsWith(hint, ".png");
}

}  // namespace

AdOverlayPresenter::AdOverlayPresenter(AdOverlaySettings settings) : _settings(std::move(settings)) {
    // Picture loads finish through the main-thread queue.
    MainThreadQueue::InstallFrameHook();
}

AdOverlayPresenter::~AdOverlayPresenter() {
    if (!_view) return;
    _view->onCountdownFinished = nullptr;
    _view->onCloseTapped = nullptr;
    _view->onVanished = nullptr;
    Destroy(_view->GetGameObject());
}

// The view is built here and not in the constructor because View() calls weak_from_this, which
// yields an empty pointer until make_shared has finished; the callbacks would then do nothing.
std::shared_ptr<AdOverlayPresenter> AdOverlayPresenter::Install(AdOverlaySettings settings) {
    auto presenter = std::make_shared<AdOverlayPresenter>(std::move(settings));
    presenter->View();
    AdNetwork::Shared().SetPresenter(presenter);
    InstalledPresenter() = presenter;
    return presenter;
}

std::shared_ptr<AdOverlayPresenter> AdOverlayPresenter::Installed() { return InstalledPresenter().lock(); }

void AdOverlayPresenter::Uninstall() {
    AdNetwork::Shared().SetPresenter(nullptr);
    InstalledPresenter().reset();
}

AdOverlayView& AdOverlayPresenter::View() {
    if (_view) return *_view;
    AdOverlayView& view = AdOverlayView::Build(SceneManager::Get().PersistentScene(), _settings);
    std::weak_ptr<AdOverlayPresenter> weak = weak_from_this();
    view.onCountdownFinished = [weak] {
        if (auto self = weak.lock()) self->Report(AdPresenterEvent::CountdownFinished);
    };
    view.onCloseTapped = [weak] {
        if (auto self = weak.lock()) self->Report(AdPresenterEvent::ClosedByPlayer);
    };
    view.onVanished = [weak] {
        if (auto self = weak.lock()) self->OnViewVanished();
    };
    // Must be set before the banner is restored, since ApplyPicture does nothing while _view is
    // null.
    _view = &view;
    // Rebuilt after a scene reset: the banner the network still counts as shown comes back.
    if (_bannerShown) {
        view.ShowBanner();
        ApplyPicture(PictureTarget::Banner, nullptr);
        RequestPicture(PictureTarget::Banner, _wanted[static_cast<int>(PictureTarget::Banner)]);
    }
    return view;
}

void AdOverlayPresenter::Show(AdFormat format, const std::string& placement, const std::string& pictureHint,
                              float countdownSeconds) {
    if (format == AdFormat::Banner) {
        _bannerShown = true;
        View().ShowBanner();
        RequestPicture(PictureTarget::Banner, pictureHint);
        return;
    }
    PendingShow show{true, format, pictureHint, countdownSeconds};
    // Only full-screen adverts wait. There is one waiting slot, so a later Show replaces the
    // earlier one, and the view gets the full countdown when the advert finally appears.
    if (_holdSuspended) {
        Log::Info("ads: {} for {} waits until the held piece is dropped", AdUnitName(format), placement);
        _pending = std::move(show);
        return;
    }
    ShowFullScreenNow(std::move(show));
}

// Takes its argument by value because SetHoldSuspended passes _pending itself, whose active flag
// is cleared here so that the same advert is not shown twice.
void AdOverlayPresenter::ShowFullScreenNow(PendingShow show) {
    _pending.active = false;
    _fullScreenShown = true;
    View().ShowFullScreen(show.format, show.countdown);
    RequestPicture(PictureTarget::FullScreen, show.pictureHint);
}

void AdOverlayPresenter::Hide(AdFormat format) {
    if (format == AdFormat::Banner) {
        _bannerShown = false;
        if (_view) _view->HideBanner();
        return;
    }
    // Also drops an advert still waiting for the hold to end; otherwise it would appear after the
    // network had closed it.
    _pending.active = false;
    _fullScreenShown = false;
    if (_view) _view->HideFullScreen();
}

void AdOverlayPresenter::SetHoldSuspended(bool suspended) {
    _holdSuspended = suspended;
    if (!suspended && _pending.active) ShowFullScreenNow(_pending);
}

bool AdOverlayPresenter::IsFullScreenVisible() const { return _view && _view->IsFullScreenVisible(); }

bool AdOverlayPresenter::IsBannerVisible() const { return _view && _view->IsBannerVisible(); }

float AdOverlayPresenter::BannerStripPixels() const { return _view ? _view->BannerPixels() : 0.0f; }

void AdOverlayPresenter::ApplyPicture(PictureTarget target, const TexturePtr& texture) {
    if (!_view) return;
    if (target == PictureTarget::Banner) _view->SetBannerPicture(texture);
    else _view->SetFullScreenPicture(texture);
}

// The wanted hint is recorded first, as OnPictureLoaded compares against it. A cached null marks
// an earlier failure and is not retried until the cache is cleared. When both targets want the
// same hint, _loading lets one read serve both.
void AdOverlayPresenter::RequestPicture(PictureTarget target, const std::string& hint) {
    _wanted[static_cast<int>(target)] = hint;
    const auto cached = _pictures.find(hint);
    ApplyPicture(target, cached != _pictures.end() ? cached->second : nullptr);
    if (cached != _pictures.end() || hint.empty() || _loading.count(hint) != 0) return;
    if (!IsPicturePath(hint)) {
        Log::Debug("ads: picture hint \"{}\" is not a picture file, showing the placeholder", hint);
        return;
    }
    _loading.insert(hint);
    ++_loadCount;
    std::weak_ptr<AdOverlayPresenter> weak = weak_from_this();
    // Copied because the read callback may run after the presenter is gone.
    const int maxSize = _settings.pictureMaxSize;
    AsyncFiles::Read(hint, [weak, hint, maxSize](FileReadResult& read) {
        auto self = weak.lock();
        if (!self) return;
        if (!read.IsOk()) {
            Log::Warning("ads: advert picture {} could not be read ({}), showing the placeholder", hint,
                         read.error.message);
            self->OnPictureLoaded(hint, nullptr);
            return;
        }
        ImageDecoder::DecodeAsync(
            std::move(read.bytes),
            [weak, hint](ImageResult& decoded) {
                auto owner = weak.lock();
                if (!owner) return;
                if (!decoded.IsOk())
                    Log::Warning("ads: advert picture {} could not be decoded ({}), showing the placeholder", hint,
                                 decoded.error);
                owner->OnPictureLoaded(hint, decoded.texture);
            },
            maxSize);
    });
}

void AdOverlayPresenter::OnPictureLoaded(const std::string& hint, const TexturePtr& texture) {
    _loading.erase(hint);
    if (_pictures.size() >= MaxCachedPictures) _pictures.clear();
    _pictures[hint] = texture;
    for (PictureTarget target : {PictureTarget::FullScreen, PictureTarget::Banner})
        if (_wanted[static_cast<int>(target)] == hint) ApplyPicture(target, texture);
}

// _view is cleared before Report because the network answers by calling Hide in the same call,
// which would otherwise use the destroyed view. _bannerShown stays set so that View() can restore
// the banner.
void AdOverlayPresenter::OnViewVanished() {
    _view = nullptr;
    if (!_fullScreenShown) return;
    _fullScreenShown = false;
    Log::Warning("ads: the advert overlay went away while an advert was up; closing it");
    Report(AdPresenterEvent::ClosedByPlayer);
}

}  // namespace jigsaw
