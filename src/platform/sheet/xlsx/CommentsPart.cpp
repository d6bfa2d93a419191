/*
 * Turns a comments part into the entries of one sheet in a single pass over its XML. The handler
 * gathers author names, opens an entry at the start of each comment and fills in its text when the
 * text element ends, joined from its runs by a RichText. The entries are sorted by cell once
 * parsing is done.
 */
#include "platform/sheet/xlsx/CommentsPart.h"

#include "platform/sheet/xlsx/Refusal.h"
#include "platform/sheet/xlsx/RichText.h"
#include "platform/sheet/xlsx/XmlValues.h"
#include "platform/sheet/xlsx/ZipPackage.h"

#include <algorithm>

namespace quorlin {
namespace {

class CommentsHandler : public XmlHandler {
public:
    explicit CommentsHandler(SheetData& sheet) : m_sheet(sheet) {}

    void startElement(std::string_view name, const XmlAttributes& attributes) override
    {
        if (m_inText)
            m_text.startElement(name);
        else if (name == "comment")
            startComment(attributes);
        else if (name == "text")
            m_inText = true;
    }

    void endElement(std::string_view name, std::string_view text) override
    {
        if (m_inText && name == "text") {
            m_inText = false;
            // A text that comes before any comment has no entry to go to and is not stored.
            if (!m_sheet.comments.empty())
                m_sheet.comments.back().text = m_text.take();
        } else if (m_inText) {
            m_text.endElement(name, text);
        } else if (name == "author") {
            // An empty name is added too, because `authorId` counts positions in this list.
            m_authors.push_back(decodeEscapes(text));
        }
    }

private:
    void startComment(const XmlAttributes& attributes)
    {
        const std::string_view reference = attributes.value("ref");
        const auto cell = parseCellAddress(xmlString(reference));
        if (!cell) {
            refuseAsDamaged(
                QStringLiteral("sheet “%1” has a comment at “%2”, which is not within the sheet's "
                               "1,048,576 rows and 16,384 columns")
                    .arg(m_sheet.name, xmlString(reference)));
        }
        Comment& comment = m_sheet.comments.emplace_back();
        checkBound(m_sheet.comments.size(), std::size_t(maxRows), "comments");
        comment.cell = *cell;
        const auto author = xmlInteger(attributes.value("authorId"));
        // Authors have to come before the comments in the part, since the lookup happens at once;
        // an index outside the names read so far leaves the author as constructed.
        if (author && *author >= 0 && std::size_t(*author) < m_authors.size())
            comment.author = m_authors[std::size_t(*author)];
    }

    SheetData& m_sheet;
    std::vector<QString> m_authors;
    RichText m_text;
    bool m_inText = false;
};

} // namespace

void readCommentsPart(ZipPackage& package, const std::string& part, SheetData& sheet)
{
    CommentsHandler handler(sheet);
    package.parse(part, handler);
    // Stable, so that comments on the same cell keep the order they have in the file.
    std::stable_sort(sheet.comments.begin(), sheet.comments.end(),
                     [](const Comment& a, const Comment& b) { return a.cell < b.cell; });
}

} // namespace quorlin
