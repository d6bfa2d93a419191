/*
 * Puts a formula's fault into words, with its place and a short excerpt.
 */
#include "platform/olap/FormulaDiagnostic.h"

namespace quorlin {
namespace {

constexpr qsizetype kNearLength = 24;

} // namespace

QString FormulaDiagnostic::describe(QStringView formula) const
{
    if (position >= formula.size())
        return QStringLiteral("%1 at the end of the formula").arg(message);
    QString near = formula.mid(position, kNearLength).toString();
    // The dots mark a cut: for position 0, 24 characters get none, 25 do.
    if (position + kNearLength < formula.size())
        near += QStringLiteral("...");
    return QStringLiteral("%1 at character %2 (\"%3\")").arg(message).arg(position + 1).arg(near);
}

} // namespace quorlin
