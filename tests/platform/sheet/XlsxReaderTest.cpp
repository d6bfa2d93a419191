/*
 * Checks `readWorkbookFile()` from the outside. A `Book`, or a plain list of zip members, is
 * written to a temporary folder and read back, and the resulting `WorkbookData` is compared with
 * the XML that went in; one test reads a ready-made example file instead. Files that must be
 * refused go through `refusalOf()`, which turns the thrown `Error` into its text. Cells hold only
 * indexes: into the formulas of their sheet, and into the strings and styles of the whole
 * workbook. The lookup helpers `cellAt()`, `formulaAt()` and `textAt()` therefore take the sheet
 * or workbook that owns the table, not just a cell.
 */
#include "platform/sheet/XlsxReader.h"

#include "platform/sheet/NumberFormat.h"
#include "platform/system/Error.h"
#include "support/Examples.h"
#include "support/Printers.h"
#include "support/XlsxFixture.h"
#include "support/ZipFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quorlin {
namespace {

// The fixture that owns the folder the tests write to. GoogleTest builds a new one for each test,
// so tests may all use the name book.xlsx without seeing each other's file; within one test a
// second write replaces the first.
class XlsxReader : public testing::Test {
protected:
    // Gives a path inside the temporary folder and creates nothing. The default name matters to
    // the refusal tests, whose expected messages quote “book.xlsx”.
    QString path(const QString& name = QStringLiteral("book.xlsx")) const { return m_folder.filePath(name); }

    WorkbookData read(const Book& book) { return readZip(book.members()); }

    // Returns the workbook by value, so the result does not depend on the file, which a later call
    // overwrites. An `Error` is not caught here: it ends the test as a failure, which is right for
    // files that ought to be readable.
    WorkbookData readZip(const std::vector<ZipMember>& members)
    {
        writeZip(path(), members);
        return readWorkbookFile(path());
    }

    /// The message that refuses the file at `path()`; empty when it is read.
    static QString refusalOf(const QString& file)
    {
        // Only `Error` is caught. Any other exception passes through and fails the test, so a
        // refusal counts only when it is reported in the reader's own way.
        try {
            readWorkbookFile(file);
        } catch (const Error& error) {
            EXPECT_EQ(error.source(), "Workbook");
            return error.description();
        }
        // Reaching this point means the file was read. Callers compare the result with a message
        // that has text in it, so an unexpected success shows up as a failed comparison.
        return {};
    }

