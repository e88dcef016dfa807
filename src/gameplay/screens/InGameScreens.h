// Builds the in-game screens from the UI skin, each hidden, under a canvas of the game scene (or
// the menu scene for the no-connection popup). Tappable objects, by screen:
//   pause:         PauseCloseButton, PauseContinueButton, PauseRestartButton, PauseExitButton,
//                  PauseExitBackgroundButton (the dimmer), PauseSoundToggle, PauseMusicToggle
//   message:       MessageMainButton, MessageCancelButton, MessageFaderButton
//   no connection: NoInternetTryAgainButton
//   lost level:    LoseRestartButton, LoseExitButton
#pragma once

namespace jigsaw {

class LoseScreen;
class MessageScreen;
class NoInternetConnectionScreen;
class PausePanel;
class Transform;

struct InGameScreens {
    static PausePanel& BuildPausePanel(Transform& parent);
    static MessageScreen& BuildMessageScreen(Transform& parent);
    static NoInternetConnectionScreen& BuildNoInternetConnectionScreen(Transform& parent);
    static LoseScreen& BuildLoseScreen(Transform& parent);
};

}  // namespace jigsaw
