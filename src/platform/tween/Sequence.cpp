/*
 * Lays tweens and callbacks out on a SequenceCore's timeline through a weak handle. Each edit
 * passes through Building, which yields the core only while it is alive, not nested and not
 * started; otherwise the call changes nothing and still returns the handle for chaining. Tweens
 * all go through Place, which checks the child and marks it nested.
 */
#include "platform/tween/Sequence.h"

#include "platform/core/Log.h"

namespace jigsaw {

SequenceCore* Sequence::Building(const char* what) const {
    const auto c = Editable(what);
    if (!c) return nullptr;
    if (c->started) {
        Log::Warning("Sequence: {} ignored once the sequence has started", what);
        return nullptr;
    }
    return static_cast<SequenceCore*>(c.get());  // only Tweens::Sequence makes Sequence handles
}

void Sequence::Place(double at, const Tween& tween) {
    SequenceCore* seq = Building("adding a tween");
    if (seq == nullptr) return;
    const auto child = tween.Lock();
    if (!child || child->killed || child->nested || child->started || child.get() == seq) {
        Log::Warning("Sequence: a tween that has started, ended or belongs to a sequence cannot be added");
        return;
    }
    // An endless child has an infinite span, which would make the sequence's duration infinite and
    // leave no end to append at.
    if (child->loops < 0) {
        Log::Warning("Sequence: a tween with endless loops plays one loop inside a sequence");
        child->loops = 1;
    }
    // Once nested, the child refuses its own Kill, Pause and Play, since Editable turns them away.
    child->nested = true;
    seq->Insert(at, child);
}

Sequence& Sequence::Append(const Tween& tween) {
    if (SequenceCore* seq = Building("Append")) Place(seq->duration, tween);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    // Example: appending 1 s and then 2 s places them at 0 and 1, duration 3. Joining a 3 s tween
    // starts it at 1 as well and extends the duration to 4.
    if (SequenceCore* seq = Building("Join")) Place(seq->lastStart, tween);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    Place(atSeconds, tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // Only the duration grows; lastStart stays, so a Join after an interval still lines up with
    // the last placed tween.
    if (SequenceCore* seq = Building("AppendInterval")) seq->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (SequenceCore* seq = Building("AppendCallback")) seq->InsertCallback(seq->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (SequenceCore* seq = Building("InsertCallback")) seq->InsertCallback(atSeconds, std::move(callback));
    return *this;
}

}  // namespace jigsaw
