#pragma once

#include <QIcon>
#include <QString>

class QGroupBox;

namespace quorlin {

struct ValidationResult;

/// The symbols beside a sheet's name that tell what its last check found, numbered as the checks set
/// them, and the key that explains them.
enum class ResultSymbol { definiteErrors = 1, notChecked = 2, possibleErrors = 3, noErrors = 4 };

/// What a check's result gives the sheet: "No Errors" only for a completed check in which every figure
/// agrees; "Definite Errors" when a figure lacks coordinates or a cube value; "Possible Errors" when figures
/// merely differ; and "Not Checked" for a check that could not run or was stopped before it found anything.
ResultSymbol symbolFor(const ValidationResult& result);

/// The symbol's 16 by 16 picture: red, blue, orange or green.
QIcon resultIcon(ResultSymbol symbol);
QString resultCaption(ResultSymbol symbol);

/// A frame with the four pictures and their captions, in the order given.
QGroupBox* resultKey(const QString& title, std::initializer_list<ResultSymbol> order);

} // namespace quorlin
