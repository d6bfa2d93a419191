/*
 * Converts between ranges and address text. Both readers go through one function that splits the
 * text, reads the fields one after another on the active sheet and unites them. They differ in
 * what a failure does: one hands it to the shared error path, the other turns it into false.
 */
#include "foundation/AddressString.h"

#include "foundation/ErrorPath.h"
#include "foundation/SharedState.h"
#include "foundation/SplitLine.h"
#include "platform/sheet/Application.h"
#include "platform/system/Error.h"

namespace quorlin {
namespace {

Range fieldToRange(const Application& application, const QString& field)
{
    const Range range = application.range(field);
    if (range.isNull())
        throw Error("stringToRange", QString("\"%1\" is no range on the active sheet %2.")
                                         .arg(field, application.activeSheet()->name()));
    return range;
}

/// The range of an address string; throws Error for a text that is no address on the active sheet.
Range readAddressString(const SharedState& state, const QString& aString)
{
    const QStringList fields = splitLine(aString, ",");
    // This comes before the look at the application, so an empty text gives a null range even when
    // no sheet is active.
    if (fields.first().isEmpty())
        return {};
    const Application* application = state.excelApp;
    if (!application || !application->activeSheet())
        throw Error("stringToRange",
                    QString("The range %1 cannot be read: no worksheet is active.").arg(aString));
    Range result;
    for (const QString& field : fields) {
        const Range area = fieldToRange(*application, field);
        // The first pass unites a null range with the first area, so unite must then give that
        // area back.
        const Range joined = unite(result, area);
        if (joined.isNull())
            throw Error("stringToRange", QString("The areas of %1 do not lie on one sheet.").arg(aString));
        result = joined;
    }
    return result;
}

} // namespace

QString rangeToString(const Range& aRange)
{
    return aRange.isNull() ? QString() : aRange.address();
}

Range stringToRange(const SharedState& state, const QString& aString)
{
    return runShared(state, [&] { return readAddressString(state, aString); });
}

bool isValidRange(const SharedState& state, const QString& aRange)
{
    try {
        // Calls the reader directly, since going through stringToRange would set off the error
        // path for a mere question.
        return !readAddressString(state, aRange).isNull();
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace quorlin
