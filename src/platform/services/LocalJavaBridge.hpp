// The desktop's Java bridge: a small model of the Android runtime (the player class, its running activity
// and the activity's vibrator service) that records every call instead of reaching a device.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/services/JavaBridge.hpp"

namespace Engine {

class LocalJavaBridge final : public IJavaBridge {
public:
    struct Call {
        // "FindClass", "GetStaticObjectField", "CallObjectMethod" or "CallVoidMethod".
        std::string Kind;
        // The class name, or the model's name of the target object ("activity", "vibrator").
        std::string Target;
        // The field or method name (empty for FindClass).
        std::string Member;
        std::vector<JavaValue> Args;
        bool Succeeded = false;
    };

    LocalJavaBridge();

    JavaClass FindClass(const std::string& className) override;
    JavaObject GetStaticObjectField(JavaClass javaClass, const std::string& field) override;
    JavaObject CallObjectMethod(JavaObject target, const std::string& method,
                                const std::vector<JavaValue>& args) override;
    bool CallVoidMethod(JavaObject target, const std::string& method,
                        const std::vector<JavaValue>& args) override;

    // The latest calls (at least KeptRecords of them), in order.
    const std::vector<Call>& Calls() const { return _calls; }
    // Lengths of the latest vibrations asked for, in milliseconds, in order.
    const std::vector<int64_t>& Vibrations() const { return _vibrations; }
    void ClearCalls();

    // What a test can take away from the model, to see how callers cope with a device without them.
    void SetActivityRunning(bool running) { _activityRunning = running; }
    void SetVibratorAvailable(bool available) { _vibratorAvailable = available; }

private:
    enum class Kind { Activity, Vibrator };
    const char* ObjectName(JavaObject object) const;
    bool Is(JavaObject object, Kind kind) const;
    JavaObject Make(Kind kind);
    bool Record(Call call);

    std::vector<Call> _calls;
    std::vector<int64_t> _vibrations;
    std::map<uint32_t, std::string> _classes;
    std::map<uint32_t, Kind> _objects;
    uint32_t _nextId = 1;
    bool _activityRunning = true;
    bool _vibratorAvailable = true;
};

} // namespace Engine
