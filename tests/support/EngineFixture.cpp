/*
 * Creates the runtime before the runner that works on it and destroys them in reverse, so the
 * runner never outlives its runtime.
 */
#include "EngineFixture.hpp"

EngineTest::EngineTest()
    : Runtime(std::make_unique<Engine::Runtime>(Engine::Runtime::Settings{})),
      Runner(std::make_unique<Engine::HeadlessRunner>(*Runtime)) {}

EngineTest::~EngineTest() {
    Runner.reset();
    Runtime.reset();
}

Engine::Scene& EngineTest::LoadTestScene(const std::string& name, Engine::SceneBuilder builder) {
    Runtime->Scenes().RegisterBuilder(name, std::move(builder));
    return *Runtime->Scenes().LoadScene(name, Engine::LoadSceneMode::Additive);
}
