// The launcher's one-second caller-ID timer: the box's lines in mode "2", the telephone host's status table
// in every other mode in which the timer runs.

#include "navigation/funstga.h"

#include "framework/mainframe.h"
#include "platform/callerid.h"
#include "platform/dbf.h"
#include "platform/dialrequest.h"
#include "runtime/env.h"
#include "runtime/settings.h"

#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QFrame>
#include <QLabel>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace navigation {

namespace {

// The number at the start of a setting, as the language's VAL reads it (blank: 0).
int settingNumber(const QString &text)
{
    int n = 0;
    for (QChar c : text.trimmed()) {
        if (!c.isDigit())
            break;
        n = n * 10 + c.digitValue();
    }
    return n;
}

// The records of the host's status table read at most per tick: a host keeps a row per extension or per
// call of the day, far fewer; a table grown past this (or a file that is no such table) costs no more.
constexpr qint64 kHostTableRecordLimit = 200000;

// The host's status table in its folder, whatever the letter case of its name.
QString statusTablePath()
{
    return platform::hostTablePath(runtime::getNmark(u'5', 2, 40), u"fstatus.dbf"_s);
}

// A time stamp of the status table as text that sorts in time order, whatever type the host gave it.
QString sortableStamp(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(Qt::ISODate);
    return v.toString();
}

// A caller window the timer opens only when this version has it (a missing one is noted once, not shown
// every second).
bool available(const QString &window)
{
    if (framework::isWindowRegistered(window))
        return true;
    static QStringList noted;
    if (!noted.contains(window)) {
        noted << window;
        qWarning().noquote() << "caller-ID timer: no window" << window << "in this version";
    }
    return false;
}

} // namespace

void funstga::tick()
{
    if (m_inTick)
        return; // a window the previous tick opened is still open
    m_inTick = true;
    const auto done = qScopeGuard([this] { m_inTick = false; });
    if (pollsBox(runtime::getNmark(u'5', 1, 1)))
        pollBox();
    else
        pollHost();
}

void funstga::pollBox()
{
    if (!m_deviceOpen || !m_device)
        return;
    runtime::Env &e = runtime::env();
    const int lines = qMin(4, settingNumber(runtime::getNmark(u'5', 146, 1)));
    std::array<QString, 4> raw;
    // Every line is read before any is handled.
    for (int k = 1; k <= lines; ++k) {
        if (e._xcallids[size_t(k - 1)] != 0)
            continue;
        // A line whose pop-up is still showing keeps its number on the box until the pop-up closes.
        if (framework::stdforms::openWindow(u"opentel%1"_s.arg(k)))
            continue;
        QByteArray number(250, ' '), name(128, ' '), time(128, ' ');
        if (m_device->AD101_GetCallerID(k - 1, number, name, time) > 0)
            raw[size_t(k - 1)] = QString::fromLatin1(number).trimmed();
    }
    const QFontMetrics fm(font());
    const double width = double(this->width()) / qMax(1, fm.averageCharWidth());
    const double height = double(this->height()) / qMax(1, fm.height());
    for (int k = 1; k <= 4; ++k) {
        const QString &r = raw[size_t(k - 1)];
        if (r.isEmpty())
            continue;
        m_pcall[size_t(k - 1)] = cleanCallerNumber(r);
        const QString number = m_pcall[size_t(k - 1)].trimmed();
        engine::Database *db = database();
        const Partner p = db ? findCaller(*db, number) : Partner();
        // The four lines' pop-ups sit at the launcher's four corners.
        const double top = double(e._xtop1) + (k >= 3 ? height - 9.84 : 0.0);
        const double left = double(e._xleft1) + (k % 2 == 0 ? width - 43.75 : 0.0);
        const QString window = u"opentel%1"_s.arg(k);
        if (!available(window))
            continue; // the number stays on the box
        framework::openWindowNamed(window, {top, left, p.typeText(), p.code, number, p.name, p.address, p.contact});
        m_device->AD101_ClearCallerID(k - 1);
    }
}

void funstga::pollHost()
{
    runtime::Env &e = runtime::env();
    if (m_paused) {
        if (e._xtelstatus == u"1"_s)
            return;
        m_paused = false;
    }
    const auto pauseRule = qScopeGuard([this, &e] { m_paused = e._xtelstatus == u"1"_s; });
    const QString path = statusTablePath();
    if (path.isEmpty())
        return;
    std::unique_ptr<platform::DbfFile> table = platform::DbfFile::open(path);
    if (!table)
        return;
    // Only the calls of this workstation's extension: without one, no call is this workstation's.
    const QString extension = e._xtelidno.trimmed();
    const int fTel = table->fieldIndex(u"telidno"_s), fStatus = table->fieldIndex(u"wstatus"_s),
              fCall = table->fieldIndex(u"callid"_s), fStamp = table->fieldIndex(u"datem"_s);
    bool found = false;
    QString number, earliest;
    if (!extension.isEmpty() && fTel >= 0 && fStatus >= 0 && fCall >= 0) {
        // One pass over the table each tick, and never more of it than a host's table can sensibly hold: the
        // next tick comes a second later.
        table->scan(kHostTableRecordLimit, [&](qint64, const QByteArray &record) {
            if (table->fieldValue(record, fStatus).toString().trimmed() != u"1"_s ||
                table->fieldValue(record, fTel).toString().trimmed() != extension)
                return true;
            const QString stamp = fStamp >= 0 ? sortableStamp(table->fieldValue(record, fStamp)) : QString();
            if (!found || stamp < earliest) {
                found = true;
                earliest = stamp;
                number = table->fieldValue(record, fCall).toString().trimmed();
            }
            return true;
        });
    }
    table.reset();
    if (found) {
        // A ringing call brings a minimised main window back up.
        if (framework::MainFrame *frame = framework::MainFrame::instance(); frame && frame->isMinimized())
            frame->showMaximized();
    }
    if (!found || number.isEmpty()) {
        e._xtelstatus = u"0"_s;
        m_number->clear();
        m_name->clear();
        m_phonecall->hide();
        return;
    }
    m_number->setText(number);
    m_phonecall->show();
    engine::Database *db = database();
    const Partner p = db ? findCaller(*db, number) : Partner();
    const bool autoAnswer = runtime::getNmark(u'5', 48, 1) == u"1"_s;
    if (p.kind != Partner::Unknown)
        m_name->setText(p.name.trimmed());
    else if (autoAnswer)
        m_name->setText(p.typeText());
    if (!autoAnswer)
        return;
    const QString window =
        p.kind == Partner::Customer ? u"ctm"_s : (p.kind == Partner::Supplier ? u"sup"_s : u"tunknow"_s);
    if (available(window))
        openCallerWindow(p, number);
}

} // namespace navigation
