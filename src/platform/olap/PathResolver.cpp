/*
 * Turns a path of names into a member, a dimension or a level by trying the possible readings in a
 * fixed order and taking the first that fits. A path of one name goes to single(); a longer one is
 * read as a dimension followed by names inside it. The caller's preference changes the order of
 * the readings, not which names are known, and a path that fits none throws at its position.
 */
#include "platform/olap/PathResolver.h"

#include "platform/olap/CubeSpace.h"
#include "platform/olap/FormulaDiagnostic.h"

namespace quorlin {
namespace {

using Shape = StaticType::Shape;

// Writes names as a formula would, for messages. A closing bracket inside a name is doubled, so
// a]b becomes [a]]b].
QString bracketed(const QStringList& names)
{
    QStringList parts;
    for (QString name : names)
        parts << u'[' + name.replace(QStringLiteral("]"), QStringLiteral("]]")) + u']';
    return parts.join(u'.');
}

} // namespace

// Needs at least one name, since the first is read without a check.
PathResolver::Resolved PathResolver::resolve(const QStringList& names, Preference preference,
                                             qsizetype position, bool bare) const
{
    if (names.size() == 1)
        return single(names.first(), preference, position, bare);

    const int dimension = m_space.dimensionByName(names.first());
    if (dimension < 0) {
        // A measure may be written with the path of its parents, without the dimension.
        const int measures = m_space.measuresDimension();
        if (measures >= 0)
            if (const MemberId found = m_space.memberByNames(measures, names); found != kNoMember)
                return member(measures, found);
        throw FormulaDiagnostic{position, QStringLiteral("no dimension is called \"%1\"").arg(names.first())};
    }
    const QStringList inside = names.mid(1);
    // A level can be meant when exactly one name follows the dimension; -1 marks that no such
    // level was found.
    const int depth = inside.size() == 1 ? m_space.levelByName(dimension, inside.first()) : -1;
    if (preference == Preference::Level && depth >= 0)
        return {StaticType::of(Shape::Level, dimension), kNoMember, depth};
    if (const MemberId found = m_space.memberByNames(dimension, inside); found != kNoMember)
        return member(dimension, found);
    // Reached when the place did not ask for a level but no member has the name either, so the
    // level is still accepted.
    if (depth >= 0)
        return {StaticType::of(Shape::Level, dimension), kNoMember, depth};
    throw FormulaDiagnostic{position, QStringLiteral("dimension %1 has no member %2")
                                          .arg(m_space.dimension(dimension).name, bracketed(inside))};
}

PathResolver::Resolved PathResolver::single(const QString& name, Preference preference, qsizetype position,
                                            bool bare) const
{
    // Where a member is preferred, a measure of the same name wins over the dimension; otherwise
    // the dimension is taken at once.
    const int dimension = m_space.dimensionByName(name);
    if (dimension >= 0 && preference != Preference::Member)
        return {StaticType::of(Shape::Dimension, dimension)};
    const int measures = m_space.measuresDimension();
    if (measures >= 0)
        if (const MemberId found = m_space.memberByName(measures, name); found != kNoMember)
            return member(measures, found);
    if (dimension >= 0)
        return {StaticType::of(Shape::Dimension, dimension)};
    // A name found in several dimensions resolves to the one with the lowest index.
    for (int d = 0; d < m_space.dimensionCount(); ++d)
        if (const MemberId found = m_space.memberByName(d, name); found != kNoMember)
            return member(d, found);
    throw FormulaDiagnostic{
        position,
        bare ? QStringLiteral("\"%1\" names no member and no function").arg(name)
             : QStringLiteral("no measure, dimension or member is called %1").arg(bracketed({name}))};
}

PathResolver::Resolved PathResolver::member(int dimension, MemberId member) const
{
    return {StaticType::of(Shape::Member, dimension), member};
}

} // namespace quorlin
