// One picture tile of a menu list: the preview (the default picture until it arrives), the title, the
// lock, the progress badge (a check mark at 100 %), the coin price of collection detail lists and the
// special-piece badge with its message bubble. Its list binds it to a catalogue entry; a tap goes back
// through the callback. The tappable object carries the entry's name, so scripts can tap any tile.
// A preview the host does not have (or sent broken) shows "picture unavailable" over the default one.
#pragma once

#include <functional>
#include <string>

#include "content/catalogue/PuzzleModel.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

namespace jigsaw {

class Button;
class EventDispatchController;
class GameObject;
class Image;
class LayoutElement;
class PuzzleScrollBaseViewHolder;
class PuzzleViewsScrollAdapter;
class RectTransform;
class ScrollRect;
class Text;

// The objects a tile is made of; any may be missing (a missing one is skipped).
struct PuzzleItemParts {
    Ref<Button> button;
    Ref<Image> previewImage;
    TexturePtr defaultPreviewTexture;
    float previewAspect = 1;  // width / height of the preview: pictures are cropped to it
    Ref<Text> progressText;
    Ref<GameObject> progressView;
    Ref<GameObject> finishedView;
    Ref<GameObject> lockView;
    Ref<Text> textTitle;
    Ref<GameObject> costView;
    Ref<Text> puzzleCostText;
    Ref<GameObject> specialPieceRoot;
    Ref<Button> specialPieceButton;
    Ref<GameObject> specialPieceDialogPunnel;
    Ref<Text> specialPieceMessage;
    Ref<GameObject> specialPieceComplete;
    Ref<GameObject> specialPieceNotComplete;
    Ref<GameObject> specialPanelPieceComplete;
    Ref<GameObject> specialPanelPieceNotComplete;
    Ref<LayoutElement> layoutElement;
};

class PuzzleItemView : public Component {
public:
    using Callback = std::function<void(const PuzzleModel::ModelPtr&)>;
    using ModelPtr = PuzzleModel::ModelPtr;

    static constexpr const char* PictureUnavailableKey = "picture_unavailable_tile";
    // The bubble's message: the cached special-piece message, or its entry while none is cached.
    static std::string SpecialPieceMessage(bool hasProgress);
    // The progress badge's pattern in the current language, looked up again only when the strings change.
    static std::string_view ProgressPattern();

    void SetParts(PuzzleItemParts parts);
    const PuzzleItemParts& Parts() const { return _parts; }

    void SetData(Callback callback, PuzzleScrollBaseViewHolder* holder);
    // A square tile of this side.
    void SetSize(float size);
    virtual void UpdateViews(const ModelPtr& entry);
    virtual void AddLoadedTextureToCollection(TexturePtr texture);
    void TryLoadTexture(std::string_view name, bool big);
    virtual void OnTextureLoaded(std::string name, bool big, TexturePtr texture);
    void OnTextureFailed(std::string name, bool big, bool aborted);
    bool IsPictureUnavailableShown() const;
    void OnPuzzleUnlocked();
    virtual void OnClick();
    void SpecialPuzzlePieceUpdateView();
    // The bubble over the special-piece badge; withLimit: at most one automatic bubble per run.
    void ShowSpecialPieceMessage(bool withLimit);
    void HideSpecialPieceMessage();
    void DestroyTexture();

    const ModelPtr& Model() const { return _model; }
    bool IsScrollMoving() const { return _scrollMove; }
    bool IsMessageShown() const;
    float SpecialPieceMessageTimer() const { return _specialPieceMessageTimer; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

    // Shows the preview (cropped to the tile's shape) in image.
    void ShowPicture(Image* image, const TexturePtr& texture) const;
    void ShowDefaultPreview(Image* image) const;
    void BindEntryBasics(const ModelPtr& entry);
    void RefreshProgressAndLock();
    // Which picture size this tile shows.
    virtual bool IsBigTexture() const { return false; }
    virtual bool AcceptsTexture(const std::string& name, bool big) const;
    // Featured tiles follow their carousel instead of the vertical list.
    virtual bool FollowsVerticalList() const { return true; }
    void OnListScrolled(PuzzleViewsScrollAdapter* adapter, double position);
    void OnOtherMessageShown(PuzzleItemView* view);
    void SetScrollMove(bool moving);
    bool IsListening() const { return _listening; }
    EventDispatchController* ListenedBus() const { return _bus.Get(); }
    void ListenToButtons();
    void StopListeningToButtons();
    virtual void ListenToEvents();
    virtual void StopListeningToEvents();
    void OnSpecialPieceStatesChanged();

    PuzzleItemParts _parts;
    float _specialPieceMessageTimer = 5.0f;
    Tween _messageTimerTween;
    Tween _wobbleTween;
    ModelPtr _model;
    PuzzleScrollBaseViewHolder* _holder = nullptr;  // lives as long as the row's root object
    Ref<GameObject> _holderRoot;
    Callback _puzzleSelectedCallback;
    bool _scrollMove = false;
    bool _isInit = false;
    Ref<EventDispatchController> _bus;  // the bus this tile listens to

private:
    void RefreshPictureUnavailable();
    void ShowPictureUnavailable(bool unavailable);

    Ref<GameObject> _unavailableView;  // made the first time it is needed
    int _clickListener = 0;
    int _badgeListener = 0;
    bool _listening = false;
};

}  // namespace jigsaw
