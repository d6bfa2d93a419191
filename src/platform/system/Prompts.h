#pragma once

#include <QString>

namespace quorlin {

struct Message {
    /// A question offers Yes and No, the other kinds OK; they differ in their icon.
    enum class Kind { Plain, Information, Error, Critical, Question };

    Kind kind;
    /// Empty for a box without a title of its own.
    QString title;
    QString text;
};

/// How the program tells the user something or asks. Every call returns once the user has answered.
class Prompts {
public:
    virtual ~Prompts() = default;

    void error(const QString& text, const QString& title = "Error");
    void inform(const QString& text, const QString& title);
    /// True for Yes.
    bool ask(const QString& text, const QString& title);

    /// False when the message is a question and the answer is No.
    virtual bool show(const Message& message) = 0;
    /// Asks for a line of text. Empty when the user cancels.
    virtual QString input(const QString& prompt, const QString& title, const QString& proposal) = 0;
};

} // namespace quorlin
