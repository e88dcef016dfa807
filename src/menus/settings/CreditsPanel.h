// The photo credits page, opened from the settings: every credited picture of the catalogue with
// its title, author and licence, the copyright notice its licence asks to keep, the changes made,
// and buttons opening the licence and the source page. The list is built again each time the page
// opens, so it follows the catalogue. Names for scripts: CreditsPanel, CreditsCloseButton,
// CreditsEntry_<picture id>, CreditsLicenceButton, CreditsSourceButton.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "gameplay/screens/ButtonBindings.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace jigsaw {

class Button;
class GameObject;
class PopupAnimation;
class RectTransform;
struct RemotePuzzleTextureData;

struct CreditsControls {
    Button* closeBtn = nullptr;
    RectTransform* content = nullptr;  // the scroll list's content; entries go here
    GameObject* emptyNote = nullptr;   // shown when nothing is credited
    PopupAnimation* popupAnimation = nullptr;
};

class CreditsPanel : public Component {
public:
    static constexpr float EntryHeight = 330.0f;
    static constexpr float EntryGap = 20.0f;

    void Setup(const CreditsControls& controls);
    void Show();
    void ClosePanel();
    bool IsShown() const;
    // The picture ids listed, in order.
    const std::vector<std::string>& ListedPictures() const { return _listed; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Rebuild();
    void AddEntry(const RemotePuzzleTextureData& picture, std::size_t index);

    Ref<Button> _closeBtn;
    Ref<RectTransform> _content;
    Ref<GameObject> _emptyNote;
    Ref<PopupAnimation> _popupAnimation;
    std::vector<Ref<GameObject>> _entries;
    std::vector<std::string> _listed;
    ButtonBindings _bindings;
};

}  // namespace jigsaw
