#pragma once

#include <utility>

namespace quorlin {

/// A new widget with its object name, by which the handlers, the help topics and the tests know it. The
/// arguments go to the widget's constructor.
template <typename Widget, typename... Args>
Widget* named(const char* name, Args&&... args)
{
    auto* widget = new Widget(std::forward<Args>(args)...);
    widget->setObjectName(name);
    return widget;
}

} // namespace quorlin
