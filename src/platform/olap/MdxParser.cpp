/*
 * Turns a formula's tokens into a tree without recursion, by operator precedence with two stacks.
 * The main loop switches between waiting for an operand and standing after one, so the same sign
 * can be a prefix or a binary operator. Finished operands lie on one stack as node indices;
 * operators and open brackets wait on the other until a following operator, a comma, a closing
 * bracket or the end lets them become nodes. Children are thus made before their parents, and the
 * root comes last. A parser object serves one formula, as its tree is moved out.
 */
#include "platform/olap/MdxParser.h"

#include "platform/olap/FormulaDiagnostic.h"
#include "platform/olap/MdxFunctions.h"
#include "platform/olap/MdxLexer.h"

#include <optional>

namespace quorlin {
namespace {

using Kind = MdxToken::Kind;

enum class GroupKind : std::uint8_t { Paren, Brace, Call, Method };

/// An operator still waiting for its right operand, or an open bracket waiting for its close.
struct Pending {
    enum class Kind : std::uint8_t { Prefix, Binary, Group };

    Kind kind;
    AstOperator op = AstOperator::Add;
    GroupKind group = GroupKind::Paren;
    qsizetype position = 0;
    // Index of the function's or method's name in the tree's texts; -1 for plain parentheses and
    // braces, which have none.
    int name = -1;
    /// For a group: the number of operands below its first element (for a method, below its target).
    size_t operandBase = 0;
};

constexpr int kPercentPrecedence = 6;

/// A spreadsheet's order: comparisons, &, + -, * /, ^, %, the signs; the range of members binds tightest.
int precedence(const Pending& entry)
{
    // A sign binds tighter than ^ but looser than the range, so -2^2 is read as (-2)^2, and -a:b
    // negates the whole range.
    if (entry.kind == Pending::Kind::Prefix)
        return 7;
    switch (entry.op) {
    case AstOperator::Concatenate:
        return 2;
    case AstOperator::Add:
    case AstOperator::Subtract:
        return 3;
    case AstOperator::Multiply:
    case AstOperator::Divide:
        return 4;
    case AstOperator::Power:
        return 5;
    case AstOperator::Range:
        return 8;
    // The six comparisons share the lowest rank. Groups never get here, because reduceWhile stops
    // at one before it asks for a rank.
    default:
        return 1;
    }
}

std::optional<AstOperator> binaryOperator(const MdxToken& token)
{
    if (token.kind != Kind::Symbol)
        return std::nullopt;
    switch (token.symbol) {
    case MdxSymbol::Plus:
        return AstOperator::Add;
    case MdxSymbol::Minus:
        return AstOperator::Subtract;
    case MdxSymbol::Star:
        return AstOperator::Multiply;
    case MdxSymbol::Slash:
        return AstOperator::Divide;
    case MdxSymbol::Caret:
        return AstOperator::Power;
    case MdxSymbol::Ampersand:
        return AstOperator::Concatenate;
    case MdxSymbol::Equal:
        return AstOperator::Equal;
    case MdxSymbol::NotEqual:
        return AstOperator::NotEqual;
    case MdxSymbol::Less:
        return AstOperator::Less;
    case MdxSymbol::LessEqual:
        return AstOperator::LessEqual;
    case MdxSymbol::Greater:
        return AstOperator::Greater;
    case MdxSymbol::GreaterEqual:
        return AstOperator::GreaterEqual;
    case MdxSymbol::Colon:
        return AstOperator::Range;
    default:
        return std::nullopt;
    }
}

bool is(const MdxToken& token, MdxSymbol symbol)
{
    return token.kind == Kind::Symbol && token.symbol == symbol;
}

class Parser {
public:
    explicit Parser(QStringView formula) : m_tokens(lexMdx(formula)) {}

