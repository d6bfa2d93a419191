#pragma once

namespace quorlin {

/// Sets a flag of the shared state, such as `wizardBusy`, for its scope, and gives it back the value it
/// had however the scope is left, so that scopes may nest.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : m_flag(flag), m_before(flag) { m_flag = true; }
    ~FlagScope() { m_flag = m_before; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
    bool m_before;
};

} // namespace quorlin
