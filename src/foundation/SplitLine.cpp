/*
 * Cuts a line into fields in two ways: at a whole separator text through QString::split, or at
 * single characters through a small state machine fed one character at a time. The state machine
 * gathers a field until an unquoted separator ends it, so the line is given one extra separator to
 * close the last field. Its finish step comes once, after the last character.
 */
#include "foundation/SplitLine.h"

#include "platform/system/Error.h"

#include <utility>

namespace quorlin {
namespace {

class MultiSplitter {
public:
    MultiSplitter(const QString& seperator, const QString& quote, bool treatConsecutiveAsOne)
        : m_seperator(seperator), m_quote(quote), m_treatConsecutiveAsOne(treatConsecutiveAsOne)
    {
    }

    void take(QChar character)
    {
        // The quote is tested first, so a character that is both quote and separator counts as a
        // quote. A quote text of several characters encloses nothing.
        if (m_quote.size() == 1 && character == m_quote[0])
            m_quoting = !m_quoting;
        else if (!m_quoting && m_seperator.contains(character))
            endField(character);
        else
            m_field += character;
    }

    /// The separator of the last field is the one appended to the line, which the caller never wrote.
    SplitFields finish()
    {
        // A line of nothing but separators leaves both lists empty when runs count as one, and
        // last() needs an element.
        if (!m_fields.theSep.isEmpty())
            m_fields.theSep.last().clear();
        // The fields are moved out, so the splitter is spent afterwards.
        return std::move(m_fields);
    }

private:
    void endField(QChar separator)
    {
        // For "a,,b" this skips the second comma and gives "a" and "b"; otherwise the result is
        // "a", "" and "b".
        if (m_field.isEmpty() && m_treatConsecutiveAsOne)
            return;
        m_fields.elements << std::exchange(m_field, {});
        m_fields.theSep << QString(separator);
    }

    const QString& m_seperator;
    const QString& m_quote;
    const bool m_treatConsecutiveAsOne;
    bool m_quoting = false;
    QString m_field;
    SplitFields m_fields;
};

} // namespace

QStringList splitLine(const QString& line, const QString& seperator)
{
    if (seperator.isEmpty())
        throw Error("splitLine", "A line cannot be split at an empty separator.");
    // Only one separator is taken off: "a;b;" gives two fields, while "a;;" gives "a" and an empty
    // one.
    const QString fields = line.endsWith(seperator) ? line.chopped(seperator.size()) : line;
    return fields.split(seperator, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

SplitFields splitLineMulti(const QString& line, const QString& seperator, const QString& quote,
                           bool treatConsecutiveAsOne)
{
    // This must come before the first separator character is read below.
    if (seperator.isEmpty())
        return {{line}, {QString()}};
    MultiSplitter splitter(seperator, quote, treatConsecutiveAsOne);
    for (const QChar character : line + seperator[0])
        splitter.take(character);
    return splitter.finish();
}

} // namespace quorlin
