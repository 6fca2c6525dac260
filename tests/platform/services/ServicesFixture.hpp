// A headless runtime whose persistent data folder is a fresh temporary folder, for the services that keep
// files there, with helpers to read the SDK event log back.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.hpp"
#include "TempFolder.hpp"
#include "platform/services/DeviceServices.hpp"
#include "platform/services/SdkEventLog.hpp"

class ServicesTest : public EngineTest {
protected:
    ServicesTest() { RestartRuntime(Folder.Path()); }

    // A new runtime on the given data folder (empty: none), as a new run of the game would start.
    void RestartRuntime(const std::string& dataFolder) {
        Runner.reset();
        Runtime.reset();
        Engine::Runtime::Settings settings;
        settings.PersistentDataPath = dataFolder;
        Runtime = std::make_unique<Engine::Runtime>(settings);
        Runner = std::make_unique<Engine::HeadlessRunner>(*Runtime);
    }

    Engine::DeviceServices& Services() { return Engine::DeviceServices::Current(); }

    // Every line of the event log, parsed; fails the test when the file does not parse.
    std::vector<nlohmann::json> EventLines() {
        auto read = Engine::Sdk::SdkEventLog::Read(Folder / Engine::Sdk::SdkEventLog::FileName);
        EXPECT_TRUE(read.Ok()) << read.Error();
        return read.Value();
    }
    // The lines of one SDK with one call, in order.
    std::vector<nlohmann::json> EventLines(const std::string& sdk, const std::string& call) {
        std::vector<nlohmann::json> found;
        for (nlohmann::json& line : EventLines())
            if (line["sdk"] == sdk && line["call"] == call)
                found.push_back(std::move(line));
        return found;
    }

    TempFolder Folder;
};
