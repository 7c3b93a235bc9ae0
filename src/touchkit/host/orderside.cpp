#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/xbrowse.h"
#include "touchkit/host/tshost.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The order side of a demo touch host: the customer box, the line grid, the total boxes and the command buttons, laid
// out the same on every host so a clerk finds them where the other hosts have them.
namespace touchkit {

framework::fgetkey *tshost::addCustomerBox(QVBoxLayout *order)
{
    auto *customer = new framework::fgetkey(this);
    customer->setObjectName(u"fgetkey2"_s);
    customer->setCaption(u"客戶代號"_s);
    customer->setControlSource(u"outp_v.ctmno"_s);
    order->addWidget(customer);
    return customer;
}

framework::xbrowse *tshost::addOrderGrid(QVBoxLayout *order)
{
    auto *lines = new framework::xbrowse(this);
    lines->setObjectName(u"xbrowse1"_s);
    lines->setPbrowselect(u"opitem_v"_s);
    lines->setPbrowmark(u"0000"_s);
    lines->setColumns({{u"line_no"_s, u"序"_s, false},
                       {u"goodname2"_s, u"品名"_s, false},
                       {u"tradeqty"_s, u"數量"_s, false},
                       {u"saleprice"_s, u"單價"_s, false}});
    // The touch tiles add and change the lines; the grid's own add, edit and delete buttons are not the clerk's.
    for (framework::scmdbtn *b : {lines->scmdbtn1(), lines->scmdbtn2(), lines->scmdbtn3()})
        b->hide();
    order->addWidget(lines, 1);
    return lines;
}

framework::getkey *tshost::addOrderBox(QGridLayout *boxes, const QString &name, const QString &caption, int row,
                                       int column, bool typed)
{
    auto *g = new framework::getkey(caption, this);
    g->setObjectName(name);
    if (!typed) {
        g->text1()->setReadOnly(true);
        g->text1()->setFocusPolicy(Qt::NoFocus);
    }
    boxes->addWidget(g, row, column);
    return g;
}

void tshost::addOrderTexts(QGridLayout *boxes, std::initializer_list<std::pair<int, const char16_t *>> shown,
                           int firstRow)
{
    int at = 2 * firstRow;
    for (const auto &[n, caption] : shown) {
        auto *text = new framework::stextbox(this);
        text->setObjectName(u"stextbox%1"_s.arg(n));
        text->setReadOnly(true);
        text->setFocusPolicy(Qt::NoFocus);
        text->setPlaceholderText(QString::fromUtf16(caption));
        boxes->addWidget(text, at / 2, at % 2);
        ++at;
    }
}

framework::scmdbtn *tshost::addOrderButton(QHBoxLayout *buttons, const QString &name, const QString &caption,
                                           const std::function<void()> &work)
{
    auto *b = new framework::scmdbtn(caption, this);
    b->setObjectName(name);
    connect(b, &QPushButton::clicked, this, work);
    buttons->addWidget(b);
    return b;
}

} // namespace touchkit
