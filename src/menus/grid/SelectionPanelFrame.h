// The parts around a grid or my-puzzles list, built in code: the scroll area, a title bar with its
// back button (detail lists), a friendly empty page with an optional button, and the buy-all bar of
// a collection's list. Tappable: <name>BackButton, <name>OpenLibraryButton, <name>BuyAll.
#pragma once

#include <string>

#include "core/MenuListType.h"
#include "economy/coins/CollectionOfferView.h"
#include "platform/scene/Ref.h"

namespace jigsaw {

class Button;
class GameObject;
class ScrollRect;
class Text;

struct SelectionPanelFrame {
    static constexpr float TitleBarHeight = 170;

    struct Options {
        bool titleBar = false;       // a detail list: title and back button
        bool offerBar = false;       // a collection's list: the buy-all bar
        float topInset = 0;          // room left above the list (a strip of sub-tabs)
        std::string emptyIcon = "photo_library";
        std::string emptyKey;        // string-table key of the empty page's message
        std::string openLibraryKey;  // key of the empty page's button; none without it
    };

    // Builds the parts on panel (a stretched UI object) and returns them.
    static SelectionPanelFrame Build(GameObject& panel, const std::string& name, const Options& options);
    // The panel's object, made inactive and filling its parent, so the panel is set up before it wakes.
    static GameObject& PanelObject(Transform& parent, const std::string& name);
    // A detail list gets its title bar and a collection's list its buy-all bar, whatever was asked.
    static Options ForList(MenuListType type, Options options);

    // The list reaches down to the buy-all bar while it shows, to the bottom otherwise.
    void FitListToOffer() const;

    Ref<ScrollRect> scroll;
    Ref<Text> titleText;
    Ref<Button> backButton;
    Ref<GameObject> emptyPanel;
    Ref<Button> openLibraryButton;
    CollectionOfferView offer;
};

}  // namespace jigsaw
