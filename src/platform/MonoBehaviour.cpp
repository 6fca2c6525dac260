/*
 * Forwards routine calls to the current runtime's scheduler, passing this behaviour as the owner
 * except in StopRoutine, where the handle alone names the routine.
 */
#include "platform/MonoBehaviour.hpp"

#include "platform/Runtime.hpp"

namespace Engine {

RoutineHandle MonoBehaviour::StartRoutine(Routine routine) {
    return Runtime::Current().Routines().Start(*this, std::move(routine));
}

void MonoBehaviour::StopRoutine(RoutineHandle handle) {
    Runtime::Current().Routines().Stop(handle);
}

void MonoBehaviour::StopAllRoutines() {
    Runtime::Current().Routines().StopAll(*this);
}

int MonoBehaviour::RunningRoutineCount() const {
    return Runtime::Current().Routines().CountOwnedBy(*this);
}

} // namespace Engine
