#pragma once

#include "framework/stdforms.h"
#include "navigation/callerlookup.h"

#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;

namespace engine {
class Database;
}
namespace platform {
class CallerIdDevice;
}

namespace navigation {

// A function on the launcher: the window a hot spot opens and its rights cell in each layout (pad 0: the
// layout has no such hot spot).
struct HotSpot
{
    QString name;   // object name of the hot spot ("hot_ctm" …)
    QString window; // the window it opens
    QString caption;
    QString group; // the area of the picture it lies over
    int fullPad, fullBar;
    int consPad, consBar;
};
const QList<HotSpot> &hotSpots();

// The launcher (form set `funstga`): the picture window behind every other window of the main frame, from
// which the main functions open with the system menu's pad and bar after a rights test, with eight module
// buttons, the site's user buttons, the caller strip and the one-second caller-ID timer. `funcsga8x6` is the
// full layout's, `funcs8x6` the consignment layout's.
//
// Without its installation pictures (jpg/qv_csga.jpg, qv_csv60.jpg) the launcher shows its hot spots as
// labelled buttons grouped by area, so every function is reachable on any machine.
class funstga : public framework::stdforms
{
    Q_OBJECT
    Q_PROPERTY(QString pcmd1 MEMBER m_pcmd1)
    Q_PROPERTY(QString pcmd2 MEMBER m_pcmd2)
    Q_PROPERTY(QString pcmd3 MEMBER m_pcmd3)
    Q_PROPERTY(QString pcmd4 MEMBER m_pcmd4)
    Q_PROPERTY(QString pcmd5 MEMBER m_pcmd5)
    Q_PROPERTY(QString pcmd6 MEMBER m_pcmd6)
    Q_PROPERTY(QString pcmd7 MEMBER m_pcmd7)
    Q_PROPERTY(QString pcall1 READ pcall1)
    Q_PROPERTY(QString pcall2 READ pcall2)
    Q_PROPERTY(QString pcall3 READ pcall3)
    Q_PROPERTY(QString pcall4 READ pcall4)

public:
    explicit funstga(Layout layout, QWidget *parent = nullptr);
    ~funstga() override;

    Layout layout() const { return m_layout; }
    // The name the system opens it under ("funcsga8x6" / "funcs8x6").
    QString windowName() const;

    // The caller-ID box this launcher uses in mode "2" (not owned; set before opening). Null in mode "2":
    // the box counts as not connected.
    void setCallerIdDevice(platform::CallerIdDevice *device) { m_device = device; }
    // The database the caller look-ups read (default: the program's).
    void setDatabase(engine::Database *db) { m_db = db; }
    // The weekly backup; returns true when it copied (the program then ends). Empty: the information box.
    using Backup = std::function<bool()>;
    static void setBackup(Backup backup);

    // --- what the hot spots, buttons and timer do (their clicks call these) ---
    // The rights test of a hot spot, then the window: login off opens it without numbers; login on opens it
    // with (pad, bar) when the cell is empty or begins with "1", else "S 使用權限不足,不可使用此功能".
    void openFunction(const QString &window, int pad, int bar);
    void moduleClicked(int button);
    void userButtonClicked(int button);
    void callerStripClicked();
    void adjustClicked();
    void makerLogoClicked();
    // One tick of the caller-ID timer (runs nothing while an earlier tick still waits on a window).
    void tick();

    QString pcall(int line) const { return line >= 1 && line <= 4 ? m_pcall[size_t(line - 1)] : QString(); }
    QString pcall1() const { return m_pcall[0]; }
    QString pcall2() const { return m_pcall[1]; }
    QString pcall3() const { return m_pcall[2]; }
    QString pcall4() const { return m_pcall[3]; }
    QString pcmd(int n) const;

    QTimer *timer() const { return m_timer; }
    // Whether the timer was switched off for the run (the mode says so, or the box did not start).
    bool timerStopped() const { return m_timerStopped; }
    bool paused() const { return m_paused; }
    QFrame *callerStrip() const { return m_phonecall; }

protected:
    void load() override;
    void formInit() override;
    bool Init(const QVariantList &args) override;
    void unload() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void placeInFrame();
    void setPlacementSlots();
    void showCustomPictures();
    void pollBox();
    void pollHost();
    void showCaller(const Partner &p, const QString &number, bool open);
    void openCallerWindow(const Partner &p, const QString &number);
    engine::Database *database() const;
    void freeDevice();

    Layout m_layout;
    platform::CallerIdDevice *m_device = nullptr;
    engine::Database *m_db = nullptr;
    bool m_deviceLoaded = false; // box mode with a box: freed when the launcher goes
    bool m_deviceOpen = false;   // the box started
    bool m_timerStopped = false;
    bool m_inTick = false;
    bool m_paused = false;
    QString m_pcmd1, m_pcmd2, m_pcmd3, m_pcmd4, m_pcmd5, m_pcmd6, m_pcmd7;
    std::array<QString, 4> m_pcall;
    QTimer *m_timer = nullptr;
    QLabel *m_background = nullptr;
    QFrame *m_phonecall = nullptr;
    QLabel *m_number = nullptr; // Label2
    QLabel *m_name = nullptr;   // Label3
    QLabel *m_banner = nullptr;
    QLabel *m_logo = nullptr;
    QLabel *m_adjust = nullptr; // Image6
    QLabel *m_norvane = nullptr;
    std::array<QLabel *, 8> m_hover{};
};

// Registers the two launchers under their names (the program's device and database are used).
void registerLaunchers();

} // namespace navigation
