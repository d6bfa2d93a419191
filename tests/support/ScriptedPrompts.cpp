/*
 * Plays the user's part in prompts from prepared answers and logs each prompt.
 */
#include "support/ScriptedPrompts.h"

#include <utility>

namespace quorlin {

QStringList ScriptedPrompts::takeTexts()
{
    QStringList texts;
    // The exchange empties the log before its texts are read.
    for (const Message& message : std::exchange(messages, {}))
        texts << message.text;
    return texts;
}

bool ScriptedPrompts::show(const Message& message)
{
    messages.push_back(message);
    // The message is already logged when the hook runs.
    if (whileShown)
        whileShown(message);
    // Anything but a question counts as accepted.
    return message.kind != Message::Kind::Question || answer(message);
}

QString ScriptedPrompts::input(const QString& prompt, const QString& title, const QString& /*proposal*/)
{
    messages.push_back({Message::Kind::Plain, title, prompt});
    if (inputs.empty())
        return {};
    const QString text = inputs.front();
    inputs.pop_front();
    return text;
}

} // namespace quorlin
