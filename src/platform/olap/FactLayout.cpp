/*
 * Derives the columns of the fact table from a cube definition: one for each dimension that is not
 * of the measures type, then one for each member of those that are. `factColumns` gathers them in
 * that order and then checks their number and their names. Any failure throws, so a caller gets a
 * complete, checked list or none. The definition counts its parts from 1, while a column stores
 * its dimension counted from 0.
 */
#include "platform/olap/FactLayout.h"

#include "platform/cube/Cube.h"
#include "platform/system/Error.h"

#include <QHash>

namespace quorlin {
namespace {

const QString kSource = QStringLiteral("Cube builder");

[[noreturn]] void refuse(const QString& what)
{
    throw Error(kSource, what);
}

QString describe(const FactColumn& column)
{
    if (column.kind == FactColumn::Kind::Dimension)
        return QStringLiteral("the dimension \"%1\"").arg(column.name);
    // Shows the measure's name, because `column.name` already holds the caption that the message
    // is about.
    return QStringLiteral("the caption of the measure \"%1\"").arg(column.measure);
}

// Takes the members of every level in every hierarchy, so a caption that occurs twice among them
// yields two columns, which `checkNames` then refuses.
void addMeasures(std::vector<FactColumn>& columns, const Dimension& measures, int dimension)
{
    for (int index = 1; index <= measures.hierarchyCount(); ++index) {
        const Hierarchy& hierarchy = *measures.hierarchy(index);
        for (int number = 1; number <= hierarchy.levelCount(); ++number) {
            const Level& level = *hierarchy.level(number);
            for (int at = 1; at <= level.memberCount(); ++at) {
                const Member& measure = *level.member(at);
                if (measure.caption().isEmpty())
                    refuse(QStringLiteral("The measure \"%1\" has no caption, and the fact table names the "
                                          "column of each measure by its caption. Give it a caption.")
                               .arg(measure.name()));
                columns.push_back({FactColumn::Kind::Measure, measure.caption(), dimension, measure.name()});
            }
        }
    }
}

void checkNames(const std::vector<FactColumn>& columns)
{
    QHash<QString, const FactColumn*> byKey;
    for (const FactColumn& column : columns) {
        if (column.name.contains(QChar(0)))
            refuse(QStringLiteral("The name of a fact table column cannot hold the character 0, which %1 "
                                  "holds.")
                       .arg(describe(column)));
        // A new key gets a null pointer here, filled in below once the name proves free. The
        // pointers stay valid because `columns` does not change during the loop. "Sales" and
        // "SALES" share the key "sales" and are refused.
        const FactColumn*& first = byKey[columnKey(column.name)];
        if (first)
            refuse(QStringLiteral("Two columns of the fact table would be named \"%1\": one for %2 and one "
                                  "for %3. Give one of them another name.")
                       .arg(column.name, describe(*first), describe(column)));
        first = &column;
    }
}

void checkCount(const std::vector<FactColumn>& columns, int measures, int columnLimit)
{
    if (int(columns.size()) <= columnLimit)
        return;
    const int others = int(columns.size()) - measures;
    refuse(QStringLiteral("The cube has %1 measures, but its fact table can hold at most %2 columns: one for "
                          "each of the %3 other dimensions and %4 for measures. Remove some measures, or "
                          "share them out over more cubes.")
               .arg(measures)
               .arg(columnLimit)
               .arg(others)
               .arg(std::max(0, columnLimit - others)));
}

} // namespace

QString columnKey(QStringView name)
{
    QString key = name.toString();
    // Folds only the letters A to Z; accented letters and blanks stay as they are, unlike in
    // `CubeSpace::nameKey`.
    for (QChar& c : key)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return key;
}

std::vector<FactColumn> factColumns(const Cube& cube, int columnLimit)
{
    std::vector<FactColumn> columns;
    for (int index = 1; index <= cube.dimensionCount(); ++index)
        if (const Dimension& dimension = *cube.dimension(index);
            dimension.dimensionType() != DimensionType::Measures)
            columns.push_back({FactColumn::Kind::Dimension, dimension.name(), index - 1, {}});
    // Whatever is added after this point is a measure, so the difference in size gives their
    // number.
    const std::size_t others = columns.size();
    for (int index = 1; index <= cube.dimensionCount(); ++index)
        if (const Dimension& dimension = *cube.dimension(index);
            dimension.dimensionType() == DimensionType::Measures)
            addMeasures(columns, dimension, index - 1);
    checkCount(columns, int(columns.size() - others), columnLimit);
    checkNames(columns);
    return columns;
}

} // namespace quorlin
