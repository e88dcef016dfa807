/*
 * Fills the credits page with one entry per credited picture and opens or closes it. Show
 * activates the page, rebuilds the list from the catalogue and then starts the animation, so the
 * content is in place before it moves. Entries have a fixed height and are placed by index, and
 * the scroll content is sized from their number. The created objects and their picture ids are
 * kept in parallel lists, which the next rebuild empties.
 */
#include "menus/settings/CreditsPanel.h"

#include "content/catalogue/PuzzleModel.h"
#include "core/PopupAnimation.h"
#include "gameplay/screens/PopupParts.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectOf.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/services/WebPage.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/skin/UiSkin.h"
#include "platform/ui/text/LocalizedText.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"

namespace jigsaw {

namespace {

constexpr float kEntryWidth = 820.0f;
constexpr float kTextLeft = 36.0f;
// 820 - 2 * 36 = 748, the same margin on both sides.
constexpr float kTextWidth = kEntryWidth - 2 * kTextLeft;

// Anchor and pivot are both the entry's top left corner, so y is the distance down to the line's
// top, as a negative number. The title at -20 with height 64 ends at -84, just above the author at
// -86. Best fit shrinks long text instead of letting it run into the next line.
Text& Line(RectTransform& entry, std::string name, TextStyle style, Color color, bool bold, float y, float height) {
    Text& text = UiFactory::Label(entry, std::move(name), "", style, color, TextAnchor::MiddleLeft, bold);
    RectOf(text).SetAnchors({0, 1}, {0, 1});
    RectOf(text).SetPivot({0, 1});
    RectOf(text).SetSizeDelta({kTextWidth, height});
    RectOf(text).SetAnchoredPosition({kTextLeft, y});
    text.SetBestFit(true);
    text.SetRaycastTarget(false);
    return text;
}

void OpenLink(const std::string& url) {
    if (!WebPage::Open(url)) Log::Warning("CreditsPanel: could not open {}", url);
}

// Placed from the entry's bottom left corner: 24 + 76 puts its top 100 above the bottom, or 230
// below the top of a 330 high entry, clear of the last line's end at -220.
Button& LinkButton(RectTransform& entry, std::string name, std::string key, float x, const std::string& url) {
    Button& button = UiFactory::Localize(UiFactory::TextButton(entry, std::move(name), "", ButtonStyle::Light, {250, 76}), std::move(key));
    RectOf(button).SetAnchors({0, 0}, {0, 0});
    RectOf(button).SetPivot({0, 0});
    RectOf(button).SetAnchoredPosition({x, 24});
    if (Text* label = UiFactory::LabelOf(button.GetTransform())) label->SetFontSize(UiFactory::FontSize(TextStyle::Caption));
    // The url is captured by value, because the reference need not outlive this call while the
    // button does.
    button.onClick.AddListener([url] { OpenLink(url); });
    button.SetInteractable(WebPage::IsOpenableUrl(url));
    return button;
}

}  // namespace

void CreditsPanel::Setup(const CreditsControls& c) {
    _closeBtn = c.closeBtn;
    _content = c.content;
    _emptyNote = c.emptyNote;
    _popupAnimation = c.popupAnimation;
}

// Needs Setup first: without the content Rebuild lists nothing.
void CreditsPanel::Show() {
    GetGameObject().SetActive(true);
    Rebuild();
    if (_popupAnimation) _popupAnimation->Show();
}

void CreditsPanel::ClosePanel() {
    if (_popupAnimation) _popupAnimation->Hide();
    else GetGameObject().SetActive(false);
}

bool CreditsPanel::IsShown() const {
    return _popupAnimation ? _popupAnimation->IsShown() : GetGameObject().IsActiveInHierarchy();
}

void CreditsPanel::OnEnable() { _bindings.Add(_closeBtn, *this, &CreditsPanel::ClosePanel); }

void CreditsPanel::OnDisable() { _bindings.Clear(); }

void CreditsPanel::Rebuild() {
    // Destroying waits for the frame's end: the old entries leave the page at once.
    for (auto& entry : _entries) {
        // An entry may have been destroyed by other means, which leaves its Ref empty.
        if (!entry) continue;
        entry->SetActive(false);
        Destroy(*entry);
    }
    _entries.clear();
    _listed.clear();
    if (!_content) return;
    const auto pictures = PuzzleModel::GetInstance().Descriptors().CreditedPictures();
    for (std::size_t i = 0; i < pictures.size(); ++i) AddEntry(*pictures[i], i);
    // Each entry takes 330 + 20, so three pictures give 1050, including a gap after the last one.
    const float height = static_cast<float>(pictures.size()) * (EntryHeight + EntryGap);
    _content->SetSizeDelta({_content->SizeDelta().x, height});
    // Back to the top, as the page may have been left scrolled down.
    _content->SetAnchoredPosition({0, 0});
    if (_emptyNote) _emptyNote->SetActive(pictures.empty());
}

// The picture must have a credit, since it is dereferenced untested; CreditedPictures is relied on
// for that. Index 2 lands at -700, two entries and two gaps down.
void CreditsPanel::AddEntry(const RemotePuzzleTextureData& picture, std::size_t index) {
    const UiPalette& p = UiSkin::Get().palette;
    const PictureCredit& credit = *picture.Credit;
    RectTransform& entry = UiFactory::Panel(*_content, "CreditsEntry_" + picture.Id, {kEntryWidth, EntryHeight}, p.surfaceAlt,
                                            UiSkin::Get().metrics.radiusMedium, false);
    entry.SetAnchors({0.5f, 1}, {0.5f, 1});
    entry.SetPivot({0.5f, 1});
    entry.SetAnchoredPosition({0, -static_cast<float>(index) * (EntryHeight + EntryGap)});

    Line(entry, "Title", TextStyle::Heading, p.textPrimary, true, -20, 64).SetText(credit.Title.empty() ? picture.Id : credit.Title);
    LocalizedText::Bind(Line(entry, "Author", TextStyle::Body, p.textPrimary, false, -86, 50), "credits_entry_author")
        .SetArguments({credit.Author, credit.Licence});
    Text& copyright = Line(entry, "Copyright", TextStyle::Small, p.textSecondary, false, -138, 40);
    if (credit.Copyright.empty()) copyright.GetGameObject().SetActive(false);
    else LocalizedText::Bind(copyright, "credits_entry_copyright").SetArguments({credit.Copyright});
    LocalizedText::Bind(Line(entry, "Changes", TextStyle::Small, p.textSecondary, false, -180, 40), "credits_entry_changes");

    LinkButton(entry, "CreditsLicenceButton", "credits_licence_button", kTextLeft, credit.LicenceUrl);
    // 36 + 270 = 306, which leaves 20 after the first button's end at 286.
    LinkButton(entry, "CreditsSourceButton", "credits_source_button", kTextLeft + 270, credit.SourceUrl);
    _entries.emplace_back(&entry.GetGameObject());
    _listed.push_back(picture.Id);
}

}  // namespace jigsaw
