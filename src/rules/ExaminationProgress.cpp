#include "rules/ExaminationProgress.h"

#include <cmath>

namespace quorlin {
namespace {

/// How long a changed suffix may wait while the percentage stays.
constexpr qint64 kSuffixInterval = 20;

} // namespace

PercentLine::PercentLine(ExaminationProgress& progress, const QString& prefix, qsizetype items)
    : m_progress(progress),
      m_prefix(prefix),
      m_step(items > 0 ? float(100.0 / double(items)) : 0.0F),
      m_text(prefix + QStringLiteral("0%"))
{
    m_line = progress.addLine(m_text);
    progress.letEventsRun();
}

void PercentLine::setItems(qsizetype items)
{
    m_step = items > 0 ? float(100.0 / double(items)) : 0.0F;
}

void PercentLine::step(qsizetype count, const QString& suffix)
{
    m_percent += float(double(m_step) * double(count));
    const long percent = std::lround(m_percent);
    if (percent == m_shownPercent && m_sinceShown.isValid() && m_sinceShown.elapsed() < kSuffixInterval)
        return;
    m_shownPercent = percent;
    show(m_prefix + QString::number(percent) + u'%' + suffix);
}

void PercentLine::complete(const QString& suffix)
{
    show(m_prefix + QStringLiteral("100%") + suffix);
}

void PercentLine::show(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    m_progress.setLineText(m_line, text);
    m_sinceShown.start();
}

} // namespace quorlin
