/*
 * Rebuilds a cube from the JSON bytes of a definition, or throws an Error that names the origin
 * and the place of the fault. Control passes from the format and version checks down through
 * dimensions, hierarchies, levels and members, then to the calculated cells, which come last
 * because they refer to members by path. A text for the place is handed down along the way. The
 * cube belongs to the reader until the end, so an error discards it half built.
 */
#include "platform/cube/Cube.h"
#include "platform/cube/CubeFile.h"
#include "platform/system/Error.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace quorlin {
namespace {

/// Reads one definition, refusing it with an Error that names its origin and the place of the fault.
class Reader {
public:
    explicit Reader(const QString& origin) : m_origin(origin) {}

    std::unique_ptr<Cube> read(const QByteArray& bytes) const;

private:
    [[noreturn]] void refuse(const QString& what) const;
    [[noreturn]] void damaged(const QString& where, const QString& what) const;

    QJsonValue field(const QJsonObject& json, const char* key, const QString& where, bool required) const;
    QString text(const QJsonObject& json, const char* key, const QString& where) const;
    QString text(const QJsonObject& json, const char* key, const QString& where,
                 const QString& fallback) const;
    bool flag(const QJsonObject& json, const char* key, const QString& where, bool fallback) const;
    int number(const QJsonObject& json, const char* key, const QString& where, int fallback) const;
    QJsonArray array(const QJsonObject& json, const char* key, const QString& where) const;
    QJsonObject object(const QJsonValue& value, const QString& where) const;
    Member* member(const Cube& cube, const QString& path, const QString& where) const;

    void readVersion(const QJsonObject& file) const;
    std::unique_ptr<Cube> readCube(const QJsonObject& json) const;
    void readDimension(Cube& cube, const QJsonObject& json, const QString& where) const;
    void readSheetRanges(const QJsonArray& ranges, const QString& where, const auto& set) const;
    void readLevel(Dimension& dimension, Hierarchy& hierarchy, const QJsonObject& json,
                   const QString& where) const;
    void readMember(Dimension& dimension, Level& level, const QJsonObject& json, const QString& where) const;
    void readProperties(Dimension& dimension, Level& level, const QJsonArray& properties,
                        const QString& where) const;
    std::unique_ptr<CalculatedCell> readCell(Cube& cube, const QJsonObject& json, const QString& where) const;

