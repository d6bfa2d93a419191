#include "platform/sheet/XlsxReader.h"

#include "platform/sheet/xlsx/CommentsPart.h"
#include "platform/sheet/xlsx/ContentTypes.h"
#include "platform/sheet/xlsx/Refusal.h"
#include "platform/sheet/xlsx/Relationships.h"
#include "platform/sheet/xlsx/SharedStringsPart.h"
#include "platform/sheet/xlsx/StylesPart.h"
#include "platform/sheet/xlsx/ThemePart.h"
#include "platform/sheet/xlsx/WorkbookPart.h"
#include "platform/sheet/xlsx/WorksheetPart.h"
#include "platform/sheet/xlsx/ZipPackage.h"
#include "platform/system/Error.h"

#include <QFileInfo>

namespace quorlin {
namespace {

/// A workbook, a template or an add-in, with or without macros.
bool isWorkbookType(const std::string& type)
{
    for (const char* kind : {".sheet.main+xml", ".sheet.macroEnabled.main+xml", ".template.main+xml",
                             ".template.macroEnabled.main+xml", ".addin.macroEnabled.main+xml"}) {
        if (type.ends_with(kind))
            return true;
    }
    return false;
}

/// Turns down a package whose main part is another kind of document, saying which.
void checkWorkbookType(const std::string& type)
{
    if (type.empty() || isWorkbookType(type))
        return;
    if (type.find("wordprocessingml") != std::string::npos)
        refuse(QStringLiteral("is a text document, not a workbook"));
    if (type.find("presentationml") != std::string::npos)
        refuse(QStringLiteral("is a presentation, not a workbook"));
    if (type.find("sheet.binary") != std::string::npos) {
        refuse(
            QStringLiteral("is a workbook in the binary .xlsb format; open it in your spreadsheet program, "
                           "save it as an .xlsx workbook and try again"));
    }
    refuse(QStringLiteral("is a zip archive, but holds no workbook"));
}

/// The workbook part: where the package's relationships point, or, in a package without them, the part
/// that the content types call a workbook.
std::string findWorkbookPart(ZipPackage& package)
{
    const ContentTypes types = ContentTypes::read(package);
    std::string part;
    const Relationships links = Relationships::read(package, "");
    if (const Relationship* main = links.firstOfType("officeDocument")) {
        part = main->target;
    } else {
        for (const auto& [name, type] : types.overrides) {
            if (isWorkbookType(type))
                part = name;
        }
    }
    if (part.empty())
        refuse(QStringLiteral("is a zip archive, but holds no workbook"));
    checkWorkbookType(types.typeOf(part));
    if (!package.find(part))
        refuseAsDamaged(QStringLiteral("its workbook part %1 is missing").arg(QString::fromStdString(part)));
    return part;
}

void readSheet(ZipPackage& package, const Relationship& link, WorksheetContext& context, SheetData& sheet,
               WorksheetSummary& summary)
{
    if (link.type == "chartsheet") {
        sheet.kind = SheetKind::Chart;
        return;
    }
    if (readWorksheetPart(package, link.target, context, sheet).formulasWithoutValues)
        summary.formulasWithoutValues = true;
    const Relationships links = Relationships::read(package, link.target);
    if (const Relationship* comments = links.firstOfType("comments"))
        readCommentsPart(package, comments->target, sheet);
}

WorkbookData readPackage(ZipPackage& package)
{
    const std::string part = findWorkbookPart(package);
    WorkbookData workbook;
    const std::vector<std::string> sheetLinks = readWorkbookPart(package, part, workbook);
    const Relationships links = Relationships::read(package, part);

    std::vector<QRgb> themeColors;
    if (const Relationship* theme = links.firstOfType("theme"))
        themeColors = readThemeColors(package, theme->target);
    if (const Relationship* styles = links.firstOfType("styles"))
        readStylesPart(package, styles->target, themeColors, workbook);
    if (const Relationship* strings = links.firstOfType("sharedStrings"))
        readSharedStringsPart(package, strings->target, workbook.strings);

    std::map<std::string, std::uint32_t, std::less<>> errorStrings;
    std::size_t cellCount = 0;
    std::size_t formulaLength = 0;
    WorksheetContext context{workbook.strings,       workbook.strings.size(),
                             workbook.styles.size(), workbook.date1904,
                             errorStrings,           cellCount,
                             formulaLength};
    WorksheetSummary summary;
    for (std::size_t i = 0; i < workbook.sheets.size(); ++i) {
        SheetData& sheet = workbook.sheets[i];
        const Relationship* link = links.withId(sheetLinks[i]);
        if (!link)
            refuseAsDamaged(QStringLiteral("its sheet “%1” has no part of its own").arg(sheet.name));
        readSheet(package, *link, context, sheet, summary);
    }
    if (summary.formulasWithoutValues) {
        workbook.warnings.push_back(QStringLiteral(
            "Some formulas in this file have no stored results: open it in a spreadsheet program "
            "and save it once, since this program does not recalculate."));
    }
    return workbook;
}

} // namespace

WorkbookData readWorkbookFile(const QString& path)
{
    const QString fileName = QFileInfo(path).fileName();
    try {
        ZipPackage package(path);
        return readPackage(package);
    } catch (const Refusal& refusal) {
        throw Error(QStringLiteral("Workbook"),
                    QStringLiteral("“%1” %2.").arg(fileName, refusal.predicate()));
    } catch (const std::bad_alloc&) {
        throw Error(QStringLiteral("Workbook"),
                    QStringLiteral("“%1” is too large to read in the memory available.").arg(fileName));
    }
}

} // namespace quorlin
