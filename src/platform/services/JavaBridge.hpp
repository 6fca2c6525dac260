// The bridge from game code to the Android runtime: class handles by name, static fields and method
// calls on objects with boxed arguments. On the desktop a local model answers the few calls the game makes.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace Engine {

// A Java class or object as the bridge hands it out; id 0 is the null reference.
struct JavaClass {
    uint32_t Id = 0;
    bool IsNull() const { return Id == 0; }
};
struct JavaObject {
    uint32_t Id = 0;
    bool IsNull() const { return Id == 0; }
    bool operator==(const JavaObject&) const = default;
};

// A 64-bit integer boxed as a Java long.
struct JavaLong {
    int64_t Value = 0;
    bool operator==(const JavaLong&) const = default;
};
struct JavaInt {
    int32_t Value = 0;
    bool operator==(const JavaInt&) const = default;
};
using JavaValue = std::variant<std::string, JavaLong, JavaInt, bool, JavaObject>;

class IJavaBridge {
public:
    virtual ~IJavaBridge() = default;

    // A handle of the named class (dotted name); null, with an error logged, when there is no such class.
    virtual JavaClass FindClass(const std::string& className) = 0;
    // A static field of a class read as an object; null when the class or field is absent.
    virtual JavaObject GetStaticObjectField(JavaClass javaClass, const std::string& field) = 0;
    // An instance method that returns an object; null when the target is null or the call fails.
    virtual JavaObject CallObjectMethod(JavaObject target, const std::string& method,
                                        const std::vector<JavaValue>& args) = 0;
    // An instance method without a result; false when the target is null or the call fails.
    virtual bool CallVoidMethod(JavaObject target, const std::string& method,
                                const std::vector<JavaValue>& args) = 0;
};

namespace Android {
// The engine's Android player class; its static field "currentActivity" holds the running activity.
inline constexpr const char* PlayerClass = "org.pellopaint.engine.PlayerActivity";
inline constexpr const char* CurrentActivityField = "currentActivity";
} // namespace Android

} // namespace Engine
