/*
 * Compiles an MDX formula into a `Program`, a list of instructions with a side table of numbers.
 * The parsed tree is walked depth first with a stack of frames in place of recursion, and each
 * node's instruction follows those of its children. As a child is finished, its static type is
 * kept for the parent and its value is converted to what the parent wants at that place. `want` is
 * asked both then and earlier, when a path must decide between a dimension, a level and a member.
 * Forward jumps are written without a target and filled in once the target is known. Faults are
 * thrown as `FormulaDiagnostic` with a position in the formula.
 */
#include "platform/olap/FormulaCompiler.h"

#include "platform/olap/CubeSpace.h"
#include "platform/olap/FormulaDiagnostic.h"
#include "platform/olap/MdxFunctions.h"
#include "platform/olap/MdxParser.h"
#include "platform/olap/PathResolver.h"
#include "platform/olap/ProgramWriter.h"

namespace quorlin {
namespace {

using Shape = StaticType::Shape;

// A node whose children are still being compiled. `next` is the child to do next, and the two
// bases mark where this node's share of `m_types` and `m_patches` begins.
struct Frame {
    int node;
    int next = 0;
    const FunctionInfo* function = nullptr;
    const MethodInfo* method = nullptr;
    size_t typesBase = 0;
    size_t patchesBase = 0;
    // Indexes of instructions in the code, not targets: `jump` is the test after the first
    // argument of a lazy function, `jumpToEnd` the jump that closes the second argument of IIF.
    int jump = -1;
    int jumpToEnd = -1;
};

// A negative maximum means no upper limit. (2, 2) gives "2 arguments", (1, -1) "at least 1
// argument" and (2, 3) "2 to 3 arguments".
QString argumentCount(int minimum, int maximum)
{
    if (minimum == maximum)
        return minimum == 1 ? QStringLiteral("1 argument") : QStringLiteral("%1 arguments").arg(minimum);
    if (maximum < 0)
        return QStringLiteral("at least %1 argument%2").arg(minimum).arg(minimum == 1 ? "" : "s");
    return QStringLiteral("%1 to %2 arguments").arg(minimum).arg(maximum);
}

// Not for Range, which `binary` handles before it asks. A new operator needs a case of its own
// here, as whatever is not listed becomes GreaterEqual.
OpCode binaryCode(AstOperator op)
{
    switch (op) {
    case AstOperator::Add:
        return OpCode::Add;
    case AstOperator::Subtract:
        return OpCode::Subtract;
    case AstOperator::Multiply:
        return OpCode::Multiply;
    case AstOperator::Divide:
        return OpCode::Divide;
    case AstOperator::Power:
        return OpCode::Power;
    case AstOperator::Concatenate:
        return OpCode::Concatenate;
    case AstOperator::Equal:
        return OpCode::Equal;
    case AstOperator::NotEqual:
        return OpCode::NotEqual;
    case AstOperator::Less:
        return OpCode::Less;
    case AstOperator::LessEqual:
        return OpCode::LessEqual;
    case AstOperator::Greater:
        return OpCode::Greater;
    default:
        return OpCode::GreaterEqual;
    }
}

class Compiler {
public:
    Compiler(const CubeSpace& space, QStringView formula)
        : m_space(space), m_resolver(space), m_ast(MdxParser::parse(formula))
    {
    }

    // Conversions aside, 1 + 2 * 3 comes out as push 1, push 2, push 3, Multiply, Add. To be
    // called once, since `take` hands the program over.
    Program run()
    {
        push(m_ast.root);
        while (true) {
            // The frame is looked up by index again in each round, and its numbers copied, because
            // `push` can move the frames in memory.
            const size_t index = m_frames.size() - 1;
            const int node = m_frames[index].node;
            const int next = m_frames[index].next;
            if (next < m_ast.nodes[node].childCount) {
                // Must come before `push`, which may already write an instruction for the child; a
                // branch of CHOOSE has to start at that one.
                beforeChild(m_frames[index], next);
                push(m_ast.child(node, next));
                continue;
            }
            // The frame must still be on the stack here: `path` finds its parent just below the
            // top.
            const StaticType type = exit(m_frames[index]);
            // Drops the children's types before `afterChild` puts this node's own type in their
            // place. Otherwise the parent's `typeOfChild` would count wrongly.
            m_types.resize(m_frames[index].typesBase);
            m_frames.pop_back();
            // The root has no parent to want something of it; a formula as a whole must give a
            // scalar.
            if (m_frames.empty()) {
                m_writer.convert(type, Want::Scalar, m_ast.nodes[node].position);
                return m_writer.take();
            }
            afterChild(m_frames.back(), type, m_ast.nodes[node].position);
        }
    }

private:
    const AstNode& nodeOf(const Frame& frame) const { return m_ast.nodes[frame.node]; }

