#include "navigation/funstga.h"

#include "engine/session.h"
#include "framework/mainframe.h"
#include "framework/programeditor.h"
#include "framework/versview.h"
#include "navigation/menus.h"
#include "platform/callerid.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/rights.h"
#include "runtime/settings.h"
#include "script/scripthost.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace navigation {

namespace {

funstga::Backup &backupProcedure()
{
    static funstga::Backup backup;
    return backup;
}

QString jpg(const QString &file)
{
    return QDir(runtime::env().programFolder()).filePath(u"jpg/"_s + file);
}

// A file of the program folder by name in any letter case (installations copied from other systems keep
// their upper-case names).
bool programFileExists(const QString &name)
{
    return framework::existsIgnoringCase(runtime::env().programFolder(), name);
}

struct ModuleButton
{
    const char16_t *caption;
};
const ModuleButton kModules[8] = {{u"啟動"}, {u"客服"}, {u"待辦"}, {u"郵件"},
                                  {u"簡訊"}, {u"來電"}, {u"備份"}, {u"結束"}};

// The pop-up hot spots of the full layout, with the area they lie over.
struct PopupSpot
{
    const char16_t *menu;
    const char16_t *caption;
    const char16_t *group;
};
const PopupSpot kPopupSpots[] = {{u"sgsubmenu", u"自動分錄轉帳", u"會計"},
                                 {u"gasubmenu", u"傳票管理系統", u"會計"},
                                 {u"gamenu", u"財務報表列印", u"會計"}};

} // namespace

const QList<HotSpot> &hotSpots()
{
    static const QList<HotSpot> spots = {
        {u"hot_prepo"_s, u"prepo"_s, u"廠商請購"_s, u"進貨"_s, 1, 1, 1, 1},
        {u"hot_input"_s, u"input"_s, u"進貨資料"_s, u"進貨"_s, 1, 2, 1, 2},
        {u"hot_inpback"_s, u"inpback"_s, u"進貨退出"_s, u"進貨"_s, 1, 3, 1, 3},
        {u"hot_pdayia"_s, u"pdayia"_s, u"期間進貨明細"_s, u"進貨"_s, 1, 5, 1, 5},
        {u"hot_cabinet"_s, u"cabinet"_s, u"寄售上櫃"_s, u"寄售"_s, 2, 1, 2, 1},
        {u"hot_upob"_s, u"upob"_s, u"寄櫃退貨"_s, u"寄售"_s, 2, 2, 2, 2},
        {u"hot_upoi"_s, u"upoi"_s, u"寄售銷貨"_s, u"寄售"_s, 2, 3, 2, 3},
        {u"hot_pctmqty"_s, u"pctmqty"_s, u"客戶寄售庫存"_s, u"寄售"_s, 2, 4, 2, 4},
        {u"hot_pdaycb"_s, u"pdaycb"_s, u"寄售上櫃明細"_s, u"寄售"_s, 2, 6, 2, 6},
        {u"hot_pdayub"_s, u"pdayub"_s, u"寄櫃退貨明細"_s, u"寄售"_s, 2, 7, 2, 7},
        {u"hot_pdayupoi"_s, u"pdayupoi"_s, u"寄售銷貨明細"_s, u"寄售"_s, 2, 8, 2, 8},
        {u"hot_pdayupoi_2"_s, u"pdayupoi"_s, u"寄售銷貨報表"_s, u"業績"_s, 2, 8, 2, 8},
        {u"hot_psupde"_s, u"psupde"_s, u"應付對帳明細"_s, u"應付"_s, 3, 1, 3, 1},
        {u"hot_psupde3"_s, u"psupde3"_s, u"應付對帳總計"_s, u"應付"_s, 3, 2, 3, 2},
        {u"hot_cashout"_s, u"cashout"_s, u"應付沖帳"_s, u"應付"_s, 3, 4, 3, 4},
        {u"hot_pdaysis"_s, u"pdaysis"_s, u"期間付款沖帳"_s, u"應付"_s, 3, 5, 3, 5},
        {u"hot_pgqty"_s, u"pgqty"_s, u"貨品庫存"_s, u"庫存"_s, 4, 1, 5, 1},
        {u"hot_pdgqty"_s, u"pdgqty"_s, u"分倉庫存"_s, u"庫存"_s, 4, 2, 5, 2},
        {u"hot_pgio"_s, u"pgio"_s, u"貨品進出"_s, u"庫存"_s, 4, 5, 5, 5},
        {u"hot_ctm"_s, u"ctm"_s, u"客戶資料"_s, u"基本資料"_s, 5, 1, 5, 1},
        {u"hot_sup"_s, u"sup"_s, u"廠商資料"_s, u"基本資料"_s, 5, 2, 5, 2},
        {u"hot_goods"_s, u"goods"_s, u"貨品資料"_s, u"基本資料"_s, 5, 3, 5, 3},
        {u"hot_curtype"_s, u"curtype"_s, u"幣別資料"_s, u"基本資料"_s, 5, 5, 5, 5},
        {u"hot_sales"_s, u"sales"_s, u"業務資料"_s, u"基本資料"_s, 5, 6, 5, 6},
        {u"hot_stock"_s, u"stock"_s, u"庫別資料"_s, u"基本資料"_s, 5, 7, 5, 7},
        {u"hot_plabelg2"_s, u"plabelg2"_s, u"條碼列印"_s, u"基本資料"_s, 6, 1, 6, 1},
        {u"hot_psalesupoi"_s, u"psalesupoi"_s, u"寄售業績"_s, u"業績"_s, 7, 1, 7, 1},
        {u"hot_pinptot"_s, u"pinptot"_s, u"廠商進貨總計"_s, u"業績"_s, 8, 2, 8, 2},
        {u"hot_items"_s, u"items"_s, u"會計科目"_s, u"會計"_s, 12, 1, 0, 0},
        {u"hot_trans"_s, u"trans"_s, u"期末結轉"_s, u"會計"_s, 13, 1, 0, 0},
        {u"hot_ctmgck"_s, u"ctmgck"_s, u"寄售盤點"_s, QString(), 14, 42, 9, 35},
    };
    return spots;
}

