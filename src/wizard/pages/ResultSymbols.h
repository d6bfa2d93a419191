#pragma once

#include <QIcon>
#include <QString>

class QGroupBox;

namespace quorlin {

/// The symbols beside a sheet's name that tell what its last check found, numbered as the checks set
/// them, and the key that explains them.
enum class ResultSymbol { definiteErrors = 1, notChecked = 2, possibleErrors = 3, noErrors = 4 };

/// The symbol's 16 by 16 picture: red, blue, orange or green.
QIcon resultIcon(ResultSymbol symbol);
QString resultCaption(ResultSymbol symbol);

/// A frame with the four pictures and their captions, in the order given.
QGroupBox* resultKey(const QString& title, std::initializer_list<ResultSymbol> order);

} // namespace quorlin