    QString m_origin;
};

void Reader::refuse(const QString& what) const
{
    throw Error("Cube definition", QString("%1 %2").arg(m_origin, what));
}

// For a fault inside the definition. With the origin cube.json, a second dimension without a name
// gives: cube.json is damaged: dimension 2: "name" is missing.
void Reader::damaged(const QString& where, const QString& what) const
{
    refuse(QString("is damaged: %1: %2").arg(where, what));
}

// An absent key comes back as an undefined value, which callers with a fallback test for. A JSON
// null is not undefined: it counts as present, even for a required key, and is then refused by the
// caller's type check.
QJsonValue Reader::field(const QJsonObject& json, const char* key, const QString& where, bool required) const
{
    const QJsonValue value = json.value(QLatin1String(key));
    if (required && value.isUndefined())
        damaged(where, QString("\"%1\" is missing").arg(key));
    return value;
}

QString Reader::text(const QJsonObject& json, const char* key, const QString& where) const
{
    const QJsonValue value = field(json, key, where, true);
    if (!value.isString())
        damaged(where, QString("\"%1\" is not a text").arg(key));
    return value.toString();
}

QString Reader::text(const QJsonObject& json, const char* key, const QString& where,
                     const QString& fallback) const
{
    return json.contains(QLatin1String(key)) ? text(json, key, where) : fallback;
}

bool Reader::flag(const QJsonObject& json, const char* key, const QString& where, bool fallback) const
{
    const QJsonValue value = field(json, key, where, false);
    if (value.isUndefined())
        return fallback;
    if (!value.isBool())
        damaged(where, QString("\"%1\" is neither true nor false").arg(key));
    return value.toBool();
}

int Reader::number(const QJsonObject& json, const char* key, const QString& where, int fallback) const
{
    const QJsonValue value = field(json, key, where, false);
    if (value.isUndefined())
        return fallback;
    const double number = value.toDouble(std::nan(""));
    // A JSON 3 or 3.0 passes, while 2.5 differs from its truncated value and fails. The bound is
    // tested before the conversion because turning a double that does not fit into an int is
    // undefined; 2147483648 is refused, and so is -2147483648, as the absolute value is compared.
    if (!value.isDouble() || number != std::trunc(number) || std::abs(number) > 2147483647.0)
        damaged(where, QString("\"%1\" is not a whole number").arg(key));
    return int(number);
}

QJsonArray Reader::array(const QJsonObject& json, const char* key, const QString& where) const
{
    const QJsonValue value = field(json, key, where, false);
    if (!value.isUndefined() && !value.isArray())
        damaged(where, QString("\"%1\" is not a list").arg(key));
    return value.toArray();
}

QJsonObject Reader::object(const QJsonValue& value, const QString& where) const
{
    if (!value.isObject())
        damaged(where, "it is not an object");
    return value.toObject();
}

// Finds members among the dimensions read so far, which is why readCell may run only once all
// dimensions are in the cube.
Member* Reader::member(const Cube& cube, const QString& path, const QString& where) const
{
    Member* found = cube.memberByPath(path);
    if (!found)
        damaged(where, QString("it refers to %1, which the cube does not hold").arg(path));
    return found;
}

std::unique_ptr<Cube> Reader::read(const QByteArray& bytes) const
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        refuse(QString("is damaged: %1 at character %2").arg(error.errorString()).arg(error.offset));
    const QJsonObject file = document.object();
    // A top-level array leaves the object empty, and a missing or non-text format gives an empty
    // text, so either is refused as no definition rather than as damaged. A foreign file's version
    // field is thus not judged.
    if (!document.isObject() || file.value("format").toString() != QLatin1String(cubeFileFormat))
        refuse("is not a cube definition");
    readVersion(file);
    return readCube(object(field(file, "cube", "the file", true), "the cube"));
}

void Reader::readVersion(const QJsonObject& file) const
{
    // The fallback 0 lies below the lowest valid version, so a file without a version is refused
    // as damaged. While cubeFileVersion is 1, version 2 is refused before the contents are read,
    // so a newer layout is not reported as damage.
    const int version = number(file, "version", "the file", 0);
    if (version < 1)
        damaged("the file", "it has no valid format version");
    if (version > cubeFileVersion)
        refuse(QString("was written in version %1 of the cube definition format; this program reads versions "
                       "up to %2")
                   .arg(version)
                   .arg(cubeFileVersion));
}

std::unique_ptr<Cube> Reader::readCube(const QJsonObject& json) const
{
    const QString where = "the cube";
    auto cube = std::make_unique<Cube>(text(json, "name", where));
    cube->setDescription(text(json, "description", where, {}));
    cube->setFreeForm(flag(json, "freeForm", where, false));
    readSheetRanges(array(json, "reportRanges", where), "report range",
                    [&](const DataRange& range) { cube->setReportRange(range); });
    const QJsonArray dimensions = array(json, "dimensions", where);
    for (qsizetype index = 0; index < dimensions.size(); ++index) {
        const QString at = QString("dimension %1").arg(index + 1);
        readDimension(*cube, object(dimensions[index], at), at);
    }
    // The file lists the cells as the cube does; adding them from the last keeps equal solve orders in
    // that order.
    const QJsonArray cells = array(json, "calculatedCells", where);
    // The cells name the cube before it owns them. This list is declared after the cube, so when a
    // later cell throws, the cells read so far are destroyed first, while that cube still exists.
    std::vector<std::unique_ptr<CalculatedCell>> read;
    for (qsizetype index = 0; index < cells.size(); ++index) {
        const QString at = QString("calculated cell %1").arg(index + 1);
        read.push_back(readCell(*cube, object(cells[index], at), at));
    }
    // Say the file lists A and then B, both with solve order 2. B is added first and A after it,
    // and since the later added goes ahead of its equal, the list reads A, B again.
    for (auto cell = read.rbegin(); cell != read.rend(); ++cell) {
        // Tested here because addCalculatedCell knows nothing of the file and could not name it.
        // Of two cells with one name, the lower in the file is already added and the upper one is
        // refused.
        if ((*cell)->name().trimmed().isEmpty() || cube->calculatedCellByName((*cell)->name()))
            damaged("the calculated cells",
                    QString("the name \"%1\" is empty or taken twice").arg((*cell)->name()));
        cube->addCalculatedCell(std::move(*cell));
    }
    // The setters and additions above mark the cube changed, so the mark is cleared last.
    // Cube::loadFromFile sets it again for the autosave file.
    cube->setChanged(false);
    return cube;
}

