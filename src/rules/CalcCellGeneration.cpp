#include "rules/CalcCellGeneration.h"

#include "platform/cube/Cube.h"
#include "rules/ExaminationProgress.h"
#include "rules/RuleText.h"

#include <memory>

namespace quorlin {

void aMakeCalcCells(Cube& cube, const std::vector<Rule>& orderedRules, const std::vector<bool>& enabledFlags,
                    ExaminationProgress& progress)
{
    PercentLine line(progress, QStringLiteral("Adding Rules to Cube - "), qsizetype(orderedRules.size()));
    int ruleNumber = 1;
    for (std::size_t i = 0; i < orderedRules.size(); ++i) {
        const Rule& rule = orderedRules[i];
        if (rule.target.empty())
            continue;
        const QString name = ruleName(rule);
        // A name already taken, or one of empty captions, adds nothing but still uses up its number.
        if (!name.isEmpty() && !cube.calculatedCellByName(name)) {
            auto cell = std::make_unique<CalculatedCell>(&cube);
            cell->setKind(7);
            cell->setSolveOrder(ruleNumber);
            cell->setExtraFlag(true);
            for (const Coordinate& coordinate : rule.target) {
                Member* member = coordinate.member;
                cell->setSubCubeMember(coordinate.dimension, member);
                if (!cell->targetMember())
                    cell->setTargetMember(member);
            }
            cell->setName(name);
            cell->setFormula(calculationFormula(rule, cube));
            cell->setEnabled(i < enabledFlags.size() ? bool(enabledFlags[i]) : true);
            cell->setDescription(name + QStringLiteral(" = ") + captionFormula(rule));
            cube.addCalculatedCell(std::move(cell));
        }
        line.step();
        ++ruleNumber;
    }
}

std::vector<RuleListEntry> ruleListEntries(const Cube& cube)
{
    std::vector<RuleListEntry> entries;
    for (int index = cube.calculatedCellCount(); index >= 1; --index) {
        if (const CalculatedCell* cell = cube.calculatedCell(index))
            entries.push_back({cell->description(), cell->name(), cell->enabled()});
    }
    return entries;
}

} // namespace quorlin
