/*
 * Turns a JSON case file into a ReplayCase and checks the type of its values while reading them.
 * readReplayCase asks a CaseReader for one key after another, and the first value that does not
 * fit ends the reading with an Error. The reader keeps nothing but the file's path, which its
 * complaints and the search for the workbook need. Names of sheets, members and steps are taken as
 * they stand; only the workbook is looked up on disk.
 */
#include "ReplayCase.h"

#include "platform/system/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace quorlin {
namespace {

/// Reads the values of one case file, naming the file and the key in every complaint.
class CaseReader {
public:
    explicit CaseReader(const QString& path) : m_path(path) {}

    // Since this never returns, the helpers below can go on after a failed check as if it had
    // passed. Both texts are filled in by one arg call, so a "%2" inside the path is not taken for
    // a place marker.
    [[noreturn]] void fail(const QString& what) const
    {
        throw Error(QStringLiteral("replay"), QStringLiteral("%1: %2").arg(m_path, what));
    }

    QJsonObject document() const
    {
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly))
            fail(QStringLiteral("cannot be read: %1").arg(file.errorString()));
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
        if (error.error != QJsonParseError::NoError)
            fail(QStringLiteral("is no JSON: %1 at offset %2").arg(error.errorString()).arg(error.offset));
        // A file with a list at the top is valid JSON and gets this far.
        if (!document.isObject())
            fail(QStringLiteral("holds no JSON object"));
        return document.object();
    }

    // A missing key reads as an undefined value, so missing, empty and wrongly typed texts all get
    // the same complaint.
    QString text(const QJsonObject& object, const QString& key) const
    {
        const QJsonValue value = object.value(key);
        if (!value.isString() || value.toString().isEmpty())
            fail(QStringLiteral("\"%1\" must be a text").arg(key));
        return value.toString();
    }

    // An empty list passes; a caller that needs an entry checks for it, as capture does. One entry
    // of another type refuses the whole list, as in ["Jan", 2].
    QStringList texts(const QJsonValue& value, const QString& key) const
    {
        if (!value.isArray())
            fail(QStringLiteral("\"%1\" must be a list of texts").arg(key));
        QStringList texts;
        for (const QJsonValue& each : value.toArray()) {
            if (!each.isString())
                fail(QStringLiteral("\"%1\" must be a list of texts").arg(key));
            texts << each.toString();
        }
        return texts;
    }

    QStringList texts(const QJsonObject& object, const QString& key) const
    {
        return texts(object.value(key), key);
    }

    // Only a missing key gives `absent`. A null counts as present and is refused.
    bool flag(const QJsonObject& object, const QString& key, bool absent) const
    {
        const QJsonValue value = object.value(key);
        if (value.isUndefined())
            return absent;
        if (!value.isBool())
            fail(QStringLiteral("\"%1\" must be true or false").arg(key));
        return value.toBool();
    }

    QJsonObject object(const QJsonValue& value, const QString& key) const
    {
        if (!value.isObject())
            fail(QStringLiteral("\"%1\" must be an object").arg(key));
        return value.toObject();
    }

    // `key` serves the complaints alone; for a category it is the category's name.
    MemberCaptureCase capture(const QJsonValue& value, const QString& key) const
    {
        // The local variable hides the method of the same name, hence this->.
        const QJsonObject object = this->object(value, key);
        MemberCaptureCase capture;
        capture.sheets = texts(object, "sheets");
        if (capture.sheets.isEmpty())
            fail(QStringLiteral("\"%1\" chooses no sheet").arg(key));
        capture.sheetNames = flag(object, "sheetNames", false);
        const QJsonValue range = object.value("range");
        if (range.isString()) {
            // With the sheets "North" and "South" and the range "A3:A20", only North gets a
            // selection. The check above ensures that there is a first sheet.
            capture.ranges.emplace_back(capture.sheets.first(), range.toString());
        } else if (range.isObject()) {
            const QJsonObject bySheet = range.toObject();
            // QJsonObject runs through its keys in sorted order, so the ranges follow the sheet
            // names and not the order in the file.
            for (auto at = bySheet.begin(); at != bySheet.end(); ++at) {
                if (!at.value().isString())
                    fail(QStringLiteral("the ranges of \"%1\" must be addresses").arg(key));
                capture.ranges.emplace_back(at.key(), at.value().toString());
            }
        }
        // Equal sides mean both ways were given or neither was. A range of another type, or an
        // empty object, has left the list empty and counts as none.
        if (capture.sheetNames == !capture.ranges.empty())
            fail(QStringLiteral("\"%1\" needs either a \"range\" or \"sheetNames\": true").arg(key));
        if (object.contains("parents")) {
            const QJsonObject parents = this->object(object.value("parents"), key + ".parents");
            for (auto at = parents.begin(); at != parents.end(); ++at)
                capture.parents.emplace_back(at.key(), texts(at.value(), key + ".parents." + at.key()));
        }
        return capture;
    }

    QString workbook(const QJsonObject& object) const
    {
        // A relative path starts from the case file's folder, not the working directory:
        // "books/x.xlsx" in /cases/a.json gives /cases/books/x.xlsx. An absolute path stays as it
        // is.
        const QString path = QFileInfo(m_path).dir().absoluteFilePath(text(object, "workbook"));
        if (!QFileInfo::exists(path))
            fail(QStringLiteral("the workbook %1 does not exist").arg(path));
        return path;
    }

private:
    QString m_path;
};

} // namespace

ReplayCase readReplayCase(const QString& path)
{
    const CaseReader reader(path);
    const QJsonObject object = reader.document();
    ReplayCase replayCase;
    replayCase.workbook = reader.workbook(object);
    replayCase.cube = reader.text(object, "cube");
    replayCase.measures = reader.capture(object.value("measures"), "measures");
    replayCase.periods = reader.capture(object.value("periods"), "periods");
    const QJsonValue categories = object.value("categories");
    // The key is required, but an empty list is fine and defines no category.
    if (!categories.isArray())
        reader.fail(QStringLiteral("\"categories\" must be a list"));
    for (const QJsonValue& category : categories.toArray()) {
        // The name is read first because complaints about the category's capture quote it.
        const QString name = reader.text(reader.object(category, "categories"), "name");
        replayCase.categories.push_back({name, reader.capture(category, name)});
    }
    replayCase.reportSheets = reader.texts(object, "reportSheets");
    replayCase.verifySheets = reader.texts(object, "verifySheets");
    if (object.contains("reportRange"))
        replayCase.reportRange = reader.text(object, "reportRange");
    // Unknown step names pass here; checkSteps refuses them before the wizard opens.
    replayCase.steps = reader.texts(object, "steps");
    // The last argument stands in for a missing key and matches the member's initial value in
    // ReplayCase, so change the two together.
    replayCase.ignoreFormulas = reader.flag(object, "ignoreFormulas", true);
    replayCase.switchOffRefused = reader.flag(object, "switchOffRefused", false);
    replayCase.values = reader.flag(object, "values", true);
    return replayCase;
}

} // namespace quorlin
