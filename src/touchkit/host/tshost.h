#pragma once

#include "engine/decimal.h"
#include "framework/savedelete.h"
#include "framework/stdforms.h"
#include "touchkit/host/hostvariables.h"

#include <QFrame>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace engine {
class ViewCursor;
}
namespace framework {
class fgetkey;
class getkey;
class scmdbtn;
class xbrowse;
} // namespace framework

class QGridLayout;
class QHBoxLayout;
class QVBoxLayout;

namespace touchkit {

class CustomerDisplayPort;
class TouchData;

// A tile container of the host's form: N tiles of one class named `prefix` + 1 … N (digits, no blanks) and, where
// it has one, the page-turn control `point1`. A fill reaches the tiles by these names only, without regard to case.
class TileContainer : public QFrame
{
    Q_OBJECT
public:
    using TileFactory = std::function<QWidget *(QWidget *parent)>;
    // Makes the N tiles (and point1 when `pointFactory` is given) in a grid of `columns` columns.
    TileContainer(const QString &name, const QString &prefix, int tiles, const TileFactory &tileFactory,
                  const TileFactory &pointFactory, int columns, QWidget *parent);

    QString prefix() const { return m_prefix; }
    int tileCount() const { return m_tiles; }
    // Tile n (1 … N) by its name; null when none has it.
    QWidget *tile(int n) const;
    template <typename T> T *tileAs(int n) const { return qobject_cast<T *>(tile(n)); }
    QWidget *point1() const;

private:
    QString m_prefix;
    int m_tiles = 0;
};

// The tile container of that name on the form (without regard to case); null when it has none.
TileContainer *findContainer(const QWidget &form, const QString &name);

// Whether every tile container on the form holds at least 2 tiles (the pages divide by N - 1); otherwise shows
// "W觸控區 〈name〉 的按鈕少於 2 個,無法分頁,請修改畫面" for the first that does not and is false. The touch
// hosts and the choice screens check their containers so before they open.
bool containersCanPage(const QWidget &form);

// A line the host's one line-append routine writes into the order's lines (opitem_v), with the order's keys: the
// header's imaxno + 1 as its key `pkno`, the next line number (one above the greatest of the order), the order group
// `bpkno` (0: a group of its own, the header's bmaxno + 1).
struct OrderLine
{
    QString goodno, goodname2, okind, tsmno, rem;
    int tskno = 0, tsgno = 0, bpkno = 0;
    engine::Decimal tradeqty = engine::Decimal::fromInt(1), saleprice, cost;
    // The dish order's fields: the base price (the unit price when not given), the choices and their texts and
    // extra prices, the second quantity of a combo item, the no-discount and no-service-charge flags, the promotion
    // mark.
    std::optional<engine::Decimal> saleprice2;
    engine::Decimal tradeqty2, oaddpri, paddpri;
    QString smemo, sizerem, omemo, orem, pmemo, pgrem, gnote15;
    int notdis = 0, nosmark = 0;
    // The retail goods tiles: a line number of the line's own (0: the next one), no order group at all (the
    // header's bmaxno untouched), and the further fields of the line, written after the others.
    int lineNo = 0;
    bool noGroup = false;
    std::vector<std::pair<QString, QVariant>> more;
};

// Every row of a view in turn, `visit` called on each with the pointer on it and its position, the pointer put back
// where it stood after: a walk by the pointer reads each row once, where reading by position counts from the first
// row each time.
void forEachRow(engine::ViewCursor &view, const std::function<void(int position)> &visit);

// Whether the demo hosts (tsorder and the choice screens) take the server road: settings position 88 of the first
// string is "1" (a position of its own, which the service console sets).
bool serverRoadSetting();

// The base of every touch host form set: the shared state of its screens as properties under their own names
// (set by the host and the tiles), the host variables with their defaults, the tile containers it places, the
// touch tables' queries and the one routine that appends an order line. The host keeps its order open as outp_v
// (the header) and opitem_v (its lines). A container of fewer than 2 tiles stops the opening with a message
// naming it: the pages divide by N - 1.
class tshost : public framework::stdforms
{
    Q_OBJECT
    Q_PROPERTY(bool psqlquery MEMBER psqlquery)
    Q_PROPERTY(int pmtotbtn MEMBER pmtotbtn)
    Q_PROPERTY(int pktotbtn MEMBER pktotbtn)
    Q_PROPERTY(int pgtotbtn MEMBER pgtotbtn)
    Q_PROPERTY(QString ptsmenuno MEMBER ptsmenuno)
    Q_PROPERTY(int ptskno MEMBER ptskno)
    Q_PROPERTY(int ptsgno MEMBER ptsgno)
    Q_PROPERTY(int ptsmpage MEMBER ptsmpage)
    Q_PROPERTY(int ptsmpagen MEMBER ptsmpagen)
    Q_PROPERTY(int ptskpage MEMBER ptskpage)
    Q_PROPERTY(int ptskpagen MEMBER ptskpagen)
    Q_PROPERTY(int ptsgpage MEMBER ptsgpage)
    Q_PROPERTY(int ptsgpagen MEMBER ptsgpagen)
    Q_PROPERTY(int pdispport MEMBER pdispport)
public:
    explicit tshost(const QString &formSetName, QWidget *parent = nullptr);
    ~tshost() override;