    int append(OpCode op, int a = 0, int b = 0) { return m_writer.append(op, a, b); }
    int here() const { return m_writer.here(); }
    Program& program() { return m_writer.program(); }

    [[noreturn]] static void fail(qsizetype position, const QString& message)
    {
        throw FormulaDiagnostic{position, message};
    }

    // Opens a node. Function names and argument counts are checked here, so a fault in a call is
    // reported ahead of one inside its arguments. The begin instructions of sets and aggregates
    // are written here because they must precede the code of the elements.
    void push(int node)
    {
        Frame frame{node};
        frame.typesBase = m_types.size();
        frame.patchesBase = m_patches.size();
        const AstNode& n = m_ast.nodes[node];
        if (n.kind == AstKind::Call)
            frame.function = function(n);
        if (n.kind == AstKind::Method)
            frame.method = method(n);
        if (n.kind == AstKind::Set)
            append(OpCode::SetBegin);
        if (frame.function && frame.function->kind == FunctionClass::Aggregate)
            append(OpCode::AggregateBegin, static_cast<int>(frame.function->id));
        m_frames.push_back(frame);
    }

    const FunctionInfo* function(const AstNode& node) const
    {
        const QString& name = m_ast.texts[node.payload];
        const FunctionInfo* info = findFunction(name);
        if (!info)
            fail(node.position, QStringLiteral("unknown function \"%1\"").arg(name));
        if (node.childCount < info->minArguments ||
            (info->maxArguments >= 0 && node.childCount > info->maxArguments))
            fail(node.position,
                 QStringLiteral("%1 takes %2, not %3")
                     .arg(name.toUpper(), argumentCount(info->minArguments, info->maxArguments))
                     .arg(node.childCount));
        return info;
    }

    // The first child is what stands before the dot, so it is not counted as an argument: .Lag(1)
    // has two children and one argument.
    const MethodInfo* method(const AstNode& node) const
    {
        const QString& name = m_ast.texts[node.payload];
        const MethodInfo* info = findMethod(name);
        if (!info)
            fail(node.position, QStringLiteral("unknown function \".%1\"").arg(name));
        if (node.childCount - 1 != info->arguments)
            fail(node.position, QStringLiteral(".%1 takes %2, not %3")
                                    .arg(name, argumentCount(info->arguments, info->arguments))
                                    .arg(node.childCount - 1));
        return info;
    }

    // What the parent expects of its child at `index`. It is asked before that child has a type,
    // so it may look only at earlier children.
    Want want(const Frame& parent, int index) const
    {
        const AstNode& node = nodeOf(parent);
        switch (node.kind) {
        case AstKind::Binary:
            if (node.op == AstOperator::Range)
                return Want::Member;
            // The left side decides what `*` means, and it is always compiled first. A set there
            // makes the right side a set too; anything else makes it a multiplication.
            if (node.op == AstOperator::Multiply)
                return index == 0 ? Want::ScalarOrSet : crossJoins(parent) ? Want::SetOperand : Want::Scalar;
            return Want::Scalar;
        case AstKind::Tuple:
            return Want::Member;
        case AstKind::Set:
            return Want::SetElement;
        case AstKind::Method:
            if (index > 0)
                return Want::Scalar;
            switch (parent.method->target) {
            case MethodTarget::Dimension:
                return Want::Dimension;
            case MethodTarget::DimensionOrLevel:
                return Want::DimensionOrLevel;
            default:
                return Want::Member;
            }
        case AstKind::Call:
            return wantInCall(parent.function->id, parent.function->kind, index);
        default:
            return Want::Scalar;
        }
    }

