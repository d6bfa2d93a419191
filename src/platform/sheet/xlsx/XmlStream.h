#pragma once

#include <cstddef>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>

struct XML_ParserStruct;

namespace quorlin {

/// "id" for "r:id": the name without the prefix that binds its namespace.
inline std::string_view xmlLocalName(const char* name)
{
    const char* colon = std::strrchr(name, ':');
    return colon ? std::string_view(colon + 1) : std::string_view(name);
}

/// The attributes of one element, by local name: "r:id" answers to "id".
class XmlAttributes {
public:
    explicit XmlAttributes(const char** pairs) : m_pairs(pairs) {}

    /// The value of the attribute, or nothing when the element does not have it.
    std::string_view value(std::string_view localName) const;
    bool has(std::string_view localName) const;
    /// Calls `visit(localName, value)` for each attribute, in the document's order.
    template <typename Visitor>
    void forEach(Visitor visit) const
    {
        for (const char** pair = m_pairs; *pair; pair += 2)
            visit(xmlLocalName(pair[0]), std::string_view(pair[1]));
    }

private:
    const char** m_pairs;
};

/// Receives the elements of an XML document as they are read. Names are local names: the prefix that
/// binds a namespace is dropped, so that each flavour of the format reads alike.
class XmlHandler {
public:
    virtual ~XmlHandler() = default;
    virtual void startElement(std::string_view /*name*/, const XmlAttributes& /*attributes*/) {}
    /// `text` is the character data since the previous tag, which is the whole content of an element
    /// that has no child elements. It is valid only during the call.
    virtual void endElement(std::string_view /*name*/, std::string_view /*text*/) {}
};

/// A streaming XML parser fed in chunks. It refuses any document type declaration, so that no entity
/// can be expanded, and an element text longer than any that a workbook holds. An exception thrown by
/// the handler stops the parse and leaves the stream through `parse`.
class XmlStream {
public:
    /// `partName` names the document in messages.
    XmlStream(XmlHandler& handler, std::string partName);
    ~XmlStream();
    XmlStream(const XmlStream&) = delete;
    XmlStream& operator=(const XmlStream&) = delete;

    /// A buffer of `size` bytes for the next chunk, to be filled and passed to `parse`.
    char* buffer(std::size_t size);
    /// Parses the next `length` bytes of the buffer; `last` for the end of the document. Throws Refusal.
    void parse(std::size_t length, bool last);

private:
    static void onStart(void* self, const char* name, const char** attributes);
    static void onEnd(void* self, const char* name);
    static void onText(void* self, const char* text, int length);
    static void onDoctype(void* self, const char* name, const char* systemId, const char* publicId,
                          int hasInternalSubset);
    void stop(std::exception_ptr failure);

    XmlHandler& m_handler;
    std::string m_partName;
    XML_ParserStruct* m_parser;
    std::string m_text;
    std::exception_ptr m_failure;
};

} // namespace quorlin
