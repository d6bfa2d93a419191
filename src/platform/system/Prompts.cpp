#include "platform/system/Prompts.h"

namespace quorlin {

void Prompts::error(const QString& text, const QString& title)
{
    show({Message::Kind::Error, title, text});
}

void Prompts::inform(const QString& text, const QString& title)
{
    show({Message::Kind::Information, title, text});
}

bool Prompts::ask(const QString& text, const QString& title)
{
    return show({Message::Kind::Question, title, text});
}

} // namespace quorlin
