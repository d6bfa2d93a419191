#include "platform/system/MailMessage.h"

#include "platform/system/Error.h"

#include <QRandomGenerator>

namespace quorlin {
namespace {

/// RFC 2045 limits encoded lines to 76 characters.
constexpr qsizetype base64LineLength = 76;

QByteArray headerText(const QString& text, const char* header)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            throw Error("mimeText",
                        QString("The mail's %1 may hold printable ASCII only: \"%2\"").arg(header, text));
    return text.toLatin1();
}

QByteArray base64Lines(const QByteArray& bytes)
{
    const QByteArray encoded = bytes.toBase64();
    QByteArray lines;
    for (qsizetype at = 0; at < encoded.size(); at += base64LineLength)
        lines += encoded.mid(at, base64LineLength) + '\n';
    return lines;
}

QByteArray newBoundary()
{
    // "=_" cannot occur in base64 text, so no encoded line can be taken for the boundary.
    return "=_quorlin_" + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
}

} // namespace

QByteArray mimeText(const MailMessage& message, const QDateTime& date)
{
    const QByteArray boundary = newBoundary();
    const QByteArray name = headerText(message.attachmentName, "attachment name");
    QByteArray text;
    text += "To: " + headerText(message.to, "recipient") + '\n';
    text += "Subject: " + headerText(message.subject, "subject") + '\n';
    text += "Date: " + date.toString(Qt::RFC2822Date).toLatin1() + '\n';
    text += "MIME-Version: 1.0\n";
    text += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\n\n";
    text += "--" + boundary + '\n';
    text += "Content-Type: text/plain; charset=utf-8\n";
    text += "Content-Transfer-Encoding: base64\n\n";
    text += base64Lines(message.note.toUtf8());
    text += "--" + boundary + '\n';
    text += "Content-Type: " + headerText(message.attachmentType, "attachment type") + "; name=\"" + name +
            "\"\n";
    text += "Content-Transfer-Encoding: base64\n";
    text += "Content-Disposition: attachment; filename=\"" + name + "\"\n\n";
    text += base64Lines(message.attachment);
    text += "--" + boundary + "--\n";
    return text;
}

} // namespace quorlin