void Reader::readSheetRanges(const QJsonArray& ranges, const QString& where, const auto& set) const
{
    for (qsizetype index = 0; index < ranges.size(); ++index) {
        const QString at = QString("%1 %2").arg(where).arg(index + 1);
        const QJsonObject json = object(ranges[index], at);
        set(DataRange{text(json, "sheet", at), text(json, "address", at)});
    }
}

void Reader::readDimension(Cube& cube, const QJsonObject& json, const QString& where) const
{
    const QString name = text(json, "name", where);
    const int type = number(json, "type", where, 0);
    // A missing type reads as 0 and is refused with any other number outside 1 to 3; without the
    // test the cast below would make a DimensionType that names no type.
    if (type < int(DimensionType::Time) || type > int(DimensionType::Category))
        damaged(where, "its type is none of 1 (time), 2 (measures) and 3 (category)");
    if (name.trimmed().isEmpty() || cube.dimensionByName(name))
        damaged(where, QString("the name \"%1\" is empty or taken twice").arg(name));
    // The dimension joins the cube empty, so a member name that is refused comes up in readMember,
    // where the message can give the member's place.
    Dimension& dimension = *cube.addDimension(std::make_unique<Dimension>(name, DimensionType(type)));
    dimension.setDescription(text(json, "description", where, {}));
    dimension.setNonMeasuresFlag(flag(json, "nonMeasures", where, dimension.nonMeasuresFlag()));
    QStringList sheets;
    for (const QJsonValue& sheet : array(json, "sheets", where)) {
        if (!sheet.isString())
            damaged(where, "a sheet name is not a text");
        sheets << sheet.toString();
    }
    dimension.setSheets(sheets);
    dimension.setUseSheetNames(flag(json, "useSheetNames", where, false));
    readSheetRanges(array(json, "sheetRanges", where), where + ", member range",
                    [&](const DataRange& range) { dimension.setSheetRange(range); });
    const QJsonArray hierarchies = array(json, "hierarchies", where);
    for (qsizetype index = 0; index < hierarchies.size(); ++index) {
        const QString at = QString("%1, hierarchy %2").arg(where).arg(index + 1);
        const QJsonObject hierarchyJson = object(hierarchies[index], at);
        Hierarchy& hierarchy =
            *dimension.addHierarchy(std::make_unique<Hierarchy>(text(hierarchyJson, "name", at)));
        const QJsonArray levels = array(hierarchyJson, "levels", at);
        // Levels are read from the top down, because a member's parent must already stand in the
        // level above when readMember looks it up.
        for (qsizetype level = 0; level < levels.size(); ++level) {
            const QString levelAt = QString("%1, level %2").arg(at).arg(level + 1);
            readLevel(dimension, hierarchy, object(levels[level], levelAt), levelAt);
        }
    }
}

void Reader::readLevel(Dimension& dimension, Hierarchy& hierarchy, const QJsonObject& json,
                       const QString& where) const
{
    // The level is put into its hierarchy before its members are read: readMember asks it for its
    // hierarchy and number to find the level above.
    Level& level = *hierarchy.addLevel(std::make_unique<Level>(text(json, "name", where)));
    level.setDescription(text(json, "description", where, {}));
    const QJsonArray members = array(json, "members", where);
    for (qsizetype index = 0; index < members.size(); ++index) {
        const QString at = QString("%1, member %2").arg(where).arg(index + 1);
        readMember(dimension, level, object(members[index], at), at);
    }
    // Property values are keyed by member name, so they can be set only after the level's members
    // exist. The order of the two lists in the file makes no difference, as they are fetched by
    // key.
    readProperties(dimension, level, array(json, "properties", where), where);
}