    void writeFile(const QByteArray& bytes) const
    {
        // The local `QFile` closes at the end of the function, which flushes the bytes before the
        // reader opens the same path. Truncating keeps the tail of a longer earlier file from
        // surviving behind shorter content.
        QFile file(path());
        // An ASSERT only returns from this function, and for that the function has to be void. The
        // calling test goes on and then fails at its own expectation.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

private:
    QTemporaryDir m_folder;
};

// Finds a cell by comparing addresses one by one and returns a reference into `sheet`, so the
// sheet must outlive the result. A missing cell is a test failure, but not a fatal one: the caller
// gets an empty cell and carries on.
const Cell& cellAt(const SheetData& sheet, const char* address)
{
    // The parsed address is dereferenced unchecked, so the tests must pass well-formed addresses
    // such as "XFD7".
    const CellAddress wanted = *parseCellAddress(QString::fromLatin1(address));
    for (const Cell& cell : sheet.cells) {
        if (cell.address() == wanted)
            return cell;
    }
    // Static because a reference to it is returned; an ordinary local would be gone by the time
    // the caller looked at it.
    static const Cell none;
    ADD_FAILURE() << "no cell " << address;
    return none;
}

// A cell's `formula` counts from 1 while the list counts from 0, hence the subtraction: formula 1
// is `formulas.at(0)`. Asking `hasFormula()` first keeps a cell without one from indexing before
// the start.
QString formulaAt(const SheetData& sheet, const char* address)
{
    const Cell& cell = cellAt(sheet, address);
    return cell.hasFormula() ? sheet.formulas.at(cell.formula - 1) : QString();
}

// Text and error values both keep their characters in the workbook's `strings`, so both are
// accepted here. For a number or an empty cell the index would mean nothing, and the expectation
// reports the address.
QString textAt(const WorkbookData& workbook, const char* address, int sheet = 0)
{
    const Cell& cell = cellAt(workbook.sheets.at(sheet), address);
    EXPECT_TRUE(cell.type == CellType::Text || cell.type == CellType::Error) << address;
    return workbook.strings.at(cell.string);
}

// One cell for each way a value can be stored, so that a mistake in one type shows up at one
// address. H1 and I1 differ only in the style, and F1 and J1 carry the same error value, one with
// a formula and one without.
TEST_F(XlsxReader, ReadsEachTypeOfCell)
{
    Book book;
    // String 1 has to join its two runs, leave out the phonetic `rPh` text and turn `_x000D_` into
    // a carriage return. In string 2 `_x005F_` stands for a plain underscore, and the result
    // "_x0041_" must not be decoded a second time into "A".
    book.sharedStrings =
        "<si><t>plain</t></si>"
        "<si><r><t>line_x000D_</t></r><r><rPr><b/></rPr><t>two</t></r><rPh><t>x</t></rPh></si>"
        "<si><t>_x005F_x0041_</t></si>";
    book.styles = "<cellXfs><xf/><xf numFmtId=\"4\"/></cellXfs>";
    book.sheets = {
        sheetData(R"(<row r="1">)"
                  R"(<c r="A1"><v>35746.3</v></c>)"
                  R"(<c r="B1" t="s"><v>1</v></c>)"
                  R"(<c r="C1" t="str"><f>"a"&amp;"b"</f><v>ab</v></c>)"
                  R"(<c r="D1" t="inlineStr"><is><r><t xml:space="preserve">Rich </t></r>)"
                  R"(<r><rPr><b/></rPr><t>text</t></r><rPh sb="0" eb="1"><t>ruby</t></rPh></is></c>)"
                  R"(<c r="E1" t="b"><v>1</v></c>)"
                  R"(<c r="F1" t="e"><f>1/0</f><v>#DIV/0!</v></c>)"
                  R"(<c r="G1" t="d"><v>2026-03-31T12:00:00</v></c>)"
                  R"(<c r="H1" s="1"/><c r="I1"/>)"
                  R"(<c r="J1" t="e"><v>#DIV/0!</v></c>)"
                  R"(<c r="K1" t="s"><v>2</v></c>)"
                  R"(<c r="L1"><v>-1.7976931348623157E+308</v></c>)"
                  "</row>")};
    const WorkbookData workbook = read(book);
    const SheetData& sheet = workbook.sheets.at(0);

    EXPECT_EQ(cellAt(sheet, "A1").type, CellType::Number);
    EXPECT_EQ(cellAt(sheet, "A1").number, 35746.3);
    EXPECT_EQ(textAt(workbook, "B1"), "line\rtwo");
    EXPECT_EQ(textAt(workbook, "C1"), "ab");
    EXPECT_EQ(formulaAt(sheet, "C1"), "\"a\"&\"b\"");
    EXPECT_EQ(textAt(workbook, "D1"), "Rich text");
    EXPECT_EQ(cellAt(sheet, "E1").type, CellType::Boolean);
    EXPECT_EQ(cellAt(sheet, "E1").number, 1);
    EXPECT_EQ(cellAt(sheet, "F1").type, CellType::Error);
    EXPECT_EQ(textAt(workbook, "F1"), "#DIV/0!");
    // Equal error values share one entry, so the two cells hold the same index and not merely
    // equal text.
    EXPECT_EQ(cellAt(sheet, "J1").string, cellAt(sheet, "F1").string);
    // ISO dates become serial numbers: 1 January 2026 is 46023, 31 March is 89 days later, 46112,
    // and noon adds a half.
    EXPECT_EQ(cellAt(sheet, "G1").number, 46112.5);
    // A cell with a style but no value is kept, since its formatting can be seen.
    EXPECT_EQ(cellAt(sheet, "H1").type, CellType::Empty);
    EXPECT_EQ(cellAt(sheet, "H1").style, 1U);
    EXPECT_EQ(textAt(workbook, "K1"), "_x0041_");
    // The lowest finite double, written with 17 digits. Parsing must give exactly this value and
    // not overflow to minus infinity.
    EXPECT_EQ(cellAt(sheet, "L1").number, -1.7976931348623157E+308);
    // Twelve cells are written, A1 to L1, and one is dropped.
    EXPECT_EQ(sheet.cells.size(), 11U) << "I1 has neither value nor style";
    EXPECT_TRUE(workbook.warnings.empty());
}

// A shared formula is stored once, and each cell that refers to it gets the text moved by its
// distance from the first cell. The sample formula mixes relative, absolute and half-absolute
// references, other sheets, a whole column, a quoted string and a name, since each of these moves
// differently or not at all.
TEST_F(XlsxReader, ExpandsSharedFormulasForEachCellAndKeepsArrayFormulas)
{
    Book book;
    book.sheets = {sheetData(
        // B3 comes before the first cell of its shared formula.
        R"(<row r="3"><c r="B3"><f t="shared" si="0"/><v>0</v></c></row>)"
        R"(<row r="2"><c r="A2"><f t="shared" ref="A2:B3" si="0">A1+$B$1+North!C$1+'South East'!D1+SUM(E:E)+"A1"+Rate</f><v>0</v></c>)"
        R"(<c r="B2"><f t="shared" si="0"/><v>0</v></c></row>)"
        R"(<row r="4"><c r="C4"><f t="array" ref="C4:C5">A1:A2*2</f><v>2</v></c></row>)"
        R"(<row r="5"><c r="C5"><v>4</v></c></row>)"
        R"(<row r="7"><c r="XFC7"><f t="shared" ref="XFC7:XFD7" si="1">XFD7+A7</f><v>0</v></c>)"
        R"(<c r="XFD7"><f t="shared" si="1"/><v>0</v></c></row>)")};
    // Copies the sheet out of the temporary workbook. A reference would dangle once this statement
    // ended, and `cellAt()` hands out references into the sheet.
    const SheetData sheet = read(book).sheets.at(0);

    EXPECT_EQ(formulaAt(sheet, "A2"), R"(A1+$B$1+North!C$1+'South East'!D1+SUM(E:E)+"A1"+Rate)");
    EXPECT_EQ(formulaAt(sheet, "B2"), R"(B1+$B$1+North!D$1+'South East'!E1+SUM(F:F)+"A1"+Rate)");
    // B3 lies one column and one row from A2, so A1 becomes B2 and 'South East'!D1 becomes E2. C$1
    // moves by its column only, to D$1, and E:E becomes F:F. $B$1, the text "A1" and the name Rate
    // stay as they are.
    EXPECT_EQ(formulaAt(sheet, "B3"), R"(B2+$B$1+North!D$1+'South East'!E2+SUM(F:F)+"A1"+Rate)");
    EXPECT_EQ(formulaAt(sheet, "C4"), "A1:A2*2");
    // An array formula belongs to its first cell. C5 lies inside C4:C5 but keeps just its stored
    // value.
    EXPECT_FALSE(cellAt(sheet, "C5").hasFormula());
    // One column to the right of XFD there is no column, so that reference becomes #REF!, while A7
    // in the same formula moves on to B7.
    EXPECT_EQ(formulaAt(sheet, "XFD7"), "#REF!+B7");
}

// References on rows and cells are optional: without one, a row follows the row before it and a
// cell the cell before it. Rows and cells may also arrive out of order or twice, yet the result
// must be sorted by row and then by column with one cell for each address.
TEST_F(XlsxReader, CountsOnRowsAndCellsWithoutReferencesAndSortsCells)
{
    Book book;
    book.sheets = {sheetData(R"(<row><c><v>1</v></c><c><v>2</v></c></row>)"
                             R"(<row><c r="C2"><v>3</v></c><c><v>4</v></c></row>)"
                             R"(<row r="5"><c r="B5"><v>5</v></c></row>)"
                             R"(<row r="4"><c r="A4"><f>1+1</f><v>2</v></c><c r="A4"><v>6</v></c></row>)"
                             R"(<row r="5"><c r="A5"><f>2+2</f><v>4</v></c></row>)"
                             R"(<row><c><v>7</v></c></row>)")};
    const SheetData sheet = read(book).sheets.at(0);

    // Addresses and numbers are compared as one list, so a wrong order, a duplicate or an extra
    // cell fails as surely as a wrong value.
    std::vector<std::pair<QString, double>> cells;
    for (const Cell& cell : sheet.cells)
        cells.emplace_back(cellAddressText(cell.address(), false), cell.number);
    // The second row has no number and follows row 1, so it is row 2; in it the cell after C2 is
    // D2. The last row follows the second row 5 and becomes row 6.
    const std::vector<std::pair<QString, double>> expected{{"A1", 1}, {"B1", 2}, {"C2", 3}, {"D2", 4},
                                                           {"A4", 6}, {"A5", 4}, {"B5", 5}, {"A6", 7}};
    EXPECT_EQ(cells, expected);
    EXPECT_FALSE(cellAt(sheet, "A4").hasFormula()) << "the cell given last stands";
    EXPECT_EQ(formulaAt(sheet, "A5"), "2+2");
    // Two formulas were read, but 1+1 went away with the cell that was replaced, so only 2+2 may
    // be left in the list.
    EXPECT_EQ(sheet.formulas.size(), 1U);
}

// The order of the sheets comes from the workbook part, not from the links or the part names:
// Chart is third although it names the last link, and Secret is fourth although its part is
// sheet3.xml.
TEST_F(XlsxReader, ReadsSheetsNamesAndTheDateSystem)
{
    Book book;
    book.workbookBody =
        R"(<workbookPr date1904="1"/><bookViews><workbookView activeTab="2"/></bookViews><sheets>)"
        R"(<sheet name="North" sheetId="1" r:id="rId1"/>)"
        R"(<sheet name="Workings" sheetId="2" state="hidden" r:id="rId2"/>)"
        R"(<sheet name="Chart" sheetId="3" r:id="rId4"/>)"
        R"(<sheet name="Secret" sheetId="4" state="veryHidden" r:id="rId3"/></sheets>)"
        R"(<definedNames><definedName name="Rate">'Workings'!$B$4</definedName>)"
        R"(<definedName name="_xlnm.Print_Area" localSheetId="1" hidden="1">Workings!$A$1:$C$9</definedName>)"
        R"(</definedNames>)";
    book.sheets = {sheetData(R"(<row r="1"><c r="A1" t="d"><v>1904-01-02</v></c></row>)"), sheetData(""),
                   sheetData("")};
    // The link targets come in different forms: relative to the workbook's own folder, absolute
    // from the root of the archive, and with "." and ".." steps. All of them must lead to the
    // right member.
    book.extra = {
        {"xl/_rels/workbook.xml.rels", relationships({{"worksheet", "worksheets/sheet1.xml"},
                                                      {"worksheet", "/xl/worksheets/sheet2.xml"},
                                                      {"worksheet", "./worksheets/../worksheets/sheet3.xml"},
                                                      {"chartsheet", "chartsheets/sheet1.xml"}})},
        {"xl/chartsheets/sheet1.xml", "<chartsheet/>"}};
    const WorkbookData workbook = read(book);

    ASSERT_EQ(workbook.sheets.size(), 4U);
    const std::vector<std::tuple<QString, SheetVisibility, SheetKind>> expected{
        {"North", SheetVisibility::Visible, SheetKind::Worksheet},
        {"Workings", SheetVisibility::Hidden, SheetKind::Worksheet},
        {"Chart", SheetVisibility::Visible, SheetKind::Chart},
        {"Secret", SheetVisibility::VeryHidden, SheetKind::Worksheet}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(workbook.sheets[i].name, std::get<0>(expected[i]));
        EXPECT_EQ(workbook.sheets[i].visibility, std::get<1>(expected[i]));
        EXPECT_EQ(workbook.sheets[i].kind, std::get<2>(expected[i]));
    }
    // Tabs count from 0, so 2 is the third sheet, Chart.
    EXPECT_EQ(workbook.activeSheet, 2);
    EXPECT_TRUE(workbook.date1904);
    // In the 1904 date system 1 January 1904 is day 0, so 2 January is 1.
    EXPECT_EQ(cellAt(workbook.sheets[0], "A1").number, 1);
    ASSERT_EQ(workbook.names.size(), 2U);
    EXPECT_EQ(workbook.names[0].name, "Rate");
    // A name with no `localSheetId` belongs to the whole workbook, shown as -1. The second name
    // has 1, which counts from 0 and so means Workings.
    EXPECT_EQ(workbook.names[0].sheet, -1);
    EXPECT_EQ(workbook.names[0].formula, "'Workings'!$B$4");
    EXPECT_FALSE(workbook.names[0].hidden);
    EXPECT_EQ(workbook.names[1].sheet, 1);
    EXPECT_TRUE(workbook.names[1].hidden);
}

// Everything a reader might be tempted to assume is different here: the file extension, the place
// and names of the parts, the namespaces, the prefixes of elements and attributes, and a content
// type that says template. The workbook can be found only by following the links from
// `_rels/.rels`.
TEST_F(XlsxReader, ReadsTheStrictFlavourWhateverTheFileIsCalled)
{
    const std::string strictMain = "http://purl.oclc.org/ooxml/spreadsheetml/main";
    const std::string strictRelationships = "http://purl.oclc.org/ooxml/officeDocument/relationships";
    const auto link = [&](const std::string& id, const std::string& type, const std::string& target) {
        return "<Relationship Id=\"" + id + "\" Type=\"" + strictRelationships + "/" + type + "\" Target=\"" +
               target + "\"/>";
    };
    // The relationship files themselves keep the usual package namespace in the strict flavour;
    // only the link types inside them change.
    const std::string relationshipsStart =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    const std::vector<ZipMember> members{
        {"[Content_Types].xml",
         R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
         R"(<Default Extension="xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.template.main+xml"/></Types>)"},
        {"_rels/.rels",
         relationshipsStart + link("R1", "officeDocument", "/data/book.xml") + "</Relationships>"},
        {"data/_rels/book.xml.rels", relationshipsStart + link("R7", "worksheet", "first.xml") +
                                         link("R8", "sharedStrings", "strings.xml") + "</Relationships>"},
        {"data/book.xml", "<x:workbook xmlns:x=\"" + strictMain + "\" xmlns:rel=\"" + strictRelationships +
                              "\" conformance=\"strict\"><x:sheets><x:sheet name=\"Only\" sheetId=\"1\" "
                              "rel:id=\"R7\"/></x:sheets></x:workbook>"},
        {"data/strings.xml", "<x:sst xmlns:x=\"" + strictMain + "\"><x:si><x:t>strict</x:t></x:si></x:sst>"},
        {"data/first.xml", "<x:worksheet xmlns:x=\"" + strictMain +
                               "\"><x:sheetData><x:row r=\"2\"><x:c r=\"B2\" t=\"s\"><x:v>0</x:v></x:c>"
                               "<x:c r=\"C2\" t=\"d\"><x:v>1990-01-01</x:v></x:c></x:row></x:sheetData>"
                               "</x:worksheet>"}};
    writeZip(path("book.bin"), members);
    const WorkbookData workbook = readWorkbookFile(path("book.bin"));

    ASSERT_EQ(workbook.sheets.size(), 1U);
    EXPECT_EQ(workbook.sheets[0].name, "Only");
    EXPECT_EQ(textAt(workbook, "B2"), "strict");
    // ISO dates are common in this flavour; 1 January 1990 is day 32874 of the 1900 system.
    EXPECT_EQ(cellAt(workbook.sheets[0], "C2").number, 32874);
}

// A theme with only the first five colours of a scheme, which is as far as the tests' indexes go.
// A system colour carries its value in `lastClr`, an ordinary one in `val`. The scheme lists dark
// before light, yet theme index 0 means `lt1`, so the first two entries trade places when they are
// looked up; index 4 is `accent1`.
std::string theme()
{
    std::string scheme;
    const std::vector<std::pair<const char*, const char*>> colors{
        {"dk1", "<a:sysClr val=\"windowText\" lastClr=\"000000\"/>"},
        {"lt1", "<a:sysClr val=\"window\" lastClr=\"FFFFFF\"/>"},
        {"dk2", "<a:srgbClr val=\"1F497D\"/>"},
        {"lt2", "<a:srgbClr val=\"EEECE1\"/>"},
        {"accent1", "<a:srgbClr val=\"4F81BD\"/>"}};
    for (const auto& [name, color] : colors)
        scheme += std::string("<a:") + name + ">" + color + "</a:" + name + ">";
    return "<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><a:themeElements>"
           "<a:clrScheme name=\"Office\">" +
           scheme + "</a:clrScheme></a:themeElements></a:theme>";
}

// Allows each channel to be off by one, because applying a tint goes through fractions that may be
// rounded either way. A missing colour is never near, not even to black, and alpha is not
// compared.
bool near(std::optional<QRgb> actual, QRgb expected)
{
    return actual && std::abs(qRed(*actual) - qRed(expected)) <= 1 &&
           std::abs(qGreen(*actual) - qGreen(expected)) <= 1 &&
           std::abs(qBlue(*actual) - qBlue(expected)) <= 1;
}

// Each cell format picks its number format, font and fill by index, and the test checks that the
// lookups meet in the right `CellStyle`. The entries in `cellStyleXfs` and `dxfs` look just like
// those in the lists around them and must not be counted among them.
TEST_F(XlsxReader, ResolvesFormatsFontsFillsAndAlignment)
{
    Book book;
    book.theme = theme();
    book.styles =
        R"x(<numFmts count="1"><numFmt numFmtId="164" formatCode="#,##0;\(#,##0\)"/></numFmts>)x"
        R"(<fonts><font/><font><b/><i val="0"/><color rgb="FFC00000"/></font>)"
        R"(<font><i/><color theme="4" tint="0.39997558519241921"/></font></fonts>)"
        R"(<fills><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill>)"
        R"(<fill><patternFill patternType="solid"><fgColor rgb="FFDDE6F2"/><bgColor indexed="64"/></patternFill></fill>)"
        R"(<fill><patternFill patternType="solid"><fgColor indexed="10"/></patternFill></fill>)"
        R"(<fill><patternFill patternType="solid"><fgColor theme="0" tint="-0.14999847407452621"/></patternFill></fill>)"
        R"(</fills>)"
        R"(<cellStyleXfs><xf numFmtId="3" fontId="1"/></cellStyleXfs>)"
        R"(<cellXfs><xf numFmtId="0"/>)"
        R"(<xf numFmtId="164" fontId="1" fillId="2"><alignment horizontal="center" indent="2" wrapText="1"/></xf>)"
        R"(<xf numFmtId="164" fontId="2" fillId="3"/>)"
        R"(<xf numFmtId="14" fillId="4"><alignment horizontal="centerContinuous"/></xf>)"
        R"(<xf fillId="1"/></cellXfs>)"
        R"(<dxfs><dxf><font><b/></font><fill><patternFill><bgColor rgb="FF00FF00"/></patternFill></fill></dxf></dxfs>)";
    const WorkbookData workbook = read(book);

    ASSERT_EQ(workbook.styles.size(), 5U);
    // Follows two steps: the style gives an index into the workbook's list of formats, and the
    // list gives the code.
    const auto code = [&](std::size_t style) {
        return workbook.numberFormats.at(workbook.styles[style].numberFormat);
    };
    EXPECT_EQ(code(0), "General");
    EXPECT_EQ(code(1), "#,##0;\\(#,##0\\)");
    // Both styles name format 164, so they must share one entry.
    EXPECT_EQ(workbook.styles[2].numberFormat, workbook.styles[1].numberFormat);
    // The expected text is asked of `NumberFormat` rather than written out, and General stands in
    // when it gives no code for 14.
    const QString shortDate = NumberFormat::builtInCode(14);
    EXPECT_EQ(code(3), shortDate.isEmpty() ? QStringLiteral("General") : shortDate);

    const CellStyle& first = workbook.styles[1];
    EXPECT_TRUE(first.bold);
    // `<i val="0"/>` switches italics off; the presence of the element alone does not mean italic.
    EXPECT_FALSE(first.italic);
    EXPECT_EQ(first.fontColor, qRgb(0xC0, 0, 0));
    // In a solid fill the foreground colour is the one that is seen; the background colour given
    // beside it is ignored.
    EXPECT_EQ(first.fill, qRgb(0xDD, 0xE6, 0xF2));
    EXPECT_EQ(first.alignment, HorizontalAlignment::Center);
    EXPECT_EQ(first.indent, 2);
    EXPECT_TRUE(first.wrap);

    const CellStyle& second = workbook.styles[2];
    EXPECT_FALSE(second.bold);
    EXPECT_TRUE(second.italic);
    // The tint raises the lightness of 4F81BD from about 0.526 to 0.526 × 0.6 + 0.4 = 0.715, with
    // hue and saturation kept, which gives 95B3D7.
    EXPECT_TRUE(near(second.fontColor, qRgb(0x95, 0xB3, 0xD7))) << std::hex << second.fontColor.value_or(0);
    EXPECT_EQ(second.fill, qRgb(0xFF, 0, 0)) << "index 10 of the standard palette";

    // White scaled by 1 - 0.15 is 255 × 0.85 = 216.75, rounded to 217 or D9.
    EXPECT_TRUE(near(workbook.styles[3].fill, qRgb(0xD9, 0xD9, 0xD9))) << "background 1, 15% darker";
    EXPECT_EQ(workbook.styles[3].alignment, HorizontalAlignment::CenterAcrossSelection);
    EXPECT_EQ(workbook.styles[4].fill, std::nullopt) << "a pattern is no solid fill";
    // The first format sets nothing of its own, so it must equal a default `CellStyle`, the number
    // format index included.
    EXPECT_EQ(workbook.styles[0], CellStyle{});
}

// A workbook may replace the indexed colours. Here only entry 10 is not black, so an index that is
// off by one, or a lookup in the standard palette, gives another colour. The leading 00 in its
// value must not make the colour transparent.
TEST_F(XlsxReader, TakesIndexedColoursFromTheWorkbooksOwnPalette)
{
    Book book;
    std::string palette;
    for (int i = 0; i < 64; ++i)
        palette += i == 10 ? R"(<rgbColor rgb="00123456"/>)" : R"(<rgbColor rgb="00000000"/>)";
    book.styles =
        R"(<fonts><font><color indexed="10"/></font></fonts>)"
        R"(<fills><fill/><fill/><fill><patternFill patternType="solid"><fgColor indexed="64"/></patternFill></fill></fills>)"
        R"(<cellXfs><xf fontId="0" fillId="2"/></cellXfs><colors><indexedColors>)" +
        palette + "</indexedColors></colors>";
    const WorkbookData workbook = read(book);

    EXPECT_EQ(workbook.styles.at(0).fontColor, qRgb(0x12, 0x34, 0x56));
    // The palette has entries 0 to 63, so 64 lies just past its end and must be handled apart from
    // it.
    EXPECT_EQ(workbook.styles.at(0).fill, qRgb(0, 0, 0)) << "64 is the system's text colour";
}

// Columns are written out of order, and one row says nothing new, so the test also shows what the
// reader sorts and what it leaves out.
TEST_F(XlsxReader, ReadsColumnsRowsMergedCellsAndTheActiveCell)
{
    Book book;
    book.sheets = {worksheet(
        R"(<sheetViews><sheetView workbookViewId="0"><pane ySplit="1" topLeftCell="A2" activePane="bottomLeft" state="frozen"/>)"
        R"(<selection pane="topLeft" activeCell="B1"/><selection pane="bottomLeft" activeCell="C7" sqref="C7"/></sheetView>)"
        R"(<sheetView workbookViewId="1"><selection activeCell="Z9"/></sheetView></sheetViews>)"
        R"(<sheetFormatPr defaultColWidth="10.5" defaultRowHeight="12.75"/>)"
        R"(<cols><col min="4" max="6" hidden="1"/><col min="1" max="2" width="24.5" customWidth="1"/></cols>)"
        R"(<sheetData><row r="1" ht="12.75"><c r="A1"><v>1</v></c></row><row r="3" ht="30" customHeight="1"/>)"
        R"(<row r="4" hidden="1"/></sheetData>)"
        R"(<mergeCells count="2"><mergeCell ref="A1:C1"/><mergeCell ref="D5:E9"/></mergeCells>)")};
    const SheetData sheet = read(book).sheets.at(0);

    // Of the selections in the first view, the one for the active pane counts, so C7 wins over B1;
    // the second view is ignored. Addresses are row first, then column. The outer parentheses keep
    // the macro from splitting the braces at the comma.
    EXPECT_EQ(sheet.activeCell, (CellAddress{7, 3}));
    EXPECT_EQ(sheet.defaultColumnWidth, 10.5);
    EXPECT_EQ(sheet.defaultRowHeight, 12.75);
    ASSERT_EQ(sheet.columns.size(), 2U);
    EXPECT_EQ(sheet.columns[0].first, 1);
    EXPECT_EQ(sheet.columns[0].last, 2);
    EXPECT_EQ(sheet.columns[0].width, 24.5);
    EXPECT_FALSE(sheet.columns[0].hidden);
    EXPECT_EQ(sheet.columns[1].first, 4);
    // This range gives no width, so it takes the sheet's default of 10.5.
    EXPECT_EQ(sheet.columns[1].width, 10.5);
    EXPECT_TRUE(sheet.columns[1].hidden);
    ASSERT_EQ(sheet.rows.size(), 2U) << "row 1 has the default height";
    EXPECT_EQ(sheet.rows[0].row, 3);
    EXPECT_EQ(sheet.rows[0].height, 30);
    EXPECT_EQ(sheet.rows[1].row, 4);
    EXPECT_TRUE(sheet.rows[1].hidden);
    // Rectangles are top, left, bottom, right: D5:E9 is rows 5 to 9 and columns 4 to 5.
    EXPECT_EQ(sheet.mergedCells, (std::vector<CellRect>{{1, 1, 1, 3}, {5, 4, 9, 5}}));
}

// Comments live in a part of their own, reached through the sheet's links. The other link, to a
// drawing, must be passed over, and the target is resolved from the sheet's folder:
// "../comments1.xml" from xl/worksheets is xl/comments1.xml.
TEST_F(XlsxReader, ReadsCommentsThroughTheSheetsRelationships)
{
    Book book;
    book.extra = {
        {"xl/worksheets/_rels/sheet1.xml.rels",
         relationships({{"vmlDrawing", "../drawings/vmlDrawing1.vml"}, {"comments", "../comments1.xml"}})},
        {"xl/comments1.xml",
         std::string("<comments xmlns=\"") + mainNamespace +
             "\"><authors><author>Ann</author><author>Bob</author></authors><commentList>"
             R"(<comment ref="C3" authorId="1"><text><r><rPr><b/></rPr><t>Bob:</t></r><r><t xml:space="preserve">)"
             "\nchecked</t></r></text></comment>"
             R"(<comment ref="B11" authorId="0"><text><t>Lease renewed</t></text></comment>)"
             "</commentList></comments>"}};
    const SheetData sheet = read(book).sheets.at(0);

    ASSERT_EQ(sheet.comments.size(), 2U);
    EXPECT_EQ(sheet.comments[0].cell, (CellAddress{3, 3}));
    // `authorId` counts from 0 in the list of authors, so 1 is Bob.
    EXPECT_EQ(sheet.comments[0].author, "Bob");
    EXPECT_EQ(sheet.comments[0].text, "Bob:\nchecked");
    EXPECT_EQ(sheet.comments[1].cell, (CellAddress{11, 2}));
    EXPECT_EQ(sheet.comments[1].author, "Ann");
    EXPECT_EQ(sheet.comments[1].text, "Lease renewed");
}

// Two formulas lack a result, but the workbook gets a single warning. The cells stay empty and
// still keep their formulas, so they must not be dropped as cells without a value.
TEST_F(XlsxReader, WarnsOnceOfFormulasThatHaveNoStoredResults)
{
    Book book;
    book.sheets = {sheetData(R"(<row r="1"><c r="A1"><f>B1*2</f></c><c r="B1"><f>C1*2</f></c></row>)")};
    const WorkbookData workbook = read(book);

    ASSERT_EQ(workbook.warnings.size(), 1U);
    EXPECT_TRUE(workbook.warnings[0].contains("save it once")) << workbook.warnings[0].toStdString();
    EXPECT_TRUE(workbook.warnings[0].contains("does not recalculate"));
    EXPECT_EQ(cellAt(workbook.sheets[0], "A1").type, CellType::Empty);
    EXPECT_EQ(formulaAt(workbook.sheets[0], "A1"), "B1*2");
}

/// A compound file with one directory entry besides the root: enough to be told apart.
QByteArray compoundFile(const char* streamName)
{
    // A header of 512 bytes and one directory sector behind it, with room for four entries of 128
    // bytes. The header field for the directory's first sector stays 0, and sector 0 begins right
    // after the header.
    QByteArray bytes(512 + 512, '\0');
    const unsigned char signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::memcpy(bytes.data(), signature, sizeof signature);
    // The field holds the power of two: 2 to the 9th is 512.
    bytes[30] = 9; // 512-byte sectors
    const auto entry = [&](int index, const char* name) {
        char* at = bytes.data() + 512 + index * 128;
        std::size_t length = 0;
        // Names are UTF-16 with the low byte first. The buffer is already zero, so writing every
        // second byte suffices for ASCII, and the terminator is there too. A name must stay below
        // 32 characters, as the length field follows at byte 64.
        for (; name[length]; ++length)
            at[2 * length] = name[length];
        // The length is in bytes and includes the terminator: "Workbook" gives 2 × (8 + 1) = 18.
        at[64] = char(2 * (length + 1));
    };
    entry(0, "Root Entry");
    entry(1, streamName);
    return bytes;
}

// Goes from no file at all to a proper archive of another kind. Each step is recognised a little
// later than the one before, and each must be told apart in words a user can act on.
TEST_F(XlsxReader, RefusesFilesThatAreNoWorkbooksWithOneClearSentence)
{
    EXPECT_EQ(refusalOf(path("missing.xlsx")), "“missing.xlsx” does not exist.");

    writeFile("");
    EXPECT_EQ(refusalOf(path()), "“book.xlsx” is empty.");
    writeFile("Region;Sales\nNorth;895\n");
    EXPECT_EQ(refusalOf(path()), "“book.xlsx” is not an .xlsx workbook.");
    // An encrypted workbook and an old .xls file start with the same signature, so only the name
    // of the stream in the directory tells which message fits.
    writeFile(compoundFile("EncryptedPackage"));
    EXPECT_TRUE(refusalOf(path()).contains("protected by a password"));
    writeFile(compoundFile("Workbook"));
    EXPECT_TRUE(refusalOf(path()).contains("old .xls format"));

    writeZip(path(), Book().members());
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    file.close();
    // The front half still begins like a zip archive, but a zip's directory is at its end and is
    // cut off. The file must therefore be called damaged, not some other type.
    writeFile(whole.left(whole.size() / 2));
    EXPECT_TRUE(refusalOf(path()).startsWith("“book.xlsx” is damaged")) << refusalOf(path()).toStdString();

    writeZip(path(), {{"photo.jpg", "not a workbook"}});
    EXPECT_EQ(refusalOf(path()), "“book.xlsx” is a zip archive, but holds no workbook.");
    // The archive is sound and has a main document; its content type is what reveals a text
    // document.
    writeZip(path(), {{"_rels/.rels", relationships({{"officeDocument", "word/document.xml"}})},
                      {"[Content_Types].xml",
                       R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
                       R"(<Override PartName="/word/document.xml" ContentType="application/)"
                       R"(vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>)"},
                      {"word/document.xml", "<document/>"}});
    EXPECT_EQ(refusalOf(path()), "“book.xlsx” is a text document, not a workbook.");
}

// Each case breaks one rule in an otherwise readable book and expects a phrase that names the
// culprit. Indexes are tried at the first value past the end, where a comparison that is off by
// one would let them through.
TEST_F(XlsxReader, RefusesDamagedOrHostileContent)
{
    // The book has exactly one shared string, so index 0 is valid and index 1 is the first that is
    // not.
    const auto withSheet = [](const std::string& rows) {
        Book book;
        book.sharedStrings = "<si><t>only</t></si>";
        book.sheets = {sheetData(rows)};
        return book;
    };
    Book bomb;
    bomb.sharedStrings = "";
    // The part is given whole because a document type has to stand before the root element. Its
    // entities expand to just 100 characters, so it is the declaration that is refused, not the
    // size of the text.
    bomb.extra = {
        {"xl/sharedStrings.xml",
         R"(<?xml version="1.0"?><!DOCTYPE sst [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;">]>)"
         R"(<sst><si><t>&b;&b;</t></si></sst>)"},
        {"xl/_rels/workbook.xml.rels",
         relationships({{"worksheet", "worksheets/sheet1.xml"}, {"sharedStrings", "sharedStrings.xml"}})}};
    Book badTab;
    // The view goes before the sheets, where the format has it. Tab 3 counts from 0, and the
    // message counts from 1, hence "sheet 4"; `localSheetId` 2 below becomes "sheet 3" in the same
    // way.
    badTab.workbookBody = R"(<bookViews><workbookView activeTab="3"/></bookViews>)" + badTab.workbookBody;
    Book badName;
    badName.workbookBody +=
        R"(<definedNames><definedName name="X" localSheetId="2">A1</definedName></definedNames>)";
    Book badFont;
    badFont.styles = R"(<fonts><font/></fonts><cellXfs><xf fontId="3"/></cellXfs>)";
    // A long formula shared down a few hundred cells would fill any memory were it expanded in each.
    std::string sharedDown = R"(<row r="1"><c r="A1"><f t="shared" ref="A1:A300" si="0">A1+)" +
                             std::string(1 << 20, '1') + "</f><v>1</v></c></row>";
    // With the first cell that makes 300 copies of about a million characters each, some 600 MB as
    // UTF-16, from a part that is itself only a little over 1 MB.
    for (int row = 2; row <= 300; ++row) {
        sharedDown += "<row r=\"" + std::to_string(row) + "\"><c r=\"A" + std::to_string(row) +
                      R"("><f t="shared" si="0"/><v>1</v></c></row>)";
    }

    const std::vector<std::pair<Book, const char*>> cases{
        {bomb, "declares a document type"},
        {withSheet(R"(<row r="1"><c r="A1" t="s"><v>1</v></c></row>)"),
         "names shared string 1, and the file has only 1"},
        {withSheet(R"(<row r="1"><c r="A1" s="2"><v>1</v></c></row>)"),
         "names cell format 2, and the file has only 1"},
        {withSheet(R"(<row r="1"><c r="XFE1"><v>1</v></c></row>)"), "a cell at “XFE1”"},
        {withSheet(R"(<row r="1"><c r="A1048577"><v>1</v></c></row>)"), "a cell at “A1048577”"},
        {withSheet(R"(<row r="1048577"/>)"), "a row at “1048577”"},
        {withSheet(R"(<row r="1"><c r="A1"><v>abc</v></c></row>)"), "holds “abc” where a number belongs"},
        {withSheet(R"(<row r="1"><c r="A1"><v>1</v></row>)"),
         "is not well-formed XML (line 1: mismatched tag)"},
        {withSheet(R"(<row r="1"><c r="B1"><f t="shared" si="4"/><v>1</v></c></row>)"), "shares formula 4"},
        {badTab, "its active tab names sheet 4, and the workbook has only 1"},
        {badName, "the name “X” names sheet 3"},
        {badFont, "cell format 0 names font 3"},
        {withSheet(sharedDown), "holds more formula text than this program can read"}};
    // Each message must name the file first and stay one sentence, which is checked by the absence
    // of a full stop followed by a space.
    for (const auto& [book, expected] : cases) {
        writeZip(path(), book.members());
        const QString message = refusalOf(path());
        EXPECT_TRUE(message.contains(QString::fromUtf8(expected))) << message.toStdString();
        EXPECT_TRUE(message.startsWith("“book.xlsx” ")) << message.toStdString();
        EXPECT_EQ(message.count(". "), 0) << "one sentence: " << message.toStdString();
    }
}