    MdxAst run()
    {
        bool expectOperand = true;
        while (true) {
            // The position never passes End: where an operand is expected End throws, and after an
            // operand it finishes the run.
            const MdxToken& token = m_tokens[m_at];
            if (expectOperand) {
                expectOperand = !operand(token);
            } else if (token.kind == Kind::End) {
                finish();
                return std::move(m_ast);
            } else {
                expectOperand = afterOperand(token);
            }
        }
    }

private:
    /// Reads what may begin an operand; true when an operand is complete.
    bool operand(const MdxToken& token)
    {
        if (is(token, MdxSymbol::Minus) || is(token, MdxSymbol::Plus)) {
            const auto op = token.symbol == MdxSymbol::Minus ? AstOperator::Negate : AstOperator::Identity;
            // Nothing is reduced for a sign, since the operators to its left still lack their
            // right operand. In 2^-3 the stack holds ^ and then the minus, and the minus is
            // reduced first.
            m_pending.push_back({Pending::Kind::Prefix, op, GroupKind::Paren, token.start});
            ++m_at;
            return false;
        }
        if (is(token, MdxSymbol::OpenParen))
            return openGroup(GroupKind::Paren, token.start, -1, MdxSymbol::CloseParen);
        if (is(token, MdxSymbol::OpenBrace))
            return openGroup(GroupKind::Brace, token.start, -1, MdxSymbol::CloseBrace);
        // The token is not consumed here; afterOperand handles it on the next turn. SUM(,1) and
        // SUM(1,) thus both get two arguments, one of them Missing. In plain parentheses or braces
        // an empty place is an error.
        if ((is(token, MdxSymbol::Comma) || is(token, MdxSymbol::CloseParen)) && inArgumentList()) {
            leaf(AstKind::Missing, token.start, 0);
            return true;
        }
        switch (token.kind) {
        case Kind::Number:
            leaf(AstKind::Number, token.start, static_cast<int>(m_ast.numbers.size()));
            m_ast.numbers.push_back(token.number);
            ++m_at;
            return true;
        case Kind::Text:
            leaf(AstKind::Text, token.start, text(token.text));
            ++m_at;
            return true;
        case Kind::Identifier:
            return identifier(token);
        case Kind::Bracketed:
            path();
            return true;
        case Kind::End:
            throw FormulaDiagnostic{token.start, QStringLiteral("a value is missing")};
        default:
            throw FormulaDiagnostic{token.start, QStringLiteral("a value is expected")};
        }
    }

    bool identifier(const MdxToken& token)
    {
        // A name before "(" is a call whatever it spells, so TRUE() is a Call node and not a
        // Boolean. Looking one token ahead stays in range, as End comes after the name at the
        // latest.
        if (is(m_tokens[m_at + 1], MdxSymbol::OpenParen)) {
            ++m_at;
            return openGroup(GroupKind::Call, token.start, text(token.text), MdxSymbol::CloseParen);
        }
        const bool isTrue = token.text.compare(u"TRUE", Qt::CaseInsensitive) == 0;
        if (isTrue || token.text.compare(u"FALSE", Qt::CaseInsensitive) == 0) {
            leaf(AstKind::Boolean, token.start, isTrue ? 1 : 0);
            ++m_at;
            return true;
        }
        path();
        return true;
    }

    /// Reads what may follow an operand; true when an operand is expected next.
    bool afterOperand(const MdxToken& token)
    {
        if (const auto op = binaryOperator(token)) {
            Pending entry{Pending::Kind::Binary, *op, GroupKind::Paren, token.start};
            // Reducing on equal rank groups to the left: in 8-3-2 the first minus is reduced
            // before the second is pushed, giving (8-3)-2. In 1+2*3 the plus has rank 3, below the
            // 4 of *, so it waits.
            reduceWhile([&](const Pending& top) { return precedence(top) >= precedence(entry); });
            m_pending.push_back(entry);
            ++m_at;
            return true;
        }
        if (token.kind != Kind::Symbol)
            throw FormulaDiagnostic{token.start, QStringLiteral("an operator is expected")};
        switch (token.symbol) {
        case MdxSymbol::Percent:
            // Percent follows its operand, so its node is built at once and never waits on the
            // stack. Only signs and ranges are reduced first: -5% is (-5)%, while in 2*5% the *
            // waits and takes 5% as its right operand.
            reduceWhile([](const Pending& top) { return precedence(top) > kPercentPrecedence; });
            makeNode(AstKind::Unary, AstOperator::Percent, token.start, 1, 0);
            ++m_at;
            return false;
        case MdxSymbol::Dot:
            return method();
        case MdxSymbol::Comma:
            // Finishes the operators of this element down to the innermost open bracket. The
            // element stays on the operand stack beside the earlier ones, and they are counted
            // when the bracket closes.
            reduceWhile([](const Pending&) { return true; });
            if (m_pending.empty())
                throw FormulaDiagnostic{token.start, QStringLiteral("\",\" stands outside every bracket")};
            ++m_at;
            return true;
        case MdxSymbol::CloseParen:
        case MdxSymbol::CloseBrace:
            close(token);
            return false;
        default:
            throw FormulaDiagnostic{token.start, QStringLiteral("an operator is expected")};
        }
    }

