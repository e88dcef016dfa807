// How the in-house adverts appear on screen. The network decides what plays and for how long; a
// presenter only draws it and passes on what the player does. Without a presenter the network runs
// headless: a full-screen advert "plays" for its countdown and then closes by itself.
//
// Contract for an implementation (the visible overlay lives with the UI toolkit):
//  - Show(Interstitial | Rewarded, placement, pictureHint, countdownSeconds): put a full-screen
//    overlay above everything (it must block input to the game below), showing the picture named by
//    pictureHint (a catalogue picture; may be empty, then any filler) and a countdown starting at
//    countdownSeconds. Count down in real time (Time::UnscaledDeltaTime: the game may be paused at
//    time scale 0). When it reaches 0, call Report(AdPresenterEvent::CountdownFinished) once.
//  - The overlay has a close button. A tap on it calls Report(AdPresenterEvent::ClosedByPlayer).
//    For an interstitial the button should appear or become active only when the countdown ends;
//    a rewarded advert may be closed early, which forfeits the reward (the network decides that).
//  - The presenter never hides a full-screen overlay by itself: the network answers a
//    ClosedByPlayer report by calling Hide(format), in the same call.
//  - Show(Banner, "", pictureHint, 0) / Hide(Banner): the banner strip at the bottom of the screen;
//    it reports nothing. A banner and a full-screen advert can be on screen at the same time.
//  - Report may be called from the presenter's own update or input handling (main thread only).
//  - Reports made while the network shows nothing are ignored.
// The network holds the presenter through a shared_ptr; an implementation that lives in a scene keeps
// Ref<> handles to its objects and treats a vanished overlay as "closed by the player".
#pragma once

#include <functional>
#include <string>

#include "platform/ads/AdFormat.h"

namespace jigsaw {

enum class AdPresenterEvent { CountdownFinished, ClosedByPlayer };

class AdPresenter {
public:
    using Reporter = std::function<void(AdPresenterEvent)>;

    virtual ~AdPresenter() = default;
    virtual void Show(AdFormat format, const std::string& placement, const std::string& pictureHint,
                      float countdownSeconds) = 0;
    virtual void Hide(AdFormat format) = 0;

    // Installed by AdNetwork::SetPresenter.
    void SetReporter(Reporter reporter) { _reporter = std::move(reporter); }
    void Report(AdPresenterEvent event) const {
        if (_reporter) _reporter(event);
    }

private:
    Reporter _reporter;
};

}  // namespace jigsaw
