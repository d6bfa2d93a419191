#include "build/ValidationComment.h"

#include <QStringList>

namespace quorlin {
namespace {

const QString correct = QStringLiteral("Data Value Correct");
const QString mismatch = QStringLiteral("Data Mismatch");
const QString valuePrefix = QStringLiteral("Cube Value = '");
const QString valueSuffix = QStringLiteral("'");
const QString nullValue = QStringLiteral("Cube Value is Null");
const QString formulaPrefix = QStringLiteral("Formula = ");

} // namespace

QString validationCommentText(const ValidationComment& comment)
{
    QString text = comment.outcome == ValidationComment::Outcome::Equal ? correct : mismatch;
    text += u'\n';
    text += comment.outcome == ValidationComment::Outcome::NoValue
                ? nullValue
                : valuePrefix + comment.cubeText + valueSuffix;
    if (comment.formula)
        text += u'\n' + formulaPrefix + *comment.formula;
    return text;
}

std::optional<ValidationComment> parseValidationComment(const QString& text)
{
    const QStringList lines = text.split(u'\n');
    if (lines.size() < 2 || (lines[0] != correct && lines[0] != mismatch))
        return std::nullopt;
    ValidationComment comment;
    const QString& value = lines[1];
    if (value == nullValue && lines[0] == mismatch) {
        comment.outcome = ValidationComment::Outcome::NoValue;
    } else if (value.size() >= valuePrefix.size() + valueSuffix.size() && value.startsWith(valuePrefix) &&
               value.endsWith(valueSuffix)) {
        comment.outcome =
            lines[0] == correct ? ValidationComment::Outcome::Equal : ValidationComment::Outcome::Mismatch;
        comment.cubeText =
            value.mid(valuePrefix.size(), value.size() - valuePrefix.size() - valueSuffix.size());
    } else {
        return std::nullopt;
    }
    if (lines.size() > 2) {
        if (!lines[2].startsWith(formulaPrefix))
            return std::nullopt;
        comment.formula = lines.mid(2).join(u'\n').mid(formulaPrefix.size());
    }
    return comment;
}

} // namespace quorlin