    /// {[Sales]} * [Periods].[Q1].Children is the cross join of the two sets.
    bool crossJoins(const Frame& frame) const { return typeOfChild(frame, 0).shape == Shape::Set; }

    // In an aggregate every argument is wanted alike. The lazy functions are not listed, so their
    // conditions and branches are all scalars.
    static Want wantInCall(FunctionId id, FunctionClass kind, int index)
    {
        if (kind == FunctionClass::Aggregate)
            return Want::AggregateArgument;
        switch (id) {
        case FunctionId::PeriodsToDate:
            return index == 0 ? Want::Level : Want::Member;
        case FunctionId::LastPeriods:
            return index == 0 ? Want::Scalar : Want::Member;
        // The second argument is either a level or a number of steps up; `cubeFunction` picks the
        // instruction by its type.
        case FunctionId::Ancestor:
            return index == 0 ? Want::Member : Want::LevelOrScalar;
        case FunctionId::CrossJoin:
            return Want::SetOperand;
        case FunctionId::IsLeaf:
            return Want::Member;
        case FunctionId::BaseValue:
            return Want::Tuple;
        default:
            return Want::Scalar;
        }
    }

    // Notes where a branch of CHOOSE starts. Branch 1 goes into the first slot of the block that
    // `afterChild` reserved, branch 2 into the second, and so on.
    void beforeChild(const Frame& frame, int index)
    {
        if (frame.function && frame.function->id == FunctionId::Choose && index > 0)
            program().table[program().code[frame.jump].a + index - 1] = here();
    }

    // Runs once for each finished child. The conversion comes first, so that a jump written below
    // tests or skips the converted value.
    void afterChild(Frame& parent, const StaticType& type, qsizetype position)
    {
        const int index = parent.next++;
        m_writer.convert(type, want(parent, index), position);
        // The type from before the conversion is kept, so that `crossJoins` and the checks in
        // `exit` still see what the child was.
        m_types.push_back(type);
        if (!parent.function || parent.function->kind != FunctionClass::Lazy)
            return;
        switch (parent.function->id) {
        case FunctionId::Iif:
            if (index == 0) {
                parent.jump = append(OpCode::JumpUnlessTrue);
            } else if (index == 1) {
                // This jump must be written before the target of the test is set. A condition that
                // is not true then lands just behind it, where the third argument starts.
                parent.jumpToEnd = append(OpCode::Jump);
                program().code[parent.jump].a = here();
            }
            break;
        case FunctionId::IfError:
            // When the first argument gives a value, the fallback is jumped over; its end is
            // filled in by `finishLazy`.
            if (index == 0)
                parent.jump = append(OpCode::JumpUnlessError);
            break;
        default: // CHOOSE
            if (index == 0) {
                const int branches = nodeOf(parent).childCount - 1;
                // Operand `a` is the first slot of this call's block in the table and `b` the
                // number of branches. The block has one slot more than that, for the end. It is
                // reserved whole before any branch is compiled, so that tuples and inner calls of
                // CHOOSE add their entries behind it.
                parent.jump = append(OpCode::Choose, static_cast<int>(program().table.size()), branches);
                program().table.resize(program().table.size() + branches + 1);
            } else {
                // Each branch ends with a jump to the end of the call, which is not known yet.
                m_patches.push_back(append(OpCode::Jump));
            }
            break;
        }
    }

    // Valid only for children already finished, and until the frame's types are dropped in `run`.
    StaticType typeOfChild(const Frame& frame, int index) const { return m_types[frame.typesBase + index]; }

