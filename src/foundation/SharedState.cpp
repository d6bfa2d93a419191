#include "foundation/SharedState.h"

#include "platform/cube/Cube.h"

#include <QObject>

namespace quorlin {

SharedState::SharedState() = default;
SharedState::~SharedState()
{
    // Both windows refer to this state and its cube; they must not outlive them.
    delete bigDimEditWindow.data();
    delete helpWindow.data();
}

} // namespace quorlin
