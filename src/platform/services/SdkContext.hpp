// What every local SDK is made with: the shared event log and the queue back to the main thread.
#pragma once

namespace Engine::Sdk {

class SdkEventLog;
class MainThreadQueue;

struct SdkContext {
    SdkEventLog& Log;
    MainThreadQueue& MainThread;
};

} // namespace Engine::Sdk
