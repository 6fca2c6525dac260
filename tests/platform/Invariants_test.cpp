/*
 * Checks that two broken rules stop the program with an assertion: using a reference to a
 * destroyed object, and creating a runtime beside the fixture's own.
 */
#include <gtest/gtest.h>

#include "EngineFixture.hpp"
#include "platform/GameObject.hpp"
#include "platform/Objects.hpp"

using namespace Engine;

namespace {

// The engine's hard invariants are assertions; these prove they fire rather than corrupt memory.
class InvariantsDeathTest : public EngineTest {
protected:
    void SetUp() override {
#ifdef NDEBUG
        GTEST_SKIP() << "assertions are compiled out of this build";
#endif
        // This style re-runs the test in a fresh process, which avoids forking while other threads
        // are alive.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

TEST_F(InvariantsDeathTest, DereferencingAReferenceToADestroyedObjectAsserts) {
    GameObject& object = GameObject::Create("gone");
    Ref<GameObject> ref(object);
    DestroyImmediate(&object);
    EXPECT_DEATH((void)ref->GetName(), "absent Ref");
}

TEST_F(InvariantsDeathTest, ASecondRuntimeAtTheSameTimeAsserts) {
    EXPECT_DEATH({ Engine::Runtime second; }, "only one runtime");
}

} // namespace
