// A headless runtime with a data folder of its own, a fixed device clock two hours ahead of universal
// time, a recording notification service and a configuration handed over in code.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.hpp"
#include "RecordingNotificationService.hpp"
#include "TempFolder.hpp"
#include "data/DataManager.hpp"
#include "notifications/GameNotificationsManager.hpp"
#include "notifications/NotificationClock.hpp"
#include "platform/GameObject.hpp"
#include "platform/services/DeviceServices.hpp"

class NotificationsTest : public EngineTest {
protected:
    using Manager = Velto::NotificationSamples::GameNotificationsManager;

    NotificationsTest() { StartRun(); }

    // A new run of the game on the same data folder: a new runtime, device and configuration.
    void StartRun() {
        Runner.reset();
        Runtime.reset();
        Engine::Runtime::Settings settings;
        settings.PersistentDataPath = Folder.Path();
        Runtime = std::make_unique<Engine::Runtime>(settings);
        Runner = std::make_unique<Engine::HeadlessRunner>(*Runtime);
        Velto::NotificationSamples::NotificationClock::Current().Set(
            [this] { return Now; }, [](Engine::DeviceTime) { return Offset; });
        Device = &Engine::DeviceServices::Current().Install(
            std::make_unique<Engine::RecordingNotificationService>([this] { return Now; }));
    }

    // The manager as the start-up scene holds it; the scene data's mode is set before it starts.
    Manager& StartManager(
        Velto::NotificationSamples::OperatingMode mode = Velto::NotificationSamples::OperatingMode::NoQueue) {
        Velto::Data::DataManager::Instance().SetData(Data);
        LoadTestScene("startup", [mode](Engine::Scene& scene) {
            scene.CreateObject("GameNotificationsManager").AddComponent<Manager>().mode = mode;
        });
        return Manager::Instance();
    }

    static Velto::Data::GameData ReminderData(std::vector<int32_t> days, std::vector<std::string> titles) {
        Velto::Data::GameData data;
        data.UseNotifications = true;
        Velto::Data::NotificationsData notifications;
        for (const std::string& title : titles)
            notifications.DailyMessages.push_back({title, title + " misses you"});
        notifications.DailyMessagesRate = std::move(days);
        data.Notifications = std::move(notifications);
        return data;
    }

    static constexpr std::chrono::seconds Offset{2 * 3600};

    TempFolder Folder;
    Engine::DeviceTime Now = Engine::DeviceTime(std::chrono::milliseconds(1'800'000'000'000));
    Velto::Data::GameData Data = ReminderData({1, 3, 7}, {"Paint again", "Your hand is dry"});
    Engine::RecordingNotificationService* Device = nullptr;
};
