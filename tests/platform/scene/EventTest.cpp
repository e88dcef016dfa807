#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Event.h"
#include "platform/scene/Scene.h"

namespace jigsaw {
namespace {

struct Listener {
    std::vector<std::string>* journal;
    std::string id;
    void OnValue(int v) { journal->push_back(id + std::to_string(v)); }
    void OnOther(int v) { journal->push_back(id + "other" + std::to_string(v)); }
};

TEST(EventTest, OrderIdentityAndMostRecentRemoval) {
    std::vector<std::string> journal;
    Listener a{&journal, "a"}, b{&journal, "b"};
    Event<int> e;
    e.Invoke(1);  // nothing subscribed: no effect, no failure
    e.Add(&a, &Listener::OnValue);
    e.Add(&b, &Listener::OnValue);
    e.Add(&a, &Listener::OnValue);  // twice: runs twice
    e.Add(&a, &Listener::OnOther);
    e.Invoke(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a1", "b1", "a1", "aother1"}));

    journal.clear();
    e.Remove(&a, &Listener::OnValue);  // the most recent (a, OnValue) goes
    e.Remove(&b, &Listener::OnOther);  // never added: unchanged
    e.Invoke(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a2", "b2", "aother2"}));
}

TEST(EventTest, DispatchInProgressKeepsItsListAndNestedDispatchRuns) {
    std::vector<std::string> journal;
    Event<int> e;
    const HandlerKey late = HandlerKey::Of(&journal, &std::vector<std::string>::clear);
    e.Add(HandlerKey{}, [&](int v) {
        journal.push_back("first" + std::to_string(v));
        e.Add(late, [&](int w) { journal.push_back("late" + std::to_string(w)); });
        if (v == 1) e.Invoke(2);  // nested, synchronous
    });
    e.Invoke(1);
    // The outer dispatch does not see the handler added during it; the nested one does.
    EXPECT_EQ(journal, (std::vector<std::string>{"first1", "first2", "late2"}));
}

class Receiver : public Component {
public:
    int calls = 0;
    void OnPing() { ++calls; }
};

TEST(EventTest, HandlerOfDestroyedComponentIsSkipped) {
    Scene scene("Events");
    GameObject& go = scene.CreateGameObject("receiver");
    Receiver& r = go.AddComponent<Receiver>();
    Event<> e;
    e.Add(&r, &Receiver::OnPing);
    e.Invoke();
    EXPECT_EQ(r.calls, 1);
    Destroy(go);
    scene.ProcessDestroyed();
    e.Invoke();  // would touch freed memory if it were called
    EXPECT_EQ(e.Count(), 1u);
}

}  // namespace
}  // namespace jigsaw
