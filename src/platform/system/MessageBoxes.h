#pragma once

#include "platform/system/Prompts.h"

namespace quorlin {

/// Prompts as modal boxes in front of every other window.
class MessageBoxes : public Prompts {
public:
    bool show(const Message& message) override;
    QString input(const QString& prompt, const QString& title, const QString& proposal) override;
};

} // namespace quorlin
