/*
 * Builds the fixed parts around a list and hands back references to them. A panel first takes its
 * inactive object from PanelObject, passes its options through ForList, then calls Build, which
 * lays out the scroll area and adds the title bar, the empty page and the offer bar as the options
 * ask. Parts that were not asked for stay unset in the returned frame, so users of the frame must
 * check them. FitListToOffer later moves the list's lower edge as the offer bar comes and goes.
 */
#include "menus/grid/SelectionPanelFrame.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/RectOf.h"
#include "platform/scene/Scene.h"
#include "platform/ui/core/Image.h"
#include "platform/ui/skin/SkinTextures.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/skin/UiSkin.h"
#include "platform/ui/text/LocalizedText.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/ScrollRect.h"

namespace jigsaw {

namespace {

constexpr float EmptyDisc = 240;

void BuildTitleBar(Transform& panel, const std::string& name, SelectionPanelFrame& frame) {
    const UiPalette& p = UiSkin::Get().palette;
    RectTransform& bar = UiFactory::Node(panel, name + "TitleBar");
    bar.SetAnchors({0, 1}, {1, 1});
    bar.SetPivot({0.5f, 1});
    bar.SetSizeDelta({0, SelectionPanelFrame::TitleBarHeight});
    bar.SetAnchoredPosition({0, 0});
    Button& back = UiFactory::IconButton(bar, name + "BackButton", "arrow_back", ButtonStyle::Light, 110);
    RectTransform& br = RectOf(back);
    br.SetAnchors({0, 0.5f}, {0, 0.5f});
    br.SetPivot({0, 0.5f});
    br.SetAnchoredPosition({40, 0});
    Text& title = UiFactory::Label(bar, "Title", "", TextStyle::Title, p.textPrimary, TextAnchor::MiddleCenter, true);
    RectTransform& tr = RectOf(title);
    // Equal margins left and right keep the title centred in the bar and clear of the back button.
    tr.Stretch(180, 0, 180, 0);
    frame.titleText = &title;
    frame.backButton = &back;
}

void BuildEmptyPage(Transform& panel, const std::string& name, const SelectionPanelFrame::Options& options,
                    SelectionPanelFrame& frame) {
    const UiSkin& skin = UiSkin::Get();
    RectTransform& page = UiFactory::Node(panel, name + "EmptyPage", {900, 760});
    page.SetAnchoredPosition({0, 60});
    RectTransform& disc = UiFactory::Node(page, "Disc", {EmptyDisc, EmptyDisc});
    disc.SetAnchors({0.5f, 1}, {0.5f, 1});
    disc.SetPivot({0.5f, 1});
    auto& circle = disc.GetGameObject().AddComponent<Image>();
    circle.SetSprite(SkinTextures::Circle(EmptyDisc));
    circle.SetColor(skin.palette.primary.WithAlpha(0.12f));
    // The disc and its icon are decoration and must not catch taps.
    circle.SetRaycastTarget(false);
    UiFactory::Icon(disc, "Icon", options.emptyIcon, 130, skin.palette.primary).SetRaycastTarget(false);
    Text& message = UiFactory::Label(page, "Message", "", TextStyle::Body, skin.palette.textSecondary);
    message.SetWrapping(true);
    RectOf(message).SetSizeDelta({820, 200});
    RectOf(message).SetAnchoredPosition({0, 20});
    // Without a key the message stays an empty label.
    if (!options.emptyKey.empty()) LocalizedText::Bind(message, options.emptyKey);
    // Without a key no button is made and openLibraryButton stays unset.
    if (!options.openLibraryKey.empty()) {
        Button& open = UiFactory::TextButton(page, name + "OpenLibraryButton", "", ButtonStyle::Primary,
                                             {760, skin.metrics.buttonHeight});
        RectOf(open).SetAnchors({0.5f, 0}, {0.5f, 0});
        RectOf(open).SetPivot({0.5f, 0});
        RectOf(open).SetAnchoredPosition({0, 20});
        // The button is made with an empty caption; its text comes from the string table, bound to
        // the child named "Label".
        if (Transform* label = open.GetTransform().Find("Label"))
            LocalizedText::Bind(*label->GetGameObject().GetComponent<Text>(), options.openLibraryKey);
        frame.openLibraryButton = &open;
    }
    // Hidden until a list turns out to be empty; the panel reaches the page through emptyPanel.
    page.GetGameObject().SetActive(false);
    frame.emptyPanel = &page.GetGameObject();
}

}  // namespace

void SelectionPanelFrame::FitListToOffer() const {
    ScrollRect* list = scroll.Get();
    if (list == nullptr) return;
    RectTransform& rt = RectOf(*list);
    const float bottom = offer.IsShown() ? CollectionOfferView::BarHeight : 0;
    // Only the lower edge moves and the left inset is kept. When the edge is already right nothing
    // is written, so repeated calls leave the rectangle untouched.
    if (rt.OffsetMin().y != bottom) rt.SetOffsetMin({rt.OffsetMin().x, bottom});
}

GameObject& SelectionPanelFrame::PanelObject(Transform& parent, const std::string& name) {
    GameObject& object = parent.GetGameObject().GetScene().CreateUIObject(name, &parent);
    // The caller has to activate the object itself once its components are in place.
    object.SetActive(false);
    RectOf(object).Stretch();
    return object;
}

SelectionPanelFrame::Options SelectionPanelFrame::ForList(MenuListType type, Options options) {
    const bool detail = type == MenuListType::CategoriesDetail || type == MenuListType::CollectionsDetail;
    // The bars are only ever switched on here: a collection's detail gets both, a category's
    // detail the title bar, and a bar asked for on another kind of list stays.
    options.titleBar = options.titleBar || detail;
    options.offerBar = options.offerBar || type == MenuListType::CollectionsDetail;
    return options;
}

SelectionPanelFrame SelectionPanelFrame::Build(GameObject& panel, const std::string& name, const Options& options) {
    SelectionPanelFrame frame;
    Transform& root = panel.GetTransform();
    ScrollRect& scroll = UiFactory::ScrollArea(root, name + "List", {1080, 1920}, false, true);
    // The title bar's height adds to the inset: a topInset of 100 gives 270 with a title bar and
    // 100 without.
    const float top = options.topInset + (options.titleBar ? TitleBarHeight : 0);
    // Room for the offer bar is reserved from the start, whether or not it shows yet;
    // FitListToOffer corrects the edge afterwards.
    RectOf(scroll).Stretch(0, options.offerBar ? CollectionOfferView::BarHeight : 0, 0, top);
    frame.scroll = &scroll;
    if (options.titleBar) BuildTitleBar(root, name, frame);
    BuildEmptyPage(root, name, options, frame);
    if (options.offerBar) frame.offer = CollectionOfferView::Build(root, name);
    return frame;
}

}  // namespace jigsaw