void funstga::setBackup(Backup backup)
{
    backupProcedure() = std::move(backup);
}

funstga::funstga(Layout layout, QWidget *parent) : stdforms(u"funstga"_s, parent), m_layout(layout)
{
    setCaption(QString());
    setPsetbackcolor(1);
    buildControls();
}

funstga::~funstga()
{
    freeDevice();
}

QString funstga::windowName() const
{
    return m_layout == Layout::Full ? u"funcsga8x6"_s : u"funcs8x6"_s;
}

QString funstga::pcmd(int n) const
{
    const QString *cmds[] = {&m_pcmd1, &m_pcmd2, &m_pcmd3, &m_pcmd4, &m_pcmd5, &m_pcmd6, &m_pcmd7};
    return n >= 1 && n <= 7 ? *cmds[n - 1] : QString();
}

engine::Database *funstga::database() const
{
    return m_db ? m_db : framework::currentDatabase();
}

void funstga::buildControls()
{
    auto *outer = new QVBoxLayout(this);
    const bool full = m_layout == Layout::Full;

    // The function areas, each with the hot spots that lie over it.
    auto *areas = new QGridLayout;
    QMap<QString, QGroupBox *> groups;
    const QStringList order = {u"進貨"_s, u"寄售"_s, u"應付"_s, u"庫存"_s, u"基本資料"_s, u"業績"_s, u"會計"_s};
    int column = 0;
    for (const QString &g : order) {
        if (!full && g == u"會計"_s)
            continue;
        auto *box = new QGroupBox(g, this);
        box->setObjectName(u"area_"_s + g);
        new QVBoxLayout(box);
        groups.insert(g, box);
        areas->addWidget(box, 0, column++);
    }
    const QCursor hand =
        QFile::exists(jpg(u"harrow.cur"_s)) ? QCursor(QPixmap(jpg(u"harrow.cur"_s))) : QCursor(Qt::PointingHandCursor);
    const auto spotButton = [&](const QString &name, const QString &caption, QWidget *parent) {
        auto *b = new QToolButton(parent);
        b->setObjectName(name);
        b->setText(caption);
        b->setAutoRaise(true);
        b->setCursor(hand);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        return b;
    };

    auto *countPanel = new QFrame(this);
    countPanel->setObjectName(u"countpanel"_s);
    countPanel->setFrameShape(QFrame::StyledPanel);
    auto *countLayout = new QHBoxLayout(countPanel);
    if (QFile::exists(jpg(u"qv_csg.jpg"_s))) {
        auto *pic = new QLabel(countPanel);
        pic->setPixmap(QPixmap(jpg(u"qv_csg.jpg"_s)));
        countLayout->addWidget(pic);
    }

    for (const HotSpot &h : hotSpots()) {
        const int pad = full ? h.fullPad : h.consPad;
        const int bar = full ? h.fullBar : h.consBar;
        if (pad == 0)
            continue;
        QWidget *parent = h.group.isEmpty() ? static_cast<QWidget *>(countPanel) : groups.value(h.group);
        QToolButton *b = spotButton(h.name, h.caption, parent);
        parent->layout()->addWidget(b);
        const QString window = h.window;
        connect(b, &QToolButton::clicked, this, [this, window, pad, bar] { openFunction(window, pad, bar); });
    }
    if (full) {
        for (const PopupSpot &p : kPopupSpots) {
            const QString menu = QString::fromUtf16(p.menu);
            QGroupBox *box = groups.value(QString::fromUtf16(p.group));
            QToolButton *b = spotButton(u"hot_"_s + menu, QString::fromUtf16(p.caption), box);
            box->layout()->addWidget(b);
            connect(b, &QToolButton::clicked, this, [this, menu] {
                if (const MenuDef *def = menuDef(menu))
                    buildPopup(*def, this)->popup(QCursor::pos());
            });
        }
    }
    outer->addLayout(areas);

    // The module buttons, each with its hover picture.
    auto *modules = new QHBoxLayout;
    for (int i = 0; i < 8; ++i) {
        auto *cell = new QVBoxLayout;
        auto *hover = new QLabel(this);
        hover->setObjectName(u"qv_img%1"_s.arg(i + 1, 2, 10, QChar(u'0')));
        const QString picture = jpg(u"qv_img%1.jpg"_s.arg(i + 1, 2, 10, QChar(u'0')));
        if (QFile::exists(picture))
            hover->setPixmap(QPixmap(picture));
        hover->hide();
        m_hover[size_t(i)] = hover;
        auto *b = new QToolButton(this);
        b->setObjectName(u"module%1"_s.arg(i + 1));
        b->setText(QString::fromUtf16(kModules[i].caption));
        b->setAutoRaise(true);
        b->setCursor(Qt::PointingHandCursor);
        b->installEventFilter(this);
        connect(b, &QToolButton::clicked, this, [this, i] { moduleClicked(i + 1); });
        cell->addWidget(hover);
        cell->addWidget(b);
        modules->addLayout(cell);
    }
    modules->addWidget(countPanel);
    outer->addLayout(modules);

    // The site's user buttons, hidden until the adjustment program shows them.
    auto *user = new QHBoxLayout;
    const int userButtons = full ? 11 : 7;
    for (int i = 1; i <= userButtons; ++i) {
        auto *b = new QPushButton(u"Command1"_s, this);
        b->setObjectName(u"mainscrudf%1"_s.arg(i));
        b->hide();
        connect(b, &QPushButton::clicked, this, [this, i] { userButtonClicked(i); });
        user->addWidget(b);
    }
    outer->addLayout(user);

    // The caller strip and the pictures of the site and the maker.
    auto *bottom = new QHBoxLayout;
    m_phonecall = new QFrame(this);
    m_phonecall->setObjectName(u"phonecall"_s);
    m_phonecall->setFrameShape(QFrame::StyledPanel);
    m_phonecall->setCursor(hand);
    m_phonecall->installEventFilter(this);
    auto *strip = new QHBoxLayout(m_phonecall);
    auto *label1 = new QLabel(u"來電:"_s, m_phonecall);
    label1->setObjectName(u"Label1"_s);
    m_number = new QLabel(m_phonecall);
    m_number->setObjectName(u"Label2"_s);
    m_name = new QLabel(m_phonecall);
    m_name->setObjectName(u"Label3"_s);
    strip->addWidget(label1);
    strip->addWidget(m_number);
    strip->addWidget(m_name);
    m_phonecall->hide();
    bottom->addWidget(m_phonecall);
    bottom->addStretch();

    m_banner = new QLabel(this);
    m_banner->setObjectName(u"banner"_s);
    m_banner->hide();
    m_logo = new QLabel(this);
    m_logo->setObjectName(u"logo"_s);
    m_logo->hide();
    m_adjust = new QLabel(this);
    m_adjust->setObjectName(u"Image6"_s);
    m_adjust->setToolTip(u"調整劃面"_s);
    m_adjust->setPixmap(QPixmap(jpg(u"qvadjust.bmp"_s)));
    if (m_adjust->pixmap().isNull())
        m_adjust->setText(u"調整"_s);
    m_adjust->installEventFilter(this);
    m_adjust->hide();
    m_norvane = new QLabel(this);
    m_norvane->setObjectName(u"norvane"_s);
    m_norvane->setPixmap(QPixmap(jpg(u"norvane.gif"_s)));
    if (m_norvane->pixmap().isNull())
        m_norvane->setText(framework::ProductInfo::maker());
    m_norvane->setCursor(Qt::PointingHandCursor);
    m_norvane->installEventFilter(this);
    auto *version = new QLabel(this);
    version->setObjectName(u"verlabel"_s);
    for (QWidget *w :
         {static_cast<QWidget *>(m_banner), static_cast<QWidget *>(m_logo), static_cast<QWidget *>(m_adjust),
          static_cast<QWidget *>(m_norvane), static_cast<QWidget *>(version)})
        bottom->addWidget(w);
    outer->addLayout(bottom);

    m_timer = new QTimer(this);
    m_timer->setObjectName(u"Timer1"_s);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &funstga::tick);
}

