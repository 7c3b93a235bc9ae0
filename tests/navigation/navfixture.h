#pragma once

// Stand-in windows for the functions the menus and the launcher open, and a fixture that keeps the process-
// wide registry, settings and rights to one test.

#include "framework/mainframe.h"
#include "framework/stdforms.h"
#include "runtime/env.h"
#include "runtime/settings.h"
#include "support/fakemessageui.h"
#include "support/runtimestate.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace navtest {

using namespace Qt::StringLiterals;

// Every opening of a stand-in, in order: its name and Init arguments, and the rights it got.
struct Opening
{
    QString name;
    QVariantList args;
    QString userright;
    QString menucol, menurow;
};
inline QList<Opening> &openings()
{
    static QList<Opening> list;
    return list;
}

// A window under any name; `onInit` runs at the end of its Init (a caller window sets `_xTelstatus` there).
class StandIn : public framework::stdforms
{
public:
    explicit StandIn(const QString &name, bool modal = false, std::function<void(StandIn *)> onInit = {})
        : stdforms(name), m_onInit(std::move(onInit))
    {
        setCaption(u"測試視窗 "_s + name);
        if (modal)
            setWindowModality(Qt::ApplicationModal);
    }

protected:
    bool Init(const QVariantList &args) override
    {
        initRights(args);
        openings() << Opening{formSetName(), args, puserright(), pmenucol(), pmenurow()};
        if (m_onInit)
            m_onInit(this);
        return true;
    }

private:
    std::function<void(StandIn *)> m_onInit;
};

inline void registerStandIn(const QString &name, bool modal = false, std::function<void(StandIn *)> onInit = {})
{
    framework::registerWindow(name, [name, modal, onInit] { return new StandIn(name, modal, onInit); });
}

inline void setMark(QChar key, int pos, const QString &value)
{
    runtime::Settings::instance().setMark(key, pos, int(value.size()), value);
}

inline void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

class NavigationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        runtime::env().setProgramFolder(m_program.path());
        setMark(u'1', 104, u"0"_s);
        setMark(u'1', 40, u"0"_s);
        setMark(u'0', 97, u" "_s);
        setMark(u'5', 1, u"0"_s);
        runtime::env().clearRights();
        runtime::env()._xtelstatus = u"0"_s;
        openings().clear();
    }
    void TearDown() override
    {
        for (framework::stdforms *w : framework::stdforms::openWindows())
            w->release();
        for (const QString &n : m_registered)
            framework::unregisterWindow(n);
        settle();
    }
    void standIn(const QString &name, bool modal = false, std::function<void(StandIn *)> onInit = {})
    {
        registerStandIn(name, modal, std::move(onInit));
        m_registered << name;
    }
    void login(bool on) { setMark(u'1', 40, on ? u"1"_s : u"0"_s); }
    void right(int pad, int bar, const QString &flags) { runtime::env().setUr(pad, bar, flags); }

    testsupport::ScopedRuntimeState m_state;
    testsupport::ScopedMessageUi m_ui;
    QTemporaryDir m_program;
    QStringList m_registered;
};

} // namespace navtest
