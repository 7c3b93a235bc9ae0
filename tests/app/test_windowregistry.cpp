#include "app/windowregistry.h"
#include "framework/stdforms.h"
#include "navigation/navigation.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cstdio>

using namespace Qt::StringLiterals;

// The program's windows meet the menus and launchers by name: every window built so far that a menu bar or hot
// spot opens must be registered under the name it opens, and what is still missing is listed for the record.
TEST(WindowRegistry, EveryBuiltWindowAMenuNamesIsRegisteredAndTheRestAreListed)
{
    app::registerWindows();
    const QStringList named = navigation::navigationWindowNames();
    const QStringList missing = navigation::missingNavigationWindows();
    std::printf("Windows the menus and launchers name that no layer registers yet (%d of %d):\n%s\n",
                int(missing.size()), int(named.size()), qPrintable(missing.join(u' ')));

    const QStringList built{
        u"setstmark"_s,  u"setgamark"_s,  u"settitle"_s,  u"setpass"_s,    u"advmark"_s,  u"autondx"_s,
        u"pbackup"_s,    u"preduce"_s,    u"chkall"_s,    u"chgtradeno"_s, u"usermark"_s, u"phrase"_s,
        u"ctm"_s,        u"sup"_s,        u"goods"_s,     u"gkind"_s,      u"curtype"_s,  u"sales"_s,
        u"stock"_s,      u"gunit"_s,      u"unitchg"_s,   u"goodsin"_s,    u"ctmin"_s,    u"sig"_s,
        u"addredit"_s,   u"plabelc"_s,    u"plabelg"_s,   u"plabelg2"_s,   u"penvelop"_s, u"pdayoutp"_s,
        u"quot"_s,       u"output"_s,     u"items"_s,     u"totst"_s,      u"acc"_s,      u"cashacc"_s,
        u"ptrial"_s,     u"pincome"_s,    u"passeta"_s,   u"passetb"_s,    u"pacc"_s,     u"pacch"_s,
        u"pditem"_s,     u"pditemh"_s,    u"pditem1"_s,   u"pcashlist"_s,  u"ppriacc"_s,  u"pdmemo"_s,
        u"hacc"_s,       u"accdel"_s,     u"trans"_s,     u"cabinet"_s,    u"tran"_s,     u"pdstno"_s,
        u"chkstock"_s,   u"upob"_s,       u"input"_s,     u"upoi"_s,       u"ctmgck"_s,   u"inpback"_s,
        u"prepo"_s,      u"pctmqty"_s,    u"pdaycb"_s,    u"pdayub"_s,     u"pdayupoi"_s, u"pgctmio"_s,
        u"psalesupoi"_s, u"chkqty"_s,     u"clstran"_s,   u"pdgqty"_s,     u"pgio"_s,     u"pmonthg"_s,
        u"pgqty"_s,      u"pdgtot"_s,     u"pgsaftqty"_s, u"outpback"_s,   u"model"_s,    u"ctmitem"_s,
        u"supitem"_s,    u"outpacc"_s,    u"outbacc"_s,   u"cashiacc"_s,   u"inpacc"_s,   u"inpbacc"_s,
        u"cashoacc"_s,   u"cashin"_s,     u"cashout"_s,   u"psupde"_s,     u"psupde3"_s,  u"ptsupde"_s,
        u"pctmde"_s,     u"pctmde3"_s,    u"ptctmde1"_s,  u"ptctmde2"_s,   u"ptctmde"_s,  u"pdayprepo"_s,
        u"pdayia"_s,     u"pdayib"_s,     u"pdaysis"_s,   u"pdayig"_s,     u"ptdayi"_s,   u"pinptot"_s,
        u"pprofit"_s,    u"pdcgpro"_s,    u"pctmtotc"_s,  u"psaltot1"_s,   u"poutptot"_s, u"pdayqc"_s,
        u"pdayoc"_s,     u"pdayob"_s,     u"pdayci"_s,    u"pdayog"_s,     u"pdayos"_s,   u"pdayoc2"_s,
        u"pdayoc3"_s,    u"pdsender"_s,   u"ckcashin"_s,  u"ckcashou"_s,   u"pckin"_s,    u"pckout"_s,
        u"pckage"_s,     u"pchksign"_s,   u"account"_s,   u"checkin"_s,    u"checkout"_s, u"tunknow"_s,
        u"opentel1"_s,   u"opentel2"_s,   u"opentel3"_s,  u"opentel4"_s,   u"svevent"_s,  u"pdaymsg"_s,
        u"mailctm"_s,    u"mailsup"_s,    u"smsgctm"_s,   u"smsgsup"_s,    u"addmail"_s,  u"addmsg2"_s,
        u"registry"_s,   u"wkregistry"_s, u"wkmsg"_s,     u"pdwkmsg"_s};
    for (const QString &name : built) {
        EXPECT_TRUE(named.contains(name)) << name.toStdString() << " is opened by no menu bar or hot spot";
        EXPECT_FALSE(missing.contains(name)) << name.toStdString() << " is not registered";
        EXPECT_TRUE(framework::isWindowRegistered(name)) << name.toStdString();
    }
}

// Windows that other windows open by name, not a menu: registered by the program as well.
TEST(WindowRegistry, TheDishOrdersPickersAreRegistered)
{
    app::registerWindows();
    for (const QString &name : {u"getitemg"_s, u"gettsmenui2"_s})
        EXPECT_TRUE(framework::isWindowRegistered(name)) << name.toStdString();
}

// The flat ordering screen, the lending board and the windows their tiles open by name: registered by the program
// (the 觸控 pad opens the two hosts; no menu bar names them).
TEST(WindowRegistry, TheFlatScreensAndLendingWindowsAreRegistered)
{
    app::registerWindows();
    for (const QString &name : {u"tsflat"_s, u"qtyadd"_s, u"tslend"_s, u"borrowadd"_s, u"retboradd"_s})
        EXPECT_TRUE(framework::isWindowRegistered(name)) << name.toStdString();
}

// Touch kit V: the floor plan's windows, opened by the 觸控 pad and by the table tiles rather than by a menu bar.
TEST(WindowRegistry, TheFloorPlansWindowsAreRegistered)
{
    app::registerWindows();
    for (const QString &name : {u"tsfloor"_s, u"output4"_s, u"class2"_s, u"class3"_s, u"sptable"_s})
        EXPECT_TRUE(framework::isWindowRegistered(name)) << name.toStdString();
}
