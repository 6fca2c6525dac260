// The candidate words of one transition type and the list of them.
#pragma once

#include <string>
#include <vector>

#include "data/TransitionType.hpp"

namespace Velto::Data {

class Transition {
public:
    std::vector<std::string> Transitions;
    ::TransitionType TransitionType = ::TransitionType::Average;
};

class TransitionData {
public:
    std::vector<Transition> Transitions;
};

} // namespace Velto::Data
