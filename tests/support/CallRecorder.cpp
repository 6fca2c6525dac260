/*
 * Answers a test's questions about the recorded calls by scanning them in call order, matching
 * names exactly.
 */
#include "CallRecorder.hpp"

namespace Engine::Sdk {

int CallRecorder::Count(std::string_view call) const {
    int count = 0;
    for (const RecordedCall& recorded : _calls)
        count += recorded.Call == call ? 1 : 0;
    return count;
}

// Searches from the newest call back; the pointer is into the vector, so a later Record or Clear
// can invalidate it.
const RecordedCall* CallRecorder::Last(std::string_view call) const {
    for (auto it = _calls.rbegin(); it != _calls.rend(); ++it)
        if (it->Call == call)
            return &*it;
    return nullptr;
}

std::vector<std::string> CallRecorder::Sequence() const {
    std::vector<std::string> names;
    names.reserve(_calls.size());
    for (const RecordedCall& recorded : _calls)
        names.push_back(recorded.Call);
    return names;
}

} // namespace Engine::Sdk
