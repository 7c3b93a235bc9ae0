#include "report/rawprint.h"

#include <cups/cups.h>

using namespace Qt::StringLiterals;

namespace report {

QStringList cupsDestinations()
{
    cups_dest_t *dests = nullptr;
    const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    QStringList names;
    for (int i = 0; i < n; ++i)
        names << QString::fromUtf8(dests[i].name);
    cupsFreeDests(n, dests);
    return names;
}

bool isCupsDestination(const QString &printer)
{
    return !printer.isEmpty() && cupsDestinations().contains(printer);
}

int sendRaw(const QString &printer, const QByteArray &data, const QString &title, QString *error)
{
    if (!isCupsDestination(printer)) {
        if (error)
            *error = u"印表機 %1 不存在"_s.arg(printer);
        return 0;
    }
    const QByteArray name = printer.toUtf8(), job = title.toUtf8();
    cups_option_t *options = nullptr;
    const int count = cupsAddOption("raw", "true", 0, &options);
    const int id = cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), job.constData(), count, options);
    cupsFreeOptions(count, options);
    if (id <= 0) {
        if (error)
            *error = QString::fromUtf8(cupsLastErrorString());
        return 0;
    }
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), id, job.constData(), CUPS_FORMAT_RAW, 1) !=
            HTTP_STATUS_CONTINUE ||
        cupsWriteRequestData(CUPS_HTTP_DEFAULT, data.constData(), size_t(data.size())) != HTTP_STATUS_CONTINUE ||
        cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData()) != IPP_STATUS_OK) {
        if (error)
            *error = QString::fromUtf8(cupsLastErrorString());
        return 0;
    }
    return id;
}

} // namespace report
