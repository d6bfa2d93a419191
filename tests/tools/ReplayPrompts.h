#pragma once

#include "platform/system/Prompts.h"

#include <deque>
#include <vector>

namespace quorlin {

/// The user's answers while a case plays: Yes to every question (overwriting a cube, clearing its data)
/// but No to seeing a result that showed no errors, OK to everything else. Every message box is kept, in
/// the order shown; input boxes are answered from `inputs` and not kept.
class ReplayPrompts : public Prompts {
public:
    std::vector<Message> messages;
    /// What is typed into the next input boxes; a box that finds none is cancelled.
    std::deque<QString> inputs;

    /// Whether a message of that title and text was shown.
    bool wasShown(const QString& title, const QString& text) const;
    /// The last message shown; empty when there was none.
    QString lastText() const;
    /// The calculation that the last message naming one at fault names, as a failed build tells the user
    /// ("There is an error with the calculation \"Margin\". ..."); empty when no message named one.
    QString calculationAtFault() const;

    bool show(const Message& message) override;
    QString input(const QString& prompt, const QString& title, const QString& proposal) override;
};

} // namespace quorlin
