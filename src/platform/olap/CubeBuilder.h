#pragma once

#include <QString>
#include <QStringList>

namespace quorlin {

class Cube;

/// Builds a cube from its definition: it keeps the "Fact" table of the cube database (".OQF") in step with
/// the definition, and writes the local cube file (".cub") that the client reads back. The build driver
/// sets the files and the cube, calls `build` once per step and reads `errorText` after each: empty means
/// the step succeeded. A builder can run any number of times.
///
/// The modes of `build`:
///   15  makes the "Fact" table afresh: drops it with its rows and creates it with the definition's
///       columns (see `FactColumn`), in one transaction; the database is made when there is none.
///   30  keeps the "Fact" table and its rows, and adds the columns of the dimensions and measures that the
///       definition gained; the table is made when there is none.
///    4  checks the structure and every enabled formula, and writes a self-contained local cube file: the
///       definition's dimensions, members and calculated cells with the figures of the "Fact" table. The
///       file is replaced whole or not at all; the fact table is only read.
/// Every mode checks the structure first: a dimension without members, two columns of one name, more
/// measures than a table can hold. Nothing is written when a check fails.
///
/// While a run writes a file it holds an exclusive lock on it, and while it reads the cube database a
/// shared one; a file that another process holds is left untouched and `errorText` says so. With
/// `debugMode` on, each run writes what it did to a diagnostic file beside the local cube file, named after
/// it with ".log" added.
class CubeBuilder {
public:
    static constexpr int kRemakeFactTable = 15;
    static constexpr int kExtendFactTable = 30;
    static constexpr int kWriteLocalCube = 4;

    bool debugMode() const { return m_debugMode; }
    void setDebugMode(bool debugMode) { m_debugMode = debugMode; }
    QString cubeFile() const { return m_cubeFile; }
    void setCubeFile(const QString& path) { m_cubeFile = path; }
    QString databaseFile() const { return m_databaseFile; }
    void setDatabaseFile(const QString& path) { m_databaseFile = path; }
    /// The definition to build. It is only read, and must outlive each run, not the builder.
    const Cube* cube() const { return m_cube; }
    void setCube(const Cube* cube) { m_cube = cube; }
    /// The engine that the caller names. Kept for it: this builder is its own engine.
    QString provider() const { return m_provider; }
    void setProvider(const QString& provider) { m_provider = provider; }

    /// Runs one step to its end. True when it succeeded, which `errorText` tells as well.
    bool build(int mode);
    /// What went wrong in the last run, in words an analyst can act on; empty after a success.
    QString errorText() const { return m_errorText; }

private:
    QStringList run(int mode) const;
    QStringList updateFactTable(int mode) const;
    QStringList writeLocalCube() const;
    void writeLog(const QStringList& lines) const;

    bool m_debugMode = false;
    QString m_cubeFile;
    QString m_databaseFile;
    const Cube* m_cube = nullptr;
    QString m_provider;
    QString m_errorText;
};

} // namespace quorlin