TEST_F(XlsxReader, RefusesAMemberThatUnpacksFarBeyondItsSize)
{
    // Blanks pack a thousand to one; tags keep each text short, so only the archive's bound can stop it.
    std::string blanks;
    const std::string chunk = "<a/>" + std::string(1 << 20, ' ');
    // Eighty chunks of 1 MiB make about 84 million bytes, which at a thousand to one pack into
    // less than 100 KB.
    for (int i = 0; i < 80; ++i)
        blanks += chunk;
    Book book;
    book.sheets = {worksheet(blanks)};
    writeZip(path(), book.members());
    EXPECT_TRUE(refusalOf(path()).contains("unpacks to far more than any workbook needs"));
}

TEST_F(XlsxReader, ReadsThirtyThousandSheetsEachByItsOwnLink)
{
    // Each sheet finds its part by its link's id, the links in the opposite order, and looks for a ".rels"
    // member of its own, which it lacks. The links and the members are found through indexes; a search
    // through all of them for each sheet made such a file take 20 s.
    constexpr int count = 30'000;
    Book book;
    book.workbookBody = "<sheets>";
    book.sheets.clear();
    std::vector<std::pair<std::string, std::string>> links;
    for (int i = 1; i <= count; ++i) {
        const std::string number = std::to_string(i);
        // Sheet 1 names link 30000, and the last link added points to s1.xml, so the two reversals
        // cancel out and sheet i ends at si.xml.
        book.workbookBody += "<sheet name=\"S" + number + "\" sheetId=\"" + number + "\" r:id=\"rId" +
                             std::to_string(count + 1 - i) + "\"/>";
        links.emplace_back("worksheet", "s" + std::to_string(count + 1 - i) + ".xml");
    }
    book.workbookBody += "</sheets>";
    book.extra.emplace_back("xl/_rels/workbook.xml.rels", relationships(links));
    std::vector<ZipMember> members = book.members();
    // The sheets' parts are added straight to the member list, under xl/ rather than
    // xl/worksheets/, because the links above name them relative to the workbook's folder.
    for (int i = 1; i <= count; ++i)
        members.emplace_back("xl/s" + std::to_string(i) + ".xml", sheetData(""));
    writeZip(path(), members);

    const WorkbookData workbook = readWorkbookFile(path());
    ASSERT_EQ(workbook.sheets.size(), std::size_t(count));
    EXPECT_EQ(workbook.sheets.back().name, "S30000");
}

