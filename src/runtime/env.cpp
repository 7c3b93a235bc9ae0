/*
 * Holds the values the running program shares in the single Env object and carries them through
 * its life. A table of member pointers makes the plain values reachable by name; the settings
 * strings live in Settings and are reached under names built from their keys, so value, setValue,
 * restore and save work from the same names. init(1) and init(3) reset everything to declared
 * values, lay the settings file over them and then derive folders, flags and temporary names;
 * init(0) releases the values. The program folder and the hooks have to be set before that
 * start-up, which uses both.
 */
#include "runtime/env.h"

#include "runtime/folders.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <atomic>

using namespace Qt::StringLiterals;

namespace runtime {

namespace {

// Also the number of leading entries of Settings::keys() that have a snapshot; that list is
// indexed up to this count without a check, so it has to hold at least ten keys.
constexpr int kSnapshots = 10;
constexpr int kStringWidth = 500;

// Keys of the strings in the order of their names: _xsysmark, _xsysmark2 … _xsysmark9, _xsysmark0,
// _xsysmarka … _xsysmarkj. The snapshots cover the first ten.
QString stringName(QChar key, bool snapshot)
{
    const QString base = snapshot ? u"_ysysmark"_s : u"_xsysmark"_s;
    return key == u'1' ? base : base + key;
}

// One value of Env reachable by name.
struct Field
{
    // Exactly one of text and number is set, and the code picks the branch by testing for it.
    // stored decides whether the value is written to the settings file and taken from it.
    QString name;
    bool stored;
    QString Env::*text = nullptr;
    qint64 Env::*number = nullptr;
};

// Built once, at the first call. The order of the rows is the order in which storedNames lists
// them; release walks over every row, so a member added here is also cleared there.
const QList<Field> &fields()
{
    static const QList<Field> list = [] {
        QList<Field> l;
        auto text = [&](const char16_t *name, QString Env::*m, bool stored) {
            l.append(Field{QString::fromUtf16(name), stored, m, nullptr});
        };
        auto number = [&](const char16_t *name, qint64 Env::*m) {
            l.append(Field{QString::fromUtf16(name), true, nullptr, m});
        };
        text(u"_xtitle", &Env::_xtitle, true);
        text(u"_xaddress", &Env::_xaddress, true);
        text(u"_xtel", &Env::_xtel, true);
        text(u"_xfax", &Env::_xfax, true);
        text(u"_xmail", &Env::_xmail, true);
        text(u"_xip", &Env::_xip, true);
        text(u"_xetitle", &Env::_xetitle, true);
        text(u"_xeaddress1", &Env::_xeaddress1, true);
        text(u"_xeaddress2", &Env::_xeaddress2, true);
        text(u"_xtemppath", &Env::_xtemppath, true);
        text(u"_xsyspath", &Env::_xsyspath, true);
        text(u"_xbkdisk", &Env::_xbkdisk, true);
        text(u"_xbkdir", &Env::_xbkdir, true);
        text(u"_xprogram", &Env::_xprogram, true);
        text(u"_xverno", &Env::_xverno, true);
        text(u"_xoldverno", &Env::_xoldverno, true);
        text(u"_xprgver", &Env::_xprgver, true);
        number(u"_xformrgb", &Env::_xformrgb);
        number(u"_xtop1", &Env::_xtop1);
        number(u"_xleft1", &Env::_xleft1);
        number(u"_xtop2", &Env::_xtop2);
        number(u"_xleft2", &Env::_xleft2);
        number(u"_xtop3", &Env::_xtop3);
        number(u"_xleft3", &Env::_xleft3);
        number(u"_xtop4", &Env::_xtop4);
        number(u"_xleft4", &Env::_xleft4);
        text(u"_xtouchmode", &Env::_xtouchmode, true);
        text(u"_xsyspwd", &Env::_xsyspwd, true);
        text(u"_xaccinpath", &Env::_xaccinpath, true);
        text(u"_xcomports", &Env::_xcomports, true);
        text(u"_xscr2path", &Env::_xscr2path, true);
        text(u"_xscr2prog", &Env::_xscr2prog, true);
        // Values of the run: reachable by name, never written to the file.
        text(u"_xnowuser", &Env::_xnowuser, false);
        text(u"_xnowpwd", &Env::_xnowpwd, false);
        text(u"_xurt", &Env::_xurt, false);
        text(u"_xsysrunid", &Env::_xsysrunid, false);
        text(u"_xtfile", &Env::_xtfile, false);
        text(u"_xalias", &Env::_xalias, false);
        text(u"_xsethelp", &Env::_xsethelp, false);
        text(u"_xcostmark", &Env::_xcostmark, false);
        text(u"_xtelidno", &Env::_xtelidno, false);
        text(u"_xtelstatus", &Env::_xtelstatus, false);
        text(u"_xconnectionid", &Env::_xconnectionid, false);
        text(u"_xlog_head", &Env::_xlog_head, false);
        text(u"_xdtglist", &Env::_xdtglist, false);
        l.append(Field{u"_xcpymk"_s, false, nullptr, &Env::_xcpymk});
        l.append(Field{u"_xdtgmark"_s, false, nullptr, &Env::_xdtgmark});
        return l;
    }();
    return list;
}

// Ignores case and returns null for an unknown name, which callers have to test. The pointer stays
// good, as the list is never changed after it is built.
const Field *fieldNamed(const QString &name)
{
    for (const Field &f : fields())
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

// A string or snapshot name: its key and whether it is a snapshot.
std::optional<std::pair<QChar, bool>> stringNamed(const QString &name)
{
    const QString keys = Settings::keys();
    for (int i = 0; i < keys.size(); ++i) {
        if (stringName(keys.at(i), false).compare(name, Qt::CaseInsensitive) == 0)
            return std::pair{keys.at(i), false};
        if (i < kSnapshots && stringName(keys.at(i), true).compare(name, Qt::CaseInsensitive) == 0)
            return std::pair{keys.at(i), true};
    }
    return std::nullopt;
}

InitHooks &hooks()
{
    static InitHooks h;
    return h;
}

QString withSeparator(QString folder)
{
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

// A message of the procedure library in the wording the captions switch chooses.
QString libraryText(const QString &chinese, const QString &english)
{
    return englishCaptions() ? english : chinese;
}

InitResult startUp(bool reduced)
{
    Env &e = env();
    const InitHooks &h = hooks();
    // Data is closed while the old values still stand, before the reset below clears them.
    if (h.closeData)
        h.closeData(true);

    e.resetToDeclared();
    // Comes before the restore, so values the settings file holds for these two still come back.
    if (reduced) { // the reduced start-up declares no backup folders, touch mode, back end or copy mark
        e._xbkdir.clear();
        e._xprgver.clear();
    }

    // The file is laid over the declared values. A missing file is no failure: the start-up goes
    // on with the defaults.
    const SettingsFileResult restored = e.restore();
    if (!restored.ok() && restored.status != SettingsFileResult::Status::Missing) {
        // A settings file that cannot be read is never replaced by defaults: the next save would overwrite
        // whatever it still holds, and the defaults would, among other things, switch the login off.
        const QString text =
            restored.message + libraryText(u"\r請由備份還原設定檔,或將它移走後以預設設定啟動本系統"_s,
                                           u"\rRestore the settings file from a backup, or move it away to start "
                                           u"with the default settings"_s);
        msgbox(u"W"_s + text);
        return InitResult{false, restored.message};
    }

    // Kind C yields the bare name without a folder; the temporary folder is not yet worked out
    // here.
    e._xsysrunid = tempfile(u'C');
    e.clearRights();
    e._xurt.clear();

    if (!reduced && e._xprgver.trimmed().isEmpty())
        e._xprgver = u"DBF"_s;
    if (e._xsyspath.isEmpty())
        e._xsyspath = Env::defaultSysPath();
    e._xverno = Env::programVersion();
    // The temporary folder: a relative one lies in the program folder; none stored means "temp" there.
    QString temp = e._xtemppath.trimmed();
    if (temp.isEmpty())
        temp = u"temp"_s;
    // A stored absolute path is kept by absoluteFilePath; with the program in /opt/app, "temp"
    // becomes "/opt/app/temp/". The closing slash matters, because tempfile joins folder and name
    // without adding one.
    e._xtemppath = withSeparator(QDir::cleanPath(QDir(e.programFolder()).absoluteFilePath(temp)));

    e.statusBar = getmark(38, 1) == u"1"_s;
    e._xtoday = e.now().date();

    const QDir program(e.programFolder());
    const QString consoleMarker = program.filePath(u"sysinit.exe"_s);
    // The marker is meant for one run: the console runs, the marker is removed and this start-up
    // ends with an empty message. Without a console hook the marker stays and the start-up goes
    // on.
    if (QFile::exists(consoleMarker)) {
        if (h.serviceConsole) {
            h.serviceConsole();
            QFile::remove(consoleMarker);
            return InitResult{false, QString()};
        }
        qWarning() << "service console marker present but no service console installed";
    }
    if (QFile::exists(program.filePath(u"vipid.key"_s)))
        Settings::instance().setMark(u'1', 115, 1, u"1"_s);

    // The marks tested here are read after the restore, so the settings file decides whether these
    // hooks run.
    if (!reduced && getmark(104, 1) == u"1"_s && h.checkActivityLog)
        h.checkActivityLog();
    if (!reduced && getNmark(u'0', 129, 1) == u"!"_s && h.loadKeyboardLayouts)
        h.loadKeyboardLayouts();

    e._xdtglist = u"DBUSER"_s;
    e._xdtgmark = 0;
    e.dateFormat = dateFormatFromMark(getmark(31, 1));
    e.nullAsEmpty = getmark(62, 1) == u"0"_s;
    e._xtoday = e.now().date();
    // Kind F puts the temporary folder in front of the name, so this has to follow the line that
    // makes _xtemppath absolute.
    e._xtfile = tempfile(u'F');

    // The temporary folder is made when missing only inside the program's own folder: one elsewhere, which a
    // setting names, must be there already.
    const bool ours = insideProgramFolder(e._xtemppath);
    // mkpath also succeeds when the folder is already there, so inside the program folder only a
    // real failure to create it stops the start-up.
    if (ours ? !QDir().mkpath(e._xtemppath) : !QFileInfo(e._xtemppath).isDir()) {
        const QString text =
            (ours ? libraryText(u"暫存目錄 %1 無法建立,請以系統工具修改暫存目錄後再執行本系統"_s,
                                u"The temporary folder %1 cannot be created; change it with the service console and "
                                u"start again"_s)
                  : libraryText(u"暫存目錄 %1 不存在,請以系統工具修改暫存目錄後再執行本系統"_s,
                                u"The temporary folder %1 does not exist; change it with the service console and "
                                u"start again"_s))
                .arg(QDir::toNativeSeparators(e._xtemppath));
        msgbox(u"W"_s + text);
        return InitResult{false, text};
    }
    for (const QString &sub : {u"upd"_s, u"bak"_s, u"jpg"_s, u"prg"_s}) {
        if (!program.mkpath(sub))
            qWarning().noquote() << "cannot create folder" << program.filePath(sub);
    }
    // 0 counts as no colour set, so a stored 0 is replaced by the default.
    if (e._xformrgb == 0)
        e._xformrgb = Env::defaultFormRgb();
    e._xnowpwd.clear();
    return {};
}

} // namespace

DateFormat dateFormatFromMark(const QString &mark)
{
    if (mark == u"1"_s)
        return DateFormat::MonthDayYear;
    if (mark == u"2"_s)
        return DateFormat::YearMonthDay;
    if (mark == u"3"_s)
        return DateFormat::DayMonthYear;
    return DateFormat::RepublicEra;
}

Env &Env::instance()
{
    static Env e;
    return e;
}

Env::Env()
{
    // The first use declares the runtime's own values; the settings strings are the Settings' own and keep
    // whatever was set in them (only an explicit reset or the start-up brings them to their defaults).
    declare();
}

QString Env::programVersion()
{
    return u"06.00.0021"_s;
}

qint64 Env::defaultFormRgb()
{
    return 14215660;
}

QString Env::defaultSysPath()
{
    return u"rpt,prg,udf;jpg;frm;lib"_s;
}

QString Env::programFolder() const
{
    // Without a set folder the current folder is asked for at each call, so the answer, and with
    // it the settings file path, follows a change of the working folder.
    return m_programFolder.isEmpty() ? QDir::currentPath() : m_programFolder;
}

void Env::setProgramFolder(const QString &folder)
{
    m_programFolder = folder;
}

QString Env::settingsFilePath() const
{
    return QDir(programFolder()).filePath(u"sysinit.ovl"_s);
}

QDateTime Env::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

QString Env::ur(int row, int column) const
{
    if (row < 1 || row > kRightsRows || column < 1 || column > kRightsColumns || _xur.empty())
        return QString();
    // The rights lie row after row in one list, counted from 1 outside: row 2, column 1 is element
    // kRightsColumns. The test above covers the time after release, when the list is empty.
    return _xur[size_t((row - 1) * kRightsColumns + (column - 1))];
}

void Env::setUr(int row, int column, const QString &value)
{
    if (row < 1 || row > kRightsRows || column < 1 || column > kRightsColumns)
        return;
    if (_xur.empty())
        clearRights();
    _xur[size_t((row - 1) * kRightsColumns + (column - 1))] = value;
}

void Env::clearRights()
{
    _xur.assign(size_t(kRightsRows * kRightsColumns), QString());
}

void Env::release()
{
    // Every named value goes, stored or not; the program folder and the clock are left as they
    // are.
    for (const Field &f : fields()) {
        if (f.text)
            (this->*f.text).clear();
        else
            this->*f.number = 0;
    }
    _ysysmark.clear();
    _xur.clear();
    _xcallids.fill(0);
    _xtoday = QDate();
    dateFormat = DateFormat::RepublicEra;
    statusBar = false;
    nullAsEmpty = false;
    // The strings become empty here, not their defaults; resetToDeclared brings the defaults back
    // afterwards.
    for (QChar key : Settings::keys())
        Settings::instance().setString(key, QString());
}

void Env::declare()
{
    _ysysmark = QStringList(kSnapshots, QString(kStringWidth, u'0'));
    _xbkdir = u"QV_BACK"_s;
    _xprgver = u"DBF"_s;
    _xformrgb = defaultFormRgb();
    _xdtglist = u"DBUSER"_s;
    clearRights();
}

void Env::resetToDeclared()
{
    // The order matters: release would wipe what declare and resetToDefaults put in.
    release();
    declare();
    Settings::instance().resetToDefaults();
}

QStringList Env::storedNames()
{
    QStringList names;
    for (QChar key : Settings::keys())
        names.append(stringName(key, false));
    for (int i = 0; i < kSnapshots; ++i)
        names.append(stringName(Settings::keys().at(i), true));
    for (const Field &f : fields())
        if (f.stored)
            names.append(f.name);
    return names;
}

QVariant Env::value(const QString &name) const
{
    if (const auto s = stringNamed(name)) {
        if (!s->second)
            return Settings::instance().string(s->first);
        const int i = Settings::keys().indexOf(s->first);
        // release empties the snapshot list, so a missing entry reads as empty text instead of
        // going out of range.
        return i < _ysysmark.size() ? _ysysmark.at(i) : QString();
    }
    if (const Field *f = fieldNamed(name))
        return f->text ? QVariant(this->*f->text) : QVariant(this->*f->number);
    return QVariant();
}

bool Env::setValue(const QString &name, const QVariant &value)
{
    if (const auto s = stringNamed(name)) {
        if (!value.canConvert<QString>())
            return false;
        if (!s->second) {
            Settings::instance().setString(s->first, value.toString());
        } else {
            const int i = Settings::keys().indexOf(s->first);
            // Fills the list up to the wanted entry, as it may be empty after release: index 3 on
            // an empty list first adds four strings of zeros.
            while (_ysysmark.size() <= i)
                _ysysmark.append(QString(kStringWidth, u'0'));
            _ysysmark[i] = value.toString();
        }
        return true;
    }
    const Field *f = fieldNamed(name);
    if (!f)
        return false;
    if (f->text) {
        if (!value.canConvert<QString>())
            return false;
        this->*f->text = value.toString();
        return true;
    }
    // The conversion is checked before the member is touched, so a refused value leaves the old
    // number in place.
    bool ok = false;
    const qint64 n = value.toLongLong(&ok);
    if (!ok)
        return false;
    this->*f->number = n;
    return true;
}

QString Env::storedFolder(const QString &folder) const
{
    const QString trimmed = folder.trimmed();
    if (trimmed.isEmpty() || QDir::isRelativePath(trimmed))
        return folder;
    const QString program = QDir::cleanPath(QDir(programFolder()).absolutePath());
    const QString clean = QDir::cleanPath(trimmed);
    // The program folder itself must not be stored as an empty text, which the start-up reads as
    // "temp".
    if (clean == program)
        return u"./"_s;
    // The slash in the comparison keeps /opt/app2 from passing as a folder inside /opt/app. For
    // /opt/app/temp/ the rest after it is stored as "temp/".
    if (!clean.startsWith(program + u'/'))
        return folder;
    return withSeparator(clean.mid(program.size() + 1));
}

SettingsValues Env::storedValues() const
{
    SettingsValues out;
    for (const QString &name : storedNames()) {
        // The temporary folder goes out relative when it lies in the program folder, so the stored
        // value still fits when the whole folder is moved.
        const Field *f = fieldNamed(name);
        if (f && f->number)
            out.append({name, SettingsValue::ofNumber(this->*f->number)});
        else if (f && f->text == &Env::_xtemppath)
            out.append({name, SettingsValue::ofText(storedFolder(_xtemppath))});
        else
            out.append({name, SettingsValue::ofText(value(name).toString())});
    }
    return out;
}

SettingsFileResult Env::restore(const QString &path)
{
    const QString file = path.isEmpty() ? settingsFilePath() : path;
    SettingsValues values;
    SettingsFileResult r = readSettingsFile(file, &values);
    if (!r.ok())
        return r;

    // Check every value the runtime keeps before changing any: a value of the wrong type means the file
    // was not written by this system, and half a restore would mix two installations' settings.
    QHash<QString, SettingsValue> byName;
    for (const NamedSettingsValue &nv : values) {
        const Field *f = fieldNamed(nv.name);
        const bool isString = stringNamed(nv.name).has_value();
        if (!isString && !(f && f->stored))
            continue; // a name this runtime does not keep
        const SettingsType want = (f && f->number) ? SettingsType::Number : SettingsType::Text;
        if (nv.value.type != want) {
            r.status = SettingsFileResult::Status::Damaged;
            r.message = u"設定檔 %1 已損壞:%2 的型別應為 %3"_s.arg(QDir::toNativeSeparators(file), nv.name,
                                                                   QChar::fromLatin1(char(want)));
            return r;
        }
        // Lower-case keys match the lookups below; when a name occurs twice, the last value wins.
        byName.insert(nv.name.toLower(), nv.value);
    }

    // A string absent from the file is replaced too, by what normalised makes of an empty text
    // with present false; the fields further down keep their value when absent.
    for (QChar key : Settings::keys()) {
        const auto it = byName.constFind(stringName(key, false).toLower());
        const bool present = it != byName.constEnd();
        Settings::instance().setString(key, Settings::normalised(key, present ? it->text : QString(), present));
    }
    _ysysmark = QStringList(kSnapshots, QString(kStringWidth, u'0'));
    for (int i = 0; i < kSnapshots; ++i) {
        const auto it = byName.constFind(stringName(Settings::keys().at(i), true).toLower());
        if (it != byName.constEnd())
            _ysysmark[i] = it->text;
    }
    for (const Field &f : fields()) {
        if (!f.stored)
            continue;
        const auto it = byName.constFind(f.name.toLower());
        if (it == byName.constEnd())
            continue;
        if (f.text)
            this->*f.text = it->text;
        else
            this->*f.number = it->number;
    }
    return r;
}

SettingsFileResult Env::save(const QString &path, const SettingsWriteFault &fault) const
{
    return writeSettingsFile(path.isEmpty() ? settingsFilePath() : path, storedValues(), fault);
}

QString uniqueName()
{
    // Tenths of a millisecond since 2000 in base 36: nine digits last well past the year 3000. A name is never
    // handed out twice: when the clock has not moved on (or went back), the next number is taken.
    static std::atomic<qint64> last{0};
    static const QDateTime epoch(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC);
    const qint64 now = epoch.msecsTo(QDateTime::currentDateTimeUtc()) * 10;
    qint64 prev = last.load();
    qint64 next = 0;
    // Threads may race here: when another call has changed last, the exchange fails, loads the
    // newer number into prev and the next candidate is worked out again. Two calls in the same
    // millisecond thus get different numbers.
    do {
        next = std::max(now, prev + 1);
    } while (!last.compare_exchange_weak(prev, next));
    static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QString name(10, u'0');
    name[0] = u'_';
    qint64 v = next;
    // Written from the right, with the zeros in front left standing: 37 gives _000000011.
    for (int i = 9; i >= 1 && v > 0; --i, v /= 36)
        name[i] = QChar::fromLatin1(digits[v % 36]);
    return name;
}

QString tempfile(QChar kind)
{
    Env &e = env();
    // Each call replaces _xalias, so a caller that needs an earlier name has to keep the returned
    // text. Only a name is made, no file.
    e._xalias = uniqueName();
    return kind.toUpper() == u'F' ? e._xtemppath + e._xalias : e._xalias;
}

void setInitHooks(InitHooks h)
{
    // Replaces the whole set: a hook left empty in the new one is no longer called.
    hooks() = std::move(h);
}

InitResult init(int mode)
{
    Env &e = env();
    switch (mode) {
    case 1:
        return startUp(false);
    case 3:
        return startUp(true);
    case 2:
        // Mode 2 only refreshes these three values, from the marks in memory and the clock; the
        // settings file is not read.
        e.statusBar = getmark(38, 1) == u"1"_s;
        e.dateFormat = dateFormatFromMark(getmark(31, 1));
        e._xtoday = e.now().date();
        return {};
    case 0:
        // Has to come before release: mark 39 is read from the strings that release empties.
        if (hooks().closeData)
            hooks().closeData(getmark(39, 1) == u"1"_s);
        e.release();
        return {};
    default:
        return {};
    }
}

} // namespace runtime
