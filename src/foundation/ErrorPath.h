#pragma once

#include "foundation/CrashReport.h"
#include "foundation/SharedState.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <source_location>
#include <type_traits>

namespace quorlin {

class ErrorContext;

/// The error path that every procedure of the wizard runs its body under. An error that the procedure
/// does not expect itself, whatever was thrown, ends the body; the window that the procedure belongs to
/// closes, the crash-report dialog shows what happened, `SharedState::errorReported` is set, and the
/// procedure returns to its caller as if it had finished. Nothing is retried and no caller tests afterwards
/// whether an error happened. Flags, cursors and update locks are scope guards inside the body, so they
/// are restored as the error leaves it, before the crash report shows.
///
///     void FrmWorksheets::butOK_Click()
///     {
///         m_errorPath.run([&] { ... });
///     }
///
///     bool isCubeNameFree(ErrorContext& errors, const QString& name)
///     {
///         bool result = false;     // what the function returns when an error strikes
///         ErrorPath(errors, "global").run([&] { result = ...; });
///         return result;
///     }
///
/// The crash-report dialog's own procedures and the settings store's operations stand outside this path.

/// The window that a procedure belongs to, which the error path closes before it shows the crash report.
class Closer {
public:
    /// A procedure of a shared module: nothing closes.
    Closer() = default;
    /// A dialog's procedure: the dialog closes, its own close handling running as on any close.
    static Closer dialog(QWidget& dialog) { return Closer(dialog, false); }
    /// A procedure of a widget that a host embeds: the window that contains it closes.
    static Closer containerOf(QWidget& control) { return Closer(control, true); }

    /// Closes the window, or hides it when it refuses to close. A window that is gone by now is left.
    void operator()() const;

private:
    Closer(QWidget& widget, bool container) : m_widget(&widget), m_container(container) {}

    QPointer<QWidget> m_widget;
    bool m_container = false;
};

/// The error path of the procedures of one module: "global" and "registry" for the shared modules,
/// "HVVantricCtrl" for the wizard control, and a dialog's module name for its procedures.
class ErrorPath {
public:
    ErrorPath(ErrorContext& context, QString module, Closer close = {});

    const QString& module() const { return m_module; }

    /// Runs `body` and returns its result. When anything is thrown out of it, reports the error, naming the
    /// procedure that calls run by its signature, and returns the empty value of the result's type (false,
    /// 0, an empty text, a null pointer); a function that must return what it held when the error struck
    /// keeps its result in a variable of its own that the body assigns.
    template <typename Body>
    auto run(Body&& body, std::source_location where = std::source_location::current()) const
        -> std::invoke_result_t<Body&>
    {
        using Result = std::invoke_result_t<Body&>;
        static_assert(std::is_void_v<Result> || std::is_default_constructible_v<Result>,
                      "a guarded body returns nothing or a value that has an empty state");
        ErrorDetails details;
        try {
            return body();
        } catch (...) {
            details = describeCurrentError(m_module, where);
        }
        // The report runs outside the handler: it may show the crash report modal, for as long as the user
        // takes.
        report(details);
        if constexpr (!std::is_void_v<Result>)
            return Result{};
    }

    /// What the error being handled is, for the crash report. Called only inside a catch handler.
    static ErrorDetails describeCurrentError(const QString& module,
                                             const std::source_location& where) noexcept;

private:
    void report(const ErrorDetails& details) const;

    ErrorContext* m_context;
    QString m_module;
    Closer m_close;
};

/// Runs the body of a procedure of the shared module "global", which closes nothing, under the error path
/// of the state's error context, and returns what `ErrorPath::run` does. Without an error context (a
/// program that reports no errors, such as a test tool) an error goes on to the caller.
template <typename Body>
auto runShared(const SharedState& state, Body&& body,
               std::source_location where = std::source_location::current()) -> std::invoke_result_t<Body&>
{
    if (!state.errors)
        return body();
    return ErrorPath(*state.errors, QStringLiteral("global")).run(std::forward<Body>(body), where);
}

/// The first lines of a dialog's activation: after an error has been reported, the next activation does
/// nothing but clear the flag, so that the dialog is not put back on top of the crash report. Answers true
/// that once, and false otherwise.
bool skipActivationAfterError(SharedState& state);

} // namespace quorlin
