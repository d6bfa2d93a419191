#include "foundation/ErrorPath.h"

#include "foundation/ErrorContext.h"
#include "foundation/SharedState.h"
#include "platform/system/Error.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <system_error>
#include <typeinfo>
#include <utility>

namespace quorlin {
namespace {

/// The source-code name of a thrown type, such as "std::out_of_range".
QString typeName(const std::type_info* type)
{
    if (!type)
        return "unknown";
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type->name(), nullptr, nullptr, &status), &std::free);
    return QString::fromUtf8(status == 0 && name ? name.get() : type->name());
}

} // namespace

void Closer::operator()() const
{
    // Closing may delete the window, and a window that refuses to close is hidden all the same.
    const QPointer<QWidget> window = m_widget && m_container ? m_widget->window() : m_widget.data();
    if (window && !window->close() && window)
        window->hide();
}

ErrorPath::ErrorPath(ErrorContext& context, QString module, Closer close)
    : m_context(&context), m_module(std::move(module)), m_close(std::move(close))
{
}

ErrorDetails ErrorPath::describeCurrentError(const QString& module,
                                             const std::source_location& where) noexcept
{
    ErrorDetails details;
    details.errModName = module;
    details.errProcName = QString::fromUtf8(where.function_name());
    try {
        throw;
    } catch (const Error& error) {
        details.OQErrDescription = error.description();
        details.OQErrSource = error.source();
        details.OQErrLastDllError = error.systemCode();
    } catch (const std::system_error& error) {
        details.OQErrDescription = QString::fromUtf8(error.what());
        details.OQErrSource = QString::fromUtf8(error.code().category().name());
        details.OQErrLastDllError = error.code().value();
    } catch (const std::exception& error) {
        details.OQErrDescription = QString::fromUtf8(error.what());
        details.OQErrSource = typeName(&typeid(error));
    } catch (...) {
        details.OQErrSource = typeName(abi::__cxa_current_exception_type());
        details.OQErrDescription = QString("An exception of type %1 was thrown.").arg(details.OQErrSource);
    }
    return details;
}

void ErrorPath::report(const ErrorDetails& details) const
{
    m_context->report(details, m_close);
}

bool skipActivationAfterError(SharedState& state)
{
    return std::exchange(state.errorReported, false);
}

} // namespace quorlin
