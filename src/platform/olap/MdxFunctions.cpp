/*
 * Looks up the names a formula may call, in two constant tables: one for functions written as
 * NAME(args), one for methods written after a dot. Both lookups share a template that scans a
 * table from the top and ignores letter case; nothing they touch changes, so they can run in any
 * order. The result points into a table that lives as long as the program, so it is never freed.
 * The method table also steers the parser, which asks it where a dotted path of names ends.
 */
#include "platform/olap/MdxFunctions.h"

#include <iterator>

namespace quorlin {
namespace {

using enum FunctionId;
using enum FunctionClass;

// Aliases that spreadsheets and MDX both write stand beside the name the rules write.
constexpr FunctionInfo kFunctions[] = {
    {Sum, Aggregate, 1, -1, u"SUM"},
    {Avg, Aggregate, 1, -1, u"AVG"},
    {Avg, Aggregate, 1, -1, u"AVERAGE"},
    {Count, Aggregate, 1, -1, u"COUNT"},
    {CountA, Aggregate, 1, -1, u"COUNTA"},
    {Min, Aggregate, 1, -1, u"MIN"},
    {Max, Aggregate, 1, -1, u"MAX"},
    {Product, Aggregate, 1, -1, u"PRODUCT"},
    {Median, Aggregate, 1, -1, u"MEDIAN"},
    {StdDev, Aggregate, 1, -1, u"STDDEV"},
    {StdDev, Aggregate, 1, -1, u"STDEV"},
    {StdDevP, Aggregate, 1, -1, u"STDDEVP"},
    {StdDevP, Aggregate, 1, -1, u"STDEVP"},
    {Var, Aggregate, 1, -1, u"VAR"},
    {Var, Aggregate, 1, -1, u"VARIANCE"},
    {VarP, Aggregate, 1, -1, u"VARP"},
    {VarP, Aggregate, 1, -1, u"VARIANCEP"},
    {And, Aggregate, 1, -1, u"AND"},
    {Or, Aggregate, 1, -1, u"OR"},
    {Iif, Lazy, 2, 3, u"IIF"},
    {Iif, Lazy, 2, 3, u"IF"},
    {IfError, Lazy, 2, 2, u"IFERROR"},
    {Choose, Lazy, 2, -1, u"CHOOSE"},
    {Not, Scalar, 1, 1, u"NOT"},
    {IsError, Scalar, 1, 1, u"ISERROR"},
    {IsBlank, Scalar, 1, 1, u"ISBLANK"},
    {IsBlank, Scalar, 1, 1, u"ISEMPTY"},
    {IsNumber, Scalar, 1, 1, u"ISNUMBER"},
    {Abs, Scalar, 1, 1, u"ABS"},
    {Round, Scalar, 2, 2, u"ROUND"},
    {RoundUp, Scalar, 2, 2, u"ROUNDUP"},
    {RoundDown, Scalar, 2, 2, u"ROUNDDOWN"},
    {Int, Scalar, 1, 1, u"INT"},
    {Trunc, Scalar, 1, 2, u"TRUNC"},
    {Mod, Scalar, 2, 2, u"MOD"},
    {Sqrt, Scalar, 1, 1, u"SQRT"},
    {Power, Scalar, 2, 2, u"POWER"},
    {Exp, Scalar, 1, 1, u"EXP"},
    {Ln, Scalar, 1, 1, u"LN"},
    {Log, Scalar, 1, 2, u"LOG"},
    {Log10, Scalar, 1, 1, u"LOG10"},
    {PeriodsToDate, Cube, 0, 2, u"PERIODSTODATE"},
    {LastPeriods, Cube, 1, 2, u"LASTPERIODS"},
    {Ancestor, Cube, 2, 2, u"ANCESTOR"},
    {CrossJoin, Cube, 2, 2, u"CROSSJOIN"},
    {IsLeaf, Cube, 1, 1, u"ISLEAF"},
    {BaseValue, Cube, 0, 1, u"BASEVALUE"},
};

using enum MethodId;
using enum MethodTarget;

// A new row here changes how formulas parse: an unbracketed name after a dot that matches a row
// ends the path before it. Measures.Level is the path Measures with the method LEVEL on it, while
// Measures.[Level] is a path of two names.
constexpr MethodInfo kMethods[] = {
    {CurrentMember, Dimension, 0, u"CURRENTMEMBER"},
    {Members, DimensionOrLevel, 0, u"MEMBERS"},
    {Levels, Dimension, 1, u"LEVELS"},
    {PrevMember, Member, 0, u"PREVMEMBER"},
    {NextMember, Member, 0, u"NEXTMEMBER"},
    {Parent, Member, 0, u"PARENT"},
    {FirstChild, Member, 0, u"FIRSTCHILD"},
    {LastChild, Member, 0, u"LASTCHILD"},
    {FirstSibling, Member, 0, u"FIRSTSIBLING"},
    {LastSibling, Member, 0, u"LASTSIBLING"},
    {Lag, Member, 1, u"LAG"},
    {Lead, Member, 1, u"LEAD"},
    {Children, Member, 0, u"CHILDREN"},
    {Siblings, Member, 0, u"SIBLINGS"},
    {Level, Member, 0, u"LEVEL"},
};

template <typename Entry, size_t count>
const Entry* findByName(const Entry (&table)[count], QStringView name)
{
    // The whole name must match, so LEVEL and LEVELS stay apart although one begins the other.
    for (const Entry& entry : table)
        if (name.compare(QStringView(entry.name), Qt::CaseInsensitive) == 0)
            return &entry;
    return nullptr;
}

} // namespace

const FunctionInfo* findFunction(QStringView name)
{
    // An alias gives its own row: "average" returns the row AVERAGE, so the id, here Avg, tells
    // which function it is, not the name.
    return findByName(kFunctions, name);
}

const MethodInfo* findMethod(QStringView name)
{
    return findByName(kMethods, name);
}

} // namespace quorlin