    // Writes the node's own instruction when those of all its children are in place, and answers
    // the type of the result. A plain `{}` stands for a scalar.
    StaticType exit(const Frame& frame)
    {
        const AstNode& node = nodeOf(frame);
        switch (node.kind) {
        case AstKind::Number:
            append(OpCode::PushNumber, m_writer.addNumber(m_ast.numbers[node.payload]));
            return {};
        case AstKind::Text:
            append(OpCode::PushText, m_writer.addText(m_ast.texts[node.payload]));
            return {};
        case AstKind::Boolean:
            append(OpCode::PushBoolean, node.payload);
            return {};
        case AstKind::Missing:
            append(OpCode::PushEmpty);
            return {Shape::Missing};
        case AstKind::Path:
            return path(node);
        case AstKind::Unary:
            append(node.op == AstOperator::Negate     ? OpCode::Negate
                   : node.op == AstOperator::Identity ? OpCode::Identity
                                                      : OpCode::Percent);
            return {};
        case AstKind::Binary:
            return binary(frame, node);
        case AstKind::Tuple:
            return tuple(frame, node);
        case AstKind::Set:
            return set(frame, node);
        case AstKind::Call:
            return call(frame, node);
        case AstKind::Method:
            return methodCall(frame, node);
        }
        return {};
    }

    StaticType path(const AstNode& node)
    {
        Want place = Want::Scalar;
        // A path that is the whole formula has no parent and is read as a scalar. Otherwise `next`
        // of the parent has not been moved on yet, so it is still this child's index.
        if (!m_frames.empty() && m_frames.size() >= 2) {
            const Frame& parent = m_frames[m_frames.size() - 2];
            place = want(parent, parent.next);
        }
        const QStringList names(m_ast.texts.begin() + node.payload,
                                m_ast.texts.begin() + node.payload + node.payloadCount);
        auto preference = PathResolver::Preference::Member;
        // Where both would do, a single name is first looked for as a dimension, as in
        // [Periods].Members, and a longer one as a level, as in [Periods].[Quarter].Members.
        if (place == Want::Dimension || (place == Want::DimensionOrLevel && names.size() == 1))
            preference = PathResolver::Preference::Dimension;
        else if (place == Want::Level || place == Want::LevelOrScalar || place == Want::DimensionOrLevel)
            preference = PathResolver::Preference::Level;
        const auto resolved = m_resolver.resolve(names, preference, node.position, node.bare);
        // A member is pushed by its id and a level by its depth, as a number. Other shapes add no
        // code here: for a dimension, its index in the type is what later instructions take.
        if (resolved.type.shape == Shape::Member)
            append(OpCode::PushMember, resolved.member);
        if (resolved.type.shape == Shape::Level)
            append(OpCode::PushNumber, m_writer.addNumber(resolved.depth));
        return resolved.type;
    }

    // Both operands are already compiled. A range answers a set of the one dimension that its two
    // ends share.
    StaticType binary(const Frame& frame, const AstNode& node)
    {
        if (node.op == AstOperator::Multiply && crossJoins(frame))
            return crossJoin(frame, node);
        if (node.op != AstOperator::Range) {
            append(binaryCode(node.op));
            return {};
        }
        const int dimension = typeOfChild(frame, 0).dimension;
        if (typeOfChild(frame, 1).dimension != dimension)
            fail(node.position, QStringLiteral("the two ends of a range belong to different dimensions"));
        append(OpCode::Range);
        return StaticType::of(Shape::Set, dimension);
    }

    StaticType tuple(const Frame& frame, const AstNode& node)
    {
        StaticType result{Shape::Tuple};
        // Taken after the members were compiled, so anything they put into the table lies before
        // it and this tuple's dimensions stand in one unbroken run.
        const auto first = static_cast<int>(program().table.size());
        for (int i = 0; i < node.childCount; ++i) {
            const int dimension = typeOfChild(frame, i).dimension;
            // One bit for each dimension, so indexes must stay below 32. Members of dimensions 0
            // and 2 give the mask 5; another one of dimension 2 would meet a bit already set.
            if (result.dimensions & (1u << dimension))
                fail(m_ast.nodes[m_ast.child(frame.node, i)].position,
                     QStringLiteral("the tuple names dimension %1 twice")
                         .arg(m_space.dimension(dimension).name));
            result.dimensions |= 1u << dimension;
            program().table.push_back(dimension);
        }
        append(OpCode::MakeTuple, first, node.childCount);
        return result;
    }

