/*
 * Tints the table while the booster is selected and, on applying, clones the background picture
 * and drives the alpha of the copy. ApplyBooster checks what could stop it before spending a
 * booster, then hands the copy to Animate, which builds its steps from Fade. Tween callbacks hold
 * Ref handles and test them on each call, so a tween may outlive its object. Table and copy have
 * separate tween fields, so stopping one leaves the other running.
 */
#include "gameplay/boosters/BoosterControllerTransparentBackground.h"

#include <algorithm>
#include <string>

#include "gameplay/controller/GameController.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace jigsaw {

namespace {
constexpr float kTintSeconds = 1.0f;
constexpr float kPauseSeconds = 0.1f;
}  // namespace

void BoosterControllerTransparentBackground::Selected() {
    _isSelected = true;
    TintTable(boosterColor);
}

void BoosterControllerTransparentBackground::Unselected() {
    _isSelected = false;
    TintTable(Color::White());
}

void BoosterControllerTransparentBackground::TintTable(Color to) {
    GameController* game = Game();
    if (game == nullptr || !game->backgroundTable) return;
    const Ref<SpriteRenderer> table = game->backgroundTable;
    // A quick select and unselect would otherwise leave two tweens writing the same colour.
    _tableTint.Kill();
    _tableTint = Tweens::Color([table] { return table ? table->GetColor() : Color::White(); },
                               [table](Color c) {
                                   if (table) table->SetColor(c);
                               },
                               to, kTintSeconds)
                     .SetTarget(table->GetGameObject());
}

bool BoosterControllerTransparentBackground::ValidationForApply() {
    // The name search also finds a copy made by another controller in the same scene.
    return !_boosterBackground && GetGameObject().GetScene().Find(std::string(BACKGROUND_OBJECT_NAME)) == nullptr;
}

void BoosterControllerTransparentBackground::ApplyBooster() {
    if (!ValidationForApply()) return;
    GameController* game = Game();
    if (game == nullptr || !game->background) {
        Log::Warning("BoosterControllerTransparentBackground: no picture to show");
        return;
    }
    // Spent only once the picture is known to exist, so the early returns above cost the player
    // nothing.
    RemoveOneBooster();
    DispathApply();
    const GameObject& picture = game->background->GetGameObject();
    GameObject& copy = GetGameObject().GetScene().Instantiate(picture, picture.GetTransform().Parent());
    copy.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    copy.GetTransform().SetRotation(Quaternion::Identity());
    // ValidationForApply looks for this name.
    copy.SetName(std::string(BACKGROUND_OBJECT_NAME));
    _boosterBackground = &copy;
    _boosterBackgroundRenderer = copy.GetComponent<SpriteRenderer>();
    if (_boosterBackgroundRenderer) _boosterBackgroundRenderer->SetSortingOrder(BackgroundSortingOrder);
    copy.SetActive(true);
    Animate();
}

void BoosterControllerTransparentBackground::SetAlpha(float alpha) {
    if (!_boosterBackgroundRenderer) return;
    Color c = _boosterBackgroundRenderer->GetColor();
    c.a = std::clamp(alpha, 0.0f, 1.0f);
    _boosterBackgroundRenderer->SetColor(c);
}

Tween BoosterControllerTransparentBackground::Fade(float to, float seconds) {
    const Ref<SpriteRenderer> r = _boosterBackgroundRenderer;
    return Tweens::Float([r] { return r ? r->GetColor().a : 0.0f; },
                         [r](float a) {
                             if (!r) return;
                             Color c = r->GetColor();
                             c.a = std::clamp(a, 0.0f, 1.0f);
                             r->SetColor(c);
                         },
                         to, seconds);
}

void BoosterControllerTransparentBackground::Animate() {
    _animation.Kill();
    // The first fade must start from 0, not from the alpha the picture came with.
    SetAlpha(0.0f);
    Sequence flash = Tweens::Sequence();
    // With the default 0.5 s fades one round lasts 0.5 + 0.1 + 0.5 = 1.1 s, so two rounds take 2.2
    // s.
    flash.Append(Fade(1.0f, durationFade)).AppendInterval(kPauseSeconds).Append(Fade(0.0f, durationFade));
    flash.SetLoops(loopCount);
    if (_boosterBackground) flash.SetTarget(*_boosterBackground);
    const Ref<BoosterControllerTransparentBackground> self(this);
    flash.OnComplete([self] {
        if (!self) return;
        // Each round ends at alpha 0, so this last fade rises from 0 to backgroundTransparent.
        // Keeping it in _animation lets a later Kill reach it.
        self->_animation = self->Fade(self->backgroundTransparent, self->durationFade);
        if (self->_boosterBackground) self->_animation.SetTarget(*self->_boosterBackground);
    });
    _animation = flash;
}

}  // namespace jigsaw
