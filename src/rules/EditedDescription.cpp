#include "rules/EditedDescription.h"

#include "platform/cube/CalculatedCell.h"
#include "platform/cube/Member.h"

#include <QStringList>

namespace quorlin {

void describeEditedCell(CalculatedCell& cell)
{
    QStringList captions;
    for (const SubCubeEntry& entry : cell.subCube())
        if (entry.subCubeMemberSet() == 1)
            captions << entry.subCubeMember->caption();
    if (!captions.isEmpty())
        cell.setDescription(captions.join(u',') + QStringLiteral(" = ") + cell.formula());
}

} // namespace quorlin
