#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace quorlin {

/// A mail with a note and one attached file, for the system's mail program.
struct MailMessage {
    QString to;
    QString subject;
    /// The note as it is to arrive, line breaks included.
    QString note;
    /// The file name that the attachment carries, and its bytes.
    QString attachmentName;
    QByteArray attachment;
    QString attachmentType = "application/octet-stream";
};

/// The message as MIME text for a sendmail program's input: headers (To, Subject, Date, MIME-Version),
/// then a multipart/mixed body of the note as UTF-8 text/plain and the attachment, each in base64 so that
/// any text and any bytes arrive unchanged. Lines end in a line feed, as a sendmail program reads them.
/// `date` goes into the Date header. Throws Error when a header text holds a line break or the subject or
/// the attachment's name is not plain ASCII.
QByteArray mimeText(const MailMessage& message, const QDateTime& date = QDateTime::currentDateTime());

} // namespace quorlin
