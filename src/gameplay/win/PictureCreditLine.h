// A line over the bottom of a shown picture naming who took it and under which licence ("Photo:
// author · licence"), from the catalogue's credit of the picture; hidden for pictures without one.
// The difficulty panel and the win screen lay it over their picture. Named PictureCreditLine for
// scripts; its text is PictureCreditText.
#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace jigsaw {

class GameObject;
class LocalizedText;
class RectTransform;
struct PictureCredit;

class PictureCreditLine : public Component {
public:
    static constexpr float Height = 64.0f;

    // Builds the line stretched along the bottom of picture, hidden until a credited picture shows.
    static PictureCreditLine& Attach(RectTransform& picture);

    // Shows the credit of pictureId, or hides the line when it has none.
    void Show(std::string_view pictureId);
    void Show(const PictureCredit* credit);
    bool IsShowing() const;

protected:
    // The selected picture is the one shown wherever the line is opened.
    void OnEnable() override;

private:
    Ref<GameObject> _strip;
    Ref<LocalizedText> _label;
};

}  // namespace jigsaw
