/*
 * Lays a dark strip with one line of localized text over a picture and fills it from the
 * catalogue's credit. Attach builds the nodes and hands them to the component; after that each
 * enable, or a direct Show, looks the credit up again and toggles the strip.
 */
#include "gameplay/win/PictureCreditLine.h"

#include "content/catalogue/PuzzleModel.h"
#include "content/store/Constants.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectOf.h"
#include "platform/scene/RectTransform.h"
#include "platform/ui/core/Image.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/skin/UiSkin.h"
#include "platform/ui/text/LocalizedText.h"
#include "platform/ui/text/Text.h"

namespace jigsaw {

PictureCreditLine& PictureCreditLine::Attach(RectTransform& picture) {
    RectTransform& holder = UiFactory::Node(picture, "PictureCreditLine");
    holder.Stretch();
    RectTransform& strip = UiFactory::Node(holder, "PictureCreditStrip", {0, Height});
    strip.SetAnchors({0, 0}, {1, 0});
    strip.SetPivot({0.5f, 0});
    strip.SetOffsetMin({0, 0});
    strip.SetOffsetMax({0, Height});
    auto& shade = strip.GetGameObject().AddComponent<Image>();
    shade.SetColor(Color(0, 0, 0, 0.45f));
    shade.SetRaycastTarget(false);
    Text& text = UiFactory::Label(strip, "PictureCreditText", "", TextStyle::Small, Color(1, 1, 1, 1), TextAnchor::MiddleCenter);
    RectOf(text).Stretch(24, 0, 24, 0);
    text.SetBestFit(true);
    text.SetRaycastTarget(false);
    LocalizedText& label = LocalizedText::Bind(text, "credits_picture_line");
    auto& line = holder.GetGameObject().AddComponent<PictureCreditLine>();
    line._strip = &strip.GetGameObject();
    line._label = &label;
    // The strip is switched off, not the holder: the holder carries the component and has to stay
    // active for OnEnable to run when the screen opens.
    strip.GetGameObject().SetActive(false);
    // Enabled before its parts were set: show the selected picture's credit now.
    line.Show(Constants::SelectedSprite());
    return line;
}

void PictureCreditLine::OnEnable() { Show(Constants::SelectedSprite()); }

void PictureCreditLine::Show(std::string_view pictureId) {
    Show(PuzzleModel::GetInstance().Descriptors().FindCredit(pictureId));
}

void PictureCreditLine::Show(const PictureCredit* credit) {
    // OnEnable can run inside AddComponent, before Attach has set the strip and the label; that
    // early call ends here.
    if (!_strip || !_label) return;
    _strip->SetActive(credit != nullptr);
    // The arguments go into the credits_picture_line text in this order: author, then licence.
    if (credit != nullptr) _label->SetArguments({credit->Author, credit->Licence});
}

bool PictureCreditLine::IsShowing() const { return _strip && _strip->IsActiveSelf(); }

}  // namespace jigsaw
