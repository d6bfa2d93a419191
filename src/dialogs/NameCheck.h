#pragma once

#include <QString>

#include <optional>

namespace quorlin {

/// The checks behind the name prompts, apart from their windows: what OK does with the typed text for each
/// kind of prompt. The prompts call checkName when OK is pressed; the wizard control checks a cube name
/// with cubeNameProblem as its own cube name prompt does.

/// Which name a prompt asks for.
enum class NameKind { Level, Dimension, Cube };

/// What OK does with a typed name.
struct NameCheck {
    enum class Outcome {
        /// Nothing at all: the prompt stays open and says nothing.
        Ignore,
        /// `name` is taken and the prompt hides; `message`, when there is one, is shown first.
        Accept,
        /// `message` is shown and the prompt stays open with the text as typed.
        Refuse,
    };

    Outcome outcome = Outcome::Ignore;
    QString name;
    std::optional<QString> message;
    /// The message box's title; empty for a box without a title of its own.
    QString title;
};

NameCheck checkName(NameKind kind, const QString& text);

/// Why a cube may not bear the name, or nothing when it may: longer than 24 characters, an illegal
/// character, or "UNTITLED" in any letter case. The empty name passes.
std::optional<QString> cubeNameProblem(const QString& aName);

} // namespace quorlin
