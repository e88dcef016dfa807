// The toast that tells the player, over any scene, that progress cannot be saved right now (the
// game's store is locked, full, read-only or had to rebuild a damaged file), at most once a run, and
// once afterwards that it is saved again. It watches the store's condition and incident count; the
// store itself knows nothing of screens. The toast takes no taps, and it fades on real time, so a
// paused game shows it too.
#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Sequence.h"

namespace jigsaw {

class CanvasGroup;
class GameObject;
class Text;

class SaveNotice : public Component {
public:
    static constexpr std::string_view UnavailableKey = "notice_save_unavailable";
    static constexpr std::string_view AvailableKey = "notice_save_available";
    static constexpr int SortingOrder = 31000;  // over every scene and the adverts
    static constexpr float FadeSeconds = 0.3f;
    static constexpr float HoldSeconds = 4.0f;

    // Made once in the persistent scene, on a canvas of its own.
    static SaveNotice& Install();

    bool IsShown() const;
    // The string key of the text on the toast ("" before the first).
    const std::string& ShownKey() const { return _shownKey; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    enum class Told { Nothing, Unavailable, Available };

    void Build();
    void Show(std::string_view key, std::string_view icon, bool good);

    Ref<GameObject> _toast;
    Ref<CanvasGroup> _group;
    Ref<Text> _icon;
    Ref<Text> _label;
    Sequence _animation;
    Told _told = Told::Nothing;
    std::string _shownKey;
};

}  // namespace jigsaw
