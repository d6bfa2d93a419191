/*
 * Drives an expat parser and turns its C callbacks into calls on an XmlHandler. The caller fills
 * what `buffer` returns and then calls `parse`, during which expat calls the static functions with
 * the stream as `self`. An exception must not unwind through expat's C frames, so `stop` keeps it
 * in `m_failure` and `parse` rethrows it once expat has returned.
 */
#include "platform/sheet/xlsx/XmlStream.h"

#include "platform/sheet/xlsx/Refusal.h"

#include <expat.h>

namespace quorlin {
namespace {

/// No text in a workbook comes near this: a cell holds 32,767 characters, a formula 8,192.
constexpr std::size_t maxTextBytes = 16 << 20;

} // namespace

// The view points into expat's memory, so copy what must outlast the start callback. An empty
// value and an absent one look alike here; `has` tells them apart.
std::string_view XmlAttributes::value(std::string_view localName) const
{
    // Expat lists name, value, name, value and ends with a null name, hence the step of two.
    for (const char** pair = m_pairs; *pair; pair += 2) {
        if (xmlLocalName(pair[0]) == localName)
            return pair[1];
    }
    return {};
}

bool XmlAttributes::has(std::string_view localName) const
{
    for (const char** pair = m_pairs; *pair; pair += 2) {
        if (xmlLocalName(pair[0]) == localName)
            return true;
    }
    return false;
}

XmlStream::XmlStream(XmlHandler& handler, std::string partName)
    : m_handler(handler), m_partName(std::move(partName)), m_parser(XML_ParserCreate(nullptr))
{
    if (!m_parser)
        throw std::bad_alloc();
    XML_SetUserData(m_parser, this);
    XML_SetElementHandler(m_parser, &XmlStream::onStart, &XmlStream::onEnd);
    XML_SetCharacterDataHandler(m_parser, &XmlStream::onText);
    XML_SetStartDoctypeDeclHandler(m_parser, &XmlStream::onDoctype);
}

XmlStream::~XmlStream()
{
    XML_ParserFree(m_parser);
}

char* XmlStream::buffer(std::size_t size)
{
    // The memory belongs to expat and a later call may move it, so ask again before each `parse`.
    void* buffer = XML_GetBuffer(m_parser, int(size));
    if (!buffer)
        throw std::bad_alloc();
    return static_cast<char*>(buffer);
}

void XmlStream::parse(std::size_t length, bool last)
{
    const XML_Status status = XML_ParseBuffer(m_parser, int(length), last);
    // Comes before the status check: a stopped parser also reports an error, which would hide the
    // real cause.
    if (m_failure)
        std::rethrow_exception(m_failure);
    if (status == XML_STATUS_ERROR) {
        refuseAsDamaged(QStringLiteral("its part %1 is not well-formed XML (line %2: %3)")
                            .arg(QString::fromStdString(m_partName))
                            .arg(XML_GetCurrentLineNumber(m_parser))
                            .arg(QString::fromUtf8(XML_ErrorString(XML_GetErrorCode(m_parser)))));
    }
}

void XmlStream::onStart(void* self, const char* name, const char** attributes)
{
    auto& stream = *static_cast<XmlStream*>(self);
    // Text before a child element is dropped: in `<a>x<b>y</b>z</a>`, b ends with "y" and a with
    // "z".
    stream.m_text.clear();
    if (stream.m_failure)
        return;
    try {
        stream.m_handler.startElement(xmlLocalName(name), XmlAttributes(attributes));
    } catch (...) {
        stream.stop(std::current_exception());
    }
}

void XmlStream::onEnd(void* self, const char* name)
{
    auto& stream = *static_cast<XmlStream*>(self);
    // Expat may still make a few callbacks after it was told to stop.
    if (stream.m_failure)
        return;
    try {
        stream.m_handler.endElement(xmlLocalName(name), stream.m_text);
    } catch (...) {
        stream.stop(std::current_exception());
    }
    stream.m_text.clear();
}

void XmlStream::onText(void* self, const char* text, int length)
{
    auto& stream = *static_cast<XmlStream*>(self);
    // Expat may deliver one text in several pieces, so the limit applies to their sum.
    if (stream.m_text.size() + std::size_t(length) > maxTextBytes) {
        stream.stop(std::make_exception_ptr(Refusal(
            QStringLiteral("is damaged: its part %1 holds a text far longer than any that a workbook holds")
                .arg(QString::fromStdString(stream.m_partName)))));
        return;
    }
    stream.m_text.append(text, std::size_t(length));
}

void XmlStream::onDoctype(void* self, const char*, const char*, const char*, int)
{
    auto& stream = *static_cast<XmlStream*>(self);
    stream.stop(std::make_exception_ptr(
        Refusal(QStringLiteral("was refused: its part %1 declares a document type, which spreadsheet "
                               "programs never write and which can make a file expand without end")
                    .arg(QString::fromStdString(stream.m_partName)))));
}

void XmlStream::stop(std::exception_ptr failure)
{
    if (!m_failure)
        m_failure = std::move(failure);
    // XML_FALSE makes the stop final, not a pause.
    XML_StopParser(m_parser, XML_FALSE);
}

} // namespace quorlin
