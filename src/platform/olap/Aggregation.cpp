/*
 * Collects the numbers of one aggregate call and computes the result at the end. A call to begin
 * clears the state and sets the function, the add methods sort each value into numbers, errors or
 * a pending mark, and finish picks the result from them. The function must be set first, because
 * it decides how booleans, texts and errors are taken while they are added. Numbers are kept
 * rather than summed on the way, since the median and the variances need all of them.
 */
#include "platform/olap/Aggregation.h"

#include "platform/olap/ValueArithmetic.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace quorlin {
namespace {

double sum(const std::vector<double>& numbers)
{
    return std::accumulate(numbers.begin(), numbers.end(), 0.0);
}

/// The sum of squared distances from the mean, by two passes for accuracy.
double squaredDeviations(const std::vector<double>& numbers)
{
    const double mean = sum(numbers) / static_cast<double>(numbers.size());
    double total = 0;
    for (const double number : numbers)
        total += (number - mean) * (number - mean);
    return total;
}

// `lost` is what the divisor falls short of the count: 1 for a sample, 0 for a whole population.
// For 2, 4, 6 the mean is 4 and the squared distances add up to 8, so the variance is 8 / 2 = 4
// with 1 lost and 8 / 3 with 0.
Value variance(const std::vector<double>& numbers, size_t lost, bool root)
{
    // Also keeps the unsigned subtraction below from wrapping and the mean from dividing by zero.
    if (numbers.size() <= lost)
        return Value::error(ValueError::DivisionByZero);
    const double result = squaredDeviations(numbers) / static_cast<double>(numbers.size() - lost);
    return checked(root ? std::sqrt(result) : result);
}

// Takes its own copy, because nth_element reorders the numbers.
Value median(std::vector<double> numbers)
{
    if (numbers.empty())
        return Value::error(ValueError::InvalidNumber);
    const size_t middle = numbers.size() / 2;
    std::nth_element(numbers.begin(), numbers.begin() + middle, numbers.end());
    if (numbers.size() % 2)
        return Value::number(numbers[middle]);
    // After nth_element everything before `middle` is no larger than the element there, so the
    // largest of that part is the lower middle value. For 4, 1, 3, 2 the upper one is 3 and the
    // lower one 2, which gives 2.5.
    const double below = *std::max_element(numbers.begin(), numbers.begin() + middle);
    return Value::number((below + numbers[middle]) / 2);
}

} // namespace

void Aggregation::begin(FunctionId function)
{
    m_function = function;
    // Clearing keeps the vector's capacity for the next aggregate.
    m_numbers.clear();
    m_nonEmpty = 0;
    m_pending = false;
    m_error = Value();
}

void Aggregation::addNumber(double number)
{
    m_numbers.push_back(number);
}

void Aggregation::addError(const Value& error)
{
    // Pending is noted for every function, COUNT included; of the other errors the first one added
    // is kept.
    if (error.isPending())
        m_pending = true;
    else if (m_function != FunctionId::Count && !m_error.isError())
        m_error = error;
}

void Aggregation::addArgument(const Value& value)
{
    if (value.isEmpty())
        return;
    ++m_nonEmpty;
    if (value.isError())
        return addError(value);
    // COUNTA needs only the tally, so a text that is no number must not reach the conversion and
    // raise an error.
    if (m_function == FunctionId::CountA)
        return;
    const bool logical = m_function == FunctionId::And || m_function == FunctionId::Or;
    const Value number = logical ? toCondition(value) : toNumber(value);
    if (!number.isError())
        addNumber(number.toNumber());
    else if (m_function != FunctionId::Count)
        addError(number);
}

void Aggregation::addCell(const Value& value)
{
    if (value.isEmpty())
        return;
    ++m_nonEmpty;
    if (value.isError())
        return addError(value);
    const bool logical = m_function == FunctionId::And || m_function == FunctionId::Or;
    // Texts in cells are skipped without an error, and booleans count only for AND and OR.
    if (value.isNumber() || (logical && value.isBoolean()))
        addNumber(value.toNumber());
}

Value Aggregation::logical() const
{
    if (m_numbers.empty())
        return Value::error(ValueError::WrongType);
    const auto isTrue = [](double number) { return number != 0; };
    return Value::boolean(m_function == FunctionId::And
                              ? std::all_of(m_numbers.begin(), m_numbers.end(), isTrue)
                              : std::any_of(m_numbers.begin(), m_numbers.end(), isTrue));
}

Value Aggregation::finish() const
{
    // Pending outranks every other result, even a count, since the value may still change.
    if (m_pending)
        return Value::error(ValueError::Pending);
    // Must come before the error check: COUNTA has already counted the errors that m_error may
    // hold.
    if (m_function == FunctionId::CountA)
        return Value::number(m_nonEmpty);
    if (m_error.isError())
        return m_error;
    const auto count = static_cast<double>(m_numbers.size());
    switch (m_function) {
    case FunctionId::Sum:
        return checked(sum(m_numbers));
    case FunctionId::Avg:
        return m_numbers.empty() ? Value::error(ValueError::DivisionByZero) : checked(sum(m_numbers) / count);
    case FunctionId::Count:
        return Value::number(count);
    case FunctionId::Min:
        return Value::number(m_numbers.empty() ? 0 : *std::min_element(m_numbers.begin(), m_numbers.end()));
    case FunctionId::Max:
        return Value::number(m_numbers.empty() ? 0 : *std::max_element(m_numbers.begin(), m_numbers.end()));
    case FunctionId::Product:
        return m_numbers.empty()
                   ? Value::number(0)
                   : checked(std::accumulate(m_numbers.begin(), m_numbers.end(), 1.0, std::multiplies<>()));
    case FunctionId::Median:
        return median(m_numbers);
    case FunctionId::StdDev:
        return variance(m_numbers, 1, true);
    case FunctionId::StdDevP:
        return variance(m_numbers, 0, true);
    case FunctionId::Var:
        return variance(m_numbers, 1, false);
    case FunctionId::VarP:
        return variance(m_numbers, 0, false);
    default:
        return logical();
    }
}

} // namespace quorlin
