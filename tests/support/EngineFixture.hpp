// A fresh headless runtime per test, with simulated time, a fixed seed and captured log lines.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/HeadlessRunner.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"

class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    // Builds a scene from a few lines, loads it additively at once and returns it.
    Engine::Scene& LoadTestScene(const std::string& name, Engine::SceneBuilder builder);

    Engine::LogCapture Logs;
    std::unique_ptr<Engine::Runtime> Runtime;
    std::unique_ptr<Engine::HeadlessRunner> Runner;
};