void Reader::readMember(Dimension& dimension, Level& level, const QJsonObject& json,
                        const QString& where) const
{
    auto member = std::make_unique<Member>(text(json, "name", where));
    member->setCaption(text(json, "caption", where, member->name()));
    member->setDescription(text(json, "description", where, {}));
    member->setOrderNumber(number(json, "orderNumber", where, 0));
    member->setNew(flag(json, "isNew", where, false));
    // Copied because the member is moved away below, and the message for a refused name is made
    // after that.
    const QString name = member->name();
    const QString parentName = text(json, "parent", where, {});
    Member* parent = parentName.isEmpty() ? nullptr : dimension.memberByName(parentName);
    const Level* levelAbove = level.hierarchy()->level(level.number() - 1);
    // With a level above, the parent must stand in exactly that level: a member of level 3 whose
    // parent is in level 1 is refused, and so is one whose parent belongs to another hierarchy. A
    // member of the top level may not name a parent at all.
    const bool placed = levelAbove ? parent && parent->level() == levelAbove : parentName.isEmpty();
    if (!placed)
        damaged(where, QString("its parent \"%1\" is no member of the level above").arg(parentName));
    // addChild is not told the level, so this relies on the check above having tied the parent to
    // the level directly over this one.
    if (!(parent ? parent->addChild(std::move(member)) : level.addMember(std::move(member))))
        damaged(where, QString("the name \"%1\" is empty or taken twice").arg(name));
}

void Reader::readProperties(Dimension& dimension, Level& level, const QJsonArray& properties,
                            const QString& where) const
{
    for (qsizetype index = 0; index < properties.size(); ++index) {
        const QString at = QString("%1, property %2").arg(where).arg(index + 1);
        const QJsonObject json = object(properties[index], at);
        const QString name = text(json, "name", at);
        if (!level.addProperty(name))
            damaged(at, QString("the name \"%1\" is empty or taken twice").arg(name));
        const QJsonValue valuesJson = field(json, "values", at, false);
        const QJsonObject values = valuesJson.isUndefined() ? QJsonObject() : object(valuesJson, at);
        // The text test comes first, since toString would turn a number into an empty text and the
        // damage would be stored as a value.
        for (auto value = values.begin(); value != values.end(); ++value)
            if (!value->isString() ||
                !level.setPropertyValue(name, dimension.memberByName(value.key()), value->toString()))
                damaged(
                    at,
                    QString("the value for \"%1\" is no text for a member of the level").arg(value.key()));
    }
}

std::unique_ptr<CalculatedCell> Reader::readCell(Cube& cube, const QJsonObject& json,
                                                 const QString& where) const
{
    auto cell = std::make_unique<CalculatedCell>(&cube);
    cell->setName(text(json, "name", where));
    cell->setDescription(text(json, "description", where, {}));
    cell->setSolveOrder(number(json, "solveOrder", where, 0));
    cell->setEnabled(flag(json, "enabled", where, true));
    cell->setKind(number(json, "kind", where, 0));
    cell->setExtraText1(text(json, "extraText1", where, {}));
    cell->setExtraText2(text(json, "extraText2", where, {}));
    cell->setExtraFlag(flag(json, "extraFlag", where, false));
    if (json.contains("target"))
        cell->setTargetMember(member(cube, text(json, "target", where), where));
    // A pin is stored as a member path alone, and its dimension is taken from the member found.
    for (const QJsonValue& pin : array(json, "subCube", where)) {
        if (!pin.isString())
            damaged(where, "a subcube member is not a text");
        Member* pinned = member(cube, pin.toString(), where);
        cell->setSubCubeMember(pinned->dimension(), pinned);
    }
    cell->setFormula(text(json, "formula", where, {}));
    return cell;
}

} // namespace

// The kind recorded in the file is not looked at. A caller that must tell an autosave from an
// extract has to know it already, as Cube::loadFromFile does from its own argument.
std::unique_ptr<Cube> readCubeDefinition(const QByteArray& bytes, const QString& origin)
{
    return Reader(origin).read(bytes);
}

std::unique_ptr<Cube> readCubeFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error("Cube definition", QString("%1 cannot be read: %2").arg(path, file.errorString()));
    return readCubeDefinition(file.readAll(), path);
}

} // namespace quorlin
