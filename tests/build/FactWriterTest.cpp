/*
 * Posts figures to small fact tables through FactWriter and reads the rows back over a separate
 * connection. A writer opens the database and checks the table when it is constructed. Each post
 * then finds or adds the row of its members and sets one measure, and commit() keeps what was
 * posted. Figures without a commit are lost when the writer is destroyed or a post fails, so
 * several tests end the writer in an inner block before they read.
 */
#include "build/FactWriter.h"

#include "platform/system/Error.h"
#include "platform/system/FileLock.h"
#include "support/Printers.h"

#include <QTemporaryDir>

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

namespace quorlin {
namespace {

using Kind = FactColumn::Kind;

/// A cube database whose fact table the test lays out itself.
class FactWriterTest : public testing::Test {
protected:
    QString databaseFile() const { return folder.filePath("Cube.OQF"); }

    void execute(const std::string& statement) const
    {
        // The first statement of a test also makes the file. The connection closes on return, so
        // it is gone before a writer opens the database.
        SQLite::Database database(databaseFile().toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        database.exec(statement);
    }

    /// Every row in rowid order, its fields joined by "|", NULL as "-".
    QStringList rows() const
    {
        SQLite::Database database(databaseFile().toStdString());
        SQLite::Statement query(database, "SELECT * FROM Fact ORDER BY rowid");
        QStringList rows;
        while (query.executeStep()) {
            QStringList fields;
            // NULL has to be asked for first, since its text would be empty and look like an empty
            // string. A REAL of 5 reads as "5.0".
            for (int at = 0; at < query.getColumnCount(); ++at)
                fields << (query.getColumn(at).isNull() ? QStringLiteral("-")
                                                        : QString::fromUtf8(query.getColumn(at).getText()));
            rows << fields.join(u'|');
        }
        return rows;
    }

    QTemporaryDir folder;
};

TEST_F(FactWriterTest, QuotedNamesRoundTripAndTheFirstOfTwoLikeRowsIsWritten)
{
    // SQLite compares table names without regard to case, so "fact" serves as Fact. A doubled
    // quote inside a quoted name stands for one quote.
    execute(R"(CREATE TABLE fact ("Re""gion" TEXT, "Net ""pcs""" REAL))");
    execute(R"(INSERT INTO fact VALUES ('O''Brien', 1), ('o''brien', 2))");
    const std::vector<FactColumn> columns{{Kind::Dimension, "Re\"gion", 0, {}},
                                          {Kind::Measure, "Net \"pcs\"", 1, "Net"}};
    {
        FactWriter writer(databaseFile(), columns);
        writer.post({"O'Brien"}, "net \"PCS\"", 5);
        // The member's text is itself SQL. It must be stored as plain text, character for
        // character, and leave the table standing.
        writer.post({"Robert'); DROP TABLE Fact;--"}, "Net \"pcs\"", 7);
        writer.post({"Robert'); DROP TABLE Fact;--"}, "Net \"pcs\"", 8);
        // Another spelling of a waiting row's member and of its measure's column.
        writer.post({" robert'); drop table fact;--"}, "NET \"pcs\"", 9);
        writer.commit();
        // The counts go by posts, not rows: O'Brien's 5 is an update, Robert's 7 adds the row, and
        // his 8 and 9 are two more updates.
        EXPECT_EQ(writer.rowsAdded(), 1);
        EXPECT_EQ(writer.rowsUpdated(), 3);
    }
    EXPECT_EQ(rows(), (QStringList{"O'Brien|5.0", "o'brien|2.0", "Robert'); DROP TABLE Fact;--|9.0"}));

    {
        FactWriter writer(databaseFile(), columns);
        writer.post({"O'Brien"}, "Net \"pcs\"", 100);
    }
    EXPECT_EQ(rows().front(), "O'Brien|5.0") << "what is not committed is undone";
}

TEST_F(FactWriterTest, AfterACommitTheNextPostBeginsATransactionThatFindsTheRowsAddedBefore)
{
    execute(R"(CREATE TABLE Fact (Region TEXT, Sales REAL, Costs REAL))");
    execute(R"(INSERT INTO Fact VALUES ('North', 1, NULL))");
    const std::vector<FactColumn> columns{{Kind::Dimension, "Region", 0, {}},
                                          {Kind::Measure, "Sales", 1, "Sales"},
                                          {Kind::Measure, "Costs", 2, "Costs"}};
    {
        FactWriter writer(databaseFile(), columns);
        writer.post({"North"}, "Sales", 2);
        writer.post({"South"}, "Sales", 3);
        writer.commit();
        // Even a shared lock is refused, although the commit has just ended the transaction.
        EXPECT_FALSE(FileLock::tryLock(databaseFile(), FileLock::Mode::Shared))
            << "held between transactions";
        // Finds the row that the first transaction added as "South", so 4 goes beside its 3 and no
        // second row appears.
        writer.post({"south"}, "Costs", 4);
        writer.post({"West"}, "Sales", 5);
        writer.commit();
        // The counts run on across commits: South and West were added, North and then South
        // updated.
        EXPECT_EQ(writer.rowsAdded(), 2);
        EXPECT_EQ(writer.rowsUpdated(), 2);
        // These two posts open a third transaction that is not committed. North therefore stays at
        // 2 and East does not appear.
        writer.post({"North"}, "Sales", 100);
        writer.post({"East"}, "Sales", 100);
    }
    EXPECT_EQ(rows(), (QStringList{"North|2.0|-", "South|3.0|4.0", "West|5.0|-"}))
        << "each row once, and the transaction left open undone";
}

TEST_F(FactWriterTest, AFailedPostUndoesItsTransactionAndEndsTheWriter)
{
    execute(R"(CREATE TABLE Fact (Region TEXT, Sales REAL))");
    FactWriter writer(databaseFile(),
                      {{Kind::Dimension, "Region", 0, {}}, {Kind::Measure, "Sales", 1, "Sales"}});
    writer.post({"North"}, "Sales", 1);
    writer.commit();
    writer.post({"South"}, "Sales", 2);
    // The measure has no column, so the post throws and takes South's waiting 2 with it. North's 1
    // was committed earlier and stays.
    EXPECT_THROW(writer.post({"South"}, "Margin", 3), Error);
    // The writer still exists here, so it is the failure that releases the lock and not the
    // destructor.
    EXPECT_TRUE(FileLock::tryLock(databaseFile(), FileLock::Mode::Exclusive)) << "the lock is let go";
    try {
        writer.post({"North"}, "Sales", 4);
        ADD_FAILURE() << "an ended writer took a figure";
    } catch (const Error& error) {
        EXPECT_TRUE(error.description().contains("no longer open")) << error.what();
    }
    // On an ended writer this neither throws nor writes, so North keeps 1.0.
    writer.commit();
    EXPECT_EQ(rows(), QStringList{"North|1.0"});
}

// With no member to find a row by, the second figure cannot overwrite the first.
TEST_F(FactWriterTest, WithoutDimensionColumnsEveryFigureAddsARow)
{
    execute(R"(CREATE TABLE Fact (Sales REAL))");
    FactWriter writer(databaseFile(), {{Kind::Measure, "Sales", 0, "Sales"}});
    writer.post({}, "Sales", 1);
    writer.post({}, "Sales", 2);
    writer.commit();
    EXPECT_EQ(rows(), (QStringList{"1.0", "2.0"}));
}

TEST_F(FactWriterTest, ATableWithoutADimensionsColumnOrWithoutFactIsRefused)
{
    execute(R"(CREATE TABLE Other (Region TEXT))");
    // Here the database has no Fact table at all; below, the table exists but lacks the column.
    // The constructor throws in both cases, before any post.
    EXPECT_THROW(FactWriter(databaseFile(), {{Kind::Dimension, "Region", 0, {}}}), Error);
    execute(R"(CREATE TABLE Fact (Periods TEXT, Sales REAL))");
    try {
        FactWriter writer(databaseFile(), {{Kind::Dimension, "Region", 0, {}}});
        ADD_FAILURE() << "a table without the column was opened";
    } catch (const Error& error) {
        EXPECT_TRUE(error.description().contains("has no column \"Region\"")) << error.what();
    }
}

} // namespace
} // namespace quorlin
