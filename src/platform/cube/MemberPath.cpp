#include "platform/cube/MemberPath.h"

namespace quorlin {
namespace {

void skipBlanks(QStringView text, qsizetype& at)
{
    while (at < text.size() && text[at].isSpace())
        ++at;
}

/// Reads the bracketed name that starts at `at` and moves past it; nothing when it is not closed.
std::optional<QString> readBracketed(QStringView text, qsizetype& at)
{
    if (at >= text.size() || text[at] != u'[')
        return std::nullopt;
    QString name;
    // Copies up to each "]": the end of the name, or the first of a doubled "]]" that stands for one.
    for (qsizetype from = at + 1;;) {
        const qsizetype close = text.indexOf(u']', from);
        if (close < 0)
            return std::nullopt;
        name += text.mid(from, close - from);
        if (close + 1 < text.size() && text[close + 1] == u']') {
            name += u']';
            from = close + 2;
            continue;
        }
        at = close + 1;
        return name;
    }
}

} // namespace

QString bracketed(QStringView name)
{
    QString text;
    text.reserve(name.size() + 2);
    text += u'[';
    for (const QChar c : name) {
        text += c;
        if (c == u']')
            text += u']';
    }
    text += u']';
    return text;
}

std::optional<QStringList> splitPath(QStringView path)
{
    QStringList names;
    qsizetype at = 0;
    skipBlanks(path, at);
    while (true) {
        const auto name = readBracketed(path, at);
        if (!name)
            return std::nullopt;
        names << *name;
        skipBlanks(path, at);
        if (at == path.size())
            return names;
        if (path[at] != u'.')
            return std::nullopt;
        ++at;
        skipBlanks(path, at);
    }
}

std::vector<QStringList> unescapedReadings(QStringView path)
{
    const QStringView text = path.trimmed();
    if (text.size() < 2 || !text.startsWith(u'[') || !text.endsWith(u']'))
        return {};
    const QStringView inner = text.mid(1, text.size() - 2);
    std::vector<QStringList> readings{{inner.toString()}};
    for (qsizetype at = inner.indexOf(u"].["); at >= 0; at = inner.indexOf(u"].[", at + 1))
        readings.push_back({inner.left(at).toString(), inner.mid(at + 3).toString()});
    return readings;
}

} // namespace quorlin
