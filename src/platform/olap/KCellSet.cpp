/*
 * Gives out a refreshed view's axes, positions and cells as small handles that share one constant
 * data block, which lives as long as a handle does. Positions copy nothing but their axis and
 * index, and look up their members when asked. Each reading of a cell goes through `KCells::cell`,
 * which builds a member tuple from the filter and the two axes and hands it to the shared
 * evaluator.
 */
#include "platform/olap/KCellSet.h"

#include "platform/system/Error.h"

#include <cmath>

namespace quorlin {
namespace {

// These index the arrays of `KCellSetData`, and `axes` lists its items in the same order.
constexpr int kRows = 1;
constexpr int kColumns = 2;
constexpr int kSignificantDigits = 15;
/// The smallest whole number that the format shows with an exponent.
constexpr double kFirstExponent = 1e15;

QString formatted(const Value& value)
{
    switch (value.kind()) {
    case Value::Kind::Number: {
        const double number = value.toNumber();
        // A whole number below 10^15 shows as its digits, which integer formatting gives at a fraction of
        // the cost; this also turns -0 into "0".
        if (std::abs(number) < kFirstExponent && number == std::trunc(number))
            return QString::number(qint64(number));
        // Fractions, large numbers, infinities and NaN end here, so the integer cast above never
        // gets a value it cannot hold. 1e15 gives "1e+15".
        return QString::number(number, 'g', kSignificantDigits);
    }
    case Value::Kind::Text:
        return value.toText();
    case Value::Kind::Boolean:
        return value.toBoolean() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    // An empty cell and a failed one look the same to the caller: an empty text and no number.
    case Value::Kind::Empty:
    case Value::Kind::Error:
        break;
    }
    return {};
}

std::optional<double> numberOf(const Value& value)
{
    return value.isNumber() ? std::optional(value.toNumber()) : std::nullopt;
}

} // namespace

KPosition::KPosition(std::shared_ptr<const KCellSetData> data, int axis, int index)
    : m_data(std::move(data)), m_axis(axis), m_index(index)
{
}

KMemberList KPosition::members() const
{
    KMemberList members;
    for (const MemberId member : m_data->positions[m_axis][m_index])
        members.add(KMember(m_data->cube, member));
    return members;
}

KCollection<KPosition> KCellSetAxis::positions() const
{
    std::vector<KPosition> positions;
    for (int index = 0; index < int(m_data->positions[m_axis].size()); ++index)
        positions.emplace_back(m_data, m_axis, index);
    return KCollection<KPosition>(std::move(positions));
}

KCollection<KCellSetAxis> KCellSet::axes() const
{
    return KCollection<KCellSetAxis>(
        {KCellSetAxis(m_data, 0), KCellSetAxis(m_data, kRows), KCellSetAxis(m_data, kColumns)});
}

Value KCells::cell(int column, int row) const
{
    const auto& columns = m_data->positions[kColumns];
    const auto& rows = m_data->positions[kRows];
    if (column < 0 || column >= int(columns.size()) || row < 0 || row >= int(rows.size()))
        throw Error(
            QStringLiteral("Local cube client"),
            QStringLiteral("There is no cell at column %1 and row %2 of a cell set of %3 columns and %4 "
                           "rows.")
                .arg(column)
                .arg(row)
                .arg(columns.size())
                .arg(rows.size()));
    // Works on a copy, because the data is shared by every handle of the cell set.
    MemberTuple tuple = m_data->filter;
    for (const int axis : {kColumns, kRows}) {
        const int index = axis == kColumns ? column : row;
        const std::vector<int>& dimensions = m_data->dimensions[axis];
        // Dimensions and members pair up by place: with dimensions {2, 0} and a position {7, 4},
        // dimension 2 gets member 7 and dimension 0 gets member 4. An axis without dimensions sets
        // nothing and leaves the filter's members.
        for (int at = 0; at < int(dimensions.size()); ++at)
            tuple.set(dimensions[at], m_data->positions[axis][index][at]);
    }
    return m_data->evaluator->value(tuple);
}

QString KCells::formattedValue(int column, int row) const
{
    return formatted(cell(column, row));
}

std::optional<double> KCells::value(int column, int row) const
{
    return numberOf(cell(column, row));
}

KCell KCells::item(int column, int row) const
{
    const Value result = cell(column, row);
    return {formatted(result), numberOf(result)};
}

} // namespace quorlin