/// A book of `sheets` named S1, S2, ..., each linked by the id of its number but for those in `unlinked`.
Book bookOfSheets(std::vector<std::string> sheets, const std::vector<int>& unlinked = {})
{
    Book book;
    book.workbookBody = "<sheets>";
    for (int i = 1; i <= int(sheets.size()); ++i) {
        const std::string number = std::to_string(i);
        // An unlinked sheet gets the id rId99, which no link has as long as the book stays well
        // below 99 sheets, as it does with the 12 and 24 used here.
        const bool linked = std::find(unlinked.begin(), unlinked.end(), i) == unlinked.end();
        book.workbookBody += "<sheet name=\"S" + number + "\" sheetId=\"" + number + "\" r:id=\"rId" +
                             (linked ? number : "99") + "\"/>";
    }
    book.workbookBody += "</sheets>";
    // Moved only now, since the loop above still needs the number of sheets.
    book.sheets = std::move(sheets);
    return book;
}

TEST_F(XlsxReader, ReadsManySheetsAtOnceAsIfOneAfterAnother)
{
    // Sheets are read at once, each adding inline strings, string results and error values of its own
    // after the shared strings. Each must still find its own, an error value be kept once for the whole
    // workbook, and comments land on their sheet. The first sheet claims to span all the sheet's cells,
    // which must not make the reader set aside room for them.
    constexpr int sheetCount = 24;
    constexpr int rowCount = 200;
    const auto error = [](int sheet) { return sheet % 3 == 0 ? "#N/A" : "#DIV/0!"; };
    std::vector<std::string> sheets;
    for (int i = 1; i <= sheetCount; ++i) {
        // The dot keeps the texts apart: sheet 1, row 11 gives "1.11" and sheet 11, row 1 gives
        // "11.1". Without it both would be "111".
        const std::string tag = std::to_string(i) + ".";
        std::string rows;
        for (int row = 1; row <= rowCount; ++row) {
            const std::string r = std::to_string(row);
            rows += "<row r=\"" + r + "\"><c r=\"A" + r + "\" t=\"s\"><v>" + std::to_string(i % 2) +
                    "</v></c><c r=\"B" + r + "\" t=\"inlineStr\"><is><t>inline " + tag + r +
                    "</t></is></c><c r=\"C" + r + "\" t=\"str\"><f>\"x\"</f><v>result " + tag + r +
                    "</v></c><c r=\"D" + r + "\" t=\"e\"><v>" + error(i) + "</v></c></row>";
        }
        // The whole sheet has 16384 × 1048576 cells, over 17 thousand million, while 800 are
        // really there.
        const char* range = i == 1 ? "A1:XFD1048576" : "A1:D200";
        sheets.push_back(
            worksheet("<dimension ref=\"" + std::string(range) + "\"/><sheetData>" + rows + "</sheetData>"));
    }
    Book book = bookOfSheets(sheets);
    book.sharedStrings = "<si><t>even</t></si><si><t>odd</t></si>";
    for (const int i : {5, 17}) {
        const std::string number = std::to_string(i);
        book.extra.emplace_back("xl/worksheets/_rels/sheet" + number + ".xml.rels",
                                relationships({{"comments", "../comments" + number + ".xml"}}));
        book.extra.emplace_back("xl/comments" + number + ".xml",
                                std::string("<comments xmlns=\"") + mainNamespace +
                                    "\"><commentList><comment ref=\"B2\"><text><t>on " + number +
                                    "</t></text></comment></commentList></comments>");
    }
    const WorkbookData workbook = read(book);

    ASSERT_EQ(workbook.sheets.size(), std::size_t(sheetCount));
    // Two shared strings, an inline string and a result for each of the 24 × 200 rows, and two
    // distinct error values: 2 + 9600 + 2 = 9604. All inline and result texts differ, so the sum
    // holds whether or not equal texts are merged.
    EXPECT_EQ(workbook.strings.size(), std::size_t(2 + 2 * sheetCount * rowCount + 2));
    EXPECT_EQ(workbook.strings.at(2), "inline 1.1") << "the first sheet's strings follow the shared ones";
    for (int i = 1; i <= sheetCount; ++i) {
        const SheetData& sheet = workbook.sheets[std::size_t(i - 1)];
        const QString tag = QStringLiteral("%1.").arg(i);
        // Samples rows 1, 38, 75, 112, 149 and 186, as each lookup searches the sheet's cells from
        // the start.
        for (int row = 1; row <= rowCount; row += 37) {
            const std::string r = std::to_string(row);
            EXPECT_EQ(textAt(workbook, ("A" + r).c_str(), i - 1), i % 2 ? "odd" : "even");
            EXPECT_EQ(textAt(workbook, ("B" + r).c_str(), i - 1), "inline " + tag + QString::number(row));
            EXPECT_EQ(textAt(workbook, ("C" + r).c_str(), i - 1), "result " + tag + QString::number(row));
            EXPECT_EQ(textAt(workbook, ("D" + r).c_str(), i - 1), error(i));
        }
        // Sheets whose number is a multiple of 3 hold #N/A and are compared with sheet 3, the
        // others with sheet 1. Equal indexes show that the error value is stored once across
        // sheets.
        EXPECT_EQ(cellAt(sheet, "D9").string, cellAt(workbook.sheets[i % 3 == 0 ? 2 : 0], "D1").string);
        EXPECT_EQ(sheet.comments.size(), i == 5 || i == 17 ? 1U : 0U) << i;
    }
    EXPECT_EQ(workbook.sheets[16].comments.at(0).text, "on 17");
}

