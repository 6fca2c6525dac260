#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.hpp"
#include "platform/Behaviour.hpp"
#include "platform/GameObject.hpp"
#include "platform/Objects.hpp"
#include "platform/RefList.hpp"

namespace {

class ListedPart : public Engine::Behaviour {};

class RefListTest : public EngineTest {
protected:
    ListedPart& Make(const std::string& name) {
        return Engine::GameObject::Create(name).AddComponent<ListedPart>();
    }
    // The names of the entries one loop visits; the hook runs at each visit, before it is recorded.
    std::vector<std::string> Visit(const std::function<void(ListedPart&)>& hook = {}) {
        std::vector<std::string> names;
        List.ForEachLive([&](ListedPart& part) {
            if (hook)
                hook(part);
            names.push_back(part.GetGameObject().GetName());
        });
        return names;
    }
    using Names = std::vector<std::string>;

    Engine::RefList<ListedPart> List;
};

TEST_F(RefListTest, LoopsVisitTheLiveEntriesInTheOrderOfFirstAddition) {
    ListedPart& a = Make("a");
    ListedPart& b = Make("b");
    ListedPart& c = Make("c");
    ListedPart& d = Make("d");
    List.Add(a);
    List.Add(b);
    List.Add(c);
    List.Add(d);
    List.Add(a);
    EXPECT_EQ(Visit(), (Names{"a", "b", "c", "d"}));

    List.Remove(b);
    // Marked for destruction: gone for the registry at once, torn down at the end of the frame.
    Engine::Destroy(&c.GetGameObject());
    EXPECT_EQ(Visit(), (Names{"a", "d"}));
    EXPECT_EQ(List.Live(), (std::vector<ListedPart*>{&a, &d}));
    Runner->StepFrame();
    EXPECT_EQ(Visit(), (Names{"a", "d"}));
    EXPECT_EQ(List.FindLive([](const ListedPart&) { return true; }), &a);
    EXPECT_EQ(List.FindLive([&](const ListedPart& part) { return &part != &a; }), &d);
    Engine::Destroy(&a.GetGameObject());
    EXPECT_EQ(List.FindLive([](const ListedPart&) { return true; }), &d);
}

TEST_F(RefListTest, ALoopSeesTheListAsItBeganLessWhatGoesAwayDuringIt) {
    ListedPart& a = Make("a");
    ListedPart& b = Make("b");
    ListedPart& c = Make("c");
    ListedPart& late = Make("late");
    List.Add(a);
    List.Add(b);
    List.Add(c);
    // The first visit adds an entry, drops the second and destroys the third; the loop goes on with what
    // is left of the list it began with.
    EXPECT_EQ(Visit([&](ListedPart& part) {
                  if (&part != &a)
                      return;
                  List.Add(late);
                  List.Remove(b);
                  Engine::Destroy(&c.GetGameObject());
              }),
              (Names{"a", "b"}));
    // The removed entry was still in the snapshot and is alive, so it was visited; the next loop has the
    // list as changed.
    EXPECT_EQ(Visit(), (Names{"a", "late"}));
}

TEST_F(RefListTest, ALoopInsideALoopOverTheSameListSeesItWhole) {
    ListedPart& a = Make("a");
    ListedPart& b = Make("b");
    ListedPart& c = Make("c");
    List.Add(a);
    List.Add(b);
    List.Add(c);
    std::vector<Names> inner;
    EXPECT_EQ(Visit([&](ListedPart&) { inner.push_back(Visit()); }), (Names{"a", "b", "c"}));
    EXPECT_EQ(inner, (std::vector<Names>(3, Names{"a", "b", "c"})));
    // And the buffers survive it: later loops still see everything.
    EXPECT_EQ(Visit(), (Names{"a", "b", "c"}));
}

} // namespace
