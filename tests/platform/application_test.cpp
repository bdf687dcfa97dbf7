/*
 * Checks that an exception thrown in an event handler ends up as a message at the application's
 * error reporter and that later events are still delivered. The fixture installs a reporter that
 * gathers the messages in a list, and an object whose handler throws on chosen event types
 * supplies the failures, by posted and by sent events. The process must already run under an
 * Application instance. A last test looks up one of Qt's own button texts in Japanese.
 */
#include "platform/error.h"
#include "platform/forms/application.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QStringList>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using zv::platform::forms::Application;

// An object whose event handler throws for one event type and counts the others.
class Thrower : public QObject {
public:
    // Qt keeps the values below QEvent::User for itself, so the test's own types start above it.
    static constexpr QEvent::Type ThrowStd = QEvent::Type(QEvent::User + 1);
    static constexpr QEvent::Type ThrowError = QEvent::Type(QEvent::User + 2);
    static constexpr QEvent::Type ThrowOther = QEvent::Type(QEvent::User + 3);
    static constexpr QEvent::Type Count = QEvent::Type(QEvent::User + 4);
    int counted = 0;

    bool event(QEvent *e) override
    {
        // The cast to int lets the cases use values that are not named enumerators of
        // QEvent::Type.
        switch (int(e->type())) {
        case ThrowStd:
            throw std::runtime_error("plain failure");
        case ThrowError:
            throw zv::platform::Error(QStringLiteral("データが読めません"));
        case ThrowOther:
            throw 42;
        case Count:
            ++counted;
            return true;
        default:
            return QObject::event(e);
        }
    }
};

class ErrorBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Application::setErrorReporter([this](const QString &m) { shown << m; });
    }
    // The reporter captures this, so it is replaced by an empty one before the fixture goes away.
    void TearDown() override { Application::setErrorReporter({}); }
    QStringList shown;
};

TEST_F(ErrorBoxTest, ExceptionFromPostedEventReachesErrorBoxAndLoopGoesOn)
{
    ASSERT_NE(qobject_cast<Application *>(QCoreApplication::instance()), nullptr);
    Thrower t;
    // The queue takes ownership of posted events, hence new. Equal priority keeps the posting
    // order, so each Count behind a throwing event shows that delivery went on.
    QCoreApplication::postEvent(&t, new QEvent(Thrower::ThrowError));
    QCoreApplication::postEvent(&t, new QEvent(Thrower::Count));
    QCoreApplication::postEvent(&t, new QEvent(Thrower::ThrowStd));
    QCoreApplication::postEvent(&t, new QEvent(Thrower::ThrowOther));
    QCoreApplication::postEvent(&t, new QEvent(Thrower::Count));
    QCoreApplication::processEvents();

    // The thrown int carries no text, so a fixed message is expected for it.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("データが読めません"), QStringLiteral("plain failure"),
                                  QStringLiteral("不明なエラーが発生しました。")}));
    EXPECT_EQ(t.counted, 2);
}

TEST_F(ErrorBoxTest, ExceptionFromSentEventIsCaughtAtTheApplication)
{
    Thrower t;
    // sendEvent does not take ownership, so the event can live on the stack. A delivery that threw
    // reports false, as if unhandled.
    QEvent e(Thrower::ThrowStd);
    EXPECT_FALSE(QCoreApplication::sendEvent(&t, &e));
    EXPECT_EQ(shown, QStringList{QStringLiteral("plain failure")});
    QEvent c(Thrower::Count);
    EXPECT_TRUE(QCoreApplication::sendEvent(&t, &c));
    EXPECT_EQ(t.counted, 1);
}

} // namespace

namespace {

TEST(QtTranslations, StandardButtonsAreJapanese)
{
    // Without a loaded translation, translate returns the source text "Cancel" and this fails.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));
}

} // namespace
