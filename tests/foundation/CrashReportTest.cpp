#include "foundation/CrashReport.h"

#include "support/Printers.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace quorlin {
namespace {

const ErrorDetails details{"frmGetExcelSheets",
                           "void quorlin::FrmWorksheets::butOK_Click()",
                           "The cube store is full.",
                           0,
                           "CubeStore",
                           28};
const ReportStamp stamp{"29/12/2026 18:37:17", "23/07/2001 22:14:59", "2.0.54"};

const QString expectedBlock = "Date & Time    : 29/12/2026 18:37:17\r\n"
                              "Date Compiled  : 23/07/2001 22:14:59\r\n"
                              "Build          : 2.0.54\r\n"
                              "Module         : frmGetExcelSheets\r\n"
                              "Procedure      : void quorlin::FrmWorksheets::butOK_Click()\r\n"
                              "Number         : 0\r\n"
                              "Description    : The cube store is full.\r\n"
                              "Last DLL Error : 28\r\n"
                              "Source         : CubeStore\r\n";

TEST(CrashReport, TheBlockHasNineLabelledLines)
{
    EXPECT_EQ(reportBlock(details, stamp), expectedBlock);
}

TEST(CrashReport, ALogEntryEndsWithTheDescriptionAndDashesOnOneLine)
{
    const QString whatDoing = "  Pressed OK\r\nafter choosing two sheets ";
    const QString entry = logEntry(reportBlock(details, stamp), whatDoing);
    EXPECT_EQ(entry, expectedBlock + "Description    : " + whatDoing +
                         "------------------------------------------------\r\n");
    // Entries follow each other directly.
    EXPECT_TRUE(
        (entry + entry).contains("------------------------------------------------\r\nDate & Time    : "));
}

TEST(CrashReport, TheMailTextLeadsWithTheDescriptionAsTyped)
{
    EXPECT_EQ(mailText(" Pressed OK ", expectedBlock),
              " \r\nDescription:\r\n Pressed OK \r\n\r\n" + expectedBlock);
}

TEST(CrashReport, TheStampNamesThisBuild)
{
    const ReportStamp now = ReportStamp::now();
    EXPECT_FALSE(now.dateTime.isEmpty());
    EXPECT_EQ(now.dateTime, now.dateTime.trimmed());
    EXPECT_TRUE(QRegularExpression(R"(^\d\d/\d\d/\d{4} \d\d:\d\d:\d\d$)").match(now.compiled).hasMatch())
        << now.compiled.toStdString();
    EXPECT_TRUE(QRegularExpression(R"(^\d+\.\d+\.\d+$)").match(now.build).hasMatch())
        << now.build.toStdString();
}

} // namespace
} // namespace quorlin
