#include "maintenance/maintenancewindows.h"

#include "framework/mainframe.h"
#include "framework/stdforms.h"
#include "maintenance/autondx.h"
#include "maintenance/chgtradeno.h"
#include "maintenance/chkall.h"
#include "maintenance/pbackup.h"
#include "maintenance/pusermark.h"
#include "maintenance/userwindows.h"

using namespace Qt::StringLiterals;

namespace maintenance {

namespace {

std::function<void()> &exitRequest()
{
    static std::function<void()> request;
    return request;
}

} // namespace

void registerWindows()
{
    framework::registerWindow(u"autondx"_s, [] { return new autondx; });
    framework::registerWindow(u"pbackup"_s, [] { return new pbackup(CopyDirection::Backup); });
    framework::registerWindow(u"preduce"_s, [] { return new pbackup(CopyDirection::Restore); });
    framework::registerWindow(u"chgtradeno"_s, [] { return new chgtradeno; });
    framework::registerWindow(u"chkall"_s, [] { return new chkall; });
    framework::registerWindow(u"chkcashin"_s, [] { return new chkcash(SettlementSide::Receivables); });
    framework::registerWindow(u"chkcashout"_s, [] { return new chkcash(SettlementSide::Payables); });
    registerUserWindows();
    registerUserPrintWindows();
}

void requestProgramExit()
{
    if (exitRequest())
        exitRequest()();
    else if (framework::MainFrame *frame = framework::MainFrame::instance())
        frame->exitProgram();
}

void setProgramExitRequest(std::function<void()> request)
{
    exitRequest() = std::move(request);
}

} // namespace maintenance