// --- opening ----------------------------------------------------------------------------------------------

void funstga::load()
{
    runtime::env()._xcallids.fill(0);
    if (runtime::getNmark(u'5', 1, 1) != u"2"_s)
        return;
    // In box mode the box is released at the end of the run, also when it did not start.
    m_deviceLoaded = m_device != nullptr;
    QWidget *active = framework::MainFrame::instance();
    const int result = m_device ? m_device->AD101_InitDevice(active ? quintptr(active->effectiveWinId()) : 0) : 0;
    if (result != 1) {
        runtime::msgbox(u"W來電顯示設備未正確連接,無法啟動來電精靈功能"_s);
        m_timerStopped = true;
        return;
    }
    m_deviceOpen = true;
    m_device->AD101_GetDevice();
}

void funstga::formInit()
{
    stdforms::formInit();
    m_adjust->setVisible(programFileExists(u"sysinit.set"_s));
    findChild<QLabel *>(u"verlabel"_s)->setText(u"Ver "_s + runtime::env()._xverno);
    const QString background = jpg(m_layout == Layout::Full ? u"qv_csga.jpg"_s : u"qv_csv60.jpg"_s);
    if (QFile::exists(background)) {
        QPalette p = palette();
        p.setBrush(QPalette::Window, QPixmap(background));
        setPalette(p);
        setAutoFillBackground(true);
    }
    showCustomPictures();
}

