#pragma once

#include "runtime/settingsfile.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace runtime {

// How dates are shown and built from their parts, chosen by position 31 of the first settings string.
enum class DateFormat {
    MonthDayYear, // "1": mm/dd/yyyy
    YearMonthDay, // "2": yyyy/mm/dd
    DayMonthYear, // "3": dd/mm/yyyy
    RepublicEra,  // any other ("0" as a rule): yyyy.mm.dd with the year counted from 1912, zero-padded
};
DateFormat dateFormatFromMark(const QString &mark);

// The public values every part of the system shares, under the system's own names. The settings strings
// themselves live in Settings (settings.h); this holds everything else `init` declares. The values kept in
// the settings file are listed by Env::storedNames(); the others (the running user, the working date, the
// run's names) start at their start-up value at every start and are never written to the file.
class Env
{
public:
    static Env &instance();

    // The program's version, which the start-up stores in `_xverno`.
    static QString programVersion(); // "06.00.0021"
    static qint64 defaultFormRgb();  // 14215660: red 236, green 233, blue 216
    // The search path's data folders when `_xsyspath` is empty.
    static QString defaultSysPath(); // "rpt,prg,udf;jpg;frm;lib"

    // --- kept in the settings file ---
    QStringList _ysysmark; // the ten snapshots of strings 1 to 9 and 0 (index 0 is string 1, 9 string 0)
    QString _xtitle, _xaddress, _xtel, _xfax, _xmail, _xip, _xetitle, _xeaddress1, _xeaddress2; // letterhead
    QString _xtemppath; // temporary folder, ending with a separator
    QString _xsyspath;  // data folders of the search path
    QString _xbkdisk;   // drive of the weekly backup (no drive letters here: empty means the program's file system)
    QString _xbkdir;    // folder of the weekly backup
    QString _xprogram;  // product code
    QString _xverno;    // program version
    QString _xoldverno; // version of the data
    QString _xprgver;   // data back end, always "DBF" (local tables)
    qint64 _xformrgb = 0;
    qint64 _xtop1 = 0, _xleft1 = 0, _xtop2 = 0, _xleft2 = 0, _xtop3 = 0, _xleft3 = 0, _xtop4 = 0, _xleft4 = 0;
    QString _xtouchmode;
    QString _xsyspwd;    // the system password's stored form (salt and PBKDF2 result), never the password
    QString _xaccinpath; // the folder the ledger import last read from
    QString _xcomports;  // the serial devices of ports 1, 2 … (customer displays), separated by ";"
    QString _xscr2path;  // the absolute folder of the second screen's exchange file (empty: the data folder)
    QString _xscr2prog;  // the absolute path of the second-screen program a table's ordering starts (empty: none)

    // --- values of the run, not stored ---
    QString _xnowuser;         // the logged-in user's code
    QString _xnowpwd;          // stays empty: the typed password is not kept
    std::vector<QString> _xur; // rights by menu pad and bar, 60 × 200, row-major; see ur()
    QString _xurt;             // rights of tree menus; never filled
    QDate _xtoday;             // working date
    QString _xsysrunid;        // run identifier
    QString _xtfile;           // scratch temporary table name
    QString _xalias;           // bare name of the last temporary name made
    QString _xsethelp;
    QString _xcostmark; // cost flag of the logged-in user
    QString _xtelidno;  // this workstation's extension
    QString _xtelstatus;
    // `_xCallids1` … `_xCallids4`: 1 while the call of that caller-ID box line, answered from its pop-up, is
    // being handled (the launcher sets them to 0, the incoming-call windows keep them); index 0 is line 1.
    std::array<qint64, 4> _xcallids{};
    QString _xconnectionid;
    qint64 _xcpymk = 0;
    QString _xlog_head;
    qint64 _xdtgmark = 0;
    QString _xdtglist;

    // Engine and display behaviour that `init` derives from the strings.
    DateFormat dateFormat = DateFormat::RepublicEra;
    bool statusBar = false;   // 1/38 "1"
    bool nullAsEmpty = false; // 1/62 "0"

    // Where the program works: the settings file, the marker files and the folders `upd`, `bak`, `jpg`,
    // `prg` are here. The current folder at start-up unless set (tests set a folder of their own).
    QString programFolder() const;
    void setProgramFolder(const QString &folder);
    QString settingsFilePath() const; // <program folder>/sysinit.ovl

    // The clock behind `_xtoday`; tests set a fixed one. Empty: the system clock.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    QDateTime now() const;

    // A rights cell, 1-based like the menu pads and bars; out of range: empty (and writes are dropped).
    static constexpr int kRightsRows = 60, kRightsColumns = 200;
    QString ur(int row, int column) const;
    void setUr(int row, int column, const QString &value);
    void clearRights();

    // Every value back to what `init` declares before the settings file is restored, the strings included.
    void resetToDeclared();
    // Every value and string released (emptied), as the teardown leaves them.
    void release();

    // The names of the values kept in the settings file, in file order (the strings and snapshots first).
    static QStringList storedNames();
    // A value by its name, without regard to case: a stored value or one of the run's text values. Unknown: null.
    QVariant value(const QString &name) const;
    // Sets a value by name (the service console edits values by name). False for an unknown name or a
    // value that does not convert to the value's type.
    bool setValue(const QString &name, const QVariant &value);

    // Restores the settings file over the values in memory. On success every stored value the file holds
    // replaces its value and the strings are brought to their length and defaults; values under names
    // the runtime does not keep are ignored. On any failure (missing, truncated, damaged, a layout
    // of another version, a value of the wrong type) nothing changes and the result says why.
    SettingsFileResult restore(const QString &path = QString());
    // Writes every stored value, replacing the whole file atomically; on failure the old file stays.
    SettingsFileResult save(const QString &path = QString(), const SettingsWriteFault &fault = {}) const;
    // The stored values as the file would hold them. A folder inside the program folder (`_xtemppath`) is
    // stored relative to it, so a moved or copied installation works in its own folders.
    SettingsValues storedValues() const;
    // `folder` as the settings file keeps it: relative to the program folder when it lies inside it
    // (with a separator at the end), unchanged otherwise.
    QString storedFolder(const QString &folder) const;

private:
    Env();
    // The values `init` declares with their defaults, the settings strings left as they are.
    void declare();
    QString m_programFolder;
    std::function<QDateTime()> m_clock;
};

inline Env &env()
{
    return Env::instance();
}

// The platform's unique-name generator: "_" and nine upper-case letters and digits, from the date and time;
// two calls in one run never return the same name.
QString uniqueName();
// A new unique name, left in `_xalias`; with "F" returns `_xtemppath` followed by the name (a temporary
// table's path), with any other letter the bare name (a cursor's name).
QString tempfile(QChar kind);

// What `init` cannot do in this layer: the data engine and the windows plug their work in at start-up.
// A hook left empty is skipped.
struct InitHooks
{
    std::function<void(bool everySession)> closeData; // closes tables and databases
    std::function<void()> serviceConsole;             // runs the service console (marker `sysinit.exe`)
    std::function<void()> checkActivityLog;           // opens, brings to layout or creates `sysqvlog`
    std::function<void()> loadKeyboardLayouts;        // 0/129 "!"
};
void setInitHooks(InitHooks hooks);

struct InitResult
{
    bool proceed = true; // false: the start-up ends the run (the message, if any, has been shown)
    QString message;
};

// Prepares (1 start-up, 2 per window, 3 the reduced start-up) or dismantles (0) the runtime. Other modes
// do nothing. Mode 1 shows its own messages through msgbox.
InitResult init(int mode);

} // namespace runtime
