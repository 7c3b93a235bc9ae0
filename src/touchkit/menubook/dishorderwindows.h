#pragma once

#include "framework/stdforms.h"
#include "touchkit/menubook/dishorder.h"
#include "touchkit/promotions/promotionpass.h"

#include <QVariant>

#include <optional>
#include <vector>

class QCheckBox;
class QLabel;

namespace framework {
class scmdbtn;
class stextbox;
} // namespace framework

namespace touchkit {

// `getitemg`, the add-on picker of a quantity promotion, opened modally with the offer (a map under the dish order's
// names: lcMgoodname2, lcRet_goodname, lnPromprice … lnMaxqty). The guest types the quantity into `text1` (1 to
// start) and takes the add-on by "確定(&O)" or Enter: a quantity from 1 up to the most that may be given, any other
// refused with a message and the picker stays. "取消(&C)", Esc and the close box take nothing. The reply is
// `lnRet_gqty` and `lnRet_ok` (replyOf / answerOf).
class getitemg : public framework::stdforms
{
    Q_OBJECT
public:
    explicit getitemg(QWidget *parent = nullptr);
    framework::stextbox *text1() const { return m_qty; }
    QLabel *offerText() const { return m_offer; }
    bool confirm();
    void cancel();

    static QVariantMap argumentOf(const promotions::AddOnOffer &offer);
    static QString replyOf(const promotions::AddOnAnswer &answer);
    // What a reply says; nothing taken (lnRet_ok 0, lnRet_gqty 1) for an empty or unreadable one.
    static promotions::AddOnAnswer answerOf(const std::optional<QString> &reply);

protected:
    bool Init(const QVariantList &args) override;

private:
    engine::Decimal m_most;
    QLabel *m_offer;
    framework::stextbox *m_qty;
};

// `gettsmenui2`, the companion picker of a companion promotion, opened modally with the rows of the promotion (a list
// of maps: goodname2, promprice, selqty, chkmark). Each row is a check box `chkmark`n (its name and price; a touch
// or Space ticks it) and its quantity box `selqty`n, preset to the row's quantity. "確定(&O)" hands back every row's
// chkmark and selqty; a ticked row's quantity must be a number above 0 (else a message and the picker stays);
// "取消(&C)", Esc and the close box pick nothing.
class gettsmenui2 : public framework::stdforms
{
    Q_OBJECT
public:
    explicit gettsmenui2(QWidget *parent = nullptr);
    QCheckBox *chkmark(int n) const;
    framework::stextbox *selqty(int n) const;
    bool confirm();
    void cancel();

    static QVariantList argumentOf(const std::vector<promotions::CompanionRow> &rows);
    // The reply's chkmark and selqty put on `rows` (an empty reply: none ticked).
    static void answerInto(const std::optional<QString> &reply, std::vector<promotions::CompanionRow> &rows);

protected:
    bool Init(const QVariantList &args) override;

private:
    QWidget *m_rows;
    int m_count = 0;
};

// The program's screens and pickers of a dish order: the registered windows opened through framework::callDialog,
// the host their opener.
class DialogPickers : public DishScreens, public promotions::PromotionPickers
{
public:
    explicit DialogPickers(framework::stdforms &opener) : m_opener(opener) {}
    std::optional<ChoiceState> choose(const QString &screen, const ChoiceScreenCall &call) override;
    promotions::AddOnAnswer getitemg(const promotions::AddOnOffer &offer) override;
    std::vector<promotions::CompanionRow> gettsmenui2(const std::vector<promotions::CompanionRow> &rows) override;

private:
    framework::stdforms &m_opener;
};

// A touch on a dish tile of the host: the dish ordered with the program's screens and pickers.
bool orderDish(tshost &host, const gmenubtn &tile);

} // namespace touchkit