    // Adds no code: `push` wrote the beginning, and each element was converted as a SetElement
    // when it was finished. An empty set has no dimension bits.
    StaticType set(const Frame& frame, const AstNode& node)
    {
        StaticType result{Shape::Set};
        for (int i = 0; i < node.childCount; ++i)
            result.dimensions |= typeOfChild(frame, i).dimensions;
        return result;
    }

    StaticType call(const Frame& frame, const AstNode& node)
    {
        const FunctionInfo& info = *frame.function;
        switch (info.kind) {
        case FunctionClass::Aggregate:
            append(OpCode::AggregateEnd, static_cast<int>(info.id));
            return {};
        case FunctionClass::Scalar:
            // The number of arguments goes along, since it can vary for one function.
            append(OpCode::CallScalar, static_cast<int>(info.id), node.childCount);
            return {};
        case FunctionClass::Lazy:
            finishLazy(frame, node);
            return {};
        case FunctionClass::Cube:
            return cubeFunction(frame, node);
        }
        return {};
    }

    // Fills in the targets that lie behind the last argument. If c and x take one instruction
    // each, IIF(c, x) becomes 0: c, 1: JumpUnlessTrue to 4, 2: x, 3: Jump to 5, 4: push False,
    // with 5 also stored as operand `b` of the test.
    void finishLazy(const Frame& frame, const AstNode& node)
    {
        switch (frame.function->id) {
        case FunctionId::Iif:
            // Without a third argument the result is False when the condition is not true. This
            // lands exactly where the test jumps to.
            if (node.childCount == 2)
                append(OpCode::PushBoolean, 0);
            program().code[frame.jump].b = here();
            program().code[frame.jumpToEnd].a = here();
            break;
        case FunctionId::IfError:
            program().code[frame.jump].a = here();
            break;
        default: // CHOOSE
            // The last slot of the block holds the end of the call. CHOOSE(n, x, y) has three
            // children: x and y have slots a and a + 1, and the end has a + 2.
            program().table[program().code[frame.jump].a + node.childCount - 1] = here();
            // Inner calls of CHOOSE have already taken their own entries off, so those from the
            // base on belong to this call.
            for (size_t i = frame.patchesBase; i < m_patches.size(); ++i)
                program().code[m_patches[i]].a = here();
            m_patches.resize(frame.patchesBase);
            break;
        }
    }

    // For calls that leave out their member and so mean the current one of the time dimension.
    // `node` must be a call, as its text is used as the function's name.
    int timeDimension(const AstNode& node) const
    {
        const int time = m_space.timeDimension();
        if (time < 0)
            fail(node.position, QStringLiteral("%1 needs a time dimension, and the cube has none")
                                    .arg(m_ast.texts[node.payload].toUpper()));
        return time;
    }

    void sameDimension(const StaticType& level, const StaticType& member, const AstNode& node) const
    {
        if (level.dimension != member.dimension)
            fail(node.position, QStringLiteral("the level and the member belong to different dimensions"));
    }

    StaticType cubeFunction(const Frame& frame, const AstNode& node)
    {
        switch (frame.function->id) {
        case FunctionId::PeriodsToDate:
            return periodsToDate(frame, node);
        case FunctionId::LastPeriods: {
            // LASTPERIODS(3) is compiled as if the current member of the time dimension were its
            // second argument. It is pushed after the count, so both forms leave the same operands
            // in the same order.
            const int dimension =
                node.childCount == 1 ? timeDimension(node) : typeOfChild(frame, 1).dimension;
            if (node.childCount == 1)
                append(OpCode::CurrentMember, dimension);
            append(OpCode::LastPeriods);
            return StaticType::of(Shape::Set, dimension);
        }
        case FunctionId::Ancestor: {
            const StaticType member = typeOfChild(frame, 0);
            const StaticType level = typeOfChild(frame, 1);
            // Only a level belongs to a dimension; a number of steps needs no check.
            if (level.shape == Shape::Level)
                sameDimension(level, member, node);
            append(level.shape == Shape::Level ? OpCode::AncestorAtLevel : OpCode::AncestorUp);
            return StaticType::of(Shape::Member, member.dimension);
        }
        case FunctionId::CrossJoin:
            return crossJoin(frame, node);
        case FunctionId::IsLeaf:
            append(OpCode::IsLeaf);
            return {};
        default: // BaseValue
            // Gives ReadBase a tuple to work on when the formula names none.
            if (node.childCount == 0)
                append(OpCode::EmptyTuple);
            append(OpCode::ReadBase);
            return {};
        }
    }