void funstga::showCustomPictures()
{
    if (runtime::getmark(115, 1) != u"1"_s) {
        m_banner->hide();
        m_logo->hide();
        return;
    }
    QString folder = runtime::getNmark(u'0', 1, 40).trimmed();
    folder = QDir::fromNativeSeparators(folder);
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    // A folder that is not absolute is the program folder's.
    const auto place = [&](const QString &file) {
        const QString path = folder + file;
        return QDir::isAbsolutePath(path) ? path : QDir(runtime::env().programFolder()).filePath(path);
    };
    const QString banner = place(runtime::getNmark(u'0', 41, 10).trimmed());
    m_banner->setPixmap(QPixmap(banner));
    m_banner->show();
    const QString logo = place(runtime::getNmark(u'0', 51, 10).trimmed());
    const bool logoThere = QFileInfo(logo).isFile();
    if (logoThere)
        m_logo->setPixmap(QPixmap(logo));
    m_logo->setVisible(logoThere);
}

bool funstga::Init(const QVariantList &args)
{
    if (!stdforms::Init(args))
        return false;
    placeInFrame();
    setPlacementSlots();
    const QString mode = runtime::getNmark(u'5', 1, 1);
    if (!callerTimerRuns(m_layout, mode))
        m_timerStopped = true;
    if (!m_timerStopped)
        m_timer->start();
    return true;
}

