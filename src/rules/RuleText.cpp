/*
 * Turns a rule into text: the target as a list of member captions, the formula by one walk over
 * the operands in order. The walk is the same for each formula form; a function handed to the
 * writer spells the coordinates, and only there do the forms differ. Commas depend on how the text
 * written so far ends, so the operands must go into one string in sequence.
 */
#include "rules/RuleText.h"

#include "platform/cube/Cube.h"
#include "platform/cube/MemberPath.h"

#include <algorithm>
#include <functional>

namespace quorlin {
namespace {

using Kind = Term::Kind;
using CoordinateWriter = std::function<QString(const Coordinate&)>;

class FormulaWriter {
public:
    explicit FormulaWriter(CoordinateWriter coordinate) : m_coordinate(std::move(coordinate)) {}

    // Serves one rule per writer: m_text is not cleared, so a second call would continue the first
    // formula.
    QString write(const Rule& rule)
    {
        for (const Operand& operand : rule.operands) {
            if (operand.reference)
                reference(operand.terms);
            else if (!operand.terms.empty())
                single(operand.terms.front());
        }
        return m_text;
    }

private:
    bool afterClose() const { return m_text.endsWith(u')'); }

    void reference(const std::vector<Term>& terms)
    {
        if (afterClose())
            m_text += u',';
        if (terms.empty()) {
            m_text += QStringLiteral("{}");
            return;
        }
        // Braces are for two or more terms that are all cells: cells a and b give "{(a),(b)}", a
        // alone gives "(a)", and a with the number 5 gives "(a),5".
        const bool allCells =
            std::all_of(terms.begin(), terms.end(), [](const Term& t) { return t.isCell(); });
        const bool set = allCells && terms.size() > 1;
        if (set)
            m_text += u'{';
        for (std::size_t i = 0; i < terms.size(); ++i) {
            if (i > 0)
                m_text += u',';
            if (terms[i].isCell())
                tuple(terms[i].cell);
            else
                m_text += terms[i].text;
        }
        if (set)
            m_text += u'}';
    }

    void tuple(const Tuple& cell)
    {
        m_text += u'(';
        for (std::size_t i = 0; i < cell.size(); ++i) {
            if (i > 0)
                m_text += u',';
            m_text += m_coordinate(cell[i]);
        }
        m_text += u')';
    }

    // After "(a)", a non-operator "10" gives "(a),10", while a one-character ")" joins directly as
    // "(a))".
    void single(const Term& term)
    {
        // A blank written here would hide a closing parenthesis from afterClose, and the next
        // comma would be lost.
        if (term.text.trimmed().isEmpty())
            return;
        // Operators stand between their operands as they are: "(a)>=0", never "(a),>=0".
        if (term.text.size() > 1 && term.kind != Kind::Operator && afterClose())
            m_text += u',';
        m_text += term.text;
    }

    CoordinateWriter m_coordinate;
    QString m_text;
};

bool isMeasure(const Coordinate& coordinate, const Cube& cube)
{
    return coordinate.dimension == cube.measuresDimension();
}

QString inDimension(const Coordinate& coordinate)
{
    return bracketed(coordinate.dimension->name()) + u'.' + coordinate.member->mdxName();
}

} // namespace

// The result points into `tuple`, so it lasts only as long as that tuple stays unchanged.
const Coordinate* coordinateOf(const Tuple& tuple, const Dimension* dimension)
{
    for (const Coordinate& coordinate : tuple)
        if (coordinate.dimension == dimension)
            return &coordinate;
    return nullptr;
}

QString ruleName(const Rule& rule)
{
    QStringList captions;
    for (const Coordinate& coordinate : rule.target)
        captions << coordinate.member->caption();
    return captions.join(u',');
}

QString textRule(const Rule& rule, const Cube& cube)
{
    // Without a target the formula is left out too.
    if (rule.target.empty())
        return QStringLiteral(" = ");
    // A measure appears by its full path here, but by its mdxName in calculationFormula.
    const QString formula = FormulaWriter([&](const Coordinate& c) {
                                return isMeasure(c, cube) ? c.member->fullPathI() : inDimension(c);
                            }).write(rule);
    return ruleName(rule) + QStringLiteral(" = ") + formula;
}

QString calculationFormula(const Rule& rule, const Cube& cube)
{
    return FormulaWriter(
               [&](const Coordinate& c) { return isMeasure(c, cube) ? c.member->mdxName() : inDimension(c); })
        .write(rule);
}

QString captionFormula(const Rule& rule)
{
    return FormulaWriter([](const Coordinate& c) { return c.member->caption(); }).write(rule);
}

} // namespace quorlin
