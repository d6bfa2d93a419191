/*
 * Splits a formula into segments, each either plain text or a reference to a dimension or member,
 * and joins them again with the current names. `read` hands an opening bracket outside quotes to
 * `readChain`, which moves the shared position past the chain, and copies the rest through
 * `appendText`. References are bare pointers into the cube, so `forget` or `forgetAll` must run
 * before the objects go, while their names can still be written.
 */
#include "platform/cube/CellFormula.h"

#include "platform/cube/Cube.h"
#include "platform/cube/MemberPath.h"

#include <optional>
#include <utility>

namespace quorlin {
namespace {

/// The bracketed name at `at`, unescaped, and the position after it; nothing when it is not closed.
std::optional<std::pair<QString, qsizetype>> bracketedName(const QString& text, qsizetype at)
{
    QString name;
    for (++at; at < text.size(); ++at) {
        // A doubled closing bracket stands for one inside the name: "[A]]B]" read at 0 gives "A]B"
        // and position 6.
        if (text[at] != u']')
            name += text[at];
        else if (at + 1 < text.size() && text[at + 1] == u']')
            name += text[++at];
        else
            return std::pair(name, at + 1);
    }
    return std::nullopt;
}

/// The position after the quoted string at `at`; a doubled quote stays inside it.
qsizetype afterQuoted(const QString& text, qsizetype at)
{
    const QChar quote = text[at];
    for (++at; at < text.size(); ++at) {
        if (text[at] != quote)
            continue;
        if (at + 1 < text.size() && text[at + 1] == quote)
            ++at;
        else
            return at + 1;
    }
    // An unclosed quote runs to the end of the text, so nothing after it is read as a reference.
    return at;
}

} // namespace

void CellFormula::read(const QString& text, const Cube* cube)
{
    m_segments.clear();
    if (!cube) {
        appendText(text);
        return;
    }
    qsizetype at = 0;
    while (at < text.size()) {
        const QChar c = text[at];
        if (c == u'[') {
            readChain(text, at, *cube);
            continue;
        }
        qsizetype end = at + 1;
        if (c == u'"' || c == u'\'')
            end = afterQuoted(text, at);
        else
            while (end < text.size() && text[end] != u'[' && text[end] != u'"' && text[end] != u'\'')
                ++end;
        appendText(text.mid(at, end - at));
        at = end;
    }
}

void CellFormula::readChain(const QString& text, qsizetype& at, const Cube& cube)
{
    const Dimension* dimension = nullptr;
    for (bool first = true;; first = false) {
        const auto name = bracketedName(text, at);
        if (!name) {
            // Without a closing bracket the rest is kept as text, and the position at the end also
            // stops the loop in `read`.
            appendText(text.mid(at));
            at = text.size();
            return;
        }
        const QString written = text.mid(at, name->second - at);
        at = name->second;
        if (first)
            dimension = cube.dimensionByName(name->first);
        // When the first name is no dimension, `dimension` stays null for the whole chain. In
        // "[Sales].[X]" with a member Sales, only the first name becomes a reference and "[X]"
        // stays text.
        const Member* member = nullptr;
        if (!dimension)
            member = first ? cube.memberByName(name->first) : nullptr;
        else if (!first)
            member = dimension->memberByName(name->first);
        if (first && dimension)
            append({{}, dimension, nullptr});
        else if (member)
            append({{}, nullptr, member});
        else
            appendText(written);
        // Only a dot directly followed by a bracket continues the chain; in "[Periods].Members"
        // the dot is left for `read` to copy.
        if (at + 1 >= text.size() || text[at] != u'.' || text[at + 1] != u'[')
            return;
        appendText(QStringLiteral("."));
        ++at;
    }
}

QString CellFormula::text() const
{
    QString formula;
    for (const Segment& segment : m_segments)
        formula += written(segment);
    return formula;
}

std::vector<const Member*> CellFormula::members() const
{
    std::vector<const Member*> members;
    for (const Segment& segment : m_segments)
        if (segment.member)
            members.push_back(segment.member);
    return members;
}

std::vector<const Dimension*> CellFormula::dimensions() const
{
    std::vector<const Dimension*> dimensions;
    for (const Segment& segment : m_segments)
        if (segment.dimension)
            dimensions.push_back(segment.dimension);
    return dimensions;
}

void CellFormula::forget(const std::unordered_set<const Member*>& members, const Dimension* dimension)
{
    for (Segment& segment : m_segments)
        if ((segment.member && members.contains(segment.member)) ||
            (dimension && segment.dimension == dimension))
            segment = {written(segment)};
}

void CellFormula::forgetAll()
{
    read(text(), nullptr);
}

QString CellFormula::written(const Segment& segment)
{
    if (segment.member)
        return segment.member->mdxName();
    if (segment.dimension)
        return bracketed(segment.dimension->name());
    return segment.text;
}

void CellFormula::appendText(const QString& text)
{
    // Text that follows text joins the same segment, so a new one starts only after a reference or
    // at the beginning.
    if (!m_segments.empty() && !m_segments.back().member && !m_segments.back().dimension)
        m_segments.back().text += text;
    else
        m_segments.push_back({text});
}

void CellFormula::append(const Segment& segment)
{
    m_segments.push_back(segment);
}

} // namespace quorlin
