#include "foundation/SharedState.h"

#include "platform/cube/Cube.h"

namespace quorlin {

SharedState::SharedState() = default;
SharedState::~SharedState() = default;

} // namespace quorlin