void funstga::placeInFrame()
{
    framework::MainFrame *frame = framework::MainFrame::instance();
    QWidget *area = frame && frame->mdiArea() ? frame->mdiArea()->viewport() : nullptr;
    if (area && parentWidget() != area) {
        // A child of the work area, not a sub-window: it stays below every window and cannot be closed.
        setParent(area);
        area->installEventFilter(this);
    }
    adjustSize();
    if (!area)
        return;
    if (m_layout == Layout::Consignment) {
        setGeometry(area->rect());
    } else {
        const QSize s = sizeHint().boundedTo(area->size());
        setGeometry(qMax(0, (area->width() - s.width()) / 2), 0, s.width(), s.height());
    }
    lower();
}

void funstga::setPlacementSlots()
{
    runtime::Env &e = runtime::env();
    const QFontMetrics fm(font());
    const double left = double(x()) / qMax(1, fm.averageCharWidth());
    // The slots are whole character cells: the fractions of the offsets round to the nearest cell.
    e._xtop1 = 0;
    e._xleft1 = qRound(left);
    e._xtop2 = qRound(3.75);
    e._xleft2 = qRound(left + (m_layout == Layout::Full ? 0.8 : 0.5));
    e._xtop3 = qRound(4.80);
    e._xleft3 = qRound(left + 10.63);
    e._xtop4 = 10;
    e._xleft4 = e._xleft1;
}

void funstga::unload()
{
    m_timer->stop();
    freeDevice();
}

void funstga::freeDevice()
{
    if (m_deviceLoaded && m_device)
        m_device->AD101_FreeDevice();
    m_deviceLoaded = false;
    m_deviceOpen = false;
}

bool funstga::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        placeInFrame();
        return false;
    }
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == m_phonecall) {
            callerStripClicked();
            return true;
        }
        if (watched == m_adjust) {
            adjustClicked();
            return true;
        }
        if (watched == m_norvane) {
            makerLogoClicked();
            return true;
        }
    }
    // The hover picture of a module button follows the mouse (also shown while a button is pressed on it).
    const QString name = watched->objectName();
    if (name.startsWith(u"module"_s)) {
        const int i = name.mid(6).toInt() - 1;
        if (i >= 0 && i < 8) {
            if (event->type() == QEvent::Enter || event->type() == QEvent::MouseButtonPress)
                m_hover[size_t(i)]->show();
            else if (event->type() == QEvent::Leave)
                m_hover[size_t(i)]->hide();
        }
    }
    return stdforms::eventFilter(watched, event);
}

// --- clicks -----------------------------------------------------------------------------------------------

void funstga::openFunction(const QString &window, int pad, int bar)
{
    if (!runtime::loginOn()) {
        framework::openWindowNamed(window);
        return;
    }
    const QString cell = runtime::env().ur(pad, bar);
    if (!cell.isEmpty() && !cell.startsWith(u'1')) {
        runtime::msgbox(u"S 使用權限不足,不可使用此功能"_s);
        return;
    }
    framework::openWindowNamed(window, {pad, bar});
}

