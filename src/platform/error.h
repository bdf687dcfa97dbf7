#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace zv::platform {

// An error with a user-facing (usually Japanese) message. Raised by the program's
// own code where the user has to be told something; the application-wide error box
// shows the message text.
class Error : public std::exception {
public:
    explicit Error(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}

    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// The text to show for any exception: the message of an Error, else what() as UTF-8.
QString messageOf(const std::exception &e);

} // namespace zv::platform
