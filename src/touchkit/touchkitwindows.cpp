#include "touchkit/touchkitwindows.h"

#include "framework/stdforms.h"
#include "runtime/msgbox.h"
#include "touchkit/choices/choicescreen.h"
#include "touchkit/choices/tqtyadd.h"
#include "touchkit/flat/qtyadd.h"
#include "touchkit/flat/tsflat.h"
#include "touchkit/lending/lendingforms.h"
#include "touchkit/lending/tslend.h"
#include "touchkit/floor/tabledialogs.h"
#include "touchkit/floor/tsfloor.h"
#include "touchkit/menubook/dishorderwindows.h"
#include "touchkit/retail/processpicker.h"
#include "touchkit/retail/tsretail.h"
#include "touchkit/tables/sampleset.h"
#include "touchkit/tsorder.h"

#include <QMenu>
#include <QMenuBar>

using namespace Qt::StringLiterals;

namespace touchkit {

void registerWindows()
{
    framework::registerWindow(u"tsorder"_s, [] { return new tsorder; });
    // The choice screens a dish tile opens and the combo items' quantity keypads.
    framework::registerWindow(u"tsbomadd1"_s, [] { return new tsbomadd1(false); });
    framework::registerWindow(u"tsbomadd2"_s, [] { return new tsbomadd2(false); });
    framework::registerWindow(u"mtsbomadd1"_s, [] { return new tsbomadd1(true); });
    framework::registerWindow(u"mtsbomadd2"_s, [] { return new tsbomadd2(true); });
    framework::registerWindow(u"tqtyadd"_s, [] { return new tqtyadd(false); });
    framework::registerWindow(u"mtqtyadd"_s, [] { return new tqtyadd(true); });
    // Touch kit IV: the flat ordering screen and its quantity form, the goods-lending board and its two forms.
    framework::registerWindow(u"tsflat"_s, [] { return new tsflat; });
    framework::registerWindow(u"qtyadd"_s, [] { return new qtyadd; });
    framework::registerWindow(u"tslend"_s, [] { return new tslend; });
    framework::registerWindow(u"borrowadd"_s, [] { return new borrowadd; });
    framework::registerWindow(u"retboradd"_s, [] { return new retboradd; });
    // Touch kit V: the floor plan, the table's ordering window (tsorder opened for a table), the open-table checks
    // and the split window.
    framework::registerWindow(u"tsfloor"_s, [] { return new tsfloor; });
    framework::registerWindow(u"output4"_s, [] { return new tsorder; });
    framework::registerWindow(u"class2"_s, [] { return new TableCheck(u"class2"_s, false); });
    framework::registerWindow(u"class3"_s, [] { return new TableCheck(u"class3"_s, true); });
    framework::registerWindow(u"sptable"_s, [] { return new sptable; });
    // The retail counter: its demo host, the process pickers and the people count.
    framework::registerWindow(u"tsretail"_s, [] { return new retail::tsretail; });
    framework::registerWindow(u"prbom1"_s, [] { return new retail::prbom1(false); });
    framework::registerWindow(u"prbom1k"_s, [] { return new retail::prbom1(true); });
    framework::registerWindow(u"peopleadd"_s, [] { return new retail::peopleadd; });
    // The promotion pickers a dish order opens.
    framework::registerWindow(u"getitemg"_s, [] { return new getitemg; });
    framework::registerWindow(u"gettsmenui2"_s, [] { return new gettsmenui2; });
}

const QList<DemoHost> &demoHosts()
{
    static const QList<DemoHost> hosts{
        {u"tsorder"_s, u"觸控點菜示範(&O)"_s},
        // Touch kit IV
        {u"tsflat"_s, u"平面點菜示範(&F)"_s},
        {u"tslend"_s, u"物品借用示範(&B)"_s},
        // Touch kit V
        {u"tsfloor"_s, u"觸控桌位示範(&D)"_s},
        // Touch kit VI
        {u"tsretail"_s, u"觸控零售示範(&R)"_s},
    };
    return hosts;
}

QMenu *installTouchMenu(QMenuBar *menuBar)
{
    QMenu *pad = menuBar->addMenu(u"觸控(&T)"_s);
    pad->setObjectName(u"touchpad"_s);
    for (const DemoHost &host : demoHosts()) {
        QAction *bar = pad->addAction(host.prompt);
        bar->setObjectName(host.name);
        bar->setData(host.name);
        QObject::connect(bar, &QAction::triggered, pad, [name = host.name] { framework::openWindowNamed(name); });
    }
    pad->addSeparator();
    QAction *sample = pad->addAction(u"載入範例觸控資料(&L)"_s);
    sample->setObjectName(u"touchsample"_s);
    QObject::connect(sample, &QAction::triggered, pad, [] {
        engine::Database *db = framework::currentDatabase();
        if (!db)
            return;
        QString error;
        if (loadSampleSet(*db, &error))
            runtime::msgbox(u"S範例觸控資料已載入"_s);
        else
            runtime::msgbox(u"W"_s + error);
    });
    return pad;
}

} // namespace touchkit
