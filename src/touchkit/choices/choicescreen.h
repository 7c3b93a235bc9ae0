#pragma once

#include "framework/stdforms.h"
#include "touchkit/choices/choicememo.h"
#include "touchkit/host/hostvariables.h"
#include "touchkit/tables/touchdata.h"

#include <memory>
#include <optional>

namespace framework {
class scmdbtn;
class stextbox;
} // namespace framework

namespace touchkit {

class TileContainer;

// The tile counts of a choice screen's rows (each at least 2: the pages divide by N - 1).
struct ChoiceRows
{
    int sizes = 5, sets = 5, items = 10;
};

// The base of the choice screens `tsbomadd1` (sizes and seasonings) and `tsbomadd2` (combo groups) and their mobile
// forms: the rows as tile containers of the form, the screen's properties under their own names, the host
// variables of the look, the text boxes stextbox1 … stextbox4 and the choice state the dish tile handed in. Opened
// modally with (top, left, kind, dish, menu book, mode[, seasoning source][, ChoiceState]); it fills the size row,
// the first page of the set or group row and opens the first set or group. Confirm (確定) hands the state back as
// the reply; cancel (取消) and the close box reply nothing.
class ChoiceScreen : public framework::stdforms
{
    Q_OBJECT
    Q_PROPERTY(QString ptsmenuno MEMBER ptsmenuno)
    Q_PROPERTY(int ptskno MEMBER ptskno)
    Q_PROPERTY(int ptsgno MEMBER ptsgno)
    Q_PROPERTY(QString podatatype MEMBER podatatype)
    Q_PROPERTY(bool psqlquery MEMBER psqlquery)
    Q_PROPERTY(int pmtotbtns MEMBER pmtotbtns)
    Q_PROPERTY(int pmtotbtno MEMBER pmtotbtno)
    Q_PROPERTY(int pmtotbtnoi MEMBER pmtotbtnoi)
    Q_PROPERTY(int pmtotbtnp MEMBER pmtotbtnp)
    Q_PROPERTY(int pmtotbtnpi MEMBER pmtotbtnpi)
    Q_PROPERTY(QString ptsgsno MEMBER ptsgsno)
    Q_PROPERTY(qint64 ptsgxno MEMBER ptsgxno)
    Q_PROPERTY(int ptsmpageo MEMBER ptsmpageo)
    Q_PROPERTY(int ptsmpageon MEMBER ptsmpageon)
    Q_PROPERTY(int ptsmpageoi MEMBER ptsmpageoi)
    Q_PROPERTY(int ptsmpageoin MEMBER ptsmpageoin)
    Q_PROPERTY(int ptsmpagep MEMBER ptsmpagep)
    Q_PROPERTY(int ptsmpagepn MEMBER ptsmpagepn)
    Q_PROPERTY(int ptsmpagepi MEMBER ptsmpagepi)
    Q_PROPERTY(int ptsmpagepin MEMBER ptsmpagepin)
public:
    ChoiceKind kind() const { return m_kind; }
    // A mobile station's screen: placed at 0, 0, its quantity keypad the mobile one.
    bool isMobile() const { return m_mobile; }
    ChoiceDish dish() const { return {ptsmenuno, ptskno, ptsgno, podatatype}; }
    TouchData &data();
    TileContainer *container(const QString &name) const;
    framework::stextbox *textBox(int n) const;
    framework::scmdbtn *okButton() const { return m_ok; }
    framework::scmdbtn *cancelButton() const { return m_cancel; }

    // Shows the state's texts and prices in the text boxes.
    void showState();
    void confirm();
    void cancel();

    QString ptsmenuno;
    int ptskno = 0, ptsgno = 0;
    QString podatatype = QStringLiteral("0");
    bool psqlquery = false;
    int pmtotbtns = 0, pmtotbtno = 0, pmtotbtnoi = 0, pmtotbtnp = 0, pmtotbtnpi = 0;
    QString ptsgsno;
    qint64 ptsgxno = 0;
    int ptsmpageo = 0, ptsmpageon = 1, ptsmpageoi = 0, ptsmpageoin = 1;
    int ptsmpagep = 0, ptsmpagepn = 1, ptsmpagepi = 0, ptsmpagepin = 1;

    HostVariables vars;
    ChoiceState state;

protected:
    ChoiceScreen(const QString &formSetName, ChoiceKind kind, const ChoiceRows &rows, bool mobile, QWidget *parent);
    bool Init(const QVariantList &args) override;

private:
    ChoiceKind m_kind;
    bool m_mobile;
    std::unique_ptr<TouchData> m_data;
    framework::scmdbtn *m_ok = nullptr;
    framework::scmdbtn *m_cancel = nullptr;
};

// `tsbomadd1` (`mtsbomadd1` on a mobile station): the size row `menuctn` (gbtns), the seasoning-set row `menuctno`
// (gbtno) and the seasoning item row `menuctnoi` (gbtnoi); stextbox1 the size, 3 its price, 2 the seasonings, 4
// their extra price.
class tsbomadd1 : public ChoiceScreen
{
    Q_OBJECT
public:
    explicit tsbomadd1(bool mobile = false, const ChoiceRows &rows = {}, QWidget *parent = nullptr);
};

// `tsbomadd2` (`mtsbomadd2`): the combo-group row `menuctnp` (gbtnp) and the combo item row `menuctnpi` (gbtnpi);
// stextbox1 the combo items, 3 the combo's extra price.
class tsbomadd2 : public ChoiceScreen
{
    Q_OBJECT
public:
    explicit tsbomadd2(bool mobile = false, const ChoiceRows &rows = {}, QWidget *parent = nullptr);
};

// How the dish tile opens a choice screen by its registered name: top and left (113, 447; 0, 0 on a mobile
// station), the dish (kind, dish, book; the seasoning source for tsbomadd1), the mode 1 and the state it starts
// from. The state as the diner confirmed it; nullopt when cancelled or when the screen could not open.
struct ChoiceScreenCall
{
    int top = 113, left = 447;
    ChoiceDish dish;
    int mode = 1;
};
std::optional<ChoiceState> callChoiceScreen(const QString &name, const ChoiceScreenCall &call, const ChoiceState &start,
                                            framework::stdforms *opener);

} // namespace touchkit
