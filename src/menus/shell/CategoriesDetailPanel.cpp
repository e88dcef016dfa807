/*
 * Binds the back button to Hide on enable and clears the binding on disable, so handlers do not
 * pile up.
 */
#include "menus/shell/CategoriesDetailPanel.h"

#include "platform/scene/GameObject.h"

namespace jigsaw {

void CategoriesDetailPanel::Hide() { GetGameObject().SetActive(false); }

void CategoriesDetailPanel::OnEnable() { _bindings.Add(backButton, *this, &CategoriesDetailPanel::Hide); }

void CategoriesDetailPanel::OnDisable() { _bindings.Clear(); }

}  // namespace jigsaw