    // Serves both the function and `*`. The dimension sets are compared as bit masks: 1 and 2
    // share nothing and give 3, while 2 and 6 share a dimension and are refused. The result spans
    // several dimensions, so its single dimension is -1.
    StaticType crossJoin(const Frame& frame, const AstNode& node)
    {
        const std::uint32_t left = typeOfChild(frame, 0).dimensions;
        const std::uint32_t right = typeOfChild(frame, 1).dimensions;
        if (left & right)
            fail(node.position, QStringLiteral("both sets of a cross join name the same dimension"));
        append(OpCode::CrossJoin);
        return {Shape::Set, -1, left | right};
    }

    // Without arguments there is no level on the stack, so another instruction is used, which gets
    // the current member of the time dimension alone. With a level only, the current member of
    // that level's own dimension is added, which need not be time.
    StaticType periodsToDate(const Frame& frame, const AstNode& node)
    {
        if (node.childCount == 0) {
            const int time = timeDimension(node);
            append(OpCode::CurrentMember, time);
            append(OpCode::PeriodsToDateParent);
            return StaticType::of(Shape::Set, time);
        }
        const StaticType level = typeOfChild(frame, 0);
        if (node.childCount == 1)
            append(OpCode::CurrentMember, level.dimension);
        else
            sameDimension(level, typeOfChild(frame, 1), node);
        append(OpCode::PeriodsToDate);
        return StaticType::of(Shape::Set, level.dimension);
    }

    // The result keeps the dimension of the target. Cases that leave the switch by `break` answer
    // a member; sets and levels return at once.
    StaticType methodCall(const Frame& frame, const AstNode&)
    {
        const StaticType target = typeOfChild(frame, 0);
        const int dimension = target.dimension;
        switch (frame.method->id) {
        case MethodId::CurrentMember:
            append(OpCode::CurrentMember, dimension);
            break;
        case MethodId::Members:
            // For a level, its depth is already on the stack; for a dimension, the operand alone
            // says whose members are meant.
            append(target.shape == Shape::Level ? OpCode::LevelMembers : OpCode::AllMembers, dimension);
            return StaticType::of(Shape::Set, dimension);
        case MethodId::Levels:
            // Needs no instruction: the argument's number, already on the stack, serves as the
            // level's depth, just as `path` pushes it for a named level.
            return StaticType::of(Shape::Level, dimension);
        case MethodId::Lag:
        case MethodId::Lead:
            // Lead is Lag in the other direction, so one instruction with a sign serves both.
            append(OpCode::Lag, frame.method->id == MethodId::Lag ? 1 : -1);
            break;
        case MethodId::Children:
        case MethodId::Siblings:
            append(frame.method->id == MethodId::Children ? OpCode::Children : OpCode::Siblings);
            return StaticType::of(Shape::Set, dimension);
        case MethodId::Level:
            append(OpCode::LevelOf);
            return StaticType::of(Shape::Level, dimension);
        default:
            // The remaining methods each lead from a member to another of the same dimension; the
            // method's id tells the instruction which.
            append(OpCode::Navigate, static_cast<int>(frame.method->id));
            break;
        }
        return StaticType::of(Shape::Member, dimension);
    }

    const CubeSpace& m_space;
    PathResolver m_resolver;
    MdxAst m_ast;
    ProgramWriter m_writer;
    std::vector<Frame> m_frames;
    // The types of finished children, for all open frames one after the other; each frame's part
    // starts at its `typesBase`.
    std::vector<StaticType> m_types;
    // Closing jumps of the branches of every CHOOSE still open, the innermost call's last.
    std::vector<int> m_patches;
};

} // namespace

// Each formula gets a compiler of its own, so no state passes from one to the next. `space` is
// used only during the call.
Program FormulaCompiler::compile(const CubeSpace& space, QStringView formula)
{
    return Compiler(space, formula).run();
}

} // namespace quorlin
