#pragma once

#include <QString>

namespace quorlin {

/// What is wrong with a formula, and where: the position of the character where the fault shows, counted
/// from 0, and a message that names what is wrong ("unknown function "VLOOKUP"").
struct FormulaDiagnostic {
    qsizetype position = 0;
    QString message;

    /// The message with the place in words an analyst can act on:
    /// unknown function "VLOOKUP" at character 1 ("VLOOKUP(([Sales]...").
    QString describe(QStringView formula) const;
};

} // namespace quorlin