    bool openGroup(GroupKind group, qsizetype position, int name, MdxSymbol close)
    {
        m_pending.push_back(
            {Pending::Kind::Group, AstOperator::Add, group, position, name, m_operands.size()});
        ++m_at;
        // Empty braces and calls close right here. Left to operand(), the ")" of SUM() would be
        // taken for a Missing argument, giving the call one child instead of none. "()" does go on
        // to operand(), which throws.
        if (group == GroupKind::Paren || !is(m_tokens[m_at], close))
            return false;
        ++m_at;
        closeGroup();
        return true;
    }

    bool inArgumentList() const
    {
        if (m_pending.empty() || m_pending.back().kind != Pending::Kind::Group)
            return false;
        return m_pending.back().group == GroupKind::Call || m_pending.back().group == GroupKind::Method;
    }

    /// True when the method's arguments follow.
    bool method()
    {
        const MdxToken& name = m_tokens[m_at + 1];
        if (name.kind != Kind::Identifier)
            throw FormulaDiagnostic{m_tokens[m_at].start,
                                    QStringLiteral("a function name must follow \".\"")};
        // The dot reduces no waiting operator, so a method applies to the last operand alone:
        // a:b.Parent is the range from a to the parent of b.
        m_at += 2;
        const int nameIndex = text(name.text);
        if (!is(m_tokens[m_at], MdxSymbol::OpenParen)) {
            makeNode(AstKind::Method, AstOperator::Add, name.start, 1, nameIndex);
            return false;
        }
        // The target is already on the operand stack, so the base is set one lower to take it in
        // as the first child: X.Lag(1) gets the children X and 1.
        m_pending.push_back({Pending::Kind::Group, AstOperator::Add, GroupKind::Method, name.start, nameIndex,
                             m_operands.size() - 1});
        ++m_at;
        if (!is(m_tokens[m_at], MdxSymbol::CloseParen))
            return true;
        ++m_at;
        closeGroup();
        return false;
    }

    void close(const MdxToken& token)
    {
        reduceWhile([](const Pending&) { return true; });
        const bool brace = token.symbol == MdxSymbol::CloseBrace;
        if (m_pending.empty() || (m_pending.back().group == GroupKind::Brace) != brace)
            throw FormulaDiagnostic{
                token.start, QStringLiteral("\"%1\" closes no bracket").arg(QChar(brace ? u'}' : u')'))};
        ++m_at;
        closeGroup();
    }

    void closeGroup()
    {
        const Pending group = m_pending.back();
        m_pending.pop_back();
        const int count = static_cast<int>(m_operands.size() - group.operandBase);
        switch (group.group) {
        case GroupKind::Paren:
            // A single operand, as in (1+2), gets no node of its own; the shape of the tree keeps
            // the grouping.
            if (count > 1)
                makeNode(AstKind::Tuple, AstOperator::Add, group.position, count, 0);
            break;
        case GroupKind::Brace:
            makeNode(AstKind::Set, AstOperator::Add, group.position, count, 0);
            break;
        case GroupKind::Call:
            makeNode(AstKind::Call, AstOperator::Add, group.position, count, group.name);
            break;
        case GroupKind::Method:
            makeNode(AstKind::Method, AstOperator::Add, group.position, count, group.name);
            break;
        }
    }

