#pragma once

#include "platform/system/Prompts.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

namespace quorlin {

/// Answers prompts without a window and remembers them.
class ScriptedPrompts : public Prompts {
public:
    /// Every message, question and input box so far, in order.
    std::vector<Message> messages;
    /// Decides the answer to a question; Yes unless it is replaced.
    std::function<bool(const Message&)> answer = [](const Message&) { return true; };
    /// Called with each message as it is shown, before it is answered: what a user could do meanwhile.
    std::function<void(const Message&)> whileShown;
    /// What is typed into the next input boxes. A box that finds none is cancelled.
    std::deque<QString> inputs;

    /// The texts of `messages`, which is emptied.
    QStringList takeTexts();

    bool show(const Message& message) override;
    QString input(const QString& prompt, const QString& title, const QString& proposal) override;
};

} // namespace quorlin
