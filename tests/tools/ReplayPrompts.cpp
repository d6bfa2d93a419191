/*
 * Answers the message and input boxes in the user's place and searches the kept messages
 * afterwards, which is how a failed build reveals the calculation to switch off.
 */
#include "ReplayPrompts.h"

#include <QRegularExpression>

#include <algorithm>

namespace quorlin {

bool ReplayPrompts::wasShown(const QString& title, const QString& text) const
{
    return std::any_of(messages.begin(), messages.end(), [&](const Message& message) {
        return message.title == title && message.text == text;
    });
}

QString ReplayPrompts::calculationAtFault() const
{
    // The greedy group runs to the last quote followed by a dot, so quotes inside a name stay part
    // of it.
    static const QRegularExpression naming(
        QStringLiteral("^There is an error with the calculation \"(.*)\"\\."));
    // Newest first: after several failed builds the latest one decides, not a calculation named
    // earlier.
    for (auto message = messages.rbegin(); message != messages.rend(); ++message) {
        const QRegularExpressionMatch match = naming.match(message->text);
        if (match.hasMatch())
            return match.captured(1);
    }
    return {};
}

QString ReplayPrompts::lastText() const
{
    return messages.empty() ? QString() : messages.back().text;
}

bool ReplayPrompts::show(const Message& message)
{
    messages.push_back(message);
    if (message.kind != Message::Kind::Question)
        return true;
    // A check that found nothing offers its result "anyway".
    return !message.text.contains(QLatin1String("anyway?"));
}

QString ReplayPrompts::input(const QString& /*prompt*/, const QString& /*title*/, const QString& /*proposal*/)
{
    if (inputs.empty())
        return {};
    QString text = inputs.front();
    inputs.pop_front();
    return text;
}

} // namespace quorlin
