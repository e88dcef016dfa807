// Builds the photo credits page: a tall card over a dimmer with its title, a short note, the
// scrolling list of credited photos, a line on where the licence texts are installed, and a close
// button.
#pragma once

namespace jigsaw {

class CreditsPanel;
class Transform;

struct CreditsPanelViews {
    // The page stretched over parent, hidden.
    static CreditsPanel& Build(Transform& parent);
};

}  // namespace jigsaw
