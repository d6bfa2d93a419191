#include "rules/ExaminationProgress.h"

#include <cmath>

namespace quorlin {
namespace {

/// How long a changed text may wait before the line is rewritten.
constexpr qint64 kShowInterval = 20;
/// How long the window may go without repainting while the examination runs.
constexpr qint64 kEventsInterval = 20;

} // namespace

void ExaminationProgress::letEventsRun()
{
    runEvents();
    m_sinceEvents.start();
}

void ExaminationProgress::letEventsRunWhenDue()
{
    if (!m_sinceEvents.isValid() || m_sinceEvents.elapsed() >= kEventsInterval)
        letEventsRun();
}

PercentLine::PercentLine(ExaminationProgress& progress, const QString& prefix, qsizetype items)
    : m_progress(progress),
      m_prefix(prefix),
      m_step(items > 0 ? float(100.0 / double(items)) : 0.0F),
      m_text(prefix + QStringLiteral("0%"))
{
    m_line = progress.addLine(m_text);
    progress.letEventsRunWhenDue();
}

PercentLine::~PercentLine()
{
    if (m_pending)
        show(m_prefix + QString::number(std::lround(m_percent)) + u'%' + m_suffix);
}

void PercentLine::setItems(qsizetype items)
{
    m_step = items > 0 ? float(100.0 / double(items)) : 0.0F;
}

void PercentLine::step(qsizetype count, const QString& suffix)
{
    if (advance(count))
        show(m_prefix + QString::number(std::lround(m_percent)) + u'%' + suffix);
    else if (!suffix.isEmpty())
        m_suffix = suffix;
    m_progress.letEventsRunWhenDue();
}

bool PercentLine::advance(qsizetype count)
{
    m_percent += float(double(m_step) * double(count));
    m_pending = true;
    return !m_sinceShown.isValid() || m_sinceShown.elapsed() >= kShowInterval;
}

void PercentLine::complete(const QString& suffix)
{
    show(m_prefix + QStringLiteral("100%") + suffix);
}

void PercentLine::show(const QString& text)
{
    m_pending = false;
    m_sinceShown.start();
    if (text == m_text)
        return;
    m_text = text;
    m_progress.setLineText(m_line, text);
}

} // namespace quorlin