    // The server road switch: false the local touch tables, true the database server's connection in
    // `_xconnectionid` (TouchData's two roads); data() hands it to every query. The demo hosts set it from the
    // settings (serverRoadSetting), any other host as it keeps its touch data.
    bool psqlquery = false;
    // N of menuctn, kindctn, goodctn.
    int pmtotbtn = 9, pktotbtn = 9, pgtotbtn = 9;
    // The current menu book, kind and dish.
    QString ptsmenuno;
    int ptskno = 0, ptsgno = 0;
    // Page counts and current pages of the three containers.
    int ptsmpage = 0, ptsmpagen = 1, ptskpage = 0, ptskpagen = 1, ptsgpage = 0, ptsgpagen = 1;

    HostVariables vars;

    // The port number of the text display `qvmscom`, and the port the numeric display `qvmscom2` is set up on by
    // the host form (0: none). The host opens qvmscom2 when it opens and keeps it open; qvmscom is opened and
    // closed by each write.
    int pdispport = 1;
    int qvmscom2Port = 0;
    CustomerDisplayPort &qvmscom();
    // Null when the host has no numeric display.
    CustomerDisplayPort *qvmscom2() const { return m_qvmscom2.get(); }

    // The touch tables' queries, on the road psqlquery says at the moment of the call.
    TouchData &data();
    // The container of that name on the form (menuctn, kindctn, goodctn …); null when the host has none.
    TileContainer *container(const QString &name) const;

    // The one line-append routine: appends `line` to opitem_v under the current header of outp_v. A line numbered
    // above 999 is refused with a message before anything is written; a value that does not fit its field refuses
    // the line with the field's name, the row dropped. False when refused.
    bool appendLine(const OrderLine &line);

    // The most lines an order holds (line_no N(5,1)).
    static constexpr int kMaxLines = 999;
    // Whether an order of `count` lines whose highest line number is `highest` fits; otherwise the message of a
    // full order and false.
    static bool linesFit(qint64 count, qint64 highest);

    // The order of a demo host, shared by the hosts: New starts an order numbered one above the greatest with the
    // working date and the customer; Save writes the header (its customer again) and its lines through
    // framework::saveDocument in one transaction, a refusal shown ("S存檔不成功!請檢查及重新輸入!(code)") with every
    // entry kept; Undo gives the entries up. False when refused. `hooks` write what else belongs to the save (a
    // table's row) in the same transaction.
    bool orderNew(const QString &customer);
    bool orderSave(const QString &customer, const framework::SaveHooks &hooks = {});
    void orderUndo();

protected:
    // The order side's pieces, laid out alike on every demo host (host/orderside.cpp): the customer box fgetkey2, the
    // line grid xbrowse1 over opitem_v, a total box (read-only unless `typed`), the text boxes stextbox<n> with their
    // captions two to a row from `firstRow`, a command button.
    framework::fgetkey *addCustomerBox(QVBoxLayout *order);
    framework::xbrowse *addOrderGrid(QVBoxLayout *order);
    framework::getkey *addOrderBox(QGridLayout *boxes, const QString &name, const QString &caption, int row, int column,
                                   bool typed = false);
    void addOrderTexts(QGridLayout *boxes, std::initializer_list<std::pair<int, const char16_t *>> shown, int firstRow);
    framework::scmdbtn *addOrderButton(QHBoxLayout *buttons, const QString &name, const QString &caption,
                                       const std::function<void()> &work);
    // Opens TOUTP_V as outp_v (row buffering, paged by key) and TOPITEM_V as opitem_v (table buffering, whole); from
    // load().
    void useOrderViews();
    // Shows the latest order with its lines; from Init.
    bool showLatestOrder();
    // Places a container of N tiles; call from the constructor.
    TileContainer *addContainer(const QString &name, const QString &prefix, int tiles,
                                const TileContainer::TileFactory &tileFactory,
                                const TileContainer::TileFactory &pointFactory, int columns);
    // Refuses the opening when a container holds fewer than 2 tiles; opens qvmscom2 (a port that does not open
    // sends nothing, without a message).
    bool Init(const QVariantList &args) override;
    void unload() override;

private:
    std::unique_ptr<TouchData> m_data;
    std::unique_ptr<CustomerDisplayPort> m_qvmscom, m_qvmscom2;
};

} // namespace touchkit