TEST_F(XlsxReader, RefusesAWorkbookForTheFirstOfItsDamagedSheets)
{
    // Sheet 3 fails only at its end, long after sheet 9 has failed at its start; when a sheet has no
    // part, that is found before any sheet is read. Still the message is the first failing sheet's, as
    // when the sheets are read one after another.
    std::string longRows;
    for (int row = 1; row <= 20'000; ++row)
        longRows += "<row r=\"" + std::to_string(row) + "\"><c><v>1</v></c></row>";
    longRows += R"(<row r="20001"><c r="A20001"><v>abc</v></c></row>)";
    std::vector<std::string> sheets(12, sheetData(""));
    sheets[2] = sheetData(longRows);
    sheets[8] = sheetData(R"(<row r="1"><c r="XFE1"><v>1</v></c></row>)");
    const QString third =
        "“book.xlsx” is damaged: cell A20001 on sheet “S3” holds “abc” where a number belongs.";

    // With sheet 6 unlinked, sheet 3 is still the first at fault, though its damage is found
    // later. With sheet 2 unlinked, that sheet comes first and its message must win.
    const std::vector<std::pair<Book, QString>> cases{
        {bookOfSheets(sheets), third},
        {bookOfSheets(sheets, {6}), third},
        {bookOfSheets(sheets, {2}), "“book.xlsx” is damaged: its sheet “S2” has no part of its own."}};
    for (const auto& [book, expected] : cases) {
        writeZip(path(), book.members());
        // Repeated because the order in which sheets finish can change from run to run, and the
        // message must not change with it.
        for (int attempt = 0; attempt < 3; ++attempt)
            EXPECT_EQ(refusalOf(path()), expected);
    }
}

// Reads a complete workbook rather than a made-up fragment. The expected values are those stored
// in the example file, so a change to that file has to be matched here.
TEST_F(XlsxReader, ReadsTheRegionalExample)
{
    const WorkbookData workbook = readWorkbookFile(examplePath("regional-pl.xlsx"));

    ASSERT_EQ(workbook.sheets.size(), 6U);
    const SheetData& north = workbook.sheets[0];
    EXPECT_EQ(north.name, "North");
    EXPECT_EQ(workbook.sheets[1].name, "South East");
    EXPECT_EQ(workbook.sheets[5].name, "Workings");
    EXPECT_EQ(workbook.sheets[5].visibility, SheetVisibility::Hidden);
    EXPECT_EQ(textAt(workbook, "A1"), "Profit and loss 2026: North");
    EXPECT_EQ(cellAt(north, "B4").number, 46023) << "1 January 2026";
    EXPECT_EQ(cellAt(north, "B5").number, 895);
    EXPECT_EQ(cellAt(north, "B7").number, 35746.3);
    // The formula and its result are read side by side: the number checked above is the one stored
    // in the file, not one worked out from B5*B6.
    EXPECT_EQ(formulaAt(north, "B7"), "B5*B6");
    EXPECT_EQ(formulaAt(north, "E5"), "SUM(B5:D5)");
    EXPECT_EQ(cellAt(north, "E5").number, 1620);
    // Walks the whole chain from a cell to its format: the cell's style, the style's number format
    // index, and the code in the workbook's list.
    EXPECT_EQ(workbook.numberFormats.at(workbook.styles.at(cellAt(north, "B5").style).numberFormat),
              "#,##0;\\(#,##0\\)");
    ASSERT_EQ(north.comments.size(), 1U);
    EXPECT_EQ(north.comments[0].cell, (CellAddress{11, 2}));
    EXPECT_EQ(north.comments[0].text, "Lease renewed in January");
    EXPECT_TRUE(workbook.warnings.empty());
}

} // namespace
} // namespace quorlin