void funstga::moduleClicked(int button)
{
    switch (button) {
    case 1:
        framework::openWindowNamed(u"versview"_s, {7, 13});
        break;
    case 3:
        framework::openWindowNamed(u"wkregistry"_s);
        break;
    case 4:
        // The single mail window reads the partner from its opener's session: none from here.
        if (engine::DataSession *s = session())
            for (const char16_t *v : {u"cTtype", u"cTno", u"cTname", u"cEmail"})
                s->setVariable(QString::fromUtf16(v), QString());
        framework::openWindowNamed(u"addmail"_s, {}, framework::WindowModality::AsRegistered, this);
        break;
    case 5:
        framework::openWindowNamed(u"addmsg2"_s, {QString()});
        break;
    case 6:
        if (runtime::getNmark(u'5', 1, 1) >= u"1"_s)
            framework::openWindowNamed(u"registry"_s);
        else
            runtime::msgbox(u"S 請選購或啟動來電精靈"_s);
        break;
    case 7:
        if (!backupProcedure()) {
            runtime::msgbox(framework::missingWindowText());
        } else if (backupProcedure()()) {
            if (framework::MainFrame *frame = framework::MainFrame::instance())
                frame->exitProgram();
        }
        break;
    case 8:
        if (framework::MainFrame *frame = framework::MainFrame::instance())
            frame->exitProgram(); // releases the launcher, which frees the box
        break;
    default:
        break; // "客服" only shows its picture
    }
}

void funstga::userButtonClicked(int button)
{
    // Buttons 8 to 11 run the seventh command: the launcher has seven command texts.
    const QString command = pcmd(qMin(button, 7)).trimmed();
    if (!scriptHost()->run(command, u"funstga.mainscrudf%1"_s.arg(button)))
        runtime::msgbox(u"W程式檔"_s + command + u"未建立,請先建立!"_s);
}

void funstga::callerStripClicked()
{
    const QString number = m_number->text().trimmed();
    if (number.isEmpty())
        return;
    engine::Database *db = database();
    const Partner p = db ? findCaller(*db, number) : Partner();
    openCallerWindow(p, number);
}

void funstga::openCallerWindow(const Partner &p, const QString &number)
{
    switch (p.kind) {
    case Partner::Customer:
        framework::openWindowNamed(u"ctm"_s, {3, 1, p.code}, framework::WindowModality::Modal);
        break;
    case Partner::Supplier:
        framework::openWindowNamed(u"sup"_s, {3, 3, p.code}, framework::WindowModality::Modal);
        break;
    case Partner::Unknown:
        framework::openWindowNamed(u"tunknow"_s, {number}, framework::WindowModality::Modal);
        break;
    }
}

void funstga::adjustClicked()
{
    const QString folder = QDir(runtime::env().programFolder()).filePath(u"prg"_s);
    const QString file = script::ScriptHost::findProgram(folder, adjustmentProgramName());
    const QString shown = file.isEmpty() ? QDir(folder).filePath(adjustmentProgramName() + u".js"_s) : file;
    if (file.isEmpty()) {
        runtime::msgbox(u"S欄位名稱及程式調整檔("_s + shown + u"),不存在"_s);
        return;
    }
    framework::editProgram(file);
    runtime::msgbox(u"S按確定編譯程式"_s + shown);
    if (framework::compileProgram(file, shown))
        runtime::msgbox(u"W程式"_s + shown + u"編寫錯誤,請修正"_s);
}

void funstga::makerLogoClicked()
{
    // A neutral installation, or a build that names no maker site, has nothing to open.
    if (programFileExists(u"odm.ini"_s) || framework::ProductInfo::webAddress().isEmpty())
        return;
    if (!framework::versview::openUrl(QUrl(framework::ProductInfo::webAddress())))
        runtime::msgbox(u"W網路無法連接或網路未設定完成,請洽硬體管理人員"_s);
}

void registerLaunchers()
{
    framework::registerWindow(u"funcsga8x6"_s, [] { return new funstga(Layout::Full); });
    framework::registerWindow(u"funcs8x6"_s, [] { return new funstga(Layout::Consignment); });
}

} // namespace navigation
