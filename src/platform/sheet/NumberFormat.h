#pragma once

#include <QRgb>
#include <QString>

#include <memory>
#include <optional>

namespace quorlin {

/// A spreadsheet number format code, parsed once, that turns a cell's value into the text that the
/// spreadsheet displays. Knows General, digits and separators, percent, scientific, fractions, currency and
/// accounting formats, up to four sections with conditions, literals, colours, dates and times. It never
/// shortens a text to the width of a column.
class NumberFormat {
public:
    struct Text {
        QString text;
        /// The colour that a section names, as [Red] does.
        std::optional<QRgb> color;
    };

    /// Any code is accepted; one that cannot be read formats as General.
    explicit NumberFormat(const QString& code);
    NumberFormat(NumberFormat&&) noexcept;
    NumberFormat& operator=(NumberFormat&&) noexcept;
    ~NumberFormat();

    /// `date1904`: the workbook counts its dates from 1904.
    Text format(double value, bool date1904 = false) const;
    /// A text cell, through the format's text section where it has one.
    Text format(const QString& text) const;
    /// Whether the format shows a number as a date or a time.
    bool isDateTime() const;

    /// The code of a built-in format number (0 "General", 14 the short date, ...); empty for one it does not
    /// know.
    static QString builtInCode(int id);

private:
    struct Parsed;
    std::unique_ptr<Parsed> m_parsed;
};

} // namespace quorlin
