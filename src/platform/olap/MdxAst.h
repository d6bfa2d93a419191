#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace quorlin {

enum class AstKind : std::uint8_t {
    Number,
    Text,
    Boolean,
    /// An argument left out: "SUM(,{...})".
    Missing,
    /// Names joined by dots: [Periods].[2001].[Q1], Measures.Sales.
    Path,
    Unary,
    Binary,
    /// (m1, m2, ...): two members or more.
    Tuple,
    /// {e1, e2, ...}
    Set,
    /// NAME(args)
    Call,
    /// target.NAME or target.NAME(args); the target is the first child.
    Method
};

enum class AstOperator : std::uint8_t {
    Add,
    Subtract,
    Multiply,
    Divide,
    Power,
    Concatenate,
    Equal,
    NotEqual,
    Less,
    LessEqual,
    Greater,
    GreaterEqual,
    /// m1:m2, the members of a level from one to the other.
    Range,
    Negate,
    Identity,
    Percent
};

struct AstNode {
    AstKind kind = AstKind::Missing;
    AstOperator op = AstOperator::Add;
    /// Where the node's token starts: its operator, its function's name, its first name.
    qsizetype position = 0;
    int firstChild = 0;
    int childCount = 0;
    /// Number: index into `numbers`; Text, Call and Method: index into `texts`; Path: its first name in
    /// `texts`; Boolean: 0 or 1.
    int payload = 0;
    /// Path: the number of names.
    int payloadCount = 0;
    /// Path: some name was written without brackets, so it may be a misspelt function.
    bool bare = false;
};

/// A parsed formula, its nodes in one vector and the children of each node side by side in another, so
/// that a formula of any depth is built, walked and destroyed without recursion.
struct MdxAst {
    std::vector<AstNode> nodes;
    std::vector<int> children;
    std::vector<double> numbers;
    std::vector<QString> texts;
    int root = -1;

    int child(int node, int index) const { return children[nodes[node].firstChild + index]; }
};

} // namespace quorlin