    void finish()
    {
        reduceWhile([](const Pending&) { return true; });
        // A group still on the stack was never closed, and the innermost one is reported. With
        // none left just one operand remains, because commas are refused outside brackets, and it
        // is the root.
        if (!m_pending.empty()) {
            const Pending& open = m_pending.back();
            const QString what = open.group == GroupKind::Brace ? QStringLiteral("\"{\"")
                                 : open.name >= 0               ? m_ast.texts[open.name] + u'('
                                                                : QStringLiteral("\"(\"");
            throw FormulaDiagnostic{open.position, QStringLiteral("%1 is not closed").arg(what)};
        }
        m_ast.root = m_operands.back();
    }

    template <typename Condition>
    void reduceWhile(Condition condition)
    {
        // An open bracket stops the loop whatever the condition says, so operators before a
        // bracket are never reduced over the elements within it.
        while (!m_pending.empty() && m_pending.back().kind != Pending::Kind::Group &&
               condition(m_pending.back())) {
            const Pending top = m_pending.back();
            m_pending.pop_back();
            const bool prefix = top.kind == Pending::Kind::Prefix;
            makeNode(prefix ? AstKind::Unary : AstKind::Binary, top.op, top.position, prefix ? 1 : 2, 0);
        }
    }

    /// Names joined by dots, up to the first that names a function.
    void path()
    {
        // The names of a path must lie side by side in the texts, since the node holds just the
        // first index and a count: [Periods].[2001].[Q1] at the start of a formula gives 0 and 3.
        const int first = static_cast<int>(m_ast.texts.size());
        const qsizetype position = m_tokens[m_at].start;
        bool bare = m_tokens[m_at].kind == Kind::Identifier;
        m_ast.texts.push_back(m_tokens[m_at].text);
        ++m_at;
        while (is(m_tokens[m_at], MdxSymbol::Dot)) {
            const MdxToken& next = m_tokens[m_at + 1];
            if (next.kind == Kind::Bracketed) {
                m_at += 2;
            } else if (is(next, MdxSymbol::Ampersand) && m_tokens[m_at + 2].kind == Kind::Bracketed) {
                m_at += 3; // a member key, &[2001], names the member as its name does
            } else if (next.kind == Kind::Identifier && !findMethod(next.text) &&
                       !is(m_tokens[m_at + 2], MdxSymbol::OpenParen)) {
                bare = true;
                m_at += 2;
            } else {
                break;
            }
            m_ast.texts.push_back(m_tokens[m_at - 1].text);
        }
        leaf(AstKind::Path, position, first);
        m_ast.nodes.back().payloadCount = static_cast<int>(m_ast.texts.size()) - first;
        m_ast.nodes.back().bare = bare;
    }

    int text(const QString& text)
    {
        m_ast.texts.push_back(text);
        return static_cast<int>(m_ast.texts.size()) - 1;
    }

    void leaf(AstKind kind, qsizetype position, int payload)
    {
        makeNode(kind, AstOperator::Add, position, 0, payload);
    }

    /// A node over the last `count` operands, which it replaces.
    void makeNode(AstKind kind, AstOperator op, qsizetype position, int count, int payload)
    {
        AstNode node;
        node.kind = kind;
        node.op = op;
        node.position = position;
        node.firstChild = static_cast<int>(m_ast.children.size());
        node.childCount = count;
        node.payload = payload;
        // The operands must be copied before they are cut from the stack. For 1+2*3 the numbers
        // are nodes 0, 1 and 2; the * becomes node 3 with children 1 and 2 stored from index 0,
        // then the + becomes node 4 with children 0 and 3 stored from index 2.
        m_ast.children.insert(m_ast.children.end(), m_operands.end() - count, m_operands.end());
        m_operands.resize(m_operands.size() - count);
        m_operands.push_back(static_cast<int>(m_ast.nodes.size()));
        m_ast.nodes.push_back(node);
    }

    std::vector<MdxToken> m_tokens;
    size_t m_at = 0;
    MdxAst m_ast;
    std::vector<int> m_operands;
    std::vector<Pending> m_pending;
};

} // namespace

MdxAst MdxParser::parse(QStringView formula)
{
    return Parser(formula).run();
}

} // namespace quorlin
