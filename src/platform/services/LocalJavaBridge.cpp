/*
 * Answers the bridge calls from two maps of handles, one for classes and one for objects. A caller
 * walks a fixed chain: the player class, its current activity, the vibrator service, then vibrate,
 * each step using the handle the previous one returned. Each of the four calls works out its
 * result, records it, and on failure logs an error and returns null or false.
 */
#include "platform/services/LocalJavaBridge.hpp"

#include "platform/Log.hpp"
#include "platform/services/RecentRecords.hpp"

namespace Engine {

LocalJavaBridge::LocalJavaBridge() = default;

void LocalJavaBridge::ClearCalls() {
    _calls.clear();
    _vibrations.clear();
}

bool LocalJavaBridge::Record(Call call) {
    // The flag is copied out first because call is moved from on the next line.
    bool succeeded = call.Succeeded;
    AppendRecent(_calls, std::move(call));
    return succeeded;
}

// The model has one activity and one vibrator, so asking again hands out the same object instead of a new
// one each time.
JavaObject LocalJavaBridge::Make(Kind kind) {
    for (const auto& [id, madeKind] : _objects)
        if (madeKind == kind)
            return JavaObject{id};
    // Classes and objects draw ids from one counter that starts at 1, so 0 stays the null
    // reference. On a first walk through the chain the class gets 1, the activity 2 and the
    // vibrator 3.
    JavaObject object{_nextId++};
    _objects[object.Id] = kind;
    return object;
}

const char* LocalJavaBridge::ObjectName(JavaObject object) const {
    auto found = _objects.find(object.Id);
    if (found == _objects.end())
        return "null";
    return found->second == Kind::Vibrator ? "vibrator" : "activity";
}

bool LocalJavaBridge::Is(JavaObject object, Kind kind) const {
    auto found = _objects.find(object.Id);
    return found != _objects.end() && found->second == kind;
}

JavaClass LocalJavaBridge::FindClass(const std::string& className) {
    bool known = className == Android::PlayerClass;
    Record({"FindClass", className, {}, {}, known});
    if (!known) {
        Log::Error("[JAVA] No class named " + className + ".");
        return {};
    }
    for (const auto& [id, name] : _classes)
        if (name == className)
            return JavaClass{id};
    JavaClass handle{_nextId++};
    _classes[handle.Id] = className;
    return handle;
}

JavaObject LocalJavaBridge::GetStaticObjectField(JavaClass javaClass, const std::string& field) {
    auto found = _classes.find(javaClass.Id);
    std::string target = found != _classes.end() ? found->second : std::string("null");
    // Turning the activity off fails new lookups; an activity handle given out earlier stays in
    // the map and still works as a call target.
    bool ok = found != _classes.end() && field == Android::CurrentActivityField && _activityRunning;
    Record({"GetStaticObjectField", target, field, {}, ok});
    if (!ok) {
        Log::Error("[JAVA] Static field " + field + " of " + target + " is not available.");
        return {};
    }
    return Make(Kind::Activity);
}

JavaObject LocalJavaBridge::CallObjectMethod(JavaObject target, const std::string& method,
                                             const std::vector<JavaValue>& args) {
    const char* name = ObjectName(target);
    // The size test runs before args[0] is touched, so an empty list yields null rather than an
    // out-of-range read.
    const std::string* service = args.size() == 1 ? std::get_if<std::string>(&args[0]) : nullptr;
    bool ok = Is(target, Kind::Activity) && method == "getSystemService" && service != nullptr &&
              *service == "vibrator" && _vibratorAvailable;
    Record({"CallObjectMethod", name, method, args, ok});
    if (!ok) {
        Log::Error("[JAVA] " + method + " on " + name + " failed.");
        return {};
    }
    return Make(Kind::Vibrator);
}

bool LocalJavaBridge::CallVoidMethod(JavaObject target, const std::string& method,
                                     const std::vector<JavaValue>& args) {
    const char* name = ObjectName(target);
    // Matches the boxed type exactly: JavaLong{50} is accepted and recorded as 50, while
    // JavaInt{50} gives null and the call fails.
    const JavaLong* length = args.size() == 1 ? std::get_if<JavaLong>(&args[0]) : nullptr;
    bool ok = Is(target, Kind::Vibrator) && method == "vibrate" && length != nullptr;
    Record({"CallVoidMethod", name, method, args, ok});
    if (!ok) {
        Log::Error("[JAVA] " + method + " on " + name + " failed.");
        return false;
    }
    AppendRecent(_vibrations, length->Value);
    return true;
}

} // namespace Engine
