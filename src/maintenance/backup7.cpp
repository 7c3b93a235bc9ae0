#include "maintenance/backup7.h"

#include "framework/stdforms.h"
#include "maintenance/core/weeklybackup.h"
#include "maintenance/maintenancewindows.h"

namespace maintenance {

namespace {

bool run(bool bracketed)
{
    engine::Database *db = framework::currentDatabase();
    if (!db)
        return false;
    if (runWeeklyBackup(*db, bracketed) == WeeklyOutcome::Stopped)
        return false;
    requestProgramExit();
    return true;
}

} // namespace

bool backup7()
{
    return run(false);
}

bool backupcld()
{
    return run(true);
}

} // namespace maintenance
