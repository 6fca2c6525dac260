/*
 * Provokes misuse of references, the runtime and results, and expects the process to die with the
 * matching assertion message. The forbidden statement runs in a child process, so the test's own
 * runtime lives on. Without assertions or death test support the set-up skips the test.
 */
#include <gtest/gtest.h>

#include "EngineFixture.hpp"
#include "platform/GameObject.hpp"
#include "platform/Objects.hpp"
#include "platform/Result.hpp"

using namespace Engine;

namespace {

// The engine's hard invariants are assertions; these prove they fire rather than corrupt memory.
class InvariantsDeathTest : public EngineTest {
protected:
    void SetUp() override {
#ifdef NDEBUG
        GTEST_SKIP() << "assertions are compiled out of this build";
#endif
#if !GTEST_HAS_DEATH_TEST
        GTEST_SKIP() << "an assertion is proved in a child process, and this build cannot start one";
#endif
        // This style runs the test binary afresh for the child, which repeats the set-up and the
        // test body up to the forbidden statement.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

TEST_F(InvariantsDeathTest, DereferencingAReferenceToADestroyedObjectAsserts) {
    GameObject& object = GameObject::Create("gone");
    Ref<GameObject> ref(object);
    DestroyImmediate(&object);
#if GTEST_HAS_DEATH_TEST
    EXPECT_DEATH((void)ref->GetName(), "absent Ref");
#endif
}

TEST_F(InvariantsDeathTest, ASecondRuntimeAtTheSameTimeAsserts) {
#if GTEST_HAS_DEATH_TEST
    EXPECT_DEATH({ Engine::Runtime second; }, "only one runtime");
#endif
}

TEST_F(InvariantsDeathTest, TheValueOfAFailedResultOrAFailureWithoutAnErrorAsserts) {
#if GTEST_HAS_DEATH_TEST
    auto failed = [] { return Result<int>::Failure("'x' is not a digit"); };
    EXPECT_DEATH((void)failed().Value(), "the value of a failed result");
    EXPECT_DEATH((void)Result<int>::Failure(""), "a failure without its error");
    EXPECT_DEATH((void)Result<int>::Unreadable(""), "a failure without its error");
    EXPECT_DEATH((void)Status::Failure(""), "a failure without its error");
    // The inner parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_DEATH((void)(ErrorsOr<int, std::string>::Failure({}).Value()), "a failure without its errors");
#endif
}

} // namespace
