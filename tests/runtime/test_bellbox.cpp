#include "runtime/bellbox.h"
#include "support/fakemessageui.h"
#include "support/scopedenv.h"
#include "support/unprivileged.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// A short mono 16-bit PCM wave file: a tone of `samples` samples at 8000 Hz.
QByteArray waveBytes(int samples = 800)
{
    QByteArray data;
    for (int i = 0; i < samples; ++i) {
        const qint16 v = qint16((i % 16 < 8) ? 3000 : -3000);
        data.append(char(v & 0xff)).append(char((v >> 8) & 0xff));
    }
    auto le32 = [](quint32 v) {
        QByteArray b;
        for (int i = 0; i < 4; ++i)
            b.append(char((v >> (8 * i)) & 0xff));
        return b;
    };
    auto le16 = [](quint16 v) { return QByteArray{char(v & 0xff), char(v >> 8)}; };
    return "RIFF" + le32(quint32(36 + data.size())) + "WAVE" + "fmt " + le32(16) + le16(1) + le16(1) + le32(8000) +
           le32(16000) + le16(2) + le16(16) + "data" + le32(quint32(data.size())) + data;
}

class Bellbox : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // No sound output on the test machine, whatever the desktop offers.
        m_env.set("PULSE_SERVER", "unix:/nonexistent/veziz-test-pulse");
        ASSERT_TRUE(m_dir.isValid());
        write(u"ding.wav"_s, waveBytes());
        write(u"empty.wav"_s, {});
        write(u"notes.wav"_s, "these are not sounds\n");
        write(u"short.wav"_s, "RIFF\x10\0\0\0"_ba);
        write(u"movie.avi"_s, "RIFF\x10\0\0\0AVI LIST"_ba);
        ASSERT_TRUE(QDir(m_dir.path()).mkdir(u"folder.wav"_s));
    }
    QString path(const QString &name) const { return QDir(m_dir.path()).filePath(name); }
    void write(const QString &name, const QByteArray &bytes)
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    testsupport::ScopedEnvironment m_env;
    testsupport::ScopedMessageUi m_ui;
    QTemporaryDir m_dir;
};

TEST_F(Bellbox, OnlyReadableWaveFilesArePlayed)
{
    struct Case
    {
        QString name;
        bool wave;
    };
    const Case cases[] = {
        {u"ding.wav"_s, true},   {u"missing.wav"_s, false}, {u"empty.wav"_s, false},  {u"notes.wav"_s, false},
        {u"short.wav"_s, false}, {u"movie.avi"_s, false},   {u"folder.wav"_s, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(runtime::isWaveFile(path(c.name)), c.wave) << c.name.toStdString();
    EXPECT_FALSE(runtime::isWaveFile(QString()));

    // A sound the user may not read, under an ordinary user's rights (CI runs as root).
    write(u"locked.wav"_s, waveBytes());
    ASSERT_TRUE(QFile::setPermissions(path(u"locked.wav"_s), QFileDevice::WriteOwner));
    ASSERT_TRUE(testsupport::Unprivileged::openToEveryone(m_dir.path()));
    testsupport::Unprivileged user;
    ASSERT_TRUE(user.ok()) << user.error().toStdString();
    EXPECT_FALSE(runtime::isWaveFile(path(u"locked.wav"_s)));
    EXPECT_TRUE(runtime::isWaveFile(path(u"ding.wav"_s)));
    runtime::bellbox(path(u"locked.wav"_s));
    EXPECT_TRUE(m_ui.messages().isEmpty());
}

TEST_F(Bellbox, ReturnsAtOnceAndReportsNothing)
{
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    // A sound, a relative name, a sound over a sound still loading, and every file that is no sound.
    for (const QString &name : {path(u"ding.wav"_s), u"ding.wav"_s, u" ding.wav "_s, path(u"ding.wav"_s),
                                path(u"missing.wav"_s), path(u"notes.wav"_s), path(u"folder.wav"_s), QString()})
        runtime::bellbox(name);
    ASSERT_TRUE(QDir::setCurrent(previous));

    // From a worker while the application's thread waits for it: bellbox never waits for that thread.
    std::atomic<bool> returned = false;
    std::thread worker([&] {
        runtime::bellbox(path(u"ding.wav"_s));
        returned = true;
    });
    worker.join();
    EXPECT_TRUE(returned);

    // The queued and loading sounds come and go in the event loop without a word.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m_ui.messages().isEmpty());
    EXPECT_TRUE(m_ui.notices().isEmpty());
}

} // namespace
